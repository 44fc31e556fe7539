// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <random>

#include "noyau/caracteres.h"
#include "noyau/encodage.h"
#include "noyau/generateur.h"
#include "noyau/generateurlarge.h"
#include "noyau/ordre.h"
#include "noyau/texte.h"

using namespace noyau;

namespace {

// The walk of order K written probe by probe: from the position, the first end (wrapping) of the same
// upper-cased characters as the m ending there, m = min(K, letters taken + 1). Above order 1, the first
// letter is looked for where it starts a word, if it starts one (a walk placed inside a word goes to the
// next word starting with it); then, while m < K, the m characters are looked for where they start a word.
// On bytes or on code points, with the case mapping and the word breaks given.
template <typename Texte, typename Maj, typename Coupe>
bool PasLitteral(const Texte& s, Maj maj, Coupe coupe, int K, std::int32_t& position, Texte& mot) {
    const auto L = static_cast<std::int32_t>(s.size());
    const auto car = [&](std::int32_t p) { return maj(s[static_cast<std::size_t>(p - 1)]); };
    std::int32_t p = position;
    std::int32_t tours = 0;
    while (coupe(car(p))) {
        p = p == L ? 1 : p + 1;
        if (++tours > L)
            return false;
    }
    mot.clear();
    const auto enDebut = [&](std::int32_t q, int m) {
        return q - m == 0 || (q - m > 0 && coupe(car(q - m)));
    };
    bool debut = false;
    for (;;) {
        const int m = std::min<int>(K, static_cast<int>(mot.size()) + 1);
        // The first end after p (wrapping, p itself last) of the m characters, where they start a word
        // when auDebut; found false when there is none.
        const auto cherche = [&](bool auDebut) {
            std::int32_t q = p;
            for (;;) {
                q = q == L ? 1 : q + 1;
                if (q < m)
                    continue;
                bool egal = !auDebut || enDebut(q, m);
                for (int k = 0; k < m && egal; ++k)
                    egal = car(q - k) == car(p - k);
                if (egal || q == p)
                    return std::pair(q, egal);
            }
        };
        std::int32_t q = 0;
        if (mot.empty() && K > 1) {
            const auto [r, trouve] = cherche(true);
            debut = trouve;
            q = trouve ? r : cherche(false).first;
        } else {
            q = cherche(debut && m < K).first;
        }
        mot += car(p);
        if (q == L) {
            p = 1;
            break;
        }
        p = q + 1;
        if (coupe(car(p)) || mot.size() == LongueurMotMax)
            break;
    }
    position = p;
    return true;
}

bool PasLitteral(std::string_view s, int K, std::int32_t& position, std::string& mot) {
    return PasLitteral(
        std::string(s), [](char c) { return Majuscule(c); }, [](char c) { return EstSeparateur(c); }, K,
        position, mot);
}

} // namespace

class TstOrdre : public QObject {
    Q_OBJECT
private slots:
    // Checked by hand on "patate tapa papa" (p1 a2 t3 a4 t5 e6, t8 a9 p10 a11, p13 a14 p15 a16; words
    // start at 1, 8 and 13).
    void traceALaMain_data() {
        QTest::addColumn<int>("ordre");
        QTest::addColumn<int>("depart");
        QTest::addColumn<QStringList>("trace");
        // Order 3 from 1: ^P -> the next word starting with P, 13; ^PA at 13-14 -> 1-2 (wrapping; PA at
        // 10-11 starts no word); PAT, ATA, TAT, ATE each once: "patate". From 8: ^T only at 8; ^TA only at
        // 8-9; TAP once; APA at 9-11 -> 14-16, the end of the text: "tapa", and the walk starts again at 1.
        QTest::newRow("ordre 3") << 3 << 1 << QStringList{"patate 7", "tapa 1", "patate 7"};
        // From 13: ^P -> 1 (wrapping); ^PA at 1-2 -> 13-14; PAP only at 13-15; APA at 14-16 -> 9-11, then
        // a blank.
        QTest::newRow("ordre 3 depuis 13") << 3 << 13 << QStringList{"papa 12", "papa 12"};
        // Order 2 placed inside "patate", on the T at 3: the next word starting with T, 8; then TA at 8-9 ->
        // 3-4; AT at 4-5 -> 2-3; TA at 3-4 -> 8-9; AP at 9-10 -> 14-15; PA at 15-16 -> 1-2 (wrapping); AT
        // at 2-3 -> 4-5; TE once, then a blank: "tatapate", which starts as "tapa" does. Then from 8, the
        // same.
        QTest::newRow("ordre 2 dans un mot") << 2 << 3 << QStringList{"tatapate 7", "tatapate 7"};
        QTest::newRow("ordre 1") << 1 << 1 << QStringList{"papata 12", "pate 7", "tapa 1", "papata 12"};
    }
    void traceALaMain() {
        QFETCH(int, ordre);
        QFETCH(int, depart);
        QFETCH(QStringList, trace);
        const std::string texte = "patate tapa papa";
        const IndexOrdre index(texte, ordre);
        std::int32_t position = depart;
        unsigned char lettre = 0;
        std::string mot;
        QStringList vue;
        for (int pas = 0; pas < trace.size(); ++pas) {
            QVERIFY(ConstruitMotOrdre(index, position, lettre, mot));
            vue.append(QString::fromStdString(EnMinuscules(mot)) + ' ' + QString::number(position));
        }
        QCOMPARE(vue, trace);
    }

    // Random texts of few letters (long shared contexts, words that run to 101 letters, the wrap) against
    // the literal walk, for every order; order 1 also against the window's step.
    void commeLeLitteral_data() {
        QTest::addColumn<int>("ordre");
        for (int k = 1; k <= IndexOrdre::OrdreMax; ++k)
            QTest::addRow("ordre %d", k) << k;
    }
    void commeLeLitteral() {
        QFETCH(int, ordre);
        std::mt19937 gen(static_cast<std::uint32_t>(ordre));
        const std::string lettres = "aAbB \xE9-.";
        for (int essai = 0; essai < 300; ++essai) {
            std::string texte(1 + gen() % 200, ' ');
            for (char& c : texte)
                c = lettres[gen() % lettres.size()];
            const IndexOrdre index(texte, ordre);
            TablesTexte tables(texte);
            std::int32_t position = 1 + static_cast<std::int32_t>(gen() % texte.size());
            std::int32_t attendue = position, fenetre = position;
            unsigned char lettre = 0, lettreFenetre = 0;
            std::string mot, motAttendu, motFenetre;
            for (int pas = 0; pas < 20; ++pas) {
                const bool construit = ConstruitMotOrdre(index, position, lettre, mot);
                QCOMPARE(construit, PasLitteral(texte, ordre, attendue, motAttendu));
                if (!construit)
                    break;
                QCOMPARE(mot, motAttendu);
                QCOMPARE(position, attendue);
                if (ordre == 1) {
                    QVERIFY(ConstruitMot(tables, fenetre, lettreFenetre, motFenetre));
                    QCOMPARE(mot, motFenetre);
                    QCOMPARE(position, fenetre);
                    QCOMPARE(lettre, lettreFenetre);
                }
            }
        }
    }

    // The walk on code points (texts beyond a page, Unicode's case mapping) of every order against the
    // literal walk on characters, in both case mappings: few letters, some of them cased pairs, one beyond
    // the BMP, so that long contexts repeat; half the texts beyond every page.
    void largeCommeLeLitteral_data() {
        QTest::addColumn<int>("ordre");
        for (int k = 1; k <= IndexOrdre::OrdreMax; ++k)
            QTest::addRow("ordre %d", k) << k;
    }
    void largeCommeLeLitteral() {
        QFETCH(int, ordre);
        std::mt19937 gen(static_cast<std::uint32_t>(100 + ordre));
        const std::u32string lettres = U"aA\u0436\u0416\u03C3\u03C2\u03A3\u4E00\U0001F600 .-";
        std::u32string chinois;
        for (char32_t c = 0x4E00; c < 0x4E00 + 130; ++c)
            chinois += c; // a text beyond every page: held in UTF-8
        for (int essai = 0; essai < 200; ++essai) {
            std::u32string cars(1 + gen() % 200, U' ');
            for (char32_t& c : cars)
                c = lettres[gen() % lettres.size()];
            if (essai % 2 == 0)
                cars += U' ' + chinois;
            const TexteLu lu = LitTexte(EnUtf8(cars));
            for (const Casse casse : {Casse::Ascii, Casse::Unicode}) {
                GenerateurLarge generateur;
                generateur.Suit(lu.texte, lu.forme.page, casse, ordre);
                QCOMPARE(generateur.Longueur(), static_cast<std::int32_t>(cars.size()));
                const auto maj = [&generateur](char32_t c) { return generateur.Majuscule(c); };
                const auto coupe = [](char32_t c) { return c < 0x80 && EstSeparateur(static_cast<char>(c)); };
                std::int32_t attendue = 1 + static_cast<std::int32_t>(gen() % cars.size());
                std::int32_t position = attendue;
                std::u32string motAttendu;
                for (int pas = 0; pas < 20; ++pas) {
                    const PasLarge obtenu = generateur.Pas(position);
                    const bool construit = PasLitteral(cars, maj, coupe, ordre, attendue, motAttendu);
                    QCOMPARE(obtenu.construit, construit);
                    if (!construit)
                        break;
                    QCOMPARE(DepuisUtf8(obtenu.majuscules), motAttendu);
                    QCOMPARE(obtenu.Position, attendue);
                    position = obtenu.Position;
                }
            }
        }
    }

    void ordreHorsBornes() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, IndexOrdre("ab", 0));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, IndexOrdre("ab", 9));
    }
};

QTEST_GUILESS_MAIN(TstOrdre)
#include "tst_noyau_ordre.moc"
