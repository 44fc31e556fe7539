// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <deque>
#include <random>

#include "noyau/aleatoire.h"
#include "noyau/melange.h"
#include "noyau/texte.h"

using namespace noyau;

namespace {

// Takes the size from the array, so the bytes pass unchanged whatever they are, zero included.
std::string Octets(const QByteArray& a) {
    return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

// The pane as a list of CR LF lines, edited line by line as the command does.
class Volet {
public:
    explicit Volet(std::string texte) : m_texte(std::move(texte)) {}
    const std::string& Texte() const { return m_texte; }

    // Counts the CR LF pairs, plus one for a last line without its ending: "a\r\nb" has 2 lines,
    // "a\r\n" has 1 and an empty text 0. A lone CR or LF does not end a line.
    std::size_t NombreLignes() const {
        std::size_t n = 0;
        for (std::size_t i = m_texte.find("\r\n"); i != std::string::npos; i = m_texte.find("\r\n", i + 2))
            ++n;
        return n + (!m_texte.empty() && !m_texte.ends_with("\r\n") ? 1 : 0);
    }
    // An index at or past the end appends, and the text keeps its way of ending: "a" becomes
    // "a\r\nb", while "a\r\n" becomes "a\r\nb\r\n". This is why the final CR LF of the text is
    // found again after the mixing.
    void Insere(std::size_t index, const std::string& ligne) {
        if (index < NombreLignes())
            m_texte.insert(Debut(index), ligne + "\r\n");
        else if (m_texte.ends_with("\r\n"))
            m_texte += ligne + "\r\n";
        else
            m_texte += "\r\n" + ligne;
    }
    // Takes the line together with its CR LF. When there is none, the line is the last one and the
    // text becomes empty.
    void SupprimePremiere() {
        const std::size_t fin = m_texte.find("\r\n");
        m_texte.erase(0, fin == std::string::npos ? std::string::npos : fin + 2);
    }

private:
    // Expects an index below NombreLignes. Beyond that find returns npos, and adding 2 would wrap
    // around to 1, a place inside the text.
    std::size_t Debut(std::size_t index) const {
        std::size_t debut = 0;
        for (; index > 0; --index)
            debut = m_texte.find("\r\n", debut) + 2;
        return debut;
    }
    std::string m_texte;
};

// The command character by character, inserting into the pane after the text, then deleting the text.
std::string MelangeLigneALigne(const std::string& t, const Tirage& tirage, std::string& motCourant) {
    // Leaves before motCourant is cleared, so an empty text does not touch the caller's word.
    if (t.empty())
        return t;
    Volet volet(t);
    // Counted before anything is inserted: N is the line just after the original text, and also
    // the number of lines to delete at the end.
    const std::size_t N = volet.NombreLignes();
    motCourant.clear();
    std::int32_t k = 1;
    // The k-th word has k places among the k - 1 already inserted, so a draw from 0 to k - 1 gives
    // line N to N + k - 1. With the draws 0, 0, 0, "le chat dort" piles up as dort, chat, le.
    const auto insereHasard = [&](const std::string& mot) { volet.Insere(N + tirage(k), mot); };
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (EstSeparateur(t[i])) {
            // Separators in a row leave the word empty, and then nothing is inserted, drawn or
            // counted.
            if (!motCourant.empty()) {
                insereHasard(motCourant);
                ++k;
            }
            motCourant.clear();
        } else {
            motCourant += t[i];
            // A text that ends inside a word has no separator to close it, so the last character
            // does. The word then stays in motCourant, whereas a final separator leaves it empty.
            if (i == t.size() - 1)
                insereHasard(motCourant);
        }
    }
    // Removes the original lines from the top and leaves the inserted words. If there were no
    // words, nothing remains.
    for (std::size_t i = 0; i < N; ++i)
        volet.SupprimePremiere();
    return volet.Texte();
}

// Gives the scripted draws and records the bounds asked.
struct TiragesEcrits {
    std::deque<std::int32_t> tirages;
    QList<int> bornes;
    std::int32_t operator()(std::int32_t n) {
        bornes << n;
        // Past the end of the script the answer is 0 and the bound is still recorded, so a draw
        // too many shows up in bornes.
        if (tirages.empty())
            return 0;
        const std::int32_t r = tirages.front();
        tirages.pop_front();
        return r;
    }
};

} // namespace

class TstMelange : public QObject {
    Q_OBJECT
private slots:
    // The tirages column has one draw for each word expected, and motCourant is what the caller's
    // variable must hold after the call.
    void melange_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QList<int>>("tirages");
        QTest::addColumn<QByteArray>("attendu");
        QTest::addColumn<QByteArray>("motCourant");
        QTest::newRow("vide: mot courant intact")
            << QByteArray() << QList<int>{} << QByteArray() << QByteArray("GARDE");
        QTest::newRow("separateurs seuls")
            << QByteArray(" . \r\n.\r\n") << QList<int>{} << QByteArray() << QByteArray();
        QTest::newRow("chaque mot en tete") << QByteArray("le chat dort") << QList<int>{0, 0, 0}
                                            << QByteArray("dort\r\nchat\r\nle") << QByteArray("dort");
        QTest::newRow("chaque mot en queue") << QByteArray("le chat dort") << QList<int>{0, 1, 2}
                                             << QByteArray("le\r\nchat\r\ndort") << QByteArray("dort");
        // The text keeps its final CR LF. The full stop and the line end close the last word, so
        // the current word ends up empty.
        QTest::newRow("CR LF final garde")
            << QByteArray("Le chat.\r\n") << QList<int>{0, 0} << QByteArray("chat\r\nLe\r\n") << QByteArray();
        // The apostrophe cuts a word and the hyphen does not, which makes three words. With the
        // draws 0, 1, 1, hui goes after aujourd, then peut-être goes between them.
        QTest::newRow("apostrophe et trait d'union")
            << QByteArray("aujourd'hui peut-\xEAtre") << QList<int>{0, 1, 1}
            << QByteArray("aujourd\r\npeut-\xEAtre\r\nhui") << QByteArray("peut-\xEAtre");
        QTest::newRow("un seul caractere")
            << QByteArray("x") << QList<int>{0} << QByteArray("x") << QByteArray("x");
        QTest::newRow("la la la") << QByteArray("la la la") << QList<int>{0, 0, 1}
                                  << QByteArray("la\r\nla\r\nla") << QByteArray("la");
        // Step by step: a, then b a, then b c a, then b d c a.
        QTest::newRow("places au milieu") << QByteArray("a b c d") << QList<int>{0, 0, 1, 1}
                                          << QByteArray("b\r\nd\r\nc\r\na") << QByteArray("d");
        // A lone CR separates words, so the current word is empty, but it does not end a line, so
        // the result has no final CR LF.
        QTest::newRow("CR isole final")
            << QByteArray("a b\r") << QList<int>{0, 0} << QByteArray("b\r\na") << QByteArray();
        QTest::newRow("deja melange")
            << QByteArray("b\r\na\r\n") << QList<int>{0, 1} << QByteArray("b\r\na\r\n") << QByteArray();
    }
    void melange() {
        QFETCH(QByteArray, texte);
        QFETCH(QList<int>, tirages);
        QFETCH(QByteArray, attendu);
        QFETCH(QByteArray, motCourant);
        // The source is passed by reference: a copy would keep the recorded bounds to itself and
        // source.bornes would stay empty.
        TiragesEcrits source{{tirages.begin(), tirages.end()}, {}};
        // A value that none of the texts contains, so that a word left untouched differs from one
        // cleared or replaced.
        std::string mot = "GARDE";
        const std::string resultat = MelangeMots(Octets(texte), std::ref(source), mot);
        QCOMPARE(QByteArray::fromStdString(resultat), attendu);
        QCOMPARE(QByteArray::fromStdString(mot), motCourant);
        QList<int> bornes; // one draw per word, bounds 1, 2, ..., m
        for (int i = 1; i <= tirages.size(); ++i)
            bornes << i;
        QCOMPARE(source.bornes, bornes);
    }

    // Words cut at every script's spaces and punctuation: guillemets, no-break spaces, full-width and
    // Arabic punctuation end words in both pages; the rules' separators cut them as before.
    void separateursUnicode_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QByteArray>("unicode");
        QTest::addColumn<QByteArray>("regles");
        // The literals are split because a hexadecimal escape takes all the hex digits that
        // follow, and the letters b and c would be read as part of it. Under the rules' separators
        // the whole text is one word.
        QTest::newRow("chinois") << QByteArray("a\xE3\x80\x8C"
                                               "b\xE3\x80\x8D\xEF\xBC\x8C"
                                               "c\xE3\x80\x82")
                                 << true << QByteArray("a\r\nb\r\nc")
                                 << QByteArray("a\xE3\x80\x8C"
                                               "b\xE3\x80\x8D\xEF\xBC\x8C"
                                               "c\xE3\x80\x82");
        QTest::newRow("arabe") << QByteArray("\xD9\x84\xD8\x8C\xD9\x85\xD8\x9F") << true
                               << QByteArray("\xD9\x84\r\n\xD9\x85")
                               << QByteArray("\xD9\x84\xD8\x8C\xD9\x85\xD8\x9F");
        // Unicode separators also cut at the hyphen and the number sign, giving four words. The
        // rules cut only at the plain space, so the guillemets and no-break spaces stay attached
        // to chat.
        QTest::newRow("guillemets Windows-1252") << QByteArray("\xAB\xA0"
                                                               "chat\xA0\xBB peut-\xEAtre#1")
                                                 << false << QByteArray("chat\r\npeut\r\n\xEAtre\r\n1")
                                                 << QByteArray("\xAB\xA0"
                                                               "chat\xA0\xBB\r\npeut-\xEAtre#1");
        // The plus, dollar and vertical bar are symbols in Unicode, not punctuation, so both modes
        // keep a single word.
        QTest::newRow("symboles, pas ponctuation")
            << QByteArray("a+b$c|d") << false << QByteArray("a+b$c|d") << QByteArray("a+b$c|d");
    }
    void separateursUnicode() {
        QFETCH(QByteArray, texte);
        QFETCH(bool, utf8);
        QFETCH(QByteArray, unicode);
        QFETCH(QByteArray, regles);
        const noyau::PageCodes page = utf8 ? noyau::PageCodes::Utf8() : noyau::PageCodes();
        // Each word in its place: the i-th draw puts it last.
        const auto enOrdre = [](std::int32_t n) { return n - 1; };
        std::string mot;
        QCOMPARE(QByteArray::fromStdString(
                     MelangeMots(Octets(texte), enOrdre, mot, page, noyau::Separateurs::Unicode)),
                 unicode);
        QCOMPARE(QByteArray::fromStdString(
                     MelangeMots(Octets(texte), enOrdre, mot, page, noyau::Separateurs::Regles)),
                 regles);
        // Without the last two arguments the result must be that of the rules' separators, for the
        // UTF-8 rows as well.
        QCOMPARE(QByteArray::fromStdString(MelangeMots(Octets(texte), enOrdre, mot)), regles);
    }

    // Random texts and draws: the same outcome as the pane edited line by line.
    void commeLaCommandeLigneALigne() {
        std::mt19937 gen(1515);
        // Repeated separators make runs of them frequent, and CR and LF are drawn one by one, so
        // pairs, lone ones and reversed ones all can occur.
        const std::string alphabet = "abA\xE9-  ..'\r\n\r\n\n\r\t";
        for (int essai = 0; essai < 3000; ++essai) {
            std::string t(gen() % 40, ' ');
            for (char& c : t)
                c = alphabet[gen() % alphabet.size()];
            std::vector<std::int32_t> tirages;
            // The i-th draw is below i, the bound asked for the i-th word. A text of at most 39
            // characters has at most 20 words, so 40 draws are enough.
            for (int i = 1; i <= 40; ++i)
                tirages.push_back(static_cast<std::int32_t>(gen() % static_cast<unsigned>(i)));
            // Both sides replay the same list, each with its own position held by the caller,
            // which can then see how many draws were used. A call past the list throws through at.
            const auto rejoue = [&tirages](std::size_t& suivant) {
                return [&tirages, &suivant](std::int32_t n) {
                    const std::int32_t r = tirages.at(suivant++);
                    return r < n ? r : 0;
                };
            };
            std::size_t a = 0, b = 0;
            std::string motRef = "GARDE", mot = "GARDE";
            const std::string attendu = MelangeLigneALigne(t, rejoue(a), motRef);
            QCOMPARE(MelangeMots(t, rejoue(b), mot), attendu);
            QCOMPARE(mot, motRef);
            // Equal positions mean as many draws on both sides, so a generator shared with later
            // work would be left in the same state.
            QCOMPARE(b, a);
        }
    }

    // A seed replays the same draws, so the sequence itself is part of the contract.
    void aleatoire_data() {
        QTest::addColumn<uint>("graine");
        QTest::addColumn<int>("borne");
        QTest::addColumn<QList<int>>("tirages");
        // From seed 0 the second draw is 31, the first one from seed 1 in the next row, and the
        // two sequences then run together.
        QTest::newRow("graine 0") << 0u << 1000 << QList<int>{0, 31, 861, 202, 272};
        QTest::newRow("graine 1") << 1u << 1000 << QList<int>{31, 861, 202, 272, 671};
        // The same seed as above with a smaller bound: 861 out of 1000 becomes 21 out of 25, the
        // same share of the range cut down to a whole number, and not the remainder 11.
        QTest::newRow("graine 1, borne 25") << 1u << 25 << QList<int>{0, 21, 5, 6, 16};
        QTest::newRow("graine 12345") << 12345u << 100 << QList<int>{38, 28, 7, 55, 63};
    }
    void aleatoire() {
        QFETCH(uint, graine);
        QFETCH(int, borne);
        QFETCH(QList<int>, tirages);
        Aleatoire a(graine);
        for (const int attendu : tirages)
            QCOMPARE(a.Tire(borne), attendu);
    }

    void aleatoireBornes() {
        Aleatoire a(0);
        QCOMPARE(a.Tire(0), 0); // still takes its draw: the next one is the second of the sequence
        QCOMPARE(a.Tire(1000), 31);
        // A negative bound leaves nothing to choose from and gives 0, as a bound of zero does.
        QCOMPARE(a.Tire(-5), 0);
        Aleatoire b(0xFFFFFFFFu);
        // The largest seed with the largest bound: the result must not overflow or turn negative.
        QCOMPARE(b.Tire(INT32_MAX), 2080095741);
        for (int i = 0; i < 10000; ++i) {
            // With the bound 1 only 0 is possible, and with 7 the draw must stay from 0 to 6: the
            // bound itself is excluded.
            QCOMPARE(b.Tire(1), 0);
            const std::int32_t r = b.Tire(7);
            QVERIFY(r >= 0 && r < 7);
        }
    }

    void graineHorloge() {
        const std::uint32_t a = Aleatoire::GraineHorloge();
        // Lets the clock move on between the two readings, since two seeds taken in the same tick
        // could be equal.
        QThread::msleep(2);
        QVERIFY(Aleatoire::GraineHorloge() != a);
    }
};

QTEST_APPLESS_MAIN(TstMelange)
#include "tst_noyau_melange.moc"
