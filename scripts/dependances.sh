#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, skipping those already there.
set -euo pipefail

paquets=(g++ cmake make qt6-base-dev libgl-dev libbenchmark-dev fonts-wine fonts-liberation2
    qt6-translations-l10n)
# clang and its libFuzzer for the fuzz targets, only for the tests (scripts/tester.sh).
if [ "${FARIBOLEUR_FUZZ:-0}" = 1 ]; then
    paquets+=(clang libclang-rt-14-dev)
fi
# The screenshot tools, only when asked (scripts/capture.sh).
if [ "${FARIBOLEUR_CAPTURE:-0}" = 1 ]; then
    paquets+=(xvfb xauth imagemagick)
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
