// SPDX-License-Identifier: GPL-3.0-or-later
#include "aide/repondeur.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <deque>

namespace aide {

namespace {

// Answers modal boxes while the test is blocked in the call that shows them. Armed answers wait in
// a queue; a repeating timer, still served by the box's own event loop, pairs the front one with
// the active modal widget. The answer then records what the box shows, acts on it, and closes it
// by force if it is still open, so that the blocked call returns. The free functions share one
// Repondeur, whose queue and noted problems last until Oublie(), so answers must be armed before
// the blocking call and the outcome read before forgetting.
constexpr int PeriodeMs = 10;
constexpr qint64 AttenteMaxMs = 5000; // for a box to appear
constexpr int AnimationMs = 2000;     // at most, for an animated click to end
constexpr qint64 GraceMs = 3000;      // before a box no answer awaits is closed, unless a test says

// One armed answer. vue belongs to the test and is written twice, before the action and after it,
// so it must live until the answer has finished.
struct Reponse {
    Action action;
    BoiteVue* vue = nullptr;
    int delaiMs = 0;
};

QString Decrit(QWidget* modal) {
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(),
             modal->objectName());
}

// The label showing the message: our own box names it; in a QMessageBox it is the one showing the box's text.
QLabel* EtiquetteTexte(QWidget* modal) {
    if (auto* l = modal->findChild<QLabel*>(QStringLiteral("texte")))
        return l;
    if (auto* boite = qobject_cast<QMessageBox*>(modal)) {
        for (QLabel* l : boite->findChildren<QLabel*>()) {
            if (l->isVisibleTo(boite) && l->text() == boite->text())
                return l;
        }
    }
    return nullptr;
}

// The file name field: the one line edit a file dialog shows (nullptr when it shows none or several).
QLineEdit* ChampNom(QWidget* dialogue) {
    QLineEdit* champ = nullptr;
    for (QLineEdit* e : dialogue->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(dialogue))
            continue;
        if (champ)
            return nullptr;
        champ = e;
    }
    return champ;
}

// Exactly one button row is accepted: with none or several the result is nullptr, which the file
// dialog answers report as a failure.
QDialogButtonBox* RangeeBoutons(QWidget* dialogue) {
    const auto rangees = dialogue->findChildren<QDialogButtonBox*>();
    return rangees.size() == 1 ? rangees.front() : nullptr;
}

// A QMessageBox tells its icon itself; in another box the picture shown is compared with the
// style's standard icons.
Icone IconeDe(QWidget* modal) {
    if (auto* boite = qobject_cast<QMessageBox*>(modal)) {
        switch (boite->icon()) {
        case QMessageBox::Information:
            return Icone::Information;
        case QMessageBox::Warning:
            return Icone::Attention;
        case QMessageBox::Question:
            return Icone::Question;
        case QMessageBox::Critical:
            return Icone::Critique;
        case QMessageBox::NoIcon:
            // NoIcon is also what a message box reports when it was given a picture of its own,
            // hence the look at the pixmap.
            return boite->iconPixmap().isNull() ? Icone::Aucune : Icone::Autre;
        }
    }
    // Our own box shows its icon in a label it names.
    const QLabel* l = modal->findChild<QLabel*>(QStringLiteral("icone"));
    if (!l)
        return Icone::Aucune;
    const QPixmap montre = l->pixmap();
    if (montre.isNull())
        return Icone::Aucune;
    // Both sides of the comparison are brought to one pixel format, as QImage equality compares
    // contents and the formats could differ.
    const QImage image = montre.toImage().convertToFormat(QImage::Format_ARGB32);
    const std::pair<QStyle::StandardPixmap, Icone> connues[] = {
        {QStyle::SP_MessageBoxInformation, Icone::Information},
        {QStyle::SP_MessageBoxWarning, Icone::Attention},
        {QStyle::SP_MessageBoxQuestion, Icone::Question},
        {QStyle::SP_MessageBoxCritical, Icone::Critique},
    };
    for (const auto& [standard, icone] : connues) {
        // Rendered at the size and pixel ratio of the picture shown: a 32-pixel icon would not
        // equal the same icon drawn at 64.
        const QPixmap p = modal->style()
                              ->standardIcon(standard, nullptr, modal)
                              .pixmap(montre.deviceIndependentSize().toSize(), montre.devicePixelRatio());
        if (p.toImage().convertToFormat(QImage::Format_ARGB32) == image)
            return icone;
    }
    return Icone::Autre;
}

void Remplit(QWidget* modal, BoiteVue& vue) {
    // Starts from a blank record, so that a BoiteVue used for two boxes keeps nothing of the
    // first.
    vue = BoiteVue{};
    vue.vue = true;
    vue.classe = QString::fromLatin1(modal->metaObject()->className());
    vue.nom = modal->objectName();
    vue.titre = modal->windowTitle();
    vue.drapeaux = modal->windowFlags();
    vue.tailleFixe = modal->minimumSize() == modal->maximumSize();
    vue.cadre = modal->frameGeometry();
    if (auto* fichier = qobject_cast<QFileDialog*>(modal)) {
        if (QLineEdit* nom = ChampNom(fichier))
            vue.texte = nom->text();
        vue.dossier = fichier->directory().absolutePath();
    } else if (QLabel* texte = EtiquetteTexte(modal)) {
        vue.texte = texte->text();
        vue.zoneTexte = QRect(texte->mapToGlobal(QPoint(0, 0)), texte->size());
    }
    vue.icone = IconeDe(modal);

    QList<QPushButton*> boutons;
    for (QPushButton* b : modal->findChildren<QPushButton*>()) {
        if (b->isVisibleTo(modal))
            boutons.append(b);
    }
    // findChildren gives the order of the object tree, not that of the screen; the left edge
    // within the box gives the order a user sees.
    std::sort(boutons.begin(), boutons.end(), [modal](QPushButton* a, QPushButton* b) {
        return a->mapTo(modal, QPoint(0, 0)).x() < b->mapTo(modal, QPoint(0, 0)).x();
    });
    for (QPushButton* b : boutons) {
        vue.boutons.append(b->text());
        if (b->isDefault())
            vue.defaut = b->text();
    }
    // Stays empty when the focus is on something other than a button, such as a name field.
    if (auto* f = qobject_cast<QAbstractButton*>(modal->focusWidget()))
        vue.focus = f->text();
}

// Closes a box by every means, so that the call that showed it returns.
void FermeDeForce(QWidget* modal) {
    // Closing may destroy the box, so it is watched through a QPointer before being touched again.
    QPointer<QWidget> garde(modal);
    Ferme(modal);
    // A box can refuse a close request and stay visible. done() then ends a dialog with Rejected;
    // another kind of widget is just hidden.
    if (garde && garde->isVisible()) {
        if (auto* d = qobject_cast<QDialog*>(garde.data()))
            d->done(QDialog::Rejected);
        else
            garde->hide();
    }
}

// Holds the queue and watches for boxes. A box is listed in m_enCours from the moment an answer or
// a forced close is assigned to it, so that later ticks do not spend a second answer on it.
class Repondeur : public QObject {
public:
    static Repondeur& Instance() {
        // A child of the application object, which must therefore exist before the first call.
        static auto* instance = new Repondeur(qApp);
        return *instance;
    }

    void Arme(Reponse r) {
        // m_depuis times the front answer alone. One armed behind others does not restart it; its
        // own wait begins when it reaches the front.
        if (m_attente.empty())
            m_depuis.start();
        m_attente.push_back(std::move(r));
    }

    // A problem already noted keeps this false even once the queue is empty, until Oublie() clears
    // it.
    bool ToutRepondu() const { return m_attente.empty() && m_enCours.isEmpty() && m_problemes.isEmpty(); }

    QString Rapport() const {
        QStringList lignes = m_problemes;
        if (!m_attente.empty())
            lignes.append(QStringLiteral("%1 answer(s) still waiting for a modal box").arg(m_attente.size()));
        if (!m_enCours.isEmpty())
            lignes.append(QStringLiteral("an answer is still acting on a box"));
        return lignes.isEmpty() ? QStringLiteral("every answer ran") : lignes.join(QLatin1String("; "));
    }

    // m_enCours is left as it is: an answer already acting still has to take its own box out.
    void Oublie() {
        m_attente.clear();
        m_problemes.clear();
        m_grace = GraceMs;
    }

    void Grace(qint64 ms) { m_grace = ms; }

private:
    explicit Repondeur(QObject* parent) : QObject(parent) {
        m_minuteur.setInterval(PeriodeMs);
        connect(&m_minuteur, &QTimer::timeout, this, [this] { Scrute(); });
        m_minuteur.start();
    }

    // One tick: gives a new box to the front answer, or times it as unexpected, then checks
    // whether the front answer has waited too long.
    void Scrute() {
        // Pointers to destroyed boxes have turned null; left in the list, they would make
        // ToutRepondu() false for good.
        m_enCours.removeAll(nullptr);
        QWidget* modal = QApplication::activeModalWidget();
        const bool nouvelle = modal && modal->isVisible() && !m_enCours.contains(modal);
        if (nouvelle && !m_attente.empty()) {
            // An answer armed during the grace period still gets the box, which then no longer
            // counts as unexpected.
            m_inattendue = nullptr;
            Reponse r = std::move(m_attente.front());
            m_attente.pop_front();
            m_depuis.start();
            // Listed before the answer runs: with a delay of 50 ms, several ticks pass first and
            // would each take another answer for the same box.
            m_enCours.append(modal);
            // The answer runs from its own timer, so that this one keeps watching for a box it might open.
            QTimer::singleShot(r.delaiMs, this, [this, r = std::move(r), garde = QPointer<QWidget>(modal)] {
                Agit(r, garde);
            });
            return;
        }
        if (nouvelle) {
            // No answer awaits it: the test may answer it its own way; otherwise it is closed after a while.
            if (modal != m_inattendue) {
                // First sight of this box starts its grace period. With a grace of 0 it is closed
                // at the next tick, not at this one.
                m_inattendue = modal;
                m_vueDepuis.start();
            } else if (m_vueDepuis.elapsed() >= m_grace) {
                m_problemes.append(QStringLiteral("unexpected modal box: ") + Decrit(modal));
                m_inattendue = nullptr;
                // Listed as being dealt with, so that the next ticks do not note the same box
                // again.
                m_enCours.append(modal);
                // Closed outside this tick, since closing may itself open a box, which the timer
                // must be free to see.
                QTimer::singleShot(0, this, [this, garde = QPointer<QWidget>(modal)] {
                    if (garde)
                        FermeDeForce(garde);
                    m_enCours.removeAll(garde);
                });
            }
        }
        // Drops one answer at a time and restarts the clock: two answers armed with no box to
        // serve are noted after about 5 s and 10 s.
        if (!m_attente.empty() && m_depuis.elapsed() > AttenteMaxMs) {
            m_problemes.append(QStringLiteral("no modal box appeared for an armed answer"));
            m_attente.pop_front();
            m_depuis.start();
        }
    }

    // Runs one answer on its box from start to end. The waits and the action process events, so
    // the box may vanish along the way; modal then turns null.
    void Agit(const Reponse& r, QPointer<QWidget> modal) {
        if (!modal) {
            m_problemes.append(QStringLiteral("the box disappeared before the answer acted"));
            return;
        }
        // Key presses and focus depend on the active window. If activation fails, this is noted
        // and the answer is still tried.
        if (!modal->isActiveWindow()) {
            modal->activateWindow();
            if (!QTest::qWaitForWindowActive(modal))
                m_problemes.append(QStringLiteral("the box never became active: ") + Decrit(modal));
        }
        // Read before the action, which may close or even destroy the box.
        BoiteVue vue;
        Remplit(modal, vue);
        if (r.vue)
            *r.vue = vue;
        r.action(modal);
        // A mnemonic shortcut clicks after a short animation, its button held down meanwhile: let it end. A
        // box with no button down after the answer has nothing more coming.
        const auto enfonce = [&modal] {
            const auto boutons = modal->findChildren<QAbstractButton*>();
            return std::any_of(boutons.begin(), boutons.end(),
                               [](QAbstractButton* b) { return b->isDown(); });
        };
        if (modal && modal->isVisible())
            static_cast<void>(QTest::qWaitFor(
                [&modal, &enfonce] { return !modal || !modal->isVisible() || !enfonce(); }, AnimationMs));
        // Taken before the forced close below, so that resteOuverte tells what the answer itself
        // achieved.
        const bool ouverte = modal && modal->isVisible();
        // A test's local BoiteVue is still alive here: this runs inside the box's event loop, so
        // the call that showed the box has not returned yet.
        if (r.vue)
            r.vue->resteOuverte = ouverte;
        if (ouverte)
            FermeDeForce(modal);
        m_enCours.removeAll(modal);
    }

    QTimer m_minuteur;
    QElapsedTimer m_depuis;
    // How long the box in m_inattendue has been seen without an answer for it.
    QElapsedTimer m_vueDepuis;
    QPointer<QWidget> m_inattendue;
    std::deque<Reponse> m_attente;
    // Boxes with an answer or a forced close under way; more than one when an answer opens a
    // further box.
    QList<QPointer<QWidget>> m_enCours;
    QStringList m_problemes;
    qint64 m_grace = GraceMs;
};

// Watching from the start, so that a box no test expected is closed instead of hanging the test.
void Demarre() {
    Repondeur::Instance();
}
// Qt calls Demarre while the application object is being set up, without the test having to ask.
Q_COREAPP_STARTUP_FUNCTION(Demarre)

QAbstractButton* BoutonAppele(QWidget* modal, const QString& texte) {
    // Captions are compared as stored, mnemonic mark included: "&Yes" matches, "Yes" does not.
    // Hidden buttons are passed over.
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
        if (b->text() == texte && b->isVisibleTo(modal))
            return b;
    }
    return nullptr;
}

} // namespace

void Repond(Action action, BoiteVue* vue, int delaiMs) {
    Repondeur::Instance().Arme(Reponse{std::move(action), vue, delaiMs});
}

void RepondBouton(const QString& texteBouton, BoiteVue* vue) {
    // The caption is captured by value, since the answer runs after this function has returned.
    Repond([texteBouton](QWidget* m) { Clique(m, texteBouton); }, vue);
}

void RepondTouche(Qt::Key touche, Qt::KeyboardModifiers modificateurs, BoiteVue* vue) {
    Repond([touche, modificateurs](QWidget* m) { Tape(m, touche, modificateurs); }, vue);
}

void RepondFermeture(BoiteVue* vue) {
    Repond([](QWidget* m) { Ferme(m); }, vue);
}

void RepondFichier(const QString& nom, BoiteVue* vue) {
    Repond(
        [nom](QWidget* m) {
            QLineEdit* champ = ChampNom(m);
            QDialogButtonBox* rangee = RangeeBoutons(m);
            if (!champ || !rangee) {
                // qFail records the failure but does not close the box; once the action returns,
                // Agit does, and the test goes on.
                QTest::qFail("not a file dialog: no name field or button row", __FILE__, __LINE__);
                return;
            }
            champ->setText(nom);
            for (QAbstractButton* b : rangee->buttons()) {
                // Found by role rather than by caption, so the same answer serves dialogs that
                // open and dialogs that save.
                if (rangee->buttonRole(b) == QDialogButtonBox::AcceptRole) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            }
            QTest::qFail("the file dialog has no accept button", __FILE__, __LINE__);
        },
        vue);
}

void AnnuleFichier(BoiteVue* vue) {
    Repond(
        [](QWidget* m) {
            QDialogButtonBox* rangee = RangeeBoutons(m);
            QAbstractButton* annule = rangee ? rangee->button(QDialogButtonBox::Cancel) : nullptr;
            if (!annule) {
                QTest::qFail("the file dialog has no Cancel button", __FILE__, __LINE__);
                return;
            }
            QTest::mouseClick(annule, Qt::LeftButton);
        },
        vue);
}

// The two words are matched exactly, case included; a misspelt one is taken for a caption and
// fails when the box comes, for want of such a button.
void RepondSelon(const QString& reponse, BoiteVue* vue) {
    if (reponse.isEmpty())
        return;
    if (reponse == QLatin1String("fermer"))
        RepondFermeture(vue);
    else if (reponse == QLatin1String("Echap"))
        RepondTouche(Qt::Key_Escape, {}, vue);
    else
        RepondBouton(reponse, vue);
}

void Clique(QWidget* modal, const QString& texteBouton) {
    QAbstractButton* b = BoutonAppele(modal, texteBouton);
    if (!b) {
        QTest::qFail(qPrintable(QStringLiteral("no button \"%1\" in ").arg(texteBouton) + Decrit(modal)),
                     __FILE__, __LINE__);
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

void Tape(QWidget* modal, Qt::Key touche, Qt::KeyboardModifiers modificateurs) {
    // Keys go to the focused child, as from a keyboard, or to the box itself when nothing in it
    // has the focus.
    QWidget* cible = modal->focusWidget() ? modal->focusWidget() : modal;
    QTest::keyClick(cible, touche, modificateurs);
}

// A request the box may refuse; FermeDeForce is the one that insists. Without a native window
// there is nothing to send the event to, and close() takes its place.
void Ferme(QWidget* modal) {
    // The window system's close request, as the title bar's close button, system menu or Alt+F4 send it.
    QWindow* fenetre = modal->windowHandle();
    QCloseEvent e;
    e.setAccepted(false);
    if (fenetre)
        QCoreApplication::sendEvent(fenetre, &e);
    else
        modal->close();
}

bool ToutRepondu() {
    return Repondeur::Instance().ToutRepondu();
}

QString Rapport() {
    return Repondeur::Instance().Rapport();
}

void Oublie() {
    Repondeur::Instance().Oublie();
}

void Grace(qint64 ms) {
    Repondeur::Instance().Grace(ms);
}

// The report is copied before Oublie() wipes it, so one test's problems do not show up in the
// next.
QString Bilan() {
    const QString bilan = ToutRepondu() ? QString() : Rapport();
    Oublie();
    return bilan;
}

} // namespace aide
