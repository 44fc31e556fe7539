// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technologies are told: the word list's selection states and words, message boxes
// announced as alerts, and the source pane's text in QString offsets.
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
#include "plateforme/memo/memosource.h"
#include "plateforme/texte/cp1252.h"

using plateforme::ListeBoite;

#ifdef FARIBOLEUR_QPA_ACCES
namespace {

// Events are sent on only while an assistive technology listens: this stands in for one.
struct Ecouteur {
    static inline QList<QPair<QAccessible::Event, QString>> recus;
    static inline QList<QPair<QAccessible::Event, int>> deLaListe; // with the row named
    static inline QList<int> curseurs;                             // where the pane's caret went
    static void Recoit(QAccessibleEvent* e) {
        if (e->type() == QAccessible::TextCaretMoved)
            curseurs.append(static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition());
        const auto* boite = qobject_cast<const QDialog*>(e->object());
        recus.append({e->type(), boite ? boite->windowTitle() : QString()});
        if (qobject_cast<const ListeBoite*>(e->object()))
            deLaListe.append({e->type(), e->child()});
    }
    Ecouteur() {
        recus.clear();
        deLaListe.clear();
        curseurs.clear();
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

    // The pane's offsets are QString's (UTF-16 units) whatever its page: a character beyond the first plane
    // is two, a UTF-8 sequence one or two, and an offset inside a pair goes before its character.
    void memoEnUnites_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("page"); // 0 Windows-1252, 1 made for the text, 2 UTF-8
        QTest::newRow("Windows-1252") << QStringLiteral("le château\r\ndort bien") << 0;
        QTest::newRow("page construite, emoji") << QStringLiteral("Жи😀вёт\r\n🐱 кот спит") << 1;
        QTest::newRow("UTF-8, chinois et emoji") << QStringLiteral("道可😀道，\r\n𠀋非常道 名") << 2;
    }
    void memoEnUnites() {
        QFETCH(QString, texte);
        QFETCH(int, page);
        std::vector<char32_t> caracteres;
        for (const char32_t c : texte.toUcs4())
            if (c >= 0x80)
                caracteres.push_back(c);
        const noyau::PageCodes pageTexte = page == 0   ? noyau::PageCodes::Windows1252()
                                           : page == 1 ? noyau::PageCodes::Pour(caracteres)
                                                       : noyau::PageCodes::Utf8();
        QCOMPARE(int(pageTexte.Sorte()), page);
        plateforme::MemoSource m;
        m.resize(400, 200);
        m.SetText(plateforme::VersOctets(texte, false, pageTexte, nullptr), pageTexte);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QAccessibleTextInterface* acces = QAccessible::queryAccessibleInterface(&m)->textInterface();
        QVERIFY(acces);
        QCOMPARE(acces->characterCount(), texte.size());
        // Every offset between two characters reads, selects and places the caret where QString has it.
        for (qsizetype a = 0; a <= texte.size(); ++a) {
            // Inside a surrogate pair or the CR LF pair the caret goes before it.
            if (a > 0 && a < texte.size() && (texte.at(a).isLowSurrogate() || texte.at(a - 1) == u'\r')) {
                acces->setCursorPosition(static_cast<int>(a));
                QCOMPARE(acces->cursorPosition(), static_cast<int>(a - 1));
                continue;
            }
            // Two units on, past a whole character or CR LF pair.
            qsizetype b = std::min(texte.size(), a + 2);
            if (b < texte.size() && (texte.at(b).isLowSurrogate() || texte.at(b - 1) == u'\r'))
                ++b;
            QCOMPARE(acces->text(static_cast<int>(a), static_cast<int>(b)), texte.mid(a, b - a));
            acces->setSelection(0, static_cast<int>(a), static_cast<int>(b));
            QCOMPARE(plateforme::VersUnicode(m.SelText(), m.Page()), texte.mid(a, b - a));
            int debut = -1, fin = -1;
            acces->selection(0, &debut, &fin);
            if (b > a)
                QCOMPARE(std::make_pair(debut, fin),
                         std::make_pair(static_cast<int>(a), static_cast<int>(b)));
            acces->setCursorPosition(static_cast<int>(a));
            QCOMPARE(acces->cursorPosition(), static_cast<int>(a));
        }
        const int apresEmoji = static_cast<int>(texte.indexOf(QStringLiteral("\r\n")) + 2);
        const QRect r = acces->characterRect(apresEmoji);
        QVERIFY(r.isValid());
        QCOMPARE(acces->offsetAtPoint(r.center() - QPoint(r.width() / 4, 0)), apresEmoji);
#ifdef FARIBOLEUR_QPA_ACCES
        const Ecouteur ecouteur;
        m.SetSelection(m.Text().size(), m.Text().size());
        QVERIFY(!Ecouteur::curseurs.isEmpty());
        QCOMPARE(Ecouteur::curseurs.last(), static_cast<int>(texte.size()));
#endif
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
