// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the bytes of a text stand for. The rules work on bytes: ASCII is itself (separators and case
// mapping are all ASCII), and each of the bytes 128-255 stands for one other character. A text whose
// characters all exist in Windows-1252 uses that set, as every 8-bit file does; another text gets a page
// made for it, as long as it holds at most 128 distinct characters beyond ASCII (every alphabet). A text
// with more (Chinese, emoji...) is held in UTF-8, and its walk works on code points (GenerateurLarge).
namespace noyau {

class PageCodes {
public:
    enum class Genre : std::uint8_t {
        Windows1252, // made one-to-one: 0x81, 0x8D, 0x8F, 0x90, 0x9D stand for the C1 control of their value
        Construite,  // made for the text
        Utf8,        // more distinct characters than a page holds: the bytes are UTF-8
    };

    PageCodes() = default; // Windows-1252
    static PageCodes Windows1252() { return {}; }
    static PageCodes Utf8();
    // The page of a text whose non-ASCII characters are caracteres (each once, at most 128): the
    // Windows-1252 set when it holds them all; otherwise those it holds keep their Windows-1252 byte (a
    // no-break space stays 0xA0) and the others take the free bytes, from 0x80 up, in code point order.
    static PageCodes Pour(std::vector<char32_t> caracteres);

    Genre Sorte() const noexcept { return m_genre; }
    bool EstWindows1252() const noexcept { return m_genre == Genre::Windows1252; }
    bool EstUtf8() const noexcept { return m_genre == Genre::Utf8; }

    // For the two byte pages: the character of a byte; the byte of a character, -1 when the page lacks it.
    char32_t Caractere(unsigned char octet) const noexcept;
    int Octet(char32_t c) const noexcept;

    // The text's bytes as UTF-8 (a lone surrogate, which only UTF-16 can hold, as U+FFFD).
    std::string EnUtf8(std::string_view octets) const;
    // Characters in bytes of this page: what positions and word lengths count.
    std::size_t Longueur(std::string_view octets) const noexcept;

    bool operator==(const PageCodes& autre) const noexcept {
        return m_genre == autre.m_genre && (m_genre != Genre::Construite || m_haut == autre.m_haut);
    }

private:
    Genre m_genre = Genre::Windows1252;
    std::array<char32_t, 128> m_haut{};                       // Construite: the character of 0x80 + i
    std::vector<std::pair<char32_t, std::uint8_t>> m_inverse; // Construite: sorted by character
};

// Unicode helpers, without any library.
void AjouteUtf8(std::string& s, char32_t c);
// The same, a lone surrogate written as its three bytes, so that a UTF-16 text held in UTF-8 loses nothing.
void AjouteUtf8Brut(std::string& s, char32_t c);
// The code point at s[i] (valid UTF-8 assumed), i moved past it. Inline: the code-point walk decodes its
// whole text with it.
inline char32_t LitUtf8(std::string_view s, std::size_t& i) noexcept {
    const auto o = static_cast<unsigned char>(s[i]);
    const auto suite = [&](std::size_t k) {
        return i + k < s.size() ? static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F) : 0;
    };
    char32_t c;
    std::size_t n;
    if (o < 0x80) {
        c = o;
        n = 1;
    } else if (o < 0xE0) {
        c = (char32_t(o & 0x1F) << 6) | suite(1);
        n = 2;
    } else if (o < 0xF0) {
        c = (char32_t(o & 0x0F) << 12) | (suite(1) << 6) | suite(2);
        n = 3;
    } else {
        c = (char32_t(o & 0x07) << 18) | (suite(1) << 12) | (suite(2) << 6) | suite(3);
        n = 4;
    }
    i = i + n < s.size() ? i + n : s.size();
    return c;
}
// Code points of UTF-8 text (valid UTF-8 assumed).
std::size_t LongueurUtf8(std::string_view s) noexcept;
// Unicode's simple case mapping of one code point (a character whose mapping is several characters keeps
// itself).
char32_t MajusculeUnicode(char32_t c) noexcept;
char32_t MinusculeUnicode(char32_t c) noexcept;
// Each character of UTF-8 text lower-cased so.
std::string MinusculesUnicode(std::string_view utf8);

} // namespace noyau
