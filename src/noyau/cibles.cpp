// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/cibles.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "noyau/caracteres.h"

namespace noyau {

// Pairs target words with candidates that share their consonant-vowel shape, nearest frequency
// first. FormeCV starts from all C and overwrites the vowels, so "chat" gives CCVC, one letter per
// code point. Apparie groups the candidates under that string, then serves the targets in order
// from what earlier ones left.
std::string FormeCV(std::u32string_view mot) {
    std::string forme(mot.size(), 'C');
    for (std::size_t i = 0; i < mot.size(); ++i)
        if (EstVoyelle(mot[i]))
            forme[i] = 'V';
    return forme;
}

std::vector<std::vector<std::size_t>> Apparie(const std::vector<Appariable>& cibles,
                                              const std::vector<Appariable>& candidats,
                                              std::size_t parCible) {
    // The shape holds the length.
    std::map<std::string, std::vector<std::size_t>> parForme;
    // Indices enter each group in ascending order, which the stable sort below preserves between
    // equals.
    for (std::size_t i = 0; i < candidats.size(); ++i)
        parForme[FormeCV(candidats[i].mot)].push_back(i);
    std::vector<bool> pris(candidats.size(), false);
    // One list per target from the start: a target without a match keeps an empty one.
    std::vector<std::vector<std::size_t>> choix(cibles.size());
    for (std::size_t c = 0; c < cibles.size(); ++c) {
        const auto groupe = parForme.find(FormeCV(cibles[c].mot));
        if (groupe == parForme.end())
            continue;
        std::vector<std::size_t> libres;
        for (const std::size_t i : groupe->second)
            if (!pris[i])
                libres.push_back(i);
        const double f = cibles[c].frequence;
        const std::size_t n = std::min(parCible, libres.size());
        // Closest first; ties keep the walk's order.
        std::stable_sort(libres.begin(), libres.end(), [&](std::size_t a, std::size_t b) {
            // For f = 5, frequencies 4, 5.5 and 6 come out as 5.5, 4, 6: the last two are equally
            // far.
            return std::abs(candidats[a].frequence - f) < std::abs(candidats[b].frequence - f);
        });
        for (std::size_t k = 0; k < n; ++k) {
            pris[libres[k]] = true;
            choix[c].push_back(libres[k]);
        }
    }
    return choix;
}

} // namespace noyau
