// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "noyau/separateurs.h"

namespace noyau {

// A draw of an integer uniform over 0..n-1.
using Tirage = std::function<std::int32_t(std::int32_t n)>;

// The word shuffle: the words of texte (cut at separators, every occurrence) in random order, one per
// line, joined by CR LF, with a final CR LF exactly when texte ends with one; empty when texte holds no
// word. One draw per word, the i-th with bound i, in text order; the i-th word goes to place r among the
// words before it. motCourant is left as the line-by-line command leaves it: the last word when texte
// ends inside a word, empty otherwise; untouched when texte is empty.
std::string MelangeMots(std::string_view texte, const Tirage& tirage, std::string& motCourant);
// The same with the words cut as choix says, in a text of that page.
std::string MelangeMots(std::string_view texte, const Tirage& tirage, std::string& motCourant,
                        const PageCodes& page, Separateurs choix);

} // namespace noyau
