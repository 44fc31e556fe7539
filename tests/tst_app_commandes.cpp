// SPDX-License-Identifier: GPL-3.0-or-later
// The word list commands, the word shuffle and the options dialog, driven as a user would.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "Demarrage.h"
#include "FariboleurAgrements.h"
#include "FariboleurMF.h"
#include "FariboleurOptions.h"
#include "aide/fenetre.h"
#include "aide/repondeur.h"
#include "noyau/melange.h"
#include "plateforme/application.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/controles/minuterie.h"
#include "plateforme/hasard.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"

namespace {

// 3,600,000 ms is 60 × 60 × 1000, one hour. The tests that generate words give the timer this
// interval so that it cannot fire while they run; they call ZeTimerTimer() themselves and so know
// how many steps have been made.
constexpr int UneHeure = 3'600'000;
// Compared character for character with the text of the purge question in purger().
const QString Purge = QStringLiteral("Tenez-vous tant que ça à purger ?");
// Compared as it stands, unaccented "ca" included, with the warning that casesACocher() collects,
// so a change of wording in the dialog has to be made here too.
const QString Inutile = QStringLiteral("Puisqu'on vous dit que ca ne sert à rien !");

// The three ways purgeDesMotsCourts() ends the options dialog. They are kept apart because closing
// the window does not act like Annuler: the check for short words still runs after a close.
enum class Geste { Ok, Annuler, Fermer };

using aide::Octets;

} // namespace

// Qt Test stores the values of data columns by metatype, so addColumn<Geste> and QFETCH(Geste,
// ...) need this declaration. The macro specialises a Qt template, hence its place at global
// scope, outside the unnamed namespace and ahead of the class.
Q_DECLARE_METATYPE(Geste)

class TestCommandes : public QObject {
    Q_OBJECT

    std::unique_ptr<TFariboleurForm> m_fiche;

    // Valid from init() to cleanup(): m_fiche is empty outside a test, and the three helpers below
    // go through this reference.
    TFariboleurForm& Fiche() { return *m_fiche; }
    QByteArray Memo() { return aide::Memo(Fiche()); }
    QStringList Mots() { return aide::Mots(Fiche()); }
    // Sets up the list directly, without going through a command. The selection holds zero-based
    // indices and is empty by default.
    void Remplit(const QStringList& mots, const QList<int>& selection = {}) {
        aide::Remplit(Fiche(), mots, selection);
    }
    // Replaces the content through real key events, as setText() would skip the key handling of
    // the edit box. It leaves the focus in that box, so a test that needs the focus elsewhere must
    // move it afterwards. Inside this class a plain Tape means this function; the helper that
    // sends one key to a window has to be written aide::Tape.
    static void Tape(QLineEdit* edition, const QString& texte) {
        edition->setFocus();
        edition->clear();
        QTest::keyClicks(edition, texte);
    }

private slots:
    // Qt Test runs this once before the first init(), so the application is prepared before any
    // form is built.
    void initTestCase() { plateforme::PrepareApplication(*qApp); }

    // Runs before each data row as well as each plain test, so no row inherits the words, text,
    // undo steps or options of the one before.
    void init() {
        m_fiche = std::make_unique<TFariboleurForm>();
        // The form is the parent and so the owner of the dialog: destroying the form destroys the
        // dialog. Nothing here may delete OptionsForm itself.
        OptionsForm = new TOptionsForm(m_fiche.get());
        QVERIFY(aide::Montre(*m_fiche));
        // The count of the last step: no command below may touch it.
        m_fiche->NbMotsLbl->setText(QStringLiteral("42"));
    }

    // A box no answer awaited (the helper closes it after a while), or an answer no box used, fails the test.
    void cleanup() {
        // The report is read first and the form destroyed next, with the checks last: a failing
        // QVERIFY returns at once, and in this order it cannot leave the form alive for the next
        // test.
        const QString bilan = aide::Bilan();
        m_fiche.reset();
        // The global pointer must be null again once the form has taken its dialog with it; a
        // dangling one would be used by the next test.
        QVERIFY(!OptionsForm);
        QVERIFY2(bilan.isEmpty(), qPrintable(bilan));
    }

    // The delete command, by its button and by the list's keys on release, whatever the modifiers.
    void supprimer_data() {
        // One row is one deletion: the starting words, the indices selected, the trigger and the
        // words left. Rows whose key must do nothing expect the starting list back.
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<int>("touche"); // 0: the button
        QTest::addColumn<Qt::KeyboardModifiers>("modificateurs");
        QTest::addColumn<QStringList>("apres");
        const QStringList abcde{"a", "b", "c", "d", "e"};
        // Indices 1, 2 and 4 are b, c and e, leaving a and d. The gap matters: a deletion going
        // upwards without allowing for the shift would remove b at 1, then d at 2 of the shortened
        // list a, c, d, e.
        const QList<int> bce{1, 2, 4};
        const QStringList ad{"a", "d"};
        const Qt::KeyboardModifiers aucun;
        QTest::newRow("bouton: b, c et e") << abcde << bce << 0 << aucun << ad;
        QTest::newRow("bouton: tout")
            << QStringList{"a", "b", "c"} << QList<int>{0, 1, 2} << 0 << aucun << QStringList();
        QTest::newRow("bouton: rien de selectionne") << abcde << QList<int>() << 0 << aucun << abcde;
        QTest::newRow("bouton: liste vide") << QStringList() << QList<int>() << 0 << aucun << QStringList();
        QTest::newRow("Suppr") << abcde << bce << int(Qt::Key_Delete) << aucun << ad;
        QTest::newRow("S") << abcde << bce << int(Qt::Key_S) << aucun << ad;
        QTest::newRow("F4") << abcde << bce << int(Qt::Key_F4) << aucun << ad;
        // The column type must match exactly, and Qt::ShiftModifier alone is a
        // Qt::KeyboardModifier, hence the conversion. Two modifiers joined with |, as in the
        // Ctrl+Maj+F4 row, already give Qt::KeyboardModifiers.
        QTest::newRow("Maj+Suppr") << abcde << bce << int(Qt::Key_Delete)
                                   << Qt::KeyboardModifiers(Qt::ShiftModifier) << ad;
        QTest::newRow("Maj+S") << abcde << bce << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << ad;
        QTest::newRow("Ctrl+S") << abcde << bce << int(Qt::Key_S)
                                << Qt::KeyboardModifiers(Qt::ControlModifier) << ad;
        QTest::newRow("Ctrl+Maj+F4") << abcde << bce << int(Qt::Key_F4)
                                     << (Qt::ControlModifier | Qt::ShiftModifier) << ad;
        // The list's search by first letter must not move the selection onto a word in s first.
        const QStringList motsEnS{"alpha", "beta", "sigma", "sol"};
        // With alpha selected, deletion must leave beta, sigma and sol. Had the press of S moved
        // the selection to sigma, the release would have removed sigma and kept alpha.
        QTest::newRow("S, des mots en s plus bas")
            << motsEnS << QList<int>{0} << int(Qt::Key_S) << aucun << QStringList{"beta", "sigma", "sol"};
        QTest::newRow("Maj+S, des mots en s plus bas")
            << motsEnS << QList<int>{1} << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << QStringList{"alpha", "sigma", "sol"};
        QTest::newRow("Suppr sur une liste vide")
            << QStringList() << QList<int>() << int(Qt::Key_Delete) << aucun << QStringList();
        // Neighbours of the three codes, and '.', whose Qt code is Delete's virtual-key code.
        for (const auto& [nom, touche] : {std::pair{"R", Qt::Key_R},
                                          {"T", Qt::Key_T},
                                          {"F3", Qt::Key_F3},
                                          {"F6", Qt::Key_F6},
                                          {"Inser", Qt::Key_Insert},
                                          {"point", Qt::Key_Period},
                                          {"Retour arriere", Qt::Key_Backspace}})
            QTest::newRow(nom) << abcde << bce << int(touche) << aucun << abcde;
    }
    void supprimer() {
        QFETCH(QStringList, mots);
        QFETCH(QList<int>, selection);
        QFETCH(int, touche);
        QFETCH(Qt::KeyboardModifiers, modificateurs);
        QFETCH(QStringList, apres);
        auto& f = Fiche();
        Remplit(mots, selection);
        // Zero is no key code in Qt, so it can stand for the button in the same integer column.
        if (touche == 0) {
            QTest::mouseClick(f.KillSBtn, Qt::LeftButton);
        } else {
            f.ResListe->setFocus();
            // Press and release are sent separately so that the list can be compared in between:
            // it must still be whole after the press, which proves that the deletion belongs to
            // the release.
            QTest::keyPress(f.ResListe, Qt::Key(touche), modificateurs);
            QCOMPARE(Mots(), mots);
            QTest::keyRelease(f.ResListe, Qt::Key(touche), modificateurs);
        }
        QCOMPARE(Mots(), apres);
        // init() wrote 42, a number that matches none of these lists, so a command that recounted
        // the words would show up here.
        QCOMPARE(f.NbMotsLbl->text(), QStringLiteral("42"));
    }

    // A key held down sends repeated releases: only the real one deletes.
    void toucheMaintenue_data() {
        QTest::addColumn<int>("touche");
        QTest::newRow("Suppr") << int(Qt::Key_Delete);
        QTest::newRow("S") << int(Qt::Key_S);
        QTest::newRow("F4") << int(Qt::Key_F4);
    }
    void toucheMaintenue() {
        QFETCH(int, touche);
        auto& f = Fiche();
        Remplit({"a", "b", "c"}, {1});
        f.ResListe->setFocus();
        QTest::keyPress(f.ResListe, Qt::Key(touche));
        for (int i = 0; i < 3; ++i) {
            // QTest::keyRelease() makes an ordinary release, so the repeated ones are built by
            // hand; the last argument, true, marks them as auto-repeat. sendEvent() delivers
            // before it returns, which lets the event live on the stack.
            QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(f.ResListe, &relache);
            QCOMPARE(Mots(), (QStringList{"a", "b", "c"}));
            QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(f.ResListe, &appui);
        }
        // The first release without the repeat mark deletes b, and nothing more: a and c remain
        // even though three repeated releases came before it.
        QTest::keyRelease(f.ResListe, Qt::Key(touche));
        QCOMPARE(Mots(), (QStringList{"a", "c"}));
    }

    // While generating, Delete removes the word the last step listed; the next steps go on as usual.
    void supprimerEnGenerant() {
        auto& f = Fiche();
        f.MemoSource->SetText("le chat dort sur le tapis");
        // Set before the click that starts the timer, so that no step can slip in between the
        // start and the calls below.
        f.ZeTimer->setInterval(UneHeure); // steps are driven by hand
        QTest::mouseClick(f.FaribolerSBtn, Qt::LeftButton);
        QVERIFY(f.ZeTimer->Enabled());
        f.ZeTimerTimer();
        f.ZeTimerTimer();
        // Two steps list two words, and the second becomes the current item at index 1. That is
        // the word the Delete key will act on.
        QCOMPARE(Mots(), (QStringList{"le", "chapisurtat"}));
        QCOMPARE(f.ResListe->ItemIndex(), 1);

        f.ResListe->setFocus();
        QTest::keyClick(f.ResListe, Qt::Key_Delete);
        QCOMPARE(Mots(), QStringList{"le"});
        // After the deletion there is no current item and no selection; the neighbouring word does
        // not take over. A second Delete would therefore have nothing to act on.
        QCOMPARE(f.ResListe->ItemIndex(), -1);
        QVERIFY(f.ResListe->SelectedIndices().empty());
        // The list now holds one word, but the label still gives the count of the last step, 2.
        // Only a step rewrites it, and the timer is still enabled to make one.
        QCOMPARE(f.NbMotsLbl->text(), QStringLiteral("2"));
        QVERIFY(f.ZeTimer->Enabled());

        // The third step adds its word "s" at index 1, the place that was freed, and selects it.
        // The count is again 2, this time because two words really are listed.
        f.ZeTimerTimer();
        QCOMPARE(Mots(), (QStringList{"le", "s"}));
        QCOMPARE(f.ResListe->ItemIndex(), 1);
        QCOMPARE(f.ResListe->SelectedIndices(), std::vector<std::int32_t>{1});
        QCOMPARE(f.PositionLbl->text(), QStringLiteral("1"));
        QCOMPARE(f.LettreLbl->text(), QStringLiteral("S"));
        QCOMPARE(f.NbMotsLbl->text(), QStringLiteral("2"));
        f.ZeTimerTimer();
        // The fourth step makes index 0 current, which is "le", a word that was already in the
        // list.
        QCOMPARE(f.ResListe->ItemIndex(), 0);
        QCOMPARE(f.PositionLbl->text(), QStringLiteral("3"));
    }

    // The Options box « Couper aussi les mots à la ponctuation… »: off at first; once ticked and confirmed,
    // the steps and the shuffle cut words at guillemets and no-break spaces of a Windows-1252 text too.
    void separateursUnicode() {
        auto& f = Fiche();
        QVERIFY(!f.Agrement()->SeparateursUnicode());
        // The literal is cut in three because a hexadecimal escape swallows all the hex digits
        // after it: "\xA0chat" would read the c as part of the escape. The bytes are «, a no-break
        // space, chat, a no-break space, », a space, «, chien and ».
        const std::string texte = "\xAB\xA0"
                                  "chat\xA0\xBB \xAB"
                                  "chien\xBB";
        f.MemoSource->SetText(texte);
        f.ZeTimer->setInterval(UneHeure); // steps are driven by hand
        QTest::mouseClick(f.FaribolerSBtn, Qt::LeftButton);
        f.ZeTimerTimer();
        // With the option off the guillemet stays attached to the first word. value(0) gives an
        // empty string on an empty list, so the check fails instead of reading out of range.
        QVERIFY(Mots().value(0).startsWith(QStringLiteral("«")));
        QTest::mouseClick(f.StopSBtn, Qt::LeftButton);
        // Starts as true so that the test fails if the answer below is not run: the check after
        // the dialog expects false.
        bool cocheeAvant = true;
        // An answer has to be registered before the click that opens the dialog, because the click
        // does not return until the dialog is closed; the answer runs meanwhile. The locals
        // captured by reference are still alive for the same reason.
        aide::Repond([&](QWidget*) {
            cocheeAvant = OptionsForm->SeparateursCase->isChecked();
            OptionsForm->SeparateursCase->setChecked(true);
            aide::Clique(OptionsForm, QStringLiteral("OK"));
        });
        QTest::mouseClick(f.OptionsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QVERIFY(!cocheeAvant);
        QVERIFY(f.Agrement()->SeparateursUnicode());

        // The words made with the option off contain guillemets and would fail the loop below if
        // they stayed in the list.
        f.ResListe->Clear();
        QTest::mouseClick(f.FaribolerSBtn, Qt::LeftButton);
        for (int i = 0; i < 8; ++i)
            f.ZeTimerTimer();
        QTest::mouseClick(f.StopSBtn, Qt::LeftButton);
        const QStringList mots = Mots();
        QVERIFY(!mots.isEmpty());
        for (const QString& mot : mots)
            QVERIFY2(!mot.contains(QChar(0xAB)) && !mot.contains(QChar(0xBB)) && !mot.contains(QChar(0xA0)),
                     qPrintable(mot));
        // The text is loaded afresh so that the shuffle starts from the same bytes as the steps
        // did.
        f.MemoSource->SetText(texte);
        QTest::mouseClick(f.MelangeSBtn, Qt::LeftButton);
        // Two words have two possible orders and the draw is not seeded here, so both are
        // accepted. There is no final CR LF because the text had none.
        QVERIFY2(Memo() == "chat\r\nchien" || Memo() == "chien\r\nchat", Memo().constData());
    }

    // The question every time; only Yes empties the list.
    void purger_data() {
        // The reponse column holds either a button's label, with its & mnemonic, or a gesture:
        // "Echap" for Escape and "fermer" for closing the box.
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QStringList>("apres");
        const QStringList mots{"lu", "mi", "re"};
        QTest::newRow("oui") << mots << "&Yes" << QStringList();
        QTest::newRow("non") << mots << "&No" << mots;
        QTest::newRow("Echap") << mots << "Echap" << mots;
        QTest::newRow("fermee") << mots << "fermer" << mots;
        // The title and text of the question are compared for this row too, so the question is
        // expected even when there is nothing to empty.
        QTest::newRow("liste vide") << QStringList() << "&Yes" << QStringList();
    }
    void purger() {
        QFETCH(QStringList, mots);
        QFETCH(QString, reponse);
        QFETCH(QStringList, apres);
        auto& f = Fiche();
        // Index 0 does not exist in an empty list, hence the empty selection in that case.
        Remplit(mots, mots.isEmpty() ? QList<int>() : QList<int>{0});
        aide::BoiteVue vue;
        // Registered before the click, since the question blocks it. The box's title and text are
        // copied into vue so that they can still be compared after the box has gone.
        aide::RepondSelon(reponse, &vue);
        QTest::mouseClick(f.PurgeSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(vue.titre, QStringLiteral("Confirm"));
        QCOMPARE(vue.texte, Purge);
        QCOMPARE(Mots(), apres);
        QCOMPARE(f.NbMotsLbl->text(), QStringLiteral("42"));
    }

    // The selected words go to the end of the source, one a line, in list order.
    void ajouter_data() {
        // The way the source ends decides the line breaks. After "abc" the words are preceded by a
        // CR LF and the result has none at the end; in an empty text, or after a final CR LF, they
        // start at once and the last one is ended by a CR LF.
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<QByteArray>("apres");
        const QStringList cc{"chat", "chien"};
        QTest::newRow("dans abc") << QByteArray("abc") << cc << QList<int>{0, 1}
                                  << QByteArray("abc\r\nchat\r\nchien");
        QTest::newRow("dans un texte vide")
            << QByteArray() << cc << QList<int>{0, 1} << QByteArray("chat\r\nchien\r\n");
        QTest::newRow("apres une fin de ligne")
            << QByteArray("abc\r\n") << cc << QList<int>{0, 1} << QByteArray("abc\r\nchat\r\nchien\r\n");
        QTest::newRow("apres des blancs")
            << QByteArray(" ") << QStringList{"chat"} << QList<int>{0} << QByteArray(" \r\nchat");
        // Indices 2 and 0 are selected in that order, yet chat (0) is added before chien (2), and
        // lapin (1) is left out.
        QTest::newRow("ordre de la liste, pas de la selection")
            << QByteArray("abc") << QStringList{"chat", "lapin", "chien"} << QList<int>{2, 0}
            << QByteArray("abc\r\nchat\r\nchien");
        // With no word to add, not even a line break may be written: "abc" stays "abc".
        QTest::newRow("rien de selectionne") << QByteArray("abc") << cc << QList<int>() << QByteArray("abc");
        QTest::newRow("liste vide") << QByteArray("abc") << QStringList() << QList<int>()
                                    << QByteArray("abc");
    }
    void ajouter() {
        QFETCH(QByteArray, source);
        QFETCH(QStringList, mots);
        QFETCH(QList<int>, selection);
        QFETCH(QByteArray, apres);
        auto& f = Fiche();
        f.MemoSource->SetText(source.toStdString());
        // The reading position is put at 2 after the text is loaded. Adding words at the end must
        // leave it there.
        f.FixePosition(2);
        Remplit(mots, selection);
        // What the list itself reports is kept for the comparison, as the order of the column, {2,
        // 0} in one row, need not be the order the list gives back.
        const std::vector<std::int32_t> selectionnes = f.ResListe->SelectedIndices();
        QTest::mouseClick(f.AjouterSourceSBtn, Qt::LeftButton);
        QCOMPARE(Memo(), apres);
        QCOMPARE(Mots(), mots);
        QCOMPARE(f.ResListe->SelectedIndices(), selectionnes);
        QCOMPARE(f.Position, 2);
        QCOMPARE(f.FichierEnCours->text(), QStringLiteral("(Pas de fichier ouvert)"));
        QCOMPARE(f.NbMotsLbl->text(), QStringLiteral("42"));
    }

    // The pane ends up with the words in some order, one a line, a final CR LF exactly when the text had
    // one; it is hidden while the command runs and shown again.
    void melanger_data() {
        // The order after a shuffle is random, so the rows give the words sorted and the test
        // sorts the result before comparing. The sort is by byte, which is why "Le" comes before
        // "chat".
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("fois");
        QTest::addColumn<QList<QByteArray>>("mots"); // sorted
        QTest::addColumn<bool>("fin");
        // The value expected is what follows the last separator of the text: "dort" for "le chat
        // dort", nothing for "Le chat.\r\n", which ends in separators. With an empty text nothing
        // is read and the earlier value "avant" stays.
        QTest::addColumn<QByteArray>("motCourant"); // after one shuffle
        using L = QList<QByteArray>;
        QTest::newRow("le chat dort")
            << QByteArray("le chat dort") << 1 << L{"chat", "dort", "le"} << false << QByteArray("dort");
        QTest::newRow("Le chat. CR LF")
            << QByteArray("Le chat.\r\n") << 1 << L{"Le", "chat"} << true << QByteArray();
        // The apostrophe separates words and the hyphen does not: this row gives two words, the
        // next one gives one.
        QTest::newRow("aujourd'hui") << QByteArray("aujourd'hui") << 1 << L{"aujourd", "hui"} << false
                                     << QByteArray("hui");
        QTest::newRow("peut-etre") << QByteArray("peut-\xEAtre") << 1 << L{"peut-\xEAtre"} << false
                                   << QByteArray("peut-\xEAtre");
        QTest::newRow("seulement des separateurs")
            << QByteArray(" .\r\n,, ;\t") << 1 << L{} << false << QByteArray();
        QTest::newRow("x") << QByteArray("x") << 1 << L{"x"} << false << QByteArray("x");
        QTest::newRow("la la la") << QByteArray("la la la") << 1 << L{"la", "la", "la"} << false
                                  << QByteArray("la");
        QTest::newRow("vide") << QByteArray() << 1 << L{} << false << QByteArray("avant");
        // The second shuffle starts from the output of the first, with one word to a line. Both
        // occurrences of "le" must survive it.
        QTest::newRow("deux fois, sans fin de ligne")
            << QByteArray("le chat dort sur le tapis") << 2 << L{"chat", "dort", "le", "le", "sur", "tapis"}
            << false << QByteArray("tapis");
        QTest::newRow("deux fois, avec fin de ligne")
            << QByteArray("le chat\r\ndort sur\r\n") << 2 << L{"chat", "dort", "le", "sur"} << true
            << QByteArray();
    }
    void melanger() {
        QFETCH(QByteArray, texte);
        QFETCH(int, fois);
        QFETCH(QList<QByteArray>, mots);
        QFETCH(bool, fin);
        QFETCH(QByteArray, motCourant);
        // Records the text of the pane at the moment it is hidden or shown. An event filter runs
        // before the widget handles the event, and returning false lets the event continue. It
        // overrides a virtual function and has no signals or slots, so this local class does
        // without Q_OBJECT.
        struct Temoin : QObject {
            QList<QByteArray> vus;
            plateforme::MemoSource* memo = nullptr;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Hide || e->type() == QEvent::Show)
                    vus << (e->type() == QEvent::Hide ? "cache:" : "montre:") + Octets(memo->Text());
                return false;
            }
        } temoin;
        auto& f = Fiche();
        f.MemoSource->SetText(texte.toStdString());
        f.FichierEnCours->setText(QStringLiteral("source.txt"));
        // Position 3, letter Q, word "avant", one listed word and a file name: recognisable values
        // for the state around the text. The checks at the end expect them all back, except the
        // current word, which has a column of its own.
        f.FixePosition(3);
        f.LettreCourante = 'Q';
        f.MotCourant = "avant";
        Remplit({"lu"});
        temoin.memo = f.MemoSource;
        // The filter is destroyed when this function returns, before cleanup() destroys the pane,
        // and Qt forgets a destroyed filter. The events of that destruction therefore do not reach
        // it.
        f.MemoSource->installEventFilter(&temoin);

        for (int i = 0; i < fois; ++i) {
            const QByteArray avant = Memo();
            temoin.vus.clear();
            QTest::mouseClick(f.MelangeSBtn, Qt::LeftButton);
            QVERIFY(f.MemoSource->isVisible());
            // Exactly two events, in this order: hidden with the old text, shown with the new one.
            // The text is thus replaced while the pane is out of sight.
            QCOMPARE(temoin.vus, (QList<QByteArray>{"cache:" + avant, "montre:" + Memo()}));
            // After a second shuffle the last word depends on the draw, so the column can predict
            // the first result alone.
            if (i == 0)
                QCOMPARE(Octets(f.MotCourant), motCourant);
        }

        QByteArray resultat = Memo();
        QCOMPARE(resultat.endsWith("\r\n"), fin && !mots.isEmpty());
        // The final CR LF is removed before splitting, otherwise it would count as one more,
        // empty, line.
        if (resultat.endsWith("\r\n"))
            resultat.chop(2);
        // Splitting an empty array gives one empty element, not zero, so a text without words
        // needs its own case.
        QList<QByteArray> lignes = resultat.isEmpty() ? QList<QByteArray>() : resultat.split('\n');
        for (QByteArray& ligne : lignes) {
            if (ligne.endsWith('\r'))
                ligne.chop(1);
        }
        QCOMPARE(lignes.size(), mots.size()); // every line break was a CR LF
        // Six words need five breaks, so five CR. Along with the number of lines, which counts the
        // LF, this shows that neither character occurs alone. The maximum covers zero words, where
        // the subtraction would give -1.
        QCOMPARE(resultat.count('\r'), std::max<qsizetype>(mots.size() - 1, 0));
        std::sort(lignes.begin(), lignes.end());
        // Sorted lists are compared, so a word lost, doubled or altered shows up whatever the
        // order drawn.
        QCOMPARE(lignes, mots);
        QCOMPARE(f.Position, 3);
        QCOMPARE(f.PositionLbl->text(), QStringLiteral("3"));
        QCOMPARE(f.LettreCourante, 'Q');
        QCOMPARE(Mots(), QStringList{"lu"});
        QCOMPARE(f.FichierEnCours->text(), QStringLiteral("source.txt"));
    }

    // The draws come from the platform's generator: one per word, bounds 1 to m, nothing else drawn.
    void melangerTireDuGenerateur() {
        auto& f = Fiche();
        const std::string texte = "un deux trois quatre cinq six sept huit\r\n";
        std::vector<std::int32_t> bornes;
        std::string motCourant;
        // The expected result is computed first by calling the shuffle directly from a known seed.
        // The button must give the same result when the generator is put back to that seed.
        plateforme::RandSeed(99);
        const std::string attendu = noyau::MelangeMots(
            texte,
            [&bornes](std::int32_t n) {
                // The wrapper notes the bound of each draw and passes it on unchanged, so the
                // sequence is the one the button's own shuffle must consume.
                bornes.push_back(n);
                return plateforme::Random(n);
            },
            motCourant);
        // One more draw marks where the generator stands after the shuffle. If the button drew
        // once too often or too seldom, its own next draw would differ; the wide range makes a
        // match by chance unlikely.
        const std::int32_t suivant = plateforme::Random(1'000'000);
        // Eight words give eight draws with bounds 1 to 8. The draw with bound 1 has a single
        // outcome but still advances the generator, so leaving it out would change the words that
        // follow.
        QCOMPARE(bornes, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
        QVERIFY(attendu != texte);

        // The second round must give the same result from the same text and seed, which shows that
        // the first leaves nothing behind that affects it.
        for (int fois = 0; fois < 2; ++fois) {
            f.MemoSource->SetText(texte);
            plateforme::RandSeed(99);
            QTest::mouseClick(f.MelangeSBtn, Qt::LeftButton);
            QCOMPARE(Memo(), Octets(attendu));
            QCOMPARE(plateforme::Random(1'000'000), suivant);
        }
    }

    // The integer text of the edit box, read on OK; an invalid one leaves the dialog open as typed.
    void conversion_data() {
        // A leading blank, a sign and a $ for hexadecimal are accepted; a trailing blank, an empty
        // text or a prefix without digits is not. For invalid rows valeur is a placeholder that is
        // not compared.
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<int>("valeur");
        QTest::newRow("blanc puis 7") << " 7" << true << 7;
        QTest::newRow("+7") << "+7" << true << 7;
        QTest::newRow("-3") << "-3" << true << -3;
        QTest::newRow("$A") << "$A" << true << 10;
        QTest::newRow("$ff") << "$ff" << true << 255;
        // Hexadecimal is read as a 32-bit pattern: $FFFFFFFF has all its bits set, which is -1 as
        // a signed number. $100000000 needs a 33rd bit and is refused.
        QTest::newRow("$FFFFFFFF") << "$FFFFFFFF" << true << -1;
        QTest::newRow("0") << "0" << true << 0;
        QTest::newRow("2147483647") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int: the plain literal would
        // have a wider type and would not match the column.
        QTest::newRow("-2147483648") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("7 puis blanc") << "7 " << false << 0;
        QTest::newRow("vide") << "" << false << 0;
        QTest::newRow("2147483648") << "2147483648" << false << 0;
        QTest::newRow("-2147483649") << "-2147483649" << false << 0;
        QTest::newRow("$100000000") << "$100000000" << false << 0;
        QTest::newRow("$ seul") << "$" << false << 0;
        QTest::newRow("signe seul") << "-" << false << 0;
        QTest::newRow("abc") << "abc" << false << 0;
    }
    void conversion() {
        QFETCH(QString, texte);
        QFETCH(bool, valide);
        QFETCH(int, valeur);
        auto& f = Fiche();
        // None of the valid rows gives 5, so a 5 afterwards means that the old value was kept.
        f.NbLettres = 5;
        bool ouverte = false;
        QString tape;
        aide::BoiteVue erreur;
        // With an invalid text the click on OK opens the error box, which the second answer below
        // closes before the click returns. The dialog is then still visible, its text can be read,
        // and Annuler has to close it or the outer click would not end.
        aide::Repond([&](QWidget*) {
            Tape(OptionsForm->NbLettresEdit, texte);
            aide::Clique(OptionsForm, QStringLiteral("OK"));
            ouverte = OptionsForm->isVisible();
            tape = OptionsForm->NbLettresEdit->text();
            if (ouverte)
                aide::Clique(OptionsForm, QStringLiteral("Annuler"));
        });
        // Registered for the invalid rows alone, since cleanup() fails a test that leaves an
        // answer unused. It comes second, as its box opens after the dialog.
        if (!valide)
            aide::RepondBouton(QStringLiteral("OK"), &erreur);
        QTest::mouseClick(f.OptionsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(ouverte, !valide);
        // The list is empty here, so even a minimum of 255 brings no question about short words
        // after the dialog.
        QCOMPARE(f.NbLettres, valide ? valeur : 5);
        if (!valide) {
            QCOMPARE(tape, texte);
            QCOMPARE(erreur.titre, QStringLiteral("Le Fariboleur 2"));
            QCOMPARE(erreur.texte, "'" + texte + "' is not a valid integer value.");
        }
    }

    // 1 for OK, -1 for Annuler and Escape, 2 for a close; Enter presses OK wherever the focus is but on
    // Annuler, which it presses.
    void resultats_data() {
        // Each row types 5 over the initial 1, so nbLettres tells whether the entry was taken (5)
        // or dropped (1), independently of the result code.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("geste");
        QTest::addColumn<int>("resultat"); // 0: still open afterwards (then Annuler, -1)
        QTest::addColumn<int>("nbLettres");
        QTest::newRow("OK") << ""
                            << "OK" << 1 << 5;
        QTest::newRow("Annuler") << ""
                                 << "Annuler" << -1 << 1;
        QTest::newRow("case de fermeture") << ""
                                           << "fermer" << 2 << 1;
        // Enter gives 1 and stores 5 from four of these controls and gives -1 from AnnuleSBtn;
        // Escape gives -1 from all five.
        for (const QString focus : {"CheckBox2", "CheckBox3", "NbLettresEdit", "OkBtn", "AnnuleSBtn"}) {
            const bool annule = focus == QLatin1String("AnnuleSBtn");
            QTest::newRow(qPrintable("Entree sur " + focus))
                << focus << "Entree" << (annule ? -1 : 1) << (annule ? 1 : 5);
            QTest::newRow(qPrintable("Echap sur " + focus)) << focus << "Echap" << -1 << 1;
        }
        QTest::newRow("Espace sur Annuler") << "AnnuleSBtn"
                                            << "Espace" << -1 << 1;
        // The numeric keypad sends Key_Enter, a different code from the Key_Return of the main
        // keyboard, so it has a row to itself.
        QTest::newRow("Entree du pave numerique") << "CheckBox3"
                                                  << "Pave" << 1 << 5;
        // With Shift or Ctrl held, Enter must leave the dialog open. The test then presses
        // Annuler, so the 5 typed is dropped and the value stays 1.
        QTest::newRow("Maj+Entree") << "NbLettresEdit"
                                    << "MajEntree" << 0 << 1;
        QTest::newRow("Ctrl+Entree") << "CheckBox2"
                                     << "CtrlEntree" << 0 << 1;
    }
    void resultats() {
        QFETCH(QString, focus);
        QFETCH(QString, geste);
        QFETCH(int, resultat);
        QFETCH(int, nbLettres);
        auto& f = Fiche();
        bool ouverte = false;
        aide::Repond([&](QWidget* modal) {
            // Typing comes first because Tape() takes the focus; the control under test gets it
            // afterwards. An empty name leaves it in the edit box.
            Tape(OptionsForm->NbLettresEdit, QStringLiteral("5"));
            if (!focus.isEmpty())
                OptionsForm->findChild<QWidget*>(focus)->setFocus();
            if (geste == "OK" || geste == "Annuler")
                aide::Clique(modal, geste);
            else if (geste == "fermer")
                aide::Ferme(modal);
            else if (geste == "Entree")
                aide::Tape(modal, Qt::Key_Return);
            else if (geste == "Pave")
                aide::Tape(modal, Qt::Key_Enter, Qt::KeypadModifier);
            else if (geste == "MajEntree")
                aide::Tape(modal, Qt::Key_Return, Qt::ShiftModifier);
            else if (geste == "CtrlEntree")
                aide::Tape(modal, Qt::Key_Return, Qt::ControlModifier);
            else if (geste == "Espace")
                aide::Tape(modal, Qt::Key_Space);
            else
                aide::Tape(modal, Qt::Key_Escape);
            ouverte = modal->isVisible();
            if (ouverte)
                aide::Clique(modal, QStringLiteral("Annuler"));
        });
        // Called directly instead of through the options button, as its return value is what the
        // test compares.
        const int obtenu = OptionsForm->ShowModal();
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(ouverte, resultat == 0);
        // Zero in the table means still open, not a result of the dialog: such a row was closed
        // with Annuler and so returns -1.
        QCOMPARE(obtenu, resultat == 0 ? -1 : resultat);
        QCOMPARE(f.NbLettres, nbLettres);
    }

    // The edit box shows NbLettres at every opening, with the focus, its text selected to be typed over.
    void ouvertures() {
        auto& f = Fiche();
        QString focus;
        QString affiche;
        // Opens the dialog, notes the focus and the text shown before anything is done to them,
        // then carries out the gesture and returns the result. The two notes are overwritten at
        // each opening, so they must be compared before the next one.
        const auto ouvre = [&](const std::function<void(QWidget*)>& geste) {
            aide::Repond([&, geste](QWidget* modal) {
                focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                affiche = OptionsForm->NbLettresEdit->text();
                geste(modal);
            });
            return OptionsForm->ShowModal();
        };

        QCOMPARE(ouvre([](QWidget* modal) {
                     // With the whole "1" selected, typing 7 replaces it and gives 7; otherwise
                     // the digits would combine into 17 or 71.
                     QCOMPARE(OptionsForm->NbLettresEdit->selectedText(), QStringLiteral("1"));
                     aide::Tape(modal, Qt::Key_7); // typed over
                     aide::Tape(modal, Qt::Key_Return);
                 }),
                 1);
        QCOMPARE(focus, QStringLiteral("NbLettresEdit"));
        QCOMPARE(affiche, QStringLiteral("1"));
        QCOMPARE(f.NbLettres, 7);

        // The 9 is cancelled, so the field keeps 7. The box showed 7 on opening, the value
        // confirmed the time before.
        QCOMPARE(ouvre([](QWidget* modal) {
                     Tape(OptionsForm->NbLettresEdit, QStringLiteral("9"));
                     aide::Clique(modal, QStringLiteral("Annuler"));
                 }),
                 -1);
        QCOMPARE(focus, QStringLiteral("NbLettresEdit"));
        QCOMPARE(affiche, QStringLiteral("7"));
        QCOMPARE(f.NbLettres, 7);

        // Changed behind the dialog's back: -12 can appear only if the box is filled from the
        // field when the dialog opens.
        f.NbLettres = -12;
        QCOMPARE(ouvre([](QWidget* modal) { aide::Clique(modal, QStringLiteral("Annuler")); }), -1);
        QCOMPARE(affiche, QStringLiteral("-12"));
        AIDE_VERIFIE_REPONSES();
    }

    // Either check box toggles, warns, and keeps its mark at the next opening; a click anywhere in its
    // rectangle counts, as on the system's check box.
    void casesACocher_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("clavier");
        // Fractions, so that the rows do not depend on the size the box gets from its font or
        // layout. The keyboard row leaves the point empty and does not use it.
        QTest::addColumn<QPointF>("ou"); // fraction of the box's width and height
        QTest::newRow("CheckBox2, sur la marque") << "CheckBox2" << false << QPointF(0.02, 0.5);
        QTest::newRow("CheckBox3, sur la marque") << "CheckBox3" << false << QPointF(0.02, 0.5);
        QTest::newRow("CheckBox2, au bout de la ligne") << "CheckBox2" << false << QPointF(0.99, 0.5);
        QTest::newRow("CheckBox3, loin de la legende") << "CheckBox3" << false << QPointF(0.95, 0.05);
        QTest::newRow("CheckBox3, espace") << "CheckBox3" << true << QPointF();
    }
    void casesACocher() {
        QFETCH(QString, nom);
        QFETCH(bool, clavier);
        QFETCH(QPointF, ou);
        auto* cible = OptionsForm->findChild<QCheckBox*>(nom);
        // The box that is not clicked, watched to make sure that it stays unticked.
        auto* autre = nom == "CheckBox2" ? OptionsForm->CheckBox3 : OptionsForm->CheckBox2;
        QList<bool> marques;
        const auto ouvre = [&](aide::BoiteVue& avertissement) {
            // The mark is read before and after the click. The click itself raises the warning,
            // which the second answer closes with Cancel, and only then does this one go on to
            // press Annuler.
            aide::Repond([&](QWidget* modal) {
                marques << cible->isChecked();
                if (clavier) {
                    cible->setFocus();
                    QTest::keyClick(cible, Qt::Key_Space);
                } else {
                    // The point is given explicitly because mouseClick() would otherwise aim at
                    // the centre. Fractions below 1, truncated to whole pixels, stay inside: 0.99
                    // of a width of 200 is 198, and the last column is 199.
                    QTest::mouseClick(cible, Qt::LeftButton, {},
                                      QPoint(int(ou.x() * cible->width()), int(ou.y() * cible->height())));
                }
                marques << cible->isChecked();
                aide::Clique(modal, QStringLiteral("Annuler"));
            });
            aide::RepondBouton(QStringLiteral("Cancel"), &avertissement);
            return OptionsForm->ShowModal();
        };
        aide::BoiteVue premier;
        aide::BoiteVue second;
        QCOMPARE(ouvre(premier), -1);
        QCOMPARE(ouvre(second), -1);
        AIDE_VERIFIE_REPONSES();
        // Two readings for each opening: unticked then ticked, then still ticked and unticked
        // again. The mark survives although the first dialog ended with Annuler, and neither the
        // warning's Cancel nor that button reverts it.
        QCOMPARE(marques, (QList<bool>{false, true, true, false}));
        QVERIFY(!autre->isChecked());
        for (const aide::BoiteVue* vue : {&premier, &second}) {
            QCOMPARE(vue->titre, QStringLiteral("Warning"));
            QCOMPARE(vue->texte, Inutile);
        }
    }

    // After the dialog (unless Annuler), listed words shorter than the minimum are offered for deletion.
    void purgeDesMotsCourts_data() {
        QTest::addColumn<int>("nbAvant");
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<Geste>("geste");
        QTest::addColumn<QString>("reponse"); // empty: no question expected
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("apres");
        QTest::addColumn<int>("nbApres");
        // Lengths 2, 4, 1 and 11. A minimum of 4 therefore removes "le" and "s" and keeps "chat",
        // which is exactly at the limit.
        const QStringList exemple{"le", "chat", "s", "chapisurtat"};
        const QString de4 =
            QStringLiteral("Désirez-vous supprimer les mots faribolés de moins de4 lettres ?");
        QTest::newRow("4, oui") << 1 << exemple << "4" << Geste::Ok << "&Yes" << de4
                                << QStringList{"chat", "chapisurtat"} << 4;
        // Answering No spares the words but not the setting: the minimum remains 4, as typed.
        QTest::newRow("4, non") << 1 << exemple << "4" << Geste::Ok << "&No" << de4 << exemple << 4;
        QTest::newRow("4, question fermee")
            << 1 << exemple << "4" << Geste::Ok << "fermer" << de4 << exemple << 4;
        QTest::newRow("liste vide") << 1 << QStringList() << "4" << Geste::Ok << ""
                                    << "" << QStringList() << 4;
        // "le" has exactly 2 letters and is not shorter than 2, so no question appears.
        QTest::newRow("aucun mot court") << 1 << QStringList{"le", "chat"} << "2" << Geste::Ok << ""
                                         << "" << QStringList{"le", "chat"} << 2;
        QTest::newRow("annuler") << 1 << exemple << "4" << Geste::Annuler << ""
                                 << "" << exemple << 1;
        // The 9 typed is lost on closing, so the check uses the earlier 4: "chat" stays, whereas a
        // minimum of 9 would have removed it.
        QTest::newRow("case de fermeture: la valeur reste, la question vient")
            << 4 << exemple << "9" << Geste::Fermer << "&Yes" << de4 << QStringList{"chat", "chapisurtat"}
            << 4;
        // Short words next to each other, a and bb, then c and d, and one at the end: a loop that
        // skips the item sliding into a freed place would leave some of them behind.
        QTest::newRow("courts voisins")
            << 1 << QStringList{"a", "bb", "chat", "c", "d", "chien", "e"} << "3" << Geste::Ok << "&Yes"
            << "Désirez-vous supprimer les mots faribolés de moins de3 lettres ?"
            << QStringList{"chat", "chien"} << 3;
        // No word can have fewer than -3 letters, so the value is stored and nothing is asked.
        QTest::newRow("negatif") << 1 << exemple << "-3" << Geste::Ok << ""
                                 << "" << exemple << -3;
        QTest::newRow("au-dela de 101")
            << 1 << exemple << "200" << Geste::Ok << "&Yes"
            << "Désirez-vous supprimer les mots faribolés de moins de200 lettres ?" << QStringList() << 200;
    }
    void purgeDesMotsCourts() {
        QFETCH(int, nbAvant);
        QFETCH(QStringList, mots);
        QFETCH(QString, texte);
        QFETCH(Geste, geste);
        QFETCH(QString, reponse);
        QFETCH(QString, question);
        QFETCH(QStringList, apres);
        QFETCH(int, nbApres);
        auto& f = Fiche();
        f.NbLettres = nbAvant;
        Remplit(mots);
        aide::Repond([&](QWidget* modal) {
            Tape(OptionsForm->NbLettresEdit, texte);
            if (geste == Geste::Ok)
                aide::Clique(modal, QStringLiteral("OK"));
            else if (geste == Geste::Annuler)
                aide::Clique(modal, QStringLiteral("Annuler"));
            else
                aide::Ferme(modal);
        });
        aide::BoiteVue vue;
        // The dialog's answer is registered before the question's, in the order in which the two
        // appear. Rows with an empty reponse expect no question, so their vue is not examined.
        aide::RepondSelon(reponse, &vue);
        QTest::mouseClick(f.OptionsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        if (!reponse.isEmpty()) {
            QCOMPARE(vue.titre, QStringLiteral("Confirm"));
            QCOMPARE(vue.texte, question);
        }
        QCOMPARE(Mots(), apres);
        QCOMPARE(f.NbLettres, nbApres);
        QCOMPARE(f.NbMotsLbl->text(), QStringLiteral("42"));
    }

    // Each destructive command is one step: undone in its widget (Ctrl+Z, or the context menu that names
    // it), the text and the list come back exactly, the words put back selected; redone (Ctrl+Maj+Z or
    // Ctrl+Y), the command's result comes back.
    void annulerRetablir_data() {
        QTest::addColumn<QString>("commande");
        QTest::addColumn<QString>("libelle"); // the step, as the context menu names it
        QTest::addColumn<bool>("parLeMenu");  // undo from the context menu rather than the keys
        QTest::addColumn<int>("retablir");    // the redo key with Ctrl: Z (with Maj) or Y
        QTest::newRow("melange") << "melange"
                                 << "le mélange" << false << int(Qt::Key_Z);
        QTest::newRow("melange, menu") << "melange"
                                       << "le mélange" << true << int(Qt::Key_Y);
        QTest::newRow("mots ajoutes au texte") << "ajout"
                                               << "l'ajout de 3 mots" << true << int(Qt::Key_Z);
        QTest::newRow("suppression") << "suppression"
                                     << "la suppression de 3 mots" << false << int(Qt::Key_Y);
        QTest::newRow("suppression, menu") << "suppression"
                                           << "la suppression de 3 mots" << true << int(Qt::Key_Z);
        QTest::newRow("suppression, mot retrouve entre-temps")
            << "retrouve"
            << "la suppression de 3 mots" << false << int(Qt::Key_Z);
        QTest::newRow("purge") << "purge"
                               << "la purge" << false << int(Qt::Key_Z);
        QTest::newRow("mots courts") << "courts"
                                     << "la suppression des mots de moins de 3 lettres" << true
                                     << int(Qt::Key_Y);
    }
    void annulerRetablir() {
        QFETCH(QString, commande);
        QFETCH(QString, libelle);
        QFETCH(bool, parLeMenu);
        QFETCH(int, retablir);
        auto& f = Fiche();
        const QByteArray texte("Le chat dort, le chien aussi.\r\nLa pluie tombe sur les toits\r\n");
        f.MemoSource->SetText(texte.toStdString());
        // Typed after the text is loaded, so texteAvant includes it and texte does not. The last
        // step of the test tells the two apart.
        QTest::keyClicks(f.MemoSource, "Ah. "); // a typed edit before the command, kept apart from it
        const QByteArray texteAvant = Memo();
        const QStringList mots{"a", "bb", "chat", "c", "dd", "chien"};
        Remplit(mots, {1, 2, 4});
        // The words expected to come back selected are those the command removed: all six after a
        // purge; a, bb, c and dd (0, 1, 3, 4) for those under 3 letters; and bb, chat and dd (1,
        // 2, 4), the initial selection, after a deletion.
        const QList<int> selectionAvant = commande == "purge"    ? QList<int>{0, 1, 2, 3, 4, 5}
                                          : commande == "courts" ? QList<int>{0, 1, 3, 4}
                                                                 : QList<int>{1, 2, 4};
        // The list and the text pane have separate undo steps, so the keys and the menu must go to
        // the widget that the command changed.
        const bool liste = commande != "melange" && commande != "ajout";
        QWidget* cible = liste ? static_cast<QWidget*>(f.ResListe) : f.MemoSource;

        if (commande == "melange") {
            QTest::mouseClick(f.MelangeSBtn, Qt::LeftButton);
        } else if (commande == "ajout") {
            QTest::mouseClick(f.AjouterSourceSBtn, Qt::LeftButton);
        } else if (commande == "suppression" || commande == "retrouve") {
            QTest::mouseClick(f.KillSBtn, Qt::LeftButton);
            if (commande == "retrouve")
                f.ResListe->SetItemIndex(f.ResListe->ChercheOuAjoute("chat", true)); // found again by a step
        } else if (commande == "purge") {
            aide::RepondBouton(QStringLiteral("&Yes"));
            QTest::mouseClick(f.PurgeSBtn, Qt::LeftButton);
        } else {
            // Two boxes follow one another here: the dialog, where 3 becomes the minimum, then the
            // question about the short words.
            aide::Repond([&](QWidget* modal) {
                Tape(OptionsForm->NbLettresEdit, QStringLiteral("3"));
                aide::Clique(modal, QStringLiteral("OK"));
            });
            aide::RepondBouton(QStringLiteral("&Yes"));
            QTest::mouseClick(f.OptionsSBtn, Qt::LeftButton);
        }
        AIDE_VERIFIE_REPONSES();
        const QByteArray texteApres = Memo();
        const QStringList motsApres = Mots();
        // The command must have changed the list if it is a list command and left it alone
        // otherwise. Without this check, a command that did nothing to the list would make the
        // undo look right.
        QCOMPARE(motsApres == mots, !liste);

        // A new menu is made for each look, because its entries name the current steps and change
        // after an undo. The caller owns it: a temporary one lives to the end of the statement,
        // long enough for trigger() to run. Entry 0 undoes and entry 1 redoes.
        const auto menu = [&] {
            return std::unique_ptr<QMenu>(liste ? f.ResListe->CreeMenuContextuel()
                                                : f.MemoSource->CreeMenuContextuel());
        };
        QCOMPARE(menu()->actions().at(0)->text(), "&Annuler " + libelle);
        cible->setFocus();
        if (parLeMenu)
            menu()->actions().at(0)->trigger();
        else
            QTest::keyClick(cible, Qt::Key_Z, Qt::ControlModifier);
        // Text and list are both compared whichever was changed, so an undo that touched the other
        // widget would be noticed.
        QCOMPARE(Memo(), texteAvant);
        QCOMPARE(Mots(), mots);
        if (liste) {
            const std::vector<std::int32_t> choisis = f.ResListe->SelectedIndices();
            QCOMPARE(QList<int>(choisis.begin(), choisis.end()), selectionAvant);
        }
        QCOMPARE(menu()->actions().at(1)->text(), "&Rétablir " + libelle);

        QTest::keyClick(cible, Qt::Key(retablir),
                        retablir == Qt::Key_Z ? Qt::ControlModifier | Qt::ShiftModifier
                                              : Qt::ControlModifier);
        QCOMPARE(Memo(), texteApres);
        // In the "retrouve" case redoing removes bb, chat and dd again, including the chat found
        // in between, so the result differs from motsApres, which still contained it.
        QCOMPARE(Mots(), commande == "retrouve" ? (QStringList{"a", "c", "chien"}) : motsApres);
        // One step back again, then the typed edit before it.
        QTest::keyClick(cible, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Mots(), mots);
        QCOMPARE(Memo(), texteAvant);
        // One further undo takes back the whole of "Ah. ", which shows that the typing is a single
        // step and was not merged with the command. For a list command that edit belongs to the
        // other widget, so it is not tried.
        if (!liste) {
            QTest::keyClick(cible, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(Memo(), texte);
        }
    }

    // Start-up creates the options dialog hidden, and the options button opens that one.
    void demarrageCreeLesOptions() {
        // init() has already built a form and a dialog; this makes a second pair, as start-up
        // does, and from here on the test works with the new one.
        CreeFiches();
        QVERIFY(FariboleurForm);
        // Takes ownership of the new form, so it is destroyed with its dialog even if a check
        // below returns early, and before cleanup() requires OptionsForm to be null.
        const std::unique_ptr<TFariboleurForm> principale(FariboleurForm);
        QVERIFY(OptionsForm);
        QVERIFY(!OptionsForm->isVisible());
        QCOMPARE(OptionsForm->windowTitle(), QStringLiteral("Le Fariboleur 2 : Options"));
        // Stays null if no dialog opens, so the final comparison cannot succeed by accident.
        QWidget* ouverte = nullptr;
        aide::Repond([&](QWidget* modal) {
            ouverte = modal;
            aide::Clique(modal, QStringLiteral("Annuler"));
        });
        QTest::mouseClick(principale->OptionsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(ouverte, static_cast<QWidget*>(OptionsForm));
    }

    // Tab reaches every control from the length, Annuler included, and comes back to it.
    void ordreDeTabulation() {
        QStringList ordre;
        aide::Repond([&](QWidget* modal) {
            // Six controls and a seventh reading to see the focus come round: each turn notes the
            // focused control, then sends Tab to it.
            for (int i = 0; i < 7; ++i) {
                ordre << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            aide::Clique(modal, QStringLiteral("Annuler"));
        });
        OptionsForm->ShowModal();
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(ordre, (QStringList{"NbLettresEdit", "CheckBox2", "CheckBox3", "SeparateursCase", "OkBtn",
                                     "AnnuleSBtn", "NbLettresEdit"}));
    }

    // The check runs again on OK with the value unchanged: words kept after a No bring the question back.
    void okSansChangerRedemande() {
        auto& f = Fiche();
        // The same number the edit box will show, so pressing OK confirms it unchanged.
        f.NbLettres = 4;
        Remplit({"le", "chat"});
        // The first round answers No and keeps "le", which has 2 letters against a minimum of 4;
        // the second round meets it again and Yes removes it.
        for (const char* reponse : {"&No", "&Yes"}) {
            aide::RepondBouton(QStringLiteral("OK"));
            aide::RepondBouton(QString::fromLatin1(reponse));
            QTest::mouseClick(f.OptionsSBtn, Qt::LeftButton);
            // Checked inside the loop, so that both answers of one round are used up before the
            // next round registers its own.
            AIDE_VERIFIE_REPONSES();
        }
        QCOMPARE(Mots(), QStringList{"chat"});
        QCOMPARE(f.NbLettres, 4);
    }
};

// Creates the QApplication and runs the private slots. The .moc file is included afterwards
// because the Q_OBJECT class is defined in this source file, and its generated code needs the full
// class definition.
QTEST_MAIN(TestCommandes)
#include "tst_app_commandes.moc"
