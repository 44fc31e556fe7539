// What assistive technologies are told: the word list's selection states and words, and message boxes
// announced as alerts.
#include <QAccessible>
#include <QDialog>
#include <QtTest>
#include <memory>
#ifdef FARIBOLEUR_QPA_ACCES
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

#include "aide/repondeur.h"
#include "plateforme/application.h"
#include "plateforme/boites/boitemessage.h"
#include "plateforme/liste/listeboite.h"

using plateforme::ListeBoite;

#ifdef FARIBOLEUR_QPA_ACCES
namespace {

// Events are sent on only while an assistive technology listens: this stands in for one.
struct Ecouteur {
    static inline QList<QPair<QAccessible::Event, QString>> recus;
    static inline QList<QPair<QAccessible::Event, int>> deLaListe; // with the row named
    static void Recoit(QAccessibleEvent* e) {
        const auto* boite = qobject_cast<const QDialog*>(e->object());
        recus.append({e->type(), boite ? boite->windowTitle() : QString()});
        if (qobject_cast<const ListeBoite*>(e->object()))
            deLaListe.append({e->type(), e->child()});
    }
    Ecouteur() {
        recus.clear();
        deLaListe.clear();
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(&Recoit);
    }
    ~Ecouteur() {
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }
};

} // namespace
#endif

Q_DECLARE_METATYPE(plateforme::GenreMessage)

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

#ifdef FARIBOLEUR_QPA_ACCES
    // Each kind of box is announced once, as an alert of that box, when it shows.
    void alerte_data() {
        QTest::addColumn<plateforme::GenreMessage>("genre");
        QTest::addColumn<unsigned>("boutons");
        QTest::newRow("information") << plateforme::GenreMessage::Information << unsigned(plateforme::mbYes);
        QTest::newRow("attention") << plateforme::GenreMessage::Attention << unsigned(plateforme::mbCancel);
        QTest::newRow("confirmation")
            << plateforme::GenreMessage::Confirmation << unsigned(plateforme::mbYes | plateforme::mbNo);
    }
    void alerte() {
        QFETCH(plateforme::GenreMessage, genre);
        QFETCH(unsigned, boutons);
        const Ecouteur ecouteur;
        QVERIFY(QAccessible::isActive());
        QString titre;
        aide::Repond([&titre](QWidget* boite) {
            titre = boite->windowTitle();
            aide::Ferme(boite);
        });
        plateforme::MessageDlg(QStringLiteral("Ajouter au fichier actuel ?"), genre, boutons);
        AIDE_VERIFIE_REPONSES();
        QVERIFY(!titre.isEmpty());
        QCOMPARE(Ecouteur::recus.count({QAccessible::Alert, titre}), 1);
        QCOMPARE(Ecouteur::recus.count({QAccessible::Alert, QString()}), 0);
    }

    // A screen reader follows the current word and the selection by their rows.
    void listeSuivie() {
        ListeBoite liste;
        for (const char* mot : {"chat", "chapisurtat", "le", "dort"})
            liste.Add(mot);
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        const Ecouteur ecouteur;
        liste.SetItemIndex(2);
        QVERIFY(Ecouteur::deLaListe.contains({QAccessible::Focus, 2}));
        QVERIFY(Ecouteur::deLaListe.contains({QAccessible::SelectionAdd, 2}));
        Ecouteur::deLaListe.clear();
        liste.SetItemIndex(3);
        QVERIFY(Ecouteur::deLaListe.contains({QAccessible::Focus, 3}));
        QVERIFY(Ecouteur::deLaListe.contains({QAccessible::SelectionRemove, 2}));
        QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(&liste);
        QCOMPARE(acces->child(3)->text(QAccessible::Name), QStringLiteral("dort"));
        QVERIFY(acces->child(3)->state().selected);
        QVERIFY(!acces->child(2)->state().selected);
        QVERIFY(acces->childAt(acces->child(1)->rect().center().x(), acces->child(1)->rect().center().y()) ==
                acces->child(1));
    }
#endif
};

QTEST_MAIN(TestAcces)
#include "tst_plateforme_acces.moc"
