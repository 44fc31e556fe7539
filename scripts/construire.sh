#!/usr/bin/env bash
# Configures and builds into build/ (after installing what is missing): scripts/construire.sh [cible...]
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/dependances.sh"
cmake -S "$racine" -B "$racine/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cibles=()
for cible in "$@"; do
    cibles+=(--target "$cible")
done
cmake --build "$racine/build" --parallel "$(nproc)" "${cibles[@]}"
