#!/usr/bin/env bash
# Builds everything and runs the whole test suite, then the core tests and the memo's (the pane keeps its
# own byte offsets) again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/construire.sh"
(cd "$racine/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)")

cmake -S "$racine" -B "$racine/build-san" -DCMAKE_BUILD_TYPE=Debug -DFARIBOLEUR_SANITIZE=ON \
    -DFARIBOLEUR_BENCH=OFF >/dev/null
cibles=(--target fariboler --target tst_plateforme_memo --target tst_plateforme_memomodele)
for source in "$racine"/tests/tst_noyau_*.cpp "$racine"/tests/tst_cli_*.cpp; do
    cibles+=(--target "$(basename "$source" .cpp)")
done
cmake --build "$racine/build-san" --parallel "$(nproc)" "${cibles[@]}"
(cd "$racine/build-san" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" \
    -L 'noyau|cli' && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -R '^tst_plateforme_memo(modele)?$')
