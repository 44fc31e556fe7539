// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the command line sees the core, not the window.
#include "noyau/texte.h"

#include "FariboleurMF.h"
