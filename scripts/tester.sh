#!/usr/bin/env bash
# Builds everything and runs the whole test suite, then the core tests and the memo's (the pane keeps its
# own byte offsets) again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/dependances.sh" tests
bash "$racine/scripts/construire.sh"
cd "$racine"
ctest --preset release --parallel "$(nproc)"

cmake --preset asan -DFARIBOLEUR_WERROR="${FARIBOLEUR_WERROR:-OFF}" >/dev/null
cibles=(--target fariboler --target tst_plateforme_memo)
for source in "$racine"/tests/tst_noyau_*.cpp "$racine"/tests/tst_cli_*.cpp; do
    cibles+=(--target "$(basename "$source" .cpp)")
done
cmake --build --preset asan --parallel "$(nproc)" "${cibles[@]}"
ctest --preset asan --parallel "$(nproc)" -L 'noyau|cli'
ctest --preset asan -R '^tst_plateforme_memo$'
