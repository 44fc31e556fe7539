// Must not compile: the core is standard C++ only.
#include "noyau/texte.h"

#include <QString>
