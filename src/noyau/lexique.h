#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace noyau {

// The fold that compares words with a lexicon: ASCII capitals and the Windows-1252 capitals that have a
// small letter (À-Þ but ×, Š, Œ, Ž, Ÿ) become that small letter; every other byte stays. Broader than the
// program's ASCII-only lower case, so that "École" in a word list meets "école" in a word.
char MinusculeLexique(char c) noexcept;

// A set of words, one per line, looked up through that fold. A lexicon in Unicode holds UTF-8 lines and
// UTF-8 words and folds each character by Unicode's simple lower case (which, on the characters of
// Windows-1252, is the fold above); a word whose folded form is over 255 bytes is not kept.
class Lexique {
public:
    explicit Lexique(bool unicode = false) : m_unicode(unicode) {}
    bool Unicode() const noexcept { return m_unicode; }

    // Adds each line of texte (8-bit, lines ended by CR LF as the reading rules leave them); the blanks
    // and tabs around a word are dropped, as is a leading UTF-8 byte-order mark; empty lines and lines over
    // LongueurMax characters (no word is that long) are skipped.
    void AjouteLignes(std::string_view texte);

    bool Contient(std::string_view mot) const;
    std::size_t Nombre() const noexcept { return m_nombre; }
    // Bytes held, for measures.
    std::size_t Memoire() const noexcept {
        return m_octets.capacity() + m_cases.capacity() * sizeof(std::uint32_t);
    }

    static constexpr std::size_t LongueurMax = 101;

private:
    void Ajoute(std::string_view mot);
    // The key of a word, in plie; false when it cannot be an entry.
    bool Plie(std::string_view mot, std::string& plie) const;
    bool m_unicode = false;
    // A table for at least entrees entries, at most half full.
    void Agrandit(std::size_t entrees);
    std::string_view Entree(std::uint32_t debut) const noexcept;

    // Each entry: its length in one byte, then its folded bytes.
    std::string m_octets;
    // Open addressing: 0 (free) or the entry's offset in m_octets + 1.
    std::vector<std::uint32_t> m_cases;
    std::size_t m_nombre = 0;
};

} // namespace noyau
