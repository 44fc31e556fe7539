// SPDX-License-Identifier: GPL-3.0-or-later
// The open and save dialogs, worked through their name field as a user would.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "aide/repondeur.h"
#include "plateforme/application.h"
#include "plateforme/boites/dialoguefichier.h"

using namespace plateforme;

Q_DECLARE_METATYPE(DialogueFichier::Mode)

namespace {

QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool Ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// Runs the test from inside a temporary folder, the process's current folder being where a name
// without folder lands.
class DossierCourant {
public:
    explicit DossierCourant(const QString& dossier) : m_avant(QDir::currentPath()) {
        QDir::setCurrent(dossier);
    }
    ~DossierCourant() { QDir::setCurrent(m_avant); }

private:
    QString m_avant;
};

} // namespace

class TestDialogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PrepareApplication(*qApp);
        QVERIFY(m_dossier.isValid());
    }
    void cleanup() { aide::Oublie(); }

    // The dialog of either kind: a name of a file that does not exist, typed without extension, comes
    // back as a full path, unchanged (no default extension, no question).
    void nomAbsentAccepte_data() { modes_data(); }
    void nomAbsentAccepte() {
        QFETCH(DialogueFichier::Mode, mode);
        const QString chemin = m_dossier.filePath(QStringLiteral("absent"));
        QVERIFY(!QFile::exists(chemin));
        DialogueFichier dialogue(mode, nullptr);
        aide::BoiteVue vue;
        aide::RepondFichier(chemin, &vue);
        QVERIFY(dialogue.Execute(nullptr));
        AIDE_VERIFIE_REPONSES();
        QVERIFY2(!vue.resteOuverte, "the dialog refused the name");
        QCOMPARE(vue.nom, QString::fromLatin1(NomDialogueFichier));
        QCOMPARE(dialogue.FileName(), chemin);
    }

    // Saving over an existing file: no question, the dialog closes at once with that name.
    void enregistrerRemplaceSansQuestion() {
        const QString chemin = m_dossier.filePath(QStringLiteral("existe.txt"));
        QVERIFY(Ecrit(chemin, "ancien"));
        DialogueFichier dialogue(DialogueFichier::Mode::Enregistrer, nullptr);
        aide::BoiteVue vue;
        aide::RepondFichier(chemin, &vue);
        QVERIFY(dialogue.Execute(nullptr));
        // A question would have shown up as an unexpected box.
        AIDE_VERIFIE_REPONSES();
        QVERIFY(!vue.resteOuverte);
        QCOMPARE(dialogue.FileName(), chemin);
        QCOMPARE(Lit(chemin), QByteArray("ancien")); // the dialog itself writes nothing
    }

    // A name typed without folder lands in the folder the dialog shows.
    void nomRelatifDonneCheminComplet_data() { modes_data(); }
    void nomRelatifDonneCheminComplet() {
        QFETCH(DialogueFichier::Mode, mode);
        DialogueFichier dialogue(mode, nullptr);
        dialogue.SetFileName(m_dossier.filePath(QStringLiteral("premier.txt")));
        aide::RepondFichier(QStringLiteral("second.txt"));
        QVERIFY(dialogue.Execute(nullptr));
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(dialogue.FileName(), m_dossier.filePath(QStringLiteral("second.txt")));
    }

    // Cancelling leaves FileName as it was, whether set beforehand or confirmed earlier.
    void annuleGardeLeNom_data() { modes_data(); }
    void annuleGardeLeNom() {
        QFETCH(DialogueFichier::Mode, mode);
        DialogueFichier dialogue(mode, nullptr);
        dialogue.SetFileName(QStringLiteral("/nulle/part.txt"));
        aide::AnnuleFichier();
        QVERIFY(!dialogue.Execute(nullptr));
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(dialogue.FileName(), QStringLiteral("/nulle/part.txt"));

        const QString chemin = m_dossier.filePath(QStringLiteral("confirme.txt"));
        aide::RepondFichier(chemin);
        QVERIFY(dialogue.Execute(nullptr));
        aide::BoiteVue vue;
        aide::Repond(
            [](QWidget* m) {
                // A name typed and then given up does not count (the dialog speaks French).
                aide::Tape(m, Qt::Key_A);
                aide::Clique(m, QStringLiteral("Annuler"));
            },
            &vue);
        QVERIFY(!dialogue.Execute(nullptr));
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(dialogue.FileName(), chemin);
    }

    // The first time the name field is empty; then the last confirmed name is proposed, in its folder.
    void dernierNomPropose_data() { modes_data(); }
    void dernierNomPropose() {
        QFETCH(DialogueFichier::Mode, mode);
        DialogueFichier dialogue(mode, nullptr);
        aide::BoiteVue premiere;
        const QString chemin = m_dossier.filePath(QStringLiteral("mots.txt"));
        aide::RepondFichier(chemin, &premiere);
        QVERIFY(dialogue.Execute(nullptr));

        aide::BoiteVue seconde;
        aide::AnnuleFichier(&seconde);
        QVERIFY(!dialogue.Execute(nullptr));
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(premiere.texte, QString());
        QCOMPARE(seconde.texte, QStringLiteral("mots.txt"));
        QCOMPARE(QDir(seconde.dossier), QDir(m_dossier.path()));
    }

    // The save-source command presets the label's placeholder: it shows as it stands, and confirming it
    // names a file in the current folder.
    void placeholderProposeTelQuel() {
        // A folder of its own, not the one the dialogs showed before.
        const QString dossier = m_dossier.filePath(QStringLiteral("courant"));
        QVERIFY(QDir().mkpath(dossier));
        const DossierCourant ici(dossier);
        DialogueFichier dialogue(DialogueFichier::Mode::Enregistrer, nullptr);
        dialogue.SetFileName(QStringLiteral("(Pas de fichier ouvert)"));
        aide::BoiteVue vue;
        aide::Repond([](QWidget* m) { aide::Tape(m, Qt::Key_Return); }, &vue);
        QVERIFY(dialogue.Execute(nullptr));
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(vue.texte, QStringLiteral("(Pas de fichier ouvert)"));
        QCOMPARE(QDir(vue.dossier), QDir(dossier));
        QCOMPARE(dialogue.FileName(), dossier + QStringLiteral("/(Pas de fichier ouvert)"));
    }

private:
    static void modes_data() {
        QTest::addColumn<DialogueFichier::Mode>("mode");
        QTest::newRow("ouvrir") << DialogueFichier::Mode::Ouvrir;
        QTest::newRow("enregistrer") << DialogueFichier::Mode::Enregistrer;
    }

    QTemporaryDir m_dossier;
};

QTEST_MAIN(TestDialogue)
#include "tst_plateforme_dialogue.moc"
