#pragma once

#include <QString>
#include <cstdint>
#include <string>

namespace plateforme {
class ListeBoite;
}

// The program's shared routines.

// Index of the first item of liste equal to mot (exact, or ASCII-case-blind), appending it when absent.
std::int32_t ChercheOuAjoute(plateforme::ListeBoite* liste, std::string mot, bool exacte);

// The only ways the program puts its own messages before the user.
void MessageInfo(const QString& message);
void MessageAttention(const QString& message);
std::uint16_t MessageConfirme(const QString& message); // mrYes (6), mrNo (7) or mrCancel (2, closed)
// The same, No being the default answer.
std::uint16_t MessageConfirmeNon(const QString& message);
