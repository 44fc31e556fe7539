// SPDX-License-Identifier: GPL-3.0-or-later
// File names between Qt and the file system: every name's bytes come back as they were.
#include <QtTest>

#include "plateforme/controles/etiquette.h"
#include "plateforme/texte/nomfichier.h"

using namespace plateforme;

class TestNomFichier : public QObject {
    Q_OBJECT

private slots:
    void allerRetour_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<bool>("utf8"); // valid UTF-8: read exactly as Qt reads it
        QTest::newRow("ASCII") << QByteArray("/tmp/a b.txt") << true;
        QTest::newRow("UTF-8") << QByteArray("/tmp/\xC3\xA9t\xC3\xA9.txt") << true;
        QTest::newRow("emoji") << QByteArray("\xF0\x9F\x98\x80.txt") << true;
        QTest::newRow("Latin-1") << QByteArray("/tmp/\xE9t\xE9.txt") << false;
        QTest::newRow("Latin-1 et UTF-8") << QByteArray("\xC3\xA9/\xE9.txt") << false;
        QTest::newRow("sequence tronquee") << QByteArray("a\xC3") << false;
        QTest::newRow("forme longue") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("au-dela de U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        // A character of the range that stands for lone bytes, written as such in the name.
        QTest::newRow("caractere d'echappement ecrit") << QByteArray("\xEE\xBF\xA9") << false;
        QTest::newRow("echappement ecrit puis Latin-1") << QByteArray("\xEE\xBF\xA9\xE9") << false;
    }
    void allerRetour() {
        QFETCH(QByteArray, octets);
        QFETCH(bool, utf8);
        const QString nom = DecodeNom(octets);
        QCOMPARE(EncodeNom(nom), octets);
        if (utf8) {
            QCOMPARE(nom, QFile::decodeName(octets));
            QCOMPARE(EncodeNom(nom), QFile::encodeName(nom));
        } else {
            QVERIFY(!nom.contains(QChar::ReplacementCharacter));
            QVERIFY(DecodeNom(EncodeNom(nom)) == nom);
        }
    }

    // Names typed or chosen in a dialog are Qt's own.
    // On screen a byte that is not UTF-8 reads as its Latin-1 letter, not as a missing glyph; the label
    // still holds the name that reaches the file.
    void affichage() {
        const QString nom = DecodeNom(QByteArray("/tmp/\xE9t\xE9.txt"));
        const QString lisible = QStringLiteral("/tmp/\u00E9t\u00E9.txt");
        QCOMPARE(NomLisible(nom), lisible);
        QCOMPARE(NomLisible(lisible), lisible);
        Etiquette etiquette;
        etiquette.setText(nom);
        QCOMPARE(etiquette.text(), nom);
        QCOMPARE(EncodeNom(etiquette.text()), QByteArray("/tmp/\xE9t\xE9.txt"));
        QCOMPARE(etiquette.accessibleName(), lisible);
    }

    void nomsDeQt() {
        for (const QString& nom : {QStringLiteral("/tmp/été.txt"), QStringLiteral("x/« ’ » œ"), QString()})
            QCOMPARE(EncodeNom(nom), QFile::encodeName(nom));
    }
};

QTEST_MAIN(TestNomFichier)
#include "tst_plateforme_nomfichier.moc"
