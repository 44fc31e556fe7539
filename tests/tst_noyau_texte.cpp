// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
#include <random>

#include "noyau/echec.h"
#include "noyau/texte.h"

using namespace noyau;

namespace {
// Pins down the byte-level text rules: which bytes separate words, how case changes, where lines
// end, and how numbers are read and written. Inputs are mostly rows of bytes held in QByteArray,
// turned into std::string for the call and back again for a readable comparison. Where the domain
// is small all 256 byte values are tried; line-break normalisation is also run against a plain
// loop on random texts. Each slot builds its own input, so their order doesn't matter.
std::string Octets(const QByteArray& a) {
    // Built from pointer and size, so bytes after a NUL are kept; several rows depend on it.
    return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

// NormaliseSautsSurPlace on t, given room for every byte to add or as little room as the string allows; with
// room, the text must stay in its storage ("<deplace>" otherwise).
std::string SurPlace(std::string t, bool place) {
    if (!place) {
        // A request only: the string may keep some spare capacity.
        t.shrink_to_fit();
        NormaliseSautsSurPlace(t);
        return t;
    }
    // Twice the size is the worst case: a text made only of lone breaks, such as "\n\n", goes from
    // 2 bytes to 4. The pointer is taken after this call, since reserve may itself move the text.
    t.reserve(2 * t.size());
    const char* const avant = t.data();
    NormaliseSautsSurPlace(t);
    return t.data() == avant ? t : "<deplace>";
}

// Copies each piece with its length, so NULs inside a piece survive and the list no longer depends
// on the text the views point into.
QByteArrayList EnListe(const std::vector<std::string_view>& v) {
    QByteArrayList l;
    for (const std::string_view s : v)
        l << QByteArray(s.data(), static_cast<qsizetype>(s.size()));
    return l;
}
} // namespace

// Qt Test calls a slot named x_data before x, then runs x once for each row it added; QFETCH finds
// a column by its name, so the two must agree.
class TstTexte : public QObject {
    Q_OBJECT
private slots:
    void separateurs() {
        const std::string_view attendus(" !\"'(),./:;<>?[\\]{}");
        for (int c = 0; c < 256; ++c) {
            // The control bytes 1 to 17 separate, 18 to 31 don't, and neither does 0.
            const bool separateur = (c >= 1 && c <= 17) ||
                                    (c != 0 && attendus.find(static_cast<char>(c)) != std::string_view::npos);
            QVERIFY2(EstSeparateur(static_cast<unsigned char>(c)) == separateur,
                     qPrintable(QString::number(c)));
            // The same byte through the char overload: where char is signed, 0xE9 arrives as -23
            // and must still give the answer of 233.
            QCOMPARE(EstSeparateur(static_cast<char>(c)), separateur);
        }
    }

    void casse() {
        for (int c = 0; c < 256; ++c) {
            const char o = static_cast<char>(c);
            // Only the 26 unaccented letters change, by 32: a (97) gives A (65). Bytes from 128 up
            // stay as they are, so the accented 0xE9 doesn't become 0xC9.
            QCOMPARE(Majuscule(o), (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : o);
            QCOMPARE(Minuscule(o), (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : o);
        }
        QCOMPARE(EnMajuscules("\xC9t\xC9 \xE9t\xE9-9\xFF"), std::string("\xC9T\xC9 \xE9T\xE9-9\xFF"));
        QCOMPARE(EnMinuscules("\xC9T\xC9 ABC"), std::string("\xC9t\xC9 abc"));
    }

    // Blank means that no byte is above 32, which is not the separator rule: a full stop separates
    // words but isn't blank, while 0x1F is blank but separates nothing.
    void blanc_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<bool>("blanc");
        QTest::newRow("vide") << QByteArray() << true;
        QTest::newRow("controles et blancs") << QByteArray("\x01 \t\r\n\x1F ", 7) << true;
        // Without the length 1 this would be an empty array, the same as the first row.
        QTest::newRow("octet nul") << QByteArray("\0", 1) << true;
        QTest::newRow("lettre") << QByteArray("  a ") << false;
        QTest::newRow("point") << QByteArray(".") << false;
        QTest::newRow("octet 127") << QByteArray("\x7F") << false;
        QTest::newRow("espace insecable") << QByteArray("\xA0") << false;
    }
    void blanc() {
        QFETCH(QByteArray, texte);
        QFETCH(bool, blanc);
        QCOMPARE(EstBlanc(Octets(texte)), blanc);
    }

    // Only the pair CR LF ends a line. A pair at the very end opens no further line, so "abc\r\n"
    // is one line, while an empty text has none and a lone pair gives one empty line.
    void lignes_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QByteArrayList>("lignes");
        QTest::newRow("vide") << QByteArray() << QByteArrayList{};
        QTest::newRow("une ligne") << QByteArray("abc") << QByteArrayList{"abc"};
        QTest::newRow("CR LF final") << QByteArray("abc\r\n") << QByteArrayList{"abc"};
        QTest::newRow("CR LF seul") << QByteArray("\r\n") << QByteArrayList{""};
        QTest::newRow("ligne vide au milieu") << QByteArray("a\r\n\r\nb") << QByteArrayList{"a", "", "b"};
        QTest::newRow("CR et LF isoles") << QByteArray("a\rb\nc\n\rd") << QByteArrayList{"a\rb\nc\n\rd"};
        // The first CR stays in the line as an ordinary byte; the second one pairs with the LF.
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb\r") << QByteArrayList{"a\r", "b\r"};
    }
    void lignes() {
        QFETCH(QByteArray, texte);
        QFETCH(QByteArrayList, lignes);
        const std::string t = Octets(texte);
        QCOMPARE(EnListe(Lignes(t)), lignes);
    }

    // The break goes after the new line when the text is empty or ends with CR LF, and before it
    // otherwise. The text thus keeps its habit: "abc" still has no final break after two
    // additions, and the text that began empty ends with one after each.
    void ajouteLigne_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QByteArrayList>("mots");
        QTest::addColumn<QByteArray>("attendu");
        QTest::newRow("apres un texte sans fin de ligne")
            << QByteArray("abc") << QByteArrayList{"chat", "chien"} << QByteArray("abc\r\nchat\r\nchien");
        QTest::newRow("texte vide") << QByteArray() << QByteArrayList{"chat", "chien"}
                                    << QByteArray("chat\r\nchien\r\n");
        QTest::newRow("apres CR LF") << QByteArray("abc\r\n") << QByteArrayList{"x"}
                                     << QByteArray("abc\r\nx\r\n");
        // A lone CR doesn't count as a line end, so a full CR LF is put after it.
        QTest::newRow("apres un CR isole")
            << QByteArray("abc\r") << QByteArrayList{"x"} << QByteArray("abc\r\r\nx");
    }
    void ajouteLigne() {
        QFETCH(QByteArray, texte);
        QFETCH(QByteArrayList, mots);
        QFETCH(QByteArray, attendu);
        std::string t = Octets(texte);
        for (const QByteArray& m : mots)
            AjouteLigne(t, Octets(m));
        QCOMPARE(QByteArray::fromStdString(t), attendu);
    }

    // The line-break rule alone: what the reading rule does after its cut at the first byte 0.
    void normaliseSauts_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QByteArray>("attendu");
        // The byte 0 neither stops the work nor changes; the lone LF gains a CR, hence 5 bytes in
        // and 6 out.
        QTest::newRow("octet nul garde") << QByteArray("a\0b\n\0", 5) << QByteArray("a\0b\r\n\0", 6);
        // LF then CR is two breaks, not a pair, and CR CR LF is a lone CR followed by a pair: each
        // gives two CR LF.
        QTest::newRow("sauts isoles et paires")
            << QByteArray("\ra\r\nb\n\rc\r\r\n\n") << QByteArray("\r\na\r\nb\r\n\r\nc\r\n\r\n\r\n");
        QTest::newRow("sans saut") << QByteArray("\xE9t\xE9\t!") << QByteArray("\xE9t\xE9\t!");
    }
    void normaliseSauts() {
        QFETCH(QByteArray, texte);
        QFETCH(QByteArray, attendu);
        // The copying form and both in-place forms, without and with reserved room, must give the
        // same bytes.
        QCOMPARE(QByteArray::fromStdString(NormaliseSauts(Octets(texte))), attendu);
        QCOMPARE(QByteArray::fromStdString(SurPlace(Octets(texte), false)), attendu);
        QCOMPARE(QByteArray::fromStdString(SurPlace(Octets(texte), true)), attendu);
    }

    // Against the rule written plainly, on short random texts made of line breaks and a letter.
    void normaliseSautsAuHasard() {
        const auto simple = [](std::string_view t) {
            std::string r;
            for (std::size_t i = 0; i < t.size(); ++i) {
                if (t[i] == '\r' || t[i] == '\n') {
                    // Skips the LF of a pair so that it isn't counted as a second break; the bound
                    // is tested before t[i + 1] is read.
                    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
                        ++i;
                    r += "\r\n";
                } else {
                    r += t[i];
                }
            }
            return r;
        };
        // A fixed seed, so a failing text comes back on the next run.
        std::mt19937 alea(12);
        for (int k = 0; k < 20000; ++k) {
            // Lengths run from 0 to 11, the empty text included.
            std::string t(alea() % 12, ' ');
            for (char& c : t)
                c = "\r\na"[alea() % 3];
            // The index is 0 to 2, so the literal's final NUL is never drawn.
            const QByteArray attendu = QByteArray::fromStdString(simple(t));
            QCOMPARE(QByteArray::fromStdString(NormaliseSauts(t)), attendu);
            QCOMPARE(QByteArray::fromStdString(SurPlace(t, alea() % 2 == 0)), attendu);
        }
    }

    // Words are the runs between separators, so neighbouring separators give no empty word. The
    // apostrophe cuts, the hyphen doesn't.
    void mots_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QByteArrayList>("mots");
        QTest::newRow("vide") << QByteArray() << QByteArrayList{};
        QTest::newRow("separateurs seuls") << QByteArray(" .,\r\n\t") << QByteArrayList{};
        QTest::newRow("apostrophe et trait d'union")
            << QByteArray("aujourd'hui peut-\xEAtre") << QByteArrayList{"aujourd", "hui", "peut-\xEAtre"};
        QTest::newRow("chaque occurrence") << QByteArray("la la.la") << QByteArrayList{"la", "la", "la"};
        // The literal is in two parts because \x11 followed by c would be read as one longer
        // hexadecimal escape. Byte 0x11 (17) is the last separating control byte; 0x12, 0x7F and 0
        // stay in the word, which has 7 bytes.
        QTest::newRow("lettres non separatrices") << QByteArray("a\x12=9\x7F\0b\x11"
                                                                "c",
                                                                9)
                                                  << QByteArrayList{QByteArray("a\x12=9\x7F\0b", 7), "c"};
    }
    void mots() {
        QFETCH(QByteArray, texte);
        QFETCH(QByteArrayList, mots);
        const std::string t = Octets(texte);
        QCOMPARE(EnListe(Mots(t)), mots);
    }

    void entierEnTexte() {
        QCOMPARE(EntierEnTexte(0), std::string("0"));
        QCOMPARE(EntierEnTexte(7), std::string("7"));
        QCOMPARE(EntierEnTexte(-3), std::string("-3"));
        QCOMPARE(EntierEnTexte(INT32_MAX), std::string("2147483647"));
        // The magnitude 2147483648 doesn't fit in 32 signed bits, so negating the value first
        // would overflow.
        QCOMPARE(EntierEnTexte(INT32_MIN), std::string("-2147483648"));
    }

    // Accepted are leading spaces, then either an optional sign and decimal digits, or $ and
    // hexadecimal digits without a sign. Nothing may follow the digits, and a tab in front is
    // refused.
    void texteEnEntier_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<int>("valeur");
        QTest::newRow("7 apres un blanc") << QByteArray(" 7") << true << 7;
        QTest::newRow("+7") << QByteArray("+7") << true << 7;
        QTest::newRow("-3") << QByteArray("-3") << true << -3;
        QTest::newRow("$A") << QByteArray("$A") << true << 10;
        QTest::newRow("$ff minuscules") << QByteArray("$ff") << true << 255;
        QTest::newRow("plusieurs blancs") << QByteArray("   0042") << true << 42;
        QTest::newRow("-0") << QByteArray("-0") << true << 0;
        QTest::newRow("max") << QByteArray("2147483647") << true << INT32_MAX;
        QTest::newRow("min") << QByteArray("-2147483648") << true << INT32_MIN;
        // Hexadecimal gives the 32-bit pattern, not a magnitude: all bits set reads as -1, though
        // 4294967295 is above INT32_MAX.
        QTest::newRow("$FFFFFFFF") << QByteArray("$FFFFFFFF") << true << -1;
        QTest::newRow("$80000000") << QByteArray("$80000000") << true << INT32_MIN;
        // Twelve digits, yet valid: the value is what must fit in 32 bits, not the number of
        // digits.
        QTest::newRow("hexa zeros en tete") << QByteArray("$000000000001") << true << 1;
        QTest::newRow("7 puis un blanc") << QByteArray("7 ") << false << 0;
        QTest::newRow("vide") << QByteArray() << false << 0;
        QTest::newRow("blancs seuls") << QByteArray("  ") << false << 0;
        QTest::newRow("2147483648") << QByteArray("2147483648") << false << 0;
        QTest::newRow("-2147483649") << QByteArray("-2147483649") << false << 0;
        QTest::newRow("tres long") << QByteArray("99999999999999999999") << false << 0;
        QTest::newRow("hexa sur 33 bits") << QByteArray("$100000000") << false << 0;
        QTest::newRow("$ seul") << QByteArray("$") << false << 0;
        QTest::newRow("signe seul") << QByteArray("-") << false << 0;
        QTest::newRow("signe avant $") << QByteArray("-$1") << false << 0;
        QTest::newRow("blanc apres le signe") << QByteArray("- 1") << false << 0;
        QTest::newRow("abc") << QByteArray("abc") << false << 0;
        QTest::newRow("tabulation en tete") << QByteArray("\t7") << false << 0;
        QTest::newRow("hexa sans $") << QByteArray("0x10") << false << 0;
        QTest::newRow("chiffre hexa hors plage") << QByteArray("$1G") << false << 0;
    }
    void texteEnEntier() {
        QFETCH(QByteArray, texte);
        QFETCH(bool, valide);
        QFETCH(int, valeur);
        const std::optional<std::int32_t> lu = TexteEnEntier(Octets(texte));
        QCOMPARE(lu.has_value(), valide);
        // An empty optional must not be dereferenced; the 0 in the refused rows is only a filler.
        if (valide)
            QCOMPARE(*lu, valeur);
    }

    // A number beyond 32 bits is told apart from a text that is no number.
    void entierHorsLimites_data() {
        // The result is 1 above the range, -1 below it, and 0 both for a number that fits and for
        // a text that isn't one, so 0 alone doesn't say that the text is valid.
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("hors");
        QTest::newRow("2147483648") << QByteArray("2147483648") << 1;
        // 2 to the power 32: its low 32 bits are all 0, so a sum left to wrap would pass for a
        // plain 0.
        QTest::newRow("4294967296 apres des blancs") << QByteArray("  4294967296") << 1;
        QTest::newRow("+ tres long") << QByteArray("+99999999999999999999") << 1;
        QTest::newRow("-2147483649") << QByteArray("-2147483649") << -1;
        QTest::newRow("hexa sur 33 bits") << QByteArray("$100000000") << 1;
        QTest::newRow("dans les limites") << QByteArray("-2147483648") << 0;
        QTest::newRow("blanc apres") << QByteArray("2147483648 ") << 0;
        // The digits before the x already exceed the range, but the text must be read to its end
        // before it can be called a number.
        QTest::newRow("lettre au milieu") << QByteArray("99999999999x9") << 0;
        QTest::newRow("signe seul") << QByteArray("-") << 0;
        QTest::newRow("$ seul") << QByteArray("$") << 0;
        QTest::newRow("vide") << QByteArray() << 0;
    }
    void entierHorsLimites() {
        QFETCH(QByteArray, texte);
        QFETCH(int, hors);
        QCOMPARE(EntierHorsLimites(Octets(texte)), hors);
    }

    void ajouteVerifie() {
        // The largest sum that still fits: reaching the bound itself is no overflow.
        QCOMPARE(AjouteVerifie(INT32_MAX - 1, 1), INT32_MAX);
        QCOMPARE(AjouteVerifie(INT32_MIN, -0), INT32_MIN);
        QCOMPARE(AjouteVerifie(-5, 3), -2);
        for (const auto& [a, b] :
             {std::pair{INT32_MAX, 1}, std::pair{INT32_MIN, -1}, std::pair{-2, INT32_MIN}}) {
            try {
                AjouteVerifie(a, b);
                // Reached only when nothing was thrown; QFAIL records the failure and leaves the
                // slot.
                QFAIL("no overflow reported");
            } catch (const Echec& e) {
                // The message is compared in full, so rewording it breaks this test.
                QCOMPARE(std::string(e.what()), std::string("Integer overflow"));
            }
        }
    }
};

// Runs without any application object, which these checks on plain strings and numbers don't need.
QTEST_APPLESS_MAIN(TstTexte)
#include "tst_noyau_texte.moc"
