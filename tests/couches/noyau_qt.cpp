// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the core is standard C++ only.
#include "noyau/texte.h"

#include <QString>
