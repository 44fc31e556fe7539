#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and starts Le Fariboleur 2.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
bash "$racine/scripts/construire.sh" fariboleur
exec "$racine/build/src/app/fariboleur" "$@"
