// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace noyau {

// The languages the messages are written in: French is the source, English the translation.
enum class Langue { Francais, Anglais };

// The language of the messages for these values of LANGUAGE, LC_ALL, LC_MESSAGES and LANG (null or empty:
// unset), read as the C library's gettext reads them, so that no generated locale is needed: the locale is
// the first of LC_ALL, LC_MESSAGES, LANG that is set; the C or POSIX locale (or none) means French and
// ignores LANGUAGE; otherwise, when LANGUAGE is set, the first language of its list that we have (fr, en)
// wins, English when none is; else the locale's own: French for French, English for every other language.
Langue ChoisitLangue(const char* language, const char* lcAll, const char* lcMessages, const char* lang);

// The same, read from the environment.
Langue LangueDuSysteme();

} // namespace noyau
