// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "aide/octets.h"
#include "aide/repondeur.h"
#include "noyau/echec.h"
#include "plateforme/memo/memosource.h"
#include "plateforme/texte/cp1252.h"

using plateforme::MemoSource;

namespace {

using Lignes = std::vector<std::string>;

// The text lines, cut at every CR LF (an empty text shows one empty line).
Lignes Coupe(const std::string& texte) {
    Lignes lignes;
    std::size_t debut = 0;
    // Only the pair cuts: a lone CR or LF stays inside its line. The search resumes two bytes past
    // the CR, so "a\r\n\r\nb" gives "a", "" and "b".
    for (std::size_t k = texte.find("\r\n"); k != std::string::npos; k = texte.find("\r\n", debut)) {
        lignes.push_back(texte.substr(debut, k - debut));
        debut = k + 2;
    }
    // Whatever follows the last break is a line too, even when empty: n breaks give n + 1 lines,
    // and "a\r\n" gives "a" and "".
    lignes.push_back(texte.substr(debut));
    return lignes;
}

// In a pane wide and tall enough for the whole text, what is shown is the text, line for line.
bool MontreSonTexte(const MemoSource& m) {
    // A wrapped line, or one scrolled out of view, would make the two lists differ; a test with
    // several lines of text therefore sets a large size before it calls this.
    return m.LignesAffichees() == Coupe(m.Text());
}

// Every byte 1..255, CR and LF as one CR LF pair.
std::string TousLesOctets() {
    std::string t;
    for (int o = 1; o < 256; ++o) {
        // The value 10 comes up first and is skipped; 13 then adds both bytes. The result is 255
        // bytes long and holds no lone CR or LF, so storing it has no line break to convert.
        if (o == '\r')
            t += "\r\n";
        else if (o != '\n')
            t.push_back(static_cast<char>(o));
    }
    return t;
}

// Sends the whole string as the text of a single key press, where QTest::keyClicks would send one
// press per character. sendEvent returns once the event is handled, so the events can live on the
// stack.
void Tape(QWidget* w, const QString& texte, Qt::Key touche = Qt::Key_unknown) {
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &relache);
}

// Goes through the application's real clipboard and replaces what was there; the text then lands
// at the caret or over the selection of m.
void Colle(MemoSource& m, const QString& texte) {
    QGuiApplication::clipboard()->setText(texte);
    m.paste();
}

// A long text as a file holds one: lines of 62 letters, the last one cut to make the size.
std::string Plein(std::size_t taille) {
    std::string ligne(64, 'a'); // built in place: GCC 12 misreads the append of "\r\n" here (-Warray-bounds)
    ligne[62] = '\r';
    ligne[63] = '\n';
    std::string t;
    t.reserve(taille);
    // Whole 64-byte lines go in while they fit: for a size of 130, two of them make 128 bytes and
    // the last two bytes are letters.
    while (t.size() + ligne.size() <= taille)
        t += ligne;
    // The tail is 0 to 63 letters with no line break after it. The result has exactly the size
    // asked for, on which the capacity tests count.
    t.append(taille - t.size(), 'a');
    return t;
}

// A pane that shows n letters 'a' on a line, and not n + 1.
void LargeEnA(MemoSource& m, int n, int hauteur = 400) {
    const double a = QFontMetricsF(m.font()).horizontalAdvance(QLatin1Char('a'));
    // The text width is n letters rounded up plus one spare pixel; margins and frame are added on
    // both sides because the widget's size includes them. One more letter does not fit as long as
    // a letter is wider than two pixels.
    m.resize(static_cast<int>(std::ceil(n * a)) + 1 + 2 * MemoSource::Marge + 2 * m.frameWidth(), hauteur);
}

// A point on the k-th line shown, x pixels into the text.
QPoint Point(const MemoSource& m, int k, int x) {
    const QRect zone = m.contentsRect();
    const int h = QFontMetrics(m.font()).height();
    // The extra pixel is the gap above the first line, and half a height aims at the middle of the
    // line. Here k counts from the first line in view, not from the start of the text; x may lie
    // beyond the end of the line.
    return {zone.left() + MemoSource::Marge + x, zone.top() + 1 + k * h + h / 2};
}

// The modifier has a default, so a plain key is written {Qt::Key_Left} in the tables and a
// combined one {Qt::Key_Left, ctrl}.
struct Touche {
    Qt::Key cle;
    Qt::KeyboardModifiers mod = Qt::NoModifier;
};
using Touches = QList<Touche>;

// Each entry is a full press and release sent straight to m, in list order, so it arrives
// whichever widget has the focus.
void Presse(MemoSource& m, const Touches& touches) {
    for (const Touche& t : touches)
        QTest::keyClick(&m, t.cle, t.mod);
}

} // namespace

// QTest::addColumn and QFETCH carry values by their meta-type, which these types need declared.
// The macro specializes a Qt template and so has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Lignes)
Q_DECLARE_METATYPE(Touches)
Q_DECLARE_METATYPE(std::string)

class TestMemo : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds this slot by its name and runs it after each test function, once per data row,
    // even when the row failed.
    void cleanup() { aide::Oublie(); }

    // Qt Test pairs the slots by name: x_data fills the table, then x runs once for each row. A
    // renamed test must keep the two names in step, or its QFETCH calls find no data.
    void allerRetour_data();
    void allerRetour();
    void tape_data();
    void tape();
    void pageConstruite_data();
    void pageConstruite();
    void pagePleine();
    void texteUtf8();
    void touches_data();
    void touches();
    void saisieMethode();
    void colle_data();
    void colle();
    void copieGardeLesOctets();
    void ajouteLigne_data();
    void ajouteLigne();
    void capacite_data();
    void capacite();
    void capaciteEnSaisie();
    void version();
    void lignesSuiventLesModifications();
    void retourALaLigne_data();
    void retourALaLigne();
    void deplacements_data();
    void deplacements();
    void effacements_data();
    void effacements();
    void annulation();
    void suitLeCurseur();
    void souris();
    void menuContextuel();
    void ligneImmense();
    void editionsAuHasard();
    void accessibilite();
    void coupuresGardees();
    void ecritures_data();
    void ecritures();
    void cheminRapide();
    void coupuresUnicode_data();
    void coupuresUnicode();
    void entreesHostiles_data();
    void entreesHostiles();
};

// The column texte is what goes into SetText, attendu what Text() must give back: bytes are kept,
// and each form of line break becomes CR LF.
void TestMemo::allerRetour_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("attendu");
    // This text already has its breaks as CR LF, so it must come back byte for byte.
    const std::string tous = TousLesOctets();
    QTest::newRow("octets 1 a 255") << QByteArray::fromStdString(tous) << QByteArray::fromStdString(tous);
    QTest::newRow("espace insecable") << QByteArray("oui\xA0!") << QByteArray("oui\xA0!");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR seul") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n");
    QTest::newRow("LF seul") << QByteArray("\na\nb") << QByteArray("\r\na\r\nb");
    // LF followed by CR is two breaks, not one pair in reverse: the LF ends the line "a", the CR
    // ends an empty line.
    QTest::newRow("LF CR") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("lignes vides") << QByteArray("\r\n\r\n") << QByteArray("\r\n\r\n");
    // An empty text must stay empty and still show one empty line, since Coupe returns a single
    // empty string for it.
    QTest::newRow("vide") << QByteArray() << QByteArray();
}

void TestMemo::allerRetour() {
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, attendu);
    MemoSource m;
    // Large enough for the rows here to show whole and unwrapped, which MontreSonTexte needs.
    m.resize(4000, 2000);
    m.SetText(texte.toStdString());
    QCOMPARE(m.Text(), attendu.toStdString());
    QVERIFY(MontreSonTexte(m));
}

// Typed text in a Windows-1252 text: the nearest form where there is one; a character with none is kept,
// and the text then gets a page made for it.
void TestMemo::tape_data() {
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<bool>("windows1252"); // the page stays Windows-1252
    // The nearest form is a single character: the ligature gives "o", not "oe", so one character
    // typed remains one byte.
    QTest::newRow("ligature oe") << QStringLiteral("œŒ") << QStringLiteral("oO") << true;
    QTest::newRow("apostrophe") << QStringLiteral("’‘") << QStringLiteral("''") << true;
    QTest::newRow("guillemets") << QStringLiteral("“„”") << QStringLiteral("\"\"\"") << true;
    QTest::newRow("tirets") << QStringLiteral("–—") << QStringLiteral("--") << true;
    // For the same reason the ellipsis becomes one full stop and not three.
    QTest::newRow("points de suspension") << QStringLiteral("…") << QStringLiteral(".") << true;
    QTest::newRow("Latin-1 garde") << QStringLiteral("é à ç\u00A0ÿ") << QStringLiteral("é à ç\u00A0ÿ")
                                   << true;
    QTest::newRow("lettre hors Latin-1") << QStringLiteral("Šŝžą") << QStringLiteral("Ssza") << true;
    // Only as much is dropped as needed: the letter loses its tilde but keeps the circumflex,
    // because â exists in Windows-1252.
    QTest::newRow("accent double") << QStringLiteral("ẫ") << QStringLiteral("â") << true;
    // The euro sign has a byte of its own in Windows-1252 and no nearer form, so it is kept and
    // the page does not change.
    QTest::newRow("euro, sans autre forme que lui") << QStringLiteral("€") << QStringLiteral("€") << true;
    QTest::newRow("sans forme proche") << QStringLiteral("→") << QStringLiteral("→") << false;
    QTest::newRow("cyrillique") << QStringLiteral("Жж é") << QStringLiteral("Жж é") << false;
    // Once the text is beyond Windows-1252, nothing takes a nearest form, and a character of the set that the
    // new page gave away (the euro's byte) is kept too.
    QTest::newRow("cyrillique puis le reste") << QStringLiteral("Ж€ą…") << QStringLiteral("Ж€ą…") << false;
    // The emoji lies outside the basic plane: two UTF-16 units, but one character and, in the page
    // made for it, one byte.
    QTest::newRow("hors du premier plan") << QStringLiteral("a😀b") << QStringLiteral("a😀b") << false;
}

void TestMemo::tape() {
    QFETCH(QString, tape);
    QFETCH(QString, attendu);
    QFETCH(bool, windows1252);
    MemoSource m;
    // The spy is connected before the first key so that it sees every page change the typing
    // causes.
    QSignalSpy pages(&m, &MemoSource::PageChangee);
    // The two signs frame the tested text: ">" typed last lands after it only if the caret
    // advanced correctly.
    Tape(&m, QStringLiteral("<"));
    Tape(&m, tape);
    Tape(&m, QStringLiteral(">"));
    QCOMPARE(m.Caracteres(), "<" + attendu + ">");
    QCOMPARE(m.Page().EstWindows1252(), windows1252);
    // The signal must come exactly when the text leaves Windows-1252, and not for text that only
    // took nearest forms.
    QCOMPARE(pages.isEmpty(), windows1252);
    // Counting code points, not UTF-16 units, matters for the emoji row: "a😀b" has four units but
    // three characters, so with the two signs the text is 5 bytes long.
    QCOMPARE(m.Text().size(), static_cast<std::size_t>(attendu.toUcs4().size()) + 2); // one byte a character
    QVERIFY(MontreSonTexte(m));
}

// In a text of its own page every character is kept; a new one takes a byte, those already there keep their
// characters (in the text, in the undo history, in what the owner holds) even when their bytes move.
void TestMemo::pageConstruite_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("tape");
    QTest::newRow("russe, lettre avant les autres") << QStringLiteral("Жд щи") << QStringLiteral("Ба");
    // In a Windows-1252 text these three would be typed as "a", "é" and "."; in a page of its own
    // the text keeps them as they are.
    QTest::newRow("russe, forme proche non prise") << QStringLiteral("Жд") << QStringLiteral("ąé…");
    QTest::newRow("grec") << QStringLiteral("λόγος") << QStringLiteral("Ωω");
    QTest::newRow("polonais") << QStringLiteral("źdźbło") << QStringLiteral("Ąż");
}

void TestMemo::pageConstruite() {
    QFETCH(QString, texte);
    QFETCH(QString, tape);
    std::vector<char32_t> caracteres;
    // ASCII characters are left out because they are the same in every page; only those from 0x80
    // up need a place in it.
    for (const char32_t c : texte.toUcs4())
        if (c >= 0x80)
            caracteres.push_back(c);
    const noyau::PageCodes page = noyau::PageCodes::Pour(caracteres);
    MemoSource m;
    m.resize(4000, 2000);
    // Text and page go in together: the bytes mean nothing without the page that encoded them.
    m.SetText(plateforme::VersOctets(texte, false, page, nullptr), page);
    QCOMPARE(m.Caracteres(), texte);
    // A word the owner holds, taken from the text before the page grows.
    std::string retenu = m.Text().substr(0, 2);
    // Both callbacks hold retenu by reference. This one marks the bytes the word uses now; the one
    // connected to PageChangee rewrites the word when bytes move. An owner needs both, or its copy
    // would show other characters after a page change.
    m.FixeOctetsRetenus([&](plateforme::OctetsUtilises& u) { plateforme::MarqueOctets(retenu, u); });
    QObject::connect(&m, &MemoSource::PageChangee, &m,
                     [&](const plateforme::Recodage& r) { r.Applique(retenu); });
    // The caret goes to the end first, so that what is typed is appended and the expected text is
    // simply texte + tape.
    m.SetSelection(m.Text().size(), m.Text().size());
    Tape(&m, tape);
    QCOMPARE(m.Caracteres(), texte + tape);
    // The bytes of retenu may have changed, but read with the new page they must still be the
    // first two characters.
    QCOMPARE(plateforme::VersUnicode(retenu, m.Page()), texte.left(2));
    QVERIFY(MontreSonTexte(m));
    // The history was recorded with the bytes of the old page. Undo and redo must give the right
    // characters although the page has changed in between.
    m.undo();
    QCOMPARE(m.Caracteres(), texte);
    m.redo();
    QCOMPARE(m.Caracteres(), texte + tape);
}

// Once the page holds 128 characters beyond ASCII, a new one turns the text into UTF-8: the text, its undo
// history and the bytes the owner holds keep their characters.
void TestMemo::pagePleine() {
    QString texte;
    // U+0400 to U+047F makes 128 characters, exactly the upper half of a one-byte page, which is
    // then full but not yet exceeded.
    for (char32_t c = 0x0400; c < 0x0480; ++c)
        plateforme::AjouteCaractere(texte, c);
    MemoSource m;
    m.resize(4000, 2000);
    Colle(m, texte);
    QCOMPARE(m.Caracteres(), texte);
    QVERIFY(!m.Page().EstWindows1252() && !m.Page().EstUtf8());
    // This letter, U+044F, is already among the 128, so typing it needs no new place and the text
    // stays in its one-byte page.
    Tape(&m, QStringLiteral("я"));
    // While the page is still one byte per character, two bytes are two characters: the second and
    // third of the text.
    std::string retenu = m.Text().substr(1, 2);
    m.FixeOctetsRetenus([&](plateforme::OctetsUtilises& u) { plateforme::MarqueOctets(retenu, u); });
    QObject::connect(&m, &MemoSource::PageChangee, &m,
                     [&](const plateforme::Recodage& r) { r.Applique(retenu); });
    // The caret is placed after the first character, which is one byte now and two once the text
    // is UTF-8. Moving it also separates this typing from the letter before, so each has its own
    // undo step.
    m.SetSelection(1, 1);
    // The first of these is the 129th character beyond ASCII: the page has no room left and the
    // text turns into UTF-8 in the middle of this key press.
    Tape(&m, QStringLiteral("Ωą😀"));
    QVERIFY(m.Page().EstUtf8());
    QCOMPARE(m.Caracteres(), texte.left(1) + QStringLiteral("Ωą😀") + texte.mid(1) + QStringLiteral("я"));
    QCOMPARE(plateforme::VersUnicode(retenu, m.Page()), texte.mid(1, 2));
    // The caret stays after what was typed, the bytes counted in UTF-8.
    QCOMPARE(m.Curseur(), std::string("Ѐ").size() + std::string("Ωą😀").size());
    QVERIFY(MontreSonTexte(m));
    m.undo();
    QCOMPARE(m.Caracteres(), texte + QStringLiteral("я"));
    // The caret was at byte 1 when the typing began. Its place in the history is recoded as well,
    // so it comes back at byte 2, after the same first character.
    QCOMPARE(m.Curseur(), std::string("Ѐ").size());
    m.undo();
    QCOMPARE(m.Caracteres(), texte);
    // Two steps were undone, the three characters typed in the text and then the last letter, so
    // two redos are needed to return to the end state.
    m.redo();
    m.redo();
    QCOMPARE(m.Caracteres(), texte.left(1) + QStringLiteral("Ωą😀") + texte.mid(1) + QStringLiteral("я"));
}

// A UTF-8 text (more characters beyond ASCII than a page holds): shown as itself, the caret and the
// deletions step over whole characters, and lines wrap between characters.
void TestMemo::texteUtf8() {
    const QString texte = QStringLiteral("道可道，非常道。\n名可名，非常名😀。");
    MemoSource m;
    m.resize(4000, 2000);
    // The breaks of texte are lone LF; SetText turns them into CR LF in a UTF-8 text as well,
    // hence the replacement in the next check.
    m.SetText(texte.toStdString(), noyau::PageCodes::Utf8());
    QCOMPARE(m.Caracteres(), QString(texte).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    QVERIFY(MontreSonTexte(m));
    const std::string& t = m.Text();
    // Presses one key and returns the caret's byte offset, so that each step can be compared at
    // once.
    const auto pas = [&](Qt::Key touche, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(&m, touche, mod);
        return m.Curseur();
    };
    // Each of these Chinese characters takes three bytes in UTF-8, so a step moves the caret by 3;
    // with Shift the next step selects the bytes 3 to 6, the second character.
    QCOMPARE(pas(Qt::Key_Right), std::size_t{3});
    QCOMPARE(pas(Qt::Key_Right, Qt::ShiftModifier), std::size_t{6});
    QCOMPARE(m.SelText(), std::string("可"));
    QCOMPARE(pas(Qt::Key_End), t.find("\r\n"));
    // Left from the end of the line steps over the full stop, three bytes. Delete then removes
    // that stop and Backspace the character before it, which leaves six characters ahead of the
    // CR.
    QCOMPARE(pas(Qt::Key_Left), t.find("\r\n") - 3);
    QTest::keyClick(&m, Qt::Key_Delete);
    QTest::keyClick(&m, Qt::Key_Backspace);
    QCOMPARE(m.Caracteres().left(7), QStringLiteral("道可道，非常\r"));
    m.SetSelection(t.size(), t.size());
    // Two presses remove two whole characters, the three-byte full stop and then the four-byte
    // emoji.
    QTest::keyClick(&m, Qt::Key_Backspace);
    QTest::keyClick(&m, Qt::Key_Backspace);
    QVERIFY(m.Caracteres().endsWith(QStringLiteral("非常名")));
    // Narrow: every screen line starts on a character, and the lines give back the text.
    for (const int largeur : {30, 45, 70}) {
        m.resize(largeur + 2 * MemoSource::Marge + 2 * m.frameWidth(), 2000);
        std::string lignes;
        for (const std::string& l : m.LignesAffichees()) {
            QVERIFY(!l.empty());
            // A UTF-8 continuation byte has the form 10xxxxxx, so masking with 0xC0 gives 0x80; a
            // line that began with one would have been cut inside a character.
            QVERIFY((static_cast<unsigned char>(l[0]) & 0xC0) != 0x80);
            lignes += l;
        }
        std::string sansSauts = m.Text();
        // The shown lines do not include their breaks, so the text's only CR LF is taken out
        // before the two are compared.
        sansSauts.erase(sansSauts.find("\r\n"), 2);
        QCOMPARE(lignes, sansSauts);
        // A point far to the right of a wrapped line must still resolve to the start of a
        // character, not to a byte inside one.
        const QPoint loin(largeur * 4, 2);
        const std::size_t p = m.PositionDuPoint(loin);
        QVERIFY((static_cast<unsigned char>(t[p]) & 0xC0) != 0x80);
    }
}

void TestMemo::touches_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("Entree") << int(Qt::Key_Return) << int(Qt::NoModifier) << QByteArray("a\r\nb");
    QTest::newRow("Entree du pave") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QByteArray("a\r\nb");
    QTest::newRow("Maj+Entree") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << QByteArray("a\r\nb");
    // Tab alone leaves the text untouched. The "b" that follows is sent to m directly, so it
    // arrives even if Tab moved the focus.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << QByteArray("ab");
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << QByteArray("a\tb");
    // A letter pressed with Ctrl is a command, not text, and must add nothing to the memo.
    QTest::newRow("Ctrl+lettre") << int(Qt::Key_K) << int(Qt::ControlModifier) << QByteArray("ab");
}

void TestMemo::touches() {
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    QFETCH(QByteArray, attendu);
    MemoSource m;
    // The letters before and after the tested key show both what it inserted and where it left the
    // caret.
    QTest::keyClicks(&m, QStringLiteral("a"));
    QTest::keyClick(&m, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
    QTest::keyClicks(&m, QStringLiteral("b"));
    QCOMPARE(m.Text(), attendu.toStdString());
}

void TestMemo::saisieMethode() {
    MemoSource m;
    QInputMethodEvent e;
    // Text from an input method follows the rules of typed text: œ becomes "o" and the curly
    // apostrophe a straight one. The paragraph separator, the line separator and the LF each
    // become CR LF.
    e.setCommitString(QStringLiteral("cœur\u2029x\u2028y\nz’"));
    QApplication::sendEvent(&m, &e);
    QCOMPARE(m.Text(), "cour\r\nx\r\ny\r\nz'");
    QCOMPARE(m.Curseur(), m.Text().size());
}

void TestMemo::colle_data() {
    QTest::addColumn<QString>("colle");
    QTest::addColumn<QString>("attendu");
    // Unlike typing, pasting keeps the characters Windows-1252 has: œ and the curly apostrophe
    // stay themselves here, where typed they would become "o" and "'".
    QTest::newRow("jeu 8 bits garde") << QStringLiteral("œ–’€é\u00A0") << QStringLiteral("œ–’€é\u00A0");
    // Neither character exists in Windows-1252, but both have a nearest form, so the paste takes
    // that and the page need not change.
    QTest::newRow("forme proche") << QStringLiteral("ŝ‛") << QStringLiteral("s'");
    QTest::newRow("sans forme proche: garde") << QStringLiteral("→Ωж") << QStringLiteral("→Ωж");
    // Five forms of break, CR LF, CR, LF, U+2028 and U+2029, come out as CR LF; the pair counts
    // once and does not become two breaks.
    QTest::newRow("sauts de ligne") << QStringLiteral("a\r\nb\rc\nd\u2028e\u2029f")
                                    << QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\nf");
    QTest::newRow("tabulation") << QStringLiteral("a\tb") << QStringLiteral("a\tb");
}

void TestMemo::colle() {
    QFETCH(QString, colle);
    QFETCH(QString, attendu);
    MemoSource m;
    m.SetText("<>");
    // The caret stands between the two signs, so the check also shows that the paste went in there
    // and left its neighbours alone.
    m.SetSelection(1, 1);
    Colle(m, colle);
    QCOMPARE(m.Caracteres(), "<" + attendu + ">");
    // The caret is a byte offset: 1 for "<" plus one byte for each pasted character, CR and LF
    // counting as two.
    QCOMPARE(m.Curseur(), 1 + static_cast<std::size_t>(attendu.toUcs4().size()));
}

void TestMemo::copieGardeLesOctets() {
    // Some of these bytes, such as 0x81 and 0x8D, stand for no character in Windows-1252. The copy
    // must still carry them through the Unicode clipboard and back.
    const std::string texte = TousLesOctets();
    MemoSource source;
    source.SetText(texte);
    source.selectAll();
    source.copy();
    // On the clipboard the breaks are plain LF; the paste below turns them back into CR LF.
    QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\r')), 0);
    MemoSource cible;
    cible.paste();
    QCOMPARE(cible.Text(), texte);
}

void TestMemo::ajouteLigne_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("attendu");
    // The first line added to an empty text gets a break after it; the second then finds a text
    // that ends with a break and keeps that form.
    QTest::newRow("vide") << QByteArray() << QByteArray("chat\r\nchien\r\n");
    // The text keeps the ending it had: without a final break, the break goes before each new
    // line, giving "abc\r\nchat" and then "abc\r\nchat\r\nchien".
    QTest::newRow("sans saut final") << QByteArray("abc") << QByteArray("abc\r\nchat\r\nchien");
    QTest::newRow("avec saut final") << QByteArray("abc\r\n") << QByteArray("abc\r\nchat\r\nchien\r\n");
    // A single space is a line with content, not an empty text, so a break is needed before the
    // new line.
    QTest::newRow("blancs seuls") << QByteArray(" ") << QByteArray(" \r\nchat\r\nchien");
}

void TestMemo::ajouteLigne() {
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, attendu);
    MemoSource m;
    m.resize(4000, 2000);
    m.SetText(texte.toStdString());
    m.AjouteLigne("chat");
    m.AjouteLigne("chien");
    QCOMPARE(m.Text(), attendu.toStdString());
    QVERIFY(MontreSonTexte(m));
    // The caret stays where the user left it; at the end of the text it stays at the end.
    QCOMPARE(m.Curseur(), texte.isEmpty() ? m.Text().size() : std::size_t{0});
}

void TestMemo::capacite_data() {
    QTest::addColumn<QByteArray>("fin");
    QTest::addColumn<bool>("accepte");
    // Plein supplies Capacite - 2 bytes, so these two make the text exactly Capacite long, which
    // is still allowed.
    QTest::newRow("juste la capacite") << QByteArray("\r\n") << true;
    QTest::newRow("un octet de trop") << QByteArray("\r\na") << false;
    // A lone LF grows into CR LF: the text then passes the capacity.
    QTest::newRow("LF seul qui deborde") << QByteArray("a\n") << false;
}

void TestMemo::capacite() {
    QFETCH(QByteArray, fin);
    QFETCH(bool, accepte);
    MemoSource m;
    m.SetText("ancien");
    // Text and version are noted before the attempt, because a refused SetText must leave both as
    // they were.
    const auto version = m.Version();
    // For the row with the lone LF the raw text is exactly Capacite bytes; only its conversion to
    // CR LF makes it one byte too long. The limit therefore applies to the text as stored, not as
    // given.
    const std::string texte = Plein(MemoSource::Capacite - 2) + fin.toStdString();
    try {
        m.SetText(texte);
        QVERIFY(accepte);
        QCOMPARE(m.Text().size(), MemoSource::Capacite);
    } catch (const noyau::Echec& e) {
        QVERIFY(!accepte);
        QCOMPARE(e.what(), "Text exceeds memo capacity");
        QCOMPARE(m.Text(), "ancien");
        QCOMPARE(m.Version(), version);
    }
}

void TestMemo::capaciteEnSaisie() {
    MemoSource m;
    // Two bytes of room are left, just what Enter needs for its CR LF.
    m.SetText(Plein(MemoSource::Capacite - 2));
    QTest::keyClick(&m, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&m, Qt::Key_Return); // fills it exactly
    QCOMPARE(m.Text().size(), MemoSource::Capacite);
    QCOMPARE(m.Text().substr(m.Text().size() - 3), "a\r\n");

    aide::BoiteVue frappe, entree, collage;
    // The three answers are set up before the three edits that must be refused: a letter, Enter
    // and a paste. Each BoiteVue is read in the loop further down.
    aide::RepondBouton(QStringLiteral("OK"), &frappe);
    aide::RepondBouton(QStringLiteral("OK"), &entree);
    aide::RepondBouton(QStringLiteral("OK"), &collage);
    QTest::keyClicks(&m, QStringLiteral("x"));
    QTest::keyClick(&m, Qt::Key_Return);
    Colle(m, QStringLiteral("x"));
    AIDE_VERIFIE_REPONSES();
    for (const aide::BoiteVue* vue : {&frappe, &entree, &collage}) {
        QVERIFY(vue->vue);
        QCOMPARE(vue->texte, QStringLiteral("Text exceeds memo capacity."));
    }
    QCOMPARE(m.Text().size(), MemoSource::Capacite);

    // Replacing a selection (here the last line break) by as many bytes is allowed.
    QTest::keyClick(&m, Qt::Key_Left, Qt::ShiftModifier);
    // Shift+Left has selected the whole CR LF, two bytes. Two letters in its place leave the size
    // at the limit, so the room is counted after the selection is taken out.
    Colle(m, QStringLiteral("xy"));
    QCOMPARE(m.Text().size(), MemoSource::Capacite);
    QCOMPARE(m.Text().substr(m.Text().size() - 3), "axy");
}

void TestMemo::version() {
    MemoSource m;
    const auto v0 = m.Version();
    m.SetText("abc");
    const auto v1 = m.Version();
    QVERIFY(v1 > v0);
    // Setting the same text again still counts as a change: the version tells that SetText ran,
    // not that the content differs.
    m.SetText("abc");
    QVERIFY(m.Version() > v1);
    // The reference value for what follows: resizing, showing, moving the caret and selecting must
    // leave it alone.
    const auto v2 = m.Version();
    m.resize(300, 241);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QTest::keyClick(&m, Qt::Key_End);
    m.SetSelection(0, 2);
    QCOMPARE(m.Version(), v2); // showing and moving change nothing
    // The selection covers "ab", so the typed letter replaces it and the text becomes "dc".
    QTest::keyClicks(&m, QStringLiteral("d"));
    QVERIFY(m.Version() > v2);
    QCOMPARE(m.Text(), "dc");
    m.undo();
    QCOMPARE(m.Text(), "abc");
}

// The line starts follow every kind of edit: what is shown stays the text, line for line.
void TestMemo::lignesSuiventLesModifications() {
    MemoSource m;
    m.resize(4000, 2000);
    // The literal is split because "c" is a hexadecimal digit and would otherwise be read as part
    // of the \xA0 escape.
    m.SetText("ab\xA0"
              "c\r\nde\r\n\r\nfg");
    // QVERIFY2 returns from the function it stands in, here the lambda: a failing step is recorded
    // under its name and the test goes on to the next.
    const auto verifie = [&m](const char* etape) { QVERIFY2(MontreSonTexte(m), etape); };
    m.SetSelection(5, 5); // start of "de"
    QTest::keyClicks(&m, QStringLiteral("x"));
    verifie("frappe");
    QTest::keyClick(&m, Qt::Key_Return);
    verifie("Entree");
    QTest::keyClick(&m, Qt::Key_Backspace);
    verifie("retour arriere sur un saut");
    QTest::keyClick(&m, Qt::Key_Backspace);
    verifie("retour arriere");
    // Byte 9 lies between the CR and the LF that end "de". The end of the selection is taken
    // before the pair, at 8, so both breaks ahead of "fg" survive, as the text expected after the
    // paste shows.
    m.SetSelection(2, 9);
    Tape(&m, QStringLiteral("é"));
    verifie("remplacement d'une selection sur plusieurs lignes");
    Colle(m, QStringLiteral("1\r\n2\n3"));
    verifie("collage de plusieurs lignes");
    QCOMPARE(m.Text(), "ab\xE9"
                       "1\r\n2\r\n3\r\n\r\nfg");
    // The caret is after the "3", at a CR LF; one Delete takes both bytes and joins the next line
    // to this one.
    QTest::keyClick(&m, Qt::Key_Delete);
    verifie("suppression d'un saut");
    // Undoes the Delete, then the paste; the redo further down brings the three pasted lines back.
    // The line count thus changes in both directions through the history.
    m.undo();
    verifie("annulation");
    m.undo();
    verifie("deuxieme annulation");
    m.redo();
    verifie("retablissement");
    m.AjouteLigne("mot");
    verifie("ligne ajoutee");
    m.selectAll();
    QTest::keyClick(&m, Qt::Key_Backspace);
    verifie("tout effacer");
    QCOMPARE(m.Text(), "");
}

void TestMemo::retourALaLigne_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<Lignes>("affiche");
    // The pane holds ten letters a.
    QTest::newRow("tient sur une ligne") << QByteArray("aaaa aaaa") << Lignes{"aaaa aaaa"};
    // Eleven characters do not fit in ten. The break falls after the blank, and the blank stays at
    // the end of the first line, so the shown lines joined together are still the text.
    QTest::newRow("coupe apres le blanc") << QByteArray("aaaaa aaaaa") << Lignes{"aaaaa ", "aaaaa"};
    // Fifteen letters offer no blank to break at, so the word is cut where the pane is full: 10
    // and 5.
    QTest::newRow("mot trop long coupe n'importe ou")
        << QByteArray("aaaaaaaaaaaaaaa") << Lignes{"aaaaaaaaaa", "aaaaa"};
    // A word too long for any line starts on a fresh one, after "a ", and only there is it cut: 10
    // and 4 letters.
    QTest::newRow("mot trop long sur sa propre ligne")
        << QByteArray("a aaaaaaaaaaaaaa") << Lignes{"a ", "aaaaaaaaaa", "aaaa"};
    // Blanks at a wrap point never start a line: the five of them stay on the first, past the
    // pane's edge, and the next line begins with the letters.
    QTest::newRow("blancs en fin de ligne qui debordent")
        << QByteArray("aaaaaaaaaa     aa") << Lignes{"aaaaaaaaaa     ", "aa"};
    // Wrapping works inside each line of the text: the break and the empty line remain, and only
    // the last line, twelve letters long, is cut into 10 and 2.
    QTest::newRow("les lignes du texte restent")
        << QByteArray("aa\r\n\r\naaaaaaaaaaaa") << Lignes{"aa", "", "aaaaaaaaaa", "aa"};
    QTest::newRow("saut final") << QByteArray("aa\r\n") << Lignes{"aa", ""};
}

void TestMemo::retourALaLigne() {
    QFETCH(QByteArray, texte);
    QFETCH(Lignes, affiche);
    MemoSource m;
    // Ten letters wide, as the table assumes. The width is set before the text goes in.
    LargeEnA(m, 10);
    m.SetText(texte.toStdString());
    QCOMPARE(m.LignesAffichees(), affiche);
    QCOMPARE(m.Text(), texte.toStdString()); // the wrap is on the screen only
}

void TestMemo::deplacements_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("ancre");
    QTest::addColumn<int>("curseur");
    QTest::addColumn<Touches>("touches");
    QTest::addColumn<int>("ancreApres");
    QTest::addColumn<int>("curseurApres");
    const auto maj = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    // Offsets used below: a 0, b 1, CR LF 2 and 3, c 4, d 5, end 6. Offset 3 is inside the pair,
    // so no row expects the caret there.
    const QByteArray deux("ab\r\ncd");
    QTest::newRow("droite passe le saut d'un coup") << deux << 2 << 2 << Touches{{Qt::Key_Right}} << 4 << 4;
    QTest::newRow("gauche passe le saut d'un coup") << deux << 4 << 4 << Touches{{Qt::Key_Left}} << 2 << 2;
    QTest::newRow("gauche au debut") << deux << 0 << 0 << Touches{{Qt::Key_Left}} << 0 << 0;
    QTest::newRow("droite a la fin") << deux << 6 << 6 << Touches{{Qt::Key_Right}} << 6 << 6;
    QTest::newRow("Maj etend la selection")
        << deux << 1 << 1 << Touches{{Qt::Key_Right, maj}, {Qt::Key_Right, maj}} << 1 << 4;
    // An arrow without Shift only drops the selection, here 1 to 4, and puts the caret at its near
    // edge; it does not take a further step.
    QTest::newRow("gauche replie la selection a son debut")
        << deux << 1 << 4 << Touches{{Qt::Key_Left}} << 1 << 1;
    // The selection was made backwards, anchor 4 and caret 1. Right goes to the higher edge, not
    // one step on from the caret.
    QTest::newRow("droite replie la selection a sa fin")
        << deux << 4 << 1 << Touches{{Qt::Key_Right}} << 4 << 4;
    QTest::newRow("debut et fin de ligne") << deux << 5 << 5 << Touches{{Qt::Key_Home}} << 4 << 4;
    QTest::newRow("fin de ligne") << deux << 0 << 0 << Touches{{Qt::Key_End}} << 2 << 2;
    QTest::newRow("fin du texte") << deux << 0 << 0 << Touches{{Qt::Key_End, ctrl}} << 6 << 6;
    // Shift keeps the anchor at 5 while the caret goes to 0, so the selection is the first five
    // bytes.
    QTest::newRow("debut du texte selectionne")
        << deux << 5 << 5 << Touches{{Qt::Key_Home, ctrl | maj}} << 5 << 0;
    // Offsets: "le" from 0, "chat" from 3, the comma at 7, "dort" from 9, end 13.
    const QByteArray phrase("le chat, dort");
    QTest::newRow("mot suivant") << phrase << 0 << 0 << Touches{{Qt::Key_Right, ctrl}} << 3 << 3;
    QTest::newRow("la ponctuation est un mot")
        << phrase << 3 << 3 << Touches{{Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}} << 9 << 9;
    QTest::newRow("mot precedent") << phrase << 13 << 13 << Touches{{Qt::Key_Left, ctrl}} << 9 << 9;
    QTest::newRow("mot precedent apres ponctuation")
        << phrase << 9 << 9 << Touches{{Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}} << 3 << 3;
    // At the end of a line the next word is the one that starts the following line: from 2 over
    // the CR LF to 4.
    QTest::newRow("mot suivant passe a la ligne")
        << deux << 2 << 2 << Touches{{Qt::Key_Right, ctrl}} << 4 << 4;
    // The three lines start at 0, 8 and 12. From column 5 the caret goes down to 10, the end of
    // the short line, and then to 17, column 5 again: the wanted column outlives the short line.
    const QByteArray trois("abcdef\r\nab\r\nabcdef");
    QTest::newRow("haut et bas gardent la colonne")
        << trois << 5 << 5 << Touches{{Qt::Key_Down}, {Qt::Key_Down}} << 17 << 17;
    QTest::newRow("bas sur une ligne courte") << trois << 5 << 5 << Touches{{Qt::Key_Down}} << 10 << 10;
    // With no line above, Up leaves the caret where it is and does not jump to the start of the
    // text; Down on the last line behaves alike.
    QTest::newRow("haut sur la premiere ligne") << trois << 2 << 2 << Touches{{Qt::Key_Up}} << 2 << 2;
    QTest::newRow("bas sur la derniere ligne") << trois << 14 << 14 << Touches{{Qt::Key_Down}} << 14 << 14;
    QTest::newRow("Maj+bas selectionne") << trois << 1 << 1 << Touches{{Qt::Key_Down, maj}} << 1 << 9;
}

void TestMemo::deplacements() {
    QFETCH(QByteArray, texte);
    QFETCH(int, ancre);
    QFETCH(int, curseur);
    QFETCH(Touches, touches);
    QFETCH(int, ancreApres);
    QFETCH(int, curseurApres);
    MemoSource m;
    m.resize(4000, 2000);
    m.SetText(texte.toStdString());
    // The anchor comes first and the caret second; the order matters for the rows where the caret
    // is before the anchor.
    m.SetSelection(static_cast<std::size_t>(ancre), static_cast<std::size_t>(curseur));
    Presse(m, touches);
    QCOMPARE(m.Curseur(), static_cast<std::size_t>(curseurApres));
    // SelStart is the lower end whichever way the selection was made, so its direction shows only
    // in the check on Curseur above.
    QCOMPARE(m.SelStart(), static_cast<std::size_t>(std::min(ancreApres, curseurApres)));
    QCOMPARE(m.SelLength(), static_cast<std::size_t>(std::abs(ancreApres - curseurApres)));
    QCOMPARE(m.Text(), texte.toStdString());
}

void TestMemo::effacements_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("curseur");
    QTest::addColumn<Touches>("touches");
    QTest::addColumn<QByteArray>("apres");
    QTest::addColumn<int>("curseurApres");
    const auto ctrl = Qt::ControlModifier;
    // The two bytes of the break go together: from 4 the caret lands at 2, never at 3.
    QTest::newRow("retour arriere joint les lignes")
        << QByteArray("ab\r\ncd") << 4 << Touches{{Qt::Key_Backspace}} << QByteArray("abcd") << 2;
    QTest::newRow("suppression joint les lignes")
        << QByteArray("ab\r\ncd") << 2 << Touches{{Qt::Key_Delete}} << QByteArray("abcd") << 2;
    QTest::newRow("retour arriere au debut")
        << QByteArray("ab") << 0 << Touches{{Qt::Key_Backspace}} << QByteArray("ab") << 0;
    QTest::newRow("suppression a la fin")
        << QByteArray("ab") << 2 << Touches{{Qt::Key_Delete}} << QByteArray("ab") << 2;
    // Erases back to the start of the word, bytes 8 to 12, and leaves the blank in front of it.
    QTest::newRow("Ctrl+retour arriere efface le mot")
        << QByteArray("le chat dort") << 12 << Touches{{Qt::Key_Backspace, ctrl}} << QByteArray("le chat ")
        << 8;
    // Erases up to the start of the next word, blank included: "chat " goes, and the caret stays
    // at 3.
    QTest::newRow("Ctrl+suppression efface le mot")
        << QByteArray("le chat dort") << 3 << Touches{{Qt::Key_Delete, ctrl}} << QByteArray("le dort") << 3;
}

void TestMemo::effacements() {
    QFETCH(QByteArray, texte);
    QFETCH(int, curseur);
    QFETCH(Touches, touches);
    QFETCH(QByteArray, apres);
    QFETCH(int, curseurApres);
    MemoSource m;
    m.resize(4000, 2000);
    m.SetText(texte.toStdString());
    m.SetSelection(static_cast<std::size_t>(curseur), static_cast<std::size_t>(curseur));
    Presse(m, touches);
    QCOMPARE(m.Text(), apres.toStdString());
    QCOMPARE(m.Curseur(), static_cast<std::size_t>(curseurApres));
    QVERIFY(MontreSonTexte(m));
}

void TestMemo::annulation() {
    MemoSource m;
    // SetText begins a new history, so the loaded text itself is nothing to undo.
    m.SetText("x");
    QVERIFY(!m.PeutAnnuler());
    QTest::keyClick(&m, Qt::Key_End);
    QTest::keyClicks(&m, QStringLiteral("abc"));
    QTest::keyClick(&m, Qt::Key_Z, Qt::ControlModifier); // typing in one go is one step
    QCOMPARE(m.Text(), "x");
    // Undo also puts the caret back where the step began, and redo where it ended.
    QCOMPARE(m.Curseur(), std::size_t{1});
    m.redo();
    QCOMPARE(m.Text(), "xabc");
    QCOMPARE(m.Curseur(), std::size_t{4});

    QTest::keyClick(&m, Qt::Key_Left);
    QTest::keyClicks(&m, QStringLiteral("d")); // a move in between starts a new step
    QCOMPARE(m.Text(), "xabdc");
    // Only the "d" goes: the move with Left closed the earlier run of typing, so "abc" is a step
    // of its own.
    m.undo();
    QCOMPARE(m.Text(), "xabc");

    m.SetSelection(4, 4);
    // Three erasures in a row, which a single undo must bring back together.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&m, Qt::Key_Backspace);
    QCOMPARE(m.Text(), "x");
    m.undo(); // so is erasing
    QCOMPARE(m.Text(), "xabc");
    QCOMPARE(m.Curseur(), std::size_t{4});

    // A line added by the program enters the same history as the user's edits and is undone by
    // itself.
    m.AjouteLigne("mot");
    QCOMPARE(m.Text(), "xabc\r\nmot");
    m.undo();
    QCOMPARE(m.Text(), "xabc");
    QVERIFY(m.PeutRetablir());
    QTest::keyClicks(&m, QStringLiteral("e")); // a new edit forgets what could be redone
    QVERIFY(!m.PeutRetablir());

    // Loading a text drops undo and redo; undo then has nothing to do and leaves the text as it
    // is.
    m.SetText("nouveau");
    QVERIFY(!m.PeutAnnuler());
    m.undo();
    QCOMPARE(m.Text(), "nouveau");
}

// No scroll bar: the view follows the caret, the wheel and the page keys.
void TestMemo::suitLeCurseur() {
    MemoSource m;
    const int h = QFontMetrics(m.font()).height();
    // Room for exactly ten lines: the extra pixel is the gap above the first one, the same that
    // Point allows for.
    m.resize(400, 10 * h + 2 * m.frameWidth() + 1);
    const int n = m.NbLignesVisibles();
    QCOMPARE(n, 10);
    std::string texte;
    for (int i = 0; i < 100; ++i)
        texte += "l" + std::to_string(i) + (i < 99 ? "\r\n" : "");
    // No break after the last line, so there are exactly 100 lines, l0 to l99, and the last full
    // view starts at l90.
    m.SetText(texte);
    const auto premiere = [&m] { return m.LignesAffichees().front(); };
    QCOMPARE(premiere(), "l0");

    QTest::keyClick(&m, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(premiere(), "l90");
    QCOMPARE(m.LignesAffichees().at(9), "l99");
    QTest::keyClick(&m, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(premiere(), "l0");

    // A page is the ten visible lines: view and caret both move from l0 to l10.
    QTest::keyClick(&m, Qt::Key_PageDown);
    QCOMPARE(premiere(), "l10");
    QCOMPARE(m.Curseur(), texte.find("l10"));
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&m, Qt::Key_Down);
    // Ten steps take the caret from l10 to l20. The first nine stay within l10 to l19; the tenth
    // scrolls the view by one line.
    QCOMPARE(premiere(), "l11"); // one line at a time past the bottom

    // An angle delta of -120 is one notch of an ordinary wheel towards the user; the view moves by
    // the number of lines set in the application.
    QWheelEvent roue(QPointF(10, 10), m.mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&m, &roue);
    QCOMPARE(premiere(), "l" + std::to_string(11 + QApplication::wheelScrollLines()));
    QCOMPARE(m.Curseur(), texte.find("l20")); // the wheel leaves the caret

    // At Qt's usual three lines a notch, 40 notches would pass the end by far; the view must stop
    // with l99 at the bottom and leave no blank space below it.
    for (int i = 0; i < 40; ++i)
        QApplication::sendEvent(&m, &roue);
    QCOMPARE(premiere(), "l90"); // the last line stays at the bottom

    // An edit above the view keeps the same lines in view.
    m.SetSelection(0, 0);
    QTest::keyClick(&m, Qt::Key_PageDown);
    QTest::keyClick(&m, Qt::Key_PageDown);
    const std::string avant = premiere();
    // The new line goes in after l99 while the caret is further up, so neither the caret nor the
    // view follows it.
    m.AjouteLigne("fin");
    QCOMPARE(premiere(), avant);
}

void TestMemo::souris() {
    MemoSource m;
    m.resize(400, 300);
    // Line starts: 0, 9 and 19; the ends before the breaks are 7 and 17, and the text is 27 bytes
    // long.
    m.SetText("le chat\r\ndort sur\r\nle tapis");
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));

    QTest::mouseClick(&m, Qt::LeftButton, {}, Point(m, 1, 1000)); // right of the second line
    // Beyond the end of a line the caret goes before its CR LF, at 17, and not to the start of the
    // next line.
    QCOMPARE(m.Curseur(), std::size_t{17});
    QCOMPARE(m.SelLength(), std::size_t{0});
    QTest::mouseClick(&m, Qt::LeftButton, {}, Point(m, 5, 0)); // below the text: the last line
    QCOMPARE(m.Curseur(), std::size_t{19});
    // The anchor stays at 19, where the last click put it, and the caret goes to 0.
    QTest::mouseClick(&m, Qt::LeftButton, Qt::ShiftModifier, Point(m, 0, 0));
    QCOMPARE(m.SelStart(), std::size_t{0});
    QCOMPARE(m.SelLength(), std::size_t{19});

    QTest::mouseDClick(&m, Qt::LeftButton, {}, Point(m, 1, 3)); // on "dort"
    QCOMPARE(m.SelText(), "dort");

    // Press, move and release in this order make a drag: the press sets the anchor, the move
    // carries the caret to the end of the third line.
    QTest::mousePress(&m, Qt::LeftButton, {}, Point(m, 0, 0));
    QTest::mouseMove(&m, Point(m, 2, 1000));
    QTest::mouseRelease(&m, Qt::LeftButton, {}, Point(m, 2, 1000));
    QCOMPARE(m.SelStart(), std::size_t{0});
    QCOMPARE(m.SelLength(), m.Text().size());
}

void TestMemo::menuContextuel() {
    MemoSource m;
    m.SetText("le chat");
    // With nothing on the clipboard, the paste entry must be greyed.
    QGuiApplication::clipboard()->clear();
    // The menu is built afresh on each call, since its entries show the state at that moment. The
    // caller owns it, hence the unique_ptr.
    const auto actions = [&m] {
        const std::unique_ptr<QMenu> menu(m.CreeMenuContextuel());
        QStringList etats;
        for (QAction* a : menu->actions()) {
            // Separators are skipped, and a shortcut, which follows a tab in the entry's text, is
            // cut off before the comparison.
            if (!a->isSeparator())
                etats << a->text().section(QLatin1Char('\t'), 0, 0) + (a->isEnabled() ? "" : " (grisé)");
        }
        return etats;
    };
    QCOMPARE(actions(),
             (QStringList{"&Annuler (grisé)", "&Rétablir (grisé)", "Co&uper (grisé)", "&Copier (grisé)",
                          "C&oller (grisé)", "&Supprimer (grisé)", "Sélectionner &tout"}));
    m.SetSelection(0, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QCOMPARE(actions(), (QStringList{"&Annuler (grisé)", "&Rétablir (grisé)", "Co&uper", "&Copier", "C&oller",
                                     "&Supprimer", "Sélectionner &tout"}));

    // The entry is found by the start of its text because a shortcut may follow. Triggering it
    // runs the real deletion of "le ", the selected three bytes.
    const std::unique_ptr<QMenu> menu(m.CreeMenuContextuel());
    for (QAction* a : menu->actions()) {
        if (a->text().startsWith(QStringLiteral("&Supprimer")))
            a->trigger();
    }
    QCOMPARE(m.Text(), "chat");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("x")); // deleting is not cutting
    QVERIFY(m.PeutAnnuler());
}

// A text of one very long line is laid out only where it is shown: typing at its end still works.
void TestMemo::ligneImmense() {
    std::string ligne;
    // Words of nine letters and a blank, up to at least 4 MiB with no line break. The text ends
    // with a blank, so "xyz" typed there starts a new word.
    while (ligne.size() < 4u * 1024u * 1024u)
        ligne += "fariboler ";
    MemoSource m;
    m.resize(300, 241);
    m.SetText(ligne);
    QTest::keyClick(&m, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&m, QStringLiteral("xyz"));
    QCOMPARE(m.Text().substr(m.Text().size() - 4), " xyz");
    const Lignes affiche = m.LignesAffichees();
    QVERIFY(!affiche.empty());
    // Only the lines in view are returned, however many screen lines the text would wrap into.
    QVERIFY(affiche.size() <= static_cast<std::size_t>(m.NbLignesVisibles()));
    QCOMPARE(affiche.back().substr(affiche.back().size() - 4), " xyz");
    QTest::keyClick(&m, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(m.LignesAffichees().front().substr(0, 10), "fariboler ");
}

// Random edits from the keyboard, the clipboard and the history: the shown lines stay the text's, the
// caret never stands inside a CR LF, and undoing everything gives back the start, redoing it the end.
void TestMemo::editionsAuHasard() {
    // A fixed seed makes the sequence repeatable: the step number printed on a failure leads back
    // to the same edit on the next run.
    std::mt19937 alea(20261214);
    // Gives a number from 0 to n - 1; n must be greater than zero.
    const auto tire = [&alea](int n) { return static_cast<int>(alea() % static_cast<unsigned>(n)); };
    const QStringList colles = {QStringLiteral("x"), QStringLiteral("a\nb"), QStringLiteral("\r\n\r\n"),
                                QStringLiteral("mot\rsuite"), QStringLiteral("\u2029")};
    const Touches touches = {{Qt::Key_Return},
                             {Qt::Key_Backspace},
                             {Qt::Key_Delete},
                             {Qt::Key_Left, Qt::ShiftModifier},
                             {Qt::Key_Down},
                             {Qt::Key_Up, Qt::ShiftModifier},
                             {Qt::Key_End},
                             {Qt::Key_Right, Qt::ControlModifier},
                             {Qt::Key_Backspace, Qt::ControlModifier}};
    MemoSource m;
    m.resize(4000, 4000);
    const std::string depart = "le chat\r\n\r\ndort";
    m.SetText(depart);
    for (int i = 0; i < 3000; ++i) {
        const std::size_t n = m.Text().size();
        switch (tire(6)) {
        case 0:
            // The + 1 lets a draw reach the end of the text. The two ends come in either order,
            // and may fall inside a CR LF, where the memo has to move them.
            m.SetSelection(static_cast<std::size_t>(tire(static_cast<int>(n) + 1)),
                           static_cast<std::size_t>(tire(static_cast<int>(n) + 1)));
            break;
        case 1:
            QTest::keyClicks(&m, QString(QChar(u'a' + tire(26))));
            break;
        case 2: {
            const Touche t = touches.at(tire(static_cast<int>(touches.size())));
            QTest::keyClick(&m, t.cle, t.mod);
            break;
        }
        case 3:
            Colle(m, colles.at(tire(static_cast<int>(colles.size()))));
            break;
        case 4:
            tire(2) ? m.undo() : m.redo();
            break;
        default:
            // Undo gets 1/12 of the steps from the case above and 1/8 here, redo only 1/12, so
            // edits are often taken back in the middle of a run.
            if (tire(4) == 0)
                m.AjouteLigne("fin");
            else
                QTest::keyClick(&m, Qt::Key_Z, Qt::ControlModifier);
        }
        const std::string& t = m.Text();
        QVERIFY2(MontreSonTexte(m), qPrintable(QString::number(i)));
        for (const std::size_t p : {m.SelStart(), m.SelStart() + m.SelLength()}) {
            QVERIFY(p <= t.size());
            // Every CR in the text has its LF, so a CR just before p means that p splits a pair.
            // The start and the end of the text are tested first because t[p - 1] needs p > 0.
            QVERIFY2(p == 0 || p == t.size() || t[p - 1] != '\r', qPrintable(QString::number(i)));
        }
    }
    // The last random steps may have been undos. The end state is taken after redoing them, so
    // that the full undo and redo below have a fixed point to return to.
    while (m.PeutRetablir()) // to the newest state the history holds
        m.redo();
    const std::string fin = m.Text();
    // SetText emptied the history, so undoing until nothing is left must lead exactly to the text
    // it set.
    while (m.PeutAnnuler())
        m.undo();
    QCOMPARE(m.Text(), depart);
    QVERIFY(MontreSonTexte(m));
    while (m.PeutRetablir())
        m.redo();
    QCOMPARE(m.Text(), fin);
    QVERIFY(MontreSonTexte(m));
}

// Assistive technologies read the text, the caret and the selection, and can move them.
void TestMemo::accessibilite() {
    MemoSource m;
    m.resize(300, 241);
    m.SetText("le ch\xE2teau\r\ndort");
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(&m);
    QVERIFY(acces);
    QCOMPARE(acces->role(), QAccessible::EditableText);
    QVERIFY(acces->state().multiLine);
    // The interface speaks Unicode: the byte 0xE2 comes out as "â", and the break stays two
    // characters.
    QCOMPARE(acces->text(QAccessible::Value), QStringLiteral("le château\r\ndort"));
    QAccessibleTextInterface* texte = acces->textInterface();
    QVERIFY(texte);
    // 10 for the first line, 2 for the CR LF and 4 for "dort"; the break counts in the offsets.
    QCOMPARE(texte->characterCount(), 16);
    // The end offset is exclusive: 3 to 10 covers seven characters.
    QCOMPARE(texte->text(3, 10), QStringLiteral("château"));

    texte->setSelection(0, 3, 10);
    QCOMPARE(m.SelText(), "ch\xE2teau");
    int debut = 0, fin = 0;
    texte->selection(0, &debut, &fin);
    QCOMPARE(std::make_pair(debut, fin), std::make_pair(3, 10));
    texte->setCursorPosition(11); // inside the CR LF: before it
    QCOMPARE(texte->cursorPosition(), 10);
    QCOMPARE(texte->selectionCount(), 0);

    // A character's place on the screen and the character at a place agree.
    const QRect r = texte->characterRect(13);
    QVERIFY(r.isValid());
    // Offset 13 is the "o" of "dort". The point is taken left of the centre because a place is
    // rounded to the nearer edge, and the right half would give 14.
    QCOMPARE(texte->offsetAtPoint(r.center() - QPoint(r.width() / 4, 0)), 13);
}

// Long lines keep their wrap points between edits: two panes, one that keeps them for every line and one
// that never does, go through the same random edits, moves and resizes and show the same thing.
void TestMemo::coupuresGardees() {
    std::mt19937 alea(1214);
    const auto tire = [&alea](int n) { return static_cast<int>(alea() % static_cast<unsigned>(n)); };
    std::string texte;
    for (int i = 0; i < 600; ++i) {
        // Words of 1 to 12 equal letters, so widths vary a great deal; about one word in 40 is
        // followed by a line break, and some by two blanks, which exercises blanks at wrap points.
        texte += std::string(static_cast<std::size_t>(1 + tire(12)), static_cast<char>('a' + tire(26)));
        texte += tire(40) == 0 ? "\r\n" : tire(15) == 0 ? "  " : " ";
    }
    // The second argument sets from what line length wrap points are kept: 0 takes in every line,
    // the largest size_t of the next memo none.
    MemoSource garde(nullptr, 0);
    MemoSource sans(nullptr, static_cast<std::size_t>(-1));
    MemoSource* memos[] = {&garde, &sans};
    // Applies the same action to both memos. Random draws are made outside it, since a draw inside
    // would give each memo a different value.
    const auto pour = [&](const auto& action) {
        for (MemoSource* m : memos)
            action(*m);
    };
    pour([&](MemoSource& m) {
        m.resize(160, 120);
        m.SetText(texte);
    });
    const Touches touches = {{Qt::Key_Down},
                             {Qt::Key_Up},
                             {Qt::Key_PageDown},
                             {Qt::Key_PageUp},
                             {Qt::Key_End},
                             {Qt::Key_Home},
                             {Qt::Key_Backspace},
                             {Qt::Key_Delete},
                             {Qt::Key_Space},
                             {Qt::Key_Return},
                             {Qt::Key_Right, Qt::ControlModifier},
                             {Qt::Key_End, Qt::ControlModifier}};
    for (int i = 0; i < 1500; ++i) {
        // All five values are drawn in each round, used or not, so the sequence does not depend on
        // which action is chosen.
        const int choix = tire(10);
        const int largeur = 60 + tire(200);
        // The size of one text is valid for both, because the previous round checked that the
        // texts are equal.
        const auto position = static_cast<std::size_t>(tire(static_cast<int>(garde.Text().size()) + 1));
        const Touche t = touches.at(tire(static_cast<int>(touches.size())));
        const QString lettre(QChar(u'a' + tire(26)));
        pour([&](MemoSource& m) {
            // Of ten draws, one resizes, one moves the caret, two type a letter, one undoes and
            // five press a key from the list. Changing the width invalidates the wrap points kept
            // so far.
            if (choix == 0)
                m.resize(largeur, 120);
            else if (choix == 1)
                m.SetSelection(position, position);
            else if (choix < 4)
                QTest::keyClicks(&m, lettre);
            else if (choix == 4)
                m.undo();
            else
                QTest::keyClick(&m, t.cle, t.mod);
        });
        QVERIFY2(garde.Text() == sans.Text(), qPrintable(QString::number(i)));
        QVERIFY2(garde.Curseur() == sans.Curseur(), qPrintable(QString::number(i)));
        // This is the point of the test: kept wrap points must give the same lines as those worked
        // out anew.
        QVERIFY2(garde.LignesAffichees() == sans.LignesAffichees(), qPrintable(QString::number(i)));
    }
}

using Offsets = QList<int>;

// One line per script: the caret's byte offsets after pressing the key that reads forward (Left in a
// right-to-left line) from the line start, the text after Delete there, and whether the first character
// is drawn right of the second.
void TestMemo::ecritures_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<Offsets>("pas");
    QTest::addColumn<QString>("apresSuppr");
    QTest::addColumn<bool>("droiteAGauche");
    // The base letter is one byte and each of its two marks two: the caret stops at 5, never
    // between a letter and its marks.
    QTest::newRow("vietnamien décomposé")
        << QStringLiteral("e\u0302\u0301 ba") << Offsets{5, 6, 7} << QStringLiteral(" ba") << false;
    // Each sign is three bytes: a consonant with two dependent signs makes 9, one with a single
    // sign takes it to 15, and the blank to 16.
    QTest::newRow("hindi") << QStringLiteral("हिंदी है") << Offsets{9, 15, 16} << QStringLiteral("दी है")
                           << false;
    // The first letter carries two points, so it is 6 bytes long; Delete removes the points along
    // with it.
    QTest::newRow("hébreu pointé") << QStringLiteral("שָׁלוֹם") << Offsets{6, 8, 12, 14} << QStringLiteral("לוֹם")
                                   << true;
    // The caret stops at 4 and at 6, between lam and alef, although the two are commonly drawn as
    // one shape.
    QTest::newRow("arabe") << QStringLiteral("سلام عليكم") << Offsets{2, 4, 6, 8, 9}
                           << QStringLiteral("لام عليكم") << true;
    QTest::newRow("arabe mêlé") << QStringLiteral("سنة 1999 كتب Ahmed هذا.") << Offsets{2, 4, 6, 7}
                                << QStringLiteral("نة 1999 كتب Ahmed هذا.") << true;
    // The vowel that follows the first consonant belongs to it (6 bytes), while the one written
    // before its consonant is a step of its own (9).
    QTest::newRow("thaï") << QStringLiteral("คำแน่นอน") << Offsets{6, 9, 15, 18} << QStringLiteral("แน่นอน")
                          << false;
    // Three emoji of four bytes and two joiners of three make one character of 18 bytes, which a
    // single key press crosses.
    QTest::newRow("famille emoji") << QStringLiteral("👨\u200D👩\u200D👧 x") << Offsets{18, 19, 20}
                                   << QStringLiteral(" x") << false;
    // A flag is a pair of regional indicators, four bytes each; stopping at 4 would split it in
    // two letters.
    QTest::newRow("drapeau") << QStringLiteral("🇫🇷!") << Offsets{8, 9} << QStringLiteral("!") << false;
    QTest::newRow("russe") << QStringLiteral("Привет") << Offsets{2, 4, 6} << QStringLiteral("ривет")
                           << false;
    QTest::newRow("chinois") << QStringLiteral("中文。") << Offsets{3, 6, 9} << QStringLiteral("文。")
                             << false;
}

void TestMemo::ecritures() {
    QFETCH(QString, texte);
    QFETCH(Offsets, pas);
    QFETCH(QString, apresSuppr);
    QFETCH(bool, droiteAGauche);
    MemoSource m;
    m.resize(600, 100);
    m.SetText(texte.toStdString(), noyau::PageCodes::Utf8());
    // The arrows move as seen on the screen, so in a right-to-left line it is Left that goes
    // forward in the text.
    const Qt::Key avant = droiteAGauche ? Qt::Key_Left : Qt::Key_Right;
    const Qt::Key arriere = droiteAGauche ? Qt::Key_Right : Qt::Key_Left;
    Offsets vus;
    for (qsizetype k = 0; k < pas.size(); ++k) {
        QTest::keyClick(&m, avant);
        vus.append(static_cast<int>(m.Curseur()));
    }
    QCOMPARE(vus, pas);
    QTest::keyClick(&m, arriere);
    // One step back must land on the previous stop of the list, which shows that both directions
    // use the same stops.
    QCOMPARE(static_cast<int>(m.Curseur()), pas.size() > 1 ? pas.at(pas.size() - 2) : 0);
    // Where the characters are drawn and where a click lands agree.
    const QRect premier = m.RectDe(0, true);
    // The second character begins at the first caret stop, not at byte 1.
    const QRect second = m.RectDe(static_cast<std::size_t>(pas.at(0)), true);
    QVERIFY(premier.isValid() && second.isValid());
    QCOMPARE(premier.center().x() > second.center().x(), droiteAGauche);
    // The first character's leading edge: its left in a left-to-right line, its right otherwise.
    const QPoint bord(droiteAGauche ? premier.right() - 1 : premier.left() + 1, premier.center().y());
    QCOMPARE(m.PositionDuPoint(bord), std::size_t{0});
    // Assistive technologies get the same places, in UTF-16 offsets.
    QAccessibleTextInterface* acces = QAccessible::queryAccessibleInterface(&m)->textInterface();
    // Turns a byte offset into a UTF-16 one by decoding the text before it: the emoji family is 18
    // bytes but 8 units.
    const auto u = static_cast<int>(QString::fromUtf8(texte.toUtf8().left(pas.at(0))).size());
    QCOMPARE(acces->characterRect(u), QRect(m.mapToGlobal(second.topLeft()), second.size()));
    // Every seventh pixel across the widget, margins included, the two ways of asking for a
    // position must agree once bytes are converted to UTF-16.
    for (int x = 0; x < m.width(); x += 7) {
        const QPoint ici(x, second.center().y());
        QCOMPARE(acces->offsetAtPoint(m.mapToGlobal(ici)),
                 static_cast<int>(QString::fromUtf8(m.Text().substr(0, m.PositionDuPoint(ici))).size()));
    }
    // A right-to-left paragraph sits on the right edge.
    QCOMPARE(premier.right() > m.contentsRect().center().x(), droiteAGauche);
    m.SetSelection(0, 0);
    // Delete takes the whole first character with its marks, and the undo brings back all of its
    // bytes.
    QTest::keyClick(&m, Qt::Key_Delete);
    QCOMPARE(m.Caracteres(), apresSuppr);
    m.undo();
    QCOMPARE(m.Caracteres(), texte);
    // The word under a double click is made of whole characters.
    QTest::mouseDClick(&m, Qt::LeftButton, Qt::NoModifier, bord);
    QVERIFY(m.SelLength() > 0);
    QCOMPARE(m.SelStart(), std::size_t{0});
    // Whatever a script treats as a word, the selection must hold at least the first whole
    // character.
    QVERIFY(m.SelLength() >= static_cast<std::size_t>(pas.at(0)));
}

// Simple text never goes through Qt's text engine; a line of another script does, and only when shown.
void TestMemo::cheminRapide() {
    MemoSource m;
    m.resize(300, 241);
    std::string texte;
    for (int i = 0; i < 200; ++i)
        texte += "Le ch\xE2teau \xAB dort \xBB, \xE9t\xE9 comme hiver ; fin ! 1999 \x80\r\n";
    m.SetText(texte);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // Scrolling and moving to a line end also measure text, so both are done before the counter is
    // read.
    QTest::keyClick(&m, Qt::Key_PageDown);
    QTest::keyClick(&m, Qt::Key_End);
    // repaint() draws at once, unlike update(), so the counter already includes this drawing when
    // it is compared.
    m.repaint();
    QCOMPARE(m.NbMisesEnPage(), std::uint64_t{0});
    // Greek, Cyrillic and Polish letters in UTF-8 count as simple text too: being outside Latin-1
    // is not what calls for the text engine.
    const std::string grec = QStringLiteral("Πολύ καλά, Привет мир, zażółć gęślą\r\n").toStdString();
    std::string utf8;
    for (int i = 0; i < 200; ++i)
        utf8 += grec;
    m.SetText(utf8, noyau::PageCodes::Utf8());
    m.repaint();
    QCOMPARE(m.NbMisesEnPage(), std::uint64_t{0});
    // The Arabic goes after 200 other lines, far below the view, which starts at the top.
    std::string arabe = utf8 + QStringLiteral("سلام عليكم").toStdString();
    m.SetText(arabe, noyau::PageCodes::Utf8());
    m.repaint();
    QCOMPARE(m.NbMisesEnPage(), std::uint64_t{0}); // the Arabic line is not on screen
    // Putting the caret at the end scrolls the Arabic line into view, and only now must the text
    // engine be used.
    m.SetSelection(arabe.size(), arabe.size());
    m.repaint();
    QVERIFY(m.NbMisesEnPage() > 0);
}

// Lines break where the Unicode rules let them: never before closing CJK punctuation, Thai between
// words; at any width from the widest word up, every wrap point is one of the allowed ones.
void TestMemo::coupuresUnicode_data() {
    QTest::addColumn<QStringList>("mots");
    // Each entry is a piece that must not be broken: a closing mark is joined to the character
    // before it, so no line may start with one.
    QTest::newRow("chinois") << QStringList{
        QStringLiteral("中"), QStringLiteral("文"),   QStringLiteral("中"),  QStringLiteral("文。"),
        QStringLiteral("中"), QStringLiteral("文，"), QStringLiteral("好。")};
    // Thai words as the dictionary cuts them: "นิดเดียว" is one.
    QTest::newRow("thaï") << QStringList{QStringLiteral("ภาษา"), QStringLiteral("ไทย"), QStringLiteral("ง่าย"),
                                         QStringLiteral("นิดเดียว")};
    // The blank belongs to the word before it, because a wrapped line keeps its trailing blank and
    // the next starts on a letter.
    QTest::newRow("arabe") << QStringList{QStringLiteral("سنة "), QStringLiteral("1999 "),
                                          QStringLiteral("كتب "), QStringLiteral("Ahmed "),
                                          QStringLiteral("هذا.")};
}

void TestMemo::coupuresUnicode() {
    QFETCH(QStringList, mots);
    MemoSource m;
    const QString texte = mots.join(QString());
    // Holds the byte offsets where a line may start, summed word by word: for the Chinese row 0,
    // 3, 6, 9, 15 and so on. 12 is absent, as it lies before a full stop.
    std::vector<std::size_t> permis{0};
    for (const QString& mot : mots)
        permis.push_back(permis.back() + static_cast<std::size_t>(mot.toUtf8().size()));
    double plusLarge = 0;
    // The trailing blank is not measured, since it may hang past the edge of the line.
    for (const QString& mot : mots)
        plusLarge = std::max(plusLarge, QFontMetricsF(m.font()).horizontalAdvance(mot.trimmed()));
    // Starts just above the widest word, because in a narrower pane that word would be cut
    // anywhere, and goes up in steps of three pixels to four times its width.
    for (int largeur = static_cast<int>(plusLarge) + 4; largeur < plusLarge * 4; largeur += 3) {
        m.resize(largeur + 2 * MemoSource::Marge + 2 * m.frameWidth(), 400);
        m.SetText(texte.toStdString(), noyau::PageCodes::Utf8());
        std::size_t debut = 0;
        const Lignes lignes = m.LignesAffichees();
        for (const std::string& l : lignes) {
            QVERIFY2(std::find(permis.begin(), permis.end(), debut) != permis.end(),
                     qPrintable(QStringLiteral("%1 px : %2").arg(largeur).arg(QString::fromStdString(l))));
            // The text has no line break, so the lengths of the shown lines add up to the offset
            // of the next line's start.
            debut += l.size();
        }
        // The sum must reach the end of the text: no byte is lost at a wrap, and the last line is
        // in view.
        QCOMPARE(debut, m.Text().size());
    }
}

// Bad input: no crash, no hang, the bytes kept.
void TestMemo::entreesHostiles_data() {
    QTest::addColumn<std::string>("texte");
    // One letter followed by over half a million combining accents: a single character to the eye,
    // about 1 MiB long.
    std::string marques = "a";
    while (marques.size() < 1024 * 1024)
        marques += "\xCC\x81";
    QTest::newRow("un mégaoctet de marques") << marques;
    // Direction controls that are opened and not closed, and others that close what was not
    // opened.
    QTest::newRow("contrôles bidi orphelins")
        << QStringLiteral("\u202Eabc \u2067سلام\u202A x\u2069\u2069\u202C\u202C\u200F!").toStdString();
    // These sequences encode the surrogates D800 and DFFF, which valid UTF-8 does not allow. The
    // literal is split since "b" would extend the hexadecimal escape.
    QTest::newRow("demi-caractères seuls") << std::string("a\xED\xA0\x80"
                                                          "b\xED\xBF\xBF c\xED\xA0\x80");
    QTest::newRow("dix écritures")
        << QStringLiteral("Le 中文 Привет שָׁלוֹם سلام हिंदी คำแน่นอน Πολύ 한국어 👨\u200D👩\u200D👧 e\u0302\u0301")
               .toStdString();
}

void TestMemo::entreesHostiles() {
    QFETCH(std::string, texte);
    // Once and then three times, so that the moves between lines also meet a neighbour of the same
    // kind.
    for (const int repetitions : {1, 3}) {
        std::string t;
        for (int i = 0; i < repetitions; ++i)
            t += texte + "\r\n";
        MemoSource m;
        m.resize(200, 120);
        m.SetText(t, noyau::PageCodes::Utf8());
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        // Among these keys only Delete changes the text, so the single undo at the end is enough
        // to restore it.
        Presse(m, {{Qt::Key_End},
                   {Qt::Key_Left},
                   {Qt::Key_Right},
                   {Qt::Key_Down},
                   {Qt::Key_Delete},
                   {Qt::Key_Right, Qt::ControlModifier},
                   {Qt::Key_End, Qt::ControlModifier},
                   {Qt::Key_Up},
                   {Qt::Key_PageUp}});
        m.repaint();
        QTest::mouseDClick(&m, Qt::LeftButton, Qt::NoModifier, QPoint(40, 8));
        // The positions themselves are not compared: the calls only have to return, whatever lies
        // under the point.
        for (int x = 0; x < m.width(); x += 17)
            (void)m.PositionDuPoint(QPoint(x, 8));
        m.undo();
        // The comparison is on bytes, so sequences that are not valid UTF-8 must also have been
        // kept unchanged through the edit and its undo.
        QVERIFY(m.Text() == t);
    }
}

// Creates the QApplication that widgets need and runs the slots of TestMemo. The .moc include
// after it is required because a class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(TestMemo)
#include "tst_plateforme_memo.moc"
