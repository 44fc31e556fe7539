// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <functional>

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
QFont PoliceFenetre(const QScreen* ecran = nullptr);

// The screen's factor: the window font's text height there, in device-independent pixels, over 16.
double EchelleEcran(const QScreen* ecran = nullptr);

// Scales the stored positions, sizes and fonts of racine and its children to ecran. Re-applied on
// another screen, it starts again from the stored form. Returns racine's scaled size.
QSize AdapteFiche(QWidget* racine, const QScreen* ecran = nullptr);

// Calls quand whenever the window of fenetre moves to another screen or its screen changes resolution.
void SuitEcran(QWidget* fenetre, std::function<void()> quand);

} // namespace plateforme
