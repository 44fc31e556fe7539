// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the core sees no header of the form layer.
#include "noyau/texte.h"

#include "plateforme/controles/etiquette.h"
