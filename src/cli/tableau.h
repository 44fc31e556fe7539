// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "noyau/pagecodes.h"
#include "noyau/statistiques.h"

#include "options.h"

// One listed word and how the walk found it.
struct MotListe {
    std::string mot;                      // in the bytes of the text's page, as listed
    std::int64_t occurrences = 0;         // steps that built it
    std::int64_t premierPas = 0;          // 1-based step that listed it
    std::int32_t position = 0;            // where that step began
    std::optional<noyau::StatsMot> stats; // --stats
    std::optional<std::string> cible;     // --cibles: the target it was matched to, in UTF-8
};

// The words in list order, as format writes them: the list one word a line (CR LF in a file, LF
// otherwise, as the program's files and the terminal want); TSV with a header row and LF; CSV per RFC 4180
// (header, CR LF, a field quoted when it holds a comma, a quote or a line break); JSON, one object a line,
// with the same fields. The list keeps the page's bytes; the tables are UTF-8 (a target may hold a
// character the page lacks). Lengths count characters. A cible column comes first when targets were asked,
// and the statistics' columns last when statistics were: the header says so even when no word came.
struct Colonnes {
    bool cible = false;
    bool stats = false;
};
std::string TexteMots(const std::vector<MotListe>& mots, Format format, bool fichier,
                      const noyau::PageCodes& page = {}, Colonnes colonnes = {});

// A JSON string from UTF-8, escaped; a CSV field, quoted when it must be (RFC 4180).
void AjouteChaineJson(std::string& s, const std::string& utf8);
void AjouteChampCsv(std::string& s, const std::string& champ);
