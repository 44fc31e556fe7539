// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "noyau/pagecodes.h"

class QKeyEvent;

// What the keyboard, the input method and the clipboard bring to the source pane.
namespace plateforme {

// Bytes for text from outside: each character gets its 8-bit form, the nearest Latin-1 one for typed text
// (tape), and every kind of line break becomes CR LF.
std::string EnOctets(QString texte, bool tape);
// The same in a text's page (see VersOctets in cp1252.h): the characters kept that the page lacks go into
// manquants.
std::string EnOctets(QString texte, bool tape, const noyau::PageCodes& page,
                     std::vector<char32_t>* manquants);

// What a text control would insert for this key (printable text, not a Ctrl shortcut).
bool InsereTexte(const QKeyEvent* e);

// Ctrl+Y: redo on every desktop, beside the platform's own redo key (Ctrl+Shift+Z here).
bool EstRetablirY(const QKeyEvent* e);

// A key the pane handles itself (editing, moving, selecting), before any window shortcut bound to it.
bool EstToucheEdition(const QKeyEvent* e);

} // namespace plateforme
