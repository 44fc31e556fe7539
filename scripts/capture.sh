#!/usr/bin/env bash
# Takes a screenshot of the window under Xvfb: scripts/capture.sh [image.png]
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
image=${1:-$racine/docs/fenetre.png}
FARIBOLEUR_CAPTURE=1 bash "$racine/scripts/dependances.sh"
bash "$racine/scripts/construire.sh" fariboleur
mkdir -p "$(dirname "$image")"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" &
    programme=$!
    sleep 3
    import -window root "$2"
    kill $programme
' capture "$racine/build/src/app/fariboleur" "$image"
echo "$image"
