// SPDX-License-Identifier: GPL-3.0-or-later
// The window beyond its stored form: keys, place on the screen kept across runs, files dropped, help, and
// the walk shown in the pane.
#include <QAccessible>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "FariboleurAgrements.h"
#include "FariboleurMF.h"
#include "FariboleurOptions.h"
#include "aide/fenetre.h"
#include "aide/repondeur.h"
#include "plateforme/application.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/controles/minuterie.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"

class TestAgrements : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<TFariboleurForm> m_fiche;

    TFariboleurForm& Cree() {
        m_fiche = std::make_unique<TFariboleurForm>();
        OptionsForm = new TOptionsForm(m_fiche.get());
        return *m_fiche;
    }

    static void Depose(QWidget* cible, QMimeData& donnees, bool accepteAttendu) {
        const QPoint point = cible->rect().center();
        QDragEnterEvent entree(point, Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton,
                               Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &entree);
        QCOMPARE(entree.isAccepted(), accepteAttendu);
        if (!accepteAttendu)
            return;
        QDropEvent depot(QPointF(point), Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &depot);
        QVERIFY(depot.isAccepted());
    }

    QString Ecrit(const QString& nom, const QByteArray& octets) {
        const QString chemin = m_config.filePath(nom);
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
            return {};
        return chemin;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_config.isValid());
        // The settings go to a folder of the test's own, never the user's.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        QVERIFY(Agrements::FichierReglages().startsWith(m_config.path()));
        Agrements::ActiveReglages(true);
        plateforme::PrepareApplication(*qApp);
    }
    void init() { QFile::remove(Agrements::FichierReglages()); }
    void cleanup() {
        const QString bilan = aide::Bilan();
        m_fiche.reset();
        QVERIFY2(bilan.isEmpty(), qPrintable(bilan));
    }

    // Each key runs its command, and only that one, whatever control has the focus; none of them deletes
    // a word released in the list (only Alt+X, the delete button's own key, deletes the selected word).
    void raccourcis_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<bool>("boite");
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<QString>("focus");
        const QStringList tous = {"a", "b", "c"};
        const int alt = Qt::AltModifier;
        const int ctrl = Qt::ControlModifier;
        for (const QString focus : {"ResListe", "MemoSource"}) {
            const auto ligne = [&](const char* nom) {
                return &QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(nom), focus)));
            };
            *ligne("Ctrl+O") << int(Qt::Key_O) << ctrl << "OuvreSBtn" << true << tous << focus;
            *ligne("Alt+T") << int(Qt::Key_T) << alt << "SauverSourceSBtn" << true << tous << focus;
            *ligne("Alt+L") << int(Qt::Key_L) << alt << "SauverMotsSBtn" << true << tous << focus;
            *ligne("F5") << int(Qt::Key_F5) << 0 << "FaribolerSBtn" << false << tous << focus;
            *ligne("Échap") << int(Qt::Key_Escape) << 0 << "StopSBtn" << false << tous << focus;
            *ligne("Alt+H") << int(Qt::Key_H) << alt << "HasardSBtn" << false << tous << focus;
            *ligne("Alt+M") << int(Qt::Key_M) << alt << "MelangeSBtn" << false << tous << focus;
            *ligne("Alt+A") << int(Qt::Key_A) << alt << "AjouterSourceSBtn" << false << tous << focus;
            *ligne("Alt+X") << int(Qt::Key_X) << alt << "KillSBtn" << false << QStringList{"a", "c"} << focus;
            *ligne("Alt+P") << int(Qt::Key_P) << alt << "PurgeSBtn" << true << tous << focus;
            *ligne("Alt+O") << int(Qt::Key_O) << alt << "OptionsSBtn" << true << tous << focus;
            *ligne("F1") << int(Qt::Key_F1) << 0 << "" << true << tous << focus;
        }
    }
    void raccourcis() {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(QString, bouton);
        QFETCH(bool, boite);
        QFETCH(QStringList, mots);
        QFETCH(QString, focus);
        auto& f = Cree();
        QVERIFY(aide::Montre(f));
        f.MemoSource->SetText("un deux trois quatre cinq six sept huit neuf dix");
        aide::Remplit(f, {"a", "b", "c"}, {1});
        auto* cible = f.Client()->findChild<QWidget*>(focus);
        cible->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), cible);
        std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> clics;
        for (auto* b : f.Client()->findChildren<QAbstractButton*>())
            clics.emplace_back(b->objectName(), std::make_unique<QSignalSpy>(b, &QAbstractButton::clicked));
        aide::BoiteVue vue;
        if (boite)
            aide::RepondFermeture(&vue);
        QTest::keyClick(cible, static_cast<Qt::Key>(touche), Qt::KeyboardModifiers(modificateurs));
        AIDE_VERIFIE_REPONSES();
        for (const auto& [nom, spy] : clics)
            QVERIFY2(spy->count() == (nom == bouton ? 1 : 0), qPrintable(nom));
        QCOMPARE(aide::Mots(f), mots);
        if (bouton.isEmpty())
            QCOMPARE(vue.nom, QStringLiteral("BoiteAide"));
    }

    // A command whose button is hidden while generating is not run by its key either.
    void raccourciDUnBoutonCache() {
        auto& f = Cree();
        QVERIFY(aide::Montre(f));
        f.MemoSource->SetText("le chat");
        QTest::keyClick(f.MemoSource, Qt::Key_F5);
        QVERIFY(f.ZeTimer->Enabled());
        QSignalSpy clics(f.OuvreSBtn, &QAbstractButton::clicked);
        QTest::keyClick(f.MemoSource, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(clics.count(), 0);
        QTest::keyClick(f.MemoSource, Qt::Key_Escape);
        QVERIFY(!f.ZeTimer->Enabled());
    }

    // The help names the version, the licence, the keys and the manual pages.
    void aide() {
        auto& f = Cree();
        const QString texte = f.Agrement()->TexteAide();
        for (const Agrements::Raccourci& r : f.Agrement()->Raccourcis())
            QVERIFY2(texte.contains(r.texte.toHtmlEscaped()), qPrintable(r.texte));
        for (const char* mot : {"GPL", "man fariboleur", "man fariboler", "version", "Suppr, S, F4", "Ctrl+Z",
                                "Ctrl+Y", "Ctrl+Maj+Z"})
            QVERIFY2(texte.contains(QLatin1String(mot)), mot);
    }

    // Whatever the screen and its scale, the window opens inside the available area, at its own size.
    void dansLEcran() {
        auto& f = Cree();
        const QSize taille = f.size();
        QVERIFY(aide::Montre(f));
        QTRY_VERIFY(f.screen()->availableGeometry().contains(f.frameGeometry()));
        QCOMPARE(f.size(), taille);
    }

    // A remembered place is taken back when it is still on a screen, moved into the screen when it crosses
    // its edge, and dropped for the stored form's when it is on no screen.
    void placeRetenue_data() {
        QTest::addColumn<QRect>("retenue");
        QTest::addColumn<bool>("maximisee");
        QTest::addColumn<bool>("gardee");
        QTest::addColumn<bool>("taille");
        QTest::newRow("sur l'écran") << QRect(20, 30, 500, 400) << false << true << true;
        QTest::newRow("au bord") << QRect(300, 150, 500, 450) << false << false << true;
        QTest::newRow("hors des écrans") << QRect(5000, 4000, 500, 400) << false << false << false;
        QTest::newRow("maximisée") << QRect(20, 30, 500, 400) << true << true << true;
    }
    void placeRetenue() {
        QFETCH(QRect, retenue);
        QFETCH(bool, maximisee);
        QFETCH(bool, gardee);
        QFETCH(bool, taille);
        {
            QSettings reglages(Agrements::FichierReglages(), QSettings::IniFormat);
            reglages.setValue("fenetre/geometrie", retenue);
            reglages.setValue("fenetre/maximisee", maximisee);
        }
        auto& f = Cree();
        const QRect zone = f.screen()->availableGeometry();
        if (gardee)
            QCOMPARE(f.pos(), retenue.topLeft());
        QCOMPARE(f.size() == retenue.size(), taille);
        QVERIFY(aide::Montre(f));
        QCOMPARE(f.isMaximized(), maximisee);
        if (!maximisee)
            QTRY_VERIFY(zone.contains(f.frameGeometry()));
    }

    // Closing the window keeps its place, its size, the walk's display and the separators' choice for the
    // next run.
    void reglagesGardesALaFermeture() {
        {
            auto& f = Cree();
            QVERIFY(aide::Montre(f));
            f.move(30, 40);
            f.resize(600, 420);
            f.Agrement()->SetMontreParcours(true);
            QVERIFY(!f.Agrement()->SeparateursUnicode());
            f.Agrement()->SetSeparateursUnicode(true);
            QVERIFY(f.close());
        }
        auto& f = Cree();
        QCOMPARE(f.pos(), QPoint(30, 40));
        QCOMPARE(f.size(), QSize(600, 420));
        QVERIFY(f.Agrement()->MontreParcours());
        QVERIFY(!f.Agrement()->SuitParcours());
        QVERIFY(f.Agrement()->SeparateursUnicode());
    }

    // A file dropped on the window or the pane is opened as by Ouvrir, its question included; of several
    // files, the first; nothing while generating.
    void depotDeFichier_data() {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QByteArray>("apres");
        QTest::newRow("fenêtre, pane vide") << "" << QByteArray() << "" << QByteArray("un deux");
        QTest::newRow("pane, remplacé")
            << "MemoSource" << QByteArray("abc") << "&No" << QByteArray("un deux");
        QTest::newRow("liste, ajouté")
            << "ResListe" << QByteArray("abc") << "&Yes" << QByteArray("abcun deux");
    }
    void depotDeFichier() {
        QFETCH(QString, cible);
        QFETCH(QByteArray, avant);
        QFETCH(QString, reponse);
        QFETCH(QByteArray, apres);
        auto& f = Cree();
        QVERIFY(aide::Montre(f));
        f.MemoSource->SetText(avant.toStdString());
        const QString premier = Ecrit("premier.txt", "un deux");
        const QString second = Ecrit("second.txt", "trois");
        QMimeData donnees;
        donnees.setUrls({QUrl::fromLocalFile(premier), QUrl::fromLocalFile(second)});
        aide::BoiteVue vue;
        if (!reponse.isEmpty())
            aide::RepondBouton(reponse, &vue);
        QWidget* w = cible.isEmpty() ? static_cast<QWidget*>(&f) : f.Client()->findChild<QWidget*>(cible);
        Depose(w, donnees, true);
        QTRY_COMPARE(aide::Memo(f), apres);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(f.FichierEnCours->text(), premier);
        if (!reponse.isEmpty())
            QCOMPARE(vue.texte, QStringLiteral("Ajouter au fichier actuel ?"));

        // While generating, the open command is not there: the drop is refused.
        f.FaribolerSBtn->click();
        QVERIFY(f.ZeTimer->Enabled());
        Depose(&f, donnees, false);
    }

    // Text dropped on the pane goes in where it falls, as typed.
    void depotDeTexte() {
        auto& f = Cree();
        QVERIFY(aide::Montre(f));
        QMimeData donnees;
        donnees.setText(QStringLiteral("“chat” – été"));
        Depose(f.MemoSource, donnees, true);
        QCOMPARE(aide::Memo(f), QByteArray("\"chat\" - \xE9t\xE9"));
    }

    // The characters the last word was taken from, and the position where the next step begins.
    void parcoursMarque_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("position");
        QTest::addColumn<QByteArray>("mot");
        QTest::addColumn<QList<qsizetype>>("marques");
        QTest::addColumn<qsizetype>("forte");
        // a (1), its next "a" is at 5, b there (5); the next "b" wraps to 2, a blank follows: "ab".
        QTest::newRow("saut et retour")
            << QByteArray("ab ab") << 1 << QByteArray("ab") << QList<qsizetype>{0, 4} << qsizetype(2);
        QTest::newRow("lettres uniques")
            << QByteArray("le chat") << 1 << QByteArray("le") << QList<qsizetype>{0, 1} << qsizetype(2);
        // The "a" found is the text's last character: the word ends and the walk starts again at 1.
        QTest::newRow("dernier caractère")
            << QByteArray("ab ba") << 1 << QByteArray("a") << QList<qsizetype>{0} << qsizetype(0);
        QTest::newRow("après les blancs")
            << QByteArray("  ma ma") << 1 << QByteArray("ma") << QList<qsizetype>{2, 6} << qsizetype(4);
    }
    void parcoursMarque() {
        QFETCH(QByteArray, texte);
        QFETCH(int, position);
        QFETCH(QByteArray, mot);
        QFETCH(QList<qsizetype>, marques);
        QFETCH(qsizetype, forte);
        auto& f = Cree();
        QVERIFY(aide::Montre(f));
        f.MemoSource->SetText(texte.toStdString());
        f.FixePosition(position);
        f.ZeTimerTimer();
        QVERIFY(f.MemoSource->Marques().empty()); // off by default
        f.Agrement()->SetMontreParcours(true);
        f.FixePosition(position);
        f.ZeTimerTimer();
        QCOMPARE(QByteArray::fromStdString(f.MotCourant).toLower(), mot);
        QList<qsizetype> vues;
        for (const std::size_t m : f.MemoSource->Marques())
            vues << static_cast<qsizetype>(m);
        QCOMPARE(vues, marques);
        QCOMPARE(static_cast<qsizetype>(f.MemoSource->MarqueForte()), forte);
        QCOMPARE(f.Agrement()->PremierePosition(mot.toStdString()),
                 static_cast<std::int32_t>(marques.front() + 1));
        f.Agrement()->SetMontreParcours(false);
        QVERIFY(f.MemoSource->Marques().empty());
    }

    // The marks are drawn under the text, apart from the selection, on a light and on a dark base; their
    // lines and the current position's frame stand out from the base by 3:1 at least.
    void teintesDistinctes() {
        using plateforme::MemoSource;
        for (const QColor base : {QColor(Qt::white), QColor(30, 30, 30), QColor(0xfa, 0xfa, 0xfa),
                                  QColor(0x2b, 0x2b, 0x2b), QColor(Qt::black)}) {
            const QColor marque = MemoSource::TeinteMarque(base, false);
            const QColor forte = MemoSource::TeinteMarque(base, true);
            QVERIFY(marque != base && forte != marque);
            // Still on the base's side of the scale: the text keeps its contrast.
            QCOMPARE(marque.lightness() > 128, base.lightness() > 128);
            for (const bool f : {false, true})
                QVERIFY2(MemoSource::Contraste(MemoSource::TraitMarque(base, f), base) >= 3.0,
                         qPrintable(base.name()));
        }
        QCOMPARE(qRound(MemoSource::Contraste(Qt::white, Qt::black)), 21);
    }

    // The current position is framed at least a character wide, even on a narrow letter.
    void cadrePosition() {
        auto& f = Cree();
        QVERIFY(aide::Montre(f));
        f.MemoSource->SetText("i");
        f.MemoSource->FixeMarques({}, 0);
        const QImage image = f.MemoSource->grab().toImage();
        const QColor trait =
            plateforme::MemoSource::TraitMarque(f.MemoSource->palette().color(QPalette::Base), true);
        int gauche = image.width();
        int droite = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == trait) {
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                }
        QVERIFY(droite >= 0);
        // At least as wide as an "n", "i" being much narrower.
        const double n = f.MemoSource->fontMetrics().horizontalAdvance(QLatin1Char('n'));
        QVERIFY2(droite - gauche + 1 >= n * image.devicePixelRatio(),
                 qPrintable(QStringLiteral("%1 < %2").arg(droite - gauche + 1).arg(n)));
        QVERIFY(droite - gauche + 1 < 3 * n * image.devicePixelRatio());
    }

    // The first place of a word belongs to the text it was found in: another text or an emptied list
    // forgets it, and the word found again takes its new place. A word chosen in the list, with the walk
    // shown, shows its letters where it was first found.
    void premierePlaceDuTexte() {
        auto& f = Cree();
        QVERIFY(aide::Montre(f));
        const auto pas = [&f](const char* texte) {
            f.MemoSource->SetText(texte);
            f.FixePosition(1);
            f.ZeTimerTimer();
        };
        pas("ma ma");
        QCOMPARE(f.Agrement()->PremierePosition("ma"), 1);
        f.MemoSource->SetText("  ma ma");
        QCOMPARE(f.Agrement()->PremierePosition("ma"), 0);
        pas("  ma ma");
        QCOMPARE(aide::Mots(f), QStringList{"ma"});
        QCOMPARE(f.Agrement()->PremierePosition("ma"), 3);

        f.Agrement()->SetMontreParcours(true);
        f.MemoSource->FixeMarques({}, plateforme::TexteMemo::Aucune);
        f.ResListe->SetItemIndex(-1);
        f.ResListe->SetItemIndex(0);
        QCOMPARE(f.MemoSource->Marques(), (std::vector<std::size_t>{2, 6}));
        QCOMPARE(f.MemoSource->MarqueForte(), std::size_t(2));

        aide::RepondBouton(QStringLiteral("&Yes"));
        f.PurgeSBtnClick();
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(f.Agrement()->PremierePosition("ma"), 0);
    }

    // Undo and redo reach the window's most recent step, the pane's or the list's, whatever control has
    // the focus; redo brings the steps back in the order they were undone.
    void annulerDePartout_data() {
        QTest::addColumn<QString>("focus");
        for (const char* focus : {"MemoSource", "ResListe", "FaribolerSBtn", "MelangeSBtn"})
            QTest::newRow(focus) << focus;
    }
    void annulerDePartout() {
        QFETCH(QString, focus);
        auto& f = Cree();
        QVERIFY(aide::Montre(f));
        f.MemoSource->SetText("un deux");
        aide::Remplit(f, {"a", "b", "c"}, {1});
        f.AjouterSBtnClick(); // the pane's step
        const QByteArray ajoute = aide::Memo(f);
        QCOMPARE(ajoute, QByteArray("un deux\r\nb"));
        f.KillSBtnClick(); // then the list's
        const QStringList tous{"a", "b", "c"};
        const QStringList sansB{"a", "c"};
        QCOMPARE(aide::Mots(f), sansB);
        auto* cible = f.Client()->findChild<QWidget*>(focus);
        cible->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), cible);
        const auto touche = [cible](Qt::Key k, Qt::KeyboardModifiers m) { QTest::keyClick(cible, k, m); };
        touche(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(aide::Mots(f), tous);
        QCOMPARE(aide::Memo(f), ajoute);
        touche(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(aide::Memo(f), QByteArray("un deux"));
        QCOMPARE(aide::Mots(f), tous);
        touche(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(aide::Memo(f), ajoute);
        QCOMPARE(aide::Mots(f), tous);
        touche(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(aide::Mots(f), sansB);
        QCOMPARE(aide::Memo(f), ajoute);
        QCOMPARE(QApplication::focusWidget(), cible);
    }

    // In a dialog's text field, Ctrl+Z undoes the typing there and nothing of the window.
    void annulerDansUnDialogue() {
        auto& f = Cree();
        QVERIFY(aide::Montre(f));
        aide::Remplit(f, {"a", "b", "c"}, {1});
        f.KillSBtnClick();
        QString apres;
        aide::Repond([&apres](QWidget* modal) {
            QLineEdit* champ = OptionsForm->NbLettresEdit;
            QTest::keyClicks(champ, "5");
            QTest::keyClick(champ, Qt::Key_Z, Qt::ControlModifier);
            apres = champ->text();
            aide::Tape(modal, Qt::Key_Escape);
        });
        QCOMPARE(OptionsForm->ShowModal(), -1);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(apres, QStringLiteral("1"));
        QCOMPARE(aide::Mots(f), (QStringList{"a", "c"}));
    }

    // Assistive technologies see a frame, labels tied to the values they name, and each button's key.
    void accessibilite() {
        auto& f = Cree();
        QVERIFY(aide::Montre(f));
        QCOMPARE(QAccessible::queryAccessibleInterface(&f)->role(), QAccessible::Window);
        const std::pair<plateforme::Etiquette*, plateforme::Etiquette*> paires[] = {
            {f.Label4, f.PositionLbl},
            {f.Lable6, f.LettreLbl},
            {f.MotsTrouves, f.NbMotsLbl},
            {f.Label5, f.FichierEnCours}};
        const auto lie = [](QAccessibleInterface* de, QAccessible::Relation r, QObject* vers) {
            const auto liens = de->relations(r);
            return std::any_of(liens.begin(), liens.end(),
                               [&](const auto& l) { return l.first->object() == vers && l.second == r; });
        };
        for (const auto& [nom, valeur] : paires) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(nom);
            QAccessibleInterface* b = QAccessible::queryAccessibleInterface(valeur);
            QCOMPARE(a->role(), QAccessible::StaticText);
            QCOMPARE(b->role(), QAccessible::StaticText);
            QCOMPARE(a->text(QAccessible::Name), nom->text());
            QVERIFY2(lie(a, QAccessible::Labelled, valeur), qPrintable(nom->objectName()));
            QVERIFY2(lie(b, QAccessible::Label, nom), qPrintable(valeur->objectName()));
        }
        int boutons = 0;
        for (const Agrements::Raccourci& r : f.Agrement()->Raccourcis()) {
            if (r.bouton == nullptr)
                continue;
            QAccessibleActionInterface* action =
                QAccessible::queryAccessibleInterface(r.bouton)->actionInterface();
            QVERIFY(action);
            QCOMPARE(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                     QStringList{r.touche.toString(QKeySequence::NativeText)});
            ++boutons;
        }
        QCOMPARE(boutons, 11);
        // The default button's key is F5, not the Enter of a default button.
        QAccessibleInterface* fariboler = QAccessible::queryAccessibleInterface(f.FaribolerSBtn);
        QCOMPARE(
            fariboler->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
            QStringList{"F5"});
        QCOMPARE(fariboler->text(QAccessible::Accelerator), QStringLiteral("F5"));
    }
};

QTEST_MAIN(TestAgrements)
#include "tst_app_agrements.moc"
