// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class QAbstractButton;
class QMenu;
class QSettings;
class TFariboleurForm;

namespace noyau {
struct PasGenere;
}

// What the main window offers beyond its stored form: every command from the keyboard, its place on the
// screen kept across runs, files dropped on it, the help box, and the generator's walk shown in the pane.
// It belongs to the window and watches its events.
class Agrements : public QObject {
    Q_OBJECT
public:
    explicit Agrements(TFariboleurForm* fenetre);
    ~Agrements() override;

    // One key of the window: its text as shown in hints and help, what it does, and the button it
    // presses, or else its action (help, undo, redo, quit). A key whose button is hidden does nothing.
    struct Raccourci {
        QKeySequence touche;
        QString texte;
        QString description;
        QAbstractButton* bouton = nullptr;
        std::function<void()> action = {};
    };
    const std::vector<Raccourci>& Raccourcis() const noexcept { return m_raccourcis; }

    // Whether the window reads and writes its settings (place, size, the walk's display). The program
    // turns it on; tests that do not ask for it leave the user's settings alone.
    static void ActiveReglages(bool actif);
    // The settings file: fariboleur/fariboleur.conf in the desktop's config folder.
    static QString FichierReglages();

    // The place the window opens at: the remembered one when it is still on a screen, otherwise the
    // stored form's; in both cases moved into the available area of its screen, and shrunk to it when
    // larger.
    void PlaceAuDemarrage();
    // Moves a frame of that size and place into zone: whole when it fits, shrunk to the zone's size where
    // it is larger.
    static QRect DansZone(const QRect& cadre, const QRect& zone);

    // After each generation step: the first place of a new word, the walk's marks, the view.
    void ApresPas(const noyau::PasGenere& pas);
    // The same for a step on characters (a UTF-8 text): lettres, how many letters the word has; octet, the
    // pane's offset of a 1-based position.
    void ApresPas(const noyau::PasGenere& pas, std::size_t lettres,
                  const std::function<std::size_t(std::int32_t)>& octet);

    bool MontreParcours() const noexcept { return m_montre; }
    void SetMontreParcours(bool montre);
    bool SuitParcours() const noexcept { return m_suit; }
    void SetSuitParcours(bool suit);
    // Words cut also at every script's spaces and punctuation (the Options window's box).
    bool SeparateursUnicode() const noexcept { return m_separateursUnicode; }
    void SetSeparateursUnicode(bool unicode);
    // The position where a listed word was first found in the text as it stands, 0 when unknown (never
    // found, or found in a text since changed or replaced).
    std::int32_t PremierePosition(const std::string& mot) const;
    // With the walk shown, the word's letters where it was first found, marked and brought into view.
    void MontrePremierePlace(const std::string& mot);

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
    void InstalleRaccourcis();
    bool ToucheAnnulation(QObject* objet, QEvent* e);
    void CompleteMenu(QMenu* menu);
    void Enregistre();
    void Recale();
    bool DepotFichier(QEvent* e);

    TFariboleurForm* m_fenetre;
    std::vector<Raccourci> m_raccourcis;
    bool m_montre = false;
    bool m_suit = false;
    bool m_separateursUnicode = false;
    bool m_place = false; // placed once shown, with its frame
    QRect m_normale;      // frame top left and client size, when neither maximised nor minimised
    QSize m_voulue;       // the client size asked for at the start, before the screen bounds it
    QMargins m_cadre;     // the frame the window was last fitted with
    // Where each listed word was first found: its position, the pane's offsets of its letters, and the
    // version of the text it was found in.
    struct PremierePlace {
        std::int32_t position = 0;
        std::vector<std::size_t> lettres;
        std::uint64_t version = 0;
    };
    const PremierePlace* Premiere(const std::string& mot) const;
    std::unordered_map<std::string, PremierePlace> m_premieres;
};
