#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "noyau/pagecodes.h"
#include "options.h"

// One listed word and how the walk found it.
struct MotListe {
    std::string mot;              // in the bytes of the text's page, as listed
    std::int64_t occurrences = 0; // steps that built it
    std::int64_t premierPas = 0;  // 1-based step that listed it
    std::int32_t position = 0;    // where that step began
};

// The words in list order, as format writes them: the list one word a line (CR LF in a file, LF
// otherwise, as the program's files and the terminal want); TSV with a header row and LF; CSV per RFC 4180
// (header, CR LF, a field quoted when it holds a comma, a quote or a line break); JSON, one object a line,
// UTF-8 whatever the page, with the same fields. Words stay in the page's bytes except in JSON; their
// length counts characters.
std::string TexteMots(const std::vector<MotListe>& mots, Format format, bool fichier,
                      const noyau::PageCodes& page = {});
