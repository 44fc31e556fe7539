# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DLUPDATE=... -DSOURCES=... -DTRAVAIL=... -P traductions.cmake: the English translation covers
# every text the window's sources mark. lupdate updates a copy of the .ts from the sources as they are; a
# text without its English is left "unfinished" there.
file(MAKE_DIRECTORY ${TRAVAIL})
configure_file(${SOURCES}/translations/fariboleur_en.ts ${TRAVAIL}/fariboleur_en.ts COPYONLY)
execute_process(COMMAND ${LUPDATE} -silent -source-language fr_FR -locations none -no-obsolete
                        ${SOURCES}/src/app ${SOURCES}/src/plateforme -ts ${TRAVAIL}/fariboleur_en.ts
                RESULT_VARIABLE resultat)
if(NOT resultat EQUAL 0)
    message(FATAL_ERROR "lupdate a échoué (${resultat})")
endif()
file(READ ${TRAVAIL}/fariboleur_en.ts ts)
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation type=\"unfinished\"" manquants "${ts}")
list(LENGTH manquants nombre)
if(nombre GREATER 0)
    string(REPLACE ";" "\n" liste "${manquants}")
    message(FATAL_ERROR "${nombre} texte(s) sans anglais (cmake --build build --target update_translations, "
                        "puis linguist translations/fariboleur_en.ts) :\n${liste}")
endif()
