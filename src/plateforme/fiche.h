// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QMargins>
#include <QSize>
#include <QString>
#include <functional>

class QApplication;
class QRect;
class QScreen;
class QWidget;

// Forms are stored at 120 pixels per inch, where the window font is 16 pixels high; fonts are stored in
// points at that resolution.
namespace plateforme {

// The families the window font is taken from: the bitmap one, drawn only at its own 13 pixels, and its
// scalable twin for every other screen. When neither exists, Qt's default sans stands in.
struct FamillesFenetre {
    QString bitmap = QStringLiteral("MS Sans Serif");
    QString vectorielle = QStringLiteral("Liberation Sans");
};
void FixeFamillesFenetre(const FamillesFenetre& familles);

// The window font's text height on ecran (the primary screen when null), in device pixels: 13 on a
// 96-dpi screen at a device pixel ratio of 1, in proportion to the logical resolution and the ratio
// elsewhere.
int HauteurTexte(const QScreen* ecran = nullptr);

// The window font on ecran: the bitmap strike where its 13 pixels are drawn as they are; elsewhere the
// scalable twin, sized so that its captions are as wide as the strike's would be at that text height.
// reduction (at most 1) draws it smaller, for a form shrunk to fit its screen.
QFont PoliceFenetre(const QScreen* ecran = nullptr, double reduction = 1.0);

// The screen's factor: the window font's text height there, in device-independent pixels, over 16.
double EchelleEcran(const QScreen* ecran = nullptr);

// Scales the stored positions, sizes and fonts of racine and its children to ecran. Re-applied on
// another screen, it starts again from the stored form. Returns racine's scaled size. With fenetre (the
// window racine fills), a form that would not fit in the available area of ecran with fenetre's frame is
// drawn at the largest scale that fits instead, its fonts and its glyphs following.
QSize AdapteFiche(QWidget* racine, const QScreen* ecran = nullptr, const QWidget* fenetre = nullptr);

// The scale AdapteFiche last drew racine at: the screen's factor, or less when the form had to shrink.
double EchelleFiche(const QWidget* racine);

// The frame a window manager usually adds, until a window's own is known.
inline constexpr QMargins CadreUsuel(4, 24, 4, 4);
// The frame of fenetre: its own once it has been shown with one, CadreUsuel before.
QMargins CadreDe(const QWidget* fenetre);
// The room the client area of fenetre has on ecran: the available area less the frame.
QSize ZoneClient(const QWidget* fenetre, const QScreen* ecran);

// Moves a frame into zone: whole when it fits, shrunk to the zone's size where it is larger.
QRect DansZone(const QRect& cadre, const QRect& zone);

// From now on, every window and dialog the program shows is brought inside the available area of its
// screen: moved, and shrunk where it is larger (as far as its minimum size allows).
void GardeFenetresDansEcran(QApplication& app);

// Calls quand whenever the window of fenetre moves to another screen or its screen changes resolution.
void SuitEcran(QWidget* fenetre, std::function<void()> quand);

} // namespace plateforme
