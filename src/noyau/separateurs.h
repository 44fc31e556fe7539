// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "noyau/pagecodes.h"
#include "noyau/texte.h"

namespace noyau {

// Which characters end a word: the rules' separators (EstSeparateur), or also every Unicode space and
// punctuation character (general categories Z and P), for texts whose words the rules' ASCII set does
// not cut (full-width punctuation, guillemets, no-break spaces...).
enum class Separateurs { Regles, Unicode };

bool EstEspaceOuPonctuation(char32_t c) noexcept;

inline bool Coupe(char32_t c, Separateurs choix) noexcept {
    if (c < 0x80 && EstSeparateur(static_cast<unsigned char>(c)))
        return true;
    return choix == Separateurs::Unicode && EstEspaceOuPonctuation(c);
}

// The words of a text in the bytes of its page, cut as choix says; with the rules, Mots(texte).
std::vector<std::string_view> MotsSelon(std::string_view texte, const PageCodes& page, Separateurs choix);

} // namespace noyau
