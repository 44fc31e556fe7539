// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The platform's message dialog and its default error box.
namespace plateforme {

enum class GenreMessage { Information, Attention, Confirmation };

// Results of modal boxes and forms; mrAnnule is the options dialog's own Annuler button.
enum ResultatModal : int { mrAnnule = -1, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

enum BoutonMessage : unsigned { mbYes = 1, mbNo = 2, mbCancel = 4 };

// A modal box centred on the screen: the kind's title ("Information", "Warning", "Confirm") and icon, the
// message wrapped at half the screen width, one button per member of boutons in the order Yes, No,
// Cancel ("&Yes", "&No", "Cancel"). Default button (drawn so, focused, pressed by Enter): defaut when
// present, otherwise none. Escape: Cancel when present, otherwise No, otherwise a close (2). Y and N press
// their buttons without Alt. Closing from the title bar gives 2. Returns 6, 7 or 2.
int MessageDlg(const QString& message, GenreMessage genre, unsigned boutons, BoutonMessage defaut = mbYes);

// The question before work is lost: titled with the application, buttons "&Enregistrer" (default, 6),
// "&Ne pas enregistrer" (7) and "Annuler" (2, also Escape and the title bar's close).
int MessageEnregistrer(const QString& message);

// The default error box: title "Le Fariboleur 2", the message followed by a full stop, stop icon, OK.
void MontreErreur(const QString& message);

// Objects names given to the boxes, so that tests can find them.
inline constexpr const char* NomBoiteMessage = "BoiteMessage";
inline constexpr const char* NomBoiteErreur = "BoiteErreur";

} // namespace plateforme
