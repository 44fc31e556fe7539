// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The generation step written probe by probe, exactly as the algorithm reads: the baseline the table-driven
// core is measured against. Valid only within the entry conditions (a letter in the text, Position in 1..L).

#include <string_view>

#include "noyau/generateur.h"
#include "noyau/texte.h"

namespace reference {

inline void PasLitteral(std::string_view s, noyau::EtatGenerateur& e) {
    const auto L = static_cast<std::int32_t>(s.size());
    const auto maj = [&](std::int32_t p) { return static_cast<unsigned char>(noyau::Majuscule(s[p - 1])); };
    e.MotCourant.clear();
    bool fin = false;
    do {
        e.LettreCourante = maj(e.Position);
        if (noyau::EstSeparateur(e.LettreCourante)) {
            e.Position = e.Position + 1;
            if (e.Position > L)
                e.Position = 1;
        }
    } while (noyau::EstSeparateur(e.LettreCourante));
    do {
        std::int32_t p = e.Position;
        do {
            if (++p > L)
                p = 1;
        } while (maj(p) != e.LettreCourante);
        e.MotCourant += static_cast<char>(e.LettreCourante);
        e.Position = p + 1;
        if (e.Position > L) {
            e.Position = 1;
            fin = true;
        }
        if (!fin)
            e.LettreCourante = maj(e.Position);
        if (noyau::EstSeparateur(e.LettreCourante))
            fin = true;
        if (e.MotCourant.size() > 100)
            fin = true;
    } while (!fin);
}

} // namespace reference
