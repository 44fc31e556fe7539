// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace plateforme {

// What assistive technologies are told of the forms beyond Qt's own view: a window that is a plain widget
// is a frame; a label (Etiquette) is static text tied to the control it names (label-for, labelled-by);
// a button says the key that presses it. Installed once by the application.
void InstalleAccesControles();

// The key that presses bouton anywhere in its window, as assistive technologies read it ("F5").
void FixeToucheAccessible(QWidget* bouton, const QString& touche);

} // namespace plateforme
