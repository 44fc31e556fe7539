#pragma once

#include <optional>
#include <string>
#include <string_view>

// Texts of today reach the 8-bit rules intact: a UTF-8 file whose characters all exist in Windows-1252 is
// converted exactly on reading and back on writing; any other file is read as bytes, so nothing is lost.
namespace noyau {

enum class Codage { Octets8Bits, Utf8 };

// How a file held its text, so that it can be written back the same way.
struct FormeTexte {
    Codage codage = Codage::Octets8Bits;
    bool bom = false;    // the UTF-8 file began with EF BB BF
    bool finsLF = false; // the file's lines ended in LF alone (otherwise CR LF)

    bool operator==(const FormeTexte&) const = default;
};

// texte: Windows-1252, CR LF line breaks, cut at the first byte 0.
struct TexteLu {
    std::string texte;
    FormeTexte forme;
};

// The 8-bit set, Windows-1252 made one-to-one: the five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for U+0081, U+008D, U+008F, U+0090, U+009D.
char32_t CaractereDe(unsigned char octet) noexcept;
// The byte of c, or nothing when the set lacks it.
std::optional<unsigned char> OctetDe(char32_t c) noexcept;

// Only the bytes before the first byte 0 count, as only they are loaded. UTF-8 when they are valid UTF-8
// (shortest forms, no surrogates), hold at least one multi-byte sequence or start with the BOM (a BOM alone
// is not enough), and every character exists in the 8-bit set; 8-bit otherwise, ASCII included. finsLF is
// set when the first line break is an LF alone.
FormeTexte DetecteForme(std::string_view octets) noexcept;

// Whether bytes cut at an arbitrary place can be the start of a UTF-8 text of the 8-bit set: a sequence
// left incomplete at the very end is allowed. Tells a reader with a byte limit whether the text may still
// fit once converted (up to three bytes stand for one character).
bool DebutPossibleUtf8(std::string_view debut) noexcept;

// Detects the form, converts a UTF-8 text exactly, then applies the reading rules (stop at byte 0, lone CR
// or LF to CR LF).
TexteLu LitTexte(std::string_view octets);
// The same on bytes the caller gives up: converted and kept in their own storage, not copied.
TexteLu LitTexte(std::string&& octets);

// The same, the coding being imposed: as 8-bit bytes always succeeds; as UTF-8 gives nothing when the bytes
// are not a UTF-8 text of the 8-bit set.
std::optional<TexteLu> LitTexteEn(std::string_view octets, Codage codage);
std::optional<TexteLu> LitTexteEn(std::string&& octets, Codage codage);

// Every byte of an 8-bit text as its UTF-8 sequence; nothing else changes.
std::string EnUtf8(std::string_view texte8);

// The 8-bit CR LF text back into the file's bytes: for a UTF-8 form, the BOM when it had one and LF for each
// CR LF when its lines ended so; for the 8-bit form, the bytes unchanged.
std::string TexteEnForme(std::string_view texte8, const FormeTexte& forme);

} // namespace noyau
