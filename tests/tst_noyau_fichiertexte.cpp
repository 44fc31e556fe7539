// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <acl/libacl.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <grp.h>
#include <sys/acl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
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

struct stat Etat(const QString& nom) {
    struct stat etat {};
    ::stat(nom.toLocal8Bit().constData(), &etat);
    return etat;
}

// A tmpfs of its own, so that the disk can really be full; unmounted on leaving.
class PetitDisque {
public:
    explicit PetitDisque(const QString& options, const char* type = "tmpfs") {
        QVERIFY(m_dossier.isValid());
        m_monte = ::mount(type, m_dossier.path().toLocal8Bit().constData(), type, 0,
                          options.toLatin1().constData()) == 0;
    }
    ~PetitDisque() {
        if (m_monte)
            ::umount(m_dossier.path().toLocal8Bit().constData());
    }
    bool Monte() const { return m_monte; }
    QString Chemin(const QString& nom) const { return m_dossier.filePath(nom); }
    QString Dossier() const { return m_dossier.path(); }

private:
    QTemporaryDir m_dossier;
    bool m_monte = false;
};

// Runs action in a child process under the unprivileged user nobody: 0 when it succeeds, 1 when it
// raises "Cannot create file", 2 for any other failure.
template <typename F> int CommeNobody(F action) {
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        try {
            action();
        } catch (const Echec& e) {
            ::_exit(std::string_view(e.what()).starts_with("Cannot create file") ? 1 : 2);
        }
        ::_exit(0);
    }
    int statut = 0;
    if (enfant < 0 || ::waitpid(enfant, &statut, 0) != enfant || !WIFEXITED(statut))
        return -1;
    return WEXITSTATUS(statut);
}

// The access ACL of a file in its short text form; empty when it has none the system can tell.
QByteArray Acl(const QString& nom) {
    const acl_t acl = ::acl_get_file(QFile::encodeName(nom).constData(), ACL_TYPE_ACCESS);
    if (acl == nullptr)
        return {};
    char* texte = ::acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE);
    const QByteArray r(texte);
    ::acl_free(texte);
    ::acl_free(acl);
    return r;
}

// Closes a descriptor on leaving.
struct Descripteur {
    int fd;
    ~Descripteur() {
        if (fd >= 0)
            ::close(fd);
    }
};

// A text of n bytes that differs everywhere from one made with another graine.
std::string Motif(std::size_t n, char graine) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(graine + static_cast<char>(i % 23));
    return s;
}

} // namespace

class TstFichierTexte : public QObject {
    Q_OBJECT

    QTemporaryDir m_etat; // the state folder of the saves made here

    // The copies of former texts the state folder lists, removed with their notes.
    QStringList RetireCopies() {
        QStringList copies;
        for (const std::string& copie : CopiesRestantes()) {
            copies << QString::fromStdString(copie);
            ::unlink(copie.c_str());
        }
        CopiesRestantes(); // drops the notes left
        return copies;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_etat.isValid());
        // The child that saves as nobody must be able to keep copies there too.
        QCOMPARE(::chmod(QFile::encodeName(m_etat.path()).constData(), 0777), 0);
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_etat.path()));
        QVERIFY(QDir(m_etat.path()).mkdir("fariboleur"));
        QCOMPARE(::chmod(QFile::encodeName(m_etat.filePath("fariboleur")).constData(), 0777), 0);
        QCOMPARE(QString::fromStdString(DossierEtat()), m_etat.filePath("fariboleur"));
    }
    void cleanup() {
        QCOMPARE(RetireCopies(), QStringList()); // every save ended cleans up after itself
    }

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

    // The reader stops at the first byte 0 and once more than the limit is held, whatever the blocks.
    void litBorne_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<qsizetype>("limite");
        QTest::addColumn<QByteArray>("attendu");
        const QByteArray long_(200000, 'a');
        QTest::newRow("vide") << QByteArray() << qsizetype(10) << QByteArray();
        QTest::newRow("octet nul") << QByteArray("abc\0def", 7) << qsizetype(100) << QByteArray("abc");
        QTest::newRow("juste la limite") << QByteArray("abcdef") << qsizetype(6) << QByteArray("abcdef");
        QTest::newRow("au-dela: limite + 1") << QByteArray("abcdef") << qsizetype(4) << QByteArray("abcde");
        QTest::newRow("plusieurs blocs") << long_ << qsizetype(1000000) << long_;
        QTest::newRow("coupe dans un bloc lointain") << long_ << qsizetype(150000) << long_.left(150001);
        QTest::newRow("nul dans le deuxieme bloc")
            << long_.left(70000) + QByteArray(1, '\0') + long_ << qsizetype(1000000) << long_.left(70000);
        QTest::newRow("nul apres la limite")
            << long_ + QByteArray(1, '\0') << qsizetype(100) << long_.left(101);
    }
    void litBorne() {
        QFETCH(QByteArray, contenu);
        QFETCH(qsizetype, limite);
        QFETCH(QByteArray, attendu);
        QTemporaryDir dossier;
        const QString nom = dossier.filePath("source");
        Ecrit(nom, contenu);
        const std::string lu = LitOctetsFichier(nom.toStdString(), static_cast<std::size_t>(limite));
        QCOMPARE(QByteArray::fromStdString(lu), attendu);
    }

    // Sources with no end, or an end far away: only what comes before the first byte 0 is read.
    void litSansToutLire() {
        if (QFileInfo::exists("/dev/zero"))
            QCOMPARE(LitOctetsFichier("/dev/zero", std::string().max_size()), std::string());
        QTemporaryDir dossier;
        const QString creux = dossier.filePath("creux");
        Ecrit(creux, "du texte");
        QVERIFY(QFile::resize(creux, qint64(1) << 40)); // 1 TiB, all holes after the text
        QCOMPARE(LitFichierTexte(creux.toStdString()), std::string("du texte"));
    }

    // A pipe whose writer stays open: the reader returns at the byte 0 without waiting for the end.
    void litTubeOuvert() {
        QTemporaryDir dossier;
        const std::string tube = dossier.filePath("tube").toStdString();
        QCOMPARE(::mkfifo(tube.c_str(), 0600), 0);
        std::promise<void> lu;
        std::atomic<bool> fermeAvant{false};
        std::thread ecrivain([&] {
            const int fd = ::open(tube.c_str(), O_WRONLY);
            (void)!::write(fd, "le chat\0dort", 12);
            // Closed once the reader is done, or after 10 s so that a faulty reader still ends.
            if (lu.get_future().wait_for(std::chrono::seconds(10)) != std::future_status::ready)
                fermeAvant = true;
            ::close(fd);
        });
        const std::string texte = LitOctetsFichier(tube, 1000);
        lu.set_value();
        ecrivain.join();
        QCOMPARE(texte, std::string("le chat"));
        QVERIFY(!fermeAvant);
    }

    // A pipe that never ends: the reader stops past the limit, and the writer then sees it gone.
    void litTubeSansFin() {
        QTemporaryDir dossier;
        const std::string tube = dossier.filePath("tube").toStdString();
        QCOMPARE(::mkfifo(tube.c_str(), 0600), 0);
        const auto signalAvant = std::signal(SIGPIPE, SIG_IGN);
        constexpr std::size_t Maximum = std::size_t{64} << 20;
        std::size_t ecrits = 0;
        std::thread ecrivain([&] {
            const int fd = ::open(tube.c_str(), O_WRONLY);
            const std::string bloc(4096, 'a');
            while (ecrits < Maximum) {
                const ssize_t n = ::write(fd, bloc.data(), bloc.size());
                if (n <= 0)
                    break;
                ecrits += static_cast<std::size_t>(n);
            }
            ::close(fd);
        });
        const std::string texte = LitOctetsFichier(tube, 100000);
        ecrivain.join();
        std::signal(SIGPIPE, signalAvant);
        QCOMPARE(texte, std::string(100001, 'a'));
        QVERIFY2(ecrits < Maximum, "the reader went on to the writer's end");
    }

    void litDescripteurEchoue_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("dossier") << "dossier";
        QTest::newRow("descripteur ferme") << "ferme";
        QTest::newRow("memoire du processus") << "/proc/self/mem";
    }
    void litDescripteurEchoue() {
        QFETCH(QString, source);
        int fd = -1;
        if (source == "dossier")
            fd = ::open(QDir::tempPath().toLocal8Bit().constData(), O_RDONLY);
        else if (source != "ferme")
            fd = ::open(source.toLocal8Bit().constData(), O_RDONLY);
        if (source != "ferme" && fd < 0)
            QSKIP("this system has no such file");
        const QString message = Echoue([&] { LitOctetsDescripteur(fd, 1000, "-"); });
        if (fd >= 0)
            ::close(fd);
        QCOMPARE(message, QString("Cannot open file -"));
    }

    void texteListe() {
        using Mots = std::vector<std::string_view>;
        QCOMPARE(TexteListe(Mots{"lu", "mi", "re"}), std::string("lu\r\nmi\r\nre\r\n"));
        QCOMPARE(TexteListe(Mots{}), std::string());
        QCOMPARE(TexteListe(Mots{""}), std::string("\r\n"));
    }

    // A reader's capacity bounds how far a file is read, down to 0: an endless text (a pipe fed by yes) is
    // refused once it cannot fit.
    void litSelonCapacite_data() {
        QTest::addColumn<int>("capacite");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("1000") << 1000;
    }
    void litSelonCapacite() {
        QFETCH(int, capacite);
        FILE* const oui = ::popen("yes", "r");
        QVERIFY(oui != nullptr);
        const std::string nom = "/proc/self/fd/" + std::to_string(::fileno(oui));
        const bool lu = LitFichierTexteEtForme(nom, static_cast<std::size_t>(capacite)).has_value();
        ::pclose(oui);
        QVERIFY(!lu);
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

    // Links are followed to the file they name, even one that does not exist yet; the link stays.
    void ecritParLien_data() {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<QString>("ecrit"); // the file that receives the text; empty for a refusal
        QTest::newRow("fichier existant") << "ancien.txt"
                                          << "ancien.txt";
        QTest::newRow("lien pendant") << "absent.txt"
                                      << "absent.txt";
        QTest::newRow("pendant dans un sous-dossier") << "sous/absent.txt"
                                                      << "sous/absent.txt";
        QTest::newRow("chaine de liens") << "relais"
                                         << "ancien.txt";
        QTest::newRow("boucle") << "lien"
                                << "";
        QTest::newRow("boucle a deux") << "retour"
                                       << "";
    }
    void ecritParLien() {
        QFETCH(QString, cible);
        QFETCH(QString, ecrit);
        QTemporaryDir dossier;
        const QDir d(dossier.path());
        Ecrit(d.filePath("ancien.txt"), "ancien");
        QVERIFY(d.mkdir("sous"));
        QCOMPARE(::symlink("ancien.txt", d.filePath("relais").toLocal8Bit().constData()), 0);
        QCOMPARE(::symlink("lien", d.filePath("retour").toLocal8Bit().constData()), 0);
        const QString lien = d.filePath("lien");
        QCOMPARE(::symlink(cible.toLocal8Bit().constData(), lien.toLocal8Bit().constData()), 0);
        const QString message = Echoue([&] { EcritFichier(lien.toStdString(), "nouveau"); });
        QVERIFY(QFileInfo(lien).isSymLink());
        if (ecrit.isEmpty()) {
            QCOMPARE(message, "Cannot create file " + lien);
            QCOMPARE(Lit(d.filePath("ancien.txt")), QByteArray("ancien"));
        } else {
            QCOMPARE(message, QString());
            QCOMPARE(Lit(d.filePath(ecrit)), QByteArray("nouveau"));
        }
        QCOMPARE(Contenu(dossier.path()).filter(".~"), QStringList());
    }

    // Root saving a file of someone else: the owner, group and mode stay the file's.
    void ecritGardeProprietaire_data() {
        QTest::addColumn<uint>("uid");
        QTest::addColumn<uint>("gid");
        QTest::addColumn<uint>("droits");
        QTest::newRow("nobody 0600") << 65534u << 65534u << 0600u;
        QTest::newRow("root:adm 0640") << 0u << 4u << 0640u;
        QTest::newRow("groupe seul") << 0u << 65534u << 0660u;
        QTest::newRow("set-group-id") << 65534u << 4u << 02755u;
    }
    void ecritGardeProprietaire() {
        QFETCH(uint, uid);
        QFETCH(uint, gid);
        QFETCH(uint, droits);
        if (::geteuid() != 0)
            QSKIP("not root: files of other owners cannot be made here");
        QTemporaryDir dossier;
        const QString nom = dossier.filePath("texte.txt");
        Ecrit(nom, "ancien");
        QCOMPARE(::chown(nom.toLocal8Bit().constData(), uid, gid), 0);
        QCOMPARE(::chmod(nom.toLocal8Bit().constData(), droits), 0);
        EcritFichier(nom.toStdString(), "nouveau");
        const struct stat etat = Etat(nom);
        QCOMPARE(Lit(nom), QByteArray("nouveau"));
        QCOMPARE(uint(etat.st_uid), uid);
        QCOMPARE(uint(etat.st_gid), gid);
        QCOMPARE(uint(etat.st_mode & 07777), droits);
    }

    // Both names of a hard-linked file see the new text; the link is not split.
    void ecritLiensDurs() {
        QTemporaryDir dossier;
        const QString nom = dossier.filePath("a.txt");
        const QString autre = dossier.filePath("b.txt");
        Ecrit(nom, "un ancien texte plus long");
        QCOMPARE(::link(nom.toLocal8Bit().constData(), autre.toLocal8Bit().constData()), 0);
        EcritFichier(nom.toStdString(), "nouveau");
        QCOMPARE(Lit(autre), QByteArray("nouveau"));
        QCOMPARE(Etat(nom).st_nlink, nlink_t(2));
        QCOMPARE(Contenu(dossier.path()), (QStringList{"a.txt", "b.txt"}));
    }

    void ecritAttributs() {
        QTemporaryDir dossier;
        const QString nom = dossier.filePath("texte.txt");
        Ecrit(nom, "ancien");
        const QByteArray chemin = nom.toLocal8Bit();
        if (::setxattr(chemin.constData(), "user.fariboleur", "garde", 5, 0) != 0)
            QSKIP("this file system keeps no user attributes");
        EcritFichier(nom.toStdString(), "nouveau");
        char valeur[16] = {};
        QCOMPARE(::getxattr(chemin.constData(), "user.fariboleur", valeur, sizeof valeur), ssize_t(5));
        QCOMPARE(QByteArray(valeur), QByteArray("garde"));
        QCOMPARE(Lit(nom), QByteArray("nouveau"));
    }

    // A disk with no free inode or no free space: the save fails and the former bytes stay.
    void disquePlein_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<bool>("lienDur");
        QTest::addColumn<int>("taille");
        QTest::addColumn<QString>("message"); // %1: the name
        const QString creer = QStringLiteral("Cannot create file %1");
        const QString ecrire = QStringLiteral("Stream write error");
        const QString nomLong(250, 'n');
        QTest::newRow("plus d'inode") << "nr_inodes=3"
                                      << "texte.txt" << true << false << 10 << creer;
        QTest::newRow("plus d'inode, lien dur") << "nr_inodes=3"
                                                << "texte.txt" << true << true << 10 << creer;
        QTest::newRow("plus d'inode, nouveau") << "nr_inodes=3"
                                               << "texte.txt" << false << false << 10 << creer;
        QTest::newRow("plus de place") << "size=256k"
                                       << "texte.txt" << true << false << 400000 << ecrire;
        QTest::newRow("plus de place, lien dur") << "size=256k"
                                                 << "texte.txt" << true << true << 400000 << ecrire;
        QTest::newRow("plus de place, nom trop long pour un temporaire")
            << "size=256k" << nomLong << true << false << 400000 << ecrire;
        QTest::newRow("plus de place, nouveau nom trop long")
            << "size=256k" << nomLong << false << false << 400000 << ecrire;
    }
    void disquePlein() {
        QFETCH(QString, options);
        QFETCH(QString, nom);
        QFETCH(bool, existe);
        QFETCH(bool, lienDur);
        QFETCH(int, taille);
        QFETCH(QString, message);
        if (::geteuid() != 0)
            QSKIP("not root: no file system of our own can be mounted");
        const PetitDisque disque(options);
        if (!disque.Monte())
            QSKIP("mounting a tmpfs is not permitted here");
        const QString chemin = disque.Chemin(nom);
        if (existe)
            Ecrit(chemin, "ancien");
        if (lienDur)
            QCOMPARE(
                ::link(chemin.toLocal8Bit().constData(), disque.Chemin("lien").toLocal8Bit().constData()), 0);
        // Every inode left is taken.
        for (int i = 0; i < 100; ++i) {
            QFile f(disque.Chemin(QString("rempli%1").arg(i)));
            if (options.startsWith("nr_inodes") ? !f.open(QIODevice::WriteOnly) : i > 0)
                break;
        }
        const QStringList avant = Contenu(disque.Dossier());
        QCOMPARE(Echoue([&] { EcritFichier(chemin.toStdString(), std::string(std::size_t(taille), 'x')); }),
                 message.contains("%1") ? message.arg(chemin) : message);
        QCOMPARE(Lit(chemin), existe ? QByteArray("ancien") : QByteArray("<illisible>"));
        QCOMPARE(Contenu(disque.Dossier()), avant);
    }

    // In a shared sticky folder, a user may write another's writable file but not rename over it.
    void dossierColle_data() {
        QTest::addColumn<uint>("proprietaire");
        QTest::addColumn<uint>("droits");
        QTest::newRow("fichier d'un autre") << 0u << 0666u;
        QTest::newRow("fichier a soi") << 65534u << 0644u;
    }
    void dossierColle() {
        QFETCH(uint, proprietaire);
        QFETCH(uint, droits);
        if (::geteuid() != 0)
            QSKIP("not root: the test needs two users");
        QTemporaryDir base;
        QVERIFY(QFile::setPermissions(base.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                       QFileDevice::ExeOther));
        const QString partage = base.filePath("partage");
        QVERIFY(QDir(base.path()).mkdir("partage"));
        QCOMPARE(::chmod(partage.toLocal8Bit().constData(), 01777), 0);
        const QString nom = partage + "/texte.txt";
        Ecrit(nom, "ancien texte");
        QCOMPARE(::chown(nom.toLocal8Bit().constData(), proprietaire, proprietaire), 0);
        QCOMPARE(::chmod(nom.toLocal8Bit().constData(), droits), 0);
        QCOMPARE(CommeNobody([&] { EcritFichier(nom.toStdString(), "nouveau"); }), 0);
        QCOMPARE(Lit(nom), QByteArray("nouveau"));
        QCOMPARE(uint(Etat(nom).st_uid), proprietaire);
        QCOMPARE(uint(Etat(nom).st_mode & 07777), droits);
        QCOMPARE(Contenu(partage), QStringList{"texte.txt"});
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
    // stays whole, put back when it was written in place, and no temporary file or copy is left.
    void ecritureCourte_data() {
        QTest::addColumn<bool>("lienDur");
        QTest::newRow("remplace") << false;
        QTest::newRow("en place, lien dur") << true;
    }
    void ecritureCourte() {
        QFETCH(bool, lienDur);
        QTemporaryDir dossier;
        const QString nom = dossier.filePath("ancien.txt");
        Ecrit(nom, "ancien contenu");
        if (lienDur)
            QCOMPARE(::link(QFile::encodeName(nom).constData(),
                            QFile::encodeName(dossier.filePath("lien")).constData()),
                     0);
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
        QCOMPARE(Contenu(dossier.path()),
                 lienDur ? (QStringList{"ancien.txt", "lien"}) : QStringList{"ancien.txt"});
    }

    // The named entries and the mask of an ACL survive a save, replaced or in place; the mode's group bits
    // stay the mask's, and the group entry its own.
    void ecritGardeAcl_data() {
        QTest::addColumn<QByteArray>("acl"); // the file's; none beyond its mode when empty
        QTest::addColumn<bool>("lienDur");
        QTest::addColumn<uint>("droits");
        const QByteArray nomme("u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---");
        QTest::newRow("remplace") << nomme << false << 0660u; // group bits: the mask
        QTest::newRow("en place, lien dur") << nomme << true << 0660u;
        // The new file must not keep what it took from its folder's default ACL.
        QTest::newRow("sans ACL, dossier a ACL par defaut") << QByteArray() << false << 0640u;
    }
    void ecritGardeAcl() {
        QFETCH(QByteArray, acl);
        QFETCH(bool, lienDur);
        QFETCH(uint, droits);
        QTemporaryDir dossier;
        const QString nom = dossier.filePath("texte.txt");
        Ecrit(nom, "ancien");
        QCOMPARE(::chmod(QFile::encodeName(nom).constData(), 0640), 0);
        const auto pose = [](const QString& chemin, acl_type_t genre, const char* texte) {
            const acl_t a = ::acl_from_text(texte);
            const int r = a != nullptr ? ::acl_set_file(QFile::encodeName(chemin).constData(), genre, a) : -1;
            const int erreur = errno;
            ::acl_free(a);
            return r == 0 ? 0 : erreur;
        };
        const int erreur =
            acl.isEmpty() ? pose(dossier.path(), ACL_TYPE_DEFAULT, "u::rwx,u:nobody:rwx,g::r-x,m::rwx,o::---")
                          : pose(nom, ACL_TYPE_ACCESS, acl.constData());
        if (erreur == ENOTSUP || erreur == EOPNOTSUPP)
            QSKIP("the temporary folder's file system keeps no ACL");
        QCOMPARE(erreur, 0);
        const QByteArray avant = Acl(nom);
        QVERIFY2(acl.isEmpty() ? !avant.contains("nobody")
                               : avant.contains("u:nobody:rw-") && avant.contains("g::r--"),
                 avant.constData());
        if (lienDur)
            QCOMPARE(::link(QFile::encodeName(nom).constData(),
                            QFile::encodeName(dossier.filePath("lien")).constData()),
                     0);
        EcritFichier(nom.toStdString(), "nouveau");
        QCOMPARE(Lit(nom), QByteArray("nouveau"));
        QCOMPARE(Acl(nom), avant);
        QCOMPARE(uint(Etat(nom).st_mode & 0777), droits);
        QCOMPARE(Etat(nom).st_nlink, nlink_t(lienDur ? 2 : 1));
    }

    // A file system without ACLs nor extended attributes (ramfs): nothing to copy, no error.
    void ecritSansAcl() {
        if (::geteuid() != 0)
            QSKIP("not root: no file system of our own can be mounted");
        const PetitDisque disque({}, "ramfs");
        if (!disque.Monte())
            QSKIP("mounting a ramfs is not permitted here");
        const QString nom = disque.Chemin("texte.txt");
        Ecrit(nom, "ancien");
        QCOMPARE(::acl_get_file(QFile::encodeName(nom).constData(), ACL_TYPE_ACCESS), acl_t(nullptr));
        EcritFichier(nom.toStdString(), "remplace");
        QCOMPARE(Lit(nom), QByteArray("remplace"));
        QCOMPARE(
            ::link(QFile::encodeName(nom).constData(), QFile::encodeName(disque.Chemin("lien")).constData()),
            0);
        EcritFichier(nom.toStdString(), "en place");
        QCOMPARE(Lit(disque.Chemin("lien")), QByteArray("en place"));
        QCOMPARE(Contenu(disque.Dossier()), (QStringList{"lien", "texte.txt"}));
    }

    // A save stopped after its first N bytes reach the disk, while it writes a file in place: the file holds
    // the former or the new text whole, or else a copy that the next start lists does. The save runs in a
    // child whose file size limit is N: the write that would pass it kills the child (SIGXFSZ), exactly
    // there, first in the copy of the former text (3 MiB), then in the file itself. Each row stops it at one
    // place.
    void tueEnEcrivant_data() {
        QTest::addColumn<bool>("dossierFerme"); // the folder refuses new files, else a second hard link
        QTest::addColumn<qint64>("limite");     // bytes the child may write into any one file
        constexpr qint64 Mio = 1 << 20;
        const qint64 ancien = 3 * Mio, nouveau = 4 * Mio + 123;
        const std::pair<const char*, qint64> arrets[] = {
            {"premier octet de la copie", 0},
            {"dans la copie", Mio + 7},
            {"dernier octet de la copie", ancien - 1},
            {"copie faite, fichier reecrit sur sa longueur", ancien},
            {"fichier allonge d'un octet", ancien + 1},
            {"fichier au milieu de l'ajout", ancien + Mio / 2 + 11},
            {"dernier octet du fichier", nouveau - 1},
            {"rien d'arrete", nouveau},
        };
        for (const bool ferme : {false, true})
            for (const auto& [nom, limite] : arrets)
                QTest::addRow("%s, %s", ferme ? "dossier en lecture seule" : "lien dur", nom)
                    << ferme << limite;
    }
    void tueEnEcrivant() {
        QFETCH(bool, dossierFerme);
        QFETCH(qint64, limite);
        const bool root = ::geteuid() == 0;
        QTemporaryDir base;
        QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
        const QString dossier = base.filePath("d");
        QVERIFY(QDir(base.path()).mkdir("d"));
        const QString nom = dossier + "/texte.txt";
        const std::string ancien = Motif(std::size_t{3} << 20, 'A');
        const std::string nouveau = Motif((std::size_t{4} << 20) + 123, 'a');

        Ecrit(nom, QByteArray::fromStdString(ancien));
        if (!dossierFerme)
            QCOMPARE(
                ::link(QFile::encodeName(nom).constData(), QFile::encodeName(dossier + "/lien").constData()),
                0);
        else if (root)
            QCOMPARE(::chown(QFile::encodeName(nom).constData(), 65534, 65534), 0);
        if (dossierFerme)
            QCOMPARE(::chmod(QFile::encodeName(dossier).constData(), 0555), 0);

        // The save, in a child: as nobody when root, for whom a folder's rights refuse nothing.
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            if (dossierFerme && root &&
                (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(3);
            const rlimit sansCoeur{0, 0};
            const rlimit taille{static_cast<rlim_t>(limite), static_cast<rlim_t>(limite)};
            if (::signal(SIGXFSZ, SIG_DFL) == SIG_ERR || ::setrlimit(RLIMIT_CORE, &sansCoeur) != 0 ||
                ::setrlimit(RLIMIT_FSIZE, &taille) != 0)
                ::_exit(4);
            try {
                EcritFichier(nom.toStdString(), nouveau);
            } catch (const Echec&) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        QVERIFY(enfant > 0);
        int statut = 0;
        QCOMPARE(::waitpid(enfant, &statut, 0), enfant);
        const std::string lu = Lit(nom).toStdString();
        QList<std::string> copies; // what the listed copies hold
        for (const std::string& copie : CopiesRestantes())
            copies << Lit(QString::fromStdString(copie)).toStdString();
        RetireCopies();
        ::chmod(QFile::encodeName(dossier).constData(), 0755);

        if (limite >= static_cast<qint64>(nouveau.size())) {
            QVERIFY2(WIFEXITED(statut) && WEXITSTATUS(statut) == 0, qPrintable(QString::number(statut)));
            QVERIFY(lu == nouveau);
            QCOMPARE(copies.size(), 0);
            return;
        }
        QVERIFY2(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGXFSZ, qPrintable(QString::number(statut)));
        if (limite < static_cast<qint64>(ancien.size())) {
            QVERIFY(lu == ancien); // stopped in the copy: the file was not touched yet
        } else {
            // Stopped in the file: what it holds is the new text's start, and a listed copy the former text.
            QCOMPARE(lu.size(), static_cast<std::size_t>(limite));
            QVERIFY(lu == nouveau.substr(0, lu.size()));
            QVERIFY(copies.contains(ancien));
        }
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
