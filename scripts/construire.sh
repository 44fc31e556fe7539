#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds into build/ with the release preset (after installing what is missing):
# scripts/construire.sh [cible...]. FARIBOLEUR_WERROR=ON makes warnings errors; FARIBOLEUR_DRAPEAUX_DEBIAN=ON
# builds with the flags of dpkg-buildflags, as the package is (scripts/tester.sh).
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/dependances.sh"
cd "$racine"
cmake --preset release -DFARIBOLEUR_WERROR="${FARIBOLEUR_WERROR:-OFF}" \
    -DFARIBOLEUR_DRAPEAUX_DEBIAN="${FARIBOLEUR_DRAPEAUX_DEBIAN:-OFF}" >/dev/null
cibles=()
for cible in "$@"; do
    cibles+=(--target "$cible")
done
cmake --build --preset release --parallel "$(nproc)" "${cibles[@]}"
