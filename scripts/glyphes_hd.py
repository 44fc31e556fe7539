#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the 2x and 3x images of the glyphs and the icon (name@2x.xpm, name@3x.xpm) from the 1x XPM images,
with the Scale2x and Scale3x pixel-art rules: no new colour, so the transparent colour stays exact and the
edges stay sharp. Each half of a two-image glyph is scaled on its own.
    scripts/glyphes_hd.py            regenerates every image
"""
import pathlib
import re

RACINE = pathlib.Path(__file__).resolve().parent.parent / "src" / "app" / "ressources"


def lit(chemin):
    chaines = re.findall(r'"((?:[^"\\]|\\.)*)"', chemin.read_text())
    largeur, hauteur, ncouleurs, cpp = map(int, chaines[0].split()[:4])
    couleurs = chaines[1:1 + ncouleurs]
    lignes = chaines[1 + ncouleurs:1 + ncouleurs + hauteur]
    pixels = [[ligne[i:i + cpp] for i in range(0, largeur * cpp, cpp)] for ligne in lignes]
    return couleurs, cpp, pixels


def voisin(p, x, y, dx, dy):
    h, w = len(p), len(p[0])
    xx, yy = x + dx, y + dy
    if 0 <= xx < w and 0 <= yy < h:
        return p[yy][xx]
    return p[y][x]


def scale2x(p):
    h, w = len(p), len(p[0])
    r = [[None] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            e = p[y][x]
            b, d, f, hh = (voisin(p, x, y, 0, -1), voisin(p, x, y, -1, 0), voisin(p, x, y, 1, 0),
                           voisin(p, x, y, 0, 1))
            r[2 * y][2 * x] = d if d == b and b != f and d != hh else e
            r[2 * y][2 * x + 1] = f if b == f and b != d and f != hh else e
            r[2 * y + 1][2 * x] = d if d == hh and d != b and hh != f else e
            r[2 * y + 1][2 * x + 1] = f if hh == f and d != hh and b != f else e
    return r


def scale3x(p):
    h, w = len(p), len(p[0])
    r = [[None] * (3 * w) for _ in range(3 * h)]
    for y in range(h):
        for x in range(w):
            a, b, c = voisin(p, x, y, -1, -1), voisin(p, x, y, 0, -1), voisin(p, x, y, 1, -1)
            d, e, f = voisin(p, x, y, -1, 0), p[y][x], voisin(p, x, y, 1, 0)
            g, hh, i = voisin(p, x, y, -1, 1), voisin(p, x, y, 0, 1), voisin(p, x, y, 1, 1)
            db, bf, dh, hf = d == b and b != f and d != hh, b == f and b != d and f != hh, \
                d == hh and d != b and hh != f, hh == f and d != hh and b != f
            bloc = [
                d if db else e,
                b if (db and e != c) or (bf and e != a) else e,
                f if bf else e,
                d if (db and e != g) or (dh and e != a) else e,
                e,
                f if (bf and e != i) or (hf and e != c) else e,
                d if dh else e,
                hh if (dh and e != i) or (hf and e != g) else e,
                f if hf else e,
            ]
            for k, v in enumerate(bloc):
                r[3 * y + k // 3][3 * x + k % 3] = v
    return r


def par_moities(p, regle):
    moitie = len(p[0]) // 2
    gauche = regle([ligne[:moitie] for ligne in p])
    droite = regle([ligne[moitie:] for ligne in p])
    return [g + d for g, d in zip(gauche, droite)]


def ecrit(chemin, nom, couleurs, cpp, pixels):
    lignes = [f'"{len(pixels[0])} {len(pixels)} {len(couleurs)} {cpp}"']
    lignes += [f'"{c}"' for c in couleurs]
    lignes += ['"' + "".join(ligne) + '"' for ligne in pixels]
    chemin.write_text("/* XPM */\nstatic const char* const " + nom + "[] = {\n" + ",\n".join(lignes) + "};\n")


def main():
    sources = sorted((RACINE / "glyphes").glob("*.xpm")) + [RACINE / "icone.xpm"]
    for source in sources:
        if "@" in source.stem:
            continue
        couleurs, cpp, pixels = lit(source)
        glyphe = source.parent.name == "glyphes"
        for facteur, regle in ((2, scale2x), (3, scale3x)):
            grand = par_moities(pixels, regle) if glyphe else regle(pixels)
            ecrit(source.with_name(f"{source.stem}@{facteur}x.xpm"), f"{source.stem}_{facteur}x_xpm", couleurs,
                  cpp, grand)


if __name__ == "__main__":
    main()
