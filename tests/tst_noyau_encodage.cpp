// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "aide/iconv.h"
#include "noyau/encodage.h"
#include "noyau/fichiertexte.h"

using namespace noyau;

namespace {

// Checks, with Qt Test, how raw bytes are recognised as one of several text forms, converted to
// the text the pane holds, and written back as file bytes. Table rows give the bytes with the
// expected form and text; the slots read them through LitTexte, LitTexteEn or the file readers,
// and saving passes TexteEnForme the form that reading returned. Small helpers convert between
// QByteArray and std::string with explicit sizes, so zero bytes survive, and flatten a form into
// one string for comparison. The slots share no changing state, so they can run in any order.
std::string Octets(const QByteArray& a) {
    return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

QByteArray Tableau(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// "8 bits", "UTF-8", "UTF-16LE" or "UTF-16BE", then "BOM", "LF" or "CR" (the first line end), "page" for
// a page made for the text and "large" for a text held in UTF-8: one column instead of five.
QString Decrit(const FormeTexte& f) {
    // Indexed by the numeric value of Codage, so these names must stay in the order of the
    // enumerators; a new coding needs its entry here, or the index runs past the array.
    const char* const noms[] = {"8 bits", "UTF-8", "UTF-16LE", "UTF-16BE"};
    QString d = QString::fromLatin1(noms[static_cast<int>(f.codage)]);
    if (f.bom)
        d += QStringLiteral(" BOM");
    // CR LF adds nothing to the description, and neither does a text without line ends, so a row
    // that expects plain "UTF-8" covers both.
    if (f.fins == FinLigne::LF)
        d += QStringLiteral(" LF");
    if (f.fins == FinLigne::CR)
        d += QStringLiteral(" CR");
    if (f.page.Sorte() == PageCodes::Genre::Construite)
        d += QStringLiteral(" page");
    // No expected form in the tables contains this word, so a small text that came back held in
    // UTF-8 would fail its comparison.
    if (f.page.EstUtf8())
        d += QStringLiteral(" large");
    return d;
}

// Works on UTF-16 code units, so a character beyond U+FFFF comes out as its two surrogates in
// order. For U+0416 the halves are 04 and 16: written 04 16 when grosBout is true, 16 04
// otherwise.
QByteArray Utf16(const QString& texte, bool grosBout, bool bom = true) {
    QByteArray octets;
    if (bom)
        octets += grosBout ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : texte) {
        const char haut = static_cast<char>(c.unicode() >> 8);
        const char bas = static_cast<char>(c.unicode() & 0xFF);
        octets += grosBout ? haut : bas;
        octets += grosBout ? bas : haut;
    }
    return octets;
}

// Every Windows-1252 character but CR, LF and the five bytes the code page leaves undefined.
QByteArray Tous1252() {
    QByteArray tous;
    // Starts at 1 because a zero byte would cut the text when it is read back.
    for (int c = 1; c < 256; ++c) {
        // CR and LF are left out because reading rewrites lone line ends as CR LF, and the text
        // would then no longer compare equal.
        if (c != '\r' && c != '\n' && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D)
            tous += static_cast<char>(c);
    }
    return tous;
}

// Kept as a separate array and joined with +, because a hex escape takes in every hex digit after
// it: "\xBF" followed directly by "abc" in one literal would be read as a single, too large
// escape.
const QByteArray Bom("\xEF\xBB\xBF");

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data fills the table for the
// slot without that suffix, which then runs once per row. QFETCH finds a column by name and type,
// so both must match addColumn, and the values of a row must follow the column order.
class TstEncodage : public QObject {
    Q_OBJECT
private slots:
    // The form found, and the pane's text: converted for UTF-8, the reading rules on the bytes otherwise.
    void lecture_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("forme");
        QTest::addColumn<QByteArray>("texte");

        const QByteArray ete("\xC3\xA9t\xC3\xA9"); // "été" in UTF-8
        QTest::newRow("vide") << QByteArray() << "8 bits" << QByteArray();
        QTest::newRow("ASCII seul: 8 bits")
            << QByteArray("le chat\r\n") << "8 bits" << QByteArray("le chat\r\n");
        QTest::newRow("ASCII en LF") << QByteArray("a\nb\n") << "8 bits LF" << QByteArray("a\r\nb\r\n");
        QTest::newRow("UTF-8 CR LF") << ete + "\r\nl\xC3\xA0\r\n"
                                     << "UTF-8" << QByteArray("\xE9t\xE9\r\nl\xE0\r\n");
        QTest::newRow("UTF-8 LF, sans fin") << ete + "\nl\xC3\xA0"
                                            << "UTF-8 LF" << QByteArray("\xE9t\xE9\r\nl\xE0");
        QTest::newRow("UTF-8 CR seuls") << ete + "\r"
                                        << "UTF-8 CR" << QByteArray("\xE9t\xE9\r\n");
        // The form records LF because it comes first, yet both line ends reach the pane as CR LF.
        QTest::newRow("premiere fin de ligne LF") << ete + "\n\r\n"
                                                  << "UTF-8 LF" << QByteArray("\xE9t\xE9\r\n\r\n");
        QTest::newRow("BOM") << Bom + ete + "\r\n"
                             << "UTF-8 BOM" << QByteArray("\xE9t\xE9\r\n");
        QTest::newRow("BOM et LF") << Bom + "a\nb"
                                   << "UTF-8 BOM LF" << QByteArray("a\r\nb");
        QTest::newRow("BOM puis ASCII") << Bom + "abc"
                                        << "UTF-8 BOM" << QByteArray("abc");
        // A BOM alone is an empty UTF-8 text, as a UTF-16 BOM alone is an empty UTF-16 one.
        QTest::newRow("BOM seul") << Bom << "UTF-8 BOM" << QByteArray();
        // The explicit length keeps the zero byte in the array. The BOM has already settled the
        // form when the text is cut at its first byte.
        QTest::newRow("BOM puis octet nul") << Bom + QByteArray("\0abc", 4) << "UTF-8 BOM" << QByteArray();
        // U+202F takes the first byte the text leaves free (0x80: no euro sign); the others keep theirs.
        QTest::newRow("typographie, espace fine")
            << QByteArray("\xC2\xAB\xC2\xA0l\xE2\x80\x99\xC5\x93uf\xE2\x80\xAF!\xC2\xBB") << "UTF-8 page"
            << QByteArray("\xAB\xA0l\x92\x9C"
                          "uf\x80!\xBB");
        // The two Cyrillic letters take the free bytes 0x80 and 0x81, while é keeps its
        // Windows-1252 byte 0xE9.
        QTest::newRow("cyrillique") << QByteArray("\xD0\x96\xD0\xB0 \xC3\xA9") << "UTF-8 page"
                                    << QByteArray("\x80\x81 \xE9");
        QTest::newRow("UTF-8 invalide: 8 bits") << ete + "\xD0"
                                                << "8 bits" << ete + "\xD0";
        QTest::newRow("UTF-16LE") << Utf16(QStringLiteral("\u00e9t\u00e9\r\n\u0416"), false)
                                  << "UTF-16LE BOM page" << QByteArray("\xE9t\xE9\r\n\x80");
        QTest::newRow("UTF-16BE, LF")
            << Utf16(QStringLiteral("a\nb"), true) << "UTF-16BE BOM LF" << QByteArray("a\r\nb");
        QTest::newRow("UTF-16, BOM seul") << QByteArray("\xFF\xFE") << "UTF-16LE BOM" << QByteArray();
        QTest::newRow("UTF-16, nul") << Utf16(QStringLiteral("ab"), false) + QByteArray("\0\0c\0", 4)
                                     << "UTF-16LE BOM" << QByteArray("ab");
        // Without a BOM the bytes 61 00 62 00 are not taken for UTF-16: they are 8-bit text, cut
        // at the first zero byte.
        QTest::newRow("UTF-16 sans BOM: 8 bits")
            << Utf16(QStringLiteral("ab"), false, false) << "8 bits" << QByteArray("a");
        // The euro sign is in the text and owns 0x80; every character has a Windows-1252 byte, so
        // no page is built.
        QTest::newRow("typographie de Windows-1252")
            << QByteArray("\xC2\xAB\xC2\xA0l\xE2\x80\x99\xC5\x93uf \xE2\x82\xAC\xE2\x80\xA6\xC2\xBB")
            << "UTF-8"
            << QByteArray("\xAB\xA0l\x92\x9C"
                          "uf \x80\x85\xBB");
        QTest::newRow("octets indefinis: leurs controles C1")
            << QByteArray("\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D") << "UTF-8"
            << QByteArray("\x81\x8D\x8F\x90\x9D");
        // Characters beyond Windows-1252 were once read as their bytes; each now takes a byte of the page.
        QTest::newRow("autre controle C1") << QByteArray("\xC2\x80") << "UTF-8 page" << QByteArray("\x80");
        QTest::newRow("une lettre cyrillique") << ete + " \xD0\x96"
                                               << "UTF-8 page" << QByteArray("\xE9t\xE9 \x80");
        QTest::newRow("grec") << QByteArray("\xCE\xB1") << "UTF-8 page" << QByteArray("\x80");
        QTest::newRow("emoji") << ete + "\xF0\x9F\x98\x80"
                               << "UTF-8 page" << QByteArray("\xE9t\xE9\x80");
        // E9 would open a three-byte sequence in UTF-8, but the "t" after it is not a continuation
        // byte, so the whole text is 8-bit.
        QTest::newRow("E9 seul") << QByteArray("\xE9t\xE9\n") << "8 bits LF" << QByteArray("\xE9t\xE9\r\n");
        QTest::newRow("suite isolee") << ete + "\xA9"
                                      << "8 bits" << ete + "\xA9";
        QTest::newRow("sequence tronquee en fin") << ete + "\xC3"
                                                  << "8 bits" << ete + "\xC3";
        QTest::newRow("sequence de trois tronquee") << ete + "\xE2\x82"
                                                    << "8 bits" << ete + "\xE2\x82";
        QTest::newRow("forme longue C1") << ete + "\xC1\xA9"
                                         << "8 bits" << ete + "\xC1\xA9";
        // An overlong form: E0 83 A9 would decode to U+00E9, which must be written C3 A9.
        // Accepting it would lose the original bytes on saving.
        QTest::newRow("forme longue E0") << ete + "\xE0\x83\xA9"
                                         << "8 bits" << ete + "\xE0\x83\xA9";
        QTest::newRow("forme longue de /") << QByteArray("\xC0\xAF") << "8 bits" << QByteArray("\xC0\xAF");
        QTest::newRow("surrogate") << ete + "\xED\xA0\x80"
                                   << "8 bits" << ete + "\xED\xA0\x80";
        // F4 90 80 80 would decode to 0x110000, one past the last Unicode code point.
        QTest::newRow("au-dela de U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80") << "8 bits" << QByteArray("\xF4\x90\x80\x80");
        // The zero byte ends the text in the middle of a sequence, so what remains before it is
        // judged as truncated UTF-8 and falls back to 8 bits.
        QTest::newRow("octet nul dans une sequence")
            << ete + QByteArray("\xC3\0\xA9", 3) << "8 bits" << ete + "\xC3";
        // Bytes after the zero byte have no say in the form: the FF there would otherwise make the
        // text 8-bit.
        QTest::newRow("octet nul apres un texte UTF-8")
            << ete + QByteArray("\0\xFF\xD0\x96", 4) << "UTF-8" << QByteArray("\xE9t\xE9");
    }
    void lecture() {
        QFETCH(QByteArray, octets);
        QFETCH(QString, forme);
        QFETCH(QByteArray, texte);
        // Must outlive the loop, since the first overload reads through a view of it; the second
        // is given its own copy to consume.
        const std::string brut = Octets(octets);
        // Read from a view, and from bytes given up, converted where they lie.
        for (const TexteLu& lu : {LitTexte(std::string_view(brut)), LitTexte(std::string(brut))}) {
            QCOMPARE(Decrit(lu.forme), forme);
            QCOMPARE(Tableau(lu.texte), texte);
        }
        // Detection alone has to agree with a full reading, including whether a page would be
        // built.
        QCOMPARE(Decrit(DetecteForme(brut)), forme);
    }

    // Checked against the system's converter: every character of the code page, both ways.
    void toutLeJeu() {
        // The final CR LF is the one line end, already in the pane's form, so the text read back
        // can be compared with these bytes unchanged.
        const QByteArray tous = Tous1252() + "\r\n";
        const QByteArray utf8 = aide::Iconv("WINDOWS-1252", "UTF-8", tous);
        // Stops here if the system converter gave nothing, as the comparisons below would have no
        // reference.
        QVERIFY(!utf8.isEmpty());
        const TexteLu lu = LitTexte(Octets(utf8));
        QCOMPARE(Decrit(lu.forme), QStringLiteral("UTF-8"));
        QCOMPARE(Tableau(lu.texte), tous);
        QCOMPARE(Tableau(TexteEnForme(lu.texte, lu.forme)), utf8);
        QCOMPARE(Tableau(EnUtf8(Octets(tous))), utf8);
        // Covers all 256 values, including zero, the line ends and the undefined bytes that the
        // text above leaves out.
        for (int c = 0; c < 256; ++c)
            QCOMPARE(OctetDe(CaractereDe(static_cast<unsigned char>(c))), std::optional<unsigned char>(c));
    }

    // Opening and saving an untouched file gives back its bytes, in every form.
    void allerRetour_data() {
        QTest::addColumn<QByteArray>("octets");
        const QByteArray ete("\xC3\xA9t\xC3\xA9");
        QTest::newRow("UTF-8 CR LF") << ete + "\r\nl\xC3\xA0\r\n";
        QTest::newRow("UTF-8 LF") << ete + "\nl\xC3\xA0\n\n";
        QTest::newRow("UTF-8 sans fin de ligne") << ete + "\r\n\xE2\x82\xAC";
        QTest::newRow("BOM CR LF") << Bom + ete + "\r\n";
        QTest::newRow("BOM LF") << Bom + "a\nb\n";
        QTest::newRow("BOM puis ASCII") << Bom + "abc";
        QTest::newRow("controles C1") << QByteArray("\xC2\x81\xC2\x9D\r\n");
        // The 8-bit row has CR LF ends because that form is saved as the pane's bytes, where a
        // lone LF has already become CR LF.
        QTest::newRow("8 bits CR LF") << QByteArray("\xE9t\xE9\r\n\x81\xFF");
        QTest::newRow("UTF-8 hors de Windows-1252") << ete + "\r\n\xD0\x96";
        QTest::newRow("BOM seul") << Bom;
        // The pane shows all these ends as CR LF, so getting the bytes back needs the form to
        // remember more than the first one. The "\n\r" in the middle must stay two line ends.
        QTest::newRow("UTF-8, fins melangees") << ete + "\na\r\nb\rc\n\rd\r\n\r\n\n";
        QTest::newRow("UTF-8 BOM, CR puis CR LF") << Bom + "\xD0\x96\r\ra\r\n";
        QTest::newRow("UTF-16LE, fins melangees") << Utf16(QStringLiteral("\u0416\na\r\nb\rc\r\n"), false);
        QTest::newRow("UTF-16BE, emoji") << Utf16(QStringLiteral("a\U0001F600b\r\n"), true);
        QTest::newRow("UTF-16, demi-caractere isole")
            << Utf16(QStringLiteral("a"), false) + "\x00\xD8" + "b\0";
        // The last byte is half a code unit; it must still be there after saving.
        QTest::newRow("UTF-16, octet impair") << Utf16(QStringLiteral("ab"), true) + "\x41";
        QTest::newRow("UTF-16, BOM seul") << QByteArray("\xFE\xFF");
        // The 300 distinct characters are more than single bytes could number, so this row covers
        // texts that a one-byte page cannot hold. The lambda is called on the spot and yields the
        // bytes.
        QTest::newRow("UTF-8, plus de 128 caracteres") << [] {
            QByteArray chinois;
            for (char16_t c = 0x4E00; c < 0x4E00 + 300; ++c)
                chinois += QString(QChar(c)).toUtf8() + (c % 7 == 0 ? "\n" : c % 5 == 0 ? "\r\n" : "");
            return chinois;
        }();
    }
    void allerRetour() {
        QFETCH(QByteArray, octets);
        const TexteLu lu = LitTexte(Octets(octets));
        QCOMPARE(Tableau(TexteEnForme(lu.texte, lu.forme)), octets);
    }

    // 8-bit form: the pane's bytes as they are, whatever the line ends the file had.
    void ecriture8Bits() {
        // The length of 6 keeps the final zero byte, which must be written like any other, as must
        // the lone CR before it.
        const std::string texte("\xE9\r\n\x81\r\0", 6);
        for (const FinLigne fins : {FinLigne::CRLF, FinLigne::LF}) {
            // Relies on a default FormeTexte being the 8-bit form, since the coding is not set
            // here.
            FormeTexte forme;
            forme.fins = fins;
            QCOMPARE(TexteEnForme(texte, forme), texte);
        }
        FormeTexte lf;
        lf.codage = Codage::Utf8;
        lf.fins = FinLigne::LF;
        // Only the CR LF pairs become LF; the lone CR is kept, as this hand-made form says nothing
        // else about it.
        QCOMPARE(Tableau(TexteEnForme("a\rb\r\n\r\n", lf)), QByteArray("a\rb\n\n"));
    }

    // An imposed coding: UTF-8 refuses what is not a UTF-8 text of the set; 8 bits takes every byte.
    void codageImpose_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("forme");
        QTest::addColumn<QByteArray>("texte"); // "-" when refused
        const QByteArray ete("\xC3\xA9t\xC3\xA9");
        // Left to detection, pure ASCII is reported as 8 bits; imposing UTF-8 changes the form but
        // not the text.
        QTest::newRow("ASCII en UTF-8") << QByteArray("a\nb") << true << "UTF-8 LF" << QByteArray("a\r\nb");
        QTest::newRow("BOM seul en UTF-8") << Bom << true << "UTF-8 BOM" << QByteArray();
        QTest::newRow("UTF-8 en UTF-8") << ete << true << "UTF-8" << QByteArray("\xE9t\xE9");
        QTest::newRow("E9 en UTF-8") << QByteArray("\xE9t\xE9") << true << "" << QByteArray("-");
        QTest::newRow("cyrillique en UTF-8")
            << QByteArray("\xD0\x96") << true << "UTF-8 page" << QByteArray("\x80");
        QTest::newRow("UTF-8 tronque en UTF-8") << ete + "\xE2\x82" << true << "" << QByteArray("-");
        // The UTF-8 bytes stay as they are, two for each é, but line ends are still turned into CR
        // LF.
        QTest::newRow("UTF-8 en 8 bits") << ete + "\n" << false << "8 bits LF" << ete + "\r\n";
        // In 8 bits the BOM is ordinary text: it is neither removed nor recorded in the form.
        QTest::newRow("BOM en 8 bits") << Bom + "a" << false << "8 bits" << Bom + "a";
    }
    void codageImpose() {
        QFETCH(QByteArray, octets);
        QFETCH(bool, utf8);
        QFETCH(QString, forme);
        QFETCH(QByteArray, texte);
        const std::string brut = Octets(octets);
        const Codage codage = utf8 ? Codage::Utf8 : Codage::Octets8Bits;
        for (const std::optional<TexteLu>& lu :
             {LitTexteEn(std::string_view(brut), codage), LitTexteEn(std::string(brut), codage)}) {
            if (texte == "-") {
                QVERIFY(!lu);
                // Moves on to the other overload; going further would read an empty optional.
                continue;
            }
            // QVERIFY leaves the slot on failure, so the optional is not read when empty.
            QVERIFY(lu);
            QCOMPARE(Decrit(lu->forme), forme);
            QCOMPARE(Tableau(lu->texte), texte);
        }
    }

    // A reader that stopped at its byte limit may have cut a sequence: that alone must not make the text
    // 8-bit, but any other fault must.
    void debutPossible_data() {
        QTest::addColumn<QByteArray>("debut");
        QTest::addColumn<bool>("possible");
        const QByteArray ete("\xC3\xA9t\xC3\xA9");
        QTest::newRow("entier") << ete << true;
        // LitTexte takes these same bytes for 8-bit text, because there the end is the real end;
        // here the missing byte may lie beyond the limit.
        QTest::newRow("coupe apres 1 octet sur 2") << ete + "\xC3" << true;
        QTest::newRow("coupe apres 2 octets sur 3 (euro)") << ete + "\xE2\x82" << true;
        QTest::newRow("coupe apres 1 octet sur 3") << ete + "\xE2" << true;
        // Valid UTF-8, but nothing in it points to UTF-8, so the answer is no, in line with
        // detection, which calls ASCII 8 bits.
        QTest::newRow("ASCII seul") << QByteArray("abc") << false;
        QTest::newRow("octet E9 8 bits") << QByteArray("\xE9t\xE9") << false;
        QTest::newRow("suite orpheline en fin") << ete + "\xA9" << false;
        QTest::newRow("cyrillique") << ete + "\xD0\x96" << true;
        QTest::newRow("surrogat en UTF-8") << ete + "\xED\xA0\x80" << false;
        // A UTF-16 BOM counts as possible although FF is not valid UTF-8, and even with a code
        // unit cut in half. The literal is split so that "a" is not read as part of the escape.
        QTest::newRow("BOM UTF-16") << QByteArray("\xFF\xFE"
                                                  "a")
                                    << true;
        QTest::newRow("BOM puis coupe") << Bom + "\xC3" << true;
        QTest::newRow("coupe dans un caractere a 4 octets") << ete + "\xF0\x9F\x98" << true;
    }
    void debutPossible() {
        QFETCH(QByteArray, debut);
        QFETCH(bool, possible);
        QCOMPARE(DebutPossibleUtf8(Octets(debut)), possible);
    }

    // A text cut at a NUL says where, and how much it leaves out: from bytes in memory, from a file (whose
    // size tells), in UTF-8 and in UTF-16 (a NUL character).
    void nul() {
        // CoupureNul holds the offset of the zero byte and the number of bytes left out, counting
        // that byte: here offset 2, then the zero, "c" and "d".
        const TexteLu lu = LitTexte(std::string_view("ab\0cd", 5));
        QCOMPARE(Tableau(lu.texte), QByteArray("ab"));
        QCOMPARE(lu.nul, std::optional<CoupureNul>(CoupureNul{2, 3}));
        QCOMPARE(LitTexte(std::string("\xC3\xA9\0", 3)).nul, std::optional<CoupureNul>(CoupureNul{2, 1}));
        // The offset counts source bytes, BOM included: FF FE 61 00 comes first, so the zero
        // character is at 4, and 4 bytes remain from there.
        QCOMPARE(LitTexte(std::string("\xFF\xFE"
                                      "a\0\0\0b\0",
                                      8))
                     .nul,
                 std::optional<CoupureNul>(CoupureNul{4, 4}));
        QVERIFY(!LitTexte(std::string("abc")).nul);

        QTemporaryDir dossier;
        const QString nom = dossier.filePath("nul.txt");
        QFile f(nom);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Offset 5 is the zero byte after the five bytes of "été" in UTF-8; 100000 more follow,
        // hence the expected 100001.
        f.write(QByteArray("\xC3\xA9t\xC3\xA9\0", 6) + QByteArray(100000, 'x'));
        // Closing flushes the data, so the reader, which opens the file by name, sees its full
        // size.
        f.close();
        const std::optional<TexteLu> lu2 = LitFichierTexteEtForme(nom.toStdString());
        QVERIFY(lu2);
        QCOMPARE(Tableau(lu2->texte), QByteArray("\xE9t\xE9"));
        QCOMPARE(lu2->nul, std::optional<CoupureNul>(CoupureNul{5, 100001}));
        std::optional<CoupureNul> brut;
        // This reader returns the raw UTF-8 bytes, so 5 where the converted text above has 3. The
        // limit is well above the file size, so the cut comes from the zero byte.
        QCOMPARE(LitOctetsFichier(nom.toStdString(), 1000000, &brut).size(), std::size_t{5});
        QCOMPARE(brut, std::optional<CoupureNul>(CoupureNul{5, 100001}));
    }

    // Goes through a real file to check that BOM, line end and conversion come out together as
    // they do from memory.
    void fichier() {
        QTemporaryDir dossier;
        const QString nom = dossier.filePath("source.txt");
        QFile f(nom);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Bom + "\xC3\xA9t\xC3\xA9\n");
        f.close();
        const std::optional<TexteLu> lu = LitFichierTexteEtForme(nom.toStdString());
        QVERIFY(lu);
        QCOMPARE(Decrit(lu->forme), QStringLiteral("UTF-8 BOM LF"));
        QCOMPARE(Tableau(lu->texte), QByteArray("\xE9t\xE9\r\n"));
    }
};

// No application object is created, so a test added here must not need an event loop.
QTEST_APPLESS_MAIN(TstEncodage)
#include "tst_noyau_encodage.moc"
