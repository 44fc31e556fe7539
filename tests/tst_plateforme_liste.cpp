// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>
#include <numeric>
#include <string>
#include <vector>

#include "noyau/echec.h"
#include "plateforme/liste/listeboite.h"

using plateforme::ListeBoite;
using Indices = std::vector<std::int32_t>;
// Registers the vector with Qt's meta-type system so that QTest::addColumn<Indices> and QFETCH can
// carry it inside a QVariant. It has to stand at global scope, before the first data function that
// uses it.
Q_DECLARE_METATYPE(Indices)

namespace {

// Goes through Add one word at a time, handing it the word's UTF-8 bytes. The list shows its bytes
// in an 8-bit character set (see montreLeJeu8Bits), so only ASCII words survive the trip
// unchanged: an accented one would be shown as two characters and Mots would report a mismatch.
void Remplit(ListeBoite& l, const QStringList& mots) {
    for (const QString& m : mots)
        l.Add(m.toStdString());
}

// Reads the list twice, through the model and through Item, and returns the words only if both
// agree. QCOMPARE cannot be used in a function that returns a value, so a disagreement comes back
// as a single odd entry that makes the caller's comparison fail and print where it went wrong.
QStringList Mots(const ListeBoite& l) {
    QStringList mots;
    for (std::int32_t i = 0; i < l.Count(); ++i) {
        // What the view shows must be what the store holds.
        const QString vu = l.model()->index(i, 0).data().toString();
        if (vu != QString::fromStdString(std::string(l.Item(i))))
            return {QStringLiteral("<vue %1 : %2>").arg(i).arg(vu)};
        mots << vu;
    }
    // The loop stops at Count, so rows the model announces beyond it would go unnoticed without
    // this check.
    if (l.model()->rowCount() != l.Count())
        return {QStringLiteral("<%1 lignes>").arg(l.model()->rowCount())};
    return mots;
}

// Counts the key presses that reach the object it is installed on. It returns false so that the
// event carries on to its target as if nobody were watching.
struct Compteur : QObject {
    int appuis = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        appuis += e->type() == QEvent::KeyPress ? 1 : 0;
        return false;
    }
};

// Suite(3) gives m0, m1, m2. The number in a word is its original row, so after deletions the
// words left tell which rows went.
QStringList Suite(int n) {
    QStringList mots;
    for (int i = 0; i < n; ++i)
        mots << QStringLiteral("m%1").arg(i);
    return mots;
}

// One user gesture on a list view, given its viewport.
struct Geste {
    // Touche reads cle and mods, Clic reads y and mods, Glisse reads y, y2 and mods, Molette reads
    // y alone and Rend reads cle alone; the other fields are ignored.
    enum Genre { Touche, Clic, Glisse, Molette, Rend } genre;
    int cle = 0; // key, or the row number to show for Rend
    int y = 0;   // viewport y of a click, of a drag's start, or wheel steps
    int y2 = 0;  // viewport y of a drag's end
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};
using Gestes = std::vector<Geste>;

// Keys are sent to the view, but mouse and wheel events to its viewport: in a scroll area the
// viewport is the widget that receives them, and the y values are in its coordinates.
void Joue(QAbstractItemView& vue, const Geste& g) {
    QWidget* v = vue.viewport();
    switch (g.genre) {
    case Geste::Touche:
        QTest::keyClick(&vue, Qt::Key(g.cle), g.mods);
        break;
    case Geste::Clic:
        QTest::mouseClick(v, Qt::LeftButton, g.mods, QPoint(20, g.y));
        break;
    case Geste::Glisse: {
        QTest::mousePress(v, Qt::LeftButton, g.mods, QPoint(20, g.y));
        // The move is built by hand to control both button arguments: no button changed, but the
        // left one is held. The held button is what makes the view take the move as a drag that
        // extends the selection.
        QMouseEvent bouge(QEvent::MouseMove, QPointF(20, g.y2), v->mapToGlobal(QPointF(20, g.y2)),
                          Qt::NoButton, Qt::LeftButton, g.mods);
        QApplication::sendEvent(v, &bouge);
        QTest::mouseRelease(v, Qt::LeftButton, g.mods, QPoint(20, g.y2));
        break;
    }
    case Geste::Molette: {
        const QPointF ici(20, 20);
        // 120 is one wheel notch in Qt's angle units, and a negative angle scrolls down. So y = 2
        // sends -240, two notches down, and y = -1 sends +120, one notch up.
        QWheelEvent molette(ici, v->mapToGlobal(ici), QPoint(), QPoint(0, -120 * g.y), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &molette);
        break;
    }
    case Geste::Rend:
        // With its default hint, scrollTo moves only as far as needed to show the row, so where
        // the row ends up depends on the scroll position before.
        vue.scrollTo(vue.model()->index(g.cle, 0));
        break;
    }
}

// What a user sees of a list view: current row, selected rows, first row shown, where rows are drawn.
QString Etat(const QAbstractItemView& vue) {
    QStringList selection;
    for (const QModelIndex& m : vue.selectionModel()->selectedIndexes())
        selection << QString::number(m.row());
    // Qt does not promise an order for selectedIndexes, so the rows are sorted before being
    // compared. The sort is on text (10 comes before 2), which does no harm since both views go
    // through it.
    selection.sort();
    const QModelIndex courant = vue.currentIndex();
    QStringList lignes;
    // Asks which row lies under a point every 7 pixels down, which shows up rows placed at another
    // height or scrolled differently. Points below the last row give -1.
    for (int y = 0; y < vue.viewport()->height(); y += 7) {
        const QModelIndex m = vue.indexAt(QPoint(20, y));
        lignes << QString::number(m.isValid() ? m.row() : -1);
    }
    return QStringLiteral("courant %1 %2 ; choisis %3 ; defilement %4/%5 ; lignes %6")
        .arg(courant.row())
        .arg(QDebug::toString(vue.visualRect(courant)))
        .arg(selection.join(QLatin1Char(',')))
        .arg(vue.verticalScrollBar()->value())
        .arg(vue.verticalScrollBar()->maximum())
        .arg(lignes.join(QLatin1Char(',')));
}

} // namespace

// Placed after the unnamed namespace is closed, because the macro specialises a Qt template and
// cannot be used inside another namespace.
Q_DECLARE_METATYPE(Gestes)

class TestListe : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs the slots in this order and calls the one named with _data first to get the rows
    // of its test. Each test builds its own ListeBoite, so none depends on what another left
    // behind.
    void chercheOuAjoute();
    void montreLeJeu8Bits();
    void indicesDuModele();
    void elementCourant();
    void elementCourantVisible();
    void commeQtListView_data();
    void commeQtListView();
    void simpleEtMultiple();
    void horsLimites_data();
    void horsLimites();
    void supprime_data();
    void supprime();
    void toucheRelachee_data();
    void toucheRelachee();
    void entree_data();
    void entree();
    void recherche_data();
    void recherche();
    void historiqueBorne();
};

void TestListe::chercheOuAjoute() {
    ListeBoite l;
    // Counts real insertions: of the five calls before Clear only three may add a row, the other
    // two must find an existing one.
    QSignalSpy inseres(l.model(), &QAbstractItemModel::rowsInserted);
    QCOMPARE(l.ChercheOuAjoute("chat", true), 0);
    QCOMPARE(l.ChercheOuAjoute("CHIEN", true), 1);
    QCOMPARE(l.ChercheOuAjoute("chat", true), 0);
    // The flag decides whether case counts. With false, "chien" finds "CHIEN" at row 1; with true,
    // on the next line, it matches nothing and is appended as row 2.
    QCOMPARE(l.ChercheOuAjoute("chien", false), 1);
    QCOMPARE(l.ChercheOuAjoute("chien", true), 2);
    QCOMPARE(inseres.count(), 3);
    QCOMPARE(Mots(l), QStringList({"chat", "CHIEN", "chien"}));
    l.Clear();
    QCOMPARE(Mots(l), QStringList());
    // After Clear the word must be added afresh at row 0. A search index not emptied along with
    // the words would still give the old answer for later words.
    QCOMPARE(l.ChercheOuAjoute("chat", true), 0);
}

void TestListe::montreLeJeu8Bits() {
    ListeBoite l;
    l.Add("\xE9t\xE9");
    // In Windows-1252, 9C is œ and 80 is €, while in Latin-1 both are control characters, so this
    // word tells the two sets apart where é alone would not. A hex escape takes in every hex digit
    // that follows, so the letter after it must not be one of a to f.
    l.Add("c\x9Cur\x80");
    QCOMPARE(l.model()->index(0, 0).data().toString(), QStringLiteral("été"));
    QCOMPARE(l.model()->index(1, 0).data().toString(), QStringLiteral("cœur€"));
}

// The view takes the model's answer for a row as it is: one past the end, another column or a child must
// not be a word.
void TestListe::indicesDuModele() {
    ListeBoite l;
    Remplit(l, Suite(3));
    const QAbstractItemModel& m = *l.model();
    // A valid row comes first: a model that refused every index would otherwise pass the checks
    // below.
    QCOMPARE(m.index(2, 0).data().toString(), QStringLiteral("m2"));
    QVERIFY(!m.index(3, 0).isValid());
    QVERIFY(!m.index(-1, 0).isValid());
    QVERIFY(!m.index(0, 1).isValid());
    QVERIFY(!m.index(0, 0, m.index(1, 0)).isValid());
}

void TestListe::elementCourant() {
    ListeBoite l;
    Remplit(l, Suite(5));
    // Several selected rows are allowed from the start, which the {0, 2} below relies on.
    QVERIFY(l.MultiSelect());
    l.SetSelected(0, true);
    l.SetSelected(2, true);
    QCOMPARE(l.SelectedIndices(), Indices({0, 2}));
    // Unlike SetSelected, which adds to the selection, SetItemIndex replaces it: 0 and 2 are
    // dropped and 3 is both current and the only row selected.
    l.SetItemIndex(3);
    QCOMPARE(l.SelectedIndices(), Indices({3}));
    QCOMPARE(l.ItemIndex(), 3);
    // -1 is the accepted value for no current item, and it empties the selection as well.
    l.SetItemIndex(-1);
    QCOMPARE(l.SelectedIndices(), Indices());
    QCOMPARE(l.ItemIndex(), -1);
}

void TestListe::elementCourantVisible() {
    ListeBoite l;
    l.resize(300, 241);
    Remplit(l, Suite(1000));
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    const QModelIndex loin = l.model()->index(900, 0);
    // Makes sure row 900 starts fully out of view, or the last check would prove nothing. That one
    // asks for the whole row, not just a part, to be inside the viewport.
    QVERIFY(!l.viewport()->rect().intersects(l.visualRect(loin)));
    l.SetItemIndex(900);
    QVERIFY(l.viewport()->rect().contains(l.visualRect(loin)));
}

// The list box draws and places its rows itself; every gesture must land where Qt's own list view,
// showing the same words at the same size, puts it.
void TestListe::commeQtListView_data() {
    QTest::addColumn<int>("nombre");
    QTest::addColumn<Gestes>("gestes");
    const auto touche = [](int cle, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return Geste{Geste::Touche, cle, 0, 0, m};
    };
    const auto clic = [](int y, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return Geste{Geste::Clic, 0, y, 0, m};
    };
    QTest::newRow("fleches et pages") << 1000
                                      << Gestes{clic(3),
                                                touche(Qt::Key_Down),
                                                touche(Qt::Key_Down),
                                                touche(Qt::Key_PageDown),
                                                touche(Qt::Key_PageDown),
                                                touche(Qt::Key_Up),
                                                touche(Qt::Key_PageUp)};
    // Paging is tried where less than a page is left: PageUp close to the top, then PageDown one
    // row above the end. Both must stop at the edge row, and Shift+Home then selects from there
    // back to the first.
    QTest::newRow("page pres du bord")
        << 1000
        << Gestes{clic(40),           touche(Qt::Key_PageUp),   touche(Qt::Key_End),
                  touche(Qt::Key_Up), touche(Qt::Key_PageDown), touche(Qt::Key_Home, Qt::ShiftModifier)};
    QTest::newRow("fin et debut") << 1000
                                  << Gestes{clic(30), touche(Qt::Key_End), touche(Qt::Key_PageUp),
                                            touche(Qt::Key_Home), touche(Qt::Key_End)};
    // Shift extends the selection, Ctrl+Down moves the current row without selecting it, and
    // Ctrl+Space then toggles that row.
    QTest::newRow("etendue au clavier")
        << 1000
        << Gestes{clic(20), touche(Qt::Key_Down, Qt::ShiftModifier),
                  touche(Qt::Key_PageDown, Qt::ShiftModifier), touche(Qt::Key_Down, Qt::ControlModifier),
                  touche(Qt::Key_Space, Qt::ControlModifier)};
    // Shift selects from the row at y = 5 to the one at 60, Ctrl adds the one at 90, and the last
    // Ctrl click falls inside the range and takes its row out.
    QTest::newRow("clics etendus") << 50
                                   << Gestes{clic(5), clic(60, Qt::ShiftModifier),
                                             clic(90, Qt::ControlModifier), clic(30, Qt::ControlModifier)};
    QTest::newRow("glisse") << 50 << Gestes{Geste{Geste::Glisse, 0, 10, 100}};
    QTest::newRow("glisse vers le haut") << 50 << Gestes{Geste{Geste::Glisse, 0, 100, 12}};
    QTest::newRow("molette puis clic")
        << 1000 << Gestes{Geste{Geste::Molette, 0, 2}, clic(40), Geste{Geste::Molette, 0, -1}, clic(8)};
    // The Shift click extends from a row near 900 that has since scrolled far out of view, so the
    // range must be worked out from row numbers, not from what is on screen.
    QTest::newRow("montre puis clic")
        << 1000
        << Gestes{Geste{Geste::Rend, 900}, clic(50), Geste{Geste::Rend, 10}, clic(50, Qt::ShiftModifier)};
    QTest::newRow("clic sous la fin") << 3 << Gestes{clic(5), clic(150)};
    // The list is already at its end, so five more notches must leave the scroll bar at its
    // maximum.
    QTest::newRow("bout de la liste") << 1000 << Gestes{touche(Qt::Key_End), Geste{Geste::Molette, 0, 5}};
}

void TestListe::commeQtListView() {
    QFETCH(int, nombre);
    QFETCH(Gestes, gestes);
    // Side by side in one window, so that both are drawn as in the active window.
    QWidget fenetre;
    // Both views belong to fenetre, which deletes them.
    auto* l = new ListeBoite(&fenetre);
    QStringListModel mots(Suite(nombre));
    auto* qt = new QListView(&fenetre);
    qt->setModel(&mots);
    // These settings bring the reference view in line with the list box; a difference in font,
    // selection mode or scroll bars would change row heights or states and fail the comparison for
    // no good reason.
    qt->setUniformItemSizes(true);
    qt->setSelectionMode(QAbstractItemView::ExtendedSelection);
    qt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    qt->setFont(l->font());
    Remplit(*l, Suite(nombre));
    l->setGeometry(0, 0, 300, 147);
    qt->setGeometry(310, 0, 300, 147);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    const QList<QAbstractItemView*> vues{l, qt};
    // Whichever took the focus has made its first row current: start both alike.
    for (QAbstractItemView* v : vues)
        v->selectionModel()->setCurrentIndex(v->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    // The state is compared first because its text says what differs, which a failed image
    // comparison does not.
    const auto compare = [&] {
        QCOMPARE(Etat(*l), Etat(*qt));
        // The rows drawn, without the focus frame that only one of them can have.
        QWidget* focus = QApplication::focusWidget();
        // Focus goes to the window while both pictures are taken, then back to its former owner
        // before QVERIFY, which would return early on failure and leave the focus moved.
        fenetre.setFocus();
        const bool memes = l->viewport()->grab().toImage() == qt->viewport()->grab().toImage();
        if (focus)
            focus->setFocus();
        QVERIFY(memes);
    };
    compare();
    for (const Geste& g : gestes) {
        Joue(*l, g);
        Joue(*qt, g);
        compare();
        // A failed QCOMPARE or QVERIFY inside the lambda returns only from the lambda, so the
        // failure has to be asked for here to stop the gestures.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestListe::simpleEtMultiple() {
    ListeBoite l;
    Remplit(l, Suite(5));
    l.SetSelected(1, true);
    // Goes straight to Qt's selection model, as a user's gesture would: SelectedIndices must see
    // this row as well as the one set through SetSelected.
    l.selectionModel()->setCurrentIndex(l.model()->index(3, 0), QItemSelectionModel::Select);
    QCOMPARE(l.SelectedIndices(), Indices({1, 3}));

    l.SetMultiSelect(false);
    QVERIFY(!l.MultiSelect());
    QCOMPARE(l.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(Mots(l), Suite(5));
    // Of rows 1 and 3, the current one, 3, is kept.
    QCOMPARE(l.SelectedIndices(), Indices({3})); // single selection holds one word at most
    l.SetSelected(0, true);
    QCOMPARE(l.SelectedIndices(), Indices({0}));
    QVERIFY(l.Selected(0));

    l.SetMultiSelect(true);
    QCOMPARE(l.selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(Mots(l), Suite(5));
    // With several rows allowed again, SetSelected adds once more: row 0, selected in single mode,
    // stays beside 4.
    l.SetSelected(4, true);
    QCOMPARE(l.SelectedIndices(), Indices({0, 4}));
}

void TestListe::horsLimites_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    // The words occupy rows 0 to 2, so 3 is the first row past the end.
    QTest::newRow("nombre") << 3;
    QTest::newRow("loin") << 1000;
}

void TestListe::horsLimites() {
    QFETCH(int, index);
    ListeBoite l;
    Remplit(l, Suite(3));
    // Runs the call and returns the message of the Echec it throws, or a marker text if nothing is
    // thrown, so that QCOMPARE shows either outcome.
    const auto echoue = [](auto&& appel) {
        try {
            appel();
        } catch (const noyau::Echec& e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("<pas d'echec>");
    };
    const QString message = QStringLiteral("List index out of bounds");
    QCOMPARE(echoue([&] { (void)l.Selected(index); }), message);
    QCOMPARE(echoue([&] { l.SetSelected(index, true); }), message);
    QCOMPARE(echoue([&] { l.Delete(index); }), message);
    // Index 0 is valid and comes first, yet nothing may be removed: the list is compared with its
    // three original words at the end.
    QCOMPARE(echoue([&] { l.DeleteIndices({0, index}); }), message);
    // -1 is left out because SetItemIndex takes it to mean no current item.
    if (index != -1)
        QCOMPARE(echoue([&] { l.SetItemIndex(index); }), message);
    QCOMPARE(Mots(l), Suite(3));
}

void TestListe::supprime_data() {
    // selection, courant and supprimes are rows before the deletion; selectionApres and
    // courantApres are rows in the shortened list.
    QTest::addColumn<int>("nombre");
    QTest::addColumn<Indices>("selection");
    QTest::addColumn<int>("courant");
    QTest::addColumn<Indices>("supprimes");
    QTest::addColumn<QStringList>("restent");
    QTest::addColumn<Indices>("selectionApres");
    QTest::addColumn<int>("courantApres");

    // The indices come unsorted and with 1 twice: rows 1, 2 and 4 must go once each, leaving m0
    // and m3. The current row 4 is among them, so no item is current afterwards.
    QTest::newRow("selection supprimee")
        << 5 << Indices{1, 2, 4} << 4 << Indices{4, 1, 2, 1} << QStringList{"m0", "m3"} << Indices{} << -1;
    QTest::newRow("tout") << 5 << Indices{0, 1, 2, 3, 4} << 0 << Indices{0, 1, 2, 3, 4} << QStringList{}
                          << Indices{} << -1;
    QTest::newRow("rien") << 3 << Indices{1} << 1 << Indices{} << Suite(3) << Indices{1} << 1;
    // Removing 1 and 4 moves row 3 up by one, to 2, and row 5 up by two, to 3; row 0 does not
    // move.
    QTest::newRow("la selection des autres suit")
        << 6 << Indices{0, 3, 5} << 5 << Indices{1, 4} << QStringList{"m0", "m2", "m3", "m5"}
        << Indices{0, 2, 3} << 3;

    // Many separate runs: the words, selection and current item that stay must come out the same.
    Indices pairs, selection, selectionApres;
    QStringList restent;
    for (int i = 0; i < 200; ++i) {
        if (i % 2 == 0)
            pairs.push_back(i);
        if (i % 3 == 0)
            selection.push_back(i);
        if (i % 2 == 1) {
            // The number of words kept so far is the new row of the one about to be kept. For i =
            // 3 only m1 is there, so row 3 becomes row 1. This must be read before the word is
            // appended.
            if (i % 3 == 0)
                selectionApres.push_back(static_cast<std::int32_t>(restent.size()));
            restent << QStringLiteral("m%1").arg(i);
        }
    }
    // Before row 151 the 76 even rows 0 to 150 go, so the current item lands on 151 - 76 = 75. In
    // the next case the current row, 150, is itself deleted, hence -1.
    QTest::newRow("un sur deux") << 200 << selection << 151 << pairs << restent << selectionApres << 75;
    QTest::newRow("un sur deux, courant supprime")
        << 200 << selection << 150 << pairs << restent << selectionApres << -1;
}

void TestListe::supprime() {
    QFETCH(int, nombre);
    QFETCH(Indices, selection);
    QFETCH(int, courant);
    QFETCH(Indices, supprimes);
    QFETCH(QStringList, restent);
    QFETCH(Indices, selectionApres);
    QFETCH(int, courantApres);

    ListeBoite l;
    // Qt's checker of the model's answers (its indices included) after each addition and removal.
    QAbstractItemModelTester verifie(l.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Remplit(l, Suite(nombre));
    // NoUpdate sets the current row without touching the selection, which then comes from the loop
    // below alone. SetItemIndex would select the row too.
    l.selectionModel()->setCurrentIndex(l.model()->index(courant, 0), QItemSelectionModel::NoUpdate);
    for (const auto i : selection)
        l.SetSelected(i, true);
    l.DeleteIndices(supprimes);
    QCOMPARE(Mots(l), restent);
    QCOMPARE(l.SelectedIndices(), selectionApres);
    QCOMPARE(l.ItemIndex(), courantApres);
    // Asks row by row as well, since Selected and SelectedIndices must agree on the renumbered
    // rows.
    for (std::int32_t i = 0; i < l.Count(); ++i)
        QCOMPARE(l.Selected(i), std::count(selectionApres.begin(), selectionApres.end(), i) == 1);
}

void TestListe::toucheRelachee_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<bool>("repetition");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("Suppr") << int(Qt::Key_Delete) << int(Qt::NoModifier) << false << QList<int>{46};
    QTest::newRow("Maj+Suppr") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << false << QList<int>{46};
    // The code follows the key, not the character typed: s, S and Ctrl+S all give 83, and the
    // modifiers are passed separately.
    QTest::newRow("s") << int(Qt::Key_S) << int(Qt::NoModifier) << false << QList<int>{83};
    QTest::newRow("S") << int(Qt::Key_S) << int(Qt::ShiftModifier) << false << QList<int>{83};
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << false << QList<int>{83};
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << false << QList<int>{115};
    QTest::newRow("F12") << int(Qt::Key_F12) << int(Qt::NoModifier) << false << QList<int>{123};
    QTest::newRow("7") << int(Qt::Key_7) << int(Qt::NoModifier) << false << QList<int>{55};
    QTest::newRow("Inser") << int(Qt::Key_Insert) << int(Qt::NoModifier) << false << QList<int>{45};
    QTest::newRow("fleche bas") << int(Qt::Key_Down) << int(Qt::NoModifier) << false << QList<int>{40};
    // A key with no code of its own is still reported, once, with 0. An auto-repeated release, in
    // the next row, is not reported at all.
    QTest::newRow("sans code") << int(Qt::Key_Eacute) << int(Qt::NoModifier) << false << QList<int>{0};
    QTest::newRow("Suppr maintenue") << int(Qt::Key_Delete) << int(Qt::NoModifier) << true << QList<int>{};
}

void TestListe::toucheRelachee() {
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    QFETCH(bool, repetition);
    QFETCH(QList<int>, codes);
    ListeBoite l;
    Remplit(l, Suite(3));
    QSignalSpy relachees(&l, &ListeBoite::ToucheRelachee);
    const auto m = Qt::KeyboardModifiers(modificateurs);
    QKeyEvent appui(QEvent::KeyPress, touche, m, QString(), repetition);
    QApplication::sendEvent(&l, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, m, QString(), repetition);
    QApplication::sendEvent(&l, &relache);
    QList<int> vus;
    for (const QList<QVariant>& s : relachees) {
        vus << s.at(0).toInt();
        QCOMPARE(s.at(1).value<Qt::KeyboardModifiers>(), m);
    }
    // Comparing the whole list also checks how many signals came: one per keystroke, so none for
    // the press.
    QCOMPARE(vus, codes);
}

void TestListe::entree_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("entrees");
    // Number of key presses that get past the list to its parent window. A press the list does not
    // accept travels up to the parent, as F5 must.
    QTest::addColumn<int>("transmises");
    QTest::newRow("Entree") << int(Qt::Key_Return) << 1 << 0;
    QTest::newRow("Entree du pave") << int(Qt::Key_Enter) << 1 << 0;
    QTest::newRow("F5") << int(Qt::Key_F5) << 0 << 1;
}

void TestListe::entree() {
    QFETCH(int, touche);
    QFETCH(int, entrees);
    QFETCH(int, transmises);
    QWidget fenetre;
    Compteur auParent;
    fenetre.installEventFilter(&auParent);
    // Declared after its parent, so it is destroyed first and takes itself off the window's list
    // of children; the other order would have the window delete an object on the stack.
    ListeBoite l(&fenetre);
    Remplit(l, Suite(3));
    QSignalSpy espion(&l, &ListeBoite::EntreePressee);
    QTest::keyClick(&l, Qt::Key(touche));
    QCOMPARE(espion.count(), entrees);
    // Enter is the list's own: it must not also reach a default button of the window.
    QCOMPARE(auParent.appuis, transmises);
}

// Typing a letter moves to the next word starting with it, except S, which deletes on release.
void TestListe::recherche_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<int>("courant");
    QTest::newRow("b") << int(Qt::Key_B) << int(Qt::NoModifier) << 1;
    QTest::newRow("s") << int(Qt::Key_S) << int(Qt::NoModifier) << 0;
    QTest::newRow("Maj+S") << int(Qt::Key_S) << int(Qt::ShiftModifier) << 0;
}

void TestListe::recherche() {
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    QFETCH(int, courant);
    ListeBoite l;
    // Two words start with s, so a search on that letter would leave row 0, and the test would see
    // it.
    Remplit(l, {"alpha", "beta", "sigma", "sol"});
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    l.SetItemIndex(0);
    QTest::keyClick(&l, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
    QCOMPARE(l.ItemIndex(), courant);
    QCOMPARE(l.SelectedIndices(), (Indices{courant}));
}

// Deletions held for undo are bounded: past the limit the oldest steps are forgotten, the newest always
// stays and still puts its words back in their places.
void TestListe::historiqueBorne() {
    ListeBoite l;
    constexpr int ParEtape = 1000;
    constexpr int Etapes = 20; // 20 steps of about 1 MiB: more than the limit
    // Padding to six digits makes every word 6 + 1042 = 1048 bytes long, so a step of 1000 words
    // holds 1,048,000 bytes of text.
    const auto numero = [](int i) { return QByteArray::number(i).rightJustified(6, '0'); };
    for (int i = 0; i < ParEtape * Etapes; ++i)
        l.Add(numero(i).toStdString() + std::string(1042, 'a'));
    for (int e = 0; e < Etapes; ++e) {
        // Each step deletes the first 1000 rows still there, so step e takes words e * 1000 to e *
        // 1000 + 999, and undoing it puts them back at the top.
        Indices premiers(ParEtape);
        std::iota(premiers.begin(), premiers.end(), 0);
        l.SupprimeAnnulable(premiers, QStringLiteral("etape %1").arg(e));
        // Checked after every step, not just at the end: the history must be trimmed as it grows.
        QVERIFY(l.OctetsHistorique() <= ListeBoite::LimiteHistorique);
    }
    QCOMPARE(l.Count(), 0);
    int annulees = 0;
    for (; l.PeutAnnuler(); ++annulees)
        l.Annule();
    // More than one step must have been kept, but not all 20, or the limit was never reached.
    QVERIFY(annulees > 1);
    QVERIFY(annulees < Etapes);
    // If 15 steps were undone, for example, 15000 words are back and the first is number (20 - 15)
    // * 1000, that is 005000: the steps forgotten are the oldest.
    const int gardes = annulees * ParEtape;
    QCOMPARE(l.Count(), gardes);
    // The newest steps came back, the words in their order, those of the last one undone selected.
    QCOMPARE(QByteArray(l.Item(0).data(), 6), numero((Etapes - annulees) * ParEtape));
    QCOMPARE(l.SelectedIndices().size(), std::size_t(ParEtape));
    QCOMPARE(l.SelectedIndices().front(), 0);
}

// Creates a QApplication before running the tests, which widgets need.
QTEST_MAIN(TestListe)
#include "tst_plateforme_liste.moc"
