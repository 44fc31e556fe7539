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

    // What a text of lines gave.
    struct Lecture {
        std::size_t mots = 0; // lines that gave a word
        std::string entete;   // the header line skipped (8-bit, as read), empty when there was none
    };
    // Adds the word of each line of texte (8-bit, lines ended by CR LF as the reading rules leave them): its
    // first field, up to a tab, comma or semicolon, without the blanks around it; a leading UTF-8
    // byte-order mark, empty fields and fields over LongueurMax characters are skipped. The first line is a
    // header, skipped, when another field of it is not a number where the next line holds one there
    // ("mot<TAB>freq" over "chat<TAB>12"), or when it has several fields and its word holds a character that
    // is no letter (nor a hyphen or an apostrophe) and that no other line's word holds ("1_ortho<TAB>phon").
    // A list of words alone has no header: its first line is a word.
    // page: what the bytes stand for, as the reading of the file found (UTF-8 for a file beyond any page).
    Lecture AjouteLignes(std::string_view texte, const PageCodes& page = {});
    // The words of those lines, as they are written, by the same rules; the header skipped goes to entete.
    static std::vector<std::string_view> MotsDesLignes(std::string_view texte, std::string* entete,
                                                       const PageCodes& page = {});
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
