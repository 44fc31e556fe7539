#pragma once

#include <QString>
#include <string>
#include <string_view>

// The 8-bit character set: Windows-1252 made one-to-one (the five undefined bytes 0x81, 0x8D, 0x8F, 0x90
// and 0x9D stand for U+0081, U+008D, U+008F, U+0090 and U+009D).
namespace plateforme {

QString VersUnicode(std::string_view octets);
QChar VersUnicode(unsigned char octet);

// Bytes for a text; a character the set cannot hold becomes its nearest form (FormeProche), and so does,
// with latin1Seulement, every character outside Latin-1.
std::string VersOctets(const QString& texte, bool latin1Seulement = false);

// Whether the 8-bit set holds c, and its byte if so.
bool OctetDe(QChar c, unsigned char& octet);

// Nearest 8-bit form of a character the set cannot hold: accents stripped, typographic quotes and dashes
// to plain ones, otherwise '?'. With latin1Seulement, characters outside Latin-1 (U+0000-U+00FF) get it
// too, as typed text does after the round trip through the OEM code page (oe ligature -> o).
unsigned char FormeProche(QChar c, bool latin1Seulement);

} // namespace plateforme
