// SPDX-License-Identifier: GPL-3.0-or-later
#include "Outils.h"

#include "plateforme/boites/boitemessage.h"
#include "plateforme/liste/listeboite.h"

using namespace plateforme;

// Forwards to the list box and the message box; the message functions fix the kind and buttons, so
// callers pass little more than the text.
std::int32_t ChercheOuAjoute(ListeBoite* liste, std::string mot, bool exacte) {
    return liste->ChercheOuAjoute(mot, exacte);
}

void MessageInfo(const QString& message) {
    MessageDlg(message, GenreMessage::Information, mbYes);
}

void MessageAttention(const QString& message) {
    MessageDlg(message, GenreMessage::Attention, mbCancel);
}

// Narrowing to 16 bits keeps the answers 2, 6 and 7 intact.
std::uint16_t MessageConfirme(const QString& message, BoutonMessage defaut) {
    return static_cast<std::uint16_t>(MessageDlg(message, GenreMessage::Confirmation, mbYes | mbNo, defaut));
}
