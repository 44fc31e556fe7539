// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace noyau {

// The consonant-vowel shape of a word: V for each vowel (EstVoyelle), C for every other character.
std::string FormeCV(std::u32string_view mot);

// A word to match or to be matched: its characters as written and its mean bigram frequency.
struct Appariable {
    std::u32string mot;
    double frequence = 0;
};

// For each target, in order, up to parCible candidates of the same length and consonant-vowel shape, the
// closest in bigram frequency first; a candidate goes to one target only (the first that takes it). Gives
// the candidates' indices per target.
std::vector<std::vector<std::size_t>> Apparie(const std::vector<Appariable>& cibles,
                                              const std::vector<Appariable>& candidats, std::size_t parCible);

} // namespace noyau
