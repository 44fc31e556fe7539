// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableau.h"

#include <cstdio>

#include "noyau/encodage.h"
#include "sortie.h"

// A JSON string from UTF-8, with the quote, the backslash and the control characters escaped.
void AjouteChaineJson(std::string& s, const std::string& utf8) {
    s += '"';
    for (const char octet : utf8) {
        // Where char is signed, a byte of 0x80 or more would be negative and pass the c < 0x20
        // test. The cast keeps multi-byte UTF-8 sequences on the last branch, which copies them
        // unchanged.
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

// Doubles the quotes inside a quoted field: a"b,c becomes "a""b,c". An empty field is appended as
// nothing, without quotes.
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

namespace {

// Fixed notation with chiffres digits after the point: 1.5 with 2 gives 1.50. snprintf cuts a
// longer text at 31 characters rather than overrun the buffer.
std::string Decimal(double v, int chiffres) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.*f", chiffres, v);
    return texte;
}

} // namespace

namespace {

// The header's column names.
std::vector<std::string> Noms(Colonnes colonnes) {
    // The order here must stay that of Champs, since TexteMots pairs names and fields by index.
    std::vector<std::string> noms;
    if (colonnes.cible)
        noms.emplace_back("cible");
    for (const char* nom : {"mot", "longueur", "occurrences", "premier_pas", "position"})
        noms.emplace_back(nom);
    if (colonnes.stats)
        for (const char* nom : {"old20", "voisins", "bigrammes", "trigrammes", "legal"})
            noms.emplace_back(nom);
    return noms;
}

// Each field of a word's row as written, in UTF-8: the words (the first is the target when there is one),
// then numbers; mots tells how many fields are words.
std::vector<std::string> Champs(const MotListe& m, Format format, const noyau::PageCodes& page,
                                Colonnes colonnes, std::size_t& mots) {
    std::vector<std::string> champs;
    // A word without a target still gets an empty field, otherwise its later fields would slip
    // under the wrong names.
    if (colonnes.cible)
        champs.push_back(m.cible.value_or(""));
    champs.push_back(MotsEnUtf8(m.mot, page));
    // Taken before the numbers are added: 2 with a target, 1 without. TexteMots quotes or escapes
    // only the fields below this count.
    mots = champs.size();
    for (const std::int64_t n : {static_cast<std::int64_t>(page.Longueur(m.mot)), m.occurrences, m.premierPas,
                                 static_cast<std::int64_t>(m.position)})
        champs.push_back(std::to_string(n));
    if (colonnes.stats) {
        // Missing statistics give default values, so the row keeps its full width. The const
        // reference extends the life of the temporary that value_or returns.
        const noyau::StatsMot& t = m.stats.value_or(noyau::StatsMot{});
        champs.push_back(Decimal(t.old20, 2));
        champs.push_back(std::to_string(t.voisins));
        champs.push_back(Decimal(t.bigrammes, 3));
        champs.push_back(Decimal(t.trigrammes, 3));
        // JSON gets a bare boolean, which works because fields past the words are written without
        // quotes.
        champs.push_back(format == Format::Json ? (t.legal ? "true" : "false") : (t.legal ? "1" : "0"));
    }
    return champs;
}

} // namespace

std::string TexteMots(const std::vector<MotListe>& mots, Format format, bool fichier,
                      const noyau::PageCodes& page, Colonnes colonnes) {
    std::string s;
    // The plain list returns before Champs is called, so its words are never converted to UTF-8.
    if (format == Format::Liste) {
        for (const MotListe& m : mots) {
            s += m.mot;
            s += fichier ? "\r\n" : "\n";
        }
        return s;
    }
    const std::vector<std::string> noms = Noms(colonnes);
    const char* const separateur = format == Format::Csv ? "," : "\t";
    const char* const finLigne = format == Format::Csv ? "\r\n" : "\n";
    // JSON has no header because each object repeats the names.
    if (format != Format::Json) {
        for (std::size_t k = 0; k < noms.size(); ++k)
            s += (k == 0 ? "" : separateur) + noms[k];
        s += finLigne;
    }
    for (const MotListe& m : mots) {
        std::size_t nbMots = 0;
        const std::vector<std::string> champs = Champs(m, format, page, colonnes, nbMots);
        if (format == Format::Json) {
            s += '{';
            for (std::size_t k = 0; k < champs.size(); ++k) {
                // Closes the name and opens the next value; with no target, a row starts
                // {"mot":"chat","longueur":4.
                s += (k == 0 ? "\"" : ",\"") + noms[k] + "\":";
                if (k < nbMots)
                    AjouteChaineJson(s, champs[k]);
                else
                    s += champs[k];
            }
            s += "}\n";
            continue;
        }
        for (std::size_t k = 0; k < champs.size(); ++k) {
            if (k > 0)
                s += separateur;
            if (format == Format::Csv && k < nbMots)
                AjouteChampCsv(s, champs[k]);
            else
                s += champs[k]; // a word holds no tab nor line break: they end words
        }
        s += finLigne;
    }
    return s;
}
