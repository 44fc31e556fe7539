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
// characters: one table "next position holding the same upper-cased character, wrapping", built once per
// text (12 bytes a character), makes each move one look-up. Of a higher order (--ordre K), a move matches
// the last K characters taken, as IndexOrdre does on bytes, from an index on the characters.
class GenerateurLarge {
public:
    // texte: in the bytes of page (UTF-8 for a UTF-8 page), as LitTexte gives it. ordre: 1 to
    // IndexOrdre::OrdreMax.
    // separateurs: what ends a word (with Unicode, order 1 only).
    void Suit(std::string_view texte, const PageCodes& page, Casse casse = Casse::Ascii, int ordre = 1,
              Separateurs separateurs = Separateurs::Regles);
    std::int32_t Longueur() const noexcept { return static_cast<std::int32_t>(m_caracteres.size()); }
    bool ContientLettre() const noexcept { return !m_caracteres.empty() && m_lettreSuivante[0] >= 0; }

    // Whether the character at position (1-based, within 1..L) is a word break.
    bool Coupure(std::int32_t position) const noexcept;

    // One step from position (1-based; outside 1..L the step starts at 1). With positions, the 1-based
    // positions the word's letters were taken from, in order, replace what it held.
    PasLarge Pas(std::int32_t position, std::vector<std::int32_t>* positions = nullptr) const;

    // The case mapping of the step.
    char32_t Majuscule(char32_t c) const noexcept;
    char32_t Minuscule(char32_t c) const noexcept;

private:
    // The index of the order, on the characters upper-cased.
    void Ordonne();

    bool Coupe(char32_t c) const noexcept { return noyau::Coupe(c, m_separateurs); }

    Casse m_casse = Casse::Ascii;
    Separateurs m_separateurs = Separateurs::Regles;
    std::vector<char32_t> m_caracteres;
    std::vector<std::int32_t> m_suivant; // next index of the same upper-cased character, wrapping
    std::vector<std::int32_t>
        m_lettreSuivante; // first index from i on (wrapping) holding a letter, -1 if none
    int m_ordre = 1;
    std::optional<IndexOrdre> m_index; // above order 1
};

} // namespace noyau
