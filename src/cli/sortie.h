// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "noyau/encodage.h"

// Character sets of the command line: how the source is read, how the words are written.

// "utf-8", "utf-16" (or "utf-16le", "utf-16be") or "windows-1252", in any case; nothing for another name.
std::optional<noyau::Codage> CodageNomme(std::string_view nom);

// Whether a locale's character set (nl_langinfo(CODESET)) is UTF-8.
bool JeuEstUtf8(std::string_view jeu);

// The charset of the user's locale: UTF-8, or the 8-bit bytes under C, POSIX or any 8-bit locale. Sets the
// program's locale from the environment.
noyau::Codage CodageDeLaLocale();

// Words in the bytes of their page as UTF-8, which cannot hold a lone surrogate: each one as U+FFFD (a text
// walked on code points holds it as its three bytes).
std::string MotsEnUtf8(std::string_view mots, const noyau::PageCodes& page);

// Words in the bytes of their page in an output's coding (never 8-bit): UTF-16 keeps a lone surrogate as
// its unit, as the window's list file does; UTF-8 writes U+FFFD.
std::string MotsEnCodage(std::string_view mots, const noyau::PageCodes& page, noyau::Codage codage);

// The form of a word-list file: the source file's own (UTF-8 for a UTF-16 source), or the one --sortie
// imposes (8-bit lists end their lines in CR LF; a UTF-8 list keeps a UTF-8 source's line ends and BOM, a
// UTF-16 list has a BOM). The page stays the source's.
noyau::FormeTexte FormeListe(const noyau::FormeTexte& source, std::optional<noyau::Codage> impose);
