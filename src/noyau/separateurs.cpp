// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/separateurs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace noyau {

namespace {

// Cuts a text into words at the characters Coupe accepts, looking up spaces and punctuation beyond
// the rules' set in a table of inclusive code point ranges.
constexpr std::pair<char32_t, char32_t> EspacesPonctuation[] = {
#include "noyau/espacesponctuation.inc"
};

} // namespace

bool EstEspaceOuPonctuation(char32_t c) noexcept {
    // Finds the first range starting after c, so only the one before it can hold c; this needs
    // ranges sorted by start and not overlapping.
    const auto it =
        std::upper_bound(std::begin(EspacesPonctuation), std::end(EspacesPonctuation), c,
                         [](char32_t v, const std::pair<char32_t, char32_t>& r) { return v < r.first; });
    return it != std::begin(EspacesPonctuation) && c <= std::prev(it)->second;
}

std::vector<std::string_view> MotsSelon(std::string_view texte, const PageCodes& page, Separateurs choix) {
    if (choix == Separateurs::Regles)
        return Mots(texte);
    std::vector<std::string_view> mots;
    std::size_t debut = 0;
    const bool utf8 = page.EstUtf8();
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t ici = i;
        const char32_t c = utf8 ? LitUtf8(texte, i) : page.Caractere(static_cast<unsigned char>(texte[i++]));
        // Here ici is the separator's first byte and i the byte after it, so a separator of
        // several bytes is left out whole; neighbouring separators give no empty word.
        if (Coupe(c, choix)) {
            if (ici > debut)
                mots.push_back(texte.substr(debut, ici - debut));
            debut = i;
        }
    }
    if (texte.size() > debut)
        mots.push_back(texte.substr(debut));
    return mots;
}

} // namespace noyau
