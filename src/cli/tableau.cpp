#include "tableau.h"

#include <array>
#include <cstdio>

namespace {

// Windows-1252 made one-to-one: 0x80-0x9F, the rest of the upper half is Latin-1.
constexpr std::array<char16_t, 32> Haut1252{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

void AjouteUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A JSON string: UTF-8, with the quote, the backslash and the control bytes escaped.
void AjouteChaineJson(std::string& s, const std::string& mot) {
    s += '"';
    for (const char octet : mot) {
        const auto c = static_cast<unsigned char>(octet);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += octet;
        } else if (c < 0x20 || c == 0x7F) {
            char echappe[8];
            std::snprintf(echappe, sizeof echappe, "\\u%04X", c);
            s += echappe;
        } else if (c < 0x80) {
            s += octet;
        } else if (c < 0xA0) {
            AjouteUtf8(s, Haut1252[c - 0x80]);
        } else {
            AjouteUtf8(s, c);
        }
    }
    s += '"';
}

void AjouteChampCsv(std::string& s, const std::string& champ) {
    if (champ.find_first_of(",\"\r\n") == std::string::npos) {
        s += champ;
        return;
    }
    s += '"';
    for (const char c : champ) {
        if (c == '"')
            s += '"';
        s += c;
    }
    s += '"';
}

} // namespace

std::string TexteMots(const std::vector<MotListe>& mots, Format format, bool fichier) {
    std::string s;
    if (format == Format::Liste) {
        for (const MotListe& m : mots) {
            s += m.mot;
            s += fichier ? "\r\n" : "\n";
        }
        return s;
    }
    const char* const separateur = format == Format::Csv ? "," : "\t";
    const char* const finLigne = format == Format::Csv ? "\r\n" : "\n";
    if (format != Format::Json) {
        s += std::string("mot") + separateur + "longueur" + separateur + "occurrences" + separateur +
             "premier_pas" + separateur + "position" + finLigne;
    }
    for (const MotListe& m : mots) {
        const std::string chiffres[] = {std::to_string(m.mot.size()), std::to_string(m.occurrences),
                                        std::to_string(m.premierPas), std::to_string(m.position)};
        if (format == Format::Json) {
            s += "{\"mot\":";
            AjouteChaineJson(s, m.mot);
            s += ",\"longueur\":" + chiffres[0] + ",\"occurrences\":" + chiffres[1] +
                 ",\"premier_pas\":" + chiffres[2] + ",\"position\":" + chiffres[3] + "}\n";
            continue;
        }
        if (format == Format::Csv)
            AjouteChampCsv(s, m.mot);
        else
            s += m.mot; // a word holds no tab nor line break: they end words
        for (const std::string& c : chiffres) {
            s += separateur;
            s += c;
        }
        s += finLigne;
    }
    return s;
}
