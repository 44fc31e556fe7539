# SPDX-License-Identifier: GPL-3.0-or-later
# Each layer is seen by the others through a folder that holds only that layer's headers (a link to its
# sources), so an include that goes against the layering cannot be found.
include_guard(GLOBAL)

get_filename_component(FARIBOLEUR_DEPOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# fariboleur_racine(cible nom [dossier]): cible, and whatever links it, includes "nom/…" from dossier
# (src/nom by default) and sees nothing beside it.
function(fariboleur_racine cible nom)
    set(dossier ${FARIBOLEUR_DEPOT}/src/${nom})
    if(ARGC GREATER 2)
        set(dossier ${ARGV2})
    endif()
    set(racine ${CMAKE_BINARY_DIR}/racines/${nom})
    if(NOT EXISTS ${racine}/${nom})
        file(MAKE_DIRECTORY ${racine})
        file(CREATE_LINK ${dossier} ${racine}/${nom} SYMBOLIC)
    endif()
    get_target_property(type ${cible} TYPE)
    if(type STREQUAL INTERFACE_LIBRARY)
        target_include_directories(${cible} INTERFACE ${racine})
    else()
        target_include_directories(${cible} PUBLIC ${racine})
    endif()
endfunction()
