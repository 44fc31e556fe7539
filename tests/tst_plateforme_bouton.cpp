// SPDX-License-Identifier: GPL-3.0-or-later
// The speed button: mouse only, click on release, two-image glyph with a transparent colour.
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "plateforme/application.h"
#include "plateforme/controles/boutonrapide.h"

using namespace plateforme;

namespace {

const QColor Olive(128, 128, 0);
const QColor Pourpre(128, 0, 128);
const QColor Rouge(255, 0, 0);
const QColor Gris(128, 128, 128);

// A two-image bitmap of 2 x (cote x cote) filled with fond: a red square on the left, a grey one on the
// right, each with a border of marge pixels left in fond.
QImage DeuxCarres(int cote, int marge, const QColor& fond) {
    QImage image(2 * cote, cote, QImage::Format_RGB32);
    image.fill(fond);
    for (int y = marge; y < cote - marge; ++y) {
        for (int x = marge; x < cote - marge; ++x) {
            image.setPixelColor(x, y, Rouge);
            image.setPixelColor(cote + x, y, Gris);
        }
    }
    return image;
}

// 2 x (6 x 6), the border in the transparent colour, and one pixel of the other background colour in each
// image (which must stay opaque).
QImage Bitmap(const QColor& transparente, const QColor& autre) {
    QImage image = DeuxCarres(6, 1, transparente);
    image.setPixelColor(2, 2, autre);
    image.setPixelColor(8, 2, autre);
    return image;
}

// The bounding box of the pixels of one colour in an image.
QRect Zone(const QImage& image, const QColor& couleur) {
    QRect zone;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == couleur.rgb())
                zone |= QRect(x, y, 1, 1);
        }
    }
    return zone;
}

int Compte(const QImage& image, const QColor& couleur) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y).rgb() == couleur.rgb() ? 1 : 0;
    }
    return n;
}

// A 16 x 16 red glyph (its bottom-left pixel, olive, transparent) saved as a file the button loads.
QString GlypheRouge(const QTemporaryDir& dossier) {
    const QImage image = DeuxCarres(16, 2, Olive);
    const QString chemin = dossier.filePath(QStringLiteral("rouge.png"));
    return image.save(chemin) ? chemin : QString();
}

} // namespace

class TestBouton : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PrepareApplication(*qApp);
        QVERIFY(m_dossier.isValid());
        m_glyphe = GlypheRouge(m_dossier);
        QVERIFY(!m_glyphe.isEmpty());
    }

    // The colour of the bitmap's bottom-left pixel is transparent in both images, whichever it is; other
    // colours stay opaque. The left half is the normal image, the right half the disabled one.
    void decoupe_data() {
        QTest::addColumn<QColor>("transparente");
        QTest::addColumn<QColor>("autre");
        QTest::newRow("olive") << Olive << Pourpre;
        QTest::newRow("pourpre") << Pourpre << Olive;
    }

    void decoupe() {
        QFETCH(QColor, transparente);
        QFETCH(QColor, autre);
        QPixmap normale;
        QPixmap inactive;
        DecoupeGlyphe(Bitmap(transparente, autre), normale, inactive);
        QCOMPARE(normale.size(), QSize(6, 6));
        QCOMPARE(inactive.size(), QSize(6, 6));
        const QImage n = normale.toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage i = inactive.toImage().convertToFormat(QImage::Format_ARGB32);
        for (const QPoint bord : {QPoint(0, 5), QPoint(0, 0), QPoint(5, 0), QPoint(5, 5), QPoint(3, 0)}) {
            QCOMPARE(qAlpha(n.pixel(bord)), 0);
            QCOMPARE(qAlpha(i.pixel(bord)), 0);
        }
        QCOMPARE(n.pixelColor(1, 1), Rouge);
        QCOMPARE(i.pixelColor(1, 1), Gris);
        QCOMPARE(n.pixelColor(2, 2), autre);
        QCOMPARE(i.pixelColor(2, 2), autre);
    }

    // Worked with the mouse only: a click leaves the keyboard focus where it was.
    void neprendPasLeFocus() {
        QWidget fenetre;
        auto* champ = new QLineEdit(&fenetre);
        auto* bouton = new BoutonRapide(&fenetre);
        bouton->setText(QStringLiteral("Ouvrir"));
        auto* disposition = new QVBoxLayout(&fenetre);
        disposition->addWidget(champ);
        disposition->addWidget(bouton);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        champ->setFocus();
        QSignalSpy clics(bouton, &QAbstractButton::clicked);
        QTest::mouseClick(bouton, Qt::LeftButton);
        QCOMPARE(clics.count(), 1);
        QVERIFY(champ->hasFocus());
        QTest::keyClick(&fenetre, Qt::Key_Tab);
        QVERIFY(!bouton->hasFocus());
    }

    // The click happens when the button is released over it; it looks pressed while held.
    void clicAuRelachement_data() {
        QTest::addColumn<bool>("dedans");
        QTest::newRow("relache dessus") << true;
        QTest::newRow("relache ailleurs") << false;
    }

    void clicAuRelachement() {
        QFETCH(bool, dedans);
        BoutonRapide bouton;
        bouton.setGlyphe(m_glyphe);
        bouton.resize(80, 50);
        bouton.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bouton));
        const QImage leve = bouton.grab().toImage();
        QSignalSpy clics(&bouton, &QAbstractButton::clicked);

        QTest::mousePress(&bouton, Qt::LeftButton, {}, QPoint(40, 25));
        QVERIFY(bouton.isDown());
        QCOMPARE(clics.count(), 0);
        QVERIFY(bouton.grab().toImage() != leve);

        const QPoint lache = dedans ? QPoint(60, 30) : QPoint(120, 30);
        QTest::mouseMove(&bouton, lache);
        QTest::mouseRelease(&bouton, Qt::LeftButton, {}, lache);
        QCOMPARE(clics.count(), dedans ? 1 : 0);
        QVERIFY(!bouton.isDown());
        QCOMPARE(bouton.grab().toImage(), leve);
    }

    // A glyph alone is centred; with a caption, glyph + 4 pixels + caption are centred as a pair.
    void disposition_data() {
        QTest::addColumn<QString>("legende");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("glyphe seul") << QString() << QSize(49, 33);
        QTest::newRow("glyphe seul haut") << QString() << QSize(49, 97);
        QTest::newRow("avec legende") << QStringLiteral("Ajouter") << QSize(80, 50);
        QTest::newRow("mnemonique") << QStringLiteral("&Purger") << QSize(80, 50);
    }

    void disposition() {
        QFETCH(QString, legende);
        QFETCH(QSize, taille);
        BoutonRapide bouton;
        bouton.setGlyphe(m_glyphe);
        bouton.setText(legende);
        bouton.resize(taille);
        const QImage image = bouton.grab().toImage();
        const QRect glyphe = Zone(image, Rouge);
        QCOMPARE(glyphe.size(), QSize(12, 12));
        // The glyph's 16 x 16 cell, its red square being 2 pixels in.
        const QRect cellule = glyphe.adjusted(-2, -2, 2, 2);
        QCOMPARE(cellule.top(), (taille.height() - 16) / 2);

        QString visible = legende;
        visible.remove(QLatin1Char('&'));
        const int largeurLegende = legende.isEmpty() ? 0 : bouton.fontMetrics().horizontalAdvance(visible);
        const int total = 16 + (legende.isEmpty() ? 0 : 4 + largeurLegende);
        QCOMPARE(cellule.left(), (taille.width() - total) / 2);

        // The caption's ink lies right of the glyph, within its width; the "&" is not drawn.
        const QColor texte = bouton.palette().color(QPalette::ButtonText);
        const QRect encre = Zone(image, texte);
        if (legende.isEmpty()) {
            QVERIFY(encre.isEmpty());
        } else {
            QVERIFY(encre.left() >= cellule.right() + 1 + 4 - 1);
            QVERIFY(encre.right() <= cellule.right() + 4 + largeurLegende + 1);
        }
    }

    // "&" underlines the next letter, "&&" shows one "&".
    void mnemonique() {
        BoutonRapide souligne;
        souligne.setText(QStringLiteral("&Purger"));
        souligne.resize(80, 50);
        BoutonRapide simple;
        simple.setText(QStringLiteral("Purger"));
        simple.resize(80, 50);
        const QColor texte = simple.palette().color(QPalette::ButtonText);
        const QImage avec = souligne.grab().toImage();
        const QImage sans = simple.grab().toImage();
        // Same letters at the same place (the "&" takes no room), plus the underline below them.
        QCOMPARE(souligne.sizeHint(), simple.sizeHint());
        QCOMPARE(Zone(avec, texte).right(), Zone(sans, texte).right());
        QVERIFY(Zone(avec, texte).bottom() >= Zone(sans, texte).bottom());
        QVERIFY(Compte(avec, texte) > Compte(sans, texte));

        BoutonRapide double_;
        double_.setText(QStringLiteral("A&&B"));
        double_.resize(80, 50);
        BoutonRapide sansEt;
        sansEt.setText(QStringLiteral("A&B"));
        sansEt.resize(80, 50);
        const int largeurEt = double_.fontMetrics().horizontalAdvance(QLatin1Char('&'));
        QCOMPARE(double_.sizeHint().width(), sansEt.sizeHint().width() + largeurEt);
        QVERIFY(Zone(double_.grab().toImage(), texte).width() > Zone(sansEt.grab().toImage(), texte).width());
    }

    // Disabled, the button shows the second image.
    void inactif() {
        BoutonRapide bouton;
        bouton.setGlyphe(m_glyphe);
        bouton.resize(49, 33);
        bouton.setEnabled(false);
        const QImage image = bouton.grab().toImage();
        QVERIFY(Zone(image, Rouge).isEmpty());
        QCOMPARE(Zone(image, Gris).size(), QSize(12, 12));
    }

    // The transparent colour shows the button face.
    void transparence() {
        BoutonRapide bouton;
        bouton.setGlyphe(m_glyphe);
        bouton.resize(49, 33);
        const QImage image = bouton.grab().toImage();
        QVERIFY(Zone(image, Olive).isEmpty());
        const QRect glyphe = Zone(image, Rouge);
        QCOMPARE(image.pixelColor(glyphe.topLeft() - QPoint(1, 1)), bouton.palette().color(QPalette::Button));
    }

private:
    QTemporaryDir m_dossier;
    QString m_glyphe;
};

QTEST_MAIN(TestBouton)
#include "tst_plateforme_bouton.moc"
