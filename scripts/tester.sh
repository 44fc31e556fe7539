#!/usr/bin/env bash
# Builds everything and runs the whole test suite, then the core tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/construire.sh"
(cd "$racine/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)")

cmake -S "$racine" -B "$racine/build-san" -DCMAKE_BUILD_TYPE=Debug -DFARIBOLEUR_SANITIZE=ON \
    -DFARIBOLEUR_GUI=OFF -DFARIBOLEUR_BENCH=OFF >/dev/null
cmake --build "$racine/build-san" --parallel "$(nproc)"
(cd "$racine/build-san" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" -L 'noyau|cli')
