// The word list as assistive technologies read it: its selection states and its words.
#include <QAccessible>
#include <QtTest>
#include <memory>

#include "plateforme/application.h"
#include "plateforme/listeboite.h"

using plateforme::ListeBoite;

class TestAcces : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { plateforme::PrepareApplication(*qApp); }

    // It says it takes several words, extending the selection, exactly while it does; its words stay
    // readable through it.
    void listeMultiple_data() {
        QTest::addColumn<bool>("multiple");
        QTest::newRow("selection multiple") << true;
        QTest::newRow("selection simple") << false;
    }
    void listeMultiple() {
        QFETCH(bool, multiple);
        auto liste = std::make_unique<ListeBoite>();
        for (const char* mot : {"chat", "chapisurtat", "le"})
            liste->Add(mot);
        liste->SetMultiSelect(multiple);
        liste->show();
        QVERIFY(QTest::qWaitForWindowExposed(liste.get()));

        QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(liste.get());
        QVERIFY(acces);
        QCOMPARE(acces->role(), QAccessible::List);
        QCOMPARE(bool(acces->state().multiSelectable), multiple);
        QCOMPARE(bool(acces->state().extSelectable), multiple);
        QVERIFY(acces->tableInterface());
        QStringList lus;
        for (int i = 0; i < acces->childCount(); ++i)
            lus << acces->child(i)->text(QAccessible::Name);
        QCOMPARE(lus, (QStringList{"chat", "chapisurtat", "le"}));
        QCOMPARE(acces->child(0)->parent(), acces);

        // Switched while shown, it says so at once.
        liste->SetMultiSelect(!multiple);
        QCOMPARE(bool(acces->state().multiSelectable), !multiple);
        liste.reset();
    }
};

QTEST_MAIN(TestAcces)
#include "tst_plateforme_acces.moc"
