// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/caracteres.h"

#include "noyau/encodage.h"
#include "noyau/pagecodes.h"

namespace noyau {

namespace {

using namespace std::literals;

// The unaccented base of the Latin-1 letters À..ÿ (0 for ×, ÷, and for the letters without one).
constexpr std::u32string_view BasesLatin1 = U"AAAAAA\0CEEEEIIII"
                                            U"\0NOOOOO\0\0UUUUYTs"
                                            U"aaaaaa\0ceeeeiiii"
                                            U"\0nooooo\0\0uuuuyty"sv;

// The base of the Latin Extended-A letters Ā..ſ that Unicode decomposes into a letter and an accent; 0 for
// the others (Đ, Ł, ı...), which are letters of their own.
constexpr std::u32string_view BasesLatinA =
    U"AaAaAaCcCcCcCcDd\0\0EeEeEeEeEeGgGgGgGgHh\0\0IiIiIiIiI\0\0\0JjKk\0"
    U"LlLlLl\0\0\0\0NnNnNn\0\0\0OoOoOo\0\0RrRrRrSsSsSsSs"
    U"TtTt\0\0UuUuUuUuUuUuWwYyYZzZzZz\0"sv;

// Unicode's simple lower case, so that every script's capitals fold.
char32_t Minuscule(char32_t c) noexcept {
    return MinusculeUnicode(c);
}

char32_t SansAccent(char32_t c) noexcept {
    if (c >= 0xC0 && c <= 0xFF) {
        const char32_t b = BasesLatin1[c - 0xC0];
        return b == 0 || c == 0xDF || c == 0xDE || c == 0xFE ? c : b;
    }
    if (c >= 0x100 && c <= 0x17F && BasesLatinA[c - 0x100] != 0)
        return BasesLatinA[c - 0x100];
    return c;
}

} // namespace

bool EstLettre(char32_t c) noexcept {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c < 0xC0)
        return c == 0xAA || c == 0xB5 || c == 0xBA;
    if (c == 0xD7 || c == 0xF7)
        return false;
    if (c >= 0x2000 && c <= 0x2BFF) // punctuation, currency, letter-like and other symbols, arrows
        return false;
    if (c >= 0x3000 && c <= 0x303F) // CJK punctuation
        return false;
    if ((c >= 0xFE10 && c <= 0xFE6F) || (c >= 0xFF00 && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
        (c >= 0xFF5B && c <= 0xFF65) || c >= 0xFFF0)
        return c >= 0x10000 && !(c >= 0x1F000 && c <= 0x1FAFF); // emoji and the like are not letters
    // Digits of the other scripts most often met.
    for (const char32_t zero : {0x660u, 0x6F0u, 0x966u, 0x9E6u, 0xE50u})
        if (c >= zero && c <= zero + 9)
            return false;
    // Greek and Armenian punctuation, Hebrew and Arabic punctuation.
    return c != 0x37E && c != 0x387 && c != 0x55D && c != 0x589 && c != 0x5BE && c != 0x60C && c != 0x61B &&
           c != 0x61F && c != 0x6D4;
}

bool EstVoyelle(char32_t c) noexcept {
    const char32_t b = SansAccent(Minuscule(c));
    switch (b) {
    case U'a':
    case U'e':
    case U'i':
    case U'o':
    case U'u':
    case U'y':
    case 0xE6:  // æ
    case 0x153: // œ
        return true;
    default:
        return false;
    }
}

void Pli::Ajoute(std::u32string& s, char32_t c) const {
    c = c == 0x152 ? 0x153 : Minuscule(c);
    if (c == 0x153 || c == 0xE6) {
        s += c == 0x153 ? U'o' : U'a';
        s += U'e';
        return;
    }
    s += sansAccents ? SansAccent(c) : c;
}

std::u32string Pli::operator()(std::u32string_view mot) const {
    std::u32string s;
    s.reserve(mot.size() + 2);
    for (const char32_t c : mot)
        Ajoute(s, c);
    return s;
}

std::u32string CaracteresDe(std::string_view octets) {
    std::u32string s(octets.size(), U'\0');
    for (std::size_t i = 0; i < octets.size(); ++i)
        s[i] = CaractereDe(static_cast<unsigned char>(octets[i]));
    return s;
}

std::string EnUtf8(std::u32string_view texte) {
    std::string s;
    s.reserve(texte.size() + texte.size() / 4);
    for (const char32_t c : texte)
        AjouteUtf8(s, c);
    return s;
}

std::u32string DepuisUtf8(std::string_view utf8) {
    std::u32string s;
    s.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto o = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = o < 0x80 ? 1 : o < 0xE0 ? 2 : o < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? o : o & (0x7F >> n);
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        s += c;
        i += n;
    }
    return s;
}

} // namespace noyau
