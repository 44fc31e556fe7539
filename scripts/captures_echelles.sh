#!/usr/bin/env bash
# Screenshots of the window at 100, 125, 150 and 200 % under Xvfb, into docs/fenetre-NNN.png.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
FARIBOLEUR_CAPTURE=1 bash "$racine/scripts/dependances.sh"
bash "$racine/scripts/construire.sh" fariboleur
mkdir -p "$racine/docs"
# 125 % as a font resolution (Qt turns it into a ratio of 1.25), 150 and 200 % as scale factors.
for reglage in "100|" "125|QT_FONT_DPI=120" "150|QT_SCALE_FACTOR=1.5" "200|QT_SCALE_FACTOR=2"; do
    pourcent=${reglage%%|*}
    variable=${reglage#*|}
    image="$racine/docs/fenetre-$pourcent.png"
    env $variable xvfb-run -a -s "-screen 0 2400x1600x24" bash -c '
        "$1" &
        programme=$!
        sleep 3
        import -window "Le Fariboleur 2" "$2"
        kill $programme
    ' capture "$racine/build/src/app/fariboleur" "$image"
    echo "$image"
done
