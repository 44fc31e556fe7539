// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "noyau/encodage.h"
#include "noyau/lexique.h"
#include "noyau/pagecodes.h"

// Reads a list file (a lexicon, the targets) as a text, UTF-8, UTF-16 or 8-bit; a refusal message when it
// cannot be used, empty otherwise. quoi: how the messages name the file, its name as %1 (Tr("le lexique
// « %1 »") or the like): every message reads with any of them.
std::string LitListe(const std::string& nom, const char* quoi, std::string& texte, noyau::PageCodes& page);

// The words of a list file read as a table, with what was odd said on the error output; a refusal message
// (a quote never closed, no word) when nothing usable came, empty otherwise. quoi: as for LitListe.
std::string MotsDeListe(const std::string& nom, const char* quoi, const std::string& texte,
                        const noyau::PageCodes& page, const noyau::Lexique::Lecture& lecture);

// Adds a lexicon file to dans; what was read is appended to messages (said later, with the other
// lexicons), in the screen's coding jeu. A refusal message, empty when the lexicon is usable.
std::string LitLexique(const std::string& nom, noyau::Lexique& dans, std::string& messages,
                       noyau::Codage jeu);

// The characters of a word in the bytes of page.
std::u32string CaracteresDe(std::string_view mot, const noyau::PageCodes& page);
