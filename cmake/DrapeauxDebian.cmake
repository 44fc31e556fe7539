# SPDX-License-Identifier: GPL-3.0-or-later
# The flags a Debian package is built with, from dpkg-buildflags, with every hardening feature (stack
# protector, fortified functions, read-only relocations bound at start, position-independent programs).
# Only for the package (the paquet preset): the benchmarks measure the plain release build.
include_guard(GLOBAL)

option(FARIBOLEUR_DRAPEAUX_DEBIAN "Build with the flags of dpkg-buildflags (hardening=+all)" OFF)
if(NOT FARIBOLEUR_DRAPEAUX_DEBIAN)
    return()
endif()

find_program(FARIBOLEUR_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT FARIBOLEUR_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "FARIBOLEUR_DRAPEAUX_DEBIAN needs dpkg-buildflags (package dpkg-dev)")
endif()

# Options the packager sets in the environment come after ours, so they win.
set(options "hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}")
foreach(nom CPPFLAGS CXXFLAGS LDFLAGS)
    # From the source folder, whose path dpkg-buildflags maps to "." in the debug information.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${options}"
                            ${FARIBOLEUR_DPKG_BUILDFLAGS} --get ${nom}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE ${nom}
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# CMake has no place for the preprocessor's flags: they go with the compiler's, as debhelper does.
string(APPEND CMAKE_CXX_FLAGS " ${CPPFLAGS} ${CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${LDFLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${LDFLAGS}")
message(STATUS "Drapeaux de dpkg-buildflags : ${CPPFLAGS} ${CXXFLAGS} ${LDFLAGS}")
