# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCES=... -P agrements.cmake: the window's extras (src/app) are given what they need of the
# window and never reach back into it: none of their files includes FariboleurMF.h.
foreach(piece FariboleurAgrements Touches PlaceFenetre Depots Parcours)
    foreach(suffixe h cpp)
        set(fichier ${SOURCES}/src/app/${piece}.${suffixe})
        if(NOT EXISTS ${fichier})
            message(FATAL_ERROR "${fichier} n'existe plus")
        endif()
        file(STRINGS ${fichier} inclusions REGEX "^#include[ \t]+[\"<].*FariboleurMF\\.h[\">]")
        if(inclusions)
            message(FATAL_ERROR "${piece}.${suffixe} inclut la fenêtre : ${inclusions}")
        endif()
    endforeach()
endforeach()
