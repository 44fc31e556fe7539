#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the window at 100, 125, 150 and 200 % under Xvfb, into docs/fenetre-NNN.png.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
# 125 % as a font resolution (Qt turns it into a ratio of 1.25), 150 and 200 % as scale factors.
for reglage in "100|" "125|QT_FONT_DPI=120" "150|QT_SCALE_FACTOR=1.5" "200|QT_SCALE_FACTOR=2"; do
    pourcent=${reglage%%|*}
    variable=${reglage#*|}
    env $variable bash "$racine/scripts/capture.sh" "$racine/docs/fenetre-$pourcent.png"
done
