// SPDX-License-Identifier: GPL-3.0-or-later
#include "Touches.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include "PlaceFenetre.h"
#include "plateforme/boites/garde.h"
#include "plateforme/controles/accescontroles.h"
#include "plateforme/fiche.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"

#ifndef FARIBOLEUR_VERSION
// Gives the window its keyboard commands, a single undo order across the text pane and the word
// list, and the help box. Installe fills the table m_raccourcis, which both creates the shortcuts
// and supplies the key list in TexteAide. Undo and redo keys pressed in the pane or the list are
// caught by the event filter, while elsewhere in the window the shortcuts call the same
// AnnuleDernier and RetablitDernier. These two compare the ranks given by both widgets to choose
// which one acts. Without a version defined by the build, the help shows a question mark.
#define FARIBOLEUR_VERSION "?"
#endif

Touches::Touches(QWidget* fenetre, plateforme::MemoSource* memo, plateforme::ListeBoite* liste,
                 const Boutons& boutons, QObject* parent)
    : QObject(parent), m_fenetre(fenetre), m_memo(memo), m_liste(liste) {
    memo->installEventFilter(this);
    Installe(boutons);
}

// Each row has either a button to click or, with nullptr in its place, an action to run. To be
// called once only: a second call would make every key ambiguous between two shortcuts and add the
// key to the tooltips again.
void Touches::Installe(const Boutons& b) {
    QWidget* f = m_fenetre;
    // Desktop keys where one exists. Everything else is Alt and a letter of the command's name, never
    // S, Delete or F4 with any modifier: released in the list, those delete the selected word. So the
    // source is saved with Alt+T (texte), not Ctrl+S.
    m_raccourcis = {
        {QKeySequence(Qt::Key_F1), QStringLiteral("F1"), QCoreApplication::translate("Agrements", "Aide"),
         nullptr, [this] { MontreAide(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("Ctrl+O"),
         QCoreApplication::translate("Agrements", "Ouvrir un fichier (ou l'ajouter au texte)"), b.ouvrir},
        {QKeySequence(Qt::ALT | Qt::Key_T), QStringLiteral("Alt+T"),
         QCoreApplication::translate("Agrements", "Sauver le texte source"), b.sauverTexte},
        {QKeySequence(Qt::ALT | Qt::Key_L), QStringLiteral("Alt+L"),
         QCoreApplication::translate("Agrements", "Sauver la liste des mots"), b.sauverMots},
        {QKeySequence(Qt::Key_F5), QStringLiteral("F5"),
         QCoreApplication::translate("Agrements", "Fariboler"), b.fariboler},
        {QKeySequence(Qt::Key_Escape), QCoreApplication::translate("Agrements", "Échap"),
         QCoreApplication::translate("Agrements", "Stopper le faribolage"), b.stopper},
        {QKeySequence(Qt::ALT | Qt::Key_H), QStringLiteral("Alt+H"),
         QCoreApplication::translate("Agrements", "Position au hasard dans le texte"), b.hasard},
        {QKeySequence(Qt::ALT | Qt::Key_M), QStringLiteral("Alt+M"),
         QCoreApplication::translate("Agrements", "Mélanger les mots du texte"), b.melanger},
        {QKeySequence(Qt::ALT | Qt::Key_A), QStringLiteral("Alt+A"),
         QCoreApplication::translate("Agrements", "Ajouter les mots sélectionnés au texte"), b.ajouter},
        {QKeySequence(Qt::ALT | Qt::Key_X), QStringLiteral("Alt+X"),
         QCoreApplication::translate("Agrements", "Supprimer les mots sélectionnés (ou Suppr dans la liste)"),
         b.supprimer},
        {QKeySequence(Qt::ALT | Qt::Key_P), QStringLiteral("Alt+P"),
         QCoreApplication::translate("Agrements", "Purger la liste"), b.purger},
        {QKeySequence(Qt::ALT | Qt::Key_O), QStringLiteral("Alt+O"),
         QCoreApplication::translate("Agrements", "Options"), b.options},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), QStringLiteral("Ctrl+Z"),
         QCoreApplication::translate("Agrements",
                                     "Annuler la dernière modification, du texte ou de la liste"),
         nullptr, [this] { AnnuleDernier(); }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
         QCoreApplication::translate("Agrements", "Ctrl+Maj+Z"),
         QCoreApplication::translate("Agrements", "Rétablir ce qui a été annulé"), nullptr,
         [this] { RetablitDernier(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QStringLiteral("Ctrl+Y"),
         QCoreApplication::translate("Agrements", "Rétablir ce qui a été annulé"), nullptr,
         [this] { RetablitDernier(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), QStringLiteral("Ctrl+Q"),
         QCoreApplication::translate("Agrements", "Quitter"), nullptr, [f] { f->close(); }},
    };
    for (const Raccourci& r : m_raccourcis) {
        auto* raccourci = new QShortcut(r.touche, f);
        // A key held down triggers its command once, not repeatedly.
        raccourci->setAutoRepeat(false);
        QAbstractButton* bouton = r.bouton;
        if (bouton != nullptr) {
            // The button's own click, at once, and only when the button is there to be clicked.
            QObject::connect(raccourci, &QShortcut::activated, bouton, [bouton] {
                // The visibility test matters because click() itself refuses only a disabled
                // button: a hidden one would still be actuated.
                if (bouton->isVisible() && bouton->isEnabled())
                    bouton->click();
            });
            plateforme::FixeToucheAccessible(bouton, r.touche.toString(QKeySequence::NativeText));
            // A button without a tooltip borrows its accessible name, so a button named Options
            // shows « Options (Alt+O) ».
            const QString bulle = bouton->toolTip().isEmpty() ? bouton->accessibleName() : bouton->toolTip();
            bouton->setToolTip(QCoreApplication::translate("Agrements", "%1 (%2)").arg(bulle, r.texte));
        } else {
            QObject::connect(raccourci, &QShortcut::activated, this, r.action);
        }
    }
    // The pane and the list take these keys before any window shortcut: they are routed here instead.
    m_liste->installEventFilter(this);
}

// Handles an undo or redo key meant for the pane or the list, and returns true when the event must
// go no further. The cast needs a key event, which eventFilter makes sure of before calling.
bool Touches::ToucheAnnulation(QObject* objet, QEvent* e) {
    if (objet != m_memo && objet != m_liste)
        return false;
    auto* touche = static_cast<QKeyEvent*>(e);
    // The keypad flag is dropped so that it cannot spoil the exact comparison with Ctrl.
    const auto mods = touche->modifiers() & ~Qt::KeypadModifier;
    const bool annule = touche->matches(QKeySequence::Undo);
    // Ctrl+Y is tested by hand because the platform's standard redo keys do not include it
    // everywhere.
    const bool retablit =
        touche->matches(QKeySequence::Redo) || (touche->key() == Qt::Key_Y && mods == Qt::ControlModifier);
    if (!annule && !retablit)
        return false;
    // Accepting the ShortcutOverride makes Qt send the key on as a KeyPress instead of firing the
    // window's shortcut. Only that KeyPress acts, so one press undoes one step, not two.
    touche->accept();
    if (e->type() == QEvent::KeyPress) {
        if (annule)
            AnnuleDernier();
        else
            RetablitDernier();
    }
    return true;
}

// Undoes the latest change, whichever widget it was made in. Ranks are compared across both, the
// higher being the more recent and 0 meaning nothing to undo: with 7 for the text and 5 for the
// list, the text goes first, then the list once the text's rank falls below 5.
void Touches::AnnuleDernier() {
    plateforme::MemoSource* memo = m_memo;
    plateforme::ListeBoite* liste = m_liste;
    const std::uint64_t texte = memo->RangAnnulation();
    const std::uint64_t mots = liste->RangAnnulation();
    if (texte == 0 && mots == 0)
        return;
    plateforme::Garde([&] {
        if (texte > mots)
            memo->undo();
        else
            liste->Annule();
    });
}

void Touches::RetablitDernier() {
    plateforme::MemoSource* memo = m_memo;
    plateforme::ListeBoite* liste = m_liste;
    // Undone most recent first, the steps come back oldest first: the lower rank.
    const std::uint64_t texte = memo->RangRetablissement();
    const std::uint64_t mots = liste->RangRetablissement();
    if (texte == 0 && mots == 0)
        return;
    plateforme::Garde([&] {
        // Zero has to be set aside before comparing, or a widget with nothing to redo would seem
        // to have the lowest rank. With 5 for the list and 7 for the text the list goes first;
        // with 0 for the list the text does.
        if (mots == 0 || (texte != 0 && texte < mots))
            memo->redo();
        else
            liste->Retablit();
    });
}

// Builds the help as rich text from the shortcut table, so a row added in Installe appears here
// without further work. Keys and descriptions are escaped, so a character such as < in a
// translation stays text.
QString Touches::TexteAide() const {
    // The keys stand in a column of their own, a gap away from what they do.
    const auto ligne = [](const QString& touche, const QString& description) {
        return QStringLiteral("<tr><td style=\"padding-right: 16px\"><b>%1</b></td><td>%2</td></tr>")
            .arg(touche.toHtmlEscaped(), description.toHtmlEscaped());
    };
    QString touches;
    for (const Raccourci& r : m_raccourcis)
        touches += ligne(r.texte, r.description);
    // These keys have no row in m_raccourcis, so their lines are added by hand.
    touches +=
        ligne(QCoreApplication::translate("Agrements", "Suppr, S, F4"),
              QCoreApplication::translate("Agrements", "dans la liste : supprimer le mot sélectionné"));
    touches += ligne(QCoreApplication::translate("Agrements", "Entrée"),
                     QCoreApplication::translate("Agrements", "dans la liste : fariboler"));
    touches += ligne(QCoreApplication::translate("Agrements", "Tab, Maj+Tab"),
                     QCoreApplication::translate("Agrements", "passer d'une commande à l'autre"));
    touches += ligne(QCoreApplication::translate("Agrements", "Espace"),
                     QCoreApplication::translate("Agrements", "sur un bouton : l'actionner"));
    // The three values go into a single arg() call, which replaces all markers in one pass: a
    // percent sign and digit inside the key table or the path is not taken for another marker.
    return QCoreApplication::translate(
               "Agrements",
               "<h3>Le Fariboleur 2, version %1</h3>"
               "<p>Le Fariboleur invente des mots en marchant dans un texte source :<br>"
               "de la lettre courante, il saute à la prochaine occurrence de la même lettre,<br>"
               "y prend la lettre qui la suit, et ainsi de suite jusqu'à un séparateur ;<br>"
               "chaque demi-seconde, un mot nouveau va dans la liste. Le menu du texte (clic droit) peut "
               "« Montrer le parcours ».</p>"
               "<table cellspacing=\"2\">%2</table>"
               "<p>Manuels : <code>man fariboleur</code> (la fenêtre) et <code>man fariboler</code> "
               "(la ligne de commande).<br>Réglages : <code>%3</code></p>"
               "<p>Logiciel libre, sous licence GNU GPL version 3 ou ultérieure, sans aucune garantie.</p>")
        .arg(QStringLiteral(FARIBOLEUR_VERSION), touches,
             QDir::toNativeSeparators(PlaceFenetre::FichierReglages()).toHtmlEscaped());
}

void Touches::MontreAide() {
    QDialog boite(m_fenetre);
    boite.setObjectName(QStringLiteral("BoiteAide"));
    boite.setWindowTitle(QCoreApplication::translate("Agrements", "Aide – Le Fariboleur 2"));
    // Made without a parent; the scroll area takes ownership of it in setWidget.
    auto* texte = new QLabel(TexteAide());
    texte->setTextFormat(Qt::RichText);
    texte->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texte->setContentsMargins(4, 4, 4, 4);
    // Measured before word wrap is turned on, while the hint still gives the width of the unbroken
    // lines.
    const QSize naturelle = texte->sizeHint();
    // On a small screen the text wraps to the box and scrolls in it; Fermer stays in reach.
    texte->setWordWrap(true);
    auto* defilement = new QScrollArea(&boite);
    defilement->setObjectName(QStringLiteral("defilement"));
    defilement->setWidget(texte);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    // No horizontal bar is needed, since the resizable widget wraps its text to the width
    // available.
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, &boite);
    boutons->button(QDialogButtonBox::Close)->setText(QCoreApplication::translate("Agrements", "Fermer"));
    // The Close button has the reject role, so a click on it arrives as rejected, not accepted.
    QObject::connect(boutons, &QDialogButtonBox::rejected, &boite, &QDialog::reject);
    auto* disposition = new QVBoxLayout(&boite);
    disposition->addWidget(defilement, 1);
    disposition->addWidget(boutons);
    const QMargins marges = disposition->contentsMargins();
    // The width leaves room for a vertical scroll bar, so that its appearance does not squeeze the
    // text: 600 of text, margins of 11 on each side and a bar of 14 make 636.
    const QSize voulue(naturelle.width() + marges.left() + marges.right() +
                           boite.style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                       naturelle.height() + marges.top() + marges.bottom() + disposition->spacing() +
                           boutons->sizeHint().height());
    // Bounded by the main window's screen, as the box has not been shown yet and has no place of
    // its own.
    boite.resize(voulue.boundedTo(plateforme::ZoneClient(&boite, m_fenetre->screen())));
    boutons->button(QDialogButtonBox::Close)->setFocus();
    boite.exec();
}

bool Touches::eventFilter(QObject* objet, QEvent* e) {
    // Both event kinds are needed: the first claims the key ahead of the shortcuts, the second
    // carries out the command. Other keys and events go on to their widget.
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) &&
        ToucheAnnulation(objet, e))
        return true;
    return QObject::eventFilter(objet, e);
}
