#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the installed PNG icons from the SVG (rsvg-convert, package librsvg2-bin). The PNGs are kept in the
# tree, so that neither the build nor a packager needs a drawing tool; run this after changing the SVG.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
icones=$racine/data/icones
svg=$icones/fr.fariboleur.Fariboleur.svg
for taille in 16 22 24 32 48 64 128 256; do
    mkdir -p "$icones/$taille"
    rsvg-convert --width "$taille" --height "$taille" --output "$icones/$taille/$(basename "$svg" .svg).png" "$svg"
done
