#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "noyau/encodage.h"

// What the command line asks for.
struct Options {
    std::int32_t nbPas = 100;
    std::optional<std::int32_t> position; // -p; 1 when neither -p nor --hasard
    std::int32_t nbLettres = 1;
    bool hasard = false;
    std::optional<std::uint32_t> graine;
    bool nouveaux = false;
    bool trace = false;
    std::optional<std::string> sortie;      // -o
    std::optional<noyau::Codage> lecture;   // --encodage; detected when absent (auto)
    std::optional<noyau::Codage> jeuSortie; // --sortie
    std::string source;                     // "-" for standard input
    bool aide = false;
    bool version = false;
};

// A bad command line: the message, in French, without the program's name.
class ErreurUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options AnalyseOptions(int argc, char** argv);

extern const char* const TexteAide;
