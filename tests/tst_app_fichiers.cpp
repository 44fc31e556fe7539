// SPDX-License-Identifier: GPL-3.0-or-later
// Text files and generation control as a user drives them: real files in a temporary folder, file dialogs
// and boxes answered by the test helper.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <list>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "FariboleurAgrements.h"
#include "FariboleurMF.h"
#include "aide/fenetre.h"
#include "aide/iconv.h"
#include "aide/repondeur.h"
#include "noyau/fichiertexte.h"
#include "noyau/generateur.h"
#include "noyau/listemots.h"
#include "noyau/texte.h"
#include "plateforme/application.h"
#include "plateforme/boites/boitemessage.h"
#include "plateforme/controles/boutonrapide.h"
#include "plateforme/controles/etiquette.h"
#include "plateforme/controles/minuterie.h"
#include "plateforme/hasard.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"
#include "plateforme/texte/cp1252.h"
#include "plateforme/texte/nomfichier.h"

namespace {

// The captions that the two file labels show before any file is chosen. Tests compare with them to
// prove that a refused or cancelled command left the label alone.
const QString PasDeFichier = QStringLiteral("(Pas de fichier ouvert)");
const QString PasDeSauvegarde = QStringLiteral("(Pas de fichier de sauvegarde)");
// A timer interval in milliseconds, one hour, long enough for no tick to fall within a test that
// checks only the mode or the position.
constexpr int UneHeure = 3'600'000;

using aide::Octets;

// The UTF-8 byte order mark, kept apart so that text can be added with +. Written in one literal,
// the escape \xBF would also swallow a following letter such as a, b or c as a hexadecimal digit.
const QByteArray Bom("\xEF\xBB\xBF");

// By bytes, for names that are not UTF-8.
QByteArray LitOctets(const QByteArray& chemin) {
    // Goes through the C library with the raw bytes of the name, so no conversion to QString and
    // back can change them.
    QByteArray octets;
    if (std::FILE* f = std::fopen(chemin.constData(), "rb")) {
        char tampon[4096];
        // Reads blocks of 4096 bytes until fread returns 0. Each block is added with its own
        // length, so NUL bytes in the file are kept.
        for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;)
            octets.append(tampon, static_cast<qsizetype>(n));
        std::fclose(f);
        return octets;
    }
    // A file that cannot be opened gives this marker and not an empty array, so that a missing
    // file never compares equal to an empty one.
    return QByteArray("<illisible>");
}

// The counterpart of LitOctets: creates or empties the file under exactly these bytes, and tells
// whether everything was written.
bool EcritOctets(const QByteArray& chemin, const QByteArray& octets) {
    std::FILE* f = std::fopen(chemin.constData(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(octets.constData(), 1, static_cast<std::size_t>(octets.size()), f) ==
                    static_cast<std::size_t>(octets.size());
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // as well, because buffered bytes may reach the disk, and fail, only then.
    return std::fclose(f) == 0 && ok;
}

// The same marker as in LitOctets stands for a file that cannot be opened.
QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

// Root ignores permission bits; the immutable attribute stops even root from changing a folder or file.
bool FixeImmuable(const QString& chemin, bool immuable) {
    // Read access is enough to change the attribute and works for a folder as for a file;
    // O_NONBLOCK keeps the open from waiting.
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int drapeaux = 0;
    // The current flags are read first and one bit is changed in them: writing the immutable bit
    // alone would clear the file's other attributes.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &drapeaux) == 0;
    if (ok) {
        drapeaux = immuable ? (drapeaux | FS_IMMUTABLE_FL) : (drapeaux & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &drapeaux) == 0;
    }
    ::close(fd);
    // False when the file system has no such attribute or the process may not set it. LectureSeule
    // passes this on, and the test is then skipped rather than failed.
    return ok;
}

// The situations echecsEcriture puts a save in. All but EnPlace must fail; EnPlace is a writable
// file in a read-only folder, where the save has to succeed by writing into the file itself.
enum class Echec {
    LectureSeuleNouveau,
    LectureSeuleExistant,
    DossierAbsent,
    Peripherique,
    SystemePlein,
    EnPlace
};
// What the start command's file dialog gets in demarrer: no dialog expected, a cancelled one, the
// name of a real file, or the name of one that does not exist.
enum class Choix { Aucun, Annule, Fichier, Absent };

} // namespace

// Lets the test tables store these enums in a QVariant, as addColumn and QFETCH need. The macro
// has to stand at global scope, so it comes after the anonymous namespace is closed.
Q_DECLARE_METATYPE(Echec)
Q_DECLARE_METATYPE(Choix)

class TestFichiers : public QObject {
    Q_OBJECT

    std::unique_ptr<TFariboleurForm> m_fiche;
    // Deleted with everything in it when the pointer is reset. That works only once nothing inside
    // is immutable, mounted or read-only, which decides the order of the steps in cleanup.
    std::unique_ptr<QTemporaryDir> m_dossier;
    // The next three lists record what a test did to the file system, at the moment it was done,
    // so that cleanup can undo it even when the test stopped halfway.
    QStringList m_immuables;
    QStringList m_lectureSeule;
    QStringList m_montages;

    TFariboleurForm& Fiche() { return *m_fiche; }
    // Only builds a path inside the temporary folder; nothing is created, so it also serves to
    // name files that must not exist.
    QString Chemin(const QString& nom) const { return m_dossier->filePath(nom); }
    // Creates the file, or replaces its content, and returns its full path, ready to be given to a
    // dialog. A failure ends the whole run, because every check after it would be meaningless.
    QString Ecrit(const QString& nom, const QByteArray& octets) {
        QFile f(Chemin(nom));
        if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
            qFatal("cannot write the test file %s", qPrintable(f.fileName()));
        return f.fileName();
    }
    QByteArray Memo() { return aide::Memo(Fiche()); }
    QStringList Mots() { return aide::Mots(Fiche()); }
    void Remplit(const QStringList& mots) { aide::Remplit(Fiche(), mots); }
    // Opens a file through the dialog while the pane is blank (no question).
    void Ouvre(const QString& chemin) {
        // The answer must be waiting before the click: the click opens the dialog, and the test
        // goes on only once the dialog is closed.
        aide::RepondFichier(chemin);
        QTest::mouseClick(Fiche().OuvreSBtn, Qt::LeftButton);
    }
    // Mode, list selection and visible buttons in one line.
    QString Etat() {
        // Gives for example "genere simple HasardSBtn,StopSBtn", so that a single comparison
        // covers the timer, the selection mode and the visible buttons, and a failure prints all
        // three.
        auto& f = Fiche();
        QStringList visibles;
        for (auto* b : f.Client()->findChildren<QAbstractButton*>()) {
            if (b->isVisible())
                visibles << b->objectName();
        }
        // Sorted, so that the result does not depend on the order in which the form created its
        // buttons.
        visibles.sort();
        return QStringLiteral("%1 %2 %3")
            .arg(QLatin1String(f.ZeTimer->Enabled() ? "genere" : "repos"),
                 QLatin1String(f.ResListe->MultiSelect() ? "multiple" : "simple"), visibles.join(','));
    }
    // The eleven buttons in alphabetical order, as Etat sorts them. A button added to the form has
    // to be added here, and in EtatGenere too if generation leaves it visible.
    static QString EtatRepos() {
        return QStringLiteral(
            "repos multiple AjouterSourceSBtn,FaribolerSBtn,HasardSBtn,KillSBtn,MelangeSBtn,"
            "OptionsSBtn,OuvreSBtn,PurgeSBtn,SauverMotsSBtn,SauverSourceSBtn,StopSBtn");
    }
    // Nine of the eleven buttons are hidden; a new position and a stop are the two commands left
    // while words are made.
    static QString EtatGenere() { return QStringLiteral("genere simple HasardSBtn,StopSBtn"); }

    // A text typed at the end of the pane, as a keyboard of any script sends it.
    void TapeAuBout(const QString& texte) {
        auto* memo = Fiche().MemoSource;
        // An empty selection at the end puts the caret there. The bounds are offsets in the stored
        // text, hence its size in bytes and not the number of characters.
        memo->SetSelection(memo->Text().size(), memo->Text().size());
        // The characters travel in the event's text alone, and the key code says nothing: a test
        // can thus type a letter that no Qt key constant stands for.
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texte);
        QApplication::sendEvent(memo, &appui);
    }
    // The words as the list shows them.
    QStringList MotsAffiches() {
        // Read through the model, which gives real characters, where Mots gives the stored bytes.
        // Tests on other scripts need this one, since a byte stands for different characters from
        // one page to another.
        QStringList mots;
        const QAbstractItemModel* modele = Fiche().ResListe->model();
        for (int i = 0; i < modele->rowCount(); ++i)
            mots << modele->index(i, 0).data().toString();
        return mots;
    }
    // Saves the pane onto its own file, the name the dialog proposes.
    void SauveSurPlace() {
        // The label holds the full path of the pane's own file, so the save replaces it without
        // asking; the helper would report a question left unanswered.
        aide::RepondFichier(Fiche().FichierEnCours->text());
        QTest::mouseClick(Fiche().SauverSourceSBtn, Qt::LeftButton);
    }

    // False when running as root on a file system that refuses the immutable attribute.
    bool LectureSeule(const QString& dossier, const QString& fichier, bool fichierAussi) {
        // Only the LectureSeuleExistant case also protects the file. For EnPlace it must stay
        // writable, since that is what lets the save succeed.
        if (fichierAussi)
            QFile::setPermissions(fichier, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        // Reading and entering the folder stay allowed, but not writing: files in it can be
        // opened, and none can be created, renamed or removed.
        QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        // Noted before anything below can fail, so that cleanup gives the write permission back in
        // every case.
        m_lectureSeule << dossier;
        // For an ordinary user the permission bits are enough; the attribute is needed only when
        // running as root.
        if (::geteuid() != 0)
            return true;
        for (const QString& chemin : fichierAussi ? QStringList{fichier, dossier} : QStringList{dossier}) {
            if (!FixeImmuable(chemin, true))
                return false;
            // Noted one at a time: if the second path refuses the attribute, the first is already
            // on the list and cleanup clears it.
            m_immuables << chemin;
        }
        return true;
    }

private slots:
    void initTestCase() { plateforme::PrepareApplication(*qApp); }

    void init() {
        // A new folder for each test: names such as source.txt can be used again without meeting a
        // file left by another test.
        m_dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dossier->isValid());
        m_fiche = std::make_unique<TFariboleurForm>();
        QVERIFY(aide::Montre(*m_fiche));
    }

    // A box no answer awaited (the helper closes it after a while), or an answer no box used, fails the test.
    void cleanup() {
        // The helper's report is taken first but checked last. A failing QVERIFY2 returns at once,
        // and doing so here would leave immutable files and mounts behind.
        const QString bilan = aide::Bilan();
        m_fiche.reset();
        // The attribute goes first: while it is set, even root cannot change the permissions of
        // the folder or remove what is in it.
        for (const QString& chemin : std::as_const(m_immuables))
            FixeImmuable(chemin, false);
        // MNT_DETACH takes the mount out of the tree at once even if something still uses it, so
        // the temporary folder can be removed.
        for (const QString& point : std::as_const(m_montages))
            ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
        // Gives the owner the right to write again; without it, the files inside could not be
        // deleted by an ordinary user.
        for (const QString& dossier : std::as_const(m_lectureSeule))
            QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The same test object serves all the tests, so these lists must be emptied, or the next
        // cleanup would act on paths that no longer exist.
        m_immuables.clear();
        m_montages.clear();
        m_lectureSeule.clear();
        m_dossier.reset();
        QVERIFY2(bilan.isEmpty(), qPrintable(bilan));
    }

    // Opening: the question only on a non-blank pane, the format rules, append joins with nothing between.
    void ouvrir_data() {
        // avant is the pane before the command, fichier the bytes on disk, apres the pane
        // afterwards, in bytes. Together the rows fix when a question is asked and what becomes of
        // line ends and accents.
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QString>("reponse"); // empty: no question expected
        QTest::addColumn<QByteArray>("apres");

        const QString non;
        QTest::newRow("CR LF garde") << QByteArray() << QByteArray("le chat\r\ndort\r\n") << non
                                     << QByteArray("le chat\r\ndort\r\n");
        // A pane with nothing but spaces, tabs and line ends counts as empty: its blanks are
        // replaced, not joined to the file, and no question is put.
        QTest::newRow("blancs remplaces sans question")
            << QByteArray("  \r\n \t") << QByteArray("def") << non << QByteArray("def");
        QTest::newRow("LF seuls") << QByteArray() << QByteArray("a\nb\n") << non << QByteArray("a\r\nb\r\n");
        QTest::newRow("CR seuls") << QByteArray() << QByteArray("a\rb\r") << non << QByteArray("a\r\nb\r\n");
        // LF and CR in this order are two line ends, not one pair: "a", an empty line, "b". Only
        // CR followed by LF counts as a single end.
        QTest::newRow("LF CR") << QByteArray() << QByteArray("a\n\rb") << non << QByteArray("a\r\n\r\nb");
        // The BOM marks a UTF-8 text; alone, an empty one (the hint says why).
        QTest::newRow("BOM") << QByteArray()
                             << QByteArray("\xEF\xBB\xBF"
                                           "abc")
                             << non << QByteArray("abc");
        // The three bytes leave an empty text, and must not show up as characters in the pane.
        QTest::newRow("BOM seul") << QByteArray() << QByteArray("\xEF\xBB\xBF") << non << QByteArray();
        // The two bytes C3 A9 become the single Windows-1252 byte E9, and the lone LF becomes CR
        // LF.
        QTest::newRow("UTF-8") << QByteArray() << QByteArray("\xC3\xA9t\xC3\xA9\n") << non
                               << QByteArray("\xE9t\xE9\r\n");
        QTest::newRow("ajout UTF-8 apres du texte")
            << QByteArray("\xE9t\xE9 ") << QByteArray("l\xC3\xA0") << "&Yes" << QByteArray("\xE9t\xE9 l\xE0");
        // 81 stands here without a leading byte, so this is not valid UTF-8 and is read byte for
        // byte. Control characters and 81, which has no character in Windows-1252, come through
        // unchanged.
        QTest::newRow("controles et octets hauts")
            << QByteArray() << QByteArray("\t\x01\x1F\x7F\x81\xA0\xE9\xFF") << non
            << QByteArray("\t\x01\x1F\x7F\x81\xA0\xE9\xFF");
        QTest::newRow("fichier vide") << QByteArray() << QByteArray() << non << QByteArray();
        // Nothing is put between the two texts: "abc" and "def" make the single word "abcdef". The
        // next row shows that a line end already in the pane is what keeps them apart.
        QTest::newRow("ajout sans fin de ligne")
            << QByteArray("abc") << QByteArray("def\r\n") << "&Yes" << QByteArray("abcdef\r\n");
        QTest::newRow("ajout apres fin de ligne")
            << QByteArray("abc\r\n") << QByteArray("def") << "&Yes" << QByteArray("abc\r\ndef");
        QTest::newRow("ajout fichier vide")
            << QByteArray("abc") << QByteArray() << "&Yes" << QByteArray("abc");
        QTest::newRow("ajout refuse") << QByteArray("abc") << QByteArray("def") << "&No" << QByteArray("def");
        // Closing the box without choosing acts as No: the file replaces the text. It does not
        // cancel the opening.
        QTest::newRow("question fermee")
            << QByteArray("abc") << QByteArray("def") << "fermer" << QByteArray("def");
    }
    void ouvrir() {
        QFETCH(QByteArray, avant);
        QFETCH(QByteArray, fichier);
        QFETCH(QString, reponse);
        QFETCH(QByteArray, apres);
        auto& f = Fiche();
        f.MemoSource->SetText(avant.toStdString());
        // A word and a position other than 1 are set so that the checks at the end can show that
        // opening a file touches neither.
        Remplit({"lu"});
        f.FixePosition(3);
        const QString chemin = Ecrit("source.txt", fichier);

        aide::BoiteVue question;
        aide::RepondFichier(chemin);
        // With an empty reponse no question is awaited. Should one appear all the same, the
        // helper's report fails the test.
        aide::RepondSelon(reponse, &question);
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();

        QCOMPARE(Memo(), apres);
        QCOMPARE(f.FichierEnCours->text(), chemin);
        // The box is described only in the rows that expect one; in the others question was never
        // filled in.
        if (!reponse.isEmpty()) {
            QCOMPARE(question.titre, QStringLiteral("Confirm"));
            QCOMPARE(question.texte, QStringLiteral("Ajouter au fichier actuel ?"));
        }
        QCOMPARE(f.Position, 3);
        QCOMPARE(Mots(), QStringList{"lu"});
        QCOMPARE(f.FichierSauvegarde->text(), PasDeSauvegarde);
    }

    // What is loaded is saved byte for byte, with CR LF line breaks, and loads back the same.
    void ouvrirPuisSauver_data() {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QByteArray>("sauve");
        QTest::newRow("sans fin de ligne") << QByteArray("le chat\r\ndort") << QByteArray("le chat\r\ndort");
        QTest::newRow("avec fin de ligne et ligne vide")
            << QByteArray("a\r\n\r\nb\r\n") << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("LF seuls") << QByteArray("a\nb") << QByteArray("a\r\nb");
        // Every byte value but three: NUL, which would cut the text, and CR and LF, which would be
        // rewritten as line ends. One proper CR LF closes the text.
        QByteArray tous;
        for (int c = 1; c < 256; ++c) {
            if (c != '\r' && c != '\n')
                tous += static_cast<char>(c);
        }
        tous += "\r\n";
        QTest::newRow("octets 1 a 255") << tous << tous;
    }
    void ouvrirPuisSauver() {
        QFETCH(QByteArray, fichier);
        QFETCH(QByteArray, sauve);
        auto& f = Fiche();
        Ouvre(Ecrit("source.txt", fichier));
        const QString cible = Chemin("copie.txt");
        aide::RepondFichier(cible);
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Lit(cible), sauve);
        // A save to another name makes that file the pane's own, so the label follows it.
        QCOMPARE(f.FichierEnCours->text(), cible);

        // The pane is emptied so that the second opening asks nothing: Ouvre gives no answer to
        // the append question.
        f.MemoSource->SetText("");
        Ouvre(cible);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Memo(), sauve);
    }

    // A file's form is remembered: the source is saved back to the same bytes, the word list in that form,
    // and the hints of both file-name labels say it.
    void formes_data() {
        // For each form: the bytes on disk, the bytes in the pane, the description in the hint,
        // and the words "thé" and "lu" as the list must be written in that form.
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QByteArray>("memo");
        QTest::addColumn<QString>("bulle");
        QTest::addColumn<QByteArray>("liste");
        const QString utf8Crlf = QStringLiteral("Codage : UTF-8, fins de ligne CR LF");
        QTest::newRow("UTF-8 CR LF") << QByteArray("l\xE2\x80\x99\xC3\xA9t\xC3\xA9\r\n\xC5\x93uf")
                                     << QByteArray("l\x92\xE9t\xE9\r\n\x9C"
                                                   "uf")
                                     << utf8Crlf << QByteArray("th\xC3\xA9\r\nlu\r\n");
        // The pane holds CR LF whatever the file has; the LF is remembered beside the text and put
        // back when saving, for the word list too.
        QTest::newRow("UTF-8 LF") << QByteArray("\xC3\xA9t\xC3\xA9\n\nl\xC3\xA0\n")
                                  << QByteArray("\xE9t\xE9\r\n\r\nl\xE0\r\n")
                                  << "Codage : UTF-8, fins de ligne LF" << QByteArray("th\xC3\xA9\nlu\n");
        QTest::newRow("UTF-8 BOM CR LF")
            << Bom + "\xC3\xA9t\xC3\xA9\r\n"
            << QByteArray("\xE9t\xE9\r\n") << "Codage : UTF-8 avec BOM, fins de ligne CR LF"
            << Bom + "th\xC3\xA9\r\nlu\r\n";
        QTest::newRow("UTF-8 BOM LF")
            << Bom + "a\nb" << QByteArray("a\r\nb") << "Codage : UTF-8 avec BOM, fins de ligne LF"
            << Bom + "th\xC3\xA9\nlu\n";
        // An 8-bit file has no line end in its hint and is always saved with CR LF, which the LF
        // rows of ouvrirPuisSauver show.
        QTest::newRow("8 bits") << QByteArray("\xE9t\xE9\r\n") << QByteArray("\xE9t\xE9\r\n")
                                << "Codage : Windows-1252" << QByteArray("th\xE9\r\nlu\r\n");
        // A character beyond Windows-1252 takes a byte of a page made for the text (the first free one).
        QTest::newRow("UTF-8 hors du jeu")
            << QByteArray("\xC3\xA9t\xC3\xA9 \xD0\x96\r\n") << QByteArray("\xE9t\xE9 \x80\r\n")
            << QStringLiteral("Codage : UTF-8, 1 caractère hors Windows-1252, fins de ligne CR LF")
            << QByteArray("th\xC3\xA9\r\nlu\r\n");
        // E9 opens a three-byte sequence in UTF-8, and a "t" cannot continue it: one such fault
        // makes the whole file read as Windows-1252, and its bytes are kept as they are.
        QTest::newRow("UTF-8 invalide: octets") << QByteArray("\xE9t\xC3\r\n") << QByteArray("\xE9t\xC3\r\n")
                                                << "Codage : Windows-1252" << QByteArray("th\xE9\r\nlu\r\n");
    }
    void formes() {
        QFETCH(QByteArray, fichier);
        QFETCH(QByteArray, memo);
        QFETCH(QString, bulle);
        QFETCH(QByteArray, liste);
        auto& f = Fiche();
        Ouvre(Ecrit("source.txt", fichier));
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Memo(), memo);
        // The label shows the path alone; the hint has the path, a line break, then the form.
        QCOMPARE(f.FichierEnCours->toolTip(), Chemin("source.txt") + u'\n' + bulle);
        QCOMPARE(f.FichierEnCours->text(), Chemin("source.txt"));

        const QString copie = Chemin("copie.txt");
        // Saved under another name, which shows that the form belongs to the text in the pane and
        // not to the file it came from.
        aide::RepondFichier(copie);
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Lit(copie), fichier);
        QCOMPARE(f.FichierEnCours->toolTip(), copie + u'\n' + bulle);

        // Added as a byte of the pane's page. E9 is still é there, even in the row where another
        // character has been given a byte of its own.
        f.ResListe->Add("th\xE9");
        f.ResListe->Add("lu");
        const QString mots = Chemin("mots.txt");
        aide::RepondFichier(mots);
        QTest::mouseClick(f.SauverMotsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Lit(mots), liste);
        // The list's own characters are counted in its hint.
        QCOMPARE(f.FichierSauvegarde->toolTip(), mots + u'\n' +
                                                     QString(bulle).remove(QRegularExpression(QStringLiteral(
                                                         ", \\d+ caractères? hors Windows-1252"))));
    }

    // Each appended file is read by its own form; the form remembered is that of the last file read, and
    // a failed open keeps the former one with the pane's text.
    void formeDuDernierFichier_data() {
        QTest::addColumn<QByteArray>("premier");
        QTest::addColumn<QByteArray>("second"); // "-": a file that does not exist
        QTest::addColumn<QByteArray>("memo");
        QTest::addColumn<QByteArray>("sauve");
        // The first file was 8-bit with CR LF, but the joined text is saved as UTF-8 with LF, the
        // form of the second; its first line changes bytes as well.
        QTest::newRow("8 bits puis UTF-8 LF")
            << QByteArray("\xE9t\xE9\r\n") << QByteArray("l\xC3\xA0\n")
            << QByteArray("\xE9t\xE9\r\nl\xE0\r\n") << QByteArray("\xC3\xA9t\xC3\xA9\nl\xC3\xA0\n");
        // The reverse: after an 8-bit file, the mark, the UTF-8 and the LF of the first are all
        // given up.
        QTest::newRow("UTF-8 BOM puis 8 bits") << Bom + "l\xC3\xA0\n"
                                               << QByteArray("\xE9t\xE9") << QByteArray("l\xE0\r\n\xE9t\xE9")
                                               << QByteArray("l\xE0\r\n\xE9t\xE9");
        // The opening fails after the append was accepted. The text and the form stay those of the
        // first file, so the copy is UTF-8 with LF again.
        QTest::newRow("UTF-8 puis fichier absent") << QByteArray("l\xC3\xA0\n") << QByteArray("-")
                                                   << QByteArray("l\xE0\r\n") << QByteArray("l\xC3\xA0\n");
    }
    void formeDuDernierFichier() {
        QFETCH(QByteArray, premier);
        QFETCH(QByteArray, second);
        QFETCH(QByteArray, memo);
        QFETCH(QByteArray, sauve);
        auto& f = Fiche();
        Ouvre(Ecrit("premier.txt", premier));
        const QString nomSecond = second == "-" ? Chemin("absent.txt") : Ecrit("second.txt", second);
        aide::RepondFichier(nomSecond);
        // The answers are given in the order the boxes come: the file dialog, the append question,
        // then, when the file is missing, the error.
        aide::RepondBouton(QStringLiteral("&Yes"));
        if (second == "-")
            aide::RepondBouton(QStringLiteral("OK"));
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Memo(), memo);
        // The chosen name is shown even when its file could not be read, while the remembered form
        // is still that of the text in the pane.
        QCOMPARE(f.FichierEnCours->text(), nomSecond);

        const QString copie = Chemin("copie.txt");
        aide::RepondFichier(copie);
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Lit(copie), sauve);
    }

    // A UTF-8 copy of a Windows-1252 text fills the pane with the same bytes and gives the same words at the
    // same positions.
    void jumeaux_data() {
        QTest::addColumn<QByteArray>("octets8");
        QTest::addColumn<QByteArray>("utf8");
        // The macro is a string literal given by the build, joined to the path at compile time;
        // the example is thus found from any working directory.
        QFile exemple(QStringLiteral(FARIBOLEUR_SOURCE_DIR "/exemples/exemple.txt"));
        QVERIFY(exemple.open(QIODevice::ReadOnly));
        const QByteArray texte = exemple.readAll();
        // Made of characters whose bytes lie from 80 to FF: quotation marks, hard spaces, œ, the
        // curly apostrophe, the ellipsis and the euro sign. Each takes two or three bytes in
        // UTF-8.
        const QByteArray typographie(
            "\xAB\xA0Le c\x9Cur a ses raisons\xA0\xBB, dit-on ; l\x92\x9Cuvre\x85 co\xFBte 5\xA0\x80.");
        QTest::newRow("exemple") << texte << aide::Iconv("WINDOWS-1252", "UTF-8", texte);
        QTest::newRow("exemple, LF et BOM")
            << texte << Bom + aide::Iconv("WINDOWS-1252", "UTF-8", texte).replace("\r\n", "\n");
        QTest::newRow("typographie") << typographie << aide::Iconv("WINDOWS-1252", "UTF-8", typographie);
    }
    void jumeaux() {
        QFETCH(QByteArray, octets8);
        QFETCH(QByteArray, utf8);
        // Guards the comparison: an empty conversion, or a text of ASCII alone, would make the
        // twins equal without proving anything.
        QVERIFY(!utf8.isEmpty() && utf8 != octets8);
        auto& f = Fiche();
        // Runs one file from a fixed start: empty pane, empty list, position 1. Without this reset
        // the second run would go on from where the first one stopped.
        const auto mots = [&](const QString& chemin) {
            f.MemoSource->SetText("");
            f.ResListe->Clear();
            f.FixePosition(1);
            Ouvre(chemin);
            QStringList trace;
            // The position is noted after every step, so two walks that give the same words by
            // different paths are still told apart.
            for (int i = 0; i < 400; ++i) {
                f.ZeTimerTimer();
                trace << QString::number(f.Position);
            }
            // The bytes of the pane, the words and the 400 positions, put in strings so that one
            // comparison covers them and a failure shows which part differs.
            return QStringList{QString::fromLatin1(Memo()), Mots().join(' '), trace.join(' ')};
        };
        const QStringList attendu = mots(Ecrit("jumeau1252.txt", octets8));
        const QStringList obtenu = mots(Ecrit("jumeauUtf8.txt", utf8));
        AIDE_VERIFIE_REPONSES();
        // Checks the 8-bit side against the file itself first; otherwise both runs could agree on
        // the same wrong text.
        QCOMPARE(attendu[0], QString::fromLatin1(octets8));
        QCOMPARE(obtenu, attendu);
    }

    // Texts in other scripts: the pane shows their characters, the list whole-character words made of the
    // text's own characters (ASCII letters lower-cased), and saving the untouched text gives back its bytes.
    void ecritures_data() {
        // The texts are written here with LF. The test derives the other line ends, the encoding,
        // the mark and the number in the hint from them.
        QTest::addColumn<QString>("texte"); // with LF line ends
        QTest::addColumn<QByteArray>("codage");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<bool>("finsMelees"); // every other line end CR LF
        QTest::addColumn<QString>("bulle");
        const QString russe = QStringLiteral(
            "Мороз и солнце; день чудесный!\nЕщё ты дремлешь, друг прелестный —\nПора, красавица, проснись:\n"
            "Открой сомкнуты негой взоры.\n");
        const QString grec = QStringLiteral("Ἄνδρα μοι ἔννεπε, Μοῦσα, πολύτροπον, ὃς μάλα πολλὰ\nπλάγχθη, "
                                            "ἐπεὶ Τροίης ἱερὸν πτολίεθρον ἔπερσε.\n"
                                            "Ελληνικά: η γλώσσα μου έδωσαν ελληνική.");
        const QString polonais = QStringLiteral(
            "Litwo! Ojczyzno moja! ty jesteś jak zdrowie.\nIle cię trzeba cenić, ten tylko się dowie,\n"
            "Kto cię stracił. Źdźbło, żółć, gęślą jaźń.\n");
        QTest::newRow("russe UTF-8") << russe << QByteArray("UTF-8") << false << false
                                     << "Codage : UTF-8, %1 caractères hors Windows-1252, fins de ligne LF";
        // Three lines, so one end is LF and the other CR LF. LF is named as the main form and CR
        // LF as the exception.
        QTest::newRow("grec UTF-8 BOM, fins melees") << grec << QByteArray("UTF-8") << true << true
                                                     << "Codage : UTF-8 avec BOM, %1 caractères hors "
                                                        "Windows-1252, fins de ligne LF (CR LF par endroits)";
        QTest::newRow("polonais UTF-16 LE")
            << polonais << QByteArray("UTF-16LE") << true << false
            << "Codage : UTF-16 LE avec BOM, %1 caractères hors Windows-1252, fins de ligne LF";
        QTest::newRow("russe UTF-16 BE, fins melees")
            << russe << QByteArray("UTF-16BE") << true << true
            << "Codage : UTF-16 BE avec BOM, %1 caractères hors Windows-1252, fins de ligne LF (CR LF par "
               "endroits)";
        // More distinct characters than a byte page holds (173): the pane holds UTF-8.
        QFile exemple(QStringLiteral(FARIBOLEUR_SOURCE_DIR "/exemples/chinois.txt"));
        // Read here as UTF-8 and then converted by the test to each encoding, so one example file
        // serves both rows.
        QVERIFY(exemple.open(QIODevice::ReadOnly));
        const QString chinois = QString::fromUtf8(exemple.readAll());
        QTest::newRow("chinois UTF-8") << chinois << QByteArray("UTF-8") << false << false
                                       << "Codage : UTF-8, %1 caractères hors Windows-1252, fins de ligne LF";
        QTest::newRow("chinois UTF-16 LE, fins melees")
            << chinois << QByteArray("UTF-16LE") << true << true
            << "Codage : UTF-16 LE avec BOM, %1 caractères hors Windows-1252, fins de ligne LF (CR LF par "
               "endroits)";
    }
    void ecritures() {
        QFETCH(QString, texte);
        QFETCH(QByteArray, codage);
        QFETCH(bool, bom);
        QFETCH(bool, finsMelees);
        QFETCH(QString, bulle);
        auto& f = Fiche();
        QString dansLeFichier = texte;
        if (finsMelees) {
            QStringList lignes = texte.split(QLatin1Char('\n'));
            dansLeFichier.clear();
            // The first end is LF, the second CR LF, and so on in turn. The last piece of the
            // split gets none, because nothing followed it in the text.
            for (qsizetype i = 0; i < lignes.size(); ++i)
                dansLeFichier += lignes[i] + (i + 1 == lignes.size() ? "" : i % 2 ? "\r\n" : "\n");
        }
        // Naming the byte order, as in UTF-16LE, makes iconv write no mark of its own; the test
        // decides whether there is one.
        QByteArray octets = aide::Iconv("UTF-8", codage.constData(), dansLeFichier.toUtf8());
        QVERIFY(!octets.isEmpty());
        // The mark is U+FEFF passed through the same converter: FF FE, FE FF or EF BB BF according
        // to the encoding, with no table of marks needed here.
        if (bom)
            octets.prepend(aide::Iconv("UTF-8", codage.constData(), QStringLiteral("\uFEFF").toUtf8()));
        const QString chemin = Ecrit("source.txt", octets);
        Ouvre(chemin);
        AIDE_VERIFIE_REPONSES();
        QString attendu = texte;
        // Whatever ends the file mixes, the pane shows CR LF everywhere.
        attendu.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        QCOMPARE(f.MemoSource->Caracteres(), attendu);
        // A byte a character, unless the text has more distinct characters than a byte page holds.
        QSet<char32_t> distincts;
        for (const char32_t c : texte.toUcs4())
            if (c >= 0x80)
                distincts.insert(c);
        // A page keeps the 128 ASCII values and so has 128 bytes left for other characters. With
        // one distinct character more, the pane has to hold UTF-8.
        QCOMPARE(f.MemoSource->Page().EstUtf8(), distincts.size() > 128);
        // In a byte page the size is the number of characters. In UTF-8 it is larger, as each of
        // the characters beyond ASCII takes two bytes or more.
        QCOMPARE(f.MemoSource->Text().size(),
                 static_cast<std::size_t>(f.MemoSource->Page().EstUtf8() ? attendu.toUtf8().size()
                                                                         : attendu.size()));
        // Counted by the system's converter: the characters Windows-1252 cannot hold.
        int hors = 0;
        // Each character is converted alone, and an empty result means that Windows-1252 has none
        // for it. The four bytes are passed as they lie in memory, which is UTF-32LE on a
        // little-endian machine.
        for (const char32_t c : texte.toUcs4())
            hors += aide::Iconv("UTF-32LE", "WINDOWS-1252", QByteArray(reinterpret_cast<const char*>(&c), 4))
                        .isEmpty();
        QCOMPARE(f.FichierEnCours->toolTip(), chemin + u'\n' + bulle.arg(hors));

        SauveSurPlace();
        AIDE_VERIFIE_REPONSES();
        // Equal bytes also in the rows with mixed line ends: where each CR LF stood in the file is
        // not lost when the pane shows them all alike.
        QCOMPARE(Lit(chemin), octets);

        // The text's characters, with ASCII letters lower-cased as listed words have them.
        QSet<char32_t> lettres;
        // Adding 32 turns an ASCII capital into its small letter, 65 to 97 for A. Capitals of
        // other scripts go in unchanged, as the listed words keep them.
        for (const char32_t c : texte.toUcs4())
            lettres.insert(c >= 'A' && c <= 'Z' ? c + 32 : c);
        // A step from every third position: the walk alone soon comes back to words it gave.
        const auto longueur = static_cast<int>(attendu.toUcs4().size());
        for (int p = 1; p <= longueur; p += 3) {
            f.FixePosition(p);
            f.ZeTimerTimer();
        }
        const QStringList mots = MotsAffiches();
        // A floor on the number of words, without which the loop below could pass by having
        // nothing to look at.
        QVERIFY2(mots.size() > 10, qPrintable(mots.join(' ')));
        // Set by the first character beyond ASCII found in a word. It shows that the list really
        // has words of the script under test and not ASCII letters alone.
        bool horsAscii = false;
        for (const QString& mot : mots) {
            for (const char32_t c : mot.toUcs4()) {
                QVERIFY2(lettres.contains(c), qPrintable(mot));
                horsAscii = horsAscii || c >= 0x80;
            }
        }
        QVERIFY(horsAscii);
        const char32_t lettre = f.LettreLbl->text().toUcs4().value(0);
        // The label shows an ASCII letter as a capital, so it is lowered before the search. An
        // empty label would give 0, which is not in the set, and fail.
        QVERIFY(lettres.contains(lettre >= 'A' && lettre <= 'Z' ? lettre + 32 : lettre));

        // The word list is written in the source's form (UTF-16 sources too), one word a line.
        const QString liste = Chemin("mots.txt");
        aide::RepondFichier(liste);
        QTest::mouseClick(f.SauverMotsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QByteArray lue = Lit(liste);
        // The mark is cut off before the conversion, three bytes in UTF-8 and two in UTF-16; left
        // in, it would become part of the first word.
        if (bom)
            lue = lue.mid(codage == "UTF-8" ? 3 : 2);
        QString listeLue = QString::fromUtf8(aide::Iconv(codage.constData(), "UTF-8", lue));
        // Accepts both line ends, since the list follows the form of the source. The empty part
        // after the last end is dropped, so the number of words must match exactly.
        QCOMPARE(listeLue.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts), mots);
    }

    // A character beyond Windows-1252 typed into a text of that set is kept; the text is then saved in a form
    // that loses nothing: its own when it is Unicode, UTF-8 (with CR LF) when it was an 8-bit file. A
    // character with a nearest form still takes it. The words already listed keep their characters.
    void saisieHorsDuJeu_data() {
        // tape is typed at the end of fichier; the other columns give the pane, the hint, the
        // saved source and the saved word list that follow from it.
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("bulle");
        QTest::addColumn<QByteArray>("sauve");
        QTest::addColumn<QByteArray>("liste");
        // The hint warns as soon as the letters are typed, before any save: the file is still
        // 8-bit on disk but will be written as UTF-8.
        QTest::newRow("8 bits, cyrillique")
            << QByteArray("th\xE9\r\n") << QStringLiteral("Жи") << QStringLiteral("thé\r\nЖи")
            << "Codage : Windows-1252\nLe texte compte des caractères hors Windows-1252 : il sera sauvé en "
               "UTF-8."
            << QByteArray("th\xC3\xA9\r\n\xD0\x96\xD0\xB8") << QByteArray("th\xC3\xA9\r\n");
        // "ą" is replaced by "a", its nearest form in the set, and "€" has a byte there, 80.
        // Nothing lies outside the set, so the file stays 8-bit.
        QTest::newRow("8 bits, forme proche")
            << QByteArray("th\xE9\r\n") << QStringLiteral("ą€") << QStringLiteral("thé\r\na€")
            << "Codage : Windows-1252" << QByteArray("th\xE9\r\na\x80") << QByteArray("th\xE9\r\n");
        QTest::newRow("UTF-8 LF, grec")
            << QByteArray("th\xC3\xA9\n") << QStringLiteral("λ") << QStringLiteral("thé\r\nλ")
            << "Codage : UTF-8, 1 caractère hors Windows-1252, fins de ligne LF"
            << QByteArray("th\xC3\xA9\n\xCE\xBB") << QByteArray("th\xC3\xA9\n");
        // The lengths are given because these bytes hold NULs, at which a plain literal would be
        // cut: 2 for the mark and 2 a letter make 8 for "thé", 10 with one letter more, 12 with a
        // CR LF.
        QTest::newRow("UTF-16 LE")
            << QByteArray("\xFF\xFEt\0h\0\xE9\0", 8) << QStringLiteral("Ж") << QStringLiteral("théЖ")
            << "Codage : UTF-16 LE avec BOM, 1 caractère hors Windows-1252, fins de ligne CR LF"
            << QByteArray("\xFF\xFEt\0h\0\xE9\0\x16\x04", 10)
            << QByteArray("\xFF\xFEt\0h\0\xE9\0\r\0\n\0", 12);
    }
    void saisieHorsDuJeu() {
        QFETCH(QByteArray, fichier);
        QFETCH(QString, tape);
        QFETCH(QString, memo);
        QFETCH(QString, bulle);
        QFETCH(QByteArray, sauve);
        QFETCH(QByteArray, liste);
        auto& f = Fiche();
        const QString chemin = Ecrit("source.txt", fichier);
        Ouvre(chemin);
        // Listed before the typing: in most of the rows the new letter changes the page, and the
        // word must come through that change.
        f.ResListe->Add("th\xE9");
        TapeAuBout(tape);
        QCOMPARE(f.MemoSource->Caracteres(), memo);
        QCOMPARE(MotsAffiches(), QStringList{QStringLiteral("thé")});
        QCOMPARE(f.FichierEnCours->toolTip(), chemin + u'\n' + bulle);
        SauveSurPlace();
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Lit(chemin), sauve);

        const QString mots = Chemin("mots.txt");
        aide::RepondFichier(mots);
        QTest::mouseClick(f.SauverMotsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        // The list holds only "thé", yet in the first row it is written in UTF-8, like the source
        // that was saved just before it.
        QCOMPARE(Lit(mots), liste);
    }

    // Appending a text of another script: both texts and the listed words share one page, each keeping its
    // characters, and the joined text is saved in the form of the file read last.
    void ajoutAutreEcriture() {
        auto& f = Fiche();
        // Opened in an empty pane, so no question. The text ends with a space and no line end, and
        // the Russian one will follow it directly.
        Ouvre(Ecrit("francais.txt", QByteArray("th\xE9 ")));
        f.ResListe->Add("th\xE9");
        const QString russe = Ecrit("russe.txt", QStringLiteral("Жи\n").toUtf8());
        aide::RepondFichier(russe);
        aide::RepondBouton(QStringLiteral("&Yes"));
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(f.MemoSource->Caracteres(), QStringLiteral("thé Жи\r\n"));
        QCOMPARE(MotsAffiches(), QStringList{QStringLiteral("thé")});
        SauveSurPlace();
        AIDE_VERIFIE_REPONSES();
        // The file now holds both texts in UTF-8 with its own LF, as it was the last one read; é
        // has become C3 A9.
        QCOMPARE(Lit(russe), QByteArray("th\xC3\xA9 \xD0\x96\xD0\xB8\n"));
    }

    // Odd input is read without losing a byte, said in the bubble, and saved back as it was.
    void lecturesEtranges_data() {
        // The hint must say what was odd and where, counting bytes from 1, and a save without any
        // change must give the file back exactly.
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QString>("bulle");
        // The first é is well formed. The fourth byte, C3, announces a second byte that never
        // comes, so the whole file is read as Windows-1252.
        QTest::newRow("UTF-8 invalide") << QByteArray("\xC3\xA9t\xC3")
                                        << "Codage : Windows-1252\nUTF-8 invalide à l'octet 4 : lu en "
                                           "Windows-1252, octet pour octet.";
        // Five bytes: the mark, "a" on two bytes, and a "b" without its second half, which has to
        // survive the way through the pane and back.
        QTest::newRow("UTF-16 impair") << QByteArray("\xFF\xFE"
                                                     "a\0b",
                                                     5)
                                       << "Codage : UTF-16 LE avec BOM, fins de ligne CR LF\nNombre d'octets "
                                          "impair : le dernier est gardé tel quel.";
        // D800 is the first half of a surrogate pair, and "a" cannot be its second half. It stands
        // right after the two bytes of the mark, hence byte 3.
        QTest::newRow("UTF-16 demi-caractere")
            << QByteArray("\xFE\xFF\xD8\x00\x00\x61", 6)
            << "Codage : UTF-16 BE avec BOM, 1 caractère hors Windows-1252, "
               "fins de ligne CR LF\nUn demi-caractère UTF-16 isolé à l'octet "
               "3, gardé tel quel.";
        // More characters than a byte page holds: the pane holds UTF-8, and gives the bytes back.
        QString chinois;
        // 200 different characters in a row from U+4E00, more than the 128 a page has room for.
        for (char32_t c = 0x4E00; c < 0x4E00 + 200; ++c)
            plateforme::AjouteCaractere(chinois, c);
        QTest::newRow("chinois") << chinois.toUtf8()
                                 << "Codage : UTF-8, 200 caractères hors Windows-1252, fins de ligne CR LF";
    }
    void lecturesEtranges() {
        QFETCH(QByteArray, fichier);
        QFETCH(QString, bulle);
        auto& f = Fiche();
        const QString chemin = Ecrit("source.txt", fichier);
        Ouvre(chemin);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(f.FichierEnCours->toolTip(), chemin + u'\n' + bulle);
        SauveSurPlace();
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Lit(chemin), fichier);
    }

    // Opening or appending a Greek file to a Russian text moves the Russian letters to other bytes (the
    // Greek ones come first in the new page): the pane's undo history and the list's undo steps follow, so
    // that undone, each gives back its Russian characters, and redone the Greek ones.
    void annulationEntreEcritures_data() {
        QTest::addColumn<bool>("ajout");
        QTest::newRow("ouverture") << false;
        QTest::newRow("ajout") << true;
    }
    void annulationEntreEcritures() {
        QFETCH(bool, ajout);
        auto& f = Fiche();
        const QString russe = QStringLiteral("Москва и Волга\r\n");
        Ouvre(Ecrit("russe.txt", russe.toUtf8()));
        AIDE_VERIFIE_REPONSES();
        const std::string texte = f.MemoSource->Text();
        // One byte a character here, so byte offsets can be read off the text: 6 letters from 0
        // give "Москва"; after it come a space, "и" and a space, and 5 letters from 9 give
        // "Волга".
        f.ResListe->Add(texte.substr(0, 6));
        f.ResListe->Add(texte.substr(9, 5));
        // Removes "Москва" as a step that can be undone, so that the word is then kept in the
        // list's history alone when the page changes.
        f.ResListe->SupprimeAnnulable({0}, QStringLiteral("la suppression"));
        // The byte that stands for the letter "М" in the first page, kept to be compared after the
        // second file is read.
        const int octetM = f.MemoSource->Page().Octet(U'\u041C');

        const QString grec = QStringLiteral("λόγος\r\n");
        aide::RepondFichier(Ecrit("grec.txt", grec.toUtf8()));
        aide::RepondBouton(ajout ? QStringLiteral("&Yes") : QStringLiteral("&No"));
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        const QString apres = ajout ? russe + grec : grec;
        QCOMPARE(f.MemoSource->Caracteres(), apres);
        // The pane and the list must have the same page after the change, as words pass between
        // them as bytes.
        QVERIFY(f.ResListe->Page() == f.MemoSource->Page());
        // Makes sure that the letter did move. If it had kept its byte, the undo checks below
        // would pass even with a history that was never converted.
        QVERIFY(f.MemoSource->Page().Octet(U'\u041C') != octetM);
        QCOMPARE(MotsAffiches(), QStringList{QStringLiteral("Волга")});

        // The pane and the list have separate histories, and each is undone, then redone, on its
        // own. Characters are compared, not bytes, because those have changed.
        f.MemoSource->undo();
        QCOMPARE(f.MemoSource->Caracteres(), russe);
        f.ResListe->Annule();
        QCOMPARE(MotsAffiches(), (QStringList{QStringLiteral("Москва"), QStringLiteral("Волга")}));
        f.ResListe->Retablit();
        QCOMPARE(MotsAffiches(), QStringList{QStringLiteral("Волга")});
        f.MemoSource->redo();
        QCOMPARE(f.MemoSource->Caracteres(), apres);
        // Back in the Russian text, typing a letter that sorts first grows the page once more.
        f.MemoSource->undo();
        // Typing after an undo also drops the redo steps; what is left in both histories must
        // follow the page again.
        TapeAuBout(QStringLiteral("α"));
        QCOMPARE(f.MemoSource->Caracteres(), russe + QStringLiteral("α"));
        f.ResListe->Annule();
        QCOMPARE(MotsAffiches(), (QStringList{QStringLiteral("Москва"), QStringLiteral("Волга")}));
        f.MemoSource->undo();
        QCOMPARE(f.MemoSource->Caracteres(), russe);
    }

    // A character typed into a text whose made page is full turns the pane and the list into UTF-8: the
    // text, its undo history and the listed words keep their characters, positions count characters (the
    // label, the random jump, the walk's marks), and undone, the text saves back as the file's bytes.
    void saisiePagePleine() {
        auto& f = Fiche();
        QString texte;
        // U+0400 to U+047F are 128 characters, exactly as many as a page has free bytes. The
        // spaces, 26 in all, break them into short words and take no room, being ASCII.
        for (char32_t c = 0x0400; c < 0x0480; ++c) {
            plateforme::AjouteCaractere(texte, c);
            if (c % 5 == 4)
                texte += u' ';
        }
        const QByteArray octets = texte.toUtf8();
        const QString chemin = Ecrit("cyrillique.txt", octets);
        Ouvre(chemin);
        AIDE_VERIFIE_REPONSES();
        // Neither of the two ready forms: the page was made for this text and is full, which is
        // the state the test needs before typing.
        QVERIFY(!f.MemoSource->Page().EstUtf8() && !f.MemoSource->Page().EstWindows1252());
        // Starts from several places to list a good number of words. The text has 154 characters,
        // so every position from 1 to 148 lies inside it.
        for (int p = 1; p <= 150; p += 7) {
            f.FixePosition(p);
            f.ZeTimerTimer();
        }
        const QStringList mots = MotsAffiches();
        QVERIFY(mots.size() > 5);
        // The 129th character beyond ASCII finds no free byte, and the pane and the list both go
        // over to UTF-8.
        TapeAuBout(QStringLiteral("道"));
        QVERIFY(f.MemoSource->Page().EstUtf8());
        QVERIFY(f.ResListe->Page().EstUtf8());
        QCOMPARE(f.MemoSource->Caracteres(), texte + QStringLiteral("道"));
        QCOMPARE(MotsAffiches(), mots);
        // 155 characters with the one typed, against 285 bytes in UTF-8. A position counted in
        // bytes would soon go past this limit in the forty draws below.
        const int longueur = static_cast<int>(texte.size()) + 1;
        f.Agrement()->SetMontreParcours(true);
        for (int k = 0; k < 40; ++k) {
            f.HasardSBtnClick();
            QVERIFY(f.Position >= 1 && f.Position <= longueur);
            f.ZeTimerTimer();
            QVERIFY(f.Position >= 1 && f.Position <= longueur);
            // The marks are byte offsets. In UTF-8 a byte of the form 10xxxxxx continues a
            // character, so a mark on one would point into the middle of a letter.
            for (const std::size_t m : f.MemoSource->Marques())
                QVERIFY((static_cast<unsigned char>(f.MemoSource->Text()[m]) & 0xC0) != 0x80);
        }
        f.Agrement()->SetMontreParcours(false);
        // A word put together from pieces of characters would show something that is neither in
        // the text nor the letter typed.
        for (const QString& mot : MotsAffiches())
            for (const QChar c : mot)
                QVERIFY2(texte.contains(c) || c == u'道', qPrintable(mot));
        // One undo takes the typed character out. The text then saves as the original bytes,
        // although the pane had gone to UTF-8 meanwhile.
        f.MemoSource->undo();
        QCOMPARE(f.MemoSource->Caracteres(), texte);
        SauveSurPlace();
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Lit(chemin), octets);
    }

    // An open whose text and the pane's undo history together hold more characters than a byte page: the
    // pane goes to UTF-8 and keeps its history, so that the open can be undone; an append joins the texts.
    void ouvertureGardeLHistorique_data() {
        QTest::addColumn<bool>("ajout");
        QTest::newRow("ouverture") << false;
        QTest::newRow("ajout") << true;
    }
    void ouvertureGardeLHistorique() {
        QFETCH(bool, ajout);
        auto& f = Fiche();
        QString cyrillique;
        // 96 Cyrillic letters, which fit a byte page; the letter typed below makes 97.
        for (char32_t c = 0x0400; c < 0x0460; ++c)
            plateforme::AjouteCaractere(cyrillique, c);
        Ouvre(Ecrit("cyrillique.txt", cyrillique.toUtf8()));
        AIDE_VERIFIE_REPONSES();
        // Typed and not loaded, so that the history has a step of its own before the second file
        // is opened.
        TapeAuBout(QStringLiteral(" Ѡ"));
        const QString avant = cyrillique + QStringLiteral(" Ѡ");
        QString grec;
        // 24 Greek letters here and 48 in the next loop make 72. Each text fits a page alone, but
        // 97 and 72 make 169, more than 128, and that is what forces UTF-8.
        for (char32_t c = 0x03B1; c < 0x03C9; ++c)
            plateforme::AjouteCaractere(grec, c);
        for (char32_t c = 0x1F00; c < 0x1F30; ++c)
            plateforme::AjouteCaractere(grec, c);
        const QString chemin = Ecrit("grec.txt", grec.toUtf8());
        aide::RepondFichier(chemin);
        aide::RepondBouton(ajout ? QStringLiteral("&Yes") : QStringLiteral("&No"));
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QVERIFY(f.MemoSource->Page().EstUtf8());
        QCOMPARE(f.MemoSource->Caracteres(), ajout ? avant + grec : grec);
        // The first undo takes back the opening, the second the typing; each must find its
        // characters although the pane changed its form between them.
        f.MemoSource->undo();
        QCOMPARE(f.MemoSource->Caracteres(), avant);
        f.MemoSource->undo();
        QCOMPARE(f.MemoSource->Caracteres(), cyrillique);
        f.MemoSource->redo();
        f.MemoSource->redo();
        QCOMPARE(f.MemoSource->Caracteres(), ajout ? avant + grec : grec);
        // Only a replaced text equals the Greek file; after an append the pane also holds the
        // Cyrillic one.
        if (!ajout) {
            SauveSurPlace();
            AIDE_VERIFIE_REPONSES();
            QCOMPARE(Lit(chemin), grec.toUtf8());
        }
    }

    // An 8-bit file opened after a Chinese text stays in UTF-8 with the undo history, and still gives
    // the 8-bit file's words and saves as its bytes, the word list too.
    void huitBitsApresChinois() {
        auto& f = Fiche();
        Ouvre(QStringLiteral(FARIBOLEUR_SOURCE_DIR "/exemples/chinois.txt"));
        AIDE_VERIFIE_REPONSES();
        QVERIFY(f.MemoSource->Page().EstUtf8());
        const QByteArray octets("Le th\xE9 du caf\xE9, l'\xE9t\xE9 d\xE9j\xE0.\r\n");
        const QString chemin = Ecrit("francais.txt", octets);
        aide::RepondFichier(chemin);
        // No replaces the Chinese text, which lives on in the undo history; that history is why
        // the pane stays in UTF-8.
        aide::RepondBouton(QStringLiteral("&No"));
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QVERIFY(f.MemoSource->Page().EstUtf8());
        QCOMPARE(f.MemoSource->Caracteres(), QString::fromLatin1(octets));
        // The hint speaks of the file's form, not of how the pane holds the text; the two differ
        // here.
        QCOMPARE(f.FichierEnCours->toolTip(), chemin + QStringLiteral("\nCodage : Windows-1252"));
        // The same steps as the byte walk on the file's bytes.
        noyau::Generateur generateur;
        // The core is run beside the form, on the file's own bytes and with the same minimum
        // length, to give the expected words and positions.
        noyau::EtatGenerateur etat;
        etat.NbLettres = f.NbLettres;
        QStringList attendus;
        for (int p = 1; p <= octets.size(); p += 2) {
            f.FixePosition(p);
            f.ZeTimerTimer();
            // Both sides start each step from the same given position, so one wrong step cannot
            // shift all those that follow.
            etat.Position = p;
            const noyau::PasGenere pas = generateur.Pas(octets.toStdString(), 1, etat);
            const QString mot = QString::fromLatin1(pas.mot.data(), static_cast<qsizetype>(pas.mot.size()));
            // The list holds a word once only, so a repeated word is left out of the expected ones
            // as well.
            if (pas.aLister && !attendus.contains(mot))
                attendus << mot;
            QCOMPARE(f.Position, pas.Position);
        }
        const QStringList mots = MotsAffiches();
        QCOMPARE(mots, attendus);
        QVERIFY(mots.size() > 3);
        SauveSurPlace();
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Lit(chemin), octets);
        const QString liste = Chemin("mots.txt");
        aide::RepondFichier(liste);
        QTest::mouseClick(f.SauverMotsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        // Read as Latin-1, which has the same accented letters at the same bytes as this text: the
        // list is written in 8 bits too.
        QCOMPARE(QString::fromLatin1(Lit(liste)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), mots);
        f.MemoSource->undo();
        // The Chinese text comes back whole, which proves that its step was still in the history.
        QVERIFY(f.MemoSource->Caracteres().startsWith(QStringLiteral("道可道")));
    }

    // A NUL cuts the text: the user is told where and how much was left out, and saving onto that file asks
    // first, No being the default; another file is written without a question.
    void octetNul_data() {
        // The same file is saved each time; apres is what it must hold afterwards, whichever file
        // was written.
        QTest::addColumn<QString>("reponse"); // empty: saved onto another file
        QTest::addColumn<QByteArray>("apres");
        // The length is given because the literal has a NUL in the middle. That NUL is byte 3 of
        // 7, so the message must speak of 5 bytes left out, itself included.
        const QByteArray fichier("ab\0cd\r\n", 7);
        QTest::newRow("non garde le fichier") << QStringLiteral("&No") << fichier;
        QTest::newRow("Entree: non") << QStringLiteral("Entree") << fichier;
        QTest::newRow("oui le coupe") << QStringLiteral("&Yes") << QByteArray("ab");
        QTest::newRow("autre fichier") << QString() << fichier;
    }
    void octetNul() {
        QFETCH(QString, reponse);
        QFETCH(QByteArray, apres);
        auto& f = Fiche();
        const QByteArray fichier("ab\0cd\r\n", 7);
        const QString chemin = Ecrit("source.txt", fichier);
        aide::BoiteVue info;
        aide::RepondFichier(chemin);
        // The information box has a single way out here, its "&Yes" button; it comes after the
        // file is read.
        aide::RepondBouton(QStringLiteral("&Yes"), &info);
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Memo(), QByteArray("ab"));
        QCOMPARE(info.titre, QStringLiteral("Information"));
        QCOMPARE(info.texte,
                 QStringLiteral("Le fichier contient un octet nul (l'octet 3) : le texte s'arrête avant "
                                "lui, et ses 5 derniers octets, à partir de celui-là, ne sont pas "
                                "chargés."));
        QCOMPARE(f.FichierEnCours->toolTip(),
                 chemin + QStringLiteral("\nCodage : Windows-1252\nTexte coupé à l'octet nul 3."));

        aide::BoiteVue question;
        aide::RepondFichier(reponse.isEmpty() ? Chemin("autre.txt") : chemin);
        // Enter presses the button that has the focus. The file left whole in this row shows that
        // this button is No.
        if (reponse == "Entree")
            aide::RepondTouche(Qt::Key_Return, {}, &question);
        else if (!reponse.isEmpty())
            aide::RepondBouton(reponse, &question);
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Lit(chemin), apres);
        // With another file there was no question, so the checks on its wording are left out; that
        // file gets the two bytes that were loaded.
        if (reponse.isEmpty()) {
            QCOMPARE(Lit(Chemin("autre.txt")), QByteArray("ab"));
            return;
        }
        QCOMPARE(question.titre, QStringLiteral("Confirm"));
        QCOMPARE(question.focus, QStringLiteral("&No"));
        QCOMPARE(question.texte,
                 QStringLiteral("Le texte de ce fichier s'arrête à son octet nul (octet 3) : le "
                                "sauver à sa place fera perdre tout ce qui suit. Sauver quand même ?"));
        // Once saved, the file no longer has its NUL: a second save asks nothing.
        if (reponse == "&Yes") {
            // The answer to the dialog is the only one given here, so a second question would be
            // reported as unexpected.
            SauveSurPlace();
            AIDE_VERIFIE_REPONSES();
            QCOMPARE(f.FichierEnCours->toolTip(), chemin + QStringLiteral("\nCodage : Windows-1252"));
        }
    }

    // A name whose bytes are not UTF-8 (Latin-1 "été.txt") is opened, appended and saved under its own bytes.
    void nomLatin1() {
        auto& f = Fiche();
        // The folder is taken as bytes because the names below are put together as bytes; a
        // QString could not hold E9 as a byte of a name.
        const QByteArray dossier = QFile::encodeName(m_dossier->path());
        const QByteArray source = dossier + "/\xE9t\xE9.txt";
        QVERIFY(EcritOctets(source, "\xC3\xA9t\xC3\xA9\n"));
        // The form of the name that the program shows and passes around. Decoded this way it must
        // lead back to the same bytes when the file is opened or written.
        const QString nom = plateforme::DecodeNom(source);

        Ouvre(nom);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Memo(), QByteArray("\xE9t\xE9\r\n"));
        QCOMPARE(f.FichierEnCours->text(), nom);

        aide::RepondFichier(nom);
        aide::RepondBouton(QStringLiteral("&Yes"));
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Memo(), QByteArray("\xE9t\xE9\r\n\xE9t\xE9\r\n"));

        aide::BoiteVue propose;
        // Answers the dialog without typing a name: it presses the accepting button, so the name
        // that the dialog proposes is the one used. This tests that the proposal itself keeps the
        // bytes.
        aide::Repond(
            [](QWidget* m) {
                auto* rangee = m->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                for (QAbstractButton* b : rangee->buttons()) {
                    if (rangee->buttonRole(b) == QDialogButtonBox::AcceptRole)
                        QTest::mouseClick(b, Qt::LeftButton);
                }
            },
            &propose);
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(propose.texte, nom.section('/', -1));
        // The file holds its line twice, in UTF-8 with LF as it was read: the save went to the
        // original name.
        QCOMPARE(LitOctets(source), QByteArray("\xC3\xA9t\xC3\xA9\n\xC3\xA9t\xC3\xA9\n"));

        const QByteArray liste = dossier + "/\xE9t\xE9.mots";
        f.ResListe->Add("lu");
        aide::RepondFichier(plateforme::DecodeNom(liste));
        QTest::mouseClick(f.SauverMotsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        // Ends with LF alone, as the word list takes its form from the source file.
        QCOMPARE(LitOctets(liste), QByteArray("lu\n"));
        QCOMPARE(f.FichierSauvegarde->text(), plateforme::DecodeNom(liste));
        // Nothing was written under a name made of replacement characters.
        QCOMPARE(QDir(m_dossier->path()).entryList(QDir::Files | QDir::System).size(), 0);

        const QByteArray absent = dossier + "/\xE0.txt";
        aide::BoiteVue erreur;
        aide::RepondFichier(plateforme::DecodeNom(absent));
        // The pane has text, so the append question comes before the attempt to read; the error
        // follows it.
        aide::RepondBouton(QStringLiteral("&Yes"));
        aide::RepondBouton(QStringLiteral("OK"), &erreur);
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(erreur.texte, "Cannot open file " + plateforme::DecodeNom(absent) + ".");
    }

    // The pane's capacity counts the converted text, not the file's bytes.
    void utf8EtCapacite_data() {
        // The letters are all é: two bytes each in the file, one in the pane. The first row thus
        // has a file twice as large as the capacity and must still load.
        QTest::addColumn<qsizetype>("lettres");
        QTest::addColumn<bool>("charge");
        const auto capacite = static_cast<qsizetype>(plateforme::MemoSource::Capacite);
        QTest::newRow("converti, juste la capacite") << capacite << true;
        QTest::newRow("converti, au-dela") << capacite + 1 << false;
    }
    void utf8EtCapacite() {
        QFETCH(qsizetype, lettres);
        QFETCH(bool, charge);
        auto& f = Fiche();
        QByteArray e(lettres * 2, '\0');
        for (qsizetype i = 0; i < e.size(); i += 2) {
            e[i] = '\xC3';
            e[i + 1] = '\xA9';
        }
        const QString chemin = Ecrit("gros.txt", e);
        // Frees the test's own copy, twice the pane's capacity, before the program loads the file.
        e.clear();
        aide::BoiteVue erreur;
        aide::RepondFichier(chemin);
        if (!charge)
            aide::RepondBouton(QStringLiteral("OK"), &erreur);
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        if (charge) {
            QCOMPARE(static_cast<qsizetype>(f.MemoSource->Text().size()), lettres);
            // The last letter is there, so the text was not cut short at the limit.
            QCOMPARE(f.MemoSource->Text().back(), '\xE9');
        } else {
            QCOMPARE(erreur.texte, QStringLiteral("Text exceeds memo capacity."));
            // Refused as a whole: the pane stays empty and does not keep the part that would have
            // fitted.
            QCOMPARE(Memo(), QByteArray());
        }
    }

    // Each word followed by CR LF, the last one too; the list's own file is replaced without a question, and
    // the dialog proposes the name confirmed last.
    void listeSauvee() {
        auto& f = Fiche();
        Remplit({"lu", "mi", "re"});
        // 100 bytes against 12 for the three words: if the old content were only written over, its
        // tail would still be there.
        const QString cible = Ecrit("mots.txt", QByteArray(100, 'x'));
        aide::BoiteVue premiere;
        aide::RepondFichier(cible, &premiere);
        aide::RepondBouton(QStringLiteral("&Yes")); // a file the list was never saved to
        QTest::mouseClick(f.SauverMotsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        // The list has not been saved yet, so the dialog proposes no name the first time.
        QCOMPARE(premiere.texte, QString());
        QCOMPARE(Lit(cible), QByteArray("lu\r\nmi\r\nre\r\n"));
        QCOMPARE(f.FichierSauvegarde->text(), cible);
        QCOMPARE(f.FichierEnCours->text(), PasDeFichier);

        // Takes out "mi", the second word, so that the second save has a different content to
        // show.
        f.ResListe->Delete(1);
        aide::BoiteVue seconde;
        aide::RepondFichier(cible, &seconde);
        // The file now belongs to the list, so no second answer is given: a question would be
        // reported as unexpected.
        QTest::mouseClick(f.SauverMotsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(seconde.texte, QStringLiteral("mots.txt"));
        QCOMPARE(seconde.dossier, m_dossier->path());
        QCOMPARE(Lit(cible), QByteArray("lu\r\nre\r\n"));
    }

    // The source save proposes the caption of FichierEnCours, placeholder included; the open dialog the
    // name it confirmed last.
    void nomsProposes() {
        auto& f = Fiche();
        f.MemoSource->SetText("abc");
        aide::BoiteVue vue;
        // The dialog is cancelled, but what it showed is kept in vue, which is all that is needed
        // to check the proposal.
        aide::AnnuleFichier(&vue);
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(vue.texte, PasDeFichier);

        const QString source = Ecrit("source.txt", "def");
        aide::RepondFichier(source);
        // The pane holds "abc", so the question comes; No puts "def" in its place.
        aide::RepondBouton(QStringLiteral("&No"));
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        aide::AnnuleFichier(&vue);
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(vue.texte, QStringLiteral("source.txt"));
        QCOMPARE(vue.dossier, m_dossier->path());

        const QString autre = Chemin("autre.txt");
        // The name is new, so the file is written without a question and becomes the pane's own.
        aide::RepondFichier(autre);
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        aide::AnnuleFichier(&vue);
        QTest::mouseClick(f.SauverSourceSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(f.FichierEnCours->text(), autre);
        QCOMPARE(vue.texte, QStringLiteral("autre.txt"));

        aide::AnnuleFichier(&vue);
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        // The opening dialog keeps its own last name: saving as autre.txt changed the label, but
        // not what this dialog proposes.
        QCOMPARE(vue.texte, QStringLiteral("source.txt"));
    }

    void annuler_data() {
        QTest::addColumn<QString>("bouton");
        QTest::newRow("ouvrir") << "OuvreSBtn";
        QTest::newRow("sauver le source") << "SauverSourceSBtn";
        QTest::newRow("sauver la liste") << "SauverMotsSBtn";
    }
    // A cancelled dialog must have no effect at all: the text, the list and both labels are as
    // before, and no file has been made.
    void annuler() {
        QFETCH(QString, bouton);
        auto& f = Fiche();
        f.MemoSource->SetText("abc");
        Remplit({"lu"});
        aide::AnnuleFichier();
        QTest::mouseClick(f.Client()->findChild<QAbstractButton*>(bouton), Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(Memo(), QByteArray("abc"));
        QCOMPARE(Mots(), QStringList{"lu"});
        QCOMPARE(f.FichierEnCours->text(), PasDeFichier);
        QCOMPARE(f.FichierSauvegarde->text(), PasDeSauvegarde);
        QVERIFY(QDir(m_dossier->path()).isEmpty());
    }

    // A blank source or an empty list is refused with a warning; the suffix points to the other button
    // only when it has something to save.
    void avertissements_data() {
        // Each row gives the button, both contents and the message: the hint in brackets comes
        // when the other side has something to save, and blanks do not count as something.
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<QString>("message");
        QTest::newRow("source vide, mots")
            << "SauverSourceSBtn" << QByteArray() << QStringList{"lu"}
            << "Le source est vide ! (Pour sauver les mots trouvés, cliquez sur l'autre bouton Sauver)";
        QTest::newRow("source blanc, pas de mots")
            << "SauverSourceSBtn" << QByteArray(" \r\n\t") << QStringList() << "Le source est vide !";
        QTest::newRow("liste vide, texte") << "SauverMotsSBtn" << QByteArray("abc") << QStringList()
                                           << "La liste des mots trouvés est vide ! (Pour sauver le texte "
                                              "source, cliquez sur l'autre bouton "
                                              "Sauver)";
        QTest::newRow("liste vide, texte blanc") << "SauverMotsSBtn" << QByteArray("\r\n  ") << QStringList()
                                                 << "La liste des mots trouvés est vide !";
    }
    void avertissements() {
        QFETCH(QString, bouton);
        QFETCH(QByteArray, texte);
        QFETCH(QStringList, mots);
        QFETCH(QString, message);
        auto& f = Fiche();
        f.MemoSource->SetText(texte.toStdString());
        Remplit(mots);
        aide::BoiteVue vue;
        // The only answer given is for the warning, so a file dialog opened all the same would be
        // reported.
        aide::RepondBouton(QStringLiteral("Cancel"), &vue);
        QTest::mouseClick(f.Client()->findChild<QAbstractButton*>(bouton), Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(vue.titre, QStringLiteral("Warning"));
        QCOMPARE(vue.texte, message);
        QCOMPARE(f.FichierEnCours->text(), PasDeFichier);
        QCOMPARE(f.FichierSauvegarde->text(), PasDeSauvegarde);
        QVERIFY(QDir(m_dossier->path()).isEmpty());
    }

    // The name confirmed is kept even though the load fails; the pane keeps its text, nothing appended.
    void fichierInexistant_data() {
        QTest::addColumn<QByteArray>("avant");
        QTest::newRow("volet vide") << QByteArray();
        QTest::newRow("ajout") << QByteArray("abc");
    }
    void fichierInexistant() {
        QFETCH(QByteArray, avant);
        auto& f = Fiche();
        f.MemoSource->SetText(avant.toStdString());
        const QString absent = Chemin("absent.txt");
        aide::BoiteVue erreur;
        aide::RepondFichier(absent);
        // The question comes only when there is text to keep; it is put before the file is read,
        // and so before the error.
        if (!avant.isEmpty())
            aide::RepondBouton(QStringLiteral("&Yes"));
        aide::RepondBouton(QStringLiteral("OK"), &erreur);
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        // Compared by object name, which tells the error box from the other message boxes whatever
        // its text.
        QCOMPARE(erreur.nom, QString::fromLatin1(plateforme::NomBoiteErreur));
        QCOMPARE(erreur.titre, QStringLiteral("Le Fariboleur 2"));
        QCOMPARE(erreur.texte, "Cannot open file " + absent + ".");
        // The label shows the name chosen although nothing was loaded. A later save to that name
        // must still ask, which the next test checks.
        QCOMPARE(f.FichierEnCours->text(), absent);
        QCOMPARE(Memo(), avant);
    }

    // A save replaces without a question only the command's own file: the pane's (last opened or saved),
    // the list's (last saved). Any other existing file, the one whose open just failed included, is
    // replaced only on Yes; No, the default, leaves its bytes.
    void sauverSurUnFichierExistant_data() {
        // Each row gives the button, how the target file came to exist, and the answer; the
        // expected result is worked out from these three.
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("cas"); // echec: its open failed; autre; ouvert; sauve: saved there before
        QTest::addColumn<QString>("reponse"); // empty: no question expected
        const char* source = "SauverSourceSBtn";
        const char* liste = "SauverMotsSBtn";
        QTest::newRow("source: ouverture echouee, non") << source << "echec"
                                                        << "&No";
        QTest::newRow("source: ouverture echouee, Entree") << source << "echec"
                                                           << "Entree";
        QTest::newRow("source: ouverture echouee, oui") << source << "echec"
                                                        << "&Yes";
        QTest::newRow("source: autre fichier, fermee") << source << "autre"
                                                       << "fermer";
        QTest::newRow("source: autre fichier, oui") << source << "autre"
                                                    << "&Yes";
        QTest::newRow("source: fichier ouvert") << source << "ouvert"
                                                << "";
        QTest::newRow("source: fichier deja sauve") << source << "sauve"
                                                    << "";
        QTest::newRow("liste: autre fichier, non") << liste << "autre"
                                                   << "&No";
        QTest::newRow("liste: autre fichier, oui") << liste << "autre"
                                                   << "&Yes";
        // The file is open as the source, but the list was never saved there, so for the list it
        // is a foreign file and the question comes.
        QTest::newRow("liste: liste ouverte comme source") << liste << "ouvert"
                                                           << "&No";
        QTest::newRow("liste: deja sauvee") << liste << "sauve"
                                            << "";
    }
    void sauverSurUnFichierExistant() {
        QFETCH(QString, bouton);
        QFETCH(QString, cas);
        QFETCH(QString, reponse);
        auto& f = Fiche();
        const bool source = bouton == "SauverSourceSBtn";
        auto* commande = f.Client()->findChild<QAbstractButton*>(bouton);
        const QString cible = Chemin("cible.txt");
        QByteArray ancien("ancien\r\n");
        // One byte more than the pane can hold: the opening fails after the name was confirmed,
        // which leaves the label naming a file that was never loaded.
        if (cas == "echec")
            ancien = QByteArray(static_cast<qsizetype>(plateforme::MemoSource::Capacite) + 1, 'a');
        // In the "sauve" case the file must not exist yet: it is the first save below that creates
        // it, without a question.
        if (cas != "sauve")
            Ecrit("cible.txt", ancien);
        if (cas == "echec" || cas == "ouvert") {
            aide::RepondFichier(cible);
            if (cas == "echec")
                aide::RepondBouton(QStringLiteral("OK")); // Text exceeds memo capacity.
            QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
            AIDE_VERIFIE_REPONSES();
        }
        // Set after the opening, so that what is saved differs from the old bytes and a replaced
        // file can be told from an untouched one.
        f.MemoSource->SetText("abc");
        Remplit({"lu", "mi"});
        // The source is saved as it stands, while the list ends each word with CR LF.
        const QByteArray nouveau = source ? QByteArray("abc") : QByteArray("lu\r\nmi\r\n");
        if (cas == "sauve") {
            aide::RepondFichier(cible);
            QTest::mouseClick(commande, Qt::LeftButton);
            AIDE_VERIFIE_REPONSES();
        }

        aide::BoiteVue vue;
        aide::RepondFichier(cible);
        if (reponse == "Entree")
            aide::RepondTouche(Qt::Key_Return, {}, &vue);
        else
            aide::RepondSelon(reponse, &vue);
        QTest::mouseClick(commande, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        if (!reponse.isEmpty()) {
            QCOMPARE(vue.titre, QStringLiteral("Confirm"));
            // The reason given depends on the command: the source speaks of a file not opened, the
            // list of a file that is not its own.
            QCOMPARE(vue.texte, QStringLiteral("Remplacer « %1 » ? %2")
                                    .arg(cible, source ? "Il n'a pas été ouvert dans le Fariboleur."
                                                       : "Ce n'est pas la liste de mots enregistrée."));
            QCOMPARE(vue.boutons, (QStringList{"&Yes", "&No"}));
            QCOMPARE(vue.defaut, QStringLiteral("&No"));
            QCOMPARE(vue.focus, QStringLiteral("&No"));
        }
        const bool remplace = reponse.isEmpty() || reponse == "&Yes";
        // The two checks go together: the file holds either the new bytes or the old ones, and
        // nothing in between.
        QCOMPARE(Lit(cible) == nouveau, remplace);
        QCOMPARE(Lit(cible) == ancien, !remplace);
        // The captions follow the rules: the chosen name even after a failed load, the name written last.
        QCOMPARE((source ? f.FichierEnCours : f.FichierSauvegarde)->text(),
                 remplace || cas == "echec" || (source && cas == "ouvert")
                     ? cible
                     : (source ? PasDeFichier : PasDeSauvegarde));
    }

    // Opening or appending is one step of the pane's history: Ctrl+Z gives back the former text.
    void annulerOuverture_data() {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QString>("reponse"); // the append question; empty when the pane is blank
        QTest::addColumn<QString>("libelle");
        QTest::newRow("ouverture") << QByteArray("  \r\n") << ""
                                   << "l'ouverture de « f.txt »";
        QTest::newRow("remplacement") << QByteArray("abc") << "&No"
                                      << "l'ouverture de « f.txt »";
        QTest::newRow("ajout") << QByteArray("abc") << "&Yes"
                               << "l'ajout de « f.txt »";
    }
    void annulerOuverture() {
        QFETCH(QByteArray, avant);
        QFETCH(QString, reponse);
        QFETCH(QString, libelle);
        auto& f = Fiche();
        // The first row has a pane of blanks: they ask no question, but undoing the opening must
        // bring back exactly these blanks.
        f.MemoSource->SetText(avant.toStdString());
        aide::RepondFichier(Ecrit("f.txt", "def\r\n"));
        if (!reponse.isEmpty())
            aide::RepondBouton(reponse);
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        const QByteArray apres = Memo();
        // The menu text names the step, so an opening can be told from an append before it is
        // undone.
        QCOMPARE(f.MemoSource->LibelleAnnuler(), "&Annuler " + libelle);
        // The keys are sent to the memo once it has the focus, as the click on the button left it
        // where it was.
        f.MemoSource->setFocus();
        QTest::keyClick(f.MemoSource, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Memo(), avant);
        QTest::keyClick(f.MemoSource, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Memo(), apres);
    }

    // Closing with unsaved work asks once; Enregistrer runs the save commands, and a cancelled or failed
    // save keeps the window open; with nothing unsaved the window closes at once. Generation stops first.
    void quitter_data() {
        // The work at stake, whether words are being made, the answers to the boxes and the
        // outcome. The question names just what is unsaved: the text, the list or both.
        QTest::addColumn<QString>("travail"); // ouvert: source.txt opened; texte: typed; mots: words listed
        QTest::addColumn<bool>("enGenerant");
        QTest::addColumn<QString>("reponse");       // empty: no question expected
        QTest::addColumn<QStringList>("dialogues"); // file names typed in the save dialogs; "-": cancelled
        QTest::addColumn<bool>("ferme");
        QTest::addColumn<QString>("question");
        const QString texte = QStringLiteral("Enregistrer le texte source avant de quitter ?\n"
                                             "Sinon, les modifications seront perdues.");
        const QString mots = QStringLiteral("Enregistrer la liste des mots trouvés avant de quitter ?\n"
                                            "Sinon, les modifications seront perdues.");
        const QString deux =
            QStringLiteral("Enregistrer le texte source et la liste des mots trouvés avant de quitter ?\n"
                           "Sinon, les modifications seront perdues.");
        QTest::newRow("rien") << "" << false << "" << QStringList() << true << "";
        QTest::newRow("fichier ouvert, inchange") << "ouvert" << false << "" << QStringList() << true << "";
        QTest::newRow("texte, ne pas enregistrer")
            << "texte" << false << "&Ne pas enregistrer" << QStringList() << true << texte;
        QTest::newRow("texte, annuler") << "texte" << false << "Annuler" << QStringList() << false << texte;
        QTest::newRow("mots, Echap") << "mots" << false << "Echap" << QStringList() << false << mots;
        QTest::newRow("mots, fermee") << "mots" << false << "fermer" << QStringList() << false << mots;
        QTest::newRow("les deux, enregistrer")
            << "texte mots" << false << "&Enregistrer" << QStringList{"t.txt", "m.txt"} << true << deux;
        QTest::newRow("les deux, enregistrer, liste annulee")
            << "texte mots" << false << "&Enregistrer" << QStringList{"t.txt", "-"} << false << deux;
        QTest::newRow("texte, enregistrer, echec")
            << "texte" << false << "&Enregistrer" << QStringList{"absent/t.txt"} << false << texte;
        QTest::newRow("en generant, annuler")
            << "ouvert mots" << true << "Annuler" << QStringList() << false << mots;
        QTest::newRow("en generant, rien a perdre") << "ouvert" << true << "" << QStringList() << true << "";
    }
    void quitter() {
        QFETCH(QString, travail);
        QFETCH(bool, enGenerant);
        QFETCH(QString, reponse);
        QFETCH(QStringList, dialogues);
        QFETCH(bool, ferme);
        QFETCH(QString, question);
        auto& f = Fiche();
        const bool ouvert = travail.contains("ouvert");
        // A file opened and not changed is no work to save, so "ouvert" alone leaves the title
        // without its mark.
        const bool aSauver = travail.contains("texte") || travail.contains("mots");
        if (ouvert) {
            Ouvre(Ecrit("source.txt", "le chat"));
            AIDE_VERIFIE_REPONSES();
        }
        if (travail.contains("texte"))
            QTest::keyClicks(f.MemoSource, "le chat");
        if (travail.contains("mots"))
            Remplit({"lu", "mi"});
        // Built up from the right: the program's name, the file in front of it, then the mark, as
        // in "• source.txt — Le Fariboleur 2".
        QString titre = QStringLiteral("Le Fariboleur 2");
        if (ouvert)
            titre.prepend(QStringLiteral("source.txt — "));
        if (aSauver)
            titre.prepend(QStringLiteral("• "));
        QCOMPARE(f.windowTitle(), titre);
        if (enGenerant) {
            f.FaribolerSBtnClick();
            QVERIFY(f.ZeTimer->Enabled());
        }

        aide::BoiteVue vue;
        // Starts as true, so that the check below also fails if the answer was never run; the box
        // must find the timer already stopped.
        bool genereAuMoment = true;
        if (!reponse.isEmpty()) {
            aide::Repond(
                [&](QWidget* modal) {
                    genereAuMoment = f.ZeTimer->Enabled();
                    if (reponse == "Echap")
                        aide::Tape(modal, Qt::Key_Escape);
                    else if (reponse == "fermer")
                        aide::Ferme(modal);
                    else
                        aide::Clique(modal, reponse);
                },
                &vue);
        }
        QString erreur;
        // A list and not a vector: the helper keeps the address of each element until its dialog
        // comes, and adding to a list does not move the others.
        std::list<aide::BoiteVue> vuesDialogues;
        for (const QString& nom : std::as_const(dialogues)) {
            if (nom == "-") {
                aide::AnnuleFichier(&vuesDialogues.emplace_back());
                continue;
            }
            aide::RepondFichier(Chemin(nom), &vuesDialogues.emplace_back());
            // A name with a slash lies in a folder that does not exist, so the save fails and an
            // error box follows its dialog; its answer is queued right after.
            if (nom.contains('/'))
                aide::Repond([&](QWidget* modal) {
                    erreur = modal->objectName();
                    aide::Clique(modal, QStringLiteral("OK"));
                });
        }
        // The whole exchange takes place inside close: the question, the save dialogs and any
        // error. It returns true only if the window really closed.
        QCOMPARE(f.close(), ferme);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(f.isVisible(), !ferme);
        // The timer is off in every row, also where the user cancelled: generation is not taken up
        // again.
        QVERIFY(!f.ZeTimer->Enabled());
        if (reponse.isEmpty())
            return;
        QCOMPARE(vue.texte, question);
        QCOMPARE(vue.titre, QStringLiteral("Le Fariboleur 2"));
        QCOMPARE(vue.boutons, (QStringList{"&Enregistrer", "&Ne pas enregistrer", "Annuler"}));
        QCOMPARE(vue.defaut, QStringLiteral("&Enregistrer"));
        QVERIFY(!genereAuMoment);
        // Each save dialog says what it saves.
        QStringList titres;
        for (const aide::BoiteVue& d : vuesDialogues)
            titres << d.titre;
        // The source is asked for before the list. Without unsaved text the list's dialog would be
        // the only one, hence the first title removed.
        QStringList attendus{QStringLiteral("Enregistrer le texte source"),
                             QStringLiteral("Enregistrer la liste des mots")};
        if (!travail.contains("texte"))
            attendus.removeFirst();
        QCOMPARE(titres, attendus.mid(0, titres.size()));
        QCOMPARE(titres.size(), dialogues.size());
        if (dialogues.contains("absent/t.txt"))
            QCOMPARE(erreur, QString::fromLatin1(plateforme::NomBoiteErreur));
        // value gives an empty string when there is no such entry, so rows with fewer dialogues
        // need no separate check.
        if (dialogues.value(0) == "t.txt")
            QCOMPARE(Lit(Chemin("t.txt")), QByteArray("le chat"));
        if (dialogues.value(1) == "m.txt")
            QCOMPARE(Lit(Chemin("m.txt")), QByteArray("lu\r\nmi\r\n"));
        // Saved, the text is no longer at stake: the title loses its mark, and a new close does not ask.
        if (dialogues.value(0) == "t.txt" && !ferme) {
            QCOMPARE(f.windowTitle(), QStringLiteral("• t.txt — Le Fariboleur 2"));
            QVERIFY(!f.TexteNonSauve());
        }
    }

    // A close requested while a box is open (by the window system or the session's end) is refused
    // without a second question; once the box is answered, a close asks as usual.
    void fermerPendantUneBoite() {
        auto& f = Fiche();
        QTest::keyClicks(f.MemoSource, "le chat");
        Remplit({"lu"});
        // Sends the event straight to the form, as the window system would during a modal box, and
        // reports whether it was accepted. A new QCloseEvent is accepted until someone refuses it.
        const auto demandeFermeture = [&f] {
            QCloseEvent fermeture;
            QCoreApplication::sendEvent(&f, &fermeture);
            return fermeture.isAccepted();
        };
        // True to begin with: if the box never came, the check would fail and not pass unnoticed.
        bool accepteePendantPurge = true;
        aide::Repond([&](QWidget* modal) {
            // Asked from inside the answer, that is, while the purge question is still on screen.
            accepteePendantPurge = demandeFermeture();
            aide::Clique(modal, QStringLiteral("&No"));
        });
        QTest::mouseClick(f.PurgeSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QVERIFY(!accepteePendantPurge);
        // The purge was answered No after the refused close, so the box still worked and the list
        // is whole.
        QCOMPARE(Mots(), QStringList{"lu"});

        bool accepteePendantQuestion = true;
        aide::Repond([&](QWidget* modal) {
            // The same, but during the closing question itself: a second request must not open a
            // second question on top of the first.
            accepteePendantQuestion = demandeFermeture();
            aide::Clique(modal, QStringLiteral("Annuler"));
        });
        QVERIFY(!f.close());
        AIDE_VERIFIE_REPONSES();
        QVERIFY(!accepteePendantQuestion);
        QVERIFY(f.isVisible());

        // With no box left open, the form asks again and closes, so the earlier refusals left
        // nothing blocked.
        aide::RepondBouton(QStringLiteral("&Ne pas enregistrer"));
        QVERIFY(f.close());
        AIDE_VERIFIE_REPONSES();
    }

    void texteTropLong_data() {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<qsizetype>("taille");
        const auto capacite = static_cast<qsizetype>(plateforme::MemoSource::Capacite);
        QTest::newRow("fichier trop grand") << QByteArray("  ") << capacite + 1;
        // The file alone fits; joined to the kept text it does not.
        QTest::newRow("ajout trop grand") << QByteArray("abc") << capacite - 1;
    }
    void texteTropLong() {
        QFETCH(QByteArray, avant);
        QFETCH(qsizetype, taille);
        auto& f = Fiche();
        f.MemoSource->SetText(avant.toStdString());
        const QString chemin = Ecrit("gros.txt", QByteArray(taille, 'a'));
        aide::BoiteVue erreur;
        aide::RepondFichier(chemin);
        // Uses the program's own rule for blanks: the first row's two spaces count as an empty
        // pane and bring no question.
        if (!noyau::EstBlanc(avant.toStdString()))
            aide::RepondBouton(QStringLiteral("&Yes"));
        aide::RepondBouton(QStringLiteral("OK"), &erreur);
        QTest::mouseClick(f.OuvreSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(erreur.texte, QStringLiteral("Text exceeds memo capacity."));
        QCOMPARE(f.FichierEnCours->text(), chemin);
        // The refusal comes before the pane is touched, so nothing of the file was added and the
        // former text is whole.
        QCOMPARE(Memo(), avant);
    }

    // A failed save leaves the label and every former file as they were.
    void echecsEcriture_data() {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<Echec>("cas");
        // Two buttons by six situations make twelve rows, so the source and the word list are held
        // to the same rules.
        for (const char* bouton : {"SauverSourceSBtn", "SauverMotsSBtn"}) {
            // Returns the row after writing the button into it, so that the situation, the second
            // column, can be added behind the call.
            const auto ligne = [bouton](const char* nom) -> QTestData& {
                return QTest::addRow("%s: %s", bouton, nom) << bouton;
            };
            ligne("dossier en lecture seule, nouveau fichier") << Echec::LectureSeuleNouveau;
            ligne("dossier et fichier en lecture seule") << Echec::LectureSeuleExistant;
            ligne("dossier absent") << Echec::DossierAbsent;
            ligne("/dev/full") << Echec::Peripherique;
            ligne("systeme de fichiers plein") << Echec::SystemePlein;
            ligne("dossier en lecture seule, fichier inscriptible ecrit en place") << Echec::EnPlace;
        }
    }
    void echecsEcriture() {
        QFETCH(QString, bouton);
        QFETCH(Echec, cas);
        auto& f = Fiche();
        const bool source = bouton == "SauverSourceSBtn";
        // Larger than the small file system below.
        QByteArray texte;
        // 8000 lines of 27 bytes make 216,000 bytes, and 25,000 words of 6 letters with their CR
        // LF make 200,000: both are well above the 64 KB of the small file system.
        for (int i = 0; i < 8000; ++i)
            texte += "le chat dort sur le tapis\r\n";
        f.MemoSource->SetText(texte.toStdString());
        QStringList mots;
        for (int i = 0; i < 25000; ++i)
            mots << QStringLiteral("m%1").arg(i, 5, 10, QLatin1Char('0'));
        Remplit(mots);
        const QByteArray contenu = source ? texte : mots.join("\r\n").toLatin1() + "\r\n";
        plateforme::Etiquette* etiquette = source ? f.FichierEnCours : f.FichierSauvegarde;
        auto* commande = f.Client()->findChild<QAbstractButton*>(bouton);

        // A first save that succeeds gives the label a known name and leaves a good file, to be
        // compared after the failure.
        const QString avant = Chemin("avant.txt");
        aide::RepondFichier(avant);
        QTest::mouseClick(commande, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(etiquette->text(), avant);

        const QByteArray ancien("ancien\r\n");
        QString cible;
        QString message;
        switch (cas) {
        case Echec::LectureSeuleNouveau:
        case Echec::LectureSeuleExistant:
        case Echec::EnPlace: {
            QDir(m_dossier->path()).mkdir("ro");
            cible = Chemin("ro/cible.txt");
            // The file has to be written before the folder is locked, since afterwards nothing
            // could be created in it.
            if (cas != Echec::LectureSeuleNouveau)
                Ecrit("ro/cible.txt", ancien);
            if (!LectureSeule(Chemin("ro"), cible, cas == Echec::LectureSeuleExistant))
                QSKIP(
                    "running as root, where permission bits do not stop writes, and this file system refuses "
                    "the immutable attribute");
            // In place, the file itself can be written although its folder cannot, so no error is
            // awaited and message stays empty.
            if (cas != Echec::EnPlace)
                message = "Cannot create file " + cible + ".";
            break;
        }
        case Echec::DossierAbsent:
            cible = Chemin("absent/cible.txt");
            message = "Cannot create file " + cible + ".";
            break;
        case Echec::Peripherique:
            // This Linux device can be opened for writing, but each write reports a full disk: the
            // error comes while writing, not when creating.
            cible = QStringLiteral("/dev/full");
            message = QStringLiteral("Stream write error.");
            break;
        case Echec::SystemePlein: {
            if (::geteuid() != 0)
                QSKIP("mounting a small file system needs root");
            const QString point = Chemin("petit");
            QDir().mkpath(point);
            // A file system in memory limited to 64 KB: it has room for the old file but not for
            // the new content.
            if (::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        "size=64k") != 0)
                QSKIP("this system refuses to mount a small tmpfs");
            // Noted at once, so that cleanup unmounts it whatever happens next.
            m_montages << point;
            cible = Chemin("petit/cible.txt");
            Ecrit("petit/cible.txt", ancien);
            message = QStringLiteral("Stream write error.");
            break;
        }
        }

        aide::BoiteVue erreur;
        aide::RepondFichier(cible);
        // An existing target is not the command's own file, so the replace question comes before
        // the attempt to write; /dev/full exists as well.
        if (QFileInfo::exists(cible))
            aide::RepondBouton(QStringLiteral("&Yes"));
        // An empty message means that the save is to succeed, and no error box is awaited.
        if (!message.isEmpty())
            aide::RepondBouton(QStringLiteral("OK"), &erreur);
        QTest::mouseClick(commande, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        // Whatever happened to the new target, the file saved before must be intact.
        QCOMPARE(Lit(avant), contenu);
        if (message.isEmpty()) {
            QCOMPARE(etiquette->text(), cible);
            QCOMPARE(Lit(cible), contenu);
            return;
        }
        QCOMPARE(erreur.titre, QStringLiteral("Le Fariboleur 2"));
        QCOMPARE(erreur.texte, message);
        QCOMPARE(etiquette->text(), avant);
        switch (cas) {
        case Echec::LectureSeuleExistant:
            QCOMPARE(Lit(cible), ancien);
            break;
        case Echec::SystemePlein:
            // The old content is still there and cible.txt is alone in the folder: no half-written
            // or temporary file was left behind, hidden ones included.
            QCOMPARE(Lit(cible), ancien);
            QCOMPARE(QDir(Chemin("petit")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList{"cible.txt"});
            break;
        case Echec::LectureSeuleNouveau:
        case Echec::DossierAbsent:
            // Where there was no file, a failed save must not leave an empty or partial one.
            QVERIFY(!QFile::exists(cible));
            break;
        default:
            break;
        }
    }

    // The three roads of the start command, and a failed open that ends it.
    void demarrer_data() {
        // With text in the pane the start is immediate; with none, a file is asked for, unless one
        // was opened before. genere tells whether words are being made in the end.
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<bool>("ouvertAvant");
        QTest::addColumn<Choix>("choix");
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<bool>("genere");
        QTest::newRow("vide, dialogue annule")
            << QByteArray() << false << Choix::Annule << QByteArray() << false;
        QTest::newRow("blancs, dialogue annule")
            << QByteArray(" \r\n\t ") << false << Choix::Annule << QByteArray() << false;
        // A file has already been opened, so no dialog comes: the form says at once that there is
        // nothing to work on.
        QTest::newRow("blancs apres une ouverture")
            << QByteArray(" \r\n ") << true << Choix::Aucun << QByteArray() << false;
        QTest::newRow("vide, fichier choisi")
            << QByteArray() << false << Choix::Fichier << QByteArray("le chat\r\n") << true;
        // The file is opened but holds nothing, so the command ends with the same message as a
        // cancelled dialog, although the label now names the file.
        QTest::newRow("vide, fichier vide choisi")
            << QByteArray() << false << Choix::Fichier << QByteArray() << false;
        QTest::newRow("texte present")
            << QByteArray("le chat") << false << Choix::Aucun << QByteArray() << true;
        QTest::newRow("texte present apres une ouverture")
            << QByteArray("le chat") << true << Choix::Aucun << QByteArray() << true;
        QTest::newRow("vide, fichier absent")
            << QByteArray() << false << Choix::Absent << QByteArray() << false;
    }
    void demarrer() {
        QFETCH(QByteArray, texte);
        QFETCH(bool, ouvertAvant);
        QFETCH(Choix, choix);
        QFETCH(QByteArray, fichier);
        QFETCH(bool, genere);
        auto& f = Fiche();
        if (ouvertAvant)
            Ouvre(Ecrit("vide.txt", QByteArray()));
        // Set after the opening, so the pane holds what the row asks for, while the form still
        // knows that a file was opened.
        f.MemoSource->SetText(texte.toStdString());
        Remplit({"lu"});
        f.FixePosition(2);
        f.ZeTimer->setInterval(UneHeure); // ticks are not wanted here
        const QString libelle = f.FichierEnCours->text();

        aide::BoiteVue info;
        aide::BoiteVue erreur;
        if (choix == Choix::Annule)
            aide::AnnuleFichier();
        else if (choix == Choix::Fichier)
            aide::RepondFichier(Ecrit("source.txt", fichier));
        else if (choix == Choix::Absent)
            aide::RepondFichier(Chemin("absent.txt"));
        if (choix == Choix::Absent)
            aide::RepondBouton(QStringLiteral("OK"), &erreur);
        else if (!genere)
            aide::RepondBouton(QStringLiteral("&Yes"), &info);
        QTest::mouseClick(f.FaribolerSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();

        QCOMPARE(Etat(), genere ? EtatGenere() : EtatRepos());
        if (choix == Choix::Absent) {
            QCOMPARE(erreur.texte, "Cannot open file " + Chemin("absent.txt") + ".");
        } else if (!genere) {
            QCOMPARE(info.titre, QStringLiteral("Information"));
            QCOMPARE(info.texte, QStringLiteral("Rien à fariboler !"));
        }
        if (choix == Choix::Fichier) {
            QCOMPARE(Memo(), fichier);
            QCOMPARE(f.FichierEnCours->text(), Chemin("source.txt"));
        } else if (choix != Choix::Absent) {
            // With no file chosen the label stays as it was, be it the placeholder or the file
            // opened before.
            QCOMPARE(f.FichierEnCours->text(), libelle);
        }
        // Starting keeps the position and the words already found: generation goes on from there
        // and adds to the list.
        QCOMPARE(f.Position, 2);
        QCOMPARE(Mots(), QStringList{"lu"});
    }

    // The nine buttons go and come back in the order of the mode switch list; stop when idle changes nothing.
    void basculement() {
        // Watches the buttons from outside and writes down the name of each one hidden or shown,
        // in the order it happens; returning false lets the event go on as usual.
        struct Temoin : QObject {
            QStringList caches;
            QStringList montres;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Hide)
                    caches << o->objectName();
                else if (e->type() == QEvent::Show)
                    montres << o->objectName();
                return false;
            }
        } temoin;
        auto& f = Fiche();
        // Installed once the window is on screen, so the first showing of the buttons is not
        // counted.
        for (auto* b : f.Client()->findChildren<QAbstractButton*>())
            b->installEventFilter(&temoin);
        const QStringList ordre{"OuvreSBtn",     "SauverSourceSBtn",  "SauverMotsSBtn",
                                "FaribolerSBtn", "MelangeSBtn",       "KillSBtn",
                                "OptionsSBtn",   "AjouterSourceSBtn", "PurgeSBtn"};

        f.MemoSource->SetText("le chat");
        Remplit({"lu", "mi"});
        // Two words are selected so that a stop in idle mode can be seen to leave the selection
        // alone; switching the selection mode could lose it.
        f.ResListe->SetSelected(0, true);
        f.ResListe->SetSelected(1, true);
        QTest::mouseClick(f.StopSBtn, Qt::LeftButton);
        QCOMPARE(Etat(), EtatRepos());
        QCOMPARE(f.ResListe->SelectedIndices(), (std::vector<std::int32_t>{0, 1}));
        // Both lists put together are empty: not one button was hidden or shown, not even for a
        // moment.
        QCOMPARE(temoin.caches + temoin.montres, QStringList());

        f.ZeTimer->setInterval(UneHeure); // ticks are not wanted here
        QTest::mouseClick(f.FaribolerSBtn, Qt::LeftButton);
        QCOMPARE(Etat(), EtatGenere());
        QCOMPARE(temoin.caches, ordre);
        // Generation keeps one current word, so the two selected before cannot both stay selected.
        QVERIFY(f.ResListe->SelectedIndices().size() <= 1);

        QTest::mouseClick(f.StopSBtn, Qt::LeftButton);
        QCOMPARE(Etat(), EtatRepos());
        QCOMPARE(temoin.montres, ordre);
        QCOMPARE(Mots(), (QStringList{"lu", "mi"}));
        // Two words can be selected again, which shows that the stop gave the list its multiple
        // selection back.
        f.ResListe->SetSelected(0, true);
        f.ResListe->SetSelected(1, true);
        QCOMPARE(f.ResListe->SelectedIndices(), (std::vector<std::int32_t>{0, 1}));
    }

    // Back to 1 only when the whole text, blanks included, is shorter than the position.
    void positionAuDemarrage_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("avant");
        QTest::addColumn<int>("apres");
        QTest::newRow("au-dela") << QByteArray("le chat") << 20 << 1;
        // "le chat" has 7 characters: position 8 is the first one outside and goes back to 1,
        // while 7, in the next row, is kept.
        QTest::newRow("juste apres la fin") << QByteArray("le chat") << 8 << 1;
        QTest::newRow("dernier caractere") << QByteArray("le chat") << 7 << 7;
        QTest::newRow("x entoure de blancs") << QByteArray("  x  ") << 4 << 4;
        // CR and LF count as a character each, so this text is 3 long and position 3 is still
        // inside.
        QTest::newRow("fins de ligne comptees") << QByteArray("x\r\n") << 3 << 3;
    }
    void positionAuDemarrage() {
        QFETCH(QByteArray, texte);
        QFETCH(int, avant);
        QFETCH(int, apres);
        auto& f = Fiche();
        f.MemoSource->SetText(texte.toStdString());
        f.FixePosition(avant);
        // Set before the start, so that no step can move the position between the click and the
        // checks.
        f.ZeTimer->setInterval(UneHeure);
        QTest::mouseClick(f.FaribolerSBtn, Qt::LeftButton);
        QCOMPARE(Etat(), EtatGenere());
        QCOMPARE(f.Position, apres);
        QCOMPARE(f.PositionLbl->text(), QString::number(apres));
    }

    // Draws from the platform's generator, one per click, over 0..L-1, in both modes.
    void positionAuHasard_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<bool>("generer");
        for (bool generer : {false, true}) {
            const char* mode = generer ? "en generant" : "au repos";
            QTest::addRow("vide, %s", mode) << QByteArray() << generer;
            QTest::addRow("un caractere, %s", mode) << QByteArray("x") << generer;
            QTest::addRow("le chat, %s", mode) << QByteArray("le chat") << generer;
        }
    }
    void positionAuHasard() {
        QFETCH(QByteArray, texte);
        QFETCH(bool, generer);
        auto& f = Fiche();
        if (generer) {
            // Generation cannot start on an empty pane, so it is started with this text, which is
            // replaced by the row's own afterwards.
            f.MemoSource->SetText("le chat");
            f.ZeTimer->setInterval(UneHeure);
            f.FaribolerSBtnClick();
            QCOMPARE(Etat(), EtatGenere());
        }
        f.MemoSource->SetText(texte.toStdString());
        const int longueur = static_cast<int>(texte.size());
        constexpr int Tirages = 60;
        QList<int> attendues;
        // The expected positions are drawn first; then the same seed is set again, so the clicks
        // must give the very same series. A click that drew twice, or not at all, would shift it.
        plateforme::RandSeed(1234);
        for (int i = 0; i < Tirages; ++i)
            attendues << plateforme::Random(longueur) + 1;
        plateforme::RandSeed(1234);
        QList<int> vues;
        QSet<int> distinctes;
        for (int i = 0; i < Tirages; ++i) {
            QTest::mouseClick(f.HasardSBtn, Qt::LeftButton);
            vues << f.Position;
            distinctes << f.Position;
            QCOMPARE(f.PositionLbl->text(), QString::number(f.Position));
        }
        QCOMPARE(vues, attendues);
        QCOMPARE(*std::min_element(vues.begin(), vues.end()), 1);
        QCOMPARE(*std::max_element(vues.begin(), vues.end()), std::max(longueur, 1));
        // With this fixed seed, sixty draws reach every position of the longest text, the first
        // and the last included, so the result is the same at each run.
        QCOMPARE(distinctes.size(), std::max(longueur, 1));
    }

    // Open a real file, let the timer run a few ticks, stop, save the list: the file holds the words the
    // core gives for the same text and as many steps.
    void boutEnBout() {
        auto& f = Fiche();
        const QString source = Ecrit("source.txt", "le chat dort sur le tapis\nle tapis dort aussi\n");
        aide::RepondFichier(source);
        // Set up before the click that starts the timer, so no tick can be missed.
        QSignalSpy ticks(f.ZeTimer, &QTimer::timeout);
        // The pane is empty, so the start command itself opens the dialog, loads the file and goes
        // on to generate.
        QTest::mouseClick(f.FaribolerSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();
        const std::string texte = "le chat dort sur le tapis\r\nle tapis dort aussi\r\n";
        QCOMPARE(Memo(), Octets(texte));
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 4, 20000);
        QTest::mouseClick(f.StopSBtn, Qt::LeftButton);
        // Read after the stop, since more than four ticks may have passed by then; the core is
        // then run for exactly as many steps.
        const int n = static_cast<int>(ticks.count());
        QCOMPARE(Etat(), EtatRepos());

        const QString cible = Chemin("mots.txt");
        aide::RepondFichier(cible);
        QTest::mouseClick(f.SauverMotsSBtn, Qt::LeftButton);
        AIDE_VERIFIE_REPONSES();

        noyau::EtatGenerateur etat;
        noyau::TablesTexte tables(texte);
        noyau::ListeMots attendus;
        for (int i = 0; i < n; ++i) {
            // The same conditions as in the form: a word goes into the list if one was built and
            // it is long enough. It is put in small letters, and a word already there is not added
            // again.
            if (noyau::ConstruitMot(texte, tables, etat) && noyau::MotALister(etat))
                attendus.ChercheOuAjoute(noyau::EnMinuscules(etat.MotCourant), true);
        }
        // With no word at all, the comparison of the two lists would prove nothing.
        QVERIFY(attendus.Nombre() > 0);
        QCOMPARE(Lit(cible), Octets(noyau::TexteListe(attendus)));
        // The same position after the same number of steps: the form neither skipped a step nor
        // made one too many when it was stopped.
        QCOMPARE(f.Position, etat.Position);
        QCOMPARE(f.NbMotsLbl->text(), QString::number(attendus.Nombre()));
        QCOMPARE(f.FichierSauvegarde->text(), cible);
    }
};

// Supplies main with a QApplication; the moc file follows because the test class, with its
// Q_OBJECT, is declared in this source file.
QTEST_MAIN(TestFichiers)
#include "tst_app_fichiers.moc"
