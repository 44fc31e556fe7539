#include <QtTest>

#include "aide/iconv.h"
#include "noyau/aleatoire.h"

namespace {

const QByteArray Chat("le chat dort sur le tapis");
const QByteArray Bom("\xEF\xBB\xBF");
// Windows-1252: no-break spaces, oe ligature, typographic apostrophe and quotes, ellipsis, euro, dash.
const QByteArray Typographie("\xAB\xA0Le c\x9Cur a ses raisons\xA0\xBB, dit-on ; l\x92\x9Cuvre\x85 co\xFBte "
                             "5\xA0\x80.\r\n\x93Z\xE9ro\x94 \x96 \x8A"
                             "a\xEFs\r\n");

QByteArray Exemple() {
    QFile f(QStringLiteral(FARIBOLEUR_SOURCE_DIR "/exemples/exemple.txt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray EnUtf8(const QByteArray& octets1252) {
    return aide::Iconv("WINDOWS-1252", "UTF-8", octets1252);
}

bool AOctetsHauts(const QByteArray& octets) {
    return std::any_of(octets.begin(), octets.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

struct Resultat {
    int code = -1;
    QByteArray sortie;
    QByteArray erreurs;
};

// The locale variables given ("LC_ALL=C" unless a test names others), the user's own removed: the
// words are then written as the 8-bit bytes.
Resultat Lance(const QStringList& arguments, const QByteArray& entree = {}, const QString& fichierSortie = {},
               const QStringList& locale = {"LC_ALL=C"}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE"})
        env.remove(variable);
    for (const QString& v : locale)
        env.insert(v.section('=', 0, 0), v.section('=', 1));
    p.setProcessEnvironment(env);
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
        Fichier("latin1", "\xE9t\xE9");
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
        QTest::newRow("entree standard en UTF-8")
            << QStringList{"-n", "1", "-"} << QByteArray("\xC3\xA9t\xC3\xA9") << QByteArray("\xE9\n");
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
        QTest::newRow("--encodage inconnu") << QStringList{"--encodage", "latin1", "@chat"} << "--encodage";
        QTest::newRow("--sortie inconnue") << QStringList{"--sortie", "auto", "@chat"} << "--sortie";
        QTest::newRow("--encodage utf-8 sur des octets")
            << QStringList{"--encodage", "utf-8", "@latin1"} << "n'est pas de l'UTF-8";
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
        QCOMPARE(QDir(m_dossier.path()).entryList(QDir::Files).size(), 5); // nothing written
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

    // A UTF-8 text of the 8-bit set gives exactly the words and positions of its Windows-1252 twin.
    void jumeaux_data() {
        QTest::addColumn<QByteArray>("octets8");
        QTest::addColumn<QByteArray>("utf8");
        const QByteArray exemple = Exemple();
        QVERIFY(AOctetsHauts(exemple));
        QTest::newRow("exemple, CR LF") << exemple << EnUtf8(exemple);
        QTest::newRow("exemple, LF et BOM") << exemple << Bom + EnUtf8(exemple).replace("\r\n", "\n");
        QTest::newRow("typographie, CR LF") << Typographie << EnUtf8(Typographie);
        QTest::newRow("typographie, LF") << Typographie << EnUtf8(Typographie).replace("\r\n", "\n");
    }
    void jumeaux() {
        QFETCH(QByteArray, octets8);
        QFETCH(QByteArray, utf8);
        QVERIFY(!utf8.isEmpty());
        Fichier("jumeau1252", octets8);
        Fichier("jumeauUtf8", utf8);
        for (const QStringList& options :
             {QStringList{"-n", "3000", "--trace"}, QStringList{"-m", "3", "-n", "3000"},
              QStringList{"--hasard", "--graine", "77", "-n", "500", "--trace"}}) {
            const Resultat attendu = Lance(options + QStringList{Chemin("jumeau1252")});
            const Resultat r = Lance(options + QStringList{Chemin("jumeauUtf8")});
            QCOMPARE(attendu.code, 0);
            QVERIFY(AOctetsHauts(attendu.sortie));
            QCOMPARE(r.code, 0);
            QCOMPARE(r.sortie, attendu.sortie);
        }
    }

    // The words reach standard output in the locale's charset: UTF-8, or the 8-bit bytes.
    void jeuDeSortie_data() {
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("C") << QStringList{"LC_ALL=C"} << QStringList() << false;
        QTest::newRow("POSIX") << QStringList{"LC_ALL=POSIX"} << QStringList() << false;
        QTest::newRow("aucune variable") << QStringList() << QStringList() << false;
        QTest::newRow("C.UTF-8") << QStringList{"LC_ALL=C.UTF-8"} << QStringList() << true;
        QTest::newRow("LANG seul") << QStringList{"LANG=C.UTF-8"} << QStringList() << true;
        QTest::newRow("LC_CTYPE avant LANG")
            << QStringList{"LANG=C", "LC_CTYPE=C.UTF-8"} << QStringList() << true;
        QTest::newRow("LC_ALL avant tout")
            << QStringList{"LC_ALL=C", "LANG=C.UTF-8"} << QStringList() << false;
        QTest::newRow("locale UTF-8 non installee")
            << QStringList{"LANG=xx_YY.UTF-8"} << QStringList() << true;
        QTest::newRow("locale 8 bits non installee")
            << QStringList{"LANG=xx_YY.ISO-8859-15@euro"} << QStringList() << false;
        QTest::newRow("--sortie windows-1252 en UTF-8")
            << QStringList{"LC_ALL=C.UTF-8"} << QStringList{"--sortie", "windows-1252"} << false;
        QTest::newRow("--sortie UTF-8 sous C")
            << QStringList{"LC_ALL=C"} << QStringList{"--sortie", "UTF-8"} << true;
    }
    void jeuDeSortie() {
        QFETCH(QStringList, locale);
        QFETCH(QStringList, options);
        QFETCH(bool, utf8);
        Fichier("exemple", Exemple());
        for (const QStringList& mode : {QStringList{"-n", "300", "--trace"}, QStringList{"-n", "300"}}) {
            const QStringList arguments = options + mode + QStringList{Chemin("exemple")};
            const Resultat octets = Lance(mode + QStringList{Chemin("exemple")});
            QVERIFY(AOctetsHauts(octets.sortie));
            const Resultat r = Lance(arguments, {}, {}, locale);
            QCOMPARE(r.code, 0);
            QCOMPARE(r.erreurs, QByteArray());
            if (utf8) {
                QVERIFY(!aide::Iconv("UTF-8", "UTF-8", r.sortie).isEmpty());
                QCOMPARE(r.sortie, EnUtf8(octets.sortie));
            } else {
                QCOMPARE(r.sortie, octets.sortie);
            }
        }
    }

    // -o writes the list in the source file's form unless --sortie imposes one; --encodage imposes the
    // reading.
    void formesListe_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("liste");
        const QStringList rien;
        QTest::newRow("8 bits") << QByteArray("th\xE9\n") << rien << QByteArray("th\xE9\r\n");
        QTest::newRow("UTF-8 LF") << QByteArray("th\xC3\xA9\n") << rien << QByteArray("th\xC3\xA9\n");
        QTest::newRow("UTF-8 BOM CR LF") << Bom + "th\xC3\xA9\r\n" << rien << Bom + "th\xC3\xA9\r\n";
        QTest::newRow("UTF-8 en --sortie windows-1252")
            << Bom + "th\xC3\xA9\n"
            << QStringList{"--sortie", "windows-1252"} << QByteArray("th\xE9\r\n");
        QTest::newRow("8 bits en --sortie utf-8")
            << QByteArray("th\xE9\n") << QStringList{"--sortie", "utf-8"} << QByteArray("th\xC3\xA9\r\n");
        QTest::newRow("UTF-8 en --sortie utf-8")
            << QByteArray("th\xC3\xA9\n") << QStringList{"--sortie", "utf-8"} << QByteArray("th\xC3\xA9\n");
        QTest::newRow("ASCII LF") << QByteArray("the\n") << rien << QByteArray("the\r\n");
        QTest::newRow("ASCII LF en --encodage utf-8")
            << QByteArray("the\n") << QStringList{"--encodage", "utf-8"} << QByteArray("the\n");
        QTest::newRow("UTF-8 en --encodage windows-1252")
            << QByteArray("th\xC3\xA9\n") << QStringList{"--encodage", "windows-1252"}
            << QByteArray("th\xC3\xA9\r\n");
        QTest::newRow("--encodage auto")
            << QByteArray("th\xC3\xA9\n") << QStringList{"--encodage", "auto"} << QByteArray("th\xC3\xA9\n");
    }
    void formesListe() {
        QFETCH(QByteArray, source);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, liste);
        Fichier("forme", source);
        const QString nom = Chemin("forme.liste");
        const Resultat r = Lance(options + QStringList{"-n", "1", "-o", nom, Chemin("forme")});
        QCOMPARE(r.erreurs, QByteArray());
        QCOMPARE(r.code, 0);
        QFile f(nom);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), liste);
        f.close();
        QVERIFY(f.remove());
    }

    void echecsDEcriture() {
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full on this system");
        Resultat r = Lance({"-o", "/dev/full", Chemin("chat")});
        QCOMPARE(r.code, 1);
        QVERIFY(QString::fromUtf8(r.erreurs).contains("erreur d'écriture"));
        r = Lance({"-n", "3", Chemin("chat")}, {}, "/dev/full");
        QCOMPARE(r.code, 1);
        QVERIFY(QString::fromUtf8(r.erreurs).contains("erreur d'écriture"));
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
            for (const char* mot :
                 {"Usage : fariboler", "-n N", "-p P", "-m M", "--hasard", "--graine", "--nouveaux",
                  "--trace", "-o FICHIER", "--encodage E", "--sortie E", "--version", "Code de sortie"})
                QVERIFY2(texte.contains(mot), mot);
        }
    }
};

QTEST_GUILESS_MAIN(TstFariboler)
#include "tst_cli_fariboler.moc"
