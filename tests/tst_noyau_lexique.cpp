#include <QtTest>

#include <random>
#include <unordered_set>

#include "noyau/encodage.h"
#include "noyau/lexique.h"

using namespace noyau;

namespace {

// The fold from Unicode's own case tables: a character of the 8-bit set whose small letter is also in
// the set becomes it.
char PliUnicode(char octet) {
    const char32_t c = CaractereDe(static_cast<unsigned char>(octet));
    const char32_t petite = QChar::toLower(c);
    const std::optional<unsigned char> o = OctetDe(petite);
    return o ? static_cast<char>(*o) : octet;
}

std::string Plie(std::string_view mot) {
    std::string r;
    for (const char c : mot)
        r += PliUnicode(c);
    return r;
}

} // namespace

class TstLexique : public QObject {
    Q_OBJECT
private slots:
    void pli() {
        for (int c = 0; c < 256; ++c)
            QCOMPARE(static_cast<unsigned char>(MinusculeLexique(static_cast<char>(c))),
                     static_cast<unsigned char>(PliUnicode(static_cast<char>(c))));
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
        std::mt19937 gen(static_cast<std::uint32_t>(graine));
        // Few letters, so that lookups often hit and words often collide once folded.
        const std::string lettres = "aAbBeE\xC9\xE9\x8C\x9C\xDE\xFE-=\x12z";
        const auto mot = [&](std::size_t longueur) {
            std::string m;
            for (std::size_t i = 0; i < longueur; ++i)
                m += lettres[gen() % lettres.size()];
            return m;
        };
        std::string texte;
        std::unordered_set<std::string> modele;
        for (int i = 0; i < nombre; ++i) {
            const std::size_t longueur = gen() % 50 == 0 ? 101 + gen() % 3 : 1 + gen() % 9;
            const std::string m = mot(longueur);
            if (longueur <= Lexique::LongueurMax)
                modele.insert(Plie(m));
            texte += std::string(gen() % 3, ' ') + m + (gen() % 4 == 0 ? "\t" : "") + "\r\n";
            if (gen() % 10 == 0)
                texte += "\r\n";
        }
        Lexique lexique;
        lexique.AjouteLignes(texte);
        QCOMPARE(lexique.Nombre(), modele.size());
        for (int i = 0; i < 100000; ++i) {
            const std::string m = mot(1 + gen() % 6);
            QCOMPARE(lexique.Contient(m), modele.contains(Plie(m)));
        }
        for (const std::string& m : modele)
            QVERIFY(lexique.Contient(m));
        QVERIFY(!lexique.Contient(""));
    }
};

QTEST_GUILESS_MAIN(TstLexique)
#include "tst_noyau_lexique.moc"
