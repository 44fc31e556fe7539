// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "noyau/pagecodes.h"

// Character classes and folds of the researchers' tools (lexicons, statistics, targets), on code points so
// that they serve every script; the walk's own rules (separators, ASCII case) are elsewhere.
namespace noyau {

// A letter of some script: not a digit, punctuation, symbol, space or control character. Combining marks
// count as letters (they belong to the letter before them).
bool EstLettre(char32_t c) noexcept;

// A vowel of the Latin script: a, e, i, o, u, y in either case, with their accented forms, and æ, œ.
bool EstVoyelle(char32_t c) noexcept;

// How a lexicon compares words: small letters for capitals (Latin, Greek, Cyrillic), œ as oe and æ as ae,
// and, when asked, letters without their accents.
struct Pli {
    bool sansAccents = false;
    // Appends the folded form of c (one or two code points).
    void Ajoute(std::u32string& s, char32_t c) const;
    std::u32string operator()(std::u32string_view mot) const;
};

// Each byte of an 8-bit (Windows-1252) text as its character.
std::u32string CaracteresDe(std::string_view octets);
// Code points to UTF-8 (AjouteUtf8, one at a time, is in pagecodes.h).
std::string EnUtf8(std::u32string_view texte);
// UTF-8 to code points, for text this program wrote itself (no checks beyond the sequence lengths).
std::u32string DepuisUtf8(std::string_view utf8);

} // namespace noyau
