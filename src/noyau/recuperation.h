// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "noyau/encodage.h"

// The recovery copy of a window's unsaved work: what it needs to come back after a crash, in a small
// versioned format of named, length-prefixed records ("nom longueur\n" then the bytes and "\n"), read as far
// as it is whole.
namespace noyau {

struct CopieRecuperation {
    static constexpr std::uint32_t VersionFormat = 1;

    std::int64_t horodatage = 0;   // milliseconds since 1970, when written
    std::string texte;             // the pane's text in UTF-8, a lone surrogate as its three bytes
    std::vector<std::string> mots; // the word list, the same way
    PageCodes::Genre page = PageCodes::Genre::Windows1252; // the pane's kind of page
    FormeTexte forme;                                      // the source's file form (page aside)
    std::string fichierTexte; // the own files and the caption, as file-name bytes
    std::string legende;
    std::string fichierListe;
    std::uint64_t curseur = 0; // offset in texte
    bool texteNonSauve = false;
    bool listeNonSauvee = false;
};

// The bytes of a copy.
std::string SerialiseRecuperation(const CopieRecuperation& copie);

struct LectureRecuperation {
    CopieRecuperation copie;
    bool complete = false;           // every record was there, up to the end mark
    bool versionPlusRecente = false; // written by a newer program: nothing else read
    bool reconnue = false;           // it began as a copy of ours
};
// Reads what is whole: a truncated or damaged copy gives the records before the damage (a text cut short
// is left out, words up to the last whole one).
LectureRecuperation LitRecuperation(std::string_view octets);

// Writes octets to nom atomically: a temporary file beside it (mode 0600), synced, renamed over nom, the
// folder synced. A kill at any moment leaves nom as it was or as written. apresBloc, when given, is called
// after each block written to the temporary file (for tests). Echec on failure, the temporary file gone.
void EcritAtomique(const std::string& nom, std::string_view octets,
                   const std::function<void(std::size_t)>& apresBloc = {});

} // namespace noyau
