# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files, before it makes the package: the programs lose their .comment section
# (the compilers' version strings, of no use at run time), as dh_strip does for a Debian package.
file(GLOB_RECURSE fichiers LIST_DIRECTORIES false ${CPACK_TEMPORARY_DIRECTORY}/*)
foreach(fichier ${fichiers})
    if(IS_SYMLINK ${fichier})
        continue()
    endif()
    file(READ ${fichier} entete LIMIT 4 HEX)
    if(entete STREQUAL "7f454c46")
        execute_process(COMMAND ${CPACK_FARIBOLEUR_OBJCOPY} --remove-section=.comment ${fichier}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
