// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo give back the whole state a command changed: the text or the list, and with them the
// title, the file-name label and its hint, the pane's own file, the text's form and the unsaved marks.
// And a file another program changed since the window read or wrote it is not replaced unasked.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>

#include "FariboleurMF.h"
#include "FariboleurOptions.h"
#include "aide/fenetre.h"
#include "aide/repondeur.h"
#include "plateforme/application.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"

namespace {

// What the other program does to a file on disk before the window saves onto it. Each value picks
// the new bytes and also the way they get there: rewritten in place, renamed over, or removed.
enum class Ailleurs { Rien, Ajoute, Tronque, Renomme, MemeTailleMemeDate, Supprime };

// The user action to undo. Suppression, Purge and MotsCourts are undone from the word list, the
// others from the text, and the switch in annuleEtRetablit records which through its liste flag.
enum class Commande { Remplacement, Ajout, Frappe, Melange, AjoutMots, Suppression, Purge, MotsCourts };

// What the user sees of the window's state, and what a plain save would do.
struct Vue {
    // Carries the "• " prefix when there is unsaved work, so comparing titles compares that mark
    // too.
    QString titre;
    QString legende;
    QString bulle;
    // Taken from the form itself, apart from the label in legende, so a label and a file that
    // drift apart show up as a difference.
    QString fichier;
    bool texteNonSauve;
    bool listeNonSauvee;
    QByteArray memo;
    QStringList mots;
    // Defaulted, so a field added to Vue is compared at once; toString and the positional list in
    // Voit still have to be extended by hand.
    bool operator==(const Vue&) const = default;
};

// QCOMPARE finds this overload through the argument's namespace and frees the returned copy with
// delete[], which is why it comes from qstrdup. The single arg call with eight strings substitutes
// in one pass, so a "%1" inside a title or a word is not replaced again. The memo is printed in
// hex to make line ends and accents visible: "un\r\n" shows as 756e0d0a.
char* toString(const Vue& v) {
    return qstrdup(qPrintable(
        QStringLiteral("titre=%1 | legende=%2 | fichier=%3 | marques=%4%5 | bulle=%6 | memo=%7 | mots=%8")
            .arg(v.titre, v.legende, v.fichier, QString::number(v.texteNonSauve),
                 QString::number(v.listeNonSauvee), v.bulle, QString::fromLatin1(v.memo.toHex()),
                 v.mots.join(','))));
}

} // namespace

// Lets the enum be stored in a QVariant, which is how addColumn and QFETCH carry a row's values.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Commande)
Q_DECLARE_METATYPE(Ailleurs)

class TestAnnulation : public QObject {
    Q_OBJECT

    std::unique_ptr<TFariboleurForm> m_fiche;
    std::unique_ptr<QTemporaryDir> m_dossier;

    // Creates or truncates the file in the test's own folder and returns its full path. It is
    // opened without the Text flag, so "\r\n" and lone bytes reach the disk unchanged. A failed or
    // short write aborts the whole run, since no later comparison would mean anything.
    QString Ecrit(const QString& nom, const QByteArray& octets) {
        QFile f(m_dossier->filePath(nom));
        if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
            qFatal("cannot write the test file %s", qPrintable(f.fileName()));
        return f.fileName();
    }
    // A file that cannot be opened gives a marker instead of an empty array, so a missing file
    // does not compare equal to an empty one.
    static QByteArray Lit(const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
    }
    // The values are matched to Vue's fields by position. Several neighbours share a type, so
    // swapping two of them would still compile.
    Vue Voit() const {
        const TFariboleurForm& f = *m_fiche;
        return {f.windowTitle(),
                f.FichierEnCours->text(),
                f.FichierEnCours->toolTip(),
                f.FichierTexte(),
                f.TexteNonSauve(),
                f.ListeNonSauvee(),
                aide::Memo(f),
                aide::Mots(f)};
    }

private slots:
    void initTestCase() { plateforme::PrepareApplication(*qApp); }
    // Runs before each data row, so no row sees the files, text or undo history of another.
    // OptionsForm is a global and is set again here for the new main window; the MotsCourts case
    // types into it.
    void init() {
        m_dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dossier->isValid());
        m_fiche = std::make_unique<TFariboleurForm>();
        OptionsForm = new TOptionsForm(m_fiche.get());
        QVERIFY(aide::Montre(*m_fiche));
    }
    // The report is read first but verified last: QVERIFY2 returns from the function when it
    // fails, and the window and folder would then outlive the row. The window goes before the
    // folder that holds its files.
    void cleanup() {
        const QString bilan = aide::Bilan();
        m_fiche.reset();
        m_dossier.reset();
        QVERIFY2(bilan.isEmpty(), qPrintable(bilan));
    }

    // A UTF-8 file with LF line ends is open, its words listed and saved, maybe something typed; after a
    // command, undo gives back the state before it, redo the state after it. Then a plain save writes the
    // file the state names, in the form it names, and never the other file.
    void annuleEtRetablit_data() {
        QTest::addColumn<Commande>("commande");
        // When true, text is typed before the command, so undo has to give back an unsaved state
        // rather than a clean one.
        QTest::addColumn<bool>("modifieAvant");
        QTest::newRow("remplacement") << Commande::Remplacement << false;
        QTest::newRow("remplacement d'un texte modifie") << Commande::Remplacement << true;
        QTest::newRow("ajout") << Commande::Ajout << false;
        QTest::newRow("ajout a un texte modifie") << Commande::Ajout << true;
        QTest::newRow("frappe") << Commande::Frappe << false;
        QTest::newRow("melange") << Commande::Melange << false;
        QTest::newRow("mots ajoutes au texte") << Commande::AjoutMots << false;
        QTest::newRow("suppression de mots") << Commande::Suppression << false;
        QTest::newRow("suppression de mots, texte modifie") << Commande::Suppression << true;
        QTest::newRow("purge") << Commande::Purge << false;
        QTest::newRow("mots courts") << Commande::MotsCourts << false;
    }
    void annuleEtRetablit() {
        QFETCH(Commande, commande);
        QFETCH(bool, modifieAvant);
        TFariboleurForm& f = *m_fiche;
        // The two files differ in both encoding and line ends: this one is UTF-8 with LF, the
        // other has a lone 0xE9, which is not valid UTF-8, and CRLF. A form left over from b.txt
        // would therefore show in the bytes saved to a.txt.
        const QByteArray octetsA("une\nc\xC3\xA9t\xC3\xA9 bleue\n");
        const QByteArray octetsB("autre \xE9t\xE9\r\n");
        const QString a = Ecrit(QStringLiteral("a.txt"), octetsA);
        const QString b = Ecrit(QStringLiteral("b.txt"), octetsB);
        // The answer is prepared before the click, because mouseClick delivers the event
        // synchronously and the dialog is asked for inside it.
        aide::RepondFichier(a);
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        // The words have 2, 4 and 1 letters, so they fall on both sides of the 3 typed in the
        // MotsCourts case.
        aide::Remplit(f, {"le", "chat", "s"}, {1});
        aide::RepondFichier(m_dossier->filePath(QStringLiteral("mots.txt")));
        QTest::mouseClick(f.SauverMotsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        f.MemoSource->setFocus();
        if (modifieAvant) {
            f.MemoSource->SetSelection(0, 0);
            QTest::keyClicks(f.MemoSource, QStringLiteral("zz "));
        }
        // Taken after the optional typing: undoing the command must stop at "zz une" and not take
        // back the typed text as well.
        const Vue avant = Voit();
        // Reads as an implication: a mark in the title is accepted only when something was typed.
        QVERIFY(!avant.titre.startsWith(QStringLiteral("• ")) || modifieAvant);

        bool liste = false;
        switch (commande) {
        case Commande::Remplacement:
        case Commande::Ajout:
            aide::RepondFichier(b);
            // Both cases open the same b.txt and differ only in this answer: Yes adds it to the
            // text, No replaces the text.
            aide::RepondBouton(commande == Commande::Ajout ? QStringLiteral("&Yes") : QStringLiteral("&No"));
            QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
            break;
        case Commande::Frappe:
            f.MemoSource->SetSelection(3, 3);
            // Two keystrokes, yet a single Ctrl+Z below must give back the former state, so
            // consecutive typing has to count as one undo step.
            QTest::keyClicks(f.MemoSource, QStringLiteral("xy"));
            break;
        case Commande::Melange:
            QTest::mouseClick(f.MelangeSBtn, Qt::LeftButton);
            break;
        case Commande::AjoutMots:
            QTest::mouseClick(f.AjouterSourceSBtn, Qt::LeftButton);
            break;
        case Commande::Suppression:
            QTest::mouseClick(f.KillSBtn, Qt::LeftButton);
            liste = true;
            break;
        case Commande::Purge:
            aide::RepondBouton(QStringLiteral("&Yes"));
            QTest::mouseClick(f.PurgeSBtn, Qt::LeftButton);
            liste = true;
            break;
        case Commande::MotsCourts:
            aide::Repond([](QWidget* modal) {
                // Selecting first makes the typed 3 replace the number already in the field
                // instead of joining its digits.
                OptionsForm->NbLettresEdit->selectAll();
                QTest::keyClicks(OptionsForm->NbLettresEdit, QStringLiteral("3"));
                aide::Clique(modal, QStringLiteral("OK"));
            });
            aide::RepondBouton(QStringLiteral("&Yes"));
            QTest::mouseClick(f.OptionsSBtn, Qt::LeftButton);
            liste = true;
            break;
        }
        AIDE_VERIFIE_REPONSES();
        const Vue apres = Voit();
        // Guards the comparisons below: if the command changed nothing, undo and redo would have
        // nothing to prove.
        QVERIFY(apres != avant);

        // The shortcut goes to the side the command changed. The cast gives the two branches of
        // the conditional a common pointer type.
        QWidget* cible = liste ? static_cast<QWidget*>(f.ResListe) : f.MemoSource;
        cible->setFocus();
        QTest::keyClick(cible, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Voit(), avant);
        QTest::keyClick(cible, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Voit(), apres);
        // The third undo checks that redo left the history usable, and puts the window back in the
        // earlier state for the save that follows.
        QTest::keyClick(cible, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Voit(), avant);

        // The state given back names a.txt in its own form: saved there without a question, the text
        // gives back its bytes; b.txt is never touched.
        aide::RepondFichier(f.FichierEnCours->text());
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        if (!modifieAvant)
            QCOMPARE(Lit(a), octetsA);
        else
            QCOMPARE(Lit(a), "zz " + octetsA);
        QCOMPARE(Lit(b), octetsB);
        QVERIFY(!f.windowTitle().startsWith(QStringLiteral("• ")));
    }

    // A save between the command and its undo: the saved text is the one its file holds; undoing the open
    // gives back the former file and its mark, redoing it the saved file without a mark.
    void annuleApresSauvegarde() {
        TFariboleurForm& f = *m_fiche;
        const QString a = Ecrit(QStringLiteral("a.txt"), "un\r\n");
        const QString b = Ecrit(QStringLiteral("b.txt"), "deux\r\n");
        const QString c = m_dossier->filePath(QStringLiteral("c.txt"));
        aide::RepondFichier(a);
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        const Vue avant = Voit();
        aide::RepondFichier(b);
        aide::RepondBouton(QStringLiteral("&No"));
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        aide::RepondFichier(c);
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        // Taken after the save, so redo is expected to lead to c.txt without a mark, not to b.txt
        // as it stood just after the open.
        const Vue sauve = Voit();
        QCOMPARE(sauve.fichier, c);
        f.MemoSource->setFocus();
        QTest::keyClick(f.MemoSource, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Voit(), avant);
        QTest::keyClick(f.MemoSource, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Voit(), sauve);
    }

    // Another program writes the source's file, or the list's, after the window read or wrote it: the
    // label is marked when the window gets the focus back, and a save onto it asks first, No being the
    // default; No leaves the other program's bytes.
    void modifieParUnAutre_data() {
        QTest::addColumn<Ailleurs>("ailleurs");
        // Kept apart from the mark because the two can differ: a rewrite with the same size and
        // date leaves the label unmarked but must still raise the question at the save. A deleted
        // file raises neither, as there is nothing to replace.
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("marque"); // the mark needs no read: size, time and inode
        QTest::newRow("rien") << Ailleurs::Rien << false << false;
        QTest::newRow("ajoute") << Ailleurs::Ajoute << true << true;
        QTest::newRow("tronque") << Ailleurs::Tronque << true << true;
        QTest::newRow("remplace par renommage") << Ailleurs::Renomme << true << true;
        QTest::newRow("meme taille et meme date") << Ailleurs::MemeTailleMemeDate << true << false;
        QTest::newRow("supprime") << Ailleurs::Supprime << false << false;
    }
    void modifieParUnAutre() {
        QFETCH(Ailleurs, ailleurs);
        QFETCH(bool, question);
        QFETCH(bool, marque);
        TFariboleurForm& f = *m_fiche;
        const QString a = Ecrit(QStringLiteral("a.txt"), "un deux\r\n");
        const QString l = m_dossier->filePath(QStringLiteral("mots.txt"));
        aide::RepondFichier(a);
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        aide::Remplit(f, {"le", "chat"});
        aide::RepondFichier(l);
        QTest::mouseClick(f.SauverMotsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        // Read back from the disk so that the final check can expect these bytes plus the added
        // word.
        const QByteArray listeEcrite = Lit(l);
        f.MemoSource->setFocus();
        f.MemoSource->SetSelection(0, 0);
        // Both the text and the list get a change of their own, so each save below has something
        // new to write and its result can be told from the other program's bytes.
        QTest::keyClicks(f.MemoSource, QStringLiteral("x"));
        f.ResListe->Add("mot");

        for (const QString& chemin : {a, l}) {
            const QByteArray avant = Lit(chemin);
            QByteArray autre = avant;
            // Filled before the file is touched, to keep the times that the same-date case puts
            // back.
            struct stat etat {};
            QCOMPARE(::stat(QFile::encodeName(chemin).constData(), &etat), 0);
            switch (ailleurs) {
            case Ailleurs::Rien:
                break;
            case Ailleurs::Ajoute:
                autre += "trois\r\n";
                break;
            case Ailleurs::Tronque:
                // "un deux\r\n" is 9 bytes and becomes "un de", 5 bytes.
                autre.chop(4);
                break;
            case Ailleurs::Renomme:
                autre = "autre\r\n";
                break;
            case Ailleurs::MemeTailleMemeDate:
                // Changes one byte in place: "un deux" becomes "Un deux", still 9 bytes with its
                // line end.
                autre[0] = 'U';
                break;
            case Ailleurs::Supprime:
                autre.clear();
                break;
            }
            if (ailleurs == Ailleurs::Renomme) {
                // The temporary file lies in the same folder, hence on the same file system, so
                // rename can put it over the target; the path then leads to a different inode.
                const QString tmp = Ecrit(QStringLiteral("tmp"), autre);
                QCOMPARE(::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(chemin).constData()),
                         0);
            } else if (ailleurs == Ailleurs::Supprime) {
                QVERIFY(QFile::remove(chemin));
            } else if (ailleurs != Ailleurs::Rien) {
                QFile fichier(chemin);
                QVERIFY(fichier.open(QIODevice::ReadWrite));
                // Emptying and refilling the existing file keeps its inode, unlike the rename
                // case.
                QVERIFY(fichier.resize(0));
                QCOMPARE(fichier.write(autre), autre.size());
                // Flushes the bytes before the times are put back; a write reaching the disk after
                // utimensat would set a new modification time.
                fichier.close();
            }
            if (ailleurs == Ailleurs::MemeTailleMemeDate) {
                // utimensat expects the access time first, then the modification time, and both
                // keep their nanoseconds.
                const struct timespec temps[2] = {etat.st_atim, etat.st_mtim};
                QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), temps, 0), 0);
            }
        }
        // Sent straight to the window, so its reaction is finished when sendEvent returns and does
        // not depend on the desktop really moving the focus.
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(&f, &activation);
        QCOMPARE(!f.FichierEnCours->Marque().isEmpty(), marque);
        QCOMPARE(!f.FichierSauvegarde->Marque().isEmpty(), marque);
        QCOMPARE(f.FichierEnCours->toolTip().contains(QStringLiteral("modifié par un autre programme")),
                 marque);

        for (const bool texte : {true, false}) {
            const QString chemin = texte ? a : l;
            // What the other program left, to be compared after the refusal. It stays empty for a
            // deleted file, whose row asks no question and so never uses it.
            const QByteArray surDisque = QFile::exists(chemin) ? Lit(chemin) : QByteArray();
            aide::BoiteVue vue;
            aide::RepondFichier(chemin);
            if (question)
                aide::RepondTouche(Qt::Key_Return, {}, &vue);
            QTest::mouseClick(texte ? f.SauverSourceSBtn : f.SauverMotsSBtn, Qt::LeftButton);
            AIDE_VERIFIE_REPONSES();
            if (question) {
                QCOMPARE(vue.texte, QStringLiteral("« %1 » a été modifié par un autre programme depuis son "
                                                   "ouverture. Le remplacer ?")
                                        .arg(chemin));
                QCOMPARE(vue.defaut, QStringLiteral("&No"));
                QCOMPARE(Lit(chemin), surDisque); // Enter answered No
                // The refused save is over, so the second click asks for the file name again and
                // needs both answers anew.
                aide::RepondFichier(chemin);
                aide::RepondBouton(QStringLiteral("&Yes"));
                QTest::mouseClick(texte ? f.SauverSourceSBtn : f.SauverMotsSBtn, Qt::LeftButton);
                AIDE_VERIFIE_REPONSES();
            }
            // The window's content replaces the file whole: in the "ajoute" row, the other
            // program's "trois" is gone after the Yes.
            QCOMPARE(Lit(chemin), texte ? QByteArray("xun deux\r\n") : listeEcrite + "mot\r\n");
        }
        // Saving makes the window's knowledge of both files current again, so the marks must go
        // without another activation event.
        QVERIFY(f.FichierEnCours->Marque().isEmpty());
        QVERIFY(f.FichierSauvegarde->Marque().isEmpty());
        QVERIFY(!f.windowTitle().startsWith(QStringLiteral("• ")));
    }
};

// Supplies main with a QApplication and runs the private slots as tests. The moc output is
// included after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAnnulation)
#include "tst_app_annulation.moc"
