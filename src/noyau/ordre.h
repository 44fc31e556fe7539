// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "noyau/generateur.h"

namespace noyau {

// The walk of a higher order: each move looks for the next occurrence of the last K characters taken (the
// current letter and up to K - 1 letters of the word before it; fewer at the start of a word), compared
// after ASCII upper-casing as the walk compares, and takes the character after it. While the word is
// shorter than K, its start is part of the context: the occurrence looked for starts a word of the text,
// so that an item begins as words of the text begin (its first K letters start a word there) and every
// three characters of the item, its edges included, occur in the text. Order 1 is the walk of ConstruitMot,
// move for move.
//
// After each move the characters that end at the position are exactly that context, so a move is one
// look-up in a table built once: for each length m up to K and each position, the next position (wrapping)
// where the same m characters end, and for each position whose word began fewer than K characters before,
// the next position where the same characters end as far from a word start.
class IndexOrdre {
public:
    static constexpr int OrdreMax = 8;

    // The text must outlive the index. ordre: 1 to OrdreMax.
    IndexOrdre(std::string_view texte, int ordre);
    // The same index over characters, already upper-cased as their walk compares them (GenerateurLarge);
    // Texte() is then empty.
    IndexOrdre(std::u32string_view plies, int ordre);

    // The bytes of the first constructor.
    std::string_view Texte() const noexcept { return m_texte; }
    int Ordre() const noexcept { return m_ordre; }
    // Next position after p (1-based, wrapping) where the m characters ending at p (none of them a
    // separator, p >= m) end again; p itself when they occur nowhere else.
    std::int32_t Suivante(int m, std::int32_t p) const noexcept {
        return m_suivantes[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(p - 1)] + 1;
    }
    // The first move of a word, from p: above order 1, the next position where the character at p starts
    // a word (from a word start, the next word start of the same character; from inside a word, a walk
    // placed there, the next word starting with it), and debut is then set: the word's start is part of the
    // context of the next moves. Otherwise, the character starting no word, Suivante(1, p).
    std::int32_t PremiereSuivante(std::int32_t p, bool& debut) const noexcept {
        debut = false;
        if (m_ordre == 1)
            return Suivante(1, p);
        const auto i = static_cast<std::size_t>(p - 1);
        const std::int32_t q = m_suites[i] == 1 ? m_debuts[i] : m_debutsAutres[i];
        if (q < 0)
            return Suivante(1, p);
        debut = true;
        return q + 1;
    }
    // A later move, m characters taken (ending at p): the next position where they end again, as far from a
    // word start while m < K when the first move set debut.
    std::int32_t SuivanteDuMot(int m, std::int32_t p, bool debut) const noexcept {
        return debut && m < m_ordre ? m_debuts[static_cast<std::size_t>(p - 1)] + 1 : Suivante(m, p);
    }
    std::size_t OctetsTenus() const noexcept;

private:
    std::string_view m_texte;
    int m_ordre = 1;
    // For each length, each 0-based end: the 0-based end of the next occurrence (unset where the
    // characters hold a separator).
    std::vector<std::vector<std::int32_t>> m_suivantes;
    // Above order 1: the characters since the last word break at each position, capped at K; and, where
    // fewer than K, the 0-based end of the next occurrence of those characters as far from a word start.
    std::vector<std::uint8_t> m_suites;
    std::vector<std::int32_t> m_debuts;
    // Above order 1, at each position inside a word: the 0-based next position (wrapping) where its
    // character starts a word; -1 when it starts none.
    std::vector<std::int32_t> m_debutsAutres;
};

// One step of that walk, with the entry conditions and results of ConstruitMot.
bool ConstruitMotOrdre(const IndexOrdre& index, std::int32_t& position, unsigned char& lettre,
                       std::string& mot);

// The step as the command line uses it: the word lower-cased and hashed for the word list.
class GenerateurOrdre {
public:
    explicit GenerateurOrdre(const IndexOrdre& index) : m_index(index) {}
    PasGenere Pas(EtatGenerateur& etat);

private:
    const IndexOrdre& m_index;
    std::array<char, LongueurMotMax> m_minuscules;
};

} // namespace noyau
