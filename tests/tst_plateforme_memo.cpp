#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>
#include <string>

#include "aide/repondeur.h"
#include "noyau/echec.h"
#include "plateforme/cp1252.h"
#include "plateforme/memosource.h"

using plateforme::MemoSource;

namespace QTest {
template <> char* toString(const std::string& octets) {
    return toString(QByteArray::fromStdString(octets));
}
} // namespace QTest

namespace {

// The document as it stands, read on its own: what Text() must give, whatever it caches.
std::string Lu(const MemoSource& m) {
    std::string octets;
    for (QTextBlock b = m.document()->begin(); b.isValid(); b = b.next()) {
        if (b != m.document()->begin())
            octets += "\r\n";
        QString t = b.text();
        t.replace(QChar(0x2028), QStringLiteral("\r\n"));
        octets += plateforme::VersOctets(t);
    }
    return octets;
}

// Every byte 1..255, CR and LF as one CR LF pair.
std::string TousLesOctets() {
    std::string t;
    for (int o = 1; o < 256; ++o) {
        if (o == '\r')
            t += "\r\n";
        else if (o != '\n')
            t.push_back(static_cast<char>(o));
    }
    return t;
}

void Tape(QWidget* w, const QString& texte, Qt::Key touche = Qt::Key_unknown) {
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &relache);
}

void Colle(MemoSource& m, const QString& texte) {
    QGuiApplication::clipboard()->setText(texte);
    m.paste();
}

// A long text as a file holds one: lines of 62 letters, the last one cut to make the size.
std::string Plein(std::size_t taille) {
    const std::string ligne = std::string(62, 'a') + "\r\n";
    std::string t;
    t.reserve(taille);
    while (t.size() + ligne.size() <= taille)
        t += ligne;
    t.append(taille - t.size(), 'a');
    return t;
}

void FinDuTexte(MemoSource& m) {
    QTextCursor c = m.textCursor();
    c.movePosition(QTextCursor::End);
    m.setTextCursor(c);
}

} // namespace

class TestMemo : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { aide::Oublie(); }

    void allerRetour_data();
    void allerRetour();
    void tape_data();
    void tape();
    void touches_data();
    void touches();
    void saisieMethode();
    void colle_data();
    void colle();
    void copieGardeLesOctets();
    void ajouteLigne_data();
    void ajouteLigne();
    void capacite_data();
    void capacite();
    void capaciteEnSaisie();
    void versionEtCopie();
    void copieSuitLesModifications();
};

void TestMemo::allerRetour_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("attendu");
    const std::string tous = TousLesOctets();
    QTest::newRow("octets 1 a 255") << QByteArray::fromStdString(tous) << QByteArray::fromStdString(tous);
    QTest::newRow("espace insecable") << QByteArray("oui\xA0!") << QByteArray("oui\xA0!");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR seul") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n");
    QTest::newRow("LF seul") << QByteArray("\na\nb") << QByteArray("\r\na\r\nb");
    QTest::newRow("LF CR") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("lignes vides") << QByteArray("\r\n\r\n") << QByteArray("\r\n\r\n");
    QTest::newRow("vide") << QByteArray() << QByteArray();
}

void TestMemo::allerRetour() {
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, attendu);
    MemoSource m;
    m.SetText(texte.toStdString());
    QCOMPARE(Lu(m), attendu.toStdString());
    QCOMPARE(m.Text(), attendu.toStdString());
    // A line separator makes the memo read its whole document again.
    QTextCursor c(m.document());
    c.movePosition(QTextCursor::End);
    c.insertText(QString(QChar(0x2028)));
    QCOMPARE(m.Text(), attendu.toStdString() + "\r\n");
}

void TestMemo::tape_data() {
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("ligature oe") << QStringLiteral("œŒ") << QByteArray("oO");
    QTest::newRow("apostrophe") << QStringLiteral("’‘") << QByteArray("''");
    QTest::newRow("guillemets") << QStringLiteral("“„”") << QByteArray("\"\"\"");
    QTest::newRow("tirets") << QStringLiteral("–—") << QByteArray("--");
    QTest::newRow("points de suspension") << QStringLiteral("…") << QByteArray(".");
    QTest::newRow("Latin-1 garde") << QStringLiteral("é à ç\u00A0ÿ") << QByteArray("\xE9 \xE0 \xE7\xA0\xFF");
    QTest::newRow("lettre hors Latin-1") << QStringLiteral("Šŝž") << QByteArray("Ssz");
    QTest::newRow("accent double") << QStringLiteral("ẫ") << QByteArray("\xE2");
    QTest::newRow("sans forme proche") << QStringLiteral("€→") << QByteArray("??");
    QTest::newRow("hors du premier plan") << QStringLiteral("a😀b") << QByteArray("a?b");
}

void TestMemo::tape() {
    QFETCH(QString, tape);
    QFETCH(QByteArray, attendu);
    MemoSource m;
    Tape(&m, QStringLiteral("<"));
    Tape(&m, tape);
    Tape(&m, QStringLiteral(">"));
    QCOMPARE(m.Text(), "<" + attendu.toStdString() + ">");
    QCOMPARE(Lu(m), m.Text());
}

void TestMemo::touches_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("Entree") << int(Qt::Key_Return) << int(Qt::NoModifier) << QByteArray("a\r\nb");
    QTest::newRow("Entree du pave") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QByteArray("a\r\nb");
    QTest::newRow("Maj+Entree") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << QByteArray("a\r\nb");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << QByteArray("ab");
}

void TestMemo::touches() {
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    QFETCH(QByteArray, attendu);
    MemoSource m;
    QTest::keyClicks(&m, QStringLiteral("a"));
    QTest::keyClick(&m, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
    QTest::keyClicks(&m, QStringLiteral("b"));
    QCOMPARE(m.Text(), attendu.toStdString());
    QCOMPARE(Lu(m), m.Text());
}

void TestMemo::saisieMethode() {
    MemoSource m;
    QInputMethodEvent e;
    e.setCommitString(QStringLiteral("cœur\u2029x\u2028y\nz’"));
    QApplication::sendEvent(&m, &e);
    QCOMPARE(m.Text(), "cour\r\nx\r\ny\r\nz'");
    QCOMPARE(Lu(m), m.Text());
}

void TestMemo::colle_data() {
    QTest::addColumn<QString>("colle");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("jeu 8 bits garde")
        << QStringLiteral("œ–’€é\u00A0") << QByteArray("\x9C\x96\x92\x80\xE9\xA0");
    QTest::newRow("forme proche") << QStringLiteral("ŝ‛→") << QByteArray("s'?");
    QTest::newRow("sauts de ligne") << QStringLiteral("a\r\nb\rc\nd\u2028e\u2029f")
                                    << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf");
    QTest::newRow("tabulation") << QStringLiteral("a\tb") << QByteArray("a\tb");
}

void TestMemo::colle() {
    QFETCH(QString, colle);
    QFETCH(QByteArray, attendu);
    MemoSource m;
    m.SetText("<>");
    QTextCursor c = m.textCursor();
    c.setPosition(1);
    m.setTextCursor(c);
    Colle(m, colle);
    QCOMPARE(m.Text(), "<" + attendu.toStdString() + ">");
    QCOMPARE(Lu(m), m.Text());
}

void TestMemo::copieGardeLesOctets() {
    const std::string texte = TousLesOctets();
    MemoSource source;
    source.SetText(texte);
    source.selectAll();
    source.copy();
    MemoSource cible;
    cible.paste();
    QCOMPARE(cible.Text(), texte);
}

void TestMemo::ajouteLigne_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("vide") << QByteArray() << QByteArray("chat\r\nchien\r\n");
    QTest::newRow("sans saut final") << QByteArray("abc") << QByteArray("abc\r\nchat\r\nchien");
    QTest::newRow("avec saut final") << QByteArray("abc\r\n") << QByteArray("abc\r\nchat\r\nchien\r\n");
    QTest::newRow("blancs seuls") << QByteArray(" ") << QByteArray(" \r\nchat\r\nchien");
}

void TestMemo::ajouteLigne() {
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, attendu);
    MemoSource m;
    m.SetText(texte.toStdString());
    m.AjouteLigne("chat");
    m.AjouteLigne("chien");
    QCOMPARE(m.Text(), attendu.toStdString());
    QCOMPARE(Lu(m), m.Text());
}

void TestMemo::capacite_data() {
    QTest::addColumn<QByteArray>("fin");
    QTest::addColumn<bool>("accepte");
    QTest::newRow("juste la capacite") << QByteArray("\r\n") << true;
    QTest::newRow("un octet de trop") << QByteArray("\r\na") << false;
    // A lone LF grows into CR LF: the text then passes the capacity.
    QTest::newRow("LF seul qui deborde") << QByteArray("a\n") << false;
}

void TestMemo::capacite() {
    QFETCH(QByteArray, fin);
    QFETCH(bool, accepte);
    MemoSource m;
    m.SetText("ancien");
    const auto version = m.Version();
    const std::string texte = Plein(MemoSource::Capacite - 2) + fin.toStdString();
    try {
        m.SetText(texte);
        QVERIFY(accepte);
        QCOMPARE(m.Text().size(), MemoSource::Capacite);
    } catch (const noyau::Echec& e) {
        QVERIFY(!accepte);
        QCOMPARE(e.what(), "Text exceeds memo capacity");
        QCOMPARE(m.Text(), "ancien");
        QCOMPARE(Lu(m), "ancien");
        QCOMPARE(m.Version(), version);
    }
}

void TestMemo::capaciteEnSaisie() {
    MemoSource m;
    m.SetText(Plein(MemoSource::Capacite - 2));
    FinDuTexte(m);
    QTest::keyClick(&m, Qt::Key_Return); // fills it exactly
    QCOMPARE(m.Text().size(), MemoSource::Capacite);
    QCOMPARE(m.Text().substr(m.Text().size() - 3), "a\r\n");

    aide::BoiteVue frappe, entree, collage;
    aide::RepondBouton(QStringLiteral("OK"), &frappe);
    aide::RepondBouton(QStringLiteral("OK"), &entree);
    aide::RepondBouton(QStringLiteral("OK"), &collage);
    QTest::keyClicks(&m, QStringLiteral("x"));
    QTest::keyClick(&m, Qt::Key_Return);
    Colle(m, QStringLiteral("x"));
    AIDE_VERIFIE_REPONSES();
    for (const aide::BoiteVue* vue : {&frappe, &entree, &collage}) {
        QVERIFY(vue->vue);
        QCOMPARE(vue->texte, QStringLiteral("Text exceeds memo capacity."));
    }
    QCOMPARE(m.Text().size(), MemoSource::Capacite);

    // Replacing a selection (here the last line break) by as many bytes is allowed.
    QTest::keyClick(&m, Qt::Key_Left, Qt::ShiftModifier);
    Colle(m, QStringLiteral("xy"));
    QCOMPARE(m.Text().size(), MemoSource::Capacite);
    QCOMPARE(m.Text().substr(m.Text().size() - 3), "axy");
    QCOMPARE(Lu(m), m.Text());
}

void TestMemo::versionEtCopie() {
    MemoSource m;
    const auto v0 = m.Version();
    m.SetText("abc");
    const auto v1 = m.Version();
    QVERIFY(v1 > v0);
    m.SetText("abc");
    QVERIFY(m.Version() > v1);
    const auto v2 = m.Version();
    QCOMPARE(m.Text(), "abc");
    m.resize(300, 241);
    m.show();
    QCoreApplication::processEvents();
    QCOMPARE(m.Version(), v2);
    FinDuTexte(m);
    QTest::keyClicks(&m, QStringLiteral("d"));
    QVERIFY(m.Version() > v2);
    QCOMPARE(m.Text(), "abcd");
    m.undo();
    QCOMPARE(m.Text(), "abc");
}

void TestMemo::copieSuitLesModifications() {
    MemoSource m;
    m.SetText("ab\xA0"
              "c\r\nde\r\n\r\nfg");
    QCOMPARE(m.Text(), Lu(m));
    const auto verifie = [&m](const char* etape) { QVERIFY2(m.Text() == Lu(m), etape); };
    QTextCursor c = m.textCursor();
    c.setPosition(5); // start of "de"
    m.setTextCursor(c);
    QTest::keyClicks(&m, QStringLiteral("x"));
    verifie("frappe");
    QTest::keyClick(&m, Qt::Key_Return);
    verifie("Entree");
    QTest::keyClick(&m, Qt::Key_Backspace);
    verifie("retour arriere sur un saut");
    QTest::keyClick(&m, Qt::Key_Backspace);
    verifie("retour arriere");
    c = m.textCursor();
    c.setPosition(2);
    c.setPosition(9, QTextCursor::KeepAnchor);
    m.setTextCursor(c);
    Tape(&m, QStringLiteral("é"));
    verifie("remplacement d'une selection sur plusieurs lignes");
    Colle(m, QStringLiteral("1\r\n2\n3"));
    verifie("collage de plusieurs lignes");
    QTest::keyClick(&m, Qt::Key_Delete);
    verifie("suppression");
    m.undo();
    verifie("annulation");
    m.undo();
    verifie("deuxieme annulation");
    m.redo();
    verifie("retablissement");
    m.AjouteLigne("mot");
    verifie("ligne ajoutee");
    m.selectAll();
    QTest::keyClick(&m, Qt::Key_Backspace);
    verifie("tout effacer");
    QCOMPARE(m.Text(), "");
}

QTEST_MAIN(TestMemo)
#include "tst_plateforme_memo.moc"
