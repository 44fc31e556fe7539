# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by CPack from the same installation rules: cpack -G DEB in the build folder of the
# paquet preset, whose programs have the flags of dpkg-buildflags (cmake/DrapeauxDebian.cmake).
set(FARIBOLEUR_MAINTAINER "Mainteneurs du Fariboleur <maintainers@users.noreply.c-seed-3f6c8a17.example>"
    CACHE STRING "Maintainer written into the package")

set(CPACK_PACKAGE_NAME fariboleur)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${FARIBOLEUR_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_FARIBOLEUR_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PaquetSansCommentaire.cmake)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FARIBOLEUR_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window runs without them (another font, English file dialogs), so Recommends, which apt installs.
# The fonts and libthai let texts in other scripts show as their readers read them (see dependances.sh).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-wine, qt6-translations-l10n, fonts-noto-core, fonts-wqy-microhei, fonts-noto-color-emoji, libthai0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Synopsis, then the long description; CPack indents its lines and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "inventeur de mots à partir d'un texte source
Le Fariboleur parcourt un texte source lettre à lettre et, toutes les
demi-secondes, invente un pseudo-mot dont les suites de lettres sont
empruntées à ce texte ; chaque nouveau mot assez long est ajouté une seule
fois, en minuscules, à une liste.

La fenêtre (fariboleur) permet aussi d'ouvrir, d'ajouter et de sauver des
textes, de sauver la liste des mots, de mélanger les mots du texte et de
choisir la longueur minimale des mots. La commande fariboler produit d'un
coup une liste de mots à partir d'un fichier texte.")

include(CPack)
