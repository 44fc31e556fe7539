// SPDX-License-Identifier: GPL-3.0-or-later
// The writing half of encodage.h: a text in the bytes of its page back into the bytes of its file's form.
#include "noyau/encodage.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "noyau/encodageinterne.h"

namespace noyau {

namespace {

using namespace interne;

// The UTF-8 sequence of each byte's character, built once.
struct SequenceUtf8 {
    // How many of the four bytes count; those after them are padding.
    std::uint8_t longueur;
    char octets[4];
};

constexpr std::array<SequenceUtf8, 256> FaitSequences() {
    std::array<SequenceUtf8, 256> table{};
    for (unsigned o = 0; o < 256; ++o) {
        // Bytes 0x80 to 0x9F take their character from Haut; any other byte is its own code point.
        const char32_t c = o >= 0x80 && o <= 0x9F ? Haut[o - 0x80] : o;
        SequenceUtf8& s = table[o];
        if (c < 0x80) {
            s = {1, {static_cast<char>(c), 0, 0, 0}};
        } else if (c < 0x800) {
            // Five high bits, then six low ones: 0xE9 gives C3 A9.
            s = {2, {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0, 0}};
        } else {
            s = {3,
                 {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (c & 0x3F)), 0}};
        }
    }
    return table;
}

constexpr std::array<SequenceUtf8, 256> Sequences = FaitSequences();

// A line end in a coding.
void AjouteFin(std::string& s, FinLigne f, Codage codage) {
    // In UTF-16 the zero half of the unit goes before the character in big-endian order and after
    // it in little-endian; other codings get the single byte.
    const auto ajoute = [&](char c) {
        if (codage == Codage::Utf16BE)
            s += '\0';
        s += c;
        if (codage == Codage::Utf16LE)
            s += '\0';
    };
    // CR is left out only for LF, and LF only for CR, so any other value writes both, in that
    // order.
    if (f != FinLigne::LF)
        ajoute('\r');
    if (f != FinLigne::CR)
        ajoute('\n');
}

void AjouteUnite(std::string& s, char32_t u, bool grosBout) {
    // u must be below 0x10000, as higher bits are lost here; AjouteCaractere splits larger
    // characters first.
    const auto haut = static_cast<char>(u >> 8);
    const auto bas = static_cast<char>(u & 0xFF);
    s += grosBout ? haut : bas;
    s += grosBout ? bas : haut;
}

} // namespace

std::string EnUtf8(std::string_view texte8) {
    std::string octets;
    octets.reserve(texte8.size() + texte8.size() / 8);
    for (const char c : texte8) {
        const SequenceUtf8& s = Sequences[static_cast<unsigned char>(c)];
        octets.append(s.octets, s.longueur);
    }
    return octets;
}

namespace {

// The UTF-8 sequence of each byte of a page.
std::array<SequenceUtf8, 256> SequencesDeLaPage(const PageCodes& page) {
    // The lower 128 entries stay as they are for every page; only a page of kind Construite has
    // its upper half replaced.
    std::array<SequenceUtf8, 256> sequences = Sequences;
    if (page.Sorte() == PageCodes::Genre::Construite) {
        for (unsigned o = 0x80; o < 0x100; ++o) {
            std::string s;
            AjouteUtf8Brut(s, page.Caractere(static_cast<unsigned char>(o)));
            SequenceUtf8& q = sequences[o];
            q.longueur = static_cast<std::uint8_t>(s.size());
            // Relies on a sequence of at most four bytes, the size of octets, which is the most
            // UTF-8 needs.
            std::memcpy(q.octets, s.data(), s.size());
        }
    }
    return sequences;
}

// One character in UTF-8 or UTF-16 (a surrogate pair beyond the first plane).
void AjouteCaractere(std::string& octets, char32_t c, Codage codage) {
    const bool grosBout = codage == Codage::Utf16BE;
    if (codage == Codage::Utf8) {
        AjouteUtf8Brut(octets, c);
    } else if (c >= 0x10000) {
        // The high surrogate comes first in either byte order, which only swaps bytes within a
        // unit. U+1F600 leaves 0xF600, giving D83D then DE00.
        AjouteUnite(octets, 0xD800 + ((c - 0x10000) >> 10), grosBout);
        AjouteUnite(octets, 0xDC00 + ((c - 0x10000) & 0x3FF), grosBout);
    } else {
        AjouteUnite(octets, c, grosBout);
    }
}

} // namespace

std::string TexteEnForme(std::string_view texte, const FormeTexte& forme) {
    // This form returns the bytes as they are: the mark, line ends and final byte of forme are not
    // applied.
    if (forme.codage == Codage::Octets8Bits)
        return std::string(texte);
    const bool seize = forme.codage != Codage::Utf8;
    const bool grosBout = forme.codage == Codage::Utf16BE;
    std::string octets;
    octets.reserve((seize ? 2 : 1) * (texte.size() + texte.size() / 8) + 3);
    if (forme.bom)
        octets += seize ? (grosBout ? BomBE : BomLE) : Bom;
    const std::array<SequenceUtf8, 256> sequences = SequencesDeLaPage(forme.page);
    // autresFins is walked once, in step with the text, so its entries must be in rising order of
    // line-end index: one that is passed over would hold back all those after it.
    auto autre = forme.autresFins.begin();
    std::uint32_t index = 0;
    // The characters go through a small buffer, so that the usual byte is one table look-up and one store.
    char tampon[4 * 4096 + 8];
    std::size_t n = 0;
    // Must run before anything is added to octets directly, or the buffered characters would land
    // after it.
    const auto vide = [&] {
        octets.append(tampon, n);
        n = 0;
    };
    const bool page8 = !seize && !forme.page.EstUtf8();
    for (std::size_t i = 0; i < texte.size();) {
        const auto o = static_cast<unsigned char>(texte[i]);
        // Only a CR LF pair is a line end and is counted in index; a lone CR or LF is written as
        // an ordinary character.
        if (o == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') {
            FinLigne f = forme.fins;
            if (autre != forme.autresFins.end() && autre->first == index) {
                f = autre->second;
                ++autre;
            }
            vide();
            AjouteFin(octets, f, forme.codage);
            ++index;
            i += 2;
            continue;
        }
        if (page8) {
            const SequenceUtf8& q = sequences[o];
            // All four bytes are copied, a fixed size, but n moves on by the real length, so the
            // next character overwrites the padding.
            std::memcpy(tampon + n, q.octets, sizeof q.octets);
            n += q.longueur;
            // Before a store n is at most 16384, so the four bytes end by 16388, within the
            // buffer's 16392.
            if (n > 4 * 4096)
                vide();
            ++i;
            continue;
        }
        vide();
        char32_t c;
        if (forme.page.EstUtf8()) {
            // LitUtf8 moves i past the character it reads, which is why this branch has no step of
            // its own.
            c = LitUtf8(texte, i);
        } else {
            c = forme.page.Caractere(o);
            ++i;
        }
        AjouteCaractere(octets, c, forme.codage);
    }
    vide();
    // Added as it stands, without conversion, after the last buffered characters.
    octets += forme.octetFinal;
    return octets;
}

FormeTexte FormeDeListe(const FormeTexte& source) {
    FormeTexte forme = source;
    // What belongs to one particular text is dropped, while coding, mark, page and usual line end
    // stay. TexteEnForme then ends every line the same way and adds nothing at the end.
    forme.autresFins.clear();
    forme.octetFinal.clear();
    return forme;
}

} // namespace noyau
