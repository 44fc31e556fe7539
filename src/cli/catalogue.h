// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "noyau/langue.h"

// fariboler's messages in the user's language. The code writes them in French, its source language, and
// passes them through Tr (or TrN, TrN2 for a message with counts, which give every French form as
// ngettext does); catalogue.cpp holds their English, keyed by the French text. The language is the one
// noyau::LangueDuSysteme reads from the locale variables, so no generated locale and no file are needed.

void ChoisitLangueMessages(noyau::Langue langue);
noyau::Langue LangueMessages();

// The message in the chosen language; the French itself when the catalogue lacks it.
const char* Tr(const char* francais);

// The form of a message for the count n: the language's plural rule (French: 0 and 1 are singular;
// English: only 1) picks among the forms the catalogue gives.
const char* TrN(std::int64_t n, const char* singulier, const char* pluriel);

// The same for a message with two counts: the four French forms, the first count's number varying
// slowest (singular-singular, singular-plural, plural-singular, plural-plural).
const char* TrN2(std::int64_t n1, std::int64_t n2, const char* ss, const char* sp, const char* ps,
                 const char* pp);

// The model's %1, %2... (up to %9) replaced in one pass: a value's own "%2" stays as it is.
std::string Remplit(std::string_view modele, std::initializer_list<std::string_view> valeurs);
