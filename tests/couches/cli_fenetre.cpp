// Must not compile: the command line sees the core, not the window.
#include "noyau/texte.h"

#include "FariboleurMF.h"
