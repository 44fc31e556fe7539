// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <algorithm>
#include <random>
#include <unordered_map>

#include "noyau/echec.h"
#include "noyau/listemots.h"
#include "noyau/texte.h"

using namespace noyau;

namespace {
// The size is passed along so that a zero byte inside the array does not cut the string short.
std::string Octets(const QByteArray& a) {
    return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

// Copies the bytes of each view, so the result stays valid when the list is changed afterwards.
QByteArrayList Contenu(const ListeMots& l) {
    QByteArrayList r;
    for (const std::string_view s : l)
        r << QByteArray(s.data(), static_cast<qsizetype>(s.size()));
    return r;
}

// Uses Ajoute, which appends without searching, so that a row can hold equal words such as two
// "dup".
ListeMots Remplie(const QByteArrayList& items) {
    ListeMots l;
    for (const QByteArray& m : items)
        l.Ajoute(Octets(m));
    return l;
}

// The scan the store must agree with: first equal item from index 0.
std::int32_t ChercheLineaire(const std::vector<std::string>& items, std::string_view mot, bool exacte) {
    // Without regard to case, both sides go through EnMajuscules before they are compared. Going
    // up from 0 makes the lowest index win among equal items.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (exacte ? items[i] == mot : EnMajuscules(items[i]) == EnMajuscules(mot))
            return static_cast<std::int32_t>(i);
    return -1;
}
} // namespace

// The tests compare ListeMots with written expectations, then with a plain vector searched by
// ChercheLineaire. The store finds words through hashes and indexes, so the cases aim at what may
// upset these: near-equal hashes, deletions that shift indices, and storage that moves as it
// grows.
class TstListeMots : public QObject {
    Q_OBJECT
private slots:
    // The column index is the value the call must return, and apres the whole list after it:
    // unchanged when the word was found, one item longer when it was not.
    void chercheOuAjoute_data() {
        QTest::addColumn<QByteArrayList>("items");
        QTest::addColumn<QByteArray>("mot");
        QTest::addColumn<bool>("exacte");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArrayList>("apres");
        QTest::newRow("liste vide") << QByteArrayList{} << QByteArray("abc") << true << 0
                                    << QByteArrayList{"abc"};
        const QByteArrayList quatre{"le", "chat", "s", "tapis"};
        QTest::newRow("item du milieu") << quatre << QByteArray("chat") << true << 1 << quatre;
        QTest::newRow("dernier item") << quatre << QByteArray("tapis") << true << 3 << quatre;
        // An exact search tells the two cases apart, so abc is not found and goes in at index 1,
        // after ABC.
        QTest::newRow("exacte: abc ne trouve pas ABC")
            << QByteArrayList{"ABC"} << QByteArray("abc") << true << 1 << QByteArrayList{"ABC", "abc"};
        QTest::newRow("sans casse: abc trouve ABC")
            << QByteArrayList{"ABC"} << QByteArray("abc") << false << 0 << QByteArrayList{"ABC"};
        QTest::newRow("sans casse: abc trouve aBc")
            << QByteArrayList{"x", "aBc"} << QByteArray("abc") << false << 1 << QByteArrayList{"x", "aBc"};
        // Only the t differs in case here, and the accented bytes are the same on both sides, so
        // the word is found.
        QTest::newRow("sans casse: ete trouve eTe") << QByteArrayList{"\xE9T\xE9"} << QByteArray("\xE9t\xE9")
                                                    << false << 0 << QByteArrayList{"\xE9T\xE9"};
        // Case-blind matching does not join é and É: the byte E9 is not found against C9 and is
        // appended at index 1.
        QTest::newRow("sans casse: e aigu ne trouve pas E aigu")
            << QByteArrayList{"\xC9"} << QByteArray("\xE9") << false << 1 << QByteArrayList{"\xC9", "\xE9"};
        // A word that is only the beginning of an item is not a match, nor, in the next row, is an
        // item that is only the beginning of the word.
        QTest::newRow("abc contre abcd")
            << QByteArrayList{"abcd"} << QByteArray("abc") << false << 1 << QByteArrayList{"abcd", "abc"};
        QTest::newRow("abcd contre abc")
            << QByteArrayList{"abc"} << QByteArray("abcd") << true << 1 << QByteArrayList{"abc", "abcd"};
        // The empty word is an ordinary item: it is appended when absent and found at its own
        // index when present.
        QTest::newRow("vide ajoute") << QByteArrayList{"a"} << QByteArray() << true << 1
                                     << QByteArrayList{"a", ""};
        QTest::newRow("vide trouve") << QByteArrayList{"a", ""} << QByteArray() << false << 1
                                     << QByteArrayList{"a", ""};
        QTest::newRow("premier de deux egaux") << QByteArrayList{"x", "dup", "dup"} << QByteArray("dup")
                                               << true << 1 << QByteArrayList{"x", "dup", "dup"};
        // Dup equals neither item byte for byte, but matches both without case. The answer is 1,
        // the lower of the two indices.
        QTest::newRow("premier de deux egaux sans casse")
            << QByteArrayList{"x", "DUP", "dup"} << QByteArray("Dup") << false << 1
            << QByteArrayList{"x", "DUP", "dup"};
    }
    void chercheOuAjoute() {
        QFETCH(QByteArrayList, items);
        QFETCH(QByteArray, mot);
        QFETCH(bool, exacte);
        QFETCH(int, index);
        QFETCH(QByteArrayList, apres);
        ListeMots l = Remplie(items);
        QCOMPARE(l.ChercheOuAjoute(Octets(mot), exacte), index);
        QCOMPARE(Contenu(l), apres);
        QCOMPARE(l.Nombre(), apres.size());
    }

    // Two words of the same length whose hashes share the high half (slot and tag): only the comparison of
    // their bytes tells them apart. The bytes that differ lie at the start, the middle or the end.
    void memeEtiquette_data() {
        QTest::addColumn<int>("longueur");
        QTest::addColumn<int>("ecart"); // where the three bytes that vary begin
        // In each pair the offset plus 3 is at most the length (17 and 14 just fit), which keeps
        // the three bytes written below inside the word.
        for (const auto& [longueur, ecart] :
             {std::pair{3, 0}, {4, 1}, {7, 4}, {8, 0}, {9, 3}, {12, 9}, {16, 6}, {17, 14}, {40, 20}})
            QTest::addRow("longueur %d, ecart en %d", longueur, ecart) << longueur << ecart;
    }
    void memeEtiquette() {
        QFETCH(int, longueur);
        QFETCH(int, ecart);
        std::string mot(static_cast<std::size_t>(longueur), 'e');
        // Maps the high 32 bits of a hash to the first word seen with them.
        std::unordered_map<std::uint32_t, std::string> vus;
        std::string autre;
        // Tries words until two share these 32 bits. By the birthday bound this is likely after
        // some 80,000 words, far below the limit of 2^24, past which the three bytes would begin
        // to repeat earlier words.
        for (std::uint32_t k = 0; autre.empty(); ++k) {
            QVERIFY(k < (1u << 24));
            // Writes the counter with its low byte first: k = 0x010203 gives the bytes 03, 02, 01.
            // Each k below 2^24 thus makes a different word.
            for (int b = 0; b < 3; ++b)
                mot[static_cast<std::size_t>(ecart + b)] = static_cast<char>(k >> (8 * b));
            // emplace leaves an entry already there as it was, so on a collision ou->second is the
            // earlier word while mot still holds the current one.
            const auto [ou, neuf] =
                vus.emplace(static_cast<std::uint32_t>(ListeMots::HacheExacte(mot) >> 32), mot);
            if (!neuf)
                autre = ou->second;
        }
        QVERIFY(autre != mot);
        ListeMots l;
        QCOMPARE(l.ChercheOuAjoute(autre, ListeMots::HacheExacte(autre)), 0);
        // Only autre is in the list, and mot has the same high half of the hash. Finding it here
        // would mean the bytes were not compared.
        QCOMPARE(l.Cherche(mot, true), -1);
        QCOMPARE(l.ChercheOuAjoute(mot, ListeMots::HacheExacte(mot)), 1);
        // Adding the second word must not hide the first: both stay reachable, at 0 and 1.
        QCOMPARE(l.ChercheOuAjoute(autre, ListeMots::HacheExacte(autre)), 0);
        QCOMPARE(l.Cherche(mot, true), 1);
    }

    // Indices after deletions are those of the list as it now stands.
    void suppressions() {
        ListeMots l = Remplie({"a", "b", "c", "d", "e"});
        QCOMPARE(l.Cherche("B", false), 1); // builds the case-blind index before the deletions
        // Removing b moves c from 2 to 1, and the exact and the case-blind search must both
        // follow.
        l.Supprime(1);
        QCOMPARE(Contenu(l), (QByteArrayList{"a", "c", "d", "e"}));
        QCOMPARE(l.Cherche("c", true), 1);
        QCOMPARE(l.Cherche("C", false), 1);
        QCOMPARE(l.Cherche("b", true), -1);
        // Four words are left, so b comes back at index 4 and not at its old place. The case-blind
        // search on the next line must see the addition as well.
        QCOMPARE(l.ChercheOuAjoute("b", true), 4);
        QCOMPARE(l.Cherche("B", false), 4);

        ListeMots m = Remplie({"a", "b", "c", "d", "e"});
        // The indices may come in any order and repeat, and they refer to the list as it was
        // before the call. If they were applied one after the other, the removal of 1 would shift
        // what 2 and the second 1 point to.
        m.SupprimeIndices({4, 1, 2, 1}); // b, c and e selected
        QCOMPARE(Contenu(m), (QByteArrayList{"a", "d"}));
        QCOMPARE(m.Cherche("d", true), 1);
        m.SupprimeIndices({});
        QCOMPARE(Contenu(m), (QByteArrayList{"a", "d"}));
        // Once everything is removed, a search must not meet a leftover entry for d: the word is
        // added again at index 0.
        m.SupprimeIndices({0, 1});
        QCOMPARE(m.Nombre(), 0);
        QCOMPARE(m.ChercheOuAjoute("d", true), 0);

        m.Vide();
        QCOMPARE(m.Nombre(), 0);
        QCOMPARE(m.Cherche("d", false), -1);
        // After Vide the list can be used again. D goes in at 0 because nothing matches it, and d
        // then finds it without case.
        QCOMPARE(m.ChercheOuAjoute("D", false), 0);
        QCOMPARE(m.Cherche("d", false), 0);
    }

    // Every word added here is a view of the list's own storage, which the addition may move: the list
    // grows through several sizes on the way, each time in the middle of such an addition.
    void ajouteUneVueDeLaListe() {
        ListeMots l;
        const std::string mot = "anticonstitutionnellement, tout du long";
        l.Ajoute(mot);
        // Item gives a view into the list and Ajoute gets it as its argument. The new item has to
        // be copied from the bytes even when the storage is moved during the call.
        for (std::int32_t i = 1; i < 2000; ++i)
            QCOMPARE(l.Ajoute(l.Item(i - 1)), i);
        // A copy taken from storage already given up would show here as an item that differs from
        // the word.
        QVERIFY(std::all_of(l.begin(), l.end(), [&mot](std::string_view m) { return m == mot; }));
        // All 2000 items are equal, and the search still answers with the first.
        QCOMPARE(l.Cherche(mot, true), 0);
    }

    void horsLimites() {
        ListeMots l = Remplie({"a", "b"});
        // True only when the action throws Echec with exactly this message. An action that returns
        // normally gives false, and an exception of another type passes through and fails the
        // test.
        const auto echoue = [](const auto& action) {
            try {
                action();
            } catch (const Echec& e) {
                return std::string(e.what()) == "List index out of bounds";
            }
            return false;
        };
        // With two items the valid indices are 0 and 1, so -1 and 2 are the nearest values
        // outside.
        QVERIFY(echoue([&] { l.Item(-1); }));
        QVERIFY(echoue([&] { l.Item(2); }));
        QVERIFY(echoue([&] { l.Supprime(2); }));
        QVERIFY(echoue([&] { l.Supprime(-1); }));
        // Index 0 is valid and comes before the bad one. The check below still finds "a", so the
        // call must refuse the whole set before it removes anything.
        QVERIFY(echoue([&] { l.SupprimeIndices({0, 2}); }));
        QCOMPARE(Contenu(l), (QByteArrayList{"a", "b"})); // nothing removed by the refused calls
        QCOMPARE(l.Item(1), std::string_view("b"));
    }

    // Random operations on a small alphabet (many equal and case-equal words), checked against a plain
    // vector searched linearly.
    void commeLeParcoursLineaire() {
        std::mt19937 gen(20240611);
        const std::string alphabet = "aAbB\xE9";
        const auto motAuHasard = [&] {
            // Lengths 0 to 3 over five letters allow 1 + 5 + 25 + 125 = 156 words, the empty one
            // included, so repeats come quickly.
            std::string m(gen() % 4, ' ');
            for (char& c : m)
                c = alphabet[gen() % alphabet.size()];
            return m;
        };
        for (int essai = 0; essai < 50; ++essai) {
            ListeMots l;
            std::vector<std::string> ref;
            for (int op = 0; op < 400; ++op) {
                // Out of 100 draws about 45 search or add, 25 only search, 10 append, 10 remove
                // one item, 9 remove several and 1 empties the list. While the list is empty, the
                // draws 80 to 98 do nothing.
                const unsigned choix = gen() % 100;
                if (choix < 45) {
                    const std::string m = motAuHasard();
                    const bool exacte = gen() % 2;
                    // The reference is searched and extended before the call, so attendu is the
                    // index found or, for a new word, the size before it was added.
                    std::int32_t attendu = ChercheLineaire(ref, m, exacte);
                    if (attendu < 0) {
                        attendu = static_cast<std::int32_t>(ref.size());
                        ref.push_back(m);
                    }
                    // The exact search also with the hash made by the caller.
                    const bool hache = exacte && gen() % 2;
                    QCOMPARE(hache ? l.ChercheOuAjoute(m, ListeMots::HacheExacte(m))
                                   : l.ChercheOuAjoute(m, exacte),
                             attendu);
                } else if (choix < 70) {
                    const std::string m = motAuHasard();
                    const bool exacte = gen() % 2;
                    QCOMPARE(l.Cherche(m, exacte), ChercheLineaire(ref, m, exacte));
                } else if (choix < 80) {
                    const std::string m = motAuHasard(); // may duplicate a listed word
                    QCOMPARE(l.Ajoute(m), static_cast<std::int32_t>(ref.size()));
                    ref.push_back(m);
                } else if (choix < 90 && !ref.empty()) {
                    const auto i = static_cast<std::int32_t>(gen() % ref.size());
                    l.Supprime(i);
                    ref.erase(ref.begin() + i);
                } else if (choix < 99 && !ref.empty()) {
                    // Zero to three indices, possibly repeated and in no order, so the empty call
                    // and duplicates are tried too. The flags in ote make a repeated index count
                    // once.
                    std::vector<std::int32_t> indices;
                    std::vector<bool> ote(ref.size());
                    for (unsigned k = gen() % 4; k > 0; --k) {
                        const auto i = static_cast<std::int32_t>(gen() % ref.size());
                        indices.push_back(i);
                        ote[static_cast<std::size_t>(i)] = true;
                    }
                    l.SupprimeIndices(indices);
                    std::vector<std::string> reste;
                    for (std::size_t i = 0; i < ref.size(); ++i)
                        if (!ote[i])
                            reste.push_back(ref[i]);
                    ref = reste;
                } else if (choix == 99) {
                    l.Vide();
                    ref.clear();
                }
                // The whole content is compared after each operation, searches included, so a
                // failure appears at the step that caused it and a search that alters the list is
                // noticed.
                QCOMPARE(std::vector<std::string>(l.begin(), l.end()), ref);
            }
        }
    }
};

// These tests need no event loop, so main is made without an application object.
QTEST_APPLESS_MAIN(TstListeMots)
#include "tst_noyau_listemots.moc"
