// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy: a window killed with unsaved work leaves it, the next start offers it back byte for
// byte; a saved window leaves none; a copy that cannot be kept is said; damaged, several or newer copies.
// The state folder is a temporary one.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "FariboleurMF.h"
#include "Recuperation.h"
#include "aide/fenetre.h"
#include "aide/repondeur.h"
#include "noyau/recuperation.h"
#include "plateforme/application.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"

namespace {

const char* const Enfant = "FARIBOLEUR_ENFANT_RECUPERATION";

QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

void Ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
        qFatal("cannot write %s", qPrintable(chemin));
}

QStringList Copies() {
    return QDir(Recuperation::Dossier()).entryList({QStringLiteral("*.copie")}, QDir::Files);
}

QByteArray Resume(const TFariboleurForm& f) {
    return aide::Memo(f).toHex() + ' ' + aide::Mots(f).join(QLatin1Char(',')).toUtf8().toHex();
}

} // namespace

class TestRecuperation : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_etat;

private slots:
    void initTestCase() { plateforme::PrepareApplication(*qApp); }
    void init() {
        m_etat = std::make_unique<QTemporaryDir>();
        QVERIFY(m_etat->isValid());
        if (qEnvironmentVariableIsEmpty(Enfant))
            qputenv("XDG_STATE_HOME", QFile::encodeName(m_etat->path()));
        Recuperation::Active(true);
    }
    void cleanup() {
        Recuperation::Active(false);
        const QString bilan = aide::Bilan();
        m_etat.reset();
        QVERIFY2(bilan.isEmpty(), qPrintable(bilan));
    }

    // Run by tueEtRestaure as a child process: opens a file, types, lists words, waits for the copy, says
    // what it holds, then waits to be killed.
    void enfant() {
        if (qEnvironmentVariableIsEmpty(Enfant))
            QSKIP("run as a child process by tueEtRestaure");
        TFariboleurForm f;
        QVERIFY(aide::Montre(f));
        f.OuvreAuDemarrage(qEnvironmentVariable(Enfant));
        f.MemoSource->setFocus();
        f.MemoSource->SetSelection(3, 3);
        QKeyEvent frappe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("zé "));
        QApplication::sendEvent(f.MemoSource, &frappe);
        aide::Remplit(f, {"le", "chat", "zz"});
        // Within 2 s of the last change, with nothing else to wake it.
        QTRY_VERIFY_WITH_TIMEOUT(!Copies().isEmpty(), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(
            noyau::LitRecuperation(Lit(Recuperation::Dossier() + u'/' + Copies().first()).toStdString())
                .complete,
            2000);
        std::printf("%s\npret\n", Resume(f).constData());
        std::fflush(stdout);
        QTest::qWait(600000);
    }

    // Killed with unsaved work, a window leaves a copy; the next start offers it, Restaurer the default,
    // and restores text and list byte for byte, the own file and its form, marked unsaved; the copy then
    // goes, and the files on disk were not touched.
    void tueEtRestaure() {
        if (!qEnvironmentVariableIsEmpty(Enfant))
            QSKIP("the child");
        QTemporaryDir dossier;
        const QString a = dossier.filePath(QStringLiteral("a.txt"));
        const QByteArray octetsA("le chat\nc\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\n");
        Ecrit(a, octetsA);
        QProcess enfant;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(Enfant), a);
        env.insert(QStringLiteral("XDG_STATE_HOME"), m_etat->path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        enfant.setProcessEnvironment(env);
        enfant.start(QCoreApplication::applicationFilePath(), {QStringLiteral("enfant")});
        QByteArray sortie;
        while (!sortie.contains("pret\n") && enfant.waitForReadyRead(30000))
            sortie += enfant.readAllStandardOutput();
        QVERIFY2(sortie.contains("\npret\n"), sortie.constData());
        const qsizetype fin = sortie.indexOf("\npret\n");
        const qsizetype debut = sortie.lastIndexOf('\n', fin - 1) + 1;
        const QByteArray attendu = sortie.mid(debut, fin - debut);
        enfant.kill();
        QVERIFY(enfant.waitForFinished(30000));
        QCOMPARE(Copies().size(), 1);

        TFariboleurForm f;
        QVERIFY(aide::Montre(f));
        aide::BoiteVue boite;
        aide::RepondBouton(QStringLiteral("Restaurer"), &boite);
        Recuperation::OffreAuDemarrage(&f);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(boite.boutons, (QStringList{"Restaurer", "Supprimer la copie", "Plus tard"}));
        QCOMPARE(boite.defaut, QStringLiteral("Restaurer"));
        QCOMPARE(Resume(f), attendu);
        QCOMPARE(f.NbMotsLbl->text(), QStringLiteral("3"));
        QCOMPARE(f.FichierTexte(), a);
        QCOMPARE(f.FichierEnCours->text(), a);
        QVERIFY(f.TexteNonSauve() && f.ListeNonSauvee());
        QVERIFY(f.windowTitle().startsWith(QStringLiteral("• a.txt")));
        QCOMPARE(Lit(a), octetsA);
        // This window's own copy replaces the one restored.
        f.Recuperateur()->Termine();
        QCOMPARE(Copies(), QStringList{QFileInfo(f.Recuperateur()->Fichier()).fileName()});

        // Saved in its form (UTF-8, LF): the typed text, no question.
        aide::RepondFichier(a);
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Lit(a), QByteArray("le z\xC3\xA9 chat\nc\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\n"));
    }

    // The copy: mode 0600 while something is unsaved, gone once all is saved.
    void retireeQuandToutEstSauve() {
        TFariboleurForm f;
        QVERIFY(aide::Montre(f));
        f.MemoSource->setFocus();
        QTest::keyClicks(f.MemoSource, QStringLiteral("abc"));
        f.Recuperateur()->Termine();
        const QString copie = f.Recuperateur()->Fichier();
        QVERIFY(QFile::exists(copie));
        struct stat etat {};
        QCOMPARE(::stat(QFile::encodeName(copie).constData(), &etat), 0);
        QCOMPARE(etat.st_mode & 0777, 0600u);
        QTemporaryDir dossier;
        aide::RepondFichier(dossier.filePath(QStringLiteral("t.txt")));
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        f.Recuperateur()->Termine();
        QVERIFY(!QFile::exists(copie));
    }

    // No state folder can be made: the window works on and says so once, in the file label's hint.
    void dossierImpossible() {
        QTemporaryDir ailleurs;
        const QString fichier = ailleurs.filePath(QStringLiteral("fichier"));
        Ecrit(fichier, "x");
        qputenv("XDG_STATE_HOME", QFile::encodeName(fichier)); // a file: no folder under it, even for root
        TFariboleurForm f;
        QVERIFY(aide::Montre(f));
        f.MemoSource->setFocus();
        QTest::keyClicks(f.MemoSource, QStringLiteral("abc"));
        f.Recuperateur()->Termine();
        QTRY_VERIFY(f.FichierEnCours->toolTip().contains(
            QStringLiteral("Aucune copie de récupération ne peut être gardée")));
        QTest::keyClicks(f.MemoSource, QStringLiteral("d"));
        QCOMPARE(aide::Memo(f), QByteArray("abcd"));
    }

    // Several copies: one box, newest first, a damaged one offered as far as it is whole; Plus tard keeps
    // them all, Supprimer la copie removes the one chosen; a copy from a newer version is left, said.
    void plusieursCopies() {
        QVERIFY(QDir().mkpath(Recuperation::Dossier()));
        noyau::CopieRecuperation vieille;
        vieille.horodatage = 1'000'000;
        vieille.texte = "vieux";
        vieille.texteNonSauve = true;
        noyau::CopieRecuperation recente = vieille;
        recente.horodatage = 2'000'000;
        recente.texte = "r\xC3\xA9"
                        "cent";
        recente.mots = {"un", "deux"};
        const QString d = Recuperation::Dossier() + u'/';
        const std::string r = noyau::SerialiseRecuperation(recente);
        Ecrit(d + QStringLiteral("recuperation-1-1.copie"),
              QByteArray::fromStdString(noyau::SerialiseRecuperation(vieille)));
        Ecrit(d + QStringLiteral("recuperation-2-1.copie"),
              QByteArray::fromStdString(r.substr(0, r.find("mot 4\ndeux"))));
        Ecrit(d + QStringLiteral("recuperation-3-1.copie"), "FARIBOLEUR-RECUPERATION 7\nfutur 0\n\n");

        TFariboleurForm f;
        QVERIFY(aide::Montre(f));
        QStringList lignes;
        aide::BoiteVue info;
        aide::RepondTouche(Qt::Key_Return, {}, &info);
        aide::Repond([&](QWidget* modal) {
            auto* liste = modal->findChild<QListWidget*>(QStringLiteral("ListeCopies"));
            for (int i = 0; liste != nullptr && i < liste->count(); ++i)
                lignes << liste->item(i)->text();
            aide::Clique(modal, QStringLiteral("Plus tard"));
        });
        Recuperation::OffreAuDemarrage(&f);
        AIDE_VERIFIE_REPONSES();
        QVERIFY2(info.texte.contains(QStringLiteral("version plus récente")) &&
                     info.texte.contains(QStringLiteral("recuperation-3-1.copie")),
                 qPrintable(info.texte));
        QCOMPARE(lignes.size(), 2);
        QVERIFY2(lignes[0].contains(QStringLiteral("6 caractères, 1 mot")) &&
                     lignes[0].contains(QStringLiteral("abîmée")),
                 qPrintable(lignes[0]));
        QVERIFY2(lignes[1].contains(QStringLiteral("5 caractères, 0 mot")) &&
                     !lignes[1].contains(QStringLiteral("abîmée")),
                 qPrintable(lignes[1]));
        QCOMPARE(Copies().size(), 3);
        QVERIFY(aide::Memo(f).isEmpty());

        // The newest chosen by default: Supprimer la copie removes it alone.
        aide::RepondTouche(Qt::Key_Return);
        aide::RepondBouton(QStringLiteral("Supprimer la copie"));
        Recuperation::OffreAuDemarrage(&f);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Copies(), (QStringList{"recuperation-1-1.copie", "recuperation-3-1.copie"}));
        aide::RepondTouche(Qt::Key_Return);
        aide::RepondBouton(QStringLiteral("Restaurer"));
        Recuperation::OffreAuDemarrage(&f);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(aide::Memo(f), QByteArray("vieux"));
        QVERIFY(f.TexteNonSauve() && !f.ListeNonSauvee());
    }
};

QTEST_MAIN(TestRecuperation)
#include "tst_app_recuperation.moc"
