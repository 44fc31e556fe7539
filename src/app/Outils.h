// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "plateforme/boites/boitemessage.h"

namespace plateforme {
class ListeBoite;
}

// The program's shared routines.

// Index of the first item of liste equal to mot (exact, or ASCII-case-blind), appending it when absent.
std::int32_t ChercheOuAjoute(plateforme::ListeBoite* liste, std::string mot, bool exacte);

// The only ways the program puts its own messages before the user.
void MessageInfo(const QString& message);
void MessageAttention(const QString& message);
// mrYes (6), mrNo (7) or mrCancel (2, closed); defaut: the button Enter presses (Yes, or No where a Yes
// by mistake would destroy something).
std::uint16_t MessageConfirme(const QString& message, plateforme::BoutonMessage defaut = plateforme::mbYes);
