#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the program need, skipping those already there:
# scripts/dependances.sh [tests]. With "tests", also those that only the test command needs.
set -euo pipefail

# qt6-tools-dev and qt6-l10n-tools: Qt's translation tools, which build the English interface. Fonts for
# the scripts a text may hold (Latin, Greek, Cyrillic, Arabic, Hebrew, Devanagari, Thai in Noto; Chinese,
# Japanese and Korean; emoji), and libthai for Thai line breaks; MS Sans Serif stays the Latin look.
paquets=(g++ cmake make qt6-base-dev qt6-tools-dev qt6-l10n-tools libgl-dev libacl1-dev fonts-wine
    fonts-liberation2 qt6-translations-l10n fonts-noto-core fonts-wqy-microhei fonts-noto-color-emoji libthai0)
# The benchmarks, clang with its sanitizers and libFuzzer, Debian's own tools for the checks of the
# installation and of the package, Qt's platform headers for the accessibility test, and ccache, which a
# second build of the same sources (the next run, another tree) takes from.
if [ "${1:-}" = tests ]; then
    paquets+=(libbenchmark-dev desktop-file-utils appstream man-db dpkg-dev lintian
        clang libclang-rt-14-dev qt6-base-private-dev ccache)
fi
# The screenshot tools, only when asked (scripts/capture.sh, scripts/capture_ecritures.sh).
if [ "${FARIBOLEUR_CAPTURE:-0}" = 1 ]; then
    paquets+=(xvfb xauth imagemagick openbox xdotool)
fi

manquants=()
for p in "${paquets[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        manquants+=("$p")
    fi
done
[ ${#manquants[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installation des paquets manquants : ${manquants[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${manquants[@]}"
