// SPDX-License-Identifier: GPL-3.0-or-later
// The run-time library's random generator over the core's sequence.
#include <QtTest>
#include <vector>

#include "noyau/aleatoire.h"
#include "plateforme/hasard.h"

using namespace plateforme;

class TestHasard : public QObject {
    Q_OBJECT

private slots:
    // A seed replays the core's sequence, draw for draw, whatever the bounds asked.
    void graineRejoueLaSuite() {
        const std::vector<std::int32_t> bornes{10, 1, 1000, 7, 2147483647, 3, 10};
        RandSeed(12345u);
        noyau::Aleatoire reference(12345u);
        for (std::int32_t n : bornes)
            QCOMPARE(Random(n), reference.Tire(n));

        RandSeed(12345u);
        noyau::Aleatoire encore(12345u);
        QCOMPARE(Random(10), encore.Tire(10));
    }

    void sansValeurPossible_data() {
        QTest::addColumn<std::int32_t>("n");
        QTest::newRow("0") << 0;
        QTest::newRow("negatif") << -5;
        QTest::newRow("1") << 1;
    }

    void sansValeurPossible() {
        QFETCH(std::int32_t, n);
        RandSeed(99u);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(Random(n), 0);
    }

    // Randomize reseeds from the clock: the draws differ from those of the seed it replaced.
    void horloge() {
        RandSeed(0u);
        Randomize();
        std::vector<std::int32_t> premiere;
        for (int i = 0; i < 8; ++i)
            premiere.push_back(Random(1000000));
        RandSeed(0u);
        std::vector<std::int32_t> zero;
        for (int i = 0; i < 8; ++i)
            zero.push_back(Random(1000000));
        QVERIFY(premiere != zero);
    }
};

QTEST_APPLESS_MAIN(TestHasard)
#include "tst_plateforme_hasard.moc"
