// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <cmath>
#include <random>

#include "noyau/caracteres.h"
#include "noyau/cibles.h"
#include "noyau/statistiques.h"

using namespace noyau;

namespace {

// Ten words: fewer than 20, so OLD20 is the mean distance to all of them but the item itself.
const std::vector<std::u32string> Dix = {U"chat", U"chaton", U"char", U"chas", U"rat",
                                         U"rate", U"bat",    U"cas",  U"tas",  U"art"};

} // namespace

class TstStatistiques : public QObject {
    Q_OBJECT
private slots:
    // Computed by hand against the ten words.
    void aLaMain_data() {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<double>("old20");
        QTest::addColumn<int>("voisins");
        QTest::addColumn<double>("bigrammes");
        QTest::addColumn<double>("trigrammes");
        QTest::addColumn<bool>("legal");
        // chat 1; char, chas 2; chaton, rat, bat, cas, tas 3; rate, art 4: 28 / 10. One neighbour (chat).
        // ch is in 4 words, hu and ut in none; chu and hut in none.
        QTest::newRow("chut") << "chut" << 2.8 << 1 << (std::log10(5.0) + 0 + 0) / 3 << 0.0 << false;
        // Itself left out: rate, bat 1; chat, cas, tas, art 2; char, chas 3; chaton 4: 20 / 9. Neighbour:
        // bat. ra (rat, rate) 2, at (chat, chaton, rat, rate, bat) 5; rat (rat, rate) 2.
        QTest::newRow("rat, un mot du lexique")
            << "rat" << 20.0 / 9 << 1 << (std::log10(3.0) + std::log10(6.0)) / 2 << std::log10(3.0) << true;
        // chat 1; chaton, char, chas, rate 2; rat, bat, cas 3; tas, art 4: 26 / 10. No word of 5 letters.
        // ch 4, ha 4, at 5, te 1; cha 4, hat 2 (chat, chaton), ate 1 (rate).
        QTest::newRow("chate") << "chate" << 2.6 << 0
                               << (std::log10(5.0) + std::log10(5.0) + std::log10(6.0) + std::log10(2.0)) / 4
                               << (std::log10(5.0) + std::log10(3.0) + std::log10(2.0)) / 3 << true;
        // rat, bat, cas, tas, art 3; chat, char, chas, rate 4; chaton 6: 37 / 10. No bigram nor trigram:
        // means of nothing are 0; no word is x alone, so ^x$ is not attested.
        QTest::newRow("x") << "x" << 3.7 << 0 << 0.0 << 0.0 << false;
    }
    void aLaMain() {
        QFETCH(QString, mot);
        QFETCH(double, old20);
        QFETCH(int, voisins);
        QFETCH(double, bigrammes);
        QFETCH(double, trigrammes);
        QFETCH(bool, legal);
        const Statistiques stats(Dix);
        const std::u32string m = mot.toStdU32String();
        const StatsMot s = stats.Calcule(m);
        QCOMPARE(s.old20, old20);
        QCOMPARE(stats.Old20Naif(m), old20);
        QCOMPARE(s.voisins, voisins);
        QCOMPARE(s.bigrammes, bigrammes);
        QCOMPARE(s.trigrammes, trigrammes);
        QCOMPARE(s.legal, legal);
    }

    // Legality counts the edges: ^ab where a word begins with ab, yz$ where one ends with yz, and each inner
    // trigram somewhere.
    void legalAuxBords_data() {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<bool>("legal");
        QTest::newRow("bate: ^ba (bat), bat, ate (rate), te$ (rate)") << "bate" << true;
        QTest::newRow("ar: ^ar (art), ar$ (char)") << "ar" << true;
        QTest::newRow("hat: inner hat (chat), no word begins with ha") << "hat" << false;
        QTest::newRow("cha: ^ch, inner cha, no word ends with ha") << "cha" << false;
        QTest::newRow("at: no word begins with at") << "at" << false;
        QTest::newRow("rat: a word") << "rat" << true;
    }
    void legalAuxBords() {
        QFETCH(QString, mot);
        QFETCH(bool, legal);
        const Statistiques stats(Dix);
        QCOMPARE(stats.Calcule(mot.toStdU32String()).legal, legal);
    }

    // The trie's search against the plain loop, on random lexicons of few letters (many words at each
    // distance) and of every size around 20; Coltheart's N against a count of one-substitution words.
    void commeLaBoucle_data() {
        QTest::addColumn<int>("nombre");
        QTest::addColumn<int>("lettres");
        QTest::addColumn<int>("longueurMin");
        QTest::newRow("5 mots") << 5 << 3 << 1;
        QTest::newRow("19 mots") << 19 << 4 << 1;
        QTest::newRow("20 mots") << 20 << 4 << 1;
        QTest::newRow("300 mots, 3 lettres") << 300 << 3 << 1;
        QTest::newRow("3000 mots, 8 lettres") << 3000 << 8 << 1;
        // Items of 12 to 20 letters: the search's short-item rows and its long-item rows both serve.
        QTest::newRow("300 mots longs") << 300 << 2 << 12;
    }
    void commeLaBoucle() {
        QFETCH(int, nombre);
        QFETCH(int, lettres);
        QFETCH(int, longueurMin);
        std::mt19937 gen(static_cast<std::uint32_t>(nombre * 31 + lettres));
        const auto mot = [&] {
            std::u32string m(static_cast<std::size_t>(longueurMin) + gen() % 9, U'a');
            for (char32_t& c : m)
                c = U'a' + gen() % static_cast<unsigned>(lettres);
            return m;
        };
        std::vector<std::u32string> mots;
        while (mots.size() < static_cast<std::size_t>(nombre)) {
            const std::u32string m = mot();
            if (std::find(mots.begin(), mots.end(), m) == mots.end())
                mots.push_back(m);
        }
        const Statistiques stats(mots);
        for (int essai = 0; essai < 200; ++essai) {
            const std::u32string m = essai % 5 == 0 ? mots[gen() % mots.size()] : mot();
            QCOMPARE(stats.Old20(m), stats.Old20Naif(m));
            int voisins = 0;
            for (const std::u32string& w : mots) {
                if (w.size() != m.size())
                    continue;
                int ecarts = 0;
                for (std::size_t i = 0; i < w.size(); ++i)
                    ecarts += w[i] != m[i] ? 1 : 0;
                voisins += ecarts == 1 ? 1 : 0;
            }
            QCOMPARE(stats.Voisins(m), voisins);
        }
    }

    // Five targets: the same length and consonant-vowel shape, the nearest bigram frequency, each candidate
    // given once; a target with no word of its shape gets none.
    void cibles() {
        QCOMPARE(FormeCV(U"Œuvre"), std::string("VVCCV"));
        QCOMPARE(FormeCV(U"ÉTÉ"), std::string("VCV"));
        QCOMPARE(FormeCV(U"yak"), std::string("VVC"));
        const std::vector<Appariable> cibles = {
            {U"chat", 2.0}, {U"chou", 1.0}, {U"arbre", 3.0}, {U"été", 1.0}, {U"ski", 0.5}};
        const std::vector<Appariable> candidats = {
            {U"plat", 1.9},  {U"trop", 0.0}, {U"brio", 1.2}, {U"stau", 1.1},  {U"ornbe", 2.0},
            {U"ulcru", 3.5}, {U"ase", 1.0},  {U"ôte", 0.2},  {U"blat", 2.05}, {U"vlou", 0.85}};
        // chat (CCVC): blat 0.05, plat 0.1, trop 2.0. chou (CCVV): stau 0.1, vlou 0.15, brio 0.2.
        // arbre (VCCCV): ornbe 1.0, ulcru 0.5. été (VCV): ase 0, ôte. ski (CCV): nothing.
        const std::vector<std::vector<std::size_t>> attendu = {{8, 0}, {3, 9}, {5, 4}, {6, 7}, {}};
        QCOMPARE(Apparie(cibles, candidats, 2), attendu);
        const std::vector<std::vector<std::size_t>> un = {{8}, {3}, {5}, {6}, {}};
        QCOMPARE(Apparie(cibles, candidats, 1), un);
        // Taken once: a second target of the same shape gets the next nearest.
        QCOMPARE(Apparie({{U"chat", 2.0}, {U"chut", 2.0}}, candidats, 1),
                 (std::vector<std::vector<std::size_t>>{{8}, {0}}));
    }
};

QTEST_GUILESS_MAIN(TstStatistiques)
#include "tst_noyau_statistiques.moc"
