#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the window holding texts in other scripts (exemples/russe.txt, grec.txt, polonais.txt,
# chinois.txt, arabe.txt, hindi.txt) with the words it made of them, at 100 % and 200 %, under Xvfb with
# openbox: docs/ecriture-<texte>-<n>.png. scripts/capture_ecritures.sh [seconds of generation, 15 by default]
# [texts, all six by default]
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
duree=${1:-15}
FARIBOLEUR_CAPTURE=1 bash "$racine/scripts/dependances.sh"
bash "$racine/scripts/construire.sh" fariboleur
textes=${2:-russe grec polonais chinois arabe hindi}
for texte in $textes; do
    for echelle in 1 2; do
        image="$racine/docs/ecriture-$texte-$((echelle * 100)).png"
        QT_SCALE_FACTOR=$echelle xvfb-run -a -s "-screen 0 2400x1600x24" bash -c '
            openbox & gestionnaire=$!
            sleep 1
            "$1" "$2" & programme=$!
            sleep 4
            # The focus goes from the pane to the list, where Enter starts the generation.
            fenetre=$(xdotool search --sync --onlyvisible --name "Le Fariboleur 2" | head -1)
            xdotool windowactivate --sync "$fenetre"
            xdotool key Tab sleep 0.3 key Return
            # Every second the random-position button, so that the words come from all over the text.
            for ((s = 0; s < $4; s++)); do
                sleep 1
                xdotool mousemove --window "$fenetre" $((578 * $5)) $((280 * $5)) click 1
            done
            xdotool mousemove --window "$fenetre" 0 0
            sleep 0.6
            import -window "$fenetre" "$3"
            kill $programme $gestionnaire
        ' capture "$racine/build/src/app/fariboleur" "$racine/exemples/$texte.txt" "$image" "$duree" "$echelle"
        # Small files: 128 colours are enough for text and glyphs.
        convert "$image" -strip -colors 128 "PNG8:$image"
        echo "$image"
    done
done
