// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "noyau/pagecodes.h"

// Files of every form reach the rules as a text of bytes and its page (pagecodes.h): UTF-8 (with or without
// BOM) and UTF-16 with a BOM are decoded, 8-bit files and invalid UTF-8 are taken byte for byte, so nothing
// is lost; the form found is kept, so that the text goes back to its file as the same bytes.
namespace noyau {

enum class Codage { Octets8Bits, Utf8, Utf16LE, Utf16BE };

enum class FinLigne : std::uint8_t { CRLF, LF, CR };

// How a file held its text, so that it can be written back the same way.
struct FormeTexte {
    Codage codage = Codage::Octets8Bits;
    bool bom = false;               // the file began with a byte-order mark (always, for UTF-16 read alone)
    FinLigne fins = FinLigne::CRLF; // the form of the file's first line end
    // UTF-8 and UTF-16: the line ends of another form than fins, as (index of the line end in the text,
    // counted from 0, its form in the file), in text order. An 8-bit file is written with CR LF, as ever.
    std::vector<std::pair<std::uint32_t, FinLigne>> autresFins;
    PageCodes page;         // what the text's bytes stand for (always Windows-1252 for an 8-bit file)
    std::string octetFinal; // UTF-16 of an odd length: the byte left over, written back after the text

    bool operator==(const FormeTexte&) const = default;
};

// Where a text was cut at a NUL (byte 0, or the character U+0000 in UTF-16): the offset of that NUL in the
// file's bytes, and how many bytes were left out from there (itself included); horsTexte is unknown when
// the bytes came from a pipe or a device, which is not read further.
struct CoupureNul {
    std::uint64_t octet = 0;
    std::optional<std::uint64_t> horsTexte;
    bool operator==(const CoupureNul&) const = default;
};

// What a reader may want to say about odd input; nothing of it is lost.
struct DefautsLecture {
    // Bytes that began as UTF-8 (a BOM or a valid multi-byte sequence first) but are not valid UTF-8: the
    // offset of the first bad byte; the text is then read as 8-bit bytes.
    std::optional<std::uint64_t> utf8Invalide;
    // UTF-16 halves of a pair (surrogates) found alone: how many, and the offset of the first; each is kept
    // as a character of its own and written back as it was.
    std::uint64_t surrogatsIsoles = 0;
    std::uint64_t premierSurrogat = 0;
    bool octetImpair = false; // UTF-16 of an odd length (the byte left over is kept in the form)
    bool bomSeul = false;     // a byte-order mark (UTF-8 or UTF-16) and nothing else: an empty text
    bool Aucun() const noexcept { return !utf8Invalide && surrogatsIsoles == 0 && !octetImpair && !bomSeul; }
};

// texte: in the bytes of forme.page, CR LF line breaks, cut at the first NUL.
struct TexteLu {
    std::string texte;
    FormeTexte forme;
    std::optional<CoupureNul> nul;
    DefautsLecture defauts;
};

// The 8-bit set, Windows-1252 made one-to-one: the five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for U+0081, U+008D, U+008F, U+0090, U+009D.
char32_t CaractereDe(unsigned char octet) noexcept;
// The byte of c, or nothing when the set lacks it.
std::optional<unsigned char> OctetDe(char32_t c) noexcept;

// The form LitTexte finds.
FormeTexte DetecteForme(std::string_view octets);

// Whether bytes cut at an arbitrary place can be the start of a text that holds fewer characters than
// bytes: UTF-16 with its BOM, or UTF-8 (a sequence left incomplete at the very end is allowed). Tells a
// reader with a limit whether the text may still fit once decoded.
bool DebutPossibleUtf8(std::string_view debut);

// Detects the form and decodes: UTF-16 when the bytes begin with its BOM (FF FE or FE FF); otherwise, up
// to the first byte 0, UTF-8 when the bytes are valid UTF-8 (shortest forms, no surrogates) and hold a
// multi-byte sequence or begin with the BOM (a UTF-8 BOM alone is three 8-bit characters); 8-bit bytes
// otherwise, ASCII included. Then the reading rules: stop at the NUL, lone CR or LF to CR LF.
TexteLu LitTexte(std::string_view octets);
// The same on bytes the caller gives up: decoded in their own storage where they can be.
TexteLu LitTexte(std::string&& octets);

// The same, the coding being imposed: as 8-bit bytes always succeeds; as UTF-8 gives nothing when the
// bytes are not valid UTF-8; as UTF-16 (LE or BE: the order when there is no BOM) always succeeds.
std::optional<TexteLu> LitTexteEn(std::string_view octets, Codage codage);
std::optional<TexteLu> LitTexteEn(std::string&& octets, Codage codage);

// Every byte of a Windows-1252 text as its UTF-8 sequence; nothing else changes.
std::string EnUtf8(std::string_view texte8);

// The CR LF text (in the bytes of forme.page) back into the file's bytes: for UTF-8 and UTF-16, the
// characters encoded so, the BOM when it had one, each line end in its own form, the odd byte left over;
// for the 8-bit form, the bytes unchanged.
std::string TexteEnForme(std::string_view texte, const FormeTexte& forme);

// The form of a word-list file written after a source of that form: its coding, BOM, page and usual line
// end, without the line ends of particular lines.
FormeTexte FormeDeListe(const FormeTexte& source);

} // namespace noyau
