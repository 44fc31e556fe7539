#include "tableau.h"

#include <cstdio>

#include "noyau/encodage.h"

namespace {

// A JSON string: UTF-8, with the quote, the backslash and the control characters escaped.
void AjouteChaineJson(std::string& s, const std::string& mot, const noyau::PageCodes& page) {
    s += '"';
    for (const char octet : page.EnUtf8(mot)) {
        const auto c = static_cast<unsigned char>(octet);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += octet;
        } else if (c < 0x20 || c == 0x7F) {
            char echappe[8];
            std::snprintf(echappe, sizeof echappe, "\\u%04X", c);
            s += echappe;
        } else {
            s += octet;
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

std::string TexteMots(const std::vector<MotListe>& mots, Format format, bool fichier,
                      const noyau::PageCodes& page) {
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
        const std::string chiffres[] = {std::to_string(page.Longueur(m.mot)), std::to_string(m.occurrences),
                                        std::to_string(m.premierPas), std::to_string(m.position)};
        if (format == Format::Json) {
            s += "{\"mot\":";
            AjouteChaineJson(s, m.mot, page);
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
