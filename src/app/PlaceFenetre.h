// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QSettings;
class QWidget;

// The window's place on the screen, kept across runs with the other settings: where it opens, how it
// moves back onto the available area once its frame is known, and the settings file, written when the
// window closes or a setting changes.
class PlaceFenetre : public QObject {
    Q_OBJECT
public:
    // fenetre: the window placed and watched.
    PlaceFenetre(QWidget* fenetre, QObject* parent);

    // Whether the window reads and writes its settings (place, size, the walk's display). The program
    // turns it on; tests that do not ask for it leave the user's settings alone.
    static void ActiveReglages(bool actif);
    static bool ReglagesActifs();
    // The settings file: fariboleur/fariboleur.conf in the desktop's config folder.
    static QString FichierReglages();

    // The place the window opens at: the remembered one when it is still on a screen, otherwise the
    // stored form's; in both cases moved into the available area of its screen, and shrunk to it when
    // larger.
    void PlaceAuDemarrage();
    // Moves a frame of that size and place into zone: whole when it fits, shrunk to the zone's size where
    // it is larger.
    static QRect DansZone(const QRect& cadre, const QRect& zone);

    // Words cut also at every script's spaces and punctuation (the Options window's box).
    bool SeparateursUnicode() const noexcept { return m_separateursUnicode; }
    void SetSeparateursUnicode(bool unicode);

    // Another room's settings, written with the window's each time they are written.
    void AjouteReglages(std::function<void(QSettings&)> ecrit);
    // Writes every setting now (when settings are on).
    void Enregistre();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void Recale();

    QWidget* m_fenetre;
    bool m_separateursUnicode = false;
    bool m_place = false; // placed once shown, with its frame
    QRect m_normale;      // frame top left and client size, when neither maximised nor minimised
    QSize m_voulue;       // the client size asked for at the start, before the screen bounds it
    QMargins m_cadre;     // the frame the window was last fitted with
    std::vector<std::function<void(QSettings&)>> m_autres;
};
