// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontMetrics>
#include <QImage>
#include <QtMath>
#include <QtTest>

#include "plateforme/controles/etiquette.h"
#include "plateforme/texte/cp1252.h"

using plateforme::Etiquette;

class TestEtiquette : public QObject {
    Q_OBJECT
private slots:
    void taille_data();
    void taille();
    void soulignement();
    void granditVersLaDroite();
    void couvreLaPrecedente();
    void caption();
};

void TestEtiquette::taille_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("montre");
    QTest::newRow("simple") << QStringLiteral("Position :") << QStringLiteral("Position :");
    QTest::newRow("mnemonique") << QStringLiteral("&Fichier") << QStringLiteral("Fichier");
    QTest::newRow("esperluette doublee") << QStringLiteral("a&&b") << QStringLiteral("a&b");
    QTest::newRow("nom de fichier") << QStringLiteral("/tmp/R&D/t&&x.txt")
                                    << QStringLiteral("/tmp/RD/t&x.txt");
    QTest::newRow("jamais de texte riche") << QStringLiteral("<b>gras</b>") << QStringLiteral("<b>gras</b>");
    QTest::newRow("une ligne") << QStringLiteral("a\nb") << QStringLiteral("a b");
    QTest::newRow("vide") << QString() << QString();
}

void TestEtiquette::taille() {
    QFETCH(QString, texte);
    QFETCH(QString, montre);
    Etiquette e;
    e.setText(texte);
    // As wide as the text shown, measured the way it is drawn (whole pixels per glyph: with some fonts a
    // pixel more than the exact width rounded up, never less, so the last letter is never cut).
    QCOMPARE(e.width(), QFontMetrics(e.font()).size(Qt::TextSingleLine, montre).width());
    QVERIFY(e.width() >= qCeil(QFontMetricsF(e.font()).horizontalAdvance(montre)));
    QCOMPARE(e.height(), QFontMetrics(e.font()).height());
}

// The '&' itself is never drawn: "&x" looks like "x" with a line under it.
void TestEtiquette::soulignement() {
    Etiquette nu;
    nu.setText(QStringLiteral("x"));
    Etiquette souligne;
    souligne.setText(QStringLiteral("&x"));
    QCOMPARE(souligne.size(), nu.size());
    const QImage a = nu.grab().toImage();
    const QImage b = souligne.grab().toImage();
    QVERIFY(a != b);
    // Only the bottom rows differ: the underline.
    const int base = QFontMetrics(nu.font()).ascent();
    for (int y = 0; y < base; ++y) {
        for (int x = 0; x < a.width(); ++x)
            QCOMPARE(b.pixel(x, y), a.pixel(x, y));
    }
}

void TestEtiquette::granditVersLaDroite() {
    QWidget fenetre;
    Etiquette e(&fenetre);
    e.move(50, 20);
    e.setText(QStringLiteral("court"));
    const int largeur = e.width();
    e.setText(QStringLiteral("un texte bien plus long"));
    QCOMPARE(e.pos(), QPoint(50, 20));
    QVERIFY(e.width() > largeur);

    QFont grande = e.font();
    grande.setPixelSize(40);
    e.setFont(grande);
    QCOMPARE(e.pos(), QPoint(50, 20));
    const QString texte = QStringLiteral("un texte bien plus long");
    QCOMPARE(e.size(),
             QSize(qCeil(QFontMetricsF(grande).horizontalAdvance(texte)), QFontMetrics(grande).height()));
}

// Two labels that overlap: the later one shows nothing of the earlier one beneath it.
void TestEtiquette::couvreLaPrecedente() {
    QWidget fenetre;
    fenetre.resize(300, 50);
    Etiquette premiere(&fenetre);
    premiere.move(0, 0);
    premiere.setText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"));
    Etiquette seconde(&fenetre);
    seconde.move(20, 0);
    seconde.setText(QStringLiteral("i"));
    QVERIFY(premiere.geometry().contains(seconde.geometry()));

    const QImage tout = fenetre.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage seule = seconde.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(tout.copy(seconde.geometry()), seule);
    // The earlier label does show where the later one is not.
    const QImage premiereSeule = premiere.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(tout.copy(premiere.geometry()) != premiereSeule);
}

void TestEtiquette::caption() {
    Etiquette e;
    const std::string octets = "Mots trouv\xE9s : 12 \x80 \x9C\x8D";
    e.setText(plateforme::VersUnicode(octets));
    QCOMPARE(e.text(), QStringLiteral("Mots trouvés : 12 € œ\u008D"));
    QVERIFY(plateforme::VersOctets(e.text()) == octets);
    // Read aloud without the mnemonic marks.
    e.setText(QStringLiteral("&Fichier && co"));
    QCOMPARE(e.accessibleName(), QStringLiteral("Fichier & co"));
}

QTEST_MAIN(TestEtiquette)
#include "tst_plateforme_etiquette.moc"
