// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/texte/cp1252.h"

#include <optional>

#include "noyau/encodage.h"

namespace plateforme {

namespace {

// Converts text between QString and 8-bit bytes in both directions, for Windows-1252 and for a
// given noyau::PageCodes. Towards bytes, Garde looks for the exact byte and Proche for a plain
// look-alike, down to '?'; the page-aware VersOctets orders these steps by kind of page and can
// report what the page lacks. UnitesUtf16 and OctetDesUnites relate byte offsets to QString
// offsets and both step with Unites, so that they count alike. Nothing is kept between calls.
struct Substitut {
    char16_t c;
    char octet;
};

// Forms that no decomposition gives.
constexpr Substitut Substituts[] = {
    {0x2018, '\''}, {0x2019, '\''}, {0x201A, '\''}, {0x201B, '\''}, {0x2032, '\''}, {0x02BC, '\''},
    {0x201C, '"'},  {0x201D, '"'},  {0x201E, '"'},  {0x201F, '"'},  {0x2033, '"'},  {0x2010, '-'},
    {0x2011, '-'},  {0x2012, '-'},  {0x2013, '-'},  {0x2014, '-'},  {0x2015, '-'},  {0x2212, '-'},
    {0x2026, '.'},  {0x0152, 'O'},  {0x0153, 'o'},  {0x0192, 'f'},  {0x2039, '<'},  {0x203A, '>'},
    {0x02C6, '^'},  {0x02DC, '~'},  {0x2022, '.'},  {0x0131, 'i'},  {0x0141, 'L'},  {0x0142, 'l'},
    {0x0110, 'D'},  {0x0111, 'd'},  {0x2044, '/'},
};

// Finds an exact byte only. With latin1Seulement a character above U+00FF is refused even when the
// set holds it: U+0153 has byte 0x9C, yet the answer is false, so that the caller goes on to
// Proche and gets 'o'.
bool Garde(char16_t c, bool latin1Seulement, unsigned char& octet) {
    if (latin1Seulement && c > 0xFF)
        return false;
    return OctetDe(QChar(c), octet);
}

} // namespace

// The set's table is the core's, shared with the reading of UTF-8 files.
QChar VersUnicode(unsigned char octet) {
    return QChar(static_cast<char16_t>(noyau::CaractereDe(octet)));
}

QString VersUnicode(std::string_view octets) {
    // The buffer starts uninitialized, so the loop must write every unit; one byte gives exactly
    // one QChar, which makes the sizes match.
    QString texte(static_cast<qsizetype>(octets.size()), Qt::Uninitialized);
    QChar* d = texte.data();
    for (const char o : octets)
        *d++ = VersUnicode(static_cast<unsigned char>(o));
    return texte;
}

bool OctetDe(QChar c, unsigned char& octet) {
    const std::optional<unsigned char> o = noyau::OctetDe(c.unicode());
    if (o)
        octet = *o;
    return o.has_value();
}

namespace {

// Tries the exact byte, then the table, then starts again with the first character of the
// decomposition. U+0101 has no byte and no table entry; it decomposes to 'a' and a combining
// macron, and the next round returns 'a'. The accent is lost because only the first character is
// followed.
unsigned char Proche(char32_t u, bool latin1Seulement) {
    unsigned char octet = 0;
    // A decomposition can lead to another character without a byte (a letter with two accents): follow it.
    for (int profondeur = 0; profondeur < 4; ++profondeur) {
        if (u <= 0xFFFF && Garde(static_cast<char16_t>(u), latin1Seulement, octet))
            return octet;
        // The table must come before the decomposition, as the two can disagree: U+2033 would
        // break up into two U+2032 and end as a single quote, where the table gives a double one.
        for (const Substitut& p : Substituts) {
            if (p.c == u)
                return static_cast<unsigned char>(p.octet);
        }
        const QString d = QChar::decomposition(u);
        if (d.isEmpty())
            break;
        // A first character beyond the first plane fills two units of d, which have to be joined
        // before the next round.
        u = d.size() > 1 && d.at(0).isHighSurrogate() ? QChar::surrogateToUcs4(d.at(0), d.at(1))
                                                      : d.at(0).unicode();
    }
    return '?';
}

} // namespace

unsigned char FormeProche(QChar c, bool latin1Seulement) {
    return Proche(c.unicode(), latin1Seulement);
}

std::string VersOctets(const QString& texte, bool latin1Seulement) {
    std::string octets;
    octets.reserve(static_cast<std::size_t>(texte.size()));
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        unsigned char octet = 0;
        if (Garde(c.unicode(), latin1Seulement, octet)) {
            octets.push_back(static_cast<char>(octet));
        } else if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            // A character beyond the first plane is one character, not two.
            octets.push_back(
                static_cast<char>(Proche(QChar::surrogateToUcs4(c, texte.at(i + 1)), latin1Seulement)));
            ++i;
        } else {
            octets.push_back(static_cast<char>(FormeProche(c, latin1Seulement)));
        }
    }
    return octets;
}

void AjouteCaractere(QString& texte, char32_t c) {
    if (c > 0xFFFF) {
        texte.append(QChar(QChar::highSurrogate(c)));
        texte.append(QChar(QChar::lowSurrogate(c)));
    } else {
        texte.append(QChar(static_cast<char16_t>(c)));
    }
}

namespace {

// The UTF-16 units of the character at octets[i]; i goes past it.
std::size_t Unites(std::string_view octets, const noyau::PageCodes& page, std::size_t& i) noexcept {
    const auto o = static_cast<unsigned char>(octets[i]);
    if (o < 0x80 || page.EstWindows1252()) {
        ++i;
        return 1;
    }
    const char32_t c =
        page.EstUtf8() ? noyau::LitUtf8(octets, i) : page.Caractere(static_cast<unsigned char>(octets[i++]));
    return c > 0xFFFF ? 2 : 1;
}

} // namespace

std::size_t UnitesUtf16(std::string_view octets, const noyau::PageCodes& page) noexcept {
    if (page.EstWindows1252())
        return octets.size();
    std::size_t n = 0;
    for (std::size_t i = 0; i < octets.size();)
        n += Unites(octets, page, i);
    return n;
}

// Advances by whole characters while their units fit. For 'a' followed by U+1F600 in UTF-8 (five
// bytes), offset 1 gives byte 1, offset 2 falls between the two surrogates and also gives 1, and
// offset 3 gives 5.
std::size_t OctetDesUnites(std::string_view octets, const noyau::PageCodes& page,
                           std::size_t unites) noexcept {
    if (page.EstWindows1252())
        return std::min(unites, octets.size());
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < octets.size()) {
        std::size_t j = i;
        n += Unites(octets, page, j);
        if (n > unites)
            break;
        i = j;
    }
    return i;
}

QString VersUnicode(std::string_view octets, const noyau::PageCodes& page) {
    if (page.EstWindows1252())
        return VersUnicode(octets);
    if (page.EstUtf8())
        return QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size()));
    QString texte;
    texte.reserve(static_cast<qsizetype>(octets.size()));
    for (const char o : octets)
        AjouteCaractere(texte, page.Caractere(static_cast<unsigned char>(o)));
    return texte;
}

std::string VersOctets(const QString& texte, bool tape, const noyau::PageCodes& page,
                       std::vector<char32_t>* manquants) {
    std::string octets;
    octets.reserve(static_cast<std::size_t>(texte.size()));
    for (qsizetype i = 0; i < texte.size(); ++i) {
        char32_t c = texte.at(i).unicode();
        if (texte.at(i).isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texte.at(i), texte.at(i + 1));
            ++i;
        }
        int octet = -1;
        // The order matters for typed text: U+0153 is refused by Garde and becomes 'o' through
        // Proche, and a character's own byte outside Latin-1 is taken only when Proche has nothing
        // but '?'.
        if (page.EstWindows1252()) {
            unsigned char o = 0;
            if (c <= 0xFFFF && Garde(static_cast<char16_t>(c), tape, o))
                octet = o;
            else if (const unsigned char proche = Proche(c, tape); proche != '?')
                octet = proche;
            else if (const std::optional<unsigned char> juste = noyau::OctetDe(c))
                octet = *juste; // no nearer form than itself (the euro sign typed)
        } else if (page.EstUtf8()) {
            // A lone surrogate cannot be written in UTF-8: it falls through with octet still at
            // -1, is kept out of manquants by the test below, and ends as '?'.
            if (c < 0xD800 || c > 0xDFFF) {
                noyau::AjouteUtf8(octets, c);
                continue;
            }
        } else {
            octet = page.Octet(c);
        }
        if (octet < 0 && manquants != nullptr && (c < 0xD800 || c > 0xDFFF)) {
            // A character is listed once for each time it occurs; PagePour removes the repeats.
            manquants->push_back(c);
            octet = '?';
        } else if (octet < 0) {
            // The nearest form, as this page writes it.
            octet = Proche(c, false);
            // Proche answers with a Windows-1252 byte, which may stand for another character in
            // this page, so a high one is turned back into its character and looked up again here.
            if (octet >= 0x80 && !page.EstWindows1252())
                octet = page.Octet(noyau::CaractereDe(static_cast<unsigned char>(octet)));
            if (octet < 0)
                octet = '?';
        }
        octets.push_back(static_cast<char>(octet));
    }
    return octets;
}

} // namespace plateforme
