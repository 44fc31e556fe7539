#include "noyau/encodage.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "noyau/fichiertexte.h"

namespace noyau {

namespace {

// Bytes 0x80..0x9F; the five that Windows-1252 leaves undefined stand for the C1 control of their value.
constexpr std::array<char32_t, 32> Haut = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// The UTF-8 sequence of each byte's character, built once.
struct SequenceUtf8 {
    std::uint8_t longueur;
    char octets[3];
};

constexpr std::array<SequenceUtf8, 256> FaitSequences() {
    std::array<SequenceUtf8, 256> table{};
    for (unsigned o = 0; o < 256; ++o) {
        const char32_t c = o >= 0x80 && o <= 0x9F ? Haut[o - 0x80] : o;
        SequenceUtf8& s = table[o];
        if (c < 0x80) {
            s = {1, {static_cast<char>(c), 0, 0}};
        } else if (c < 0x800) {
            s = {2, {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}};
        } else {
            s = {3,
                 {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (c & 0x3F))}};
        }
    }
    return table;
}

constexpr std::array<SequenceUtf8, 256> Sequences = FaitSequences();

bool Suite(unsigned char o) {
    return (o & 0xC0) == 0x80;
}

// Walks a UTF-8 text; false at the first invalid sequence or character outside the 8-bit set. With a
// destination, writes each character's byte there and moves it on: one byte per character, never ahead of
// the bytes read, so that the destination may be the text itself. multiOctets tells whether a multi-byte
// sequence was seen.
bool Parcourt(std::string_view s, char** destination, bool& multiOctets) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const unsigned char* const fin = p + s.size();
    multiOctets = false;
    while (p < fin) {
        // Runs of ASCII, eight bytes at a time.
        const unsigned char* debut = p;
        while (fin - p >= 8) {
            std::uint64_t mot;
            std::memcpy(&mot, p, sizeof mot);
            if (mot & 0x8080808080808080u)
                break;
            p += 8;
        }
        while (p < fin && *p < 0x80)
            ++p;
        if (destination && p > debut) {
            if (*destination !=
                reinterpret_cast<const char*>(debut)) // in place, a run before any change stays
                std::memmove(*destination, debut, static_cast<std::size_t>(p - debut));
            *destination += p - debut;
        }
        if (p == fin)
            break;

        const unsigned char o = *p;
        char32_t c = 0;
        if (o >= 0xC2 && o <= 0xDF) {
            if (fin - p < 2 || !Suite(p[1]))
                return false;
            c = (char32_t(o & 0x1F) << 6) | (p[1] & 0x3F);
            p += 2;
        } else if (o >= 0xE0 && o <= 0xEF) {
            if (fin - p < 3 || !Suite(p[1]) || !Suite(p[2]))
                return false;
            if ((o == 0xE0 && p[1] < 0xA0) || (o == 0xED && p[1] >= 0xA0))
                return false; // overlong form, or a surrogate
            c = (char32_t(o & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            p += 3;
        } else {
            // A stray continuation byte, an overlong lead (C0, C1), an invalid lead, or a four-byte
            // sequence, whose characters are all outside the 8-bit set.
            return false;
        }
        const std::optional<unsigned char> octet = OctetDe(c);
        if (!octet)
            return false;
        multiOctets = true;
        if (destination)
            *(*destination)++ = static_cast<char>(*octet);
    }
    return true;
}

std::string_view AvantNul(std::string_view octets) {
    const void* nul = std::memchr(octets.data(), 0, octets.size());
    return nul ? octets.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - octets.data()))
               : octets;
}

bool PremiereFinEstLF(std::string_view s) {
    const void* lf = std::memchr(s.data(), '\n', s.size());
    if (!lf)
        return false;
    const auto avantLF = static_cast<std::size_t>(static_cast<const char*>(lf) - s.data());
    return std::memchr(s.data(), '\r', avantLF) == nullptr;
}

// The UTF-8 text converted, BOM dropped, in the text's own storage, which holds utile (utile a part of
// texte): no second copy of a large text. texte is left in an unspecified state when the bytes do not
// convert.
bool ConvertitSurPlace(std::string& texte, std::string_view utile, bool bom) {
    if (bom)
        utile.remove_prefix(Bom.size());
    char* fin = texte.data();
    bool multiOctets = false;
    if (!Parcourt(utile, &fin, multiOctets))
        return false;
    texte.resize(static_cast<std::size_t>(fin - texte.data()));
    return true;
}

} // namespace

char32_t CaractereDe(unsigned char octet) noexcept {
    return octet >= 0x80 && octet <= 0x9F ? Haut[octet - 0x80u] : octet;
}

std::optional<unsigned char> OctetDe(char32_t c) noexcept {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < Haut.size(); ++i) {
        if (Haut[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

FormeTexte DetecteForme(std::string_view octets) noexcept {
    const std::string_view utile = AvantNul(octets);
    FormeTexte forme;
    forme.finsLF = PremiereFinEstLF(utile);
    const bool bom = utile.starts_with(Bom);
    if (bom && utile.size() == Bom.size())
        return forme; // a BOM alone: nothing tells it from three 8-bit characters
    bool multiOctets = false;
    if (!Parcourt(bom ? utile.substr(Bom.size()) : utile, nullptr, multiOctets))
        return forme;
    if (bom || multiOctets) {
        forme.codage = Codage::Utf8;
        forme.bom = bom;
    }
    return forme;
}

bool DebutPossibleUtf8(std::string_view debut) noexcept {
    // Drops a lead byte and its continuation bytes when the sequence they start is cut by the end.
    for (std::size_t recul = 1; recul <= 3 && recul <= debut.size(); ++recul) {
        const auto c = static_cast<unsigned char>(debut[debut.size() - recul]);
        if ((c & 0xC0) == 0x80)
            continue;
        const std::size_t attendus = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (attendus > recul)
            debut.remove_suffix(recul);
        break;
    }
    // The BOM promises UTF-8 even before any character follows it.
    return debut == Bom || DetecteForme(debut).codage == Codage::Utf8;
}

TexteLu LitTexte(std::string_view octets) {
    return LitTexte(std::string(AvantNul(octets)));
}

std::optional<TexteLu> LitTexteEn(std::string_view octets, Codage codage) {
    return LitTexteEn(std::string(AvantNul(octets)), codage);
}

TexteLu LitTexte(std::string&& octets) {
    const FormeTexte forme = DetecteForme(octets);
    // Checked whole by the detection: the conversion cannot fail half-way.
    if (forme.codage == Codage::Utf8)
        ConvertitSurPlace(octets, AvantNul(octets), forme.bom);
    return {NormaliseTexteLu(std::move(octets)), forme};
}

std::optional<TexteLu> LitTexteEn(std::string&& octets, Codage codage) {
    const std::string_view utile = AvantNul(octets);
    FormeTexte forme;
    forme.codage = codage;
    forme.finsLF = PremiereFinEstLF(utile);
    if (codage == Codage::Octets8Bits)
        return TexteLu{NormaliseTexteLu(std::move(octets)), forme};
    forme.bom = utile.starts_with(Bom);
    if (!ConvertitSurPlace(octets, utile, forme.bom))
        return std::nullopt;
    return TexteLu{NormaliseTexteLu(std::move(octets)), forme};
}

std::string EnUtf8(std::string_view texte8) {
    return TexteEnForme(texte8, FormeTexte{Codage::Utf8, false, false});
}

std::string TexteEnForme(std::string_view texte8, const FormeTexte& forme) {
    if (forme.codage == Codage::Octets8Bits)
        return std::string(texte8);
    std::string octets;
    octets.reserve(texte8.size() + texte8.size() / 8 + Bom.size());
    if (forme.bom)
        octets += Bom;
    for (std::size_t i = 0; i < texte8.size(); ++i) {
        const auto o = static_cast<unsigned char>(texte8[i]);
        if (o == '\r' && forme.finsLF && i + 1 < texte8.size() && texte8[i + 1] == '\n')
            continue; // the LF that follows ends the line alone
        const SequenceUtf8& s = Sequences[o];
        octets.append(s.octets, s.longueur);
    }
    return octets;
}

} // namespace noyau
