// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal and $hex text to a 32-bit integer, against a reading of the rule that goes through 64-bit
// arithmetic on the digits left once leading zeros are dropped; and back to text.
#include <optional>

#include "lecteur.h"
#include "noyau/texte.h"

namespace {

// Compares TexteEnEntier with EntierReference on the raw input: both must refuse it or both give
// the same value. EntierEnTexte is then compared with std::to_string and read back, for a number
// drawn from the input's first bytes and for the value just parsed. ChiffresDe comes before each
// standard conversion, which would otherwise throw or accept stray characters.
bool ChiffresDe(std::string_view s, std::string_view alphabet) {
    return !s.empty() && s.find_first_not_of(alphabet) == std::string_view::npos;
}

std::optional<std::int32_t> EntierReference(std::string_view s) {
    // On a text of spaces alone the search gives npos, which the minimum turns into the whole
    // length.
    s.remove_prefix(std::min(s.size(), s.find_first_not_of(' ')));
    if (s.starts_with('$')) {
        std::string_view chiffres = s.substr(1);
        if (!ChiffresDe(chiffres, "0123456789abcdefABCDEF"))
            return std::nullopt;
        // Stops before the last digit, so "$000" leaves "0" and not an empty string, on which
        // std::stoul would throw.
        chiffres.remove_prefix(std::min(chiffres.size() - 1, chiffres.find_first_not_of('0')));
        if (chiffres.size() > 8)
            return std::nullopt;
        const auto valeur = static_cast<std::uint32_t>(std::stoul(std::string(chiffres), nullptr, 16));
        return static_cast<std::int32_t>(valeur);
    }
    const bool negatif = s.starts_with('-');
    if (s.starts_with('-') || s.starts_with('+'))
        s.remove_prefix(1);
    if (!ChiffresDe(s, "0123456789"))
        return std::nullopt;
    s.remove_prefix(std::min(s.size() - 1, s.find_first_not_of('0')));
    // Ten digits always fit 64 bits; 9999999999 gets through here and is refused by the range test
    // below.
    if (s.size() > 10)
        return std::nullopt;
    const std::int64_t valeur = (negatif ? -1 : 1) * std::stoll(std::string(s));
    if (valeur < INT32_MIN || valeur > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(valeur);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    const std::optional<std::int32_t> valeur = noyau::TexteEnEntier(texte);
    FUZZ_VERIFIE(valeur == EntierReference(texte));

    fuzz::Lecteur l(donnees, taille);
    for (const auto v : {static_cast<std::int32_t>(l.Mot32()), valeur.value_or(0)}) {
        const std::string ecrit = noyau::EntierEnTexte(v);
        FUZZ_VERIFIE(ecrit == std::to_string(v));
        FUZZ_VERIFIE(noyau::TexteEnEntier(ecrit) == v);
    }
    return 0;
}
