# SPDX-License-Identifier: GPL-3.0-or-later
# The warnings every target of ours is built with, shared by the main project and the fuzz project: link
# fariboleur_avertissements. Also Qt's strictness settings, which cost nothing where Qt is not used.
include_guard(GLOBAL)

option(FARIBOLEUR_WERROR "Treat compiler warnings as errors" OFF)

add_library(fariboleur_avertissements INTERFACE)
target_compile_options(fariboleur_avertissements INTERFACE -Wall -Wextra -Wpedantic
                                                           $<$<BOOL:${FARIBOLEUR_WERROR}>:-Werror>)
target_compile_definitions(
    fariboleur_avertissements
    INTERFACE QT_NO_CAST_TO_ASCII
              QT_NO_CAST_FROM_BYTEARRAY
              QT_NO_FOREACH
              QT_NO_JAVA_STYLE_ITERATORS
              QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
              QT_NO_URL_CAST_FROM_STRING
              QT_DISABLE_DEPRECATED_BEFORE=0x060400)
# The program's own sources, but not the tests, whose Qt Test classes use the usual "private slots:" and
# plain literals for expected texts.
add_library(fariboleur_qt_strict INTERFACE)
target_compile_definitions(fariboleur_qt_strict INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)
