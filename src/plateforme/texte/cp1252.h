// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "noyau/pagecodes.h"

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

// The same through a text's page: its bytes as characters (UTF-8 decoded when the page is UTF-8).
QString VersUnicode(std::string_view octets, const noyau::PageCodes& page);
// A character as text (two halves beyond the first plane).
void AjouteCaractere(QString& texte, char32_t c);
// How many UTF-16 units (QString's offsets) bytes of a page make: as many as the bytes in Windows-1252;
// a character beyond the first plane is two.
std::size_t UnitesUtf16(std::string_view octets, const noyau::PageCodes& page) noexcept;
// The byte offset where a UTF-16 offset falls (before the character it is inside), at most the length.
std::size_t OctetDesUnites(std::string_view octets, const noyau::PageCodes& page,
                           std::size_t unites) noexcept;

// Bytes of a byte page for text from outside. In a Windows-1252 text a character the set lacks takes its
// nearest form when it has one (with tape, as typed text: the Latin-1 one); in a text of a page made for it,
// every character is kept. A character kept that the page lacks goes into manquants, and '?' stands in its
// place; without manquants it takes its nearest form, '?' at worst.
std::string VersOctets(const QString& texte, bool tape, const noyau::PageCodes& page,
                       std::vector<char32_t>* manquants);

} // namespace plateforme
