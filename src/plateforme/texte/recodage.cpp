// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/texte/recodage.h"

#include <algorithm>

namespace plateforme {

// Moves texts from one 8-bit page to another, or to UTF-8 when no byte page can hold all their
// characters. The high bytes in use are marked first, PagePour then builds a page for their
// characters and the added ones, and the resulting Recodage rewrites the texts through its byte
// table, or through depuis when it leads to UTF-8. PageCommune runs these steps for a text being
// brought in: it converts that text itself and returns the Recodage for the texts already there.
void MarqueOctets(std::string_view octets, OctetsUtilises& utilises) noexcept {
    for (const char o : octets) {
        const auto u = static_cast<unsigned char>(o);
        if (u >= 0x80)
            utilises[u - 0x80u] = true;
    }
}

// Compares bytes only: after PagePour the answer can be true although the page is a new one, when
// each used character kept its byte.
bool Recodage::Identite() const noexcept {
    if (VersUtf8())
        return false;
    for (std::size_t o = 0; o < table.size(); ++o) {
        if (table[o] != o)
            return false;
    }
    return true;
}

// The table keeps the length, but the change to UTF-8 can lengthen the text, so offsets into it
// taken before the call may no longer fit.
void Recodage::Applique(std::string& octets) const {
    if (VersUtf8()) {
        octets = depuis->EnUtf8(octets);
        return;
    }
    for (char& o : octets)
        o = static_cast<char>(table[static_cast<unsigned char>(o)]);
}

std::string Recodage::Applique(std::string_view octets) const {
    std::string s(octets);
    Applique(s);
    return s;
}

std::array<std::string, 256> Recodage::Sequences() const {
    std::array<std::string, 256> sequences;
    for (std::size_t o = 0; o < sequences.size(); ++o) {
        const char octet = static_cast<char>(o);
        sequences[o] = VersUtf8() ? depuis->EnUtf8(std::string_view(&octet, 1))
                                  : std::string(1, static_cast<char>(table[o]));
    }
    return sequences;
}

// The upper half of the table stays at zero and must not be read as a mapping; Applique and
// Sequences go through depuis instead.
Recodage VersUtf8(const noyau::PageCodes& ancienne) {
    Recodage r{noyau::PageCodes::Utf8(), {}, ancienne};
    for (std::size_t o = 0; o < 0x80; ++o)
        r.table[o] = static_cast<unsigned char>(o);
    return r;
}

Recodage Meme(const noyau::PageCodes& page) {
    Recodage r{page, {}, std::nullopt};
    for (std::size_t o = 0; o < r.table.size(); ++o)
        r.table[o] = static_cast<unsigned char>(o);
    return r;
}

std::optional<Recodage> PagePour(const noyau::PageCodes& ancienne, const OctetsUtilises& utilises,
                                 const std::vector<char32_t>& ajouts) {
    std::vector<char32_t> caracteres = ajouts;
    for (std::size_t i = 0; i < utilises.size(); ++i) {
        if (utilises[i])
            caracteres.push_back(ancienne.Caractere(static_cast<unsigned char>(0x80 + i)));
    }
    // Sorting brings equal characters together, which std::unique needs; without it a character
    // both used and added could count twice against the limit.
    std::sort(caracteres.begin(), caracteres.end());
    caracteres.erase(std::unique(caracteres.begin(), caracteres.end()), caracteres.end());
    if (caracteres.size() > utilises.size())
        return std::nullopt;
    Recodage r{noyau::PageCodes::Pour(caracteres), {}, std::nullopt};
    if (r.page.EstUtf8())
        return std::nullopt;
    // Unmarked bytes keep their number, although the new page may give them another character. The
    // marks must therefore cover every text that the result will be applied to.
    for (std::size_t o = 0; o < r.table.size(); ++o)
        r.table[o] = static_cast<unsigned char>(o);
    for (std::size_t i = 0; i < utilises.size(); ++i) {
        if (utilises[i])
            r.table[0x80 + i] = static_cast<unsigned char>(
                r.page.Octet(ancienne.Caractere(static_cast<unsigned char>(0x80 + i))));
    }
    return r;
}

std::vector<char32_t> CaracteresDe(std::string_view octets, const noyau::PageCodes& page) {
    OctetsUtilises utilises{};
    MarqueOctets(octets, utilises);
    std::vector<char32_t> caracteres;
    for (std::size_t i = 0; i < utilises.size(); ++i) {
        if (utilises[i])
            caracteres.push_back(page.Caractere(static_cast<unsigned char>(0x80 + i)));
    }
    return caracteres;
}

Recodage PageCommune(const noyau::PageCodes& page, const std::function<void(OctetsUtilises&)>& marqueUtilises,
                     std::string& texteLu, const noyau::PageCodes& pageLue) {
    std::optional<Recodage> commun;
    // A byte page is sought only when both sides are byte pages, since CaracteresDe and PagePour
    // read each high byte as one character. In the other cases marqueUtilises is not called.
    if (!pageLue.EstUtf8() && !page.EstUtf8()) {
        OctetsUtilises utilises{};
        marqueUtilises(utilises);
        commun = PagePour(page, utilises, CaracteresDe(texteLu, pageLue));
    }
    if (!commun)
        commun = page.EstUtf8() ? Meme(page) : VersUtf8(page);
    if (commun->page.EstUtf8()) {
        texteLu = pageLue.EnUtf8(texteLu);
        return *commun;
    }
    std::array<unsigned char, 256> versCommun{};
    for (std::size_t o = 0; o < versCommun.size(); ++o) {
        const int octet = commun->page.Octet(pageLue.Caractere(static_cast<unsigned char>(o)));
        // The high characters of the text read were all handed to PagePour, so a missing one
        // belongs to a byte which that text does not contain, and its entry is mere filling.
        versCommun[o] = static_cast<unsigned char>(octet >= 0 ? octet : static_cast<int>(o));
    }
    for (char& o : texteLu)
        o = static_cast<char>(versCommun[static_cast<unsigned char>(o)]);
    return *commun;
}

} // namespace plateforme
