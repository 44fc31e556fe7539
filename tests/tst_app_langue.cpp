// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's language: chosen from the locale variables as gettext reads them, with no generated
// locale; and a few key texts in English, in the window and on the two command lines.
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "FariboleurMF.h"
#include "aide/fenetre.h"
#include "aide/repondeur.h"
#include "noyau/langue.h"
#include "plateforme/application.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/memo/memosource.h"

namespace {

// The first line a program writes on its standard output or, when it writes none there, on its error
// output, run with these locale variables and no other.
QString PremiereLigne(const QString& programme, const QStringList& arguments, const QStringList& variables) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child inherits the rest of the test's environment, but these four go first, so a
    // developer's own locale cannot change the result; a variable not passed in stays unset.
    for (const char* nom : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(nom));
    // Only the first "=" separates name from value: "LANG=en_US.UTF-8" gives LANG and en_US.UTF-8,
    // and a further "=" would stay in the value.
    for (const QString& v : variables)
        env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(programme, arguments);
    // False on a timeout and also when the program could not start. The marker text then fails the
    // caller's comparison instead of blocking the run.
    if (!p.waitForFinished(60000))
        return QStringLiteral("(pas fini)");
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput());
    const QString erreurs = QString::fromUtf8(p.readAllStandardError());
    // The error output counts only when standard output is empty, which is how the error rows get
    // their message. The exit code is not looked at.
    return (sortie.isEmpty() ? erreurs : sortie).section(QLatin1Char('\n'), 0, 0);
}

} // namespace

// Two levels are tested: ChoisitLangue as a plain function over a table of variables, then the
// visible texts, in a window built here and in the two programs run as child processes. The
// installed language outlives a test function, so cleanup has to reset it.
class TestLangue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { plateforme::PrepareApplication(*qApp); }
    // Runs after every data row, failed or skipped ones included, so an English row cannot leak
    // into the next test.
    void cleanup() { (void)plateforme::InstalleLangue(noyau::Langue::Francais); }

    // "-": the variable is unset; "": set and empty, which counts as unset.
    void choix_data() {
        // The four text columns follow the argument order of ChoisitLangue, and each row must fill
        // them in this order. In the last column, false stands for French.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("anglais");
        QTest::newRow("rien") << "-"
                              << "-"
                              << "-"
                              << "-" << false;
        QTest::newRow("C") << "-"
                           << "-"
                           << "-"
                           << "C" << false;
        QTest::newRow("POSIX") << "-"
                               << "-"
                               << "-"
                               << "POSIX" << false;
        // LANGUAGE counts only when the locale in force is not C; C.UTF-8 is treated like C here.
        QTest::newRow("C.UTF-8 ignore LANGUAGE") << "en"
                                                 << "-"
                                                 << "-"
                                                 << "C.UTF-8" << false;
        // LC_ALL makes the locale C, which discards both the English LANG and LANGUAGE.
        QTest::newRow("LC_ALL=C devant LANG anglais") << "en"
                                                      << "C"
                                                      << "-"
                                                      << "en_US.UTF-8" << false;
        QTest::newRow("francais") << "-"
                                  << "-"
                                  << "-"
                                  << "fr_FR.UTF-8" << false;
        // Territory and modifier do not matter: fr_BE@euro is French just as fr_FR.UTF-8 is.
        QTest::newRow("francais de Belgique") << "-"
                                              << "-"
                                              << "-"
                                              << "fr_BE@euro" << false;
        QTest::newRow("anglais") << "-"
                                 << "-"
                                 << "-"
                                 << "en_GB.UTF-8" << true;
        // A language that is neither French nor English gets English, not the French of the C
        // locale.
        QTest::newRow("allemand") << "-"
                                  << "-"
                                  << "-"
                                  << "de_DE.UTF-8" << true;
        QTest::newRow("LC_MESSAGES devant LANG") << "-"
                                                 << "-"
                                                 << "de_DE.UTF-8"
                                                 << "fr_FR.UTF-8" << true;
        QTest::newRow("LC_ALL devant LC_MESSAGES") << "-"
                                                   << "fr_FR.UTF-8"
                                                   << "en_US.UTF-8"
                                                   << "-" << false;
        // Empty values are passed over until LANG decides. Taking the empty LC_ALL at its word
        // would never reach fr_FR.
        QTest::newRow("LC_ALL vide") << ""
                                     << ""
                                     << ""
                                     << "fr_FR.UTF-8" << false;
        QTest::newRow("LANGUAGE francais") << "fr"
                                           << "-"
                                           << "-"
                                           << "en_US.UTF-8" << false;
        // The list is read in order: de is unknown, en is the first known entry and wins over the
        // later fr and over the French LANG.
        QTest::newRow("LANGUAGE passe l'allemand") << "de:en:fr"
                                                   << "-"
                                                   << "-"
                                                   << "fr_FR.UTF-8" << true;
        // With no known entry in the list, the result is English; it does not fall back to the
        // French LANG.
        QTest::newRow("LANGUAGE sans langue connue") << "de:it"
                                                     << "-"
                                                     << "-"
                                                     << "fr_FR.UTF-8" << true;
    }
    void choix() {
        QFETCH(QString, language);
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(bool, anglais);
        // These arrays own the bytes that the pointers below refer to, so they must live until
        // ChoisitLangue returns.
        const QByteArray valeurs[] = {language.toUtf8(), lcAll.toUtf8(), lcMessages.toUtf8(), lang.toUtf8()};
        // "-" becomes a null pointer, while "" stays a valid pointer to an empty string, so the
        // unset and empty cases reach the function as different arguments.
        const auto ou = [](const QByteArray& v) { return v == "-" ? nullptr : v.constData(); };
        const noyau::Langue l =
            noyau::ChoisitLangue(ou(valeurs[0]), ou(valeurs[1]), ou(valeurs[2]), ou(valeurs[3]));
        QCOMPARE(l == noyau::Langue::Anglais, anglais);
    }

    // A button, a box, the quit question, and the two programs' help and errors in English. The platform's
    // box titles and buttons are English in both languages.
    void anglais_data() {
        QTest::addColumn<QString>("quoi");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("bouton") << "bouton"
                                << "Babble";
        // Expected boxes are written as title|buttons|text, with the buttons separated by spaces,
        // the form assembled at the end of anglais().
        QTest::newRow("boite") << "boite"
                               << "Confirm|&Yes &No|Are you that keen on purging?";
        QTest::newRow("quitter") << "quitter"
                                 << "Le Fariboleur 2|&Save &Don't save Cancel|Save the source text before "
                                    "quitting?\nOtherwise, the changes will be lost.";
        QTest::newRow("fariboleur --help") << "fariboleur --help"
                                           << "Usage: fariboleur [FILE]";
        QTest::newRow("erreur de fariboleur") << "fariboleur -x"
                                              << "fariboleur: unknown option: -x";
        QTest::newRow("fariboler --help") << "fariboler --help"
                                          << "Usage: fariboler [options] SOURCE";
        QTest::newRow("erreur de fariboler")
            << "fariboler /absent/x"
            << "fariboler: cannot read the file '/absent/x': No such file or directory";
    }
    void anglais() {
        QFETCH(QString, quoi);
        QFETCH(QString, attendu);
        // Neither program name is a prefix of the other, so the order of these two tests is free.
        // The row's text is also the command line: "fariboleur -x" runs the program with the
        // single argument -x.
        if (quoi.startsWith(QLatin1String("fariboleur"))) {
            QCOMPARE(PremiereLigne(QStringLiteral(FARIBOLEUR_EXE), quoi.split(' ').mid(1),
                                   {QStringLiteral("LANG=en_US.UTF-8")}),
                     attendu);
            return;
        }
        if (quoi.startsWith(QLatin1String("fariboler"))) {
            QCOMPARE(PremiereLigne(QStringLiteral(FARIBOLER_EXE), quoi.split(' ').mid(1),
                                   {QStringLiteral("LANG=en_US.UTF-8")}),
                     attendu);
            return;
        }
        // Only the window rows get here. The language is installed before the form is built, so
        // that its texts are created in English.
        if (!plateforme::InstalleLangue(noyau::Langue::Anglais))
            QSKIP("built without Qt's Linguist tools: no English");
        auto f = std::make_unique<TFariboleurForm>();
        QVERIFY(aide::Montre(*f));
        if (quoi == QLatin1String("bouton")) {
            QCOMPARE(f->FaribolerSBtn->text(), attendu);
            return;
        }
        aide::BoiteVue vue;
        if (quoi == QLatin1String("boite")) {
            // The answer is registered before the action that opens the box, and vue receives what
            // the box showed.
            aide::RepondBouton(QStringLiteral("&No"), &vue);
            f->PurgeSBtnClick();
        } else {
            // Typing leaves unsaved text, without which closing would have nothing to ask about.
            QTest::keyClicks(f->MemoSource, "le chat");
            aide::RepondBouton(QStringLiteral("Cancel"), &vue);
            f->close();
        }
        // Checked before the contents, so a box that never opened is reported as such rather than
        // as a mismatch of empty texts.
        QVERIFY2(aide::ToutRepondu(), qPrintable(aide::Rapport()));
        QCOMPARE(QStringList({vue.titre, vue.boutons.join(' '), vue.texte}).join('|'), attendu);
    }

    // The interface's own French stays under the C locale, whatever LANGUAGE says.
    void francaisSousC() {
        // The space before the colon is part of the check: French has "Usage :", English "Usage:".
        QCOMPARE(PremiereLigne(QStringLiteral(FARIBOLEUR_EXE), {QStringLiteral("--help")},
                               {QStringLiteral("LC_ALL=C"), QStringLiteral("LANGUAGE=en")}),
                 QStringLiteral("Usage : fariboleur [FICHIER]"));
        QCOMPARE(PremiereLigne(QStringLiteral(FARIBOLER_EXE), {QStringLiteral("--help")},
                               {QStringLiteral("LC_ALL=C"), QStringLiteral("LANGUAGE=en")}),
                 QStringLiteral("Usage : fariboler [options] SOURCE"));
    }
};

// Creates the application object that initTestCase reaches through qApp, then runs the slots.
QTEST_MAIN(TestLangue)
#include "tst_app_langue.moc"
