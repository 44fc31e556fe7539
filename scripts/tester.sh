#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with GCC and the flags a Debian package is built with (dpkg-buildflags), and runs the
# whole test suite there, the package's checks included: the package is made from that same build. Then
# builds everything again with clang under AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test there too (the package's checks aside), then each fuzz target for a short while (built with clang).
# FARIBOLEUR_WERROR=ON makes every compiler's warnings errors.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
werror=-DFARIBOLEUR_WERROR="${FARIBOLEUR_WERROR:-OFF}"
bash "$racine/scripts/dependances.sh" tests
# ccache, when there, also keeps the units built on the tests' precompiled headers given this sloppiness.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
FARIBOLEUR_DRAPEAUX_DEBIAN=ON bash "$racine/scripts/construire.sh"
cd "$racine"
ctest --preset release --parallel "$(nproc)"

cmake --preset asan "$werror" >/dev/null
cmake --build --preset asan --parallel "$(nproc)"
ctest --preset asan --parallel "$(nproc)"

CXX=clang++ cmake -S "$racine/fuzz" -B "$racine/build-fuzz" "$werror" >/dev/null
cmake --build "$racine/build-fuzz" --parallel "$(nproc)"
(cd "$racine/build-fuzz" && ctest --output-on-failure --parallel "$(nproc)" -L fuzz)
