#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs the whole test suite with GCC, then builds and runs it again with clang (the
# package's checks aside: the package is GCC's), then the core tests and the memo's (the pane keeps its own
# byte offsets) again under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a
# short while (built with clang). FARIBOLEUR_WERROR=ON makes every compiler's warnings errors.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
werror=-DFARIBOLEUR_WERROR="${FARIBOLEUR_WERROR:-OFF}"
bash "$racine/scripts/dependances.sh" tests
bash "$racine/scripts/construire.sh"
cd "$racine"
ctest --preset release --parallel "$(nproc)"

cmake --preset clang-release "$werror" >/dev/null
cmake --build --preset clang-release --parallel "$(nproc)"
ctest --preset clang-release --parallel "$(nproc)"

cmake --preset asan "$werror" >/dev/null
cibles=(--target fariboler --target tst_plateforme_memo --target tst_plateforme_memomodele)
for source in "$racine"/tests/tst_noyau_*.cpp "$racine"/tests/tst_cli_*.cpp; do
    cibles+=(--target "$(basename "$source" .cpp)")
done
cmake --build --preset asan --parallel "$(nproc)" "${cibles[@]}"
ctest --preset asan --parallel "$(nproc)" -L 'noyau|cli'
ctest --preset asan -R '^tst_plateforme_memo(modele)?$'

CXX=clang++ cmake -S "$racine/fuzz" -B "$racine/build-fuzz" "$werror" >/dev/null
cmake --build "$racine/build-fuzz" --parallel "$(nproc)"
(cd "$racine/build-fuzz" && ctest --output-on-failure --parallel "$(nproc)" -L fuzz)
