// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/encodage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "noyau/encodageinterne.h"
#include "noyau/fichiertexte.h"
#include "noyau/texte.h"

namespace noyau {

namespace {

using namespace interne;

bool Suite(unsigned char o) {
    return (o & 0xC0) == 0x80;
}

// Past the run of ASCII bytes that starts at p, eight bytes at a time.
const unsigned char* PasseAscii(const unsigned char* p, const unsigned char* const fin) {
    while (fin - p >= 8) {
        std::uint64_t mot;
        std::memcpy(&mot, p, sizeof mot);
        if (mot & 0x8080808080808080u)
            break;
        p += 8;
    }
    while (p < fin && *p < 0x80)
        ++p;
    return p;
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
        const unsigned char* debut = p;
        p = PasseAscii(p, fin);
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

bool EstBomUtf16(std::string_view s) {
    return s.starts_with(BomLE) || s.starts_with(BomBE);
}

// Cuts the bytes at their first byte 0 and says where.
void CoupeAuNul(std::string& octets, std::optional<CoupureNul>& nul) {
    const std::size_t zero = octets.find('\0');
    if (zero == std::string::npos)
        return;
    nul = CoupureNul{zero, octets.size() - zero};
    octets.resize(zero);
}

// What one walk over UTF-8 bytes tells: whether they are valid, whether they hold a multi-byte sequence
// before any fault, where the first fault is, and their distinct characters beyond ASCII (up to one more
// than a page holds).
struct AnalyseUtf8 {
    bool valide = true;
    bool multiOctets = false;
    std::size_t faute = 0;
    std::vector<char32_t> caracteres;
    bool tropDeCaracteres = false;
};

// The characters seen, one bit each below U+10000, a short list above.
class Vus {
public:
    Vus() : m_bits(std::make_unique<std::uint64_t[]>(1024)) {}
    bool Ajoute(char32_t c) {
        if (c < 0x10000) {
            std::uint64_t& mot = m_bits[c >> 6];
            const std::uint64_t bit = std::uint64_t{1} << (c & 63);
            if (mot & bit)
                return false;
            mot |= bit;
            return true;
        }
        if (std::find(m_hauts.begin(), m_hauts.end(), c) != m_hauts.end())
            return false;
        m_hauts.push_back(c);
        return true;
    }

private:
    std::unique_ptr<std::uint64_t[]> m_bits;
    std::vector<char32_t> m_hauts;
};

constexpr std::size_t PlacesPage = 128;

AnalyseUtf8 Analyse(std::string_view s) {
    AnalyseUtf8 a;
    Vus vus;
    const auto* const base = reinterpret_cast<const unsigned char*>(s.data());
    const auto* p = base;
    const unsigned char* const fin = p + s.size();
    const auto ajoute = [&](char32_t c) {
        if (!a.tropDeCaracteres && vus.Ajoute(c)) {
            if (a.caracteres.size() == PlacesPage)
                a.tropDeCaracteres = true;
            else
                a.caracteres.push_back(c);
        }
    };
    while (p < fin) {
        p = PasseAscii(p, fin);
        if (p == fin)
            break;
        const unsigned char o = *p;
        const std::ptrdiff_t reste = fin - p;
        char32_t c;
        if (o >= 0xC2 && o <= 0xDF && reste >= 2 && Suite(p[1])) {
            c = (char32_t(o & 0x1F) << 6) | (p[1] & 0x3F);
            p += 2;
        } else if (o >= 0xE0 && o <= 0xEF && reste >= 3 && Suite(p[1]) && Suite(p[2]) &&
                   !(o == 0xE0 && p[1] < 0xA0) && !(o == 0xED && p[1] >= 0xA0)) {
            c = (char32_t(o & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            p += 3;
        } else if (o >= 0xF0 && o <= 0xF4 && reste >= 4 && Suite(p[1]) && Suite(p[2]) && Suite(p[3]) &&
                   !(o == 0xF0 && p[1] < 0x90) && !(o == 0xF4 && p[1] >= 0x90)) {
            c = (char32_t(o & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) |
                (p[3] & 0x3F);
            p += 4;
        } else {
            a.valide = false;
            a.faute = static_cast<std::size_t>(p - base);
            return a;
        }
        a.multiOctets = true;
        ajoute(c);
    }
    return a;
}

// The byte of each character of a built page, looked up directly below U+10000 for a long text.
class VersOctets {
public:
    VersOctets(const PageCodes& page, std::size_t taille) : m_page(page) {
        if (taille < 16384)
            return;
        m_table = std::make_unique<std::uint8_t[]>(0x10000);
        for (unsigned o = 0x80; o < 0x100; ++o) {
            const char32_t c = page.Caractere(static_cast<unsigned char>(o));
            if (c < 0x10000)
                m_table[c] = static_cast<std::uint8_t>(o);
        }
    }
    char Octet(char32_t c) const {
        if (m_table && c < 0x10000)
            return static_cast<char>(m_table[c]);
        return static_cast<char>(static_cast<std::uint8_t>(m_page.Octet(c)));
    }

private:
    const PageCodes& m_page;
    std::unique_ptr<std::uint8_t[]> m_table;
};

// Valid UTF-8 (after its BOM) into the bytes of a built page, in the text's own storage: one byte per
// character, never ahead of the bytes read.
void ConvertitEnPage(std::string& texte, std::size_t debut, const PageCodes& page) {
    const VersOctets vers(page, texte.size());
    const std::string_view s(texte);
    std::size_t ecrit = 0;
    for (std::size_t i = debut; i < s.size();) {
        const auto o = static_cast<unsigned char>(s[i]);
        if (o < 0x80) {
            texte[ecrit++] = static_cast<char>(o);
            ++i;
        } else {
            texte[ecrit++] = vers.Octet(LitUtf8(s, i));
        }
    }
    texte.resize(ecrit);
}

// The form of each line end of a text before normalisation: the first one's form, the others that differ.
// The next CR and the next LF are each found by memchr, so that a long line costs a fast scan.
void NoteFins(std::string_view s, FormeTexte& forme, bool toutes) {
    const char* const debut = s.data();
    const char* const fin = debut + s.size();
    const auto cherche = [fin](const char* p, char c) {
        const void* q = std::memchr(p, c, static_cast<std::size_t>(fin - p));
        return q != nullptr ? static_cast<const char*>(q) : fin;
    };
    const char* cr = cherche(debut, '\r');
    const char* lf = cherche(debut, '\n');
    std::uint32_t index = 0;
    while (cr != fin || lf != fin) {
        FinLigne f;
        const char* apres;
        if (cr < lf) {
            f = lf != fin && cr + 1 == lf ? FinLigne::CRLF : FinLigne::CR;
            apres = f == FinLigne::CRLF ? lf + 1 : cr + 1;
        } else {
            f = FinLigne::LF;
            apres = lf + 1;
        }
        if (index == 0) {
            forme.fins = f;
            if (!toutes)
                return;
        } else if (f != forme.fins) {
            forme.autresFins.emplace_back(index, f);
        }
        ++index;
        if (cr < apres)
            cr = cherche(apres, '\r');
        if (lf < apres)
            lf = cherche(apres, '\n');
    }
}

// The page of the characters found, and the text in its bytes.
void MetEnPage(std::string& octets, std::size_t debut, const AnalyseUtf8& a, FormeTexte& forme) {
    forme.page = a.tropDeCaracteres ? PageCodes::Utf8() : PageCodes::Pour(a.caracteres);
    if (forme.page.EstWindows1252()) {
        // The usual case: the one walk that made today's texts.
        ConvertitSurPlace(octets, std::string_view(octets), debut != 0);
    } else if (forme.page.EstUtf8()) {
        octets.erase(0, debut);
    } else {
        ConvertitEnPage(octets, debut, forme.page);
    }
}

TexteLu Finit(std::string&& octets, TexteLu&& lu) {
    if (lu.forme.codage == Codage::Octets8Bits)
        NoteFins(octets, lu.forme, false);
    else
        NoteFins(octets, lu.forme, true);
    NormaliseSautsSurPlace(octets);
    lu.texte = std::move(octets);
    return std::move(lu);
}

// The units of UTF-16 after the BOM (if any) decoded: pairs joined, a lone half kept as it is, cut at
// U+0000.
TexteLu LitUtf16(std::string_view octets, bool grosBout, bool bom) {
    TexteLu lu;
    lu.forme.codage = grosBout ? Codage::Utf16BE : Codage::Utf16LE;
    lu.forme.bom = bom;
    const std::size_t debut = bom ? 2 : 0;
    std::size_t fin = octets.size();
    if ((fin - debut) % 2 != 0) {
        lu.forme.octetFinal = std::string(1, octets.back());
        lu.defauts.octetImpair = true;
        --fin;
    }
    lu.defauts.bomSeul = bom && octets.size() == 2;
    const auto* const o = reinterpret_cast<const unsigned char*>(octets.data());
    const auto unite = [&](std::size_t i) -> char32_t {
        return grosBout ? char32_t(o[i] << 8 | o[i + 1]) : char32_t(o[i + 1] << 8 | o[i]);
    };
    std::u32string cars;
    cars.reserve((fin - debut) / 2);
    AnalyseUtf8 a;
    Vus vus;
    for (std::size_t i = debut; i < fin; i += 2) {
        char32_t c = unite(i);
        if (c == 0) {
            lu.nul = CoupureNul{i, octets.size() - i};
            break;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 4 <= fin && unite(i + 2) >= 0xDC00 && unite(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unite(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            if (lu.defauts.surrogatsIsoles++ == 0)
                lu.defauts.premierSurrogat = i;
        }
        cars.push_back(c);
        if (c >= 0x80 && !a.tropDeCaracteres && vus.Ajoute(c)) {
            if (a.caracteres.size() == PlacesPage)
                a.tropDeCaracteres = true;
            else
                a.caracteres.push_back(c);
        }
    }
    if (lu.nul) {
        // The odd byte lies past the NUL: left out with the rest.
        lu.forme.octetFinal.clear();
        lu.defauts.octetImpair = false;
    }
    lu.forme.page = a.tropDeCaracteres ? PageCodes::Utf8() : PageCodes::Pour(a.caracteres);
    std::string texte;
    if (lu.forme.page.EstUtf8()) {
        texte.reserve(cars.size() * 3);
        for (const char32_t c : cars)
            AjouteUtf8Brut(texte, c);
    } else {
        texte.resize(cars.size());
        const VersOctets vers(lu.forme.page, cars.size());
        for (std::size_t i = 0; i < cars.size(); ++i)
            texte[i] = cars[i] < 0x80 ? static_cast<char>(cars[i]) : vers.Octet(cars[i]);
    }
    return Finit(std::move(texte), std::move(lu));
}

// The form told by the bytes, codage imposed or not.
std::optional<TexteLu> Lit(std::string&& octets, std::optional<Codage> impose) {
    const bool bom16 = EstBomUtf16(octets);
    if ((!impose && bom16) || impose == Codage::Utf16LE || impose == Codage::Utf16BE) {
        const bool grosBout = bom16 ? octets.starts_with(BomBE) : impose == Codage::Utf16BE;
        return LitUtf16(octets, grosBout, bom16);
    }
    TexteLu lu;
    CoupeAuNul(octets, lu.nul);
    if (impose == Codage::Octets8Bits)
        return Finit(std::move(octets), std::move(lu));
    const bool bom = octets.starts_with(Bom);
    if (!impose && bom && octets.size() == Bom.size()) {
        // A BOM alone, as a UTF-16 one alone: an empty UTF-8 text, and the reader is told.
        lu.forme.codage = Codage::Utf8;
        lu.forme.bom = true;
        lu.defauts.bomSeul = true;
        MetEnPage(octets, Bom.size(), Analyse({}), lu.forme);
        return Finit(std::move(octets), std::move(lu));
    }
    const AnalyseUtf8 a = Analyse(std::string_view(octets).substr(bom ? Bom.size() : 0));
    if (!a.valide) {
        if (impose)
            return std::nullopt;
        if (bom || a.multiOctets)
            lu.defauts.utf8Invalide = a.faute + (bom ? Bom.size() : 0);
        return Finit(std::move(octets), std::move(lu));
    }
    if (!impose && !bom && !a.multiOctets)
        return Finit(std::move(octets), std::move(lu)); // ASCII: 8-bit, as it always was
    lu.forme.codage = Codage::Utf8;
    lu.forme.bom = bom;
    MetEnPage(octets, bom ? Bom.size() : 0, a, lu.forme);
    return Finit(std::move(octets), std::move(lu));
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

FormeTexte DetecteForme(std::string_view octets) {
    return LitTexte(octets).forme;
}

bool DebutPossibleUtf8(std::string_view debut) {
    if (EstBomUtf16(debut))
        return true;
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
    debut = debut.substr(0, debut.find('\0'));
    if (debut == Bom)
        return true; // the BOM promises UTF-8 even before any character follows it
    const bool bom = debut.starts_with(Bom);
    const AnalyseUtf8 a = Analyse(debut.substr(bom ? Bom.size() : 0));
    return a.valide && (bom || a.multiOctets);
}

std::optional<TexteLu> LitTexteEn(std::string_view octets, Codage codage) {
    // Only the bytes before a NUL are copied, when the text stops there.
    const bool seize = codage == Codage::Utf16LE || codage == Codage::Utf16BE || EstBomUtf16(octets);
    const std::string_view avant = seize ? octets : AvantNul(octets);
    std::optional<TexteLu> lu = LitTexteEn(std::string(avant), codage);
    if (lu && avant.size() < octets.size())
        lu->nul = CoupureNul{avant.size(), octets.size() - avant.size()};
    return lu;
}

TexteLu LitTexte(std::string_view octets) {
    const std::string_view avant = EstBomUtf16(octets) ? octets : AvantNul(octets);
    TexteLu lu = LitTexte(std::string(avant));
    if (avant.size() < octets.size())
        lu.nul = CoupureNul{avant.size(), octets.size() - avant.size()};
    return lu;
}

TexteLu LitTexte(std::string&& octets) {
    return *Lit(std::move(octets), std::nullopt);
}

std::optional<TexteLu> LitTexteEn(std::string&& octets, Codage codage) {
    return Lit(std::move(octets), codage);
}

} // namespace noyau
