#pragma once

#include <QFont>

class QWidget;

// Forms are stored at 120 pixels per inch, where the window font is 16 pixels high; fonts are stored in
// points at that resolution.
namespace plateforme {

// The window font: "MS Sans Serif", 13 pixels.
QFont PoliceFenetre();

// The screen's factor: the window font's text height here over 16.
double EchelleEcran();

// Turns the stored point sizes of racine and its children into pixels at 120 pixels per inch and scales
// fonts, positions and sizes by echelle, once.
void AdapteFiche(QWidget* racine, double echelle);

} // namespace plateforme
