// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <random>
#include <unordered_set>

#include "noyau/encodage.h"
#include "noyau/lexique.h"

using namespace noyau;

namespace {

// The fold from Unicode's own case tables and decompositions: a character of the 8-bit set becomes its
// small letter, œ and æ their two letters, and, without accents, the base letter of its canonical
// decomposition.
std::u32string PliUnicode(char octet, bool sansAccents) {
    // The cast keeps a byte from 0x80 up in the range 128 to 255 where char is signed. Lowering
    // comes first, so the tests below need to know only the small ligatures.
    char32_t c = QChar::toLower(CaractereDe(static_cast<unsigned char>(octet)));
    if (c == U'\u0153')
        return U"oe";
    if (c == U'\u00E6')
        return U"ae";
    // Only a canonical decomposition is followed, so é gives e, while a compatibility one, such as
    // that of the superscript two, leaves the character whole.
    if (sansAccents && QChar::decompositionTag(c) == QChar::Canonical)
        c = QChar::decomposition(c).toUcs4().front();
    return std::u32string(1, c);
}

// Folds byte by byte and can return more characters than it was given bytes, since a ligature
// yields two.
std::u32string Plie(std::string_view mot, bool sansAccents = false) {
    std::u32string r;
    for (const char c : mot)
        r += PliUnicode(c, sansAccents);
    return r;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table of
// rows for the slot it is named after. What is expected comes from PliUnicode and Plie, which rest
// on Qt's tables and not on the fold under test.
class TstLexique : public QObject {
    Q_OBJECT
private slots:
    // Every byte alone, with and without accents.
    void pli() {
        for (const bool sansAccents : {false, true}) {
            const Pli pli{sansAccents};
            // The counter is an int because an 8-bit one could never reach 256 and the loop would
            // not end.
            for (int o = 1; o < 256; ++o) {
                const char c = static_cast<char>(o);
                QCOMPARE(pli(std::u32string(1, CaractereDe(static_cast<unsigned char>(o)))),
                         PliUnicode(c, sansAccents));
                // A fresh lexicon for each byte, so that a hit can come only from the word just
                // added. The word goes in already folded and is looked up as the raw byte, so the
                // lookup has to fold it to find it.
                Lexique lexique(pli);
                lexique.Ajoute(Plie(std::string_view(&c, 1), sansAccents));
                QVERIFY(lexique.Contient(std::string_view(&c, 1)));
            }
        }
    }

    // The word of each line, and the header told from the line after it.
    void dispositions_data() {
        // The text is raw bytes, the words are in the order of the lines, and the header is the
        // whole first line without its CR LF, or empty when there is none.
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<QByteArray>("entete");
        QTest::newRow("un mot par ligne")
            << QByteArray("mot\r\nchat\r\n") << QStringList{"mot", "chat"} << QByteArray();
        // The third column holds text on the first line and 12.5 on the next, so the first line is
        // expected as header and not as a word. The byte E9 must come out as é.
        QTest::newRow("Lexique: tabulations, colonnes de nombres")
            << QByteArray("ortho\tphon\tfreq\r\nchat\tSa\t12.5\r\n\xE9t\xE9\tete\t3e-2\r\n")
            << QStringList{"chat", "été"} << QByteArray("ortho\tphon\tfreq");
        QTest::newRow("CSV de fariboler") << QByteArray("mot,longueur,occurrences\r\nle,2,34\r\n")
                                          << QStringList{"le"} << QByteArray("mot,longueur,occurrences");
        // The blanks around a field are not part of the word. Both lines have a number in the
        // second column, so the first one is a word like the other.
        QTest::newRow("points-virgules, blancs")
            << QByteArray(" word ; 3\r\n sur ;4\r\n") << QStringList{"word", "sur"} << QByteArray();
        QTest::newRow("en-tete hors alphabet") << QByteArray("1_ortho\tphon\r\nchat\tSa\r\n")
                                               << QStringList{"chat"} << QByteArray("1_ortho\tphon");
        QTest::newRow("deux colonnes de mots: pas d'en-tete")
            << QByteArray("mot\tword\r\nchat\tcat\r\n") << QStringList{"mot", "chat"} << QByteArray();
        // A doubled quote stands for one quote, and the comma and the CR LF inside quotes belong
        // to the field. The words are in the second column, beside one of numbers, and the header
        // keeps its quotes as written.
        QTest::newRow("RFC 4180: guillemets doubles, virgule et fin de ligne dans un champ")
            << QByteArray("\"Freq\",\"Word\"\r\n\"1\",\"un \"\"chat\"\", deux\" \r\n2,\"a\r\nb\"\r\n")
            << QStringList{"un \"chat\", deux", "a\r\nb"} << QByteArray("\"Freq\",\"Word\"");
        QTest::newRow("colonne nommee en troisieme, sans nombres")
            << QByteArray("phon;cgram;lemme\r\nSa;NOM;chat\r\n") << QStringList{"chat"}
            << QByteArray("phon;cgram;lemme");
        // An empty line and one of blanks give no word and do not count as the first line when a
        // header is looked for.
        QTest::newRow("lignes vides avant")
            << QByteArray("\r\n \r\nmot\t1\r\nchat\t2\r\n") << QStringList{"mot", "chat"} << QByteArray();
    }
    void dispositions() {
        QFETCH(QByteArray, texte);
        QFETCH(QStringList, mots);
        QFETCH(QByteArray, entete);
        Lexique lexique;
        const Lexique::Lecture lu = lexique.AjouteLignes(std::string_view(texte.constData(), texte.size()));
        QCOMPARE(QByteArray::fromStdString(lu.entete), entete);
        QCOMPARE(lu.mots, static_cast<std::size_t>(mots.size()));
        QStringList tenus;
        for (const std::u32string& m : lexique.Mots())
            tenus.append(QString::fromStdU32String(m));
        // Comparing the lists checks the order too: the words are held in the order of their
        // lines.
        QCOMPARE(tenus, mots);
    }

    // Random lines (blanks around, duplicates, case variants, over-long lines) against a plain set of the
    // folded words; the sizes cross the table's growth several times.
    void commeUnEnsemble_data() {
        QTest::addColumn<int>("nombre");
        QTest::addColumn<int>("graine");
        QTest::newRow("vide") << 0 << 1;
        QTest::newRow("un mot") << 1 << 2;
        QTest::newRow("quelques milliers") << 5000 << 3;
        QTest::newRow("deux cent mille") << 200000 << 4;
    }
    void commeUnEnsemble() {
        QFETCH(int, nombre);
        QFETCH(int, graine);
        // The standard fixes the numbers mt19937 gives for a seed, and they are reduced with a
        // plain remainder because the library's distributions may differ from one implementation
        // to another.
        std::mt19937 gen(static_cast<std::uint32_t>(graine));
        // Few letters, so that lookups often hit and words often collide once folded.
        const std::string lettres = "aAbBeE\xC9\xE9\x8C\x9C\xDE\xFE-=\x12z";
        // The letters include no blank, tab, comma, semicolon, quote, digit or line end, so a word
        // made here stays one field of its line.
        const auto mot = [&](std::size_t longueur) {
            std::string m;
            for (std::size_t i = 0; i < longueur; ++i)
                m += lettres[gen() % lettres.size()];
            return m;
        };
        std::string texte;
        std::unordered_set<std::u32string> modele; // folded
        std::vector<std::string> ajoutes;
        for (int i = 0; i < nombre; ++i) {
            // About one word in fifty is 101 to 103 bytes long, the others 1 to 9. The limit is
            // compared with the length before folding, so a ligature that becomes two letters does
            // not push a word over it.
            const std::size_t longueur = gen() % 50 == 0 ? 101 + gen() % 3 : 1 + gen() % 9;
            const std::string m = mot(longueur);
            if (longueur <= Lexique::LongueurMax) {
                modele.insert(Plie(m));
                ajoutes.push_back(m);
            }
            texte += std::string(gen() % 3, ' ') + m + (gen() % 4 == 0 ? "\t" : "") + "\r\n";
            if (gen() % 10 == 0)
                texte += "\r\n";
        }
        Lexique lexique;
        lexique.AjouteLignes(texte);
        // Case variants fold to one entry in the model, so this fails if the lexicon counts them
        // apart or keeps an over-long line.
        QCOMPARE(lexique.Nombre(), modele.size());
        for (int i = 0; i < 100000; ++i) {
            const std::string m = mot(1 + gen() % 6);
            QCOMPARE(lexique.Contient(m), modele.contains(Plie(m)));
        }
        for (const std::string& m : ajoutes) {
            QVERIFY(lexique.Contient(m));
            // The same word as decoded characters, not yet folded: this overload has to fold them
            // as the one for bytes does.
            QVERIFY(lexique.Contient(std::u32string_view(CaracteresDe(m))));
        }
        // The empty word is never found, even though blank lines were read and even in the row
        // where the lexicon is empty.
        QVERIFY(!lexique.Contient(std::string_view()));
    }
};

// The tests run with a core application and no GUI. The moc output is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstLexique)
#include "tst_noyau_lexique.moc"
