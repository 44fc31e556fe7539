// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>

class QWidget;

// Answers modal boxes and file dialogs as a user would. An answer is armed before the call that shows
// the box; it runs once that box's own event loop is running. Answers armed together serve the boxes
// in the order they appear. A modal box that no answer awaits is left alone for a few seconds (the test
// may answer it its own way), then noted and closed, so that a test never hangs on it.
namespace aide {

enum class Icone { Aucune, Information, Attention, Question, Critique, Autre };

// What the box showed, read just before the answer acts.
struct BoiteVue {
    bool vue = false;
    QString classe;      // class of the modal widget
    QString nom;         // its object name
    QString titre;       // window title
    QString texte;       // message; for a file dialog, the proposed name in its name field
    QString dossier;     // file dialog: the folder it shows
    QStringList boutons; // push buttons, left to right
    QString focus;       // caption of the button that has the focus
    QString defaut;      // caption of the button drawn as the default one
    Icone icone = Icone::Aucune;
    QRect cadre;     // the box, frame included, in screen coordinates
    QRect zoneTexte; // the message label, in screen coordinates
    Qt::WindowFlags drapeaux;
    bool tailleFixe = false;   // minimum size == maximum size
    bool resteOuverte = false; // still shown after the answer acted (the helper then closed it)
};

using Action = std::function<void(QWidget* modal)>;

// Arms an answer: when the next modal box runs, fills *vue (if given), waits delaiMs, then runs action.
void Repond(Action action, BoiteVue* vue = nullptr, int delaiMs = 0);

void RepondBouton(const QString& texteBouton, BoiteVue* vue = nullptr);
void RepondTouche(Qt::Key touche, Qt::KeyboardModifiers modificateurs = {}, BoiteVue* vue = nullptr);
void RepondFermeture(BoiteVue* vue = nullptr);
// File dialog: types the name into its name field and presses its Open / Save button.
void RepondFichier(const QString& nom, BoiteVue* vue = nullptr);
void AnnuleFichier(BoiteVue* vue = nullptr);
// The answer a table row names: "" arms none, "fermer" closes from the title bar, "Echap" presses Escape,
// anything else clicks the button with that caption.
void RepondSelon(const QString& reponse, BoiteVue* vue = nullptr);

// Building blocks for actions.
void Clique(QWidget* modal, const QString& texteBouton); // mouse click on the button with that caption
void Tape(QWidget* modal, Qt::Key touche, Qt::KeyboardModifiers modificateurs = {}); // to the focus
void Ferme(QWidget* modal); // a close from the title bar

// True when every armed answer has run and no unexpected box appeared; Rapport() says what went wrong.
bool ToutRepondu();
QString Rapport();
// Forgets pending answers and past problems (between test functions), and sets the grace back.
void Oublie();
// How long a modal box no answer awaits is left alone before it is noted and closed (3 s until Oublie());
// 0 for a test that answers none of its boxes itself.
void Grace(qint64 ms);
// For cleanup(): Rapport() when something went wrong, else an empty string; then forgets, as Oublie().
QString Bilan();

} // namespace aide

#define AIDE_VERIFIE_REPONSES() QVERIFY2(aide::ToutRepondu(), qPrintable(aide::Rapport()))
