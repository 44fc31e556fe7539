#include <QtTest>

#include <functional>
#include <sys/resource.h>

#include "noyau/aleatoire.h"

namespace {

const QByteArray Chat("le chat dort sur le tapis");

struct Resultat {
    int code = -1;
    QByteArray sortie;
    QByteArray erreurs;
};

Resultat Lance(const QStringList& arguments, const QByteArray& entree = {}, const QString& fichierSortie = {},
               const std::function<void()>& avant = {}) {
    QProcess p;
    if (avant)
        p.setChildProcessModifier(avant);
    if (!fichierSortie.isEmpty())
        p.setStandardOutputFile(fichierSortie);
    p.start(FARIBOLER_EXE, arguments);
    if (!p.waitForStarted())
        return {};
    p.write(entree);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

} // namespace

class TstFariboler : public QObject {
    Q_OBJECT

    QTemporaryDir m_dossier;
    QString Chemin(const QString& nom) const { return m_dossier.filePath(nom); }
    // Placeholders in the arguments: @name is that file of the temporary folder.
    QStringList Arguments(QStringList arguments) const {
        for (QString& a : arguments)
            if (a.startsWith('@'))
                a = Chemin(a.mid(1));
        return arguments;
    }
    void Fichier(const QString& nom, const QByteArray& octets) {
        QFile f(Chemin(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dossier.isValid());
        Fichier("chat", Chat);
        Fichier("Chat", "Le chat dort sur le tapis\r\n");
        Fichier("vide", "");
        Fichier("blancs", " ,.\r\n\t");
    }

    void sorties_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("entree");
        QTest::addColumn<QByteArray>("attendu");
        QTest::newRow("100 pas par defaut")
            << QStringList{"@chat"} << QByteArray() << QByteArray("le\nchapisurtat\ns\n");
        QTest::newRow("trace") << QStringList{"-n", "4", "--trace", "@chat"} << QByteArray()
                               << QByteArray("le\t3\nchapisurtat\t13\ns\t1\nle\t3\n");
        QTest::newRow("depart -p") << QStringList{"-p", "14", "-n", "1", "--trace", "@chat"} << QByteArray()
                                   << QByteArray("s\t1\n");
        QTest::newRow("depart sur un blanc")
            << QStringList{"-p", "13", "-n", "1", "@chat"} << QByteArray() << QByteArray("s\n");
        QTest::newRow("longueur minimale")
            << QStringList{"-m", "2", "-n", "3", "@chat"} << QByteArray() << QByteArray("le\nchapisurtat\n");
        QTest::newRow("trace: mots courts aussi")
            << QStringList{"-m", "2", "-n", "3", "--trace", "@chat"} << QByteArray()
            << QByteArray("le\t3\nchapisurtat\t13\ns\t1\n");
        QTest::newRow("nouveaux, sources en minuscules")
            << QStringList{"--nouveaux", "@Chat"} << QByteArray() << QByteArray("chapisurtat\ns\n");
        QTest::newRow("-n 0") << QStringList{"-n", "0", "@chat"} << QByteArray() << QByteArray();
        QTest::newRow("nombre hexadecimal")
            << QStringList{"-n", "$2", "@chat"} << QByteArray() << QByteArray("le\nchapisurtat\n");
        QTest::newRow("entree standard")
            << QStringList{"-n", "2", "-"} << QByteArray("ab-cd, ef") << QByteArray("ab-cd\nef\n");
        QTest::newRow("lecture arretee a l'octet nul")
            << QStringList{"-n", "1", "--trace", "-"} << QByteArray("ab\0cd", 5) << QByteArray("ab\t1\n");
        QTest::newRow("LF lu comme CR LF") << QStringList{"-p", "4", "-n", "1", "--trace", "-"}
                                           << QByteArray("x\ny") << QByteArray("y\t1\n");
        QTest::newRow("octets tels quels, ASCII seul en minuscules")
            << QStringList{"-n", "1", "-"} << QByteArray("\xC9Tx") << QByteArray("\xC9tx\n");
        QTest::newRow("101 lettres") << QStringList{"-p", "2", "-n", "1", "-"} << QByteArray("aa")
                                     << QByteArray(101, 'a') + '\n';
        QTest::newRow("apres --") << QStringList{"-n", "1", "--", "@chat"} << QByteArray()
                                  << QByteArray("le\n");
    }
    void sorties() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, entree);
        QFETCH(QByteArray, attendu);
        const Resultat r = Lance(Arguments(arguments), entree);
        QCOMPARE(r.erreurs, QByteArray());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.sortie, attendu);
    }

    void erreurs_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("fichier absent") << QStringList{"@absent"} << "impossible de lire le fichier";
        QTest::newRow("dossier") << QStringList{m_dossier.path()} << "impossible de lire le fichier";
        QTest::newRow("texte vide") << QStringList{"@vide"} << "aucune lettre";
        QTest::newRow("texte sans lettre") << QStringList{"@blancs"} << "aucune lettre";
        QTest::newRow("-n invalide") << QStringList{"-n", "abc", "@chat"} << "-n";
        QTest::newRow("-n negatif") << QStringList{"-n", "-1", "@chat"} << "-n";
        QTest::newRow("-n sans valeur") << QStringList{"@chat", "-n"} << "-n";
        QTest::newRow("-n trop grand") << QStringList{"-n", "2147483648", "@chat"} << "-n";
        QTest::newRow("-m invalide") << QStringList{"-m", "2 ", "@chat"} << "-m";
        QTest::newRow("-p 0") << QStringList{"-p", "0", "@chat"} << "hors du texte";
        QTest::newRow("-p au-dela") << QStringList{"-p", "26", "@chat"} << "hors du texte (de 1 à 25)";
        QTest::newRow("-p invalide") << QStringList{"-p", "x", "@chat"} << "-p";
        QTest::newRow("option inconnue") << QStringList{"--vite", "@chat"} << "option inconnue";
        QTest::newRow("sans source") << QStringList{"-n", "3"} << "source manquant";
        QTest::newRow("deux sources") << QStringList{"@chat", "@chat"} << "un seul texte source";
        QTest::newRow("-p et --hasard") << QStringList{"-p", "3", "--hasard", "@chat"} << "s'excluent";
        QTest::newRow("--graine sans --hasard") << QStringList{"--graine", "3", "@chat"} << "--hasard";
        QTest::newRow("--graine negative")
            << QStringList{"--hasard", "--graine", "-1", "@chat"} << "--graine";
        QTest::newRow("--graine trop grande")
            << QStringList{"--hasard", "--graine", "4294967296", "@chat"} << "--graine";
        QTest::newRow("--trace et -o") << QStringList{"--trace", "-o", "@x", "@chat"} << "s'excluent";
        QTest::newRow("peripherique sans fin") << QStringList{"/dev/zero"} << "aucune lettre";
        QTest::newRow("-o dans un dossier absent")
            << QStringList{"-o", "@absent/liste.txt", "@chat"} << "impossible de créer le fichier";
    }
    void erreurs() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Resultat r = Lance(Arguments(arguments));
        QCOMPARE(r.code, 2);
        QCOMPARE(r.sortie, QByteArray());
        const QString erreurs = QString::fromUtf8(r.erreurs);
        QVERIFY2(erreurs.startsWith("fariboler : ") && erreurs.contains(message), qPrintable(erreurs));
        QCOMPARE(QDir(m_dossier.path()).entryList(QDir::Files).size(), 4); // nothing written
    }

    void fichierListe() {
        const QString nom = Chemin("liste.txt");
        const Resultat r = Lance({"-o", nom, Chemin("chat")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.sortie, QByteArray());
        QFile f(nom);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("le\r\nchapisurtat\r\ns\r\n"));
        f.close();
        QVERIFY(f.remove());
    }

    void echecsDEcriture_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("sortie"); // where standard output goes
        QTest::addColumn<QString>("message");
        QTest::newRow("-o plein") << QStringList{"-o", "/dev/full", "@chat"} << ""
                                  << "erreur d'écriture";
        QTest::newRow("sortie pleine") << QStringList{"-n", "3", "@chat"} << "/dev/full"
                                       << "erreur d'écriture";
        QTest::newRow("aide") << QStringList{"--help"} << "/dev/full"
                              << "erreur d'écriture";
        QTest::newRow("version") << QStringList{"--version"} << "/dev/full"
                                 << "erreur d'écriture";
    }
    void echecsDEcriture() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, sortie);
        QFETCH(QString, message);
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full on this system");
        const Resultat r = Lance(Arguments(arguments), {}, sortie);
        QCOMPARE(r.code, 1);
        QVERIFY2(QString::fromUtf8(r.erreurs).startsWith("fariboler : " + message), r.erreurs.constData());
    }

    // Standard input that cannot be read: a folder, or closed.
    void entreeIllisible_data() {
        QTest::addColumn<QString>("redirection");
        QTest::newRow("dossier") << "< /";
        QTest::newRow("fermee") << "<&-";
    }
    void entreeIllisible() {
        QFETCH(QString, redirection);
        QProcess p;
        p.start("/bin/sh", {"-c", "exec \"$0\" - " + redirection, FARIBOLER_EXE});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        QCOMPARE(p.readAllStandardError(), QByteArray("fariboler : impossible de lire l'entrée standard\n"));
    }

    // Memory refused mid-way (the address space is capped below what the tables of 26 MB need): a message,
    // not an abort.
    void memoireInsuffisante() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space than the cap");
#endif
        QByteArray texte;
        for (int i = 0; i < (1 << 20); ++i)
            texte += "le chat dort sur le tapis ";
        Fichier("gros", texte);
        const Resultat r = Lance({Chemin("gros")}, {}, {}, [] {
            const rlimit limite{std::uint64_t{96} << 20, std::uint64_t{96} << 20};
            ::setrlimit(RLIMIT_AS, &limite);
        });
        QFile::remove(Chemin("gros"));
        QCOMPARE(r.code, 1);
        QCOMPARE(r.erreurs, QByteArray("fariboler : mémoire insuffisante\n"));
    }

    // --hasard draws its start like the random-position command, and its seed replays the run.
    void hasard() {
        const std::int32_t position = noyau::Aleatoire(4242).Tire(Chat.size()) + 1;
        const Resultat graine = Lance({"--hasard", "--graine", "4242", "-n", "5", "--trace", Chemin("chat")});
        const Resultat depart =
            Lance({"-p", QString::number(position), "-n", "5", "--trace", Chemin("chat")});
        QCOMPARE(graine.code, 0);
        QCOMPARE(graine.erreurs, QByteArray());
        QCOMPARE(graine.sortie, depart.sortie);

        const Resultat libre = Lance({"--hasard", "-n", "5", "--trace", Chemin("chat")});
        QCOMPARE(libre.code, 0);
        const QRegularExpressionMatch m =
            QRegularExpression("^graine : (\\d+)\n$").match(QString::fromUtf8(libre.erreurs));
        QVERIFY2(m.hasMatch(), libre.erreurs.constData());
        const Resultat rejoue =
            Lance({"--hasard", "--graine", m.captured(1), "-n", "5", "--trace", Chemin("chat")});
        QCOMPARE(rejoue.sortie, libre.sortie);
    }

    void aideEtVersion() {
        const Resultat version = Lance({"--version"});
        QCOMPARE(version.code, 0);
        QCOMPARE(version.sortie, QByteArray("fariboler 2.0.0\n"));
        for (const QString& option : QStringList{"-h", "--help"}) {
            const Resultat aide = Lance({option});
            QCOMPARE(aide.code, 0);
            const QString texte = QString::fromUtf8(aide.sortie);
            for (const char* mot : {"Usage : fariboler", "-n N", "-p P", "-m M", "--hasard", "--graine",
                                    "--nouveaux", "--trace", "-o FICHIER", "--version", "Code de sortie"})
                QVERIFY2(texte.contains(mot), mot);
        }
    }
};

QTEST_GUILESS_MAIN(TstFariboler)
#include "tst_cli_fariboler.moc"
