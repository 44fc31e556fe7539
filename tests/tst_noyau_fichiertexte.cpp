#include <QtTest>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include "noyau/echec.h"
#include "noyau/fichiertexte.h"

using namespace noyau;
namespace fs = std::filesystem;

namespace {

std::string Octets(const QByteArray& a) {
    return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

QByteArray Lit(const QString& nom) {
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

void Ecrit(const QString& nom, const QByteArray& octets) {
    QFile f(nom);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(octets), octets.size());
}

// The message of the Echec raised by action, or "" when none is raised.
template <typename F> QString Echoue(F action) {
    try {
        action();
    } catch (const Echec& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

QStringList Contenu(const QString& dossier) {
    return QDir(dossier).entryList(QDir::Files | QDir::System);
}

} // namespace

class TstFichierTexte : public QObject {
    Q_OBJECT
private slots:
    void normalise_data() {
        QTest::addColumn<QByteArray>("brut");
        QTest::addColumn<QByteArray>("texte");
        QTest::newRow("vide") << QByteArray() << QByteArray();
        QTest::newRow("CR LF garde") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("CR isole") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n");
        QTest::newRow("LF isole") << QByteArray("\na\nb") << QByteArray("\r\na\r\nb");
        QTest::newRow("LF CR: deux fins de ligne") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("arret au premier octet nul") << QByteArray("ab\0cd\n\0e", 8) << QByteArray("ab");
        QTest::newRow("octet nul en tete") << QByteArray("\0abc", 4) << QByteArray();
        QTest::newRow("autres octets intacts") << QByteArray("\xEF\xBB\xBF\t\x01\x1A\x7F\x81\xA0\xFF")
                                               << QByteArray("\xEF\xBB\xBF\t\x01\x1A\x7F\x81\xA0\xFF");
    }
    void normalise() {
        QFETCH(QByteArray, brut);
        QFETCH(QByteArray, texte);
        QCOMPARE(QByteArray::fromStdString(NormaliseTexteLu(Octets(brut))), texte);
    }

    void lit() {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString nom = dossier.filePath("source.txt");
        Ecrit(nom, QByteArray("le chat\ndort\rsur\r\nle\0tapis", 26));
        QCOMPARE(QByteArray::fromStdString(LitFichierTexte(nom.toStdString())),
                 QByteArray("le chat\r\ndort\r\nsur\r\nle"));
        const QString vide = dossier.filePath("vide.txt");
        Ecrit(vide, {});
        QCOMPARE(LitFichierTexte(vide.toStdString()), std::string());
    }

    void litEchoue_data() {
        QTest::addColumn<QString>("nom");
        QTest::newRow("absent") << "absent.txt";
        QTest::newRow("dossier") << "";
        QTest::newRow("sous un fichier") << "source.txt/x";
    }
    void litEchoue() {
        QFETCH(QString, nom);
        QTemporaryDir dossier;
        Ecrit(dossier.filePath("source.txt"), "abc");
        const std::string chemin = dossier.filePath(nom).toStdString();
        QCOMPARE(Echoue([&] { LitFichierTexte(chemin); }),
                 QString::fromStdString("Cannot open file " + chemin));
    }

    void texteListe() {
        QCOMPARE(TexteListe({"lu", "mi", "re"}), std::string("lu\r\nmi\r\nre\r\n"));
        QCOMPARE(TexteListe({}), std::string());
        QCOMPARE(TexteListe({""}), std::string("\r\n"));
    }

    void ecritNouveauEtRemplace() {
        QTemporaryDir dossier;
        const QString nom = dossier.filePath("sortie.txt");
        const QByteArray texte("abc\r\ndef\0\xFF\r", 11); // no final CR LF added, every byte kept
        EcritFichier(nom.toStdString(), Octets(texte));
        QCOMPARE(Lit(nom), texte);

        QVERIFY(QFile::setPermissions(nom, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup));
        EcritFichier(nom.toStdString(), "court");
        QCOMPARE(Lit(nom), QByteArray("court"));
        QCOMPARE(fs::status(nom.toStdString()).permissions(),
                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EcritFichier(nom.toStdString(), "");
        QCOMPARE(Lit(nom), QByteArray());
        QCOMPARE(Contenu(dossier.path()), QStringList{"sortie.txt"}); // no temporary file left behind

        // Through a link, the file it points to is replaced and the link stays.
        const QString lien = dossier.filePath("lien.txt");
        QVERIFY(QFile::link(nom, lien));
        EcritFichier(lien.toStdString(), "par le lien");
        QVERIFY(QFileInfo(lien).isSymLink());
        QCOMPARE(Lit(nom), QByteArray("par le lien"));
    }

    // No room in the name for a temporary suffix: the file is written directly.
    void ecritNomLong() {
        QTemporaryDir dossier;
        const QString nom = dossier.filePath(QString(250, 'n'));
        EcritFichier(nom.toStdString(), "long");
        QCOMPARE(Lit(nom), QByteArray("long"));
        EcritFichier(nom.toStdString(), "plus long");
        QCOMPARE(Lit(nom), QByteArray("plus long"));
        QCOMPARE(Contenu(dossier.path()).size(), 1);
    }

    void ecritRelu() {
        QTemporaryDir dossier;
        const QString nom = dossier.filePath("aller-retour.txt");
        for (const std::string texte : {"une ligne", "deux\r\nlignes\r\n", "\r\n\r\n"}) {
            EcritFichier(nom.toStdString(), texte);
            QCOMPARE(LitFichierTexte(nom.toStdString()), texte);
        }
    }

    void ecritEchoue_data() {
        QTest::addColumn<QString>("nom");
        QTest::newRow("dossier absent") << "absent/sortie.txt";
        QTest::newRow("sous un fichier") << "ancien.txt/sortie.txt";
        QTest::newRow("un dossier") << "sousdossier";
    }
    void ecritEchoue() {
        QFETCH(QString, nom);
        QTemporaryDir dossier;
        Ecrit(dossier.filePath("ancien.txt"), "ancien");
        QVERIFY(QDir(dossier.path()).mkdir("sousdossier"));
        const std::string chemin = dossier.filePath(nom).toStdString();
        QCOMPARE(Echoue([&] { EcritFichier(chemin, "abc"); }),
                 QString::fromStdString("Cannot create file " + chemin));
        QCOMPARE(Lit(dossier.filePath("ancien.txt")), QByteArray("ancien"));
        QCOMPARE(Contenu(dossier.path()), QStringList{"ancien.txt"});
    }

    void peripheriquePlein() {
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full on this system");
        QCOMPARE(Echoue([] { EcritFichier("/dev/full", std::string(100000, 'x')); }),
                 QString("Stream write error"));
        QCOMPARE(Echoue([] { EcritFichier("/dev/full", "x"); }), QString("Stream write error"));
        QVERIFY(QFileInfo("/dev/full").exists() && !QFileInfo("/dev/full").isFile()); // not renamed over
    }

    // A short write on a regular file (file size limit, which holds even for root): the former file
    // stays whole and no temporary file is left.
    void ecritureCourte() {
        QTemporaryDir dossier;
        const QString nom = dossier.filePath("ancien.txt");
        Ecrit(nom, "ancien contenu");
        rlimit avant{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &avant), 0);
        rlimit limite = avant;
        limite.rlim_cur = 4096;
        const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        const QString message = Echoue([&] { EcritFichier(nom.toStdString(), std::string(200000, 'x')); });
        setrlimit(RLIMIT_FSIZE, &avant);
        std::signal(SIGXFSZ, signalAvant);
        QCOMPARE(message, QString("Stream write error"));
        QCOMPARE(Lit(nom), QByteArray("ancien contenu"));
        QCOMPARE(Contenu(dossier.path()), QStringList{"ancien.txt"});
    }

    // Permission bits do not stop root: these rows only mean something for an ordinary user.
    void droits() {
        if (geteuid() == 0)
            QSKIP("running as root: permission bits do not refuse writes");
        QTemporaryDir dossier;
        const QString lecture = dossier.filePath("lecture-seule.txt");
        Ecrit(lecture, "protege");
        QVERIFY(QFile::setPermissions(lecture, QFileDevice::ReadOwner));
        QCOMPARE(Echoue([&] { EcritFichier(lecture.toStdString(), "abc"); }),
                 "Cannot create file " + lecture);
        QCOMPARE(Lit(lecture), QByteArray("protege"));

        // Read-only folder: no new file, but a writable file in it is written in place.
        const QString existant = dossier.filePath("existant.txt");
        Ecrit(existant, "avant");
        const auto droitsDossier = QFile::permissions(dossier.path());
        QVERIFY(QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QString nouveau = dossier.filePath("nouveau.txt");
        const QString refus = Echoue([&] { EcritFichier(nouveau.toStdString(), "abc"); });
        const QString enPlace = Echoue([&] { EcritFichier(existant.toStdString(), "apres"); });
        QFile::setPermissions(dossier.path(), droitsDossier);
        QCOMPARE(refus, "Cannot create file " + nouveau);
        QCOMPARE(enPlace, QString());
        QCOMPARE(Lit(existant), QByteArray("apres"));
    }
};

QTEST_APPLESS_MAIN(TstFichierTexte)
#include "tst_noyau_fichiertexte.moc"
