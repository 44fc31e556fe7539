// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "noyau/pagecodes.h"

// The window's texts (the pane, the word list) share one byte page. When a character comes that the page
// lacks, the page grows: the new page holds the characters the texts use and the new ones, and each byte
// in use moves to the byte of its character in the new page (often the same one).
namespace plateforme {

// Which of the bytes 128-255 a text uses.
using OctetsUtilises = std::array<bool, 128>;
void MarqueOctets(std::string_view octets, OctetsUtilises& utilises) noexcept;

// From one page to another: the new page, and the new byte of every byte. Into UTF-8 (a text beyond
// what a byte page holds) each byte becomes its character's UTF-8 sequence instead, and depuis names the
// former page; table then holds only the ASCII bytes, which stay.
struct Recodage {
    noyau::PageCodes page;
    std::array<unsigned char, 256> table{};
    std::optional<noyau::PageCodes> depuis;

    bool VersUtf8() const noexcept { return depuis.has_value(); }
    bool Identite() const noexcept;
    void Applique(std::string& octets) const;
    std::string Applique(std::string_view octets) const;
    // What each byte becomes: one byte, or a UTF-8 sequence.
    std::array<std::string, 256> Sequences() const;
};

// From a byte page into UTF-8.
Recodage VersUtf8(const noyau::PageCodes& ancienne);
// A page to itself: every byte stays.
Recodage Meme(const noyau::PageCodes& page);

// The byte page for the characters the used bytes stand for in ancienne (a byte page) and for ajouts
// (characters beyond ASCII, repeats allowed); nothing when they are more than a page holds. Bytes not in
// use keep their value when the new page has no use for them.
std::optional<Recodage> PagePour(const noyau::PageCodes& ancienne, const OctetsUtilises& utilises,
                                 const std::vector<char32_t>& ajouts);

// The characters a text in a byte page uses beyond ASCII.
std::vector<char32_t> CaracteresDe(std::string_view octets, const noyau::PageCodes& page);

// One page for the texts held in page (marqueUtilises marks the bytes they use, asked only when both pages
// are byte pages) and a text read in pageLue, which goes into them: a byte page when they fit in one
// together, UTF-8 otherwise. texteLu is converted into it; the held texts are to go through the result.
Recodage PageCommune(const noyau::PageCodes& page, const std::function<void(OctetsUtilises&)>& marqueUtilises,
                     std::string& texteLu, const noyau::PageCodes& pageLue);

} // namespace plateforme
