// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "noyau/ordre.h"
#include "noyau/pagecodes.h"
#include "noyau/separateurs.h"

namespace noyau {

// How letters are compared and listed: the program's ASCII-only case mapping, or Unicode's simple case
// mapping (so that "Москва" and "москва" are one word).
enum class Casse { Ascii, Unicode };

// What a step of GenerateurLarge shows.
struct PasLarge {
    bool construit = false;    // false: the text holds no letter, and nothing changed
    std::int32_t Position = 1; // where the next step begins, in characters
    char32_t Lettre = 0;       // upper-cased: the character after the word, or its last letter when the
                               // match was the text's last character (ConstruitMot's lettre)
    std::string mot;           // the word lower-cased, in UTF-8, as it is listed
    std::string majuscules;    // the word upper-cased, in UTF-8 (MotCourant)
    std::size_t longueur = 0;  // in characters
};

// The generation step on code points, for the texts no page holds (more than 128 distinct characters
// beyond ASCII: Chinese, emoji...) and for the Unicode case mapping. The same rule as ConstruitMot, on
// characters, built once per text in one pass backward: each character is held as its number among the
// text's distinct characters (16 bits while there are at most 65,536 of them), and the text is cut into
// blocks of 32,768 characters, in which each character knows the offset of the next one with the same upper
// case (16 bits); the last of each in a block leads to a short list of where the next one lies beyond it,
// wrapping. A move is one look-up, or two across blocks; about 4.5 bytes per character. Of a higher order
// (--ordre K), a move matches the last K characters taken, as IndexOrdre does on bytes, from an index on the
// characters.
class GenerateurLarge {
public:
    // decalage: blocks of 2^decalage characters (2 to 15; small ones for the tests).
    explicit GenerateurLarge(int decalage = 15) : m_decalage(decalage) {}

    // texte: in the bytes of page (UTF-8 for a UTF-8 page), as LitTexte gives it. ordre: 1 to
    // IndexOrdre::OrdreMax.
    // separateurs: what ends a word (with Unicode, order 1 only).
    void Suit(std::string_view texte, const PageCodes& page, Casse casse = Casse::Ascii, int ordre = 1,
              Separateurs separateurs = Separateurs::Regles);
    std::int32_t Longueur() const noexcept { return static_cast<std::int32_t>(m_longueur); }
    bool ContientLettre() const noexcept { return m_contientLettre; }

    // Whether the character at position (1-based, within 1..L) is a word break.
    bool Coupure(std::int32_t position) const noexcept {
        return m_coupe[Numero(static_cast<std::size_t>(position - 1))] != 0;
    }

    // One step from position (1-based; outside 1..L the step starts at 1). With positions, the 1-based
    // positions the word's letters were taken from, in order, replace what it held.
    PasLarge Pas(std::int32_t position, std::vector<std::int32_t>* positions = nullptr) const;

    bool Coupe(char32_t c) const noexcept { return noyau::Coupe(c, m_separateurs); }

    // The case mapping of the step.
    char32_t Majuscule(char32_t c) const noexcept;
    char32_t Minuscule(char32_t c) const noexcept;

    // Bytes held by the tables (the text itself is the caller's).
    std::size_t OctetsTenus() const noexcept;

private:
    // The index of the order, on the characters upper-cased.
    void Ordonne();
    // The number of the character at 0-based index i among the distinct characters.
    std::uint32_t Numero(std::size_t i) const noexcept { return m_larges ? m_numeros32[i] : m_numeros16[i]; }
    // 0-based index of the next character with the same upper case as at i, wrapping.
    std::size_t Suivant(std::size_t i) const noexcept {
        const std::uint16_t v = m_suivant[i];
        const std::size_t bloc = i >> m_decalage;
        if (v < Sortie)
            return (bloc << m_decalage) + v;
        return static_cast<std::size_t>(m_sortants[m_premierSortant[bloc] + (v - Sortie)]);
    }
    // 0-based index of the first letter from i on, wrapping (the text holds one).
    std::size_t LettreSuivante(std::size_t i) const noexcept;

    static constexpr std::uint16_t Sortie = 0x8000; // from here on, m_suivant leads out of the block

    int m_decalage;
    Casse m_casse = Casse::Ascii;
    Separateurs m_separateurs = Separateurs::Regles;
    std::size_t m_longueur = 0;
    bool m_contientLettre = false;
    // Of each distinct character, by its number: its upper and lower case and whether it breaks words; the
    // text as these numbers.
    std::vector<char32_t> m_majuscules;
    std::vector<char32_t> m_minuscules;
    std::vector<std::uint8_t> m_coupe;
    bool m_larges = false; // more than 65,536 distinct characters
    std::vector<std::uint16_t> m_numeros16;
    std::vector<std::uint32_t> m_numeros32;
    // Offset in the block of the next character with the same upper case, or Sortie + its place among the
    // block's exits (m_sortants from m_premierSortant[block]: a 0-based index in the text).
    std::vector<std::uint16_t> m_suivant;
    std::vector<std::int32_t> m_sortants;
    std::vector<std::uint32_t> m_premierSortant;
    // Per block: the offset of its last letter (-1 when none) and the first letter from its start on,
    // wrapping (-1 when the text has none); one bit per character, set for a word break.
    std::vector<std::int32_t> m_derniereLettre;
    std::vector<std::int32_t> m_lettreDesLe;
    std::vector<std::uint64_t> m_coupures;
    int m_ordre = 1;
    std::optional<IndexOrdre> m_index; // above order 1
};

} // namespace noyau
