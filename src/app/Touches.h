// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QWidget;

namespace plateforme {
class ListeBoite;
class MemoSource;
} // namespace plateforme

// The window's keys: every command from the keyboard, undo and redo whatever control has the focus, and
// the help box that lists them.
class Touches : public QObject {
    Q_OBJECT
public:
    // One key of the window: its text as shown in hints and help, what it does, and the button it
    // presses, or else its action (help, undo, redo, quit). A key whose button is hidden does nothing.
    struct Raccourci {
        QKeySequence touche;
        QString texte;
        QString description;
        QAbstractButton* bouton = nullptr;
        std::function<void()> action = {};
    };
    // The buttons the keys press.
    struct Boutons {
        QAbstractButton* ouvrir;
        QAbstractButton* sauverTexte;
        QAbstractButton* sauverMots;
        QAbstractButton* fariboler;
        QAbstractButton* stopper;
        QAbstractButton* hasard;
        QAbstractButton* melanger;
        QAbstractButton* ajouter;
        QAbstractButton* supprimer;
        QAbstractButton* purger;
        QAbstractButton* options;
    };

    // fenetre: where the keys act, the help box's parent, what Ctrl+Q closes; memo and liste: the
    // controls whose histories undo and redo take from.
    Touches(QWidget* fenetre, plateforme::MemoSource* memo, plateforme::ListeBoite* liste,
            const Boutons& boutons, QObject* parent);

    const std::vector<Raccourci>& Raccourcis() const noexcept { return m_raccourcis; }

    // Undo and redo for the whole window, whatever control has the focus: the most recent step of the
    // pane's history and the list's is undone first, and redone in the reverse order.
    void AnnuleDernier();
    void RetablitDernier();

    // The help box (F1): version, licence, the walk in three lines, the keys, the manual pages.
    void MontreAide();
    // Its text, as rich text.
    QString TexteAide() const;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void Installe(const Boutons& b);
    bool ToucheAnnulation(QObject* objet, QEvent* e);

    QWidget* m_fenetre;
    plateforme::MemoSource* m_memo;
    plateforme::ListeBoite* m_liste;
    std::vector<Raccourci> m_raccourcis;
};
