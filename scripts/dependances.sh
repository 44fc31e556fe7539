#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the program need, skipping those already there:
# scripts/dependances.sh [tests]. With "tests", also those that only the test command needs.
set -euo pipefail

paquets=(g++ cmake make qt6-base-dev libgl-dev libacl1-dev fonts-wine fonts-liberation2 qt6-translations-l10n)
# The benchmarks, clang with its sanitizers and libFuzzer, Debian's own tools for the checks of the
# installation and of the package, Qt's platform headers for the accessibility test, and ccache, which a
# second build of the same sources (the next run, another tree) takes from.
if [ "${1:-}" = tests ]; then
    paquets+=(libbenchmark-dev desktop-file-utils appstream man-db dpkg-dev lintian
        clang libclang-rt-14-dev qt6-base-private-dev ccache)
fi
# The screenshot tools, only when asked (scripts/capture.sh, scripts/capture_ecritures.sh).
if [ "${FARIBOLEUR_CAPTURE:-0}" = 1 ]; then
    # A CJK font, for the Chinese sample's screenshots only: the program needs none.
    paquets+=(xvfb xauth imagemagick openbox xdotool fonts-wqy-microhei)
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
