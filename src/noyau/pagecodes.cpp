// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/pagecodes.h"

#include <algorithm>

#include "noyau/encodage.h"

namespace noyau {

namespace {

// Maps bytes to characters and back for the three kinds of page, and holds the UTF-8 and case
// helpers beside them. Pour fills the two tables of a made page together: Caractere indexes
// m_haut, Octet searches m_inverse. On the other kinds both go through CaractereDe and OctetDe.
// The case helpers handle ASCII by arithmetic and leave the rest to Cherche.
struct PaireCasse {
    char32_t de;
    char32_t vers;
};

#include "noyau/casseunicode.inc"

// A binary search, so the table must be sorted by de; a character it does not list is returned
// unchanged.
template <std::size_t N> char32_t Cherche(const PaireCasse (&table)[N], char32_t c) noexcept {
    const PaireCasse* fin = table + N;
    const PaireCasse* p =
        std::lower_bound(table, fin, c, [](const PaireCasse& a, char32_t b) { return a.de < b; });
    return p != fin && p->de == c ? p->vers : c;
}

} // namespace

PageCodes PageCodes::Utf8() {
    PageCodes page;
    page.m_genre = Genre::Utf8;
    return page;
}

PageCodes PageCodes::Pour(std::vector<char32_t> caracteres) {
    // Sorted so that the free bytes are given out in code point order; a duplicate left in would
    // take a second byte.
    std::sort(caracteres.begin(), caracteres.end());
    caracteres.erase(std::unique(caracteres.begin(), caracteres.end()), caracteres.end());
    if (std::all_of(caracteres.begin(), caracteres.end(), [](char32_t c) { return OctetDe(c).has_value(); }))
        return {};
    PageCodes page;
    page.m_genre = Genre::Construite;
    std::array<bool, 128> pris{};
    std::vector<char32_t> autres;
    // Characters with a Windows-1252 byte claim it first; the others wait, or one of them could
    // take a byte that a later character owns.
    for (const char32_t c : caracteres) {
        const std::optional<unsigned char> o = OctetDe(c);
        if (o && *o >= 0x80) {
            page.m_haut[*o - 0x80u] = c;
            pris[*o - 0x80u] = true;
        } else {
            autres.push_back(c);
        }
    }
    std::size_t libre = 0;
    // With U+20AC and U+0416 in the text, the first already holds 0x80 (index 0), so libre stops
    // at 1 and U+0416 gets 0x81.
    for (const char32_t c : autres) {
        while (libre < pris.size() && pris[libre])
            ++libre;
        if (libre == pris.size())
            return Utf8(); // more than a page holds
        page.m_haut[libre] = c;
        pris[libre] = true;
    }
    // The bytes no character took keep their Windows-1252 character, which the text does not hold (it
    // would have its byte): every byte stands for one character, no two for the same one.
    for (std::size_t i = 0; i < pris.size(); ++i) {
        if (!pris[i])
            page.m_haut[i] = CaractereDe(static_cast<unsigned char>(0x80 + i));
    }
    for (std::size_t i = 0; i < page.m_haut.size(); ++i)
        page.m_inverse.emplace_back(page.m_haut[i], static_cast<std::uint8_t>(0x80 + i));
    std::sort(page.m_inverse.begin(), page.m_inverse.end());
    return page;
}

char32_t PageCodes::Caractere(unsigned char octet) const noexcept {
    if (octet < 0x80 || m_genre != Genre::Construite)
        return CaractereDe(octet);
    return m_haut[octet - 0x80u];
}

int PageCodes::Octet(char32_t c) const noexcept {
    if (c < 0x80)
        return static_cast<int>(c);
    if (m_genre != Genre::Construite) {
        const std::optional<unsigned char> o = OctetDe(c);
        return o ? *o : -1;
    }
    // Paired with 0, the lowest second value, c sorts no later than its own entry, so the search
    // lands on that entry if the page has c.
    const auto p =
        std::lower_bound(m_inverse.begin(), m_inverse.end(), std::pair<char32_t, std::uint8_t>(c, 0));
    return p != m_inverse.end() && p->first == c ? p->second : -1;
}

std::string PageCodes::EnUtf8(std::string_view octets) const {
    if (m_genre == Genre::Utf8)
        return std::string(octets);
    std::string s;
    s.reserve(octets.size() + octets.size() / 4);
    for (const char o : octets) {
        const auto u = static_cast<unsigned char>(o);
        if (u < 0x80)
            s += o;
        else
            AjouteUtf8(s, Caractere(u));
    }
    return s;
}

std::size_t PageCodes::Longueur(std::string_view octets) const noexcept {
    return m_genre == Genre::Utf8 ? LongueurUtf8(octets) : octets.size();
}

void AjouteUtf8(std::string& s, char32_t c) {
    // UTF-8 has no form for these values. Below, U+20AC gives E2 82 AC: its top 4 bits, then 6 and
    // 6.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AjouteUtf8Brut(std::string& s, char32_t c) {
    // The three-byte layout without the replacement: U+D800 becomes ED A0 80, which LitUtf8 turns
    // back into U+D800.
    if (c >= 0xD800 && c <= 0xDFFF) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
        return;
    }
    AjouteUtf8(s, c);
}

std::size_t LongueurUtf8(std::string_view s) noexcept {
    std::size_t n = 0;
    // Counts the bytes that are not continuations (10xxxxxx), one for each character: C3 A9 adds
    // 1.
    for (const char o : s)
        n += (static_cast<unsigned char>(o) & 0xC0) != 0x80;
    return n;
}

char32_t MajusculeUnicode(char32_t c) noexcept {
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 32 : c;
    return Cherche(VersMajuscule, c);
}

char32_t MinusculeUnicode(char32_t c) noexcept {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    return Cherche(VersMinuscule, c);
}

std::string MinusculesUnicode(std::string_view utf8) {
    std::string s;
    s.reserve(utf8.size());
    // LitUtf8 moves i itself, by at least one byte, so the loop needs no step of its own.
    for (std::size_t i = 0; i < utf8.size();)
        AjouteUtf8(s, MinusculeUnicode(LitUtf8(utf8, i)));
    return s;
}

} // namespace noyau
