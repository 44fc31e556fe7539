// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a user meets it: start-up state, layout, keyboard, hints and the generation tick.
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "FariboleurMF.h"
#include "FariboleurOptions.h"
#include "aide/fenetre.h"
#include "plateforme/application.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/controles/minuterie.h"
#include "plateforme/fiche.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"
#include <QLineEdit>

using plateforme::Etiquette;

// Each test works on a form of its own: init builds and shows it, cleanup destroys it, so no text,
// position, selection or focus passes from one test to the next. A slot whose name ends in _data
// fills the rows for the slot of the same name without that ending.
class TestFenetre : public QObject {
    Q_OBJECT

    std::unique_ptr<TFariboleurForm> m_fiche;

    // Valid between init and cleanup alone; at other times m_fiche is null and must not be
    // dereferenced.
    TFariboleurForm& Fiche() { return *m_fiche; }
    QStringList Mots() { return aide::Mots(Fiche()); }

private slots:
    // Runs once, before init builds the first form, so that every form is made in an application
    // already prepared.
    void initTestCase() { plateforme::PrepareApplication(*qApp); }
    void init() {
        m_fiche = std::make_unique<TFariboleurForm>();
        // The visibility and focus checks below need a window really on screen. When this check
        // fails, QtTest skips the test's body and reports the failure here.
        QVERIFY(aide::Montre(*m_fiche));
    }
    void cleanup() { m_fiche.reset(); }

    void etatAuDemarrage() {
        auto& f = Fiche();
        QCOMPARE(f.windowTitle(), QStringLiteral("Le Fariboleur 2"));
        QCOMPARE(f.PositionLbl->text(), QStringLiteral("1"));
        QCOMPARE(f.FichierEnCours->text(), QStringLiteral("(Pas de fichier ouvert)"));
        QCOMPARE(f.FichierSauvegarde->text(), QStringLiteral("(Pas de fichier de sauvegarde)"));
        QCOMPARE(f.NbMotsLbl->text(), QStringLiteral("0"));
        QCOMPARE(f.LettreLbl->text(), QStringLiteral(" "));
        // Position counts from 1, and PositionLbl shows the same number; LettreCourante starts at
        // 0 because no letter has been read yet.
        QCOMPARE(f.Position, 1);
        QCOMPARE(f.NbLettres, 1);
        QCOMPARE(f.LettreCourante, 0);
        QVERIFY(f.MotCourant.empty());
        QCOMPARE(f.ResListe->Count(), 0);
        // Several words can be selected while the form is idle. Starting generation turns this
        // off, which the tick tests below rely on.
        QVERIFY(f.ResListe->MultiSelect());
        QVERIFY(!f.ZeTimer->Enabled());
        QCOMPARE(f.ZeTimer->interval(), 500);
        QVERIFY(f.MemoSource->Text().empty());
        QCOMPARE(QApplication::focusWidget(), f.MemoSource);
        // These are the buttons that generation hides. Stop and Hasard stay visible in both modes
        // and so are checked apart.
        for (QWidget* bouton : f.BoutonsModeInactif())
            QVERIFY2(bouton->isVisible(), qPrintable(bouton->objectName()));
        QVERIFY(f.StopSBtn->isVisible());
        QVERIFY(f.HasardSBtn->isVisible());
    }

    // The rectangles are relative to the client area and given before any screen scaling;
    // disposition applies the scale itself, so the same rows serve at every screen scale.
    void disposition_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("OuvreSBtn") << "OuvreSBtn" << QRect(144, 384, 80, 50);
        QTest::newRow("SauverMotsSBtn") << "SauverMotsSBtn" << QRect(520, 384, 80, 50);
        QTest::newRow("KillSBtn") << "KillSBtn" << QRect(688, 136, 49, 33);
        QTest::newRow("StopSBtn") << "StopSBtn" << QRect(688, 200, 49, 97);
        QTest::newRow("MelangeSBtn") << "MelangeSBtn" << QRect(8, 200, 49, 97);
        QTest::newRow("OptionsSBtn") << "OptionsSBtn" << QRect(688, 72, 49, 33);
        QTest::newRow("SauverSourceSBtn") << "SauverSourceSBtn" << QRect(144, 440, 80, 50);
        QTest::newRow("HasardSBtn") << "HasardSBtn" << QRect(688, 328, 49, 33);
        QTest::newRow("AjouterSourceSBtn") << "AjouterSourceSBtn" << QRect(464, 448, 80, 50);
        QTest::newRow("PurgeSBtn") << "PurgeSBtn" << QRect(568, 447, 80, 50);
        QTest::newRow("MemoSource") << "MemoSource" << QRect(64, 128, 300, 241);
        QTest::newRow("ResListe") << "ResListe" << QRect(376, 128, 300, 241);
        QTest::newRow("FaribolerSBtn") << "FaribolerSBtn" << QRect(284, 384, 177, 49);
    }
    void disposition() {
        QFETCH(QString, nom);
        QFETCH(QRect, rect);
        // Found by object name, which must be spelled exactly as in the rows. An unknown name
        // gives null, and the check on the next line ends the row before it is used.
        auto* w = Fiche().Client()->findChild<QWidget*>(nom);
        QVERIFY(w);
        const double e = plateforme::EchelleEcran();
        // Each of the four numbers is scaled and rounded on its own. At a scale of 1.25 the row
        // (688, 136, 49, 33) becomes (860, 170, 61, 41), since 61.25 and 41.25 round down.
        const auto s = [e](int v) { return qRound(v * e); };
        QCOMPARE(w->geometry(), QRect(s(rect.x()), s(rect.y()), s(rect.width()), s(rect.height())));
    }

    // A file name keeps its label's width, elided in the middle, whole in the hint and the caption; other
    // labels keep their left edge and grow to the right.
    void etiquettesDeFichierElidees() {
        auto& f = Fiche();
        // Taken before the text changes: the path is much wider than the label, so a label that
        // grew with its text would no longer match this rectangle.
        const QRect avant = f.FichierEnCours->geometry();
        const QString chemin = QStringLiteral("/un/tres/long/chemin/vers/la/comédie/humaine/balzac.txt");
        f.FichierEnCours->setText(chemin);
        QCOMPARE(f.FichierEnCours->geometry(), avant);
        QVERIFY(!f.FichierEnCours->geometry().intersects(f.FichierSauvegarde->geometry()));
        QCOMPARE(f.FichierEnCours->text(), chemin);
        QCOMPARE(f.FichierEnCours->toolTip(), chemin);
        const QString affiche = f.FichierEnCours->TexteAffiche();
        // Both ends of the path must survive, which rules out eliding on the left or on the right.
        // The mark in the middle may be the single character U+2026 or three dots, and either
        // passes.
        QVERIFY2(affiche.startsWith(u'/') && affiche.endsWith(QStringLiteral("balzac.txt")) &&
                     (affiche.contains(QChar(0x2026)) || affiche.contains(QStringLiteral("..."))),
                 qPrintable(affiche));
        // The elided text is measured in the label's own font: it must fit the width without being
        // clipped.
        QVERIFY(f.FichierEnCours->fontMetrics().horizontalAdvance(affiche) <= f.FichierEnCours->width());
        // A label that is not for a file name behaves the other way round: its left edge stays and
        // its width follows the text, here from one digit to nine.
        const int gauche = f.NbMotsLbl->x();
        f.NbMotsLbl->setText(QStringLiteral("123456789"));
        QCOMPARE(f.NbMotsLbl->x(), gauche);
        QCOMPARE(f.NbMotsLbl->width(), f.NbMotsLbl->sizeHint().width());
    }

    // Every control that runs a command takes the focus by Tab, in the stored form's order, and back.
    void ordreDeTabulation() {
        auto& f = Fiche();
        // Thirteen widgets. The loop presses Tab thirteen times and takes the index modulo 13, so
        // the last press, i = 13, expects ordre.at(0) and proves that the chain closes on the
        // memo.
        const QList<QWidget*> ordre = {
            f.MemoSource,       f.ResListe,       f.FaribolerSBtn,     f.MelangeSBtn, f.OuvreSBtn,
            f.SauverSourceSBtn, f.SauverMotsSBtn, f.AjouterSourceSBtn, f.PurgeSBtn,   f.OptionsSBtn,
            f.KillSBtn,         f.StopSBtn,       f.HasardSBtn};
        QCOMPARE(QApplication::focusWidget(), f.MemoSource);
        for (qsizetype i = 1; i <= ordre.size(); ++i) {
            // The key goes to whichever widget has the focus at that moment, as a real keyboard
            // would send it; each step therefore depends on the one before.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), ordre.at(i % ordre.size()));
        }
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are given here.
        QTest::keyClick(f.MemoSource, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f.HasardSBtn);
        // The Tab keys sent to the memo must have moved the focus without also being typed into
        // the text.
        QVERIFY(f.MemoSource->Text().find('\t') == std::string::npos);
        // A click does not take the focus from the pane or the list.
        for (auto* bouton : f.Client()->findChildren<plateforme::BoutonRapide*>())
            QCOMPARE(bouton->focusPolicy(), Qt::TabFocus);
    }

    // The focus shows on a speed button and on an empty list: the focused drawing differs from the other.
    void focusVisible_data() {
        QTest::addColumn<QString>("nom");
        QTest::newRow("OuvreSBtn") << "OuvreSBtn";
        QTest::newRow("KillSBtn") << "KillSBtn";
        QTest::newRow("ResListe vide") << "ResListe";
    }
    void focusVisible() {
        QFETCH(QString, nom);
        auto& f = Fiche();
        auto* w = f.Client()->findChild<QWidget*>(nom);
        QVERIFY(w);
        // The focus is first put on the memo so that the first picture surely shows the widget
        // without it. In every row the widget tested is another one.
        f.MemoSource->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f.MemoSource);
        const QImage sans = w->grab().toImage();
        w->setFocus(Qt::TabFocusReason);
        // The picture is taken after the application reports the new focus; grabbed earlier, it
        // could still show the unfocused drawing and fail for no good reason.
        QTRY_COMPARE(QApplication::focusWidget(), w);
        const QImage avec = w->grab().toImage();
        QVERIFY(sans != avec);
    }

    // Enter or Space on a focused speed button presses it.
    void toucheSurBoutonLePresse_data() {
        QTest::addColumn<int>("touche");
        QTest::newRow("Entrée") << int(Qt::Key_Return);
        QTest::newRow("Espace") << int(Qt::Key_Space);
    }
    void toucheSurBoutonLePresse() {
        QFETCH(int, touche);
        auto& f = Fiche();
        QSignalSpy clics(f.HasardSBtn, &QAbstractButton::clicked);
        // The focus is set from code because a click does not give it to a speed button, whose
        // policy is Tab only.
        f.HasardSBtn->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.HasardSBtn, static_cast<Qt::Key>(touche));
        QCOMPARE(clics.count(), 1);
    }

    // In the memo, Enter breaks the line with CR LF and must not reach the default button: the
    // timer still off shows that generation did not start.
    void entreeDansLeMemoVaALaLigne() {
        auto& f = Fiche();
        QTest::keyClicks(f.MemoSource, QStringLiteral("ab"));
        QTest::keyClick(f.MemoSource, Qt::Key_Return);
        QTest::keyClicks(f.MemoSource, QStringLiteral("c"));
        QCOMPARE(f.MemoSource->Text(), std::string("ab\r\nc"));
        QVERIFY(!f.ZeTimer->Enabled());
    }

    void entreeDansLaListeOuSurLeBoutonFaribole_data() {
        QTest::addColumn<QString>("cible");
        QTest::newRow("liste") << "ResListe";
        QTest::newRow("bouton") << "FaribolerSBtn";
    }
    // Enter in the list reaches the Fariboler button, the form's default one; on the button itself
    // it is a plain press. Both must give exactly one click.
    void entreeDansLaListeOuSurLeBoutonFaribole() {
        QFETCH(QString, cible);
        auto& f = Fiche();
        // The text must be there before Enter is pressed: with a blank pane the start command
        // would ask for a file instead of starting.
        f.MemoSource->SetText("le chat");
        auto* w = f.Client()->findChild<QWidget*>(cible);
        w->setFocus();
        QSignalSpy clics(f.FaribolerSBtn, &QPushButton::clicked);
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(clics.count(), 1);
        QVERIFY(f.ZeTimer->Enabled());
        QVERIFY(!f.FaribolerSBtn->isVisible());
        // While generating the button is hidden: Enter in the list does nothing.
        f.ResListe->setFocus();
        QTest::keyClick(f.ResListe, Qt::Key_Return);
        QCOMPARE(clics.count(), 1);
        // Stopped by the form's own command, so the timer is not running when cleanup destroys the
        // form.
        f.StopSBtnClick();
    }

    void bulles_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("bulle");
        const QString aucune;
        QTest::newRow("PurgeSBtn") << "PurgeSBtn"
                                   << "Purger la liste des mots (Alt+P)";
        QTest::newRow("SauverSourceSBtn") << "SauverSourceSBtn"
                                          << "Sauver le texte source (Alt+T)";
        // These labels must have no hint at all. The null string of aucune compares equal to an
        // empty one, so either passes.
        for (const char* nom : {"Label1", "Label3", "Label5", "MotsTrouves", "PositionLbl", "LettreLbl"})
            QTest::newRow(nom) << nom << aucune;
        // A file name's label holds the whole name in its hint.
        QTest::newRow("FichierEnCours") << "FichierEnCours"
                                        << "(Pas de fichier ouvert)";
        QTest::newRow("FichierSauvegarde") << "FichierSauvegarde"
                                           << "(Pas de fichier de sauvegarde)";
        QTest::newRow("NbMotsLbl") << "NbMotsLbl"
                                   << "Nombre de mots dans la liste";
        QTest::newRow("Label4") << "Label4"
                                << "Position de la dernière lettre sélectionnée";
        // The name is looked up as an object name, so its spelling here has to be the one the form
        // uses.
        QTest::newRow("Lable6") << "Lable6"
                                << "Dernière lettre sélectionnée";
        QTest::newRow("MemoSource")
            << "MemoSource"
            << "Fenêtre du fichier source : entrez ou chargez le texte ou les mots à fariboler";
        QTest::newRow("ResListe") << "ResListe"
                                  << "Liste des mots créés";
        QTest::newRow("FaribolerSBtn") << "FaribolerSBtn"
                                       << "Fariboler (F5)";
        QTest::newRow("OuvreSBtn") << "OuvreSBtn"
                                   << "Ouvrir un fichier (texte !) à fariboler (Ctrl+O)";
        QTest::newRow("SauverMotsSBtn") << "SauverMotsSBtn"
                                        << "Sauver le fichier de résultat (Alt+L)";
        QTest::newRow("KillSBtn") << "KillSBtn"
                                  << "Supprimer les mots sélectionnés (Alt+X)";
        QTest::newRow("StopSBtn") << "StopSBtn"
                                  << "Stopper le faribolage (Échap)";
        QTest::newRow("MelangeSBtn") << "MelangeSBtn"
                                     << "Mélanger les mots (Alt+M)";
        QTest::newRow("OptionsSBtn") << "OptionsSBtn"
                                     << "Options (Alt+O)";
        QTest::newRow("HasardSBtn") << "HasardSBtn"
                                    << "Réinitialiser aléatoirement la position dans le texte (Alt+H)";
        QTest::newRow("AjouterSourceSBtn") << "AjouterSourceSBtn"
                                           << "Ajouter les mots sélectionnés au texte source (Alt+A)";
    }
    void bulles() {
        QFETCH(QString, nom);
        QFETCH(QString, bulle);
        auto* w = Fiche().Client()->findChild<QWidget*>(nom);
        QVERIFY(w);
        QCOMPARE(w->toolTip(), bulle);
        // Each control in the table must also have an accessible name for screen readers; labels
        // are let off, as their text speaks for them.
        QVERIFY2(!w->accessibleName().isEmpty() || qobject_cast<Etiquette*>(w), qPrintable(nom));
    }
    void label2AUneBulle() { QVERIFY(!Fiche().Label2->toolTip().isEmpty()); }

    // The worked example: le, chapisurtat, s, then le again, with the labels of each step.
    void tickExempleTravaille() {
        auto& f = Fiche();
        // The rows fit a walk that jumps from each letter read to its next occurrence, wrapping at
        // the end. From 3, "cha" jumps from a(6) to a(22), "pis" from s(25) to s(14), "ur" back to
        // r(11), t(12) to t(21), a(22) to a(6), t(7) to t(12); the space at 13 ends "chapisurtat".
        f.MemoSource->SetText("le chat dort sur le tapis");
        struct Pas {
            const char* liste;
            int courant;
            const char* position;
            const char* lettre;
            const char* nombre;
        };
        // The fourth step finds "le" again: the list and its count stay at 3, while the selection
        // goes back to index 0. A word already listed is shown, not added twice.
        const Pas attendus[] = {{"le", 0, "3", "E", "1"},
                                {"le chapisurtat", 1, "13", "T", "2"},
                                {"le chapisurtat s", 2, "1", "S", "3"},
                                {"le chapisurtat s", 0, "3", "E", "3"}};
        f.FaribolerSBtnClick();
        for (const Pas& pas : attendus) {
            // Called directly, without returning to the event loop, so the timer now running
            // cannot slip in a step of its own between two checks.
            f.ZeTimerTimer();
            QCOMPARE(Mots().join(' '), QString::fromLatin1(pas.liste));
            QCOMPARE(f.ResListe->ItemIndex(), pas.courant);
            QCOMPARE(f.ResListe->SelectedIndices(), std::vector<std::int32_t>{pas.courant});
            QCOMPARE(f.PositionLbl->text(), QString::fromLatin1(pas.position));
            QCOMPARE(f.LettreLbl->text(), QString::fromLatin1(pas.lettre));
            QCOMPARE(f.NbMotsLbl->text(), QString::fromLatin1(pas.nombre));
        }
    }

    void tickSuitLeMinuteur() {
        auto& f = Fiche();
        f.MemoSource->SetText("le chat dort sur le tapis");
        f.FaribolerSBtnClick();
        // Here the real timer does the work. At 500 ms a tick, two words need about one second;
        // the five seconds leave room for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(f.ResListe->Count(), 2, 5000);
        f.StopSBtnClick();
    }

    void motTropCourtPasListe() {
        auto& f = Fiche();
        f.MemoSource->SetText("le chat dort sur le tapis");
        // Puts the list in the selection mode that generation uses, without starting the timer;
        // the steps are then made by hand.
        f.ResListe->SetMultiSelect(false);
        f.ZeTimerTimer(); // le
        // Raised after "le" is listed: a word already in the list stays, while the one-letter "s"
        // of the third step is now refused. The selection and the count do not change, but the
        // position still moves on to 1.
        f.NbLettres = 3;
        f.ZeTimerTimer(); // chapisurtat
        f.ZeTimerTimer(); // s: too short
        QCOMPARE(Mots(), QStringList({"le", "chapisurtat"}));
        QCOMPARE(f.ResListe->ItemIndex(), 1);
        QCOMPARE(f.NbMotsLbl->text(), QStringLiteral("2"));
        QCOMPARE(f.PositionLbl->text(), QStringLiteral("1"));
    }

    // The memo stays editable while generating: a text cut, emptied or left without a letter between two
    // ticks must neither crash nor hang.
    void texteModifieEntreDeuxTicks_data() {
        QTest::addColumn<QByteArray>("nouveau");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("mots");
        // The position, 13, is past the two characters of the new text: the walk starts again at
        // 1, reads "bu" and, at the end of the text, comes back to 1.
        QTest::newRow("plus court que la position") << QByteArray("bu") << "1"
                                                    << "chapisurtat bu";
        // With no letter to read, the step leaves the position at 13 and the list as it was; the
        // same holds for a text made of separators.
        QTest::newRow("vide") << QByteArray() << "13"
                              << "chapisurtat";
        QTest::newRow("seulement des separateurs") << QByteArray(" .,\r\n ;") << "13"
                                                   << "chapisurtat";
    }
    void texteModifieEntreDeuxTicks() {
        QFETCH(QByteArray, nouveau);
        QFETCH(QString, position);
        QFETCH(QString, mots);
        auto& f = Fiche();
        f.MemoSource->SetText("le chat dort sur le tapis");
        // Position 4 is the c of "chat", so the first step gives "chapisurtat" without going
        // through "le".
        f.FixePosition(4);
        f.ResListe->SetMultiSelect(false);
        f.ZeTimerTimer(); // chapisurtat, next position 13
        f.MemoSource->SetText(nouveau.toStdString());
        f.ZeTimerTimer();
        QCOMPARE(f.PositionLbl->text(), position);
        QCOMPARE(Mots().join(' '), mots);
        QCOMPARE(f.NbMotsLbl->text(), QString::number(Mots().size()));
    }

    // The member and its label must move together, so both are checked after a change.
    void fixePosition() {
        auto& f = Fiche();
        f.FixePosition(7);
        QCOMPARE(f.Position, 7);
        QCOMPARE(f.PositionLbl->text(), QStringLiteral("7"));
        f.FixePosition(1);
        QCOMPARE(f.PositionLbl->text(), QStringLiteral("1"));
    }

    // Labels that take the dialog's font size themselves to their text after the form is scaled: the
    // options line reads "Taille minimale des mots :", the edit box, "lettres", none over another.
    void optionsEtiquettesEntieres() {
        // The dialog is built but not shown: sizes and places are settled once its constructor has
        // run.
        TOptionsForm options(&Fiche());
        for (auto* etiquette : {options.Label1, options.Label2})
            QCOMPARE(etiquette->size(), etiquette->sizeHint());
        QVERIFY(options.Label1->geometry().right() < options.NbLettresEdit->geometry().left());
        QVERIFY(options.NbLettresEdit->geometry().right() < options.Label2->geometry().left());
        QVERIFY(options.Label2->geometry().right() < options.width());
    }

    // The "Fariboler" caption is bold, even in a family without a bold face: it takes more ink than the
    // same caption in the regular weight.
    void boutonFaribolerEnGras() {
        QPushButton* bouton = Fiche().FaribolerSBtn;
        QVERIFY(bouton->font().bold());
        // Counts the pixels darker than a quarter of the grey scale in a fresh picture of the
        // button. The same lambda measures both weights, so the frame and background weigh alike
        // in the two counts.
        const auto encre = [bouton] {
            const QImage image = bouton->grab().toImage();
            int sombres = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    sombres += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
            }
            return sombres;
        };
        // The bold count must be taken first, since the font of this very button is then replaced.
        const int gras = encre();
        QFont maigre = bouton->font();
        maigre.setBold(false);
        bouton->setFont(maigre);
        QVERIFY2(gras > encre(), qPrintable(QStringLiteral("%1 dark pixels in bold").arg(gras)));
    }

    // The default button of each form is drawn with the default frame: a dark ring all round, where a
    // plain raised button shows its light top and left edges.
    void cadreDuBoutonParDefaut_data() {
        QTest::addColumn<bool>("options");
        QTest::newRow("Fariboler") << false;
        QTest::newRow("OK des options") << true;
    }
    void cadreDuBoutonParDefaut() {
        QFETCH(bool, options);
        TOptionsForm dialogue(&Fiche());
        QPushButton* bouton = options ? dialogue.OkBtn : Fiche().FaribolerSBtn;
        QVERIFY(bouton->isDefault());
        const QImage image = bouton->grab().toImage();
        const QRgb sombre = bouton->palette().color(QPalette::Shadow).rgb();
        // The top left corner, the middle of the top edge and the middle of the left edge: the
        // places where a raised frame would be light.
        for (const QPoint& p : {QPoint(0, 0), QPoint(image.width() / 2, 0), QPoint(0, image.height() / 2)})
            QVERIFY2(image.pixel(p) == sombre, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }

    // A window made smaller scrolls; its controls do not move.
    void fenetreReduiteDefile() {
        auto& f = Fiche();
        const QRect avant = f.MemoSource->geometry();
        f.resize(400, 300);
        // The scroll bars appear once the resize has been handled by the event loop, hence the
        // wait for the first; the second is then settled too.
        QTRY_VERIFY(f.findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
        QVERIFY(f.findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
        // The geometry is relative to the parent widget, so it tells whether the memo was laid out
        // again, whatever part of the form is scrolled into view.
        QCOMPARE(f.MemoSource->geometry(), avant);
    }
};

// Supplies the main function with a QApplication, which widgets need. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFenetre)
#include "tst_app_fenetre.moc"
