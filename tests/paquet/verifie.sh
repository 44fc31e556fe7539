#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the installation and of the Debian package: tests/paquet/verifie.sh ACTION BUILD TRAVAIL
# Exit 77 (skipped) when a Debian tool the check needs is missing; scripts/tester.sh installs them.
set -euo pipefail
action=$1
build=$2
travail=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

# Every file an installation with the prefix /usr puts in place, no more, no less.
attendus=(
    usr/bin/fariboleur
    usr/bin/fariboler
    usr/share/applications/fr.fariboleur.Fariboleur.desktop
    usr/share/doc/fariboleur/changelog.gz
    usr/share/doc/fariboleur/copyright
    usr/share/doc/fariboleur/exemples/exemple.txt
    usr/share/icons/hicolor/128x128/apps/fr.fariboleur.Fariboleur.png
    usr/share/icons/hicolor/16x16/apps/fr.fariboleur.Fariboleur.png
    usr/share/icons/hicolor/22x22/apps/fr.fariboleur.Fariboleur.png
    usr/share/icons/hicolor/24x24/apps/fr.fariboleur.Fariboleur.png
    usr/share/icons/hicolor/256x256/apps/fr.fariboleur.Fariboleur.png
    usr/share/icons/hicolor/32x32/apps/fr.fariboleur.Fariboleur.png
    usr/share/icons/hicolor/48x48/apps/fr.fariboleur.Fariboleur.png
    usr/share/icons/hicolor/64x64/apps/fr.fariboleur.Fariboleur.png
    usr/share/icons/hicolor/scalable/apps/fr.fariboleur.Fariboleur.svg
    usr/share/lintian/overrides/fariboleur
    usr/share/man/man1/fariboler.1.gz
    usr/share/man/man1/fariboleur.1.gz
    usr/share/man/fr/man1/fariboler.1.gz
    usr/share/man/fr/man1/fariboleur.1.gz
    usr/share/metainfo/fr.fariboleur.Fariboleur.metainfo.xml
)

outil() {
    command -v "$1" >/dev/null || {
        echo "$1 absent (paquet $2) : vérification sautée"
        exit 77
    }
}

# The expected list against the one given on stdin (paths without a leading ./ or /).
compare_liste() {
    diff -u <(printf '%s\n' "${attendus[@]}" | LC_ALL=C sort) <(LC_ALL=C sort) || {
        echo "la liste des fichiers installés diffère de l'attendue (- attendu, + trouvé)"
        return 1
    }
}

case $action in
installation)
    rm -rf "$travail"
    DESTDIR="$travail" cmake --install "$build" --prefix /usr >/dev/null
    # A DESTDIR that cannot be made: CMake's own error.
    bloque="$travail.bloque"
    rm -rf "$bloque" && touch "$bloque"
    if DESTDIR="$bloque/dessous" cmake --install "$build" --prefix /usr >"$travail.erreur" 2>&1; then
        echo "installation réussie sous un fichier ordinaire"
        exit 1
    fi
    grep -q 'CMake Error' "$travail.erreur" || {
        cat "$travail.erreur"
        exit 1
    }
    ;;
fichiers)
    (cd "$travail" && find . ! -type d | sed 's|^\./||') | compare_liste
    # Each PNG at the size of its folder (width and height from its header).
    for png in "$travail"/usr/share/icons/hicolor/*x*/apps/*.png; do
        taille=$(basename "$(dirname "$(dirname "$png")")")
        [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || {
            echo "$png n'est pas un PNG"
            exit 1
        }
        lu=$(od -An -tu1 -j16 -N8 "$png" | awk '{printf "%dx%d", $3*256+$4, $7*256+$8}')
        [ "$lu" = "$taille" ] || {
            echo "$png mesure $lu au lieu de $taille"
            exit 1
        }
    done
    ;;
bureau)
    outil desktop-file-validate desktop-file-utils
    desktop-file-validate "$travail"/usr/share/applications/*.desktop
    ;;
metainfo)
    outil appstreamcli appstream
    appstreamcli validate --no-net --explain "$travail"/usr/share/metainfo/*.metainfo.xml
    ;;
man)
    outil man man-db
    for page in "$travail"/usr/share/man/man1/*.1.gz "$travail"/usr/share/man/fr/man1/*.1.gz; do
        avertissements=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [ -z "$avertissements" ] || {
            echo "$page : $avertissements"
            exit 1
        }
    done
    ;;
programmes)
    # The installed programs run from the DESTDIR tree, and give what the built ones give.
    installe=$("$travail"/usr/bin/fariboler -n 300 -m 3 "$source_dir"/exemples/exemple.txt)
    construit=$("$build"/src/cli/fariboler -n 300 -m 3 "$source_dir"/exemples/exemple.txt)
    [ -n "$installe" ] && [ "$installe" = "$construit" ] || {
        echo "le fariboler installé ne donne pas la liste du fariboler construit"
        exit 1
    }
    [ "$("$travail"/usr/bin/fariboleur --version)" = "fariboleur $(cat "$build"/version)" ]
    ;;
deb)
    outil dpkg-buildflags dpkg-dev
    outil dpkg-shlibdeps dpkg-dev
    outil lintian lintian
    # The package as a packager makes it, from programs built with the flags of dpkg-buildflags: this build's
    # when it has them, else the paquet preset's (kept beside the work folder, so that the next run only
    # rebuilds what changed); then CPack. lintian below checks that the hardening reached the programs.
    construction="$travail.construction"
    rm -rf "$travail" && mkdir -p "$travail"
    (
        if [ "${FARIBOLEUR_DRAPEAUX_DEBIAN:-OFF}" = ON ]; then
            cd "$build"
        else
            cd "$source_dir"
            cmake --preset paquet -B "$construction" -DFARIBOLEUR_WERROR="${FARIBOLEUR_WERROR:-OFF}"
            cmake --build "$construction" --parallel "$(nproc)"
            cd "$construction"
        fi
        cpack -G DEB -B "$travail"
    ) >"$travail/construction.log" 2>&1 || {
        cat "$travail/construction.log"
        exit 1
    }
    deb="$travail/fariboleur_$(cat "$build"/version)_$(dpkg --print-architecture).deb"
    [ -f "$deb" ] || {
        ls "$travail"
        exit 1
    }
    echo "$(basename "$deb") : $(stat -c %s "$deb") octets"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | compare_liste
    # Dependencies computed from the binaries, plus the run-time packages of the window.
    depends=$(dpkg-deb -f "$deb" Depends)
    for paquet in libc6 libqt6core6 libqt6widgets6 libstdc++6; do
        [[ $depends == *"$paquet "* || $depends == *"$paquet," ]] || {
            echo "Depends sans $paquet : $depends"
            exit 1
        }
    done
    [ "$(dpkg-deb -f "$deb" Recommends)" = "fonts-wine, qt6-translations-l10n, fonts-noto-core, fonts-wqy-microhei, fonts-noto-color-emoji, libthai0" ]
    for champ in Section Priority Maintainer Description; do
        [ -n "$(dpkg-deb -f "$deb" $champ)" ] || {
            echo "champ $champ vide"
            exit 1
        }
    done
    # Debian's checks at every level: no tag at all but those data/lintian/fariboleur overrides (lintian
    # hides them, and tags an override that nothing uses). The lines of explanation begin with N:.
    lintian -i -I --pedantic "$deb" | tee "$travail/lintian.log"
    if grep -q '^[^N]: ' "$travail/lintian.log"; then
        echo "lintian signale des étiquettes sur le paquet"
        exit 1
    fi
    ;;
*)
    echo "action inconnue : $action"
    exit 2
    ;;
esac
