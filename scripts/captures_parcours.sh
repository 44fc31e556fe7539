#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the window while it generates with the walk shown, under Xvfb with a window manager:
# docs/parcours-100.png and docs/parcours-200.png, the help box (docs/aide.png), and the window opened on a
# 1366 x 768 screen at 125 % (docs/ecran-1366x768-125.png). Driven from the keyboard only (xdotool).
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
FARIBOLEUR_CAPTURE=1 bash "$racine/scripts/dependances.sh"
bash "$racine/scripts/construire.sh" fariboleur
programme=$racine/build/src/app/fariboleur
# The README in the 8-bit set the pane shows.
dossier=$(mktemp -d)
mkdir -p "$dossier/textes/exemples"
source_texte=$dossier/textes/exemples/fariboleur-README.txt
iconv -f UTF-8 -t WINDOWS-1252//TRANSLIT "$racine/README.md" >"$source_texte"
mkdir -p "$racine/docs"

# capture ÉCRAN IMAGE TOUCHES [variables...]: the window on a screen of that size; TOUCHES are typed
# (xdotool key) once it is shown; the shot is of the whole screen when IMAGE ends in -ecran.png.
capture() {
    local ecran=$1 image=$2 touches=$3
    shift 3
    local config
    config=$(mktemp -d)
    mkdir -p "$config/fariboleur"
    printf '[parcours]\nmontrer=true\nsuivre=true\n' >"$config/fariboleur/fariboleur.conf"
    xvfb-run -a -s "-screen 0 ${ecran}x24" env XDG_CONFIG_HOME="$config" "$@" bash -c '
        openbox >/dev/null 2>&1 &
        sleep 1
        "$1" "$2" &
        programme=$!
        sleep 3
        for t in $3; do xdotool key --clearmodifiers "$t"; sleep 0.3; done
        sleep 3
        case "$4" in
            *-ecran.png) import -window root "$4" ;;
            *aide.png) import -window "$(xdotool getactivewindow)" "$4" ;;
            *) import -window "Le Fariboleur 2" "$4" ;;
        esac
        kill $programme
    ' capture "$programme" "$source_texte" "$touches" "$image"
    rm -rf "$config"
    # Few colours: small files.
    convert "$image" -colors 64 PNG8:"$image"
}

capture 1600x1200 "$racine/docs/parcours-100.png" "F5"
capture 2400x1600 "$racine/docs/parcours-200.png" "F5" QT_SCALE_FACTOR=2
capture 1600x1200 "$racine/docs/aide.png" "F1"
capture 1366x768 "$racine/docs/ecran-1366x768-125-ecran.png" "" QT_SCALE_FACTOR=1.25
ls -l "$racine"/docs/parcours-*.png "$racine"/docs/aide.png "$racine"/docs/ecran-1366x768-125-ecran.png
