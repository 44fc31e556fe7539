// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: the file named at start, opened as the open command opens it, and the
// options and usage errors that end the program before any window.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "Demarrage.h"
#include "FariboleurMF.h"
#include "aide/fenetre.h"
#include "aide/repondeur.h"
#include "plateforme/application.h"
#include "plateforme/boites/boitemessage.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/controles/etiquette.h"

namespace {

enum class Cible { Fichier, Lien, Absent, Dossier, Tube, Peripherique };

// A reader stuck on a named pipe that no one writes to is set free after a while by a writer that writes
// nothing: the load then ends with an empty text and no error box, which the test sees.
class Debloqueur {
public:
    explicit Debloqueur(QByteArray tube) : m_tube(std::move(tube)), m_fil([this] { Veille(); }) {}
    ~Debloqueur() {
        m_fin = true;
        m_fil.join();
    }

private:
    void Veille() {
        for (int i = 0; i < 50 && !m_fin; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (m_fin)
            return;
        // Fails at once (ENXIO) when no reader waits.
        const int fd = ::open(m_tube.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }

    QByteArray m_tube;
    std::atomic<bool> m_fin{false};
    std::thread m_fil;
};

} // namespace

Q_DECLARE_METATYPE(Cible)

class TestDemarrage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { plateforme::PrepareApplication(*qApp); }
    void cleanup() {
        const QString bilan = aide::Bilan();
        QVERIFY2(bilan.isEmpty(), qPrintable(bilan));
    }

    // What the open command does with a name confirmed in its dialog: the name shown first, the text
    // loaded by the file rules, or the error box over a window that goes on. Only plain files are read.
    void ouvreAuDemarrage_data() {
        QTest::addColumn<Cible>("cible");
        QTest::addColumn<QByteArray>("memo");
        QTest::addColumn<bool>("erreur");
        QTest::newRow("fichier") << Cible::Fichier << QByteArray("un\r\ndeux\r\n\xE9t\xE9") << false;
        QTest::newRow("lien vers un fichier")
            << Cible::Lien << QByteArray("un\r\ndeux\r\n\xE9t\xE9") << false;
        QTest::newRow("absent") << Cible::Absent << QByteArray() << true;
        QTest::newRow("dossier") << Cible::Dossier << QByteArray() << true;
        QTest::newRow("tube nomme sans ecrivain") << Cible::Tube << QByteArray() << true;
        QTest::newRow("peripherique") << Cible::Peripherique << QByteArray() << true;
    }
    void ouvreAuDemarrage() {
        QFETCH(Cible, cible);
        QFETCH(QByteArray, memo);
        QFETCH(bool, erreur);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString fichier = dossier.filePath(QStringLiteral("texte.txt"));
        {
            QFile f(fichier);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("un\ndeux\r\xE9t\xE9\0reste", 17);
        }
        QString nom;
        switch (cible) {
        case Cible::Fichier:
            nom = fichier;
            break;
        case Cible::Lien:
            nom = dossier.filePath(QStringLiteral("lien"));
            QVERIFY(QFile::link(fichier, nom));
            break;
        case Cible::Absent:
            nom = dossier.filePath(QStringLiteral("absent.txt"));
            break;
        case Cible::Dossier:
            nom = dossier.path();
            break;
        case Cible::Tube:
            nom = dossier.filePath(QStringLiteral("tube"));
            QCOMPARE(::mkfifo(QFile::encodeName(nom).constData(), 0600), 0);
            break;
        case Cible::Peripherique:
            nom = QStringLiteral("/dev/null"); // would load as an empty text
            break;
        }

        TFariboleurForm f;
        QVERIFY(aide::Montre(f));
        aide::BoiteVue boite;
        if (erreur)
            aide::RepondBouton(QStringLiteral("OK"), &boite);
        // The file's NUL cuts the text, which the window says.
        const bool coupe = cible == Cible::Fichier || cible == Cible::Lien;
        aide::BoiteVue information;
        if (coupe)
            aide::RepondBouton(QStringLiteral("&Yes"), &information);
        {
            const Debloqueur debloqueur(QFile::encodeName(nom));
            f.OuvreAuDemarrage(nom);
        }
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(boite.vue, erreur);
        QCOMPARE(information.vue, coupe);
        if (erreur) {
            QCOMPARE(boite.nom, QString::fromLatin1(plateforme::NomBoiteErreur));
            QCOMPARE(boite.titre, QStringLiteral("Le Fariboleur 2"));
            QCOMPARE(boite.texte, "Cannot open file " + nom + ".");
        }
        QCOMPARE(aide::Memo(f), memo);
        QCOMPARE(f.FichierEnCours->text(), nom);
        QVERIFY(f.isVisible());

        // The open dialog then proposes that name, as if it had been confirmed in it.
        aide::BoiteVue dialogue;
        aide::AnnuleFichier(&dialogue);
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(dialogue.texte, QFileInfo(nom).fileName());
        QCOMPARE(aide::Memo(f), memo);
    }

    // Help, version and usage errors end the program before it builds any window: run here with no
    // display, where making the application object would abort.
    // Copies of former texts left by saves killed while rewriting a file: one box at start-up names them
    // (in the state folder, or beside their file through a note there); none when there are none.
    void copiesRestantes() {
        QTemporaryDir etat;
        QTemporaryDir ailleurs;
        const QByteArray avant = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(etat.path()));
        aide::BoiteVue rien;
        SignaleCopiesRestantes(); // no state folder yet
        QVERIFY(!rien.vue);

        QVERIFY(QDir(etat.path()).mkpath(QStringLiteral("fariboleur")));
        const QString dossier = etat.filePath(QStringLiteral("fariboleur"));
        const QString dansEtat = dossier + QStringLiteral("/notes.txt.ancien~0000002a");
        const QString aCote = ailleurs.filePath(QStringLiteral("texte.txt.ancien~0000002b"));
        for (const QString& nom : {dansEtat, aCote}) {
            QFile f(nom);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(aCote, dossier + QStringLiteral("/texte.txt.ancien~0000002b")));
        const QString noteSeule = dossier + QStringLiteral("/vieux.txt.ancien~0000002c");
        QVERIFY(QFile::link(ailleurs.filePath(QStringLiteral("vieux.txt.ancien~0000002c")), noteSeule));

        aide::BoiteVue boite;
        aide::RepondTouche(Qt::Key_Return, {}, &boite);
        SignaleCopiesRestantes();
        qputenv("XDG_STATE_HOME", avant);
        AIDE_VERIFIE_REPONSES();
        QVERIFY(boite.vue);
        QVERIFY2(boite.texte.contains(QStringLiteral("Leurs anciens textes sont gardés dans :\n")) &&
                     boite.texte.contains(dansEtat) && boite.texte.contains(aCote) &&
                     !boite.texte.contains(QStringLiteral("vieux.txt")),
                 qPrintable(boite.texte));
        QVERIFY(!QFileInfo(noteSeule).isSymLink()); // the note of a copy already gone is dropped
    }

    void ligneDeCommande_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<QString>("erreur");
        const QString essayez = QStringLiteral("\nEssayez « fariboleur --help ».\n");
        const QString aide = QStringLiteral(
            "Usage : fariboleur [FICHIER]\n"
            "\n"
            "Ouvre la fenêtre du Fariboleur, qui invente des mots à partir d'un texte source. Avec FICHIER,\n"
            "ouvre ce fichier au démarrage, comme le bouton d'ouverture.\n"
            "\n"
            "Options :\n"
            "  -h, --help    affiche cette aide\n"
            "  --version     affiche la version\n"
            "  --            termine les options (pour un fichier dont le nom commence par un tiret)\n");
        const QString version = QStringLiteral("fariboleur " FARIBOLEUR_VERSION "\n");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << aide << QString();
        QTest::newRow("-h apres un fichier") << QStringList{"texte.txt", "-h"} << 0 << aide << QString();
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
        QTest::newRow("deux fichiers")
            << QStringList{"a.txt", "b.txt"} << 2 << QString()
            << "fariboleur : un seul fichier est attendu (« b.txt » en trop)" + essayez;
        QTest::newRow("deux fichiers apres --")
            << QStringList{"--", "-a", "-b"} << 2 << QString()
            << "fariboleur : un seul fichier est attendu (« -b » en trop)" + essayez;
        QTest::newRow("option inconnue")
            << QStringList{"-x"} << 2 << QString() << "fariboleur : option inconnue : -x" + essayez;
        QTest::newRow("option de Qt") << QStringList{"-platform", "offscreen"} << 2 << QString()
                                      << "fariboleur : option inconnue : -platform" + essayez;
        QTest::newRow("option apres le fichier") << QStringList{"texte.txt", "--vite"} << 2 << QString()
                                                 << "fariboleur : option inconnue : --vite" + essayez;
        QTest::newRow("nom vide") << QStringList{""} << 2 << QString()
                                  << "fariboleur : nom de fichier vide" + essayez;
    }
    void ligneDeCommande() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(QString, erreur);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess programme;
        programme.setProcessEnvironment(env);
        programme.start(QStringLiteral(FARIBOLEUR_EXE), arguments);
        QVERIFY(programme.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(programme.readAllStandardError()), erreur);
        QCOMPARE(QString::fromUtf8(programme.readAllStandardOutput()), sortie);
        QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programme.exitCode(), code);
    }
};

QTEST_MAIN(TestDemarrage)
#include "tst_app_demarrage.moc"
