// SPDX-License-Identifier: GPL-3.0-or-later
// The program's glyph bitmaps and icon, as the speed buttons and the window read them.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "plateforme/controles/boutonrapide.h"

using namespace plateforme;

namespace {

const QString Ressources = QStringLiteral(FARIBOLEUR_SOURCE_DIR "/src/app/ressources/");

QSet<QRgb> Couleurs(const QImage& image) {
    QSet<QRgb> couleurs;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) != 0)
                couleurs.insert(p | 0xff000000u);
        }
    }
    return couleurs;
}

int Opaques(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
    }
    return n;
}

} // namespace

class TestGlyphes : public QObject {
    Q_OBJECT

private slots:
    void glyphe_data() {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<int>("cote");
        QTest::addColumn<QColor>("transparente");
        QTest::addColumn<QList<QColor>>("sujet"); // colours the picture must hold

        const QColor olive(128, 128, 0);
        const QColor rouge(255, 0, 0);
        const QColor noir(0, 0, 0);
        const QColor vert(0, 128, 0);
        const QColor bleu(0, 0, 255);
        QTest::newRow("ouvre") << "ouvre.xpm" << 16 << QColor(128, 0, 128)
                               << QList<QColor>{QColor(255, 255, 0), noir};
        QTest::newRow("sauver") << "sauver.xpm" << 16 << olive
                                << QList<QColor>{QColor(255, 255, 255), bleu, QColor(255, 255, 0)};
        QTest::newRow("kill") << "kill.xpm" << 18 << olive << QList<QColor>{rouge};
        QTest::newRow("stop") << "stop.xpm" << 16 << olive << QList<QColor>{rouge, noir};
        QTest::newRow("melange") << "melange.xpm" << 18 << olive << QList<QColor>{vert};
        QTest::newRow("options") << "options.xpm" << 18 << olive << QList<QColor>{vert};
        QTest::newRow("hasard") << "hasard.xpm" << 18 << olive << QList<QColor>{bleu};
        QTest::newRow("ajouter") << "ajouter.xpm" << 16 << olive << QList<QColor>{rouge};
        QTest::newRow("purge") << "purge.xpm" << 16 << olive << QList<QColor>{QColor(192, 192, 192), noir};
        QTest::newRow("ok") << "ok.xpm" << 18 << olive << QList<QColor>{vert};
    }

    // Two square images side by side, the bottom-left pixel in the transparent colour; the first in
    // the subject's colours, the second a grey-and-white outline; 16 colours at most.
    void glyphe() {
        QFETCH(QString, fichier);
        QFETCH(int, cote);
        QFETCH(QColor, transparente);
        QFETCH(QList<QColor>, sujet);

        const QImage bitmap(Ressources + QStringLiteral("glyphes/") + fichier);
        QVERIFY2(!bitmap.isNull(), qPrintable(fichier));
        QCOMPARE(bitmap.size(), QSize(2 * cote, cote));
        QCOMPARE(bitmap.pixelColor(0, cote - 1).rgb(), transparente.rgb());
        QVERIFY(Couleurs(bitmap).size() <= 16);

        QPixmap normale;
        QPixmap inactive;
        DecoupeGlyphe(bitmap, normale, inactive);
        const QImage n = normale.toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage i = inactive.toImage().convertToFormat(QImage::Format_ARGB32);
        // A picture, not a speck nor a filled square.
        QVERIFY(Opaques(n) >= cote * cote / 6);
        QVERIFY(Opaques(n) <= cote * cote * 9 / 10);
        for (const QColor& c : sujet)
            QVERIFY2(Couleurs(n).contains(c.rgb()), qPrintable(c.name()));

        const QSet<QRgb> permises{qRgb(128, 128, 128), qRgb(255, 255, 255)};
        QVERIFY(Opaques(i) >= cote * cote / 8);
        QVERIFY(Couleurs(i).contains(qRgb(128, 128, 128)));
        QVERIFY(permises.contains(Couleurs(i)));
    }

    // The application's icon: one 32 x 32 image of 16 colours at most, on a transparent background.
    void icone() {
        const QImage image(Ressources + QStringLiteral("icone.xpm"));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(32, 32));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(31, 0)), 0);
        QVERIFY(Couleurs(image).size() <= 16);
        QVERIFY(Opaques(image) >= 32 * 32 / 3);
    }

    // The 2x and 3x images are the same picture, sharp: n times the size, no colour the 1x image lacks,
    // and every pixel of the 1x image found in its n x n block (a blur or a shift would break either).
    void hauteResolution_data() {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<int>("facteur");
        QStringList fichiers{QStringLiteral("icone.xpm")};
        for (const QString& nom :
             QDir(Ressources + QStringLiteral("glyphes")).entryList({QStringLiteral("*.xpm")}))
            if (!nom.contains(u'@'))
                fichiers << QStringLiteral("glyphes/") + nom;
        for (const QString& fichier : fichiers) {
            for (int facteur : {2, 3})
                QTest::addRow("%s @%dx", qPrintable(fichier), facteur) << fichier << facteur;
        }
    }
    void hauteResolution() {
        QFETCH(QString, fichier);
        QFETCH(int, facteur);
        const QImage une(Ressources + fichier);
        QString nom = Ressources + fichier;
        nom.insert(nom.lastIndexOf(u'.'), QStringLiteral("@%1x").arg(facteur));
        const QImage grande(nom);
        QVERIFY2(!grande.isNull(), qPrintable(nom));
        QCOMPARE(grande.size(), une.size() * facteur);
        QVERIFY(Couleurs(une).contains(Couleurs(grande)));
        for (int y = 0; y < une.height(); ++y) {
            for (int x = 0; x < une.width(); ++x) {
                bool trouve = false;
                for (int dy = 0; dy < facteur && !trouve; ++dy) {
                    for (int dx = 0; dx < facteur && !trouve; ++dx)
                        trouve = grande.pixel(x * facteur + dx, y * facteur + dy) == une.pixel(x, y);
                }
                QVERIFY2(trouve, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
        // The transparent colour of a glyph stays where the button reads it.
        QCOMPARE(grande.pixel(0, grande.height() - 1), une.pixel(0, une.height() - 1));
    }

    // The resource file holds every image of the folder, and nothing that is missing.
    void ressources() {
        QFile qrc(Ressources + QStringLiteral("ressources.qrc"));
        QVERIFY(qrc.open(QIODevice::ReadOnly));
        QSet<QString> listes;
        const QRegularExpression fichier(QStringLiteral("<file>([^<]+)</file>"));
        for (auto it = fichier.globalMatch(QString::fromUtf8(qrc.readAll())); it.hasNext();)
            listes.insert(it.next().captured(1));
        QSet<QString> presents;
        for (const QString& nom : QDir(Ressources).entryList({QStringLiteral("icone*.xpm")}, QDir::Files))
            presents.insert(nom);
        for (const QString& nom : QDir(Ressources + QStringLiteral("glyphes")).entryList(QDir::Files))
            presents.insert(QStringLiteral("glyphes/") + nom);
        QCOMPARE(listes, presents);
    }
};

QTEST_MAIN(TestGlyphes)
#include "tst_plateforme_glyphes.moc"
