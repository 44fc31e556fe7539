// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <random>

#include "noyau/encodage.h"
#include "noyau/generateur.h"
#include "noyau/generateurlarge.h"
#include "noyau/listemots.h"
#include "noyau/texte.h"
#include "soutien/reference.h"

using namespace noyau;

namespace {

// The size is passed explicitly so that a NUL byte inside the array is kept. Building the string
// from the pointer alone would stop there, and the row "a\0" "1=b" would lose four of its five
// bytes.
std::string Octets(const QByteArray& a) {
    return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

// The result expected from one step. A row holds a list of them, and each step starts from the
// state the one before it left, so a wrong position in one entry also upsets the entries after it.
struct Pas {
    QByteArray mot; // as built, upper-cased
    int position;   // where the next step begins
    char lettre;    // LettreCourante after the step
};

// The step written probe by probe on code points, with the case mapping given; within the entry
// conditions.
template <typename Majuscule>
QList<uint> PasLitteralCars(const QList<uint>& s, std::int32_t& position, uint& lettre, Majuscule maj) {
    const auto L = static_cast<std::int32_t>(s.size());
    // The test for c < 0x80 has to come before the cast, since EstSeparateur takes a single byte.
    // U+0420 cut down to a byte would be 0x20, a space, and a Cyrillic letter would then end the
    // word.
    const auto coupe = [](uint c) { return c < 0x80 && EstSeparateur(static_cast<unsigned char>(c)); };
    QList<uint> mot;
    // Skips word breaks from the starting place, going round from the end to 1. A text with no
    // letter would keep this loop turning for good, which is why the callers test for a letter
    // first.
    while (coupe(s[position - 1]))
        position = position == L ? 1 : position + 1;
    lettre = maj(s[position - 1]);
    // One turn per letter: find the next occurrence of the current letter, keep the letter, then
    // take the character after that occurrence as the new one. In "le chat dort sur le tapis", L
    // at 1 is next seen at 18, so E is taken at 19; E is next seen at 2 after the wrap, and the
    // space at 3 ends the word LE.
    for (;;) {
        std::int32_t p = position;
        // The search starts one place further on, so a letter's own place is tried last. A letter
        // that occurs once is therefore found again at itself after a full lap, which also
        // guarantees that the loop ends.
        do
            p = p == L ? 1 : p + 1;
        while (maj(s[p - 1]) != lettre);
        mot += lettre;
        // An occurrence on the last character ends the word, because nothing follows it to become
        // the next letter. The position goes back to 1, but lettre keeps the letter just added
        // rather than the first one of the text.
        if (p == L) {
            position = 1;
            break;
        }
        // The move happens before the stopping test, so on leaving here position and lettre
        // already describe the character where the next step begins: a word break, or whatever
        // follows the 101st letter.
        position = p + 1;
        lettre = maj(s[position - 1]);
        if (coupe(lettre) || mot.size() == 101)
            break;
    }
    return mot;
}

} // namespace

// QtTest columns carry their values in a QVariant, so both the struct and the list of it must be
// known to the meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Pas)
Q_DECLARE_METATYPE(QList<Pas>)

class TstGenerateur : public QObject {
    Q_OBJECT
private slots:
    // Positions count from 1. QtTest pairs this slot with pas() by its name and runs pas() once
    // per row.
    void pas_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("depart");
        QTest::addColumn<QList<Pas>>("pas");
        const QByteArray chat("le chat dort sur le tapis");
        QTest::newRow("exemple: le, chapisurtat, s, le")
            << chat << 1
            << QList<Pas>{{"LE", 3, ' '}, {"CHAPISURTAT", 13, ' '}, {"S", 1, 'S'}, {"LE", 3, ' '}};
        // The hyphen is an ordinary letter here, so it stays inside the word, while the comma at 6
        // ends it.
        QTest::newRow("trait d'union puis virgule")
            << QByteArray("ab-cd, ef") << 1 << QList<Pas>{{"AB-CD", 6, ','}, {"EF", 1, 'F'}};
        QTest::newRow("aa depuis 1") << QByteArray("aa") << 1 << QList<Pas>{{"A", 1, 'A'}};
        // From 2 the next A is at 1, which leads back to 2, so the walk would go round for ever.
        // The limit of 101 letters ends it and leaves the position at 2, hence the same word again
        // on the second step.
        QTest::newRow("aa depuis 2: 101 lettres")
            << QByteArray("aa") << 2
            << QList<Pas>{{QByteArray(101, 'A'), 2, 'A'}, {QByteArray(101, 'A'), 2, 'A'}};
        QTest::newRow("Bab") << QByteArray("Bab") << 1 << QList<Pas>{{"B", 1, 'B'}};
        QTest::newRow("ETE accentue") << QByteArray("\xC9T\xC9") << 1 << QList<Pas>{{"\xC9", 1, '\xC9'}};
        QTest::newRow("ete accentue") << QByteArray("\xE9t\xE9") << 1 << QList<Pas>{{"\xE9", 1, '\xE9'}};
        // The space at 3 and the full stop at 4 are both skipped and the search goes on at 1, so
        // the word is AB and the position ends where it started.
        QTest::newRow("depart sur des separateurs jusqu'a la fin")
            << QByteArray("ab .") << 3 << QList<Pas>{{"AB", 3, ' '}};
        QTest::newRow("depart sur un separateur") << QByteArray("x, y") << 2 << QList<Pas>{{"Y", 1, 'Y'}};
        QTest::newRow("tabulation") << QByteArray("ab\tcd") << 1
                                    << QList<Pas>{{"AB", 3, '\t'}, {"CD", 1, 'D'}};
        // The word ends on the CR at 3, and the next step skips both the CR and the LF before
        // taking C at 5.
        QTest::newRow("CR LF") << QByteArray("ab\r\ncd") << 1 << QList<Pas>{{"AB", 3, '\r'}, {"CD", 1, 'D'}};
        QTest::newRow("LF") << QByteArray("ab\ncd") << 1 << QList<Pas>{{"AB", 3, '\n'}};
        QTest::newRow("controle 17 separe") << QByteArray("a\x11z") << 1 << QList<Pas>{{"A", 2, '\x11'}};
        // The literal is split so that the hexadecimal escape ends before the b, which is itself a
        // hexadecimal digit and would otherwise be read as part of it.
        QTest::newRow("controles 18 a 31 ne separent pas") << QByteArray("a\x12z\x1F"
                                                                         "b c")
                                                           << 1
                                                           << QList<Pas>{{"A\x12Z\x1F"
                                                                          "B",
                                                                          6, ' '}};
        // The length 5 is needed because the bytes include a NUL. The split after it keeps the
        // digit 1 from being read as part of the octal escape.
        QTest::newRow("octet nul, chiffres et = sont des lettres") << QByteArray("a\0"
                                                                                 "1=b",
                                                                                 5)
                                                                   << 1
                                                                   << QList<Pas>{{QByteArray("A\0"
                                                                                             "1=B",
                                                                                             5),
                                                                                  1, 'B'}};
        // A at 2 is matched by the lower-case a at 4, which leads to Z at 5. A search that told
        // cases apart would have found A only at itself and gone on to y.
        QTest::newRow("minuscule cherchee en majuscule")
            << QByteArray("xAyaz") << 1 << QList<Pas>{{"XAZ", 1, 'Z'}};
    }
    void pas() {
        QFETCH(QByteArray, texte);
        QFETCH(int, depart);
        QFETCH(QList<Pas>, pas);
        const std::string t = Octets(texte);
        TablesTexte tables(t);
        EtatGenerateur e;
        e.Position = depart;
        for (const Pas& attendu : pas) {
            QVERIFY(ConstruitMot(t, tables, e));
            QCOMPARE(QByteArray::fromStdString(e.MotCourant), attendu.mot);
            QCOMPARE(e.Position, attendu.position);
            // char may be signed, in which case '\xC9' is negative. The cast brings the expected
            // letter back to the range 0 to 255 before the comparison.
            QCOMPARE(e.LettreCourante, static_cast<unsigned char>(attendu.lettre));
        }
    }

    // The same look-ups whether the text lies in one block or is cut into several.
    void tables_data() {
        QTest::addColumn<int>("tailleBloc");
        QTest::newRow("un bloc") << int{TablesTexte::TailleBlocUsuelle};
        QTest::newRow("blocs de 2") << 2;
        QTest::newRow("blocs de 3") << 3;
    }
    void tables() {
        QFETCH(int, tailleBloc);
        TablesTexte t("aBab ,", tailleBloc);
        QCOMPARE(t.Longueur(), 6);
        QVERIFY(t.ContientLettre());
        // Next place of the same letter whatever its case, going round at the end: a at 1 leads to
        // 3 and 3 back to 1, while the space and the comma, found once, lead to themselves.
        const int meme[] = {3, 4, 1, 2, 5, 6};
        // First letter at or after each place: a letter gives its own position, and the two word
        // breaks at 5 and 6 wrap to 1.
        const int lettre[] = {1, 2, 3, 4, 1, 1};
        for (int p = 1; p <= 6; ++p) {
            QCOMPARE(t.MemeLettreSuivante(p), meme[p - 1]);
            QCOMPARE(t.LettreSuivante(p), lettre[p - 1]);
        }
        QVERIFY(!TablesTexte("", tailleBloc).ContientLettre());
        QVERIFY(!TablesTexte(" .\r\n\x01", tailleBloc).ContientLettre());
    }

    // Block counts up to the longest text positions allow, without such a text: the rounding up of a length
    // near 2^31 must not overflow.
    void nombreBlocs_data() {
        QTest::addColumn<int>("longueur");
        QTest::addColumn<int>("tailleBloc");
        QTest::addColumn<int>("blocs");
        const int t = TablesTexte::TailleBlocUsuelle;
        QTest::newRow("vide") << 0 << t << 0;
        QTest::newRow("un octet") << 1 << t << 1;
        // A text shorter than two blocks stays in a single one; from twice the block size on, the
        // count is the length divided by the block size, rounded up.
        QTest::newRow("un bloc jusqu'au double") << 2 * t - 1 << t << 1;
        QTest::newRow("deux blocs") << 2 * t << t << 2;
        // 65535 blocks of 32768 bytes hold exactly 2147450880 bytes, so one byte more, in the next
        // row, needs another block.
        QTest::newRow("2147450880 octets") << 2147450880 << t << 65535;
        QTest::newRow("2147450881 octets") << 2147450881 << t << 65536;
        QTest::newRow("longueur maximale") << INT32_MAX << t << 65536;
        QTest::newRow("longueur maximale, blocs de 2") << INT32_MAX << 2 << 1073741824;
    }
    void nombreBlocs() {
        QFETCH(int, longueur);
        QFETCH(int, tailleBloc);
        QFETCH(int, blocs);
        QCOMPARE(TablesTexte::NombreBlocs(longueur, tailleBloc), blocs);
    }

    // What the window is given after a step: the position to apply, the word's last letter, the word as it
    // is listed.
    void generateur_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("depart");
        QTest::addColumn<int>("nbLettres");
        QTest::addColumn<bool>("construit");
        QTest::addColumn<int>("position");
        QTest::addColumn<char>("lettre");
        QTest::addColumn<QByteArray>("mot");
        QTest::addColumn<bool>("aLister");
        const QByteArray chat("le chat dort sur le tapis");
        QTest::newRow("exemple, second pas")
            << chat << 3 << 1 << true << 13 << 'T' << QByteArray("chapisurtat") << true;
        // The word ends on the last character, so the position returns to 1 while the letter stays
        // S, not the L found at 1.
        QTest::newRow("fin du texte: la lettre reste")
            << chat << 13 << 1 << true << 1 << 'S' << QByteArray("s") << true;
        // A word below the minimum length is still built and still moves the position; only
        // aLister says that it stays out of the list.
        QTest::newRow("trop court pour la liste")
            << chat << 1 << 3 << true << 3 << 'E' << QByteArray("le") << false;
        QTest::newRow("accents gardes")
            << QByteArray("\xC9T\xC9") << 1 << 1 << true << 1 << '\xC9' << QByteArray("\xC9") << true;
        QTest::newRow("sans lettre: rien ne bouge")
            << QByteArray(" ,\r\n") << 2 << 1 << false << 2 << '\0' << QByteArray() << false;
    }
    void generateur() {
        QFETCH(QByteArray, texte);
        QFETCH(int, depart);
        QFETCH(int, nbLettres);
        QFETCH(bool, construit);
        QFETCH(int, position);
        QFETCH(char, lettre);
        QFETCH(QByteArray, mot);
        QFETCH(bool, aLister);
        Generateur g;
        EtatGenerateur e;
        e.Position = depart;
        e.NbLettres = nbLettres;
        // The text is a temporary that is gone when this statement ends, and pas is read
        // afterwards, so nothing in the result may point into the text.
        const PasGenere pas = g.Pas(Octets(texte), 1, e);
        QCOMPARE(pas.construit, construit);
        QCOMPARE(pas.Position, position);
        QCOMPARE(e.Position, depart); // the caller applies it
        QCOMPARE(pas.Lettre, static_cast<unsigned char>(lettre));
        QCOMPARE(QByteArray(pas.mot.data(), static_cast<qsizetype>(pas.mot.size())), mot);
        // The state holds the word in upper case, whereas pas.mot holds the form meant for the
        // list, so the expected value is derived from the same column.
        QCOMPARE(QByteArray::fromStdString(e.MotCourant), mot.toUpper());
        QCOMPARE(pas.aLister, aLister);
        if (construit)
            QCOMPARE(pas.hache, ListeMots::HacheExacte(pas.mot));
    }

    // Tables kept across edits (blocks moved, dropped, cut and joined, built only where a step looked)
    // against tables built afresh, over random edits: inserts, deletes and replacements anywhere, at
    // both ends and through CR LF pairs. Every look-up and the steps from several places must agree, and
    // the generator fed the same versions must walk as the probe-by-probe algorithm does, each letter
    // taken from the place the walk reached.
    void tablesSuiviesCommeNeuves() {
        std::mt19937 gen(1515);
        const std::string alphabet = "aAbBcdeE  .,\r\n\r\n-\xE9\x01";
        const auto morceau = [&](std::size_t n) {
            // n counts pieces, not bytes: about one piece in five is a CR LF pair, so the result
            // can be up to 2n bytes long.
            std::string m;
            for (std::size_t i = 0; i < n; ++i)
                m += gen() % 5 == 0 ? std::string("\r\n") : std::string(1, alphabet[gen() % alphabet.size()]);
            return m;
        };
        for (const int tailleBloc : {2, 5, 16, 64}) {
            TablesTexte suivies(tailleBloc);
            Generateur generateur(tailleBloc);
            EtatGenerateur e, ref;
            std::string t = morceau(gen() % 200);
            for (int edition = 0; edition < 400; ++edition) {
                const std::size_t taille = t.size();
                // One edit in four falls at an end of the text, the others anywhere, the place
                // after the last byte included. As ou is at most taille, the subtraction below
                // cannot wrap.
                const std::size_t ou = gen() % 4 == 0 ? (gen() % 2 ? 0 : taille) : gen() % (taille + 1);
                const std::size_t combien =
                    std::min<std::size_t>(taille - ou, gen() % 4 == 0 ? gen() % 60 : gen() % 3);
                switch (gen() % 3) {
                case 0:
                    t.insert(ou, morceau(1 + gen() % (gen() % 8 == 0 ? 150 : 3)));
                    break;
                case 1:
                    t.erase(ou, combien);
                    break;
                default:
                    t.replace(ou, combien, morceau(gen() % 4));
                    break;
                }
                if (gen() % 10 == 0)
                    t.clear();
                // suivies carries over what it built for the previous text, while neuves starts
                // from nothing; both must then give the same answers.
                suivies.Suit(t);
                TablesTexte neuves(t, tailleBloc);
                QCOMPARE(suivies.Texte(), std::string_view(t));
                const bool lettre = neuves.ContientLettre();
                QCOMPARE(suivies.ContientLettre(), lettre);
                const auto L = static_cast<std::int32_t>(t.size());
                // Only some places, so that some blocks stay unbuilt until a later edit.
                for (std::int32_t p = 1 + static_cast<std::int32_t>(gen() % 3); p <= L;
                     p += 1 + static_cast<std::int32_t>(gen() % 3)) {
                    QCOMPARE(suivies.LettreSuivante(p), neuves.LettreSuivante(p));
                    QCOMPARE(suivies.MemeLettreSuivante(p), neuves.MemeLettreSuivante(p));
                }
                // The literal walk needs a letter to stop on. The generator skips these texts too,
                // so the next version it receives may be several edits away from the last one it
                // saw.
                if (!lettre)
                    continue;
                // An edit can shorten the text below the place the walk had reached. Both states
                // go back to 1 together so that they remain comparable.
                if (e.Position > L)
                    e.Position = ref.Position = 1;
                for (int n = 0; n < 3; ++n) {
                    reference::PasLitteral(t, ref);
                    // The version number stays the same for the three steps, as the text does, and
                    // changes with the next edit.
                    const PasGenere pas = generateur.Pas(t, static_cast<std::uint64_t>(edition), e);
                    QVERIFY(pas.construit);
                    // Pas reports the new position without storing it, so it has to be applied
                    // here or the next step would start again from the old place.
                    e.Position = pas.Position;
                    QCOMPARE(e.MotCourant, ref.MotCourant);
                    QCOMPARE(e.Position, ref.Position);
                    QCOMPARE(e.LettreCourante, ref.LettreCourante);
                    // Each letter's place: its character, found right after the previous letter's next
                    // occurrence.
                    for (std::size_t k = 0; k < e.MotCourant.size(); ++k) {
                        const std::int32_t q = pas.positions[k];
                        QVERIFY(q >= 1 && q <= L);
                        QCOMPARE(Majuscule(t[static_cast<std::size_t>(q - 1)]), e.MotCourant[k]);
                        if (k > 0)
                            QCOMPARE(neuves.MemeLettreSuivante(pas.positions[k - 1]) + 1, q);
                    }
                }
            }
            QVERIFY(suivies.Constructions() > 0);
        }
    }

    // The text may change under a running generator: no word from a text without letters, a position
    // past the end starts again at 1.
    void horsConditions_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("depart");
        QTest::addColumn<bool>("construit");
        QTest::addColumn<QByteArray>("mot");
        QTest::addColumn<int>("position");
        // With no letter to take, the position is left as it was, even when it lies outside the
        // text.
        QTest::newRow("texte vide") << QByteArray() << 5 << false << QByteArray() << 5;
        QTest::newRow("separateurs seuls") << QByteArray(" ,.\r\n") << 2 << false << QByteArray() << 2;
        // 8 is the first place past the seven characters. The step restarts at 1, where L and E
        // each occur once, and the space at 3 ends the word.
        QTest::newRow("position au-dela du texte")
            << QByteArray("le chat") << 8 << true << QByteArray("LE") << 3;
        QTest::newRow("position tres au-dela")
            << QByteArray("le chat") << INT32_MAX << true << QByteArray("LE") << 3;
        QTest::newRow("position 0") << QByteArray("le chat") << 0 << true << QByteArray("LE") << 3;
        QTest::newRow("position negative") << QByteArray("le chat") << -7 << true << QByteArray("LE") << 3;
    }
    void horsConditions() {
        QFETCH(QByteArray, texte);
        QFETCH(int, depart);
        QFETCH(bool, construit);
        QFETCH(QByteArray, mot);
        QFETCH(int, position);
        const std::string t = Octets(texte);
        EtatGenerateur e;
        e.Position = depart;
        // Marker values: a failed step must empty the word but leave the letter alone, and only a
        // start from known contents can show the difference.
        e.MotCourant = "RESTE";
        e.LettreCourante = 'Q';
        TablesTexte tables(t);
        QCOMPARE(ConstruitMot(t, tables, e), construit);
        QCOMPARE(QByteArray::fromStdString(e.MotCourant), mot);
        QCOMPARE(e.Position, position);
        if (!construit)
            QCOMPARE(e.LettreCourante, static_cast<unsigned char>('Q'));
    }

    // Tables kept from an earlier version of the text must not lead outside the new one.
    void tablesDUnAutreTexte() {
        const std::string ancien = "le chat dort sur le tapis";
        TablesTexte tables(ancien);
        EtatGenerateur e;
        // 20 lies inside the old text but outside "zoo", so the step starts at 1: Z leads to the O
        // at 2, and that O is next found at 3, the last place, which ends the word ZO.
        e.Position = 20;
        QVERIFY(ConstruitMot("zoo", tables, e));
        QCOMPARE(e.MotCourant, std::string("ZO"));
        QCOMPARE(e.Position, 1);
        QVERIFY(!ConstruitMot("", tables, e));
    }

    void motALister_data() {
        QTest::addColumn<int>("nbLettres");
        QTest::addColumn<bool>("liste");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("egal a la longueur") << 3 << true;
        QTest::newRow("plus long que le mot") << 4 << false;
        QTest::newRow("0") << 0 << true;
        // The minimum has to be compared as a signed number. Turned into an unsigned size, a
        // negative value would be huge and no word would be listed.
        QTest::newRow("negatif") << INT32_MIN << true;
        QTest::newRow("au-dela de 101") << 102 << false;
    }
    void motALister() {
        QFETCH(int, nbLettres);
        QFETCH(bool, liste);
        EtatGenerateur e;
        e.MotCourant = "ABC";
        e.NbLettres = nbLettres;
        QCOMPARE(MotALister(e), liste);
    }

    // Random texts from random positions, step after step, against the probe-by-probe algorithm. Runs of
    // one character make letters far apart and long stretches of word breaks, beyond a short scan.
    void commeLAlgorithmeLitteral() {
        // The seed is fixed, so a failure can be reproduced by running the same build again.
        std::mt19937 gen(1789);
        const std::string alphabets[] = {
            "aAbBcC  -,.\r\n\t\x12\xE9\xC9", "ab ", "aA", "abcdefgh.", "a\x01", "zZ \xFF"};
        for (int essai = 0; essai < 3000; ++essai) {
            const std::string& alphabet = alphabets[gen() % std::size(alphabets)];
            std::string t;
            for (std::size_t morceaux = 1 + gen() % 30; morceaux > 0; --morceaux)
                t.append(gen() % 6 == 0 ? 20 + gen() % 150 : 1, alphabet[gen() % alphabet.size()]);
            TablesTexte tables(t);
            // reference::PasLitteral needs a letter to find, so texts made only of word breaks are
            // left out here.
            if (!tables.ContientLettre())
                continue;
            EtatGenerateur e, ref;
            e.Position = ref.Position = static_cast<std::int32_t>(1 + gen() % t.size());
            for (int pas = 0; pas < 12; ++pas) {
                reference::PasLitteral(t, ref);
                QVERIFY(ConstruitMot(t, tables, e));
                QCOMPARE(e.MotCourant, ref.MotCourant);
                QCOMPARE(e.Position, ref.Position);
                QCOMPARE(e.LettreCourante, ref.LettreCourante);
            }
        }
    }

    // The walk on code points against the literal algorithm: texts with more characters than a page holds
    // and texts of a page, in both case mappings.
    void largeCommeLAlgorithmeLitteral() {
        std::mt19937 gen(1792);
        // 200 distinct characters, more than the upper half of a single-byte page can hold, so
        // that texts drawn from them may have to be kept in UTF-8.
        QList<uint> chinois;
        for (uint c = 0x4E00; c < 0x4E00 + 200; ++c)
            chinois += c;
        const QList<QList<uint>> alphabets = {{'a', 'A', 'b', ' ', '.', 0xE9, 0xC9, 0x416, 0x436, '\n'},
                                              {0x416, 0x436, 0x3A3, 0x3C3, 0x3C2, ' '},
                                              chinois + QList<uint>{' ', ',', 'a', 'A', 0x1F600},
                                              {'a', 0xFF, 0x178, 0xB5, 0x39C, 0x3BC, '\r'}};
        int larges = 0;
        for (int essai = 0; essai < 2000; ++essai) {
            const QList<uint>& alphabet = alphabets[static_cast<qsizetype>(gen() % alphabets.size())];
            QList<uint> cars;
            for (std::size_t morceaux = 1 + gen() % (alphabet.size() > 100 ? 600 : 40); morceaux > 0;
                 --morceaux) {
                const uint c = alphabet[static_cast<qsizetype>(gen() % alphabet.size())];
                for (std::size_t n = gen() % 6 == 0 ? 10 + gen() % 100 : 1; n > 0; --n)
                    cars += c;
            }
            const TexteLu lu =
                LitTexte(QString::fromUcs4(reinterpret_cast<const char32_t*>(cars.constData()), cars.size())
                             .toUtf8()
                             .toStdString());
            // What was read, decoded by Qt: the reference's own text.
            const QList<uint> lus = QString::fromUtf8(lu.forme.page.EnUtf8(lu.texte)).toUcs4();
            // Adds one for each text held in UTF-8. The check after the loops uses the total to
            // make sure that this form was really tried.
            larges += lu.forme.page.EstUtf8();
            // Blocks of 4 characters as well as the usual ones: moves across blocks and wraps everywhere.
            for (const auto& [k, d] : {std::pair{Casse::Ascii, 15}, std::pair{Casse::Unicode, 15},
                                       std::pair{Casse::Ascii, 2}, std::pair{Casse::Unicode, 2}}) {
                const Casse casse = k; // a variable, for the lambdas below to capture
                // The block size is given as a power of two: 2 stands for blocks of 4 characters
                // and 15 for blocks of 32768.
                const int decalage = d;
                GenerateurLarge generateur(decalage);
                generateur.Suit(lu.texte, lu.forme.page, casse);
                QCOMPARE(generateur.Longueur(), lus.size());
                const auto maj = [casse](uint c) -> uint {
                    if (casse == Casse::Unicode)
                        return MajusculeUnicode(c);
                    return c >= 'a' && c <= 'z' ? c - 32 : c;
                };
                const bool lettre = std::any_of(lus.begin(), lus.end(), [](uint c) {
                    return c >= 0x80 || !EstSeparateur(static_cast<unsigned char>(c));
                });
                auto position = static_cast<std::int32_t>(1 + gen() % static_cast<std::size_t>(lus.size()));
                if (!lettre) {
                    QVERIFY(!generateur.Pas(position).construit);
                    continue;
                }
                const auto minuscule = [casse](uint c) -> uint {
                    if (casse == Casse::Unicode)
                        return MinusculeUnicode(c);
                    return c >= 'A' && c <= 'Z' ? c + 32 : c;
                };
                // The vector is reused from one step to the next, so each call must replace its
                // contents. Positions left from an earlier word would show up as extra letters in
                // the comparison of the listed word.
                std::vector<std::int32_t> positions;
                for (int pas = 0; pas < 10; ++pas) {
                    const PasLarge obtenu = generateur.Pas(position, &positions);
                    uint lettreRef = 0;
                    // This call moves position forward in place, so it has to come after the
                    // generator's step; otherwise the generator would start one word further on.
                    const QList<uint> mot = PasLitteralCars(lus, position, lettreRef, maj);
                    QVERIFY(obtenu.construit);
                    QCOMPARE(QString::fromUtf8(obtenu.majuscules).toUcs4(), mot);
                    // The listed word: each letter lower-cased from the character the walk took.
                    QList<uint> minuscules;
                    // Lower-casing the upper-case word instead would give another result: ς
                    // becomes Σ, whose lower case is σ, whereas ς taken from the text stays ς.
                    for (const std::int32_t q : positions)
                        minuscules += minuscule(lus[q - 1]);
                    QCOMPARE(QString::fromUtf8(obtenu.mot).toUcs4(), minuscules);
                    // The length counts characters, not bytes: Ж is one letter but takes two bytes
                    // in the UTF-8 strings above.
                    QCOMPARE(obtenu.longueur, static_cast<std::size_t>(mot.size()));
                    QCOMPARE(obtenu.Position, position);
                    QCOMPARE(static_cast<uint>(obtenu.Lettre), lettreRef);
                }
            }
        }
        QVERIFY(larges > 100); // texts held in UTF-8 were walked
        // Unicode's simple case mapping, as the generated table holds it.
        QCOMPARE(MajusculeUnicode(U'ж'), U'Ж');
        QCOMPARE(MinusculeUnicode(U'Σ'), U'σ');
        QCOMPARE(MajusculeUnicode(U'ς'), U'Σ');
        QCOMPARE(MajusculeUnicode(U'ß'), U'ß'); // its upper case is two letters
        QCOMPARE(MinusculeUnicode(U'A'), U'a');
        // A character without case comes back unchanged.
        QCOMPARE(MajusculeUnicode(U'字'), U'字');
    }

    // More distinct characters than 16 bits number (the walk then holds them in 32 bits), from the start
    // of the word and across the switch.
    void largePlusDe65536Caracteres() {
        std::mt19937 gen(1793);
        QList<uint> cars;
        // 70000 different characters, each present once at this stage, with a space or an a after
        // about one in four so that words can end and letters can repeat.
        for (uint c = 0x20000; c < 0x20000 + 70000; ++c) {
            cars += c;
            if (gen() % 4 == 0)
                cars += gen() % 2 ? ' ' : 'a';
        }
        // Puts repeated characters at random places. Without them each of these characters would
        // be found only at itself, and the walk would read straight on instead of jumping.
        for (int k = 0; k < 3000; ++k)
            cars.insert(static_cast<qsizetype>(gen() % static_cast<std::size_t>(cars.size())),
                        0x20000 + gen() % 70000);
        const TexteLu lu =
            LitTexte(QString::fromUcs4(reinterpret_cast<const char32_t*>(cars.constData()), cars.size())
                         .toUtf8()
                         .toStdString());
        QVERIFY(lu.forme.page.EstUtf8());
        const auto maj = [](uint c) -> uint { return c >= 'a' && c <= 'z' ? c - 32 : c; };
        for (const int decalage : {15, 2}) {
            GenerateurLarge generateur(decalage);
            // No case mapping is passed, and the steps are compared with the ASCII one defined
            // above.
            generateur.Suit(lu.texte, lu.forme.page);
            QCOMPARE(generateur.Longueur(), cars.size());
            // The loop above adds at least 70000 characters and the insertions 3000 more, so 70000
            // is a valid place. The last start checks the wrap from the final character.
            for (std::int32_t position : {1, 70000, static_cast<std::int32_t>(cars.size())}) {
                for (int pas = 0; pas < 4; ++pas) {
                    const PasLarge obtenu = generateur.Pas(position);
                    uint lettre = 0;
                    const QList<uint> mot = PasLitteralCars(cars, position, lettre, maj);
                    QCOMPARE(QString::fromUtf8(obtenu.majuscules).toUcs4(), mot);
                    QCOMPARE(obtenu.Position, position);
                    QCOMPARE(static_cast<uint>(obtenu.Lettre), lettre);
                }
            }
        }
    }
};

// Provides a main that runs the test slots without creating an application object.
QTEST_APPLESS_MAIN(TstGenerateur)
#include "tst_noyau_generateur.moc"
