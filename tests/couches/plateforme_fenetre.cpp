// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the form layer sees the core, not the forms built on it.
#include "noyau/texte.h"

#include "plateforme/controles/etiquette.h"

#include "FariboleurMF.h"
