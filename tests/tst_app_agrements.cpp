// SPDX-License-Identifier: GPL-3.0-or-later
// The window beyond its stored form: keys, place on the screen kept across runs, files dropped, help, and
// the walk shown in the pane.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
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
        for (const char* mot : {"GPL", "man fariboleur", "man fariboler", "version", "Suppr, S, F4"})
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

    // The marks are drawn under the text, apart from the selection, on a light and on a dark base.
    void teintesDistinctes() {
        for (const QColor base : {QColor(Qt::white), QColor(30, 30, 30)}) {
            const QColor marque = plateforme::MemoSource::TeinteMarque(base, false);
            const QColor forte = plateforme::MemoSource::TeinteMarque(base, true);
            QVERIFY(marque != base && forte != marque);
            // Still on the base's side of the scale: the text keeps its contrast.
            QCOMPARE(marque.lightness() > 128, base.lightness() > 128);
        }
    }
};

QTEST_MAIN(TestAgrements)
#include "tst_app_agrements.moc"
