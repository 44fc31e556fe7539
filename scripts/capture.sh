#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes a screenshot of the window under Xvfb: scripts/capture.sh [image.png]. Qt's scale variables
# (QT_SCALE_FACTOR, QT_FONT_DPI) pass through to the program.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
image=${1:-$racine/docs/fenetre.png}
FARIBOLEUR_CAPTURE=1 bash "$racine/scripts/dependances.sh"
bash "$racine/scripts/construire.sh" fariboleur
mkdir -p "$(dirname "$image")"
# A screen large enough for the window at 200 %; only the window is kept.
xvfb-run -a -s "-screen 0 2400x1600x24" bash -c '
    "$1" &
    programme=$!
    sleep 3
    import -window "Le Fariboleur 2" "$2"
    kill $programme
' capture "$racine/build/src/app/fariboleur" "$image"
echo "$image"
