#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Le Fariboleur 2, building it first when the build is missing or older than the sources.
# Packages are checked and the build configured only when there is no build yet or a build fails, so that
# an up-to-date program starts about as fast as build/src/app/fariboleur itself.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
programme="$racine/build/src/app/fariboleur"
# Touched after each build that succeeded: a change that leaves the program as it was is not rebuilt again.
repere="$racine/build/.lancer-a-jour"

# Up to date: no source file, folder (a file added or removed) or build file newer than the last build.
a_jour() {
    [ -x "$programme" ] && [ -f "$repere" ] || return 1
    [ -z "$(find "$racine/src" "$racine/cmake" "$racine/translations" "$racine/CMakeLists.txt" \
        "$racine/CMakePresets.json" -newer "$repere" -print -quit 2>/dev/null)" ]
}

if ! a_jour; then
    # Dated before the build: a source changed while it runs is seen at the next start.
    mkdir -p "$racine/build"
    touch "$repere.nouveau"
    if [ ! -f "$racine/build/CMakeCache.txt" ] ||
        ! (cd "$racine" && cmake --build --preset release --parallel "$(nproc)" --target fariboleur); then
        bash "$racine/scripts/construire.sh" fariboleur
    fi
    mv "$repere.nouveau" "$repere"
fi
exec "$programme" "$@"
