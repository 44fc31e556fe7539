// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Shared rules on 8-bit text: word breaks, ASCII case mapping, blank test, lines, integer text.
namespace noyau {

namespace detail {
constexpr std::array<bool, 256> tableSeparateurs() {
    std::array<bool, 256> t{};
    for (int c = 1; c <= 17; ++c)
        t[c] = true;
    for (unsigned char c : std::string_view(" !\"'(),./:;<>?[\\]{}"))
        t[c] = true;
    return t;
}
inline constexpr std::array<bool, 256> Separateurs = tableSeparateurs();
} // namespace detail

// The characters that end a word (codes 1-17, blank and the punctuation above).
constexpr bool EstSeparateur(unsigned char c) noexcept {
    return detail::Separateurs[c];
}
constexpr bool EstSeparateur(char c) noexcept {
    return EstSeparateur(static_cast<unsigned char>(c));
}

// Only a-z / A-Z change case; accented letters stay as they are.
constexpr char Majuscule(char c) noexcept {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
constexpr char Minuscule(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
std::string EnMajuscules(std::string_view texte);
std::string EnMinuscules(std::string_view texte);

// Empty, or only characters of code 32 or less.
bool EstBlanc(std::string_view texte) noexcept;

// The pieces between CR LF pairs; a lone CR or LF does not end a line, a final CR LF starts no further
// line, an empty text has no line.
std::vector<std::string_view> Lignes(std::string_view texte);

// Every lone CR and every lone LF becomes CR LF; CR LF pairs and every other byte stay.
std::string NormaliseSauts(std::string_view texte);
// The same on the text held: grown in its own storage when that has room for the bytes to add, so that a
// large text with LF line ends is not written into new memory again.
void NormaliseSautsSurPlace(std::string& texte);

// Appends a line: after the text when it is empty or ends with CR LF, otherwise after a new CR LF.
void AjouteLigne(std::string& texte, std::string_view ligne);

// The maximal runs of non-separators, in text order.
std::vector<std::string_view> Mots(std::string_view texte);

// Decimal form of a 32-bit signed integer, minus sign when negative, no leading zeros.
std::string EntierEnTexte(std::int32_t valeur);

// Leading blanks, then [+|-]digits or $hexdigits, nothing after; the value must fit in 32 bits (hex read
// as two's complement). std::nullopt when the text is not such a number.
std::optional<std::int32_t> TexteEnEntier(std::string_view texte) noexcept;
// For a number written as TexteEnEntier reads them but beyond 32 bits: 1 when above the range, -1 when
// below; 0 for any other text.
int EntierHorsLimites(std::string_view texte) noexcept;

// 32-bit additions of the program's own: raise Echec("Integer overflow") instead of wrapping.
std::int32_t AjouteVerifie(std::int32_t a, std::int32_t b);

} // namespace noyau
