// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "noyau/encodage.h"
#include "noyau/generateurlarge.h"

// How the listed words are written.
enum class Format { Liste, Tsv, Csv, Json };

// What the command line asks for.
struct Options {
    std::optional<std::int32_t> nbPas;    // -n; 100 steps when neither -n nor --mots
    std::optional<std::int32_t> nbMots;   // --mots: run until that many words are listed
    std::optional<std::int32_t> position; // -p; 1 when neither -p nor --hasard
    std::int32_t nbLettres = 1;
    std::optional<std::int32_t> max; // --max: longest listed word
    bool hasard = false;
    std::optional<std::uint32_t> graine;
    bool nouveaux = false;
    std::vector<std::string> lexiques;      // --exclure, in command-line order
    bool sansAccents = false;               // lexicons compare without accents
    bool lettres = false;                   // only items made of letters
    std::int32_t ordre = 1;                 // --ordre: characters the step matches
    bool stats = false;                     // statistics columns
    std::vector<std::string> lexiquesStats; // --lexique; the --exclure ones when empty
    bool legal = false;                     // only items whose trigrams all occur in the lexicon
    std::optional<std::pair<double, double>> old20;
    std::optional<std::pair<std::int32_t, std::int32_t>> voisins;
    std::optional<std::string> cibles; // --cibles: the target words' file
    std::optional<std::int32_t> parCible;
    std::optional<std::string> evaluer; // --evaluer: the list measured, without a walk nor a source
    Format format = Format::Liste;
    bool trace = false;
    bool silencieux = false;
    std::optional<std::string> sortie;                           // -o
    std::optional<noyau::Codage> lecture;                        // --encodage; detected when absent (auto)
    std::optional<noyau::Codage> jeuSortie;                      // --sortie
    noyau::Casse casse = noyau::Casse::Ascii;                    // --casse
    noyau::Separateurs separateurs = noyau::Separateurs::Regles; // --separateurs
    std::string source;                                          // "-" for standard input
    bool aide = false;
    bool version = false;
};

// A bad command line: the message, in French, without the program's name.
class ErreurUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Options may come in any order around the source, short ones glued to their value (-n200) and long ones
// with "=" (--pas=200) or abbreviated to a unique prefix; "--" ends the options.
Options AnalyseOptions(int argc, char** argv);

extern const char* const TexteAide;
