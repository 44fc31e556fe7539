// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plateforme {

// Makes the word list tell assistive technologies that it takes several words at once when it does:
// Qt 6.4's own list interface never says so. Installed once by the application.
void InstalleAccesListe();

} // namespace plateforme
