// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes, the default error box and the handler guard, worked as a user would.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "aide/repondeur.h"
#include "noyau/echec.h"
#include "plateforme/application.h"
#include "plateforme/boites/boitemessage.h"
#include "plateforme/boites/garde.h"

using namespace plateforme;

namespace {

// The user's gestures as plain data: `reponses_data()` stores one in each row, `reponses()`
// fetches it, and `ActionDe()` turns it into code that runs on the open box. A new enumerator
// needs its own case there, or it ends at the empty return.
enum class Geste { Entree, Echap, Y, N, AltY, AltN, Fermeture, ClicOui, ClicNon, ClicAnnule, TabEntree };

// Marks a row whose gesture must leave the box open. It is tested before any comparison with a
// result, so it must stay different from the mr values the table expects.
constexpr int ResteOuverte = -1;

// The three routines' calls.
struct Routine {
    // Serves only to label the rows, as in "info/Entree"; the kind and the button mask are what
    // reach `MessageDlg`.
    const char* nom;
    GenreMessage genre;
    unsigned boutons;
};
constexpr Routine Info{"info", GenreMessage::Information, mbYes};
constexpr Routine Attention{"attention", GenreMessage::Attention, mbCancel};
constexpr Routine Confirme{"confirme", GenreMessage::Confirmation, mbYes | mbNo};

// Returns an action instead of performing one, because the box does not exist yet: `MessageDlg`
// gives back its result only once the box is closed, so the gesture has to be registered
// beforehand. The lambdas capture nothing and so depend on no local variable.
aide::Action ActionDe(Geste geste) {
    switch (geste) {
    case Geste::Entree:
        return [](QWidget* m) { aide::Tape(m, Qt::Key_Return); };
    case Geste::Echap:
        return [](QWidget* m) { aide::Tape(m, Qt::Key_Escape); };
    case Geste::Y:
        return [](QWidget* m) { aide::Tape(m, Qt::Key_Y); };
    case Geste::N:
        return [](QWidget* m) { aide::Tape(m, Qt::Key_N); };
    case Geste::AltY:
        return [](QWidget* m) { aide::Tape(m, Qt::Key_Y, Qt::AltModifier); };
    case Geste::AltN:
        return [](QWidget* m) { aide::Tape(m, Qt::Key_N, Qt::AltModifier); };
    case Geste::Fermeture:
        return [](QWidget* m) { aide::Ferme(m); };
    case Geste::ClicOui:
        // The caption is matched with its mnemonic "&", as the button's text holds it; Cancel has
        // none.
        return [](QWidget* m) { aide::Clique(m, QStringLiteral("&Yes")); };
    case Geste::ClicNon:
        return [](QWidget* m) { aide::Clique(m, QStringLiteral("&No")); };
    case Geste::ClicAnnule:
        return [](QWidget* m) { aide::Clique(m, QStringLiteral("Cancel")); };
    case Geste::TabEntree:
        // Tab moves the focus before Enter is pressed. In the Yes/No box it goes from Yes to No,
        // so the table expects `mrNo`; with a single button there is nowhere else to go and that
        // button answers.
        return [](QWidget* m) {
            aide::Tape(m, Qt::Key_Tab);
            aide::Tape(m, Qt::Key_Return);
        };
    }
    // Every enumerator returns above; this covers a value outside the enum.
    return {};
}

// The screen without the areas the desktop reserves, such as a taskbar. Boxes are centred in this
// area, while the wrapping limit is taken from the full screen width.
QRect Disponible() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

// Lets the enum be stored in a test data column and fetched back. The macro must stand outside any
// namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(Geste)
Q_DECLARE_METATYPE(GenreMessage)

class TestBoites : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qApp); }
    // Runs after each row, even a failed one, so that an unused answer or a recorded discrepancy
    // does not spill into the next. `aideSignaleLesEcarts()` ends with one on purpose.
    void cleanup() { aide::Oublie(); }

    void reponses_data() {
        QTest::addColumn<GenreMessage>("genre");
        QTest::addColumn<unsigned>("boutons");
        QTest::addColumn<Geste>("geste");
        QTest::addColumn<int>("attendu");

        struct Cas {
            const Routine& routine;
            const char* geste;
            Geste g;
            int attendu;
        };
        // Escape and the title bar differ in the Yes/No box: Escape answers `mrNo`, closing gives
        // `mrCancel`. In the other two boxes both give `mrCancel`. A letter whose button is
        // absent, such as N in the Yes-only box, must do nothing.
        const Cas cas[] = {
            {Info, "Entree", Geste::Entree, mrYes},
            {Info, "Echap", Geste::Echap, mrCancel},
            {Info, "Y", Geste::Y, mrYes},
            {Info, "N", Geste::N, ResteOuverte},
            {Info, "Alt+Y", Geste::AltY, mrYes},
            {Info, "Alt+N", Geste::AltN, ResteOuverte},
            {Info, "barre de titre", Geste::Fermeture, mrCancel},
            {Info, "clic Yes", Geste::ClicOui, mrYes},
            {Info, "Tab puis Entree", Geste::TabEntree, mrYes},

            {Attention, "Entree", Geste::Entree, mrCancel},
            {Attention, "Echap", Geste::Echap, mrCancel},
            {Attention, "Y", Geste::Y, ResteOuverte},
            {Attention, "N", Geste::N, ResteOuverte},
            {Attention, "Alt+Y", Geste::AltY, ResteOuverte},
            {Attention, "barre de titre", Geste::Fermeture, mrCancel},
            {Attention, "clic Cancel", Geste::ClicAnnule, mrCancel},
            {Attention, "Tab puis Entree", Geste::TabEntree, mrCancel},

            {Confirme, "Entree", Geste::Entree, mrYes},
            {Confirme, "Echap", Geste::Echap, mrNo},
            {Confirme, "Y", Geste::Y, mrYes},
            {Confirme, "N", Geste::N, mrNo},
            {Confirme, "Alt+Y", Geste::AltY, mrYes},
            {Confirme, "Alt+N", Geste::AltN, mrNo},
            {Confirme, "barre de titre", Geste::Fermeture, mrCancel},
            {Confirme, "clic Yes", Geste::ClicOui, mrYes},
            {Confirme, "clic No", Geste::ClicNon, mrNo},
            {Confirme, "Tab puis Entree", Geste::TabEntree, mrNo},
        };
        for (const Cas& c : cas) {
            // The values must follow the order and exact types of the columns declared above.
            QTest::addRow("%s/%s", c.routine.nom, c.geste)
                << c.routine.genre << c.routine.boutons << c.g << c.attendu;
        }
    }

    // Every cell of the boxes' keyboard and mouse behaviour; a box that must stay open is closed
    // afterwards by the helper from the title bar (result 2).
    void reponses() {
        QFETCH(GenreMessage, genre);
        QFETCH(unsigned, boutons);
        QFETCH(Geste, geste);
        QFETCH(int, attendu);

        aide::BoiteVue vue;
        // Registered before the call, which blocks until the box is closed. `vue` is filled
        // meanwhile and read afterwards.
        aide::Repond(ActionDe(geste), &vue);
        const int resultat = MessageDlg(QStringLiteral("Ajouter au fichier actuel ?"), genre, boutons);
        AIDE_VERIFIE_REPONSES();
        QVERIFY(vue.vue);
        if (attendu == ResteOuverte) {
            QVERIFY2(vue.resteOuverte, "the box closed");
            // This result comes from the helper's closing, not from the gesture: for "info/N" the
            // key is ignored, the box is closed from its title bar and `mrCancel` comes back. The
            // cast is there because `QCOMPARE` wants both sides of one type.
            QCOMPARE(resultat, int(mrCancel));
        } else {
            QVERIFY2(!vue.resteOuverte, "the box stayed open");
            QCOMPARE(resultat, attendu);
        }
    }

    void apparence_data() {
        QTest::addColumn<GenreMessage>("genre");
        QTest::addColumn<unsigned>("boutons");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<aide::Icone>("icone");
        QTest::addColumn<QStringList>("captions");
        // Empty when no button is drawn as the default; the focus is checked separately.
        QTest::addColumn<QString>("defaut");

        QTest::newRow("info") << Info.genre << Info.boutons << "Information" << aide::Icone::Information
                              << QStringList{"&Yes"} << "&Yes";
        // This box has no default button: its focused Cancel is not drawn as one.
        QTest::newRow("attention") << Attention.genre << Attention.boutons << "Warning"
                                   << aide::Icone::Attention << QStringList{"Cancel"} << "";
        QTest::newRow("confirme") << Confirme.genre << Confirme.boutons << "Confirm" << aide::Icone::Question
                                  << QStringList{"&Yes", "&No"} << "&Yes";
        // The mask names Cancel first, yet the captions are expected as Yes, No, Cancel: the box
        // sets the order, since a mask carries none. The cast matches the column's unsigned type.
        QTest::newRow("les trois boutons")
            << Confirme.genre << unsigned(mbCancel | mbNo | mbYes) << "Confirm" << aide::Icone::Question
            << QStringList{"&Yes", "&No", "Cancel"} << "&Yes";
    }

    void apparence() {
        QFETCH(GenreMessage, genre);
        QFETCH(unsigned, boutons);
        QFETCH(QString, titre);
        QFETCH(aide::Icone, icone);
        QFETCH(QStringList, captions);
        QFETCH(QString, defaut);

        aide::BoiteVue vue;
        QSize tailleBouton;
        bool memeTaille = true;
        QRect rangee;
        // Used with `rangee` to compare the margins on both sides. `QRect::right()` is the last
        // pixel inside, hence the extra 1: in a box 320 wide, a row from 80 to 239 leaves 80 on
        // the left and 320 - 239 - 1 = 80 on the right.
        int largeur = 0;
        // Sizes are measured inside the action, while the box is open. Capturing by reference
        // works because `MessageDlg` returns before these locals go.
        aide::Repond(
            [&](QWidget* m) {
                largeur = m->width();
                for (QPushButton* b : m->findChildren<QPushButton*>()) {
                    // A default `QSize` is invalid, so the first button is compared with nothing;
                    // each later one is compared with its predecessor.
                    if (tailleBouton.isValid() && b->size() != tailleBouton)
                        memeTaille = false;
                    tailleBouton = b->size();
                    // Positions are mapped to the box's own coordinates, whatever the button's
                    // parent, and united; the initially null rectangle adds nothing.
                    rangee |= QRect(b->mapTo(m, QPoint(0, 0)), b->size());
                }
                aide::Ferme(m);
            },
            &vue);
        MessageDlg(QStringLiteral("Le source est vide !"), genre, boutons);
        AIDE_VERIFIE_REPONSES();

        QCOMPARE(vue.nom, QString::fromLatin1(NomBoiteMessage));
        QCOMPARE(vue.titre, titre);
        QCOMPARE(vue.icone, icone);
        QCOMPARE(vue.texte, QStringLiteral("Le source est vide !"));
        QCOMPARE(vue.boutons, captions);
        // The first button has the focus in every row, even in the warning box, which has no
        // default button.
        QCOMPARE(vue.focus, captions.first());
        QCOMPARE(vue.defaut, defaut);
        QVERIFY(memeTaille);
        // One row, centred under the box.
        QVERIFY(qAbs(rangee.left() - (largeur - rangee.right() - 1)) <= 1);
        // A dialog frame: close button only, and no resizing.
        QVERIFY(vue.drapeaux & Qt::WindowCloseButtonHint);
        QVERIFY(!(vue.drapeaux & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(vue.drapeaux & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(vue.drapeaux & Qt::WindowContextHelpButtonHint));
        QVERIFY(vue.tailleFixe);
    }

    // The platform's default font: MS Sans Serif, 13 pixels.
    void police() {
        QFont police;
        aide::Repond([&](QWidget* m) {
            // The label is found by its object name, which the box must keep. The font is copied
            // out before the box closes.
            police = m->findChild<QLabel*>(QStringLiteral("texte"))->font();
            aide::Ferme(m);
        });
        MessageDlg(QStringLiteral("x"), GenreMessage::Information, mbYes);
        AIDE_VERIFIE_REPONSES();
        // `QFontInfo` describes the font really used, so a substitute for a missing family is
        // noticed.
        const QFontInfo info(police);
        QCOMPARE(info.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(info.pixelSize(), 13);
    }

    // A long message wraps at half the screen's width; the box grows taller and stays centred on the
    // screen, not on the active window.
    void messageLong() {
        QWidget fenetre;
        // Placed in a corner and made active, so a box centred on this window would be far from
        // the screen's centre.
        fenetre.setGeometry(10, 10, 200, 150);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));

        // The reference for height: same kind and same buttons, only the text differs.
        aide::BoiteVue courte;
        aide::BoiteVue longue;
        aide::RepondFermeture(&courte);
        MessageDlg(QStringLiteral("Court."), GenreMessage::Confirmation, mbYes | mbNo);
        aide::RepondFermeture(&longue);
        QString texte;
        for (int i = 0; i < 60; ++i)
            texte += QStringLiteral("Faribole numéro %1, ").arg(i);
        MessageDlg(texte, GenreMessage::Confirmation, mbYes | mbNo);
        AIDE_VERIFIE_REPONSES();

        // On a screen 1920 wide the limit is 960, and the long text must be wider than 960 * 9 /
        // 10 = 864.
        const int moitie = QGuiApplication::primaryScreen()->geometry().width() / 2;
        QVERIFY2(longue.zoneTexte.width() <= moitie, qPrintable(QString::number(longue.zoneTexte.width())));
        // Wrapped as wide as allowed, not narrower.
        QVERIFY(longue.zoneTexte.width() > moitie * 9 / 10);
        QVERIFY(longue.zoneTexte.height() >= 3 * QFontMetrics(QApplication::font()).height());
        QVERIFY(longue.cadre.height() > courte.cadre.height());
        // One pixel of tolerance absorbs the rounding of odd and even sizes.
        for (const aide::BoiteVue* v : {&courte, &longue}) {
            QVERIFY2(
                qAbs(v->cadre.center().x() - Disponible().center().x()) <= 1,
                qPrintable(
                    QStringLiteral("%1 / %2").arg(v->cadre.center().x()).arg(Disponible().center().x())));
            QVERIFY(qAbs(v->cadre.center().y() - Disponible().center().y()) <= 1);
        }
    }

    // A message narrower than half the screen stays on one line.
    void messageSurUneLigne() {
        const QString texte =
            QStringLiteral("La liste des mots trouvés est vide ! (Pour sauver le texte source, cliquez)");
        const QFontMetrics fm(QApplication::font());
        const int moitie = QGuiApplication::primaryScreen()->geometry().width() / 2;
        // A precondition of the test: on a narrow screen it fails here with a clear reason, not
        // later as a layout error.
        QVERIFY2(fm.horizontalAdvance(texte) < moitie, "choose a shorter message for this screen");
        aide::BoiteVue vue;
        aide::RepondBouton(QStringLiteral("Cancel"), &vue);
        MessageDlg(texte, GenreMessage::Attention, mbCancel);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(vue.zoneTexte.height(), fm.height());
        QVERIFY(vue.zoneTexte.width() >= fm.horizontalAdvance(texte));
    }

    void messageVide() {
        aide::BoiteVue vue;
        aide::RepondTouche(Qt::Key_N, {}, &vue);
        QCOMPARE(MessageDlg(QString(), GenreMessage::Confirmation, mbYes | mbNo), int(mrNo));
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(vue.titre, QStringLiteral("Confirm"));
        QCOMPARE(vue.icone, aide::Icone::Question);
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE(vue.boutons, (QStringList{"&Yes", "&No"}));
        QVERIFY(vue.texte.isEmpty());
    }

    void boiteErreur_data() {
        QTest::addColumn<QString>("message");
        // The full stop is added without looking at the message: one already ending in a stop
        // shows two, and an empty one shows a lone ".".
        QTest::addColumn<QString>("montre");
        QTest::newRow("message") << "Integer overflow"
                                 << "Integer overflow.";
        QTest::newRow("point toujours ajoute") << "Cannot open file /tmp/x."
                                               << "Cannot open file /tmp/x..";
        QTest::newRow("vide") << ""
                              << ".";
        QTest::newRow("accents") << "Fichier « été »"
                                 << "Fichier « été ».";
    }

    void boiteErreur() {
        QFETCH(QString, message);
        QFETCH(QString, montre);
        aide::BoiteVue vue;
        aide::RepondBouton(QStringLiteral("OK"), &vue);
        MontreErreur(message);
        AIDE_VERIFIE_REPONSES();
        // The click on OK closed the box itself; the helper did not have to.
        QVERIFY(!vue.resteOuverte);
        QCOMPARE(vue.nom, QString::fromLatin1(NomBoiteErreur));
        QCOMPARE(vue.titre, QStringLiteral("Le Fariboleur 2"));
        QCOMPARE(vue.texte, montre);
        QCOMPARE(vue.icone, aide::Icone::Critique);
        QCOMPARE(vue.boutons, QStringList{"OK"});
    }

    // A handler's failure is shown in the error box; the other handlers of the same signal still run and
    // the event loop goes on.
    void garde_data() {
        QTest::addColumn<int>("echec"); // 0: Echec, 1: memory refused, 2: anything else
        QTest::addColumn<QString>("montre");
        QTest::newRow("Echec") << 0 << "Integer overflow.";
        QTest::newRow("memoire insuffisante") << 1 << "Out of memory.";
        QTest::newRow("autre exception") << 2 << "Unknown failure.";
    }

    void garde() {
        QFETCH(int, echec);
        QFETCH(QString, montre);

        // Single shot: each `start(0)` emits once, so the counters can be compared exactly.
        QTimer emetteur;
        emetteur.setSingleShot(true);
        QObject contexte;
        int premier = 0;
        int second = 0;
        // Throws on every emission, after counting its call. `Connecte` has to stop the exception
        // before it reaches Qt's event loop.
        Connecte(&emetteur, &QTimer::timeout, &contexte, [&] {
            ++premier;
            if (echec == 0)
                throw noyau::Echec("Integer overflow");
            if (echec == 1)
                throw std::bad_alloc();
            // An int does not derive from `std::exception`, so only a catch-all handler takes it.
            throw 42;
        });
        // Connected after the throwing handler and so called after it: its count shows that the
        // failure did not cut the emission short.
        Connecte(&emetteur, &QTimer::timeout, &contexte, [&] { ++second; });

        aide::BoiteVue vue;
        aide::RepondBouton(QStringLiteral("OK"), &vue);
        emetteur.start(0);
        // This wait runs the event loop, in which the timer fires and the error box opens and is
        // answered.
        QTRY_COMPARE(second, 1);
        QCOMPARE(premier, 1);
        AIDE_VERIFIE_REPONSES();
        QCOMPARE(vue.titre, QStringLiteral("Le Fariboleur 2"));
        QCOMPARE(vue.texte, montre);

        // The loop goes on: the next event is handled as usual.
        emetteur.start(0);
        // The first handler throws again, so a second box needs its answer. Registering it after
        // `start(0)` is in time, as the timer cannot fire before the loop runs below.
        aide::RepondBouton(QStringLiteral("OK"));
        QTRY_COMPARE(second, 2);
        AIDE_VERIFIE_REPONSES();
    }

    // The helper says what went wrong instead of hanging: an answer no box used, a box nobody answered.
    void aideSignaleLesEcarts() {
        // No box is opened here, so the answer stays pending and must be reported until `Oublie()`
        // drops it.
        aide::RepondBouton(QStringLiteral("&Yes"));
        QVERIFY(!aide::ToutRepondu());
        QVERIFY(aide::Rapport().contains(QLatin1String("still waiting")));
        aide::Oublie();
        QVERIFY(aide::ToutRepondu());

        aide::Grace(0); // nothing here answers it: closed at once
        QCOMPARE(MessageDlg(QStringLiteral("Personne ne répond"), GenreMessage::Confirmation, mbYes | mbNo),
                 int(mrCancel));
        // The box was closed, but not by a registered answer, so it still counts as a discrepancy;
        // the report names it by title and object name.
        QVERIFY(!aide::ToutRepondu());
        QVERIFY2(aide::Rapport().contains(QLatin1String("\"Confirm\" (BoiteMessage)")),
                 qPrintable(aide::Rapport()));
    }
};

QTEST_MAIN(TestBoites)
#include "tst_plateforme_boites.moc"
