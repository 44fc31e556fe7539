// SPDX-License-Identifier: GPL-3.0-or-later
// The source pane's text, undo history and screen lines, without a widget.
#include <QtTest>
#include <random>
#include <string>
#include <vector>

#include "aide/octets.h"
#include "noyau/echec.h"
#include "noyau/texte.h"
#include "plateforme/memo/coupuresmemo.h"
#include "plateforme/memo/historiquememo.h"
#include "plateforme/memo/textememo.h"

using plateforme::CoupuresMemo;
using plateforme::HistoriqueMemo;
using plateforme::MesureOctets;
using plateforme::TexteMemo;
using Genre = HistoriqueMemo::Genre;

namespace {

using Lignes = std::vector<std::string>;

std::string Octets(const QByteArray& a) {
    return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

// Every byte one pixel wide but 'W', three; tabs every four pixels.
MesureOctets Mesure() {
    std::array<double, 256> largeurs;
    largeurs.fill(1);
    largeurs['W'] = 3;
    return MesureOctets(largeurs, 4);
}

// The screen lines from the top of the text, as bytes.
Lignes Ecran(const TexteMemo& t, const CoupuresMemo& c) {
    Lignes lignes;
    for (std::size_t s = 0; s != CoupuresMemo::Aucune; s = c.VisuelSuivant(s))
        lignes.push_back(t.Octets().substr(s, c.FinVisuelle(s) - s));
    return lignes;
}

// Notes what the text tells, checking the bytes replaced are still there before and gone after.
struct Temoin final : TexteMemo::Temoin {
    const TexteMemo& texte;
    std::string avant;
    int avants = 0, apres = 0;
    explicit Temoin(const TexteMemo& t) : texte(t) {}
    void AvantRemplacement(std::size_t debut, std::size_t fin, std::string_view) override {
        ++avants;
        avant = texte.Octets().substr(debut, fin - debut);
    }
    void ApresRemplacement(std::size_t debut, std::size_t, std::string_view nouveaux) override {
        ++apres;
        QCOMPARE(texte.Octets().substr(debut, nouveaux.size()), std::string(nouveaux));
    }
};

// An edit or a command given to the history, in a table row.
struct Action {
    enum Quoi { Modifie, Interrompt, Retablit } quoi = Modifie;
    std::size_t debut = 0, fin = 0;
    std::string nouveaux;
    Genre genre = Genre::Frappe;
};
using Actions = std::vector<Action>;

Action Tape(std::size_t ou, std::string quoi) {
    return {Action::Modifie, ou, ou, std::move(quoi), Genre::Frappe};
}
Action Seule(Action::Quoi quoi) {
    Action a;
    a.quoi = quoi;
    return a;
}
Action Efface(std::size_t debut, std::size_t fin, Genre genre) {
    return {Action::Modifie, debut, fin, {}, genre};
}

} // namespace

Q_DECLARE_METATYPE(Lignes)
Q_DECLARE_METATYPE(Actions)

class TestMemoModele : public QObject {
    Q_OBJECT
private slots:
    void lignesSuiventLesRemplacements();
    void capacite_data();
    void capacite();
    void ajoutDeLigne_data();
    void ajoutDeLigne();
    void motSous_data();
    void motSous();

    void etapes_data();
    void etapes();
    void selections();
    void limite();
    void remplaceTout_data();
    void remplaceTout();
    void remplacementsPleins();

    void coupures_data();
    void coupures();
    void coupuresGardeesAuHasard();
};

// Random replacements: the line starts kept up to date match those of the same bytes laid out afresh,
// each change is one version, and temoins see the bytes before and after.
void TestMemoModele::lignesSuiventLesRemplacements() {
    std::mt19937 alea(7);
    const auto tire = [&alea](std::size_t n) { return static_cast<std::size_t>(alea() % n); };
    const char* const morceaux[] = {"", "a", "\r\n", "bc\r\nd", "\r\n\r\n", "e\r\n"};
    TexteMemo t;
    Temoin temoin(t);
    t.Observe(&temoin);
    t.Remplit("ab\r\ncd");
    for (int i = 0; i < 2000; ++i) {
        const std::size_t a = t.Cale(tire(t.Taille() + 1));
        const std::size_t b = t.Cale(tire(t.Taille() + 1));
        const std::size_t debut = std::min(a, b);
        const std::size_t fin = std::max(a, b);
        const std::string nouveaux = morceaux[tire(std::size(morceaux))];
        const std::string retire = t.Octets().substr(debut, fin - debut);
        const auto version = t.Version();
        t.Remplace(debut, fin, nouveaux);
        QCOMPARE(t.Version(), version + 1);
        QCOMPARE(temoin.avant, retire);

        TexteMemo neuf;
        neuf.Remplit(t.Octets());
        QCOMPARE(t.NbLignes(), neuf.NbLignes());
        for (std::size_t l = 0; l < t.NbLignes(); ++l) {
            QCOMPARE(t.DebutLigne(l), neuf.DebutLigne(l));
            QCOMPARE(t.FinLigne(l), neuf.FinLigne(l));
        }
        const std::size_t p = tire(t.Taille() + 1);
        QCOMPARE(t.LigneDe(p), neuf.LigneDe(p));
    }
    QCOMPARE(temoin.avants, 2000);
    QCOMPARE(temoin.apres, 2000);
    t.Oublie(&temoin);
    t.Remplace(0, 0, "x");
    QCOMPARE(temoin.avants, 2000);
}

void TestMemoModele::capacite_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<bool>("accepte");
    // The capacity here is 8 bytes.
    QTest::newRow("juste la capacite") << QByteArray("abc\r\nefg") << true;
    QTest::newRow("un octet de trop") << QByteArray("abcdefghi") << false;
    QTest::newRow("LF seul qui deborde") << QByteArray("abcdefg\n") << false;
    QTest::newRow("octet nul garde") << QByteArray("ab\0cd", 5) << true;
}

// Too long, by a whole text or by an edit: nothing changes and no temoin hears of it.
void TestMemoModele::capacite() {
    QFETCH(QByteArray, texte);
    QFETCH(bool, accepte);
    TexteMemo t(8);
    Temoin temoin(t);
    t.Observe(&temoin);
    t.Remplit("ancien");
    const auto version = t.Version();
    try {
        t.Remplit(Octets(texte));
        QVERIFY(accepte);
        QCOMPARE(t.Octets(), Octets(texte));
    } catch (const noyau::Echec& e) {
        QVERIFY(!accepte);
        QCOMPARE(e.what(), "Text exceeds memo capacity");
        QCOMPARE(t.Octets(), "ancien");
        QCOMPARE(t.Version(), version);
    }

    t.Remplit("abcdefg");
    const auto avant = t.Version();
    QVERIFY_THROWS_EXCEPTION(noyau::Echec, t.Remplace(7, 7, "hi"));
    QCOMPARE(t.Octets(), "abcdefg");
    QCOMPARE(t.Version(), avant);
    QCOMPARE(temoin.avants, 0);
    t.Remplace(0, 2, "xyz"); // as long as the capacity
    QCOMPARE(t.Octets(), "xyzcdefg");
}

void TestMemoModele::ajoutDeLigne_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("ligne");
    QTest::newRow("texte vide") << QByteArray() << QByteArray("chat");
    QTest::newRow("un seul octet") << QByteArray("a") << QByteArray("chat");
    QTest::newRow("saut seul") << QByteArray("\r\n") << QByteArray("chat");
    QTest::newRow("saut final") << QByteArray("abc\r\n") << QByteArray("chat");
    QTest::newRow("sans saut final") << QByteArray("ab\r\ncd") << QByteArray("chat");
    QTest::newRow("ligne vide") << QByteArray("abc") << QByteArray();
    QTest::newRow("ligne aux sauts isoles") << QByteArray("abc\r\n") << QByteArray("x\ny\r");
}

// What is added is what the core's rule gives on the whole text.
void TestMemoModele::ajoutDeLigne() {
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, ligne);
    TexteMemo t;
    t.Remplit(Octets(texte));
    std::string attendu = t.Octets();
    noyau::AjouteLigne(attendu, noyau::NormaliseSauts(Octets(ligne)));
    QCOMPARE(t.Octets() + t.AjoutDeLigne(Octets(ligne)), attendu);
}

void TestMemoModele::motSous_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("debut");
    QTest::addColumn<int>("fin");
    const QByteArray t("le chat, \t dort\r\n\r\nfin");
    QTest::newRow("dans un mot") << t << 4 << 3 << 7;
    QTest::newRow("au debut d'un mot") << t << 3 << 3 << 7;
    QTest::newRow("ponctuation") << t << 7 << 7 << 8;
    QTest::newRow("blancs et tabulation") << t << 9 << 8 << 11;
    QTest::newRow("fin de ligne: le mot d'avant") << t << 15 << 11 << 15;
    QTest::newRow("ligne vide") << t << 17 << 17 << 17;
    QTest::newRow("fin du texte") << t << 22 << 19 << 22;
    QTest::newRow("texte vide") << QByteArray() << 0 << 0 << 0;
}

void TestMemoModele::motSous() {
    QFETCH(QByteArray, texte);
    QFETCH(int, position);
    QFETCH(int, debut);
    QFETCH(int, fin);
    TexteMemo t;
    t.Remplit(Octets(texte));
    const auto [a, b] = t.MotSous(static_cast<std::size_t>(position));
    QCOMPARE(a, static_cast<std::size_t>(debut));
    QCOMPARE(b, static_cast<std::size_t>(fin));
}

void TestMemoModele::etapes_data() {
    QTest::addColumn<QByteArray>("depart");
    QTest::addColumn<Actions>("actions");
    QTest::addColumn<int>("etapes");
    QTest::newRow("frappe d'affilee")
        << QByteArray() << Actions{Tape(0, "a"), Tape(1, "b"), Tape(2, "c")} << 1;
    QTest::newRow("frappe ailleurs") << QByteArray() << Actions{Tape(0, "a"), Tape(0, "b")} << 2;
    QTest::newRow("retour arriere d'affilee")
        << QByteArray("abcd")
        << Actions{Efface(3, 4, Genre::EffaceArriere), Efface(2, 3, Genre::EffaceArriere)} << 1;
    QTest::newRow("suppression d'affilee")
        << QByteArray("abcd") << Actions{Efface(1, 2, Genre::EffaceAvant), Efface(1, 2, Genre::EffaceAvant)}
        << 1;
    QTest::newRow("frappe puis effacement")
        << QByteArray() << Actions{Tape(0, "ab"), Efface(1, 2, Genre::EffaceArriere)} << 2;
    QTest::newRow("interrompue") << QByteArray()
                                 << Actions{Tape(0, "a"), Seule(Action::Interrompt), Tape(1, "b")} << 2;
    QTest::newRow("rien a retablir n'interrompt pas")
        << QByteArray() << Actions{Tape(0, "a"), Seule(Action::Retablit), Tape(1, "b")} << 1;
    QTest::newRow("frappe sur une selection")
        << QByteArray("xy") << Actions{Tape(0, "a"), {Action::Modifie, 1, 2, "b", Genre::Frappe}} << 2;
    QTest::newRow("les autres ne se joignent pas")
        << QByteArray()
        << Actions{{Action::Modifie, 0, 0, "a", Genre::Autre}, {Action::Modifie, 1, 1, "b", Genre::Autre}}
        << 2;
}

// The edits join into the steps expected; undoing them all gives back the start, redoing the end.
void TestMemoModele::etapes() {
    QFETCH(QByteArray, depart);
    QFETCH(Actions, actions);
    QFETCH(int, etapes);
    TexteMemo t;
    t.Remplit(Octets(depart));
    HistoriqueMemo h;
    for (const Action& a : actions) {
        if (a.quoi == Action::Modifie)
            h.Modifie(t, a.debut, a.fin, a.nouveaux, a.genre, {a.debut, a.fin});
        else if (a.quoi == Action::Interrompt)
            h.Interrompt();
        else
            QVERIFY(!h.Retablit(t));
    }
    QCOMPARE(h.NbEtapes(), static_cast<std::size_t>(etapes));
    const std::string fin = t.Octets();
    int annulees = 0;
    while (h.Annule(t))
        ++annulees;
    QCOMPARE(annulees, etapes);
    QCOMPARE(t.Octets(), Octets(depart));
    QCOMPARE(h.Octets(), std::size_t{0});
    while (h.Retablit(t))
        ;
    QCOMPARE(t.Octets(), fin);
}

// Undoing gives back the selection of the step's first edit; redoing puts the caret after its bytes; a new
// edit forgets what could be redone.
void TestMemoModele::selections() {
    TexteMemo t;
    t.Remplit("le chat");
    HistoriqueMemo h;
    h.Modifie(t, 3, 7, "c", Genre::Frappe, {7, 3});
    h.Modifie(t, 4, 4, "hien", Genre::Frappe, {4, 4});
    QCOMPARE(t.Octets(), "le chien");
    const auto avant = h.Annule(t);
    QVERIFY(avant);
    QCOMPARE(avant->ancre, std::size_t{7});
    QCOMPARE(avant->curseur, std::size_t{3});
    QCOMPARE(t.Octets(), "le chat");
    QCOMPARE(h.Retablit(t), std::optional<std::size_t>(8));
    h.Annule(t);
    QVERIFY(h.PeutRetablir());
    h.Modifie(t, 0, 0, "x", Genre::Autre, {0, 0});
    QVERIFY(!h.PeutRetablir());
    // A refused edit leaves the history as it was.
    TexteMemo petit(4);
    petit.Remplit("abc");
    HistoriqueMemo h2;
    h2.Modifie(petit, 3, 3, "d", Genre::Frappe, {3, 3});
    h2.Annule(petit);
    QVERIFY_THROWS_EXCEPTION(noyau::Echec, h2.Modifie(petit, 0, 0, "xy", Genre::Frappe, {0, 0}));
    QVERIFY(h2.PeutRetablir());
    QVERIFY(!h2.PeutAnnuler());
}

// Past the limit the oldest steps go, never the newest.
void TestMemoModele::limite() {
    TexteMemo t;
    HistoriqueMemo h(10);
    for (int i = 0; i < 5; ++i)
        h.Modifie(t, t.Taille(), t.Taille(), "abcd", Genre::Autre, {0, 0});
    QCOMPARE(h.NbEtapes(), std::size_t{2});
    QCOMPARE(h.Octets(), std::size_t{8});
    while (h.Annule(t))
        ;
    QCOMPARE(t.Octets(), "abcdabcdabcd"); // the first two edits are no longer in the history
    h.Modifie(t, 0, 0, std::string(20, 'x'), Genre::Autre, {0, 0});
    QCOMPARE(h.NbEtapes(), std::size_t{1});
    QVERIFY(h.Annule(t));
    QCOMPARE(t.Octets(), "abcdabcdabcd");
}

// A whole-text replacement is one named step holding only the bytes between the common start and end;
// the state names the text, so that undoing back to a saved text is recognised.
void TestMemoModele::remplaceTout_data() {
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QByteArray>("apres");
    QTest::addColumn<int>("octets"); // held by the step
    QTest::newRow("ajout") << QByteArray("abc\r\n") << QByteArray("abc\r\ndef") << 3;
    QTest::newRow("melange") << QByteArray("le chat\r\ndort") << QByteArray("dort\r\nle\r\nchat") << 25;
    QTest::newRow("milieu") << QByteArray("a\r\nb\r\nc") << QByteArray("a\r\nx\r\nc") << 2;
    QTest::newRow("ligne inseree") << QByteArray("a\r\nb") << QByteArray("a\r\n\r\nb") << 2;
    QTest::newRow("identique") << QByteArray("abc") << QByteArray("abc") << 0;
    QTest::newRow("vers vide") << QByteArray("abc") << QByteArray() << 3;
}

void TestMemoModele::remplaceTout() {
    QFETCH(QByteArray, avant);
    QFETCH(QByteArray, apres);
    QFETCH(int, octets);
    TexteMemo t;
    t.Remplit(Octets(avant));
    HistoriqueMemo h;
    h.Modifie(t, 0, 0, "x", Genre::Frappe, {0, 0});
    h.Annule(t);
    const std::uint64_t sauve = h.Etat();
    h.RemplaceTout(t, Octets(apres), "le mélange", {1, 2});
    QCOMPARE(t.Octets(), Octets(apres));
    QCOMPARE(h.Octets(), std::size_t(octets));
    QCOMPARE(h.LibelleAnnulation(), "le mélange");
    QVERIFY(h.Etat() != sauve);
    // Typing after it is a step of its own.
    h.Modifie(t, t.Taille(), t.Taille(), "z", Genre::Frappe, {0, 0});
    QCOMPARE(h.LibelleAnnulation(), "");
    h.Annule(t);
    const auto selection = h.Annule(t);
    QVERIFY(selection);
    QCOMPARE(selection->curseur, std::size_t{2});
    QCOMPARE(t.Octets(), Octets(avant));
    QCOMPARE(h.Etat(), sauve);
    QCOMPARE(h.LibelleRetablissement(), "le mélange");
    QVERIFY(h.Retablit(t));
    QCOMPARE(t.Octets(), Octets(apres));
    QVERIFY(h.Etat() != sauve);
}

// Full panes replaced again and again (a 16 MiB text shuffled): the history never holds more than its
// limit, twice the capacity, and the last replacement can still be undone.
void TestMemoModele::remplacementsPleins() {
    TexteMemo t;
    std::string texte(TexteMemo::CapaciteParDefaut, 'a');
    t.Remplit(texte);
    HistoriqueMemo h;
    for (char c : {'b', 'c', 'd'}) {
        texte.assign(TexteMemo::CapaciteParDefaut, c);
        h.RemplaceTout(t, texte, "le mélange", {0, 0});
        QVERIFY(h.Octets() <= HistoriqueMemo::LimiteParDefaut);
        QCOMPARE(h.NbEtapes(), std::size_t{1});
    }
    QVERIFY(h.Annule(t));
    QCOMPARE(t.Octets(), std::string(TexteMemo::CapaciteParDefaut, 'c'));
    QVERIFY(!h.PeutAnnuler());
}

void TestMemoModele::coupures_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<double>("largeur");
    QTest::addColumn<Lignes>("ecran");
    QTest::newRow("tient") << QByteArray("aaaa aaaa") << 10.0 << Lignes{"aaaa aaaa"};
    QTest::newRow("apres le blanc") << QByteArray("aaaaa aaaaa") << 10.0 << Lignes{"aaaaa ", "aaaaa"};
    QTest::newRow("mot trop long") << QByteArray("a aaaaaaaaaaaaaa") << 10.0
                                   << Lignes{"a ", "aaaaaaaaaa", "aaaa"};
    QTest::newRow("blancs qui debordent") << QByteArray("aaaa    a") << 4.0 << Lignes{"aaaa    ", "a"};
    QTest::newRow("tabulation jusqu'au taquet")
        << QByteArray("a\tbcd\tef") << 8.0 << Lignes{"a\tbcd\t", "ef"};
    QTest::newRow("caractere plus large que la ligne") << QByteArray("WWa") << 2.0 << Lignes{"W", "W", "a"};
    QTest::newRow("largeur nulle: un caractere par ligne") << QByteArray("ab") << 0.0 << Lignes{"a", "b"};
    QTest::newRow("lignes du texte") << QByteArray("aa\r\n\r\naaaaaa") << 4.0
                                     << Lignes{"aa", "", "aaaa", "aa"};
    QTest::newRow("texte vide") << QByteArray() << 4.0 << Lignes{""};
}

// With and without kept wrap points: the screen lines, and every offset placed on its line and back.
void TestMemoModele::coupures() {
    QFETCH(QByteArray, texte);
    QFETCH(double, largeur);
    QFETCH(Lignes, ecran);
    TexteMemo t;
    t.Remplit(Octets(texte));
    for (const std::size_t seuil : {std::size_t{0}, static_cast<std::size_t>(-1)}) {
        const CoupuresMemo c(t, Mesure(), largeur, seuil);
        QCOMPARE(Ecran(t, c), ecran);
        for (std::size_t s = 0; s != CoupuresMemo::Aucune; s = c.VisuelSuivant(s)) {
            const std::size_t suivant = c.VisuelSuivant(s);
            if (suivant != CoupuresMemo::Aucune)
                QCOMPARE(c.VisuelPrecedent(suivant), s);
            for (std::size_t p = s; p <= c.DerniereSur(s); ++p) {
                QCOMPARE(c.DebutVisuel(p), s);
                QCOMPARE(c.PositionA(s, c.XDe(s, p)), p);
            }
        }
        QCOMPARE(c.VisuelPrecedent(0), CoupuresMemo::Aucune);
    }
}

// Two wrappers of the same text, one keeping the wrap points of every line and one never, through random
// edits, widths and lookups: the same screen lines.
void TestMemoModele::coupuresGardeesAuHasard() {
    std::mt19937 alea(1214);
    const auto tire = [&alea](std::size_t n) { return static_cast<std::size_t>(alea() % n); };
    std::string depart;
    for (int i = 0; i < 300; ++i) {
        depart += std::string(1 + tire(9), static_cast<char>('a' + tire(26)));
        depart += tire(30) == 0 ? "\r\n" : tire(10) == 0 ? "\t" : " ";
    }
    const char* const morceaux[] = {"", "x", " ", "W", "yy ", "\t", "\r\n"};
    TexteMemo t;
    t.Remplit(depart);
    CoupuresMemo garde(t, Mesure(), 30, 0);
    CoupuresMemo sans(t, Mesure(), 30, static_cast<std::size_t>(-1));
    for (int i = 0; i < 3000; ++i) {
        // Looking up a screen line first fills the kept points up to there.
        garde.DebutVisuel(tire(t.Taille() + 1));
        const std::size_t choix = tire(20);
        if (choix == 0) {
            const double largeur = static_cast<double>(5 + tire(40));
            garde.FixeLargeur(largeur);
            sans.FixeLargeur(largeur);
        } else {
            const std::size_t debut = t.Cale(tire(t.Taille() + 1));
            const std::size_t fin = t.Cale(std::min(t.Taille(), debut + tire(4)));
            t.Remplace(debut, std::max(debut, fin), morceaux[tire(std::size(morceaux))]);
        }
        QVERIFY2(Ecran(t, garde) == Ecran(t, sans), qPrintable(QString::number(i)));
    }
}

QTEST_APPLESS_MAIN(TestMemoModele)
#include "tst_plateforme_memomodele.moc"
