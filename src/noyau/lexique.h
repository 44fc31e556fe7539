// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "noyau/caracteres.h"

namespace noyau {

// A set of words, looked up through a fold (Pli): capitals and small letters, œ and oe, æ and ae are the
// same, and accents too when asked. Words are kept folded, in UTF-8.
class Lexique {
public:
    explicit Lexique(Pli pli = {});

    // What a text of lines gave, and what the reading found odd, for the caller to say.
    struct Lecture {
        std::size_t mots = 0;        // entries that gave a word
        std::string entete;          // the header line skipped (8-bit, as read), empty when there was none
        std::size_t colonne = 0;     // 0-based column the words were taken from
        bool colonneNommee = false;  // found by its name in the header
        std::string nomColonne;      // that name, as written
        bool enteteSansNom = false;  // a header of several columns naming no word column
        bool numerosDeLigne = false; // a first column of row numbers (R's write.csv) left aside
        std::size_t douteuses = 0;   // words holding a quote or a bracket, or only digits
        std::size_t sansLettre = 0;  // words without a single letter
        std::size_t guillemetOuvert = 0; // 1-based line of a quote never closed, 0 when none (no word read)
    };
    // Adds the word of each row of texte (8-bit, lines ended by CR LF as the reading rules leave them), read
    // as a table: fields separated by tabs, else semicolons, else commas (the one found in the first row;
    // any of them when it has none), quoted as RFC 4180 has it ("a ""b"", c" is one field, line breaks
    // included), without the blanks around them. The word is in the column the header names (ortho, 1_ortho,
    // Word, mot, lemme and the like, ColonnesDeMots), else the first one, or the second when the first
    // holds row numbers. A leading UTF-8 byte-order mark, empty fields and fields over LongueurMax
    // characters are skipped. The first row is a header, skipped, when another field of it is not a number
    // where the next row holds one there ("mot<TAB>freq" over "chat<TAB>12"), when one of its fields alone
    // names a word column and none is a number, or when it has several fields and its word holds a character
    // that is no letter (nor a hyphen or an apostrophe) and that no other row's word holds
    // ("1_ortho<TAB>phon"). A list of words alone has no header: its first line is a word. page: what the
    // bytes stand for, as the reading of the file found (UTF-8 for a file beyond any page).
    Lecture AjouteLignes(std::string_view texte, const PageCodes& page = {});
    // The words of those rows, as they are written (quotes taken off), by the same rules.
    static std::vector<std::string> MotsDesLignes(std::string_view texte, Lecture* lecture,
                                                  const PageCodes& page = {});
    // The header names of a word column, compared without regard to case.
    static const std::vector<std::string_view> ColonnesDeMots;
    void Ajoute(std::u32string_view mot);

    // mot: 8-bit (Windows-1252); words of another page are looked up by their characters.
    bool Contient(std::string_view mot) const noexcept;
    bool Contient(std::u32string_view mot) const;
    std::size_t Nombre() const noexcept { return m_nombre; }
    // Every word, folded, in the order added.
    std::vector<std::u32string> Mots() const;
    const Pli& PliDesMots() const noexcept { return m_pli; }
    // Bytes held, for measures.
    std::size_t Memoire() const noexcept {
        return m_octets.capacity() + m_cases.capacity() * sizeof(std::uint32_t);
    }

    static constexpr std::size_t LongueurMax = 101;

private:
    void AjouteCle(std::string_view cle);
    bool ContientCle(std::string_view cle) const noexcept;
    // A table for at least entrees entries, at most half full.
    void Agrandit(std::size_t entrees);
    std::string_view Entree(std::uint32_t debut) const noexcept;

    Pli m_pli;
    // The folded UTF-8 form of each byte of an 8-bit word: up to two characters of three bytes.
    struct Forme {
        std::uint8_t longueur = 0;
        char octets[7] = {};
    };
    using Formes = std::array<Forme, 256>;
    // The folded UTF-8 of each byte of a page.
    void FormesDe(const PageCodes& page, Formes& formes) const;
    Formes m_formes8; // of Windows-1252
    // Each entry: its length in two bytes, then its folded UTF-8 bytes.
    std::string m_octets;
    // Open addressing: 0 (free) or the entry's offset in m_octets + 1.
    std::vector<std::uint32_t> m_cases;
    std::size_t m_nombre = 0;
};

} // namespace noyau
