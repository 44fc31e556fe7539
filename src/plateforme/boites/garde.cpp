// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/boites/garde.h"

#include <QString>

#include "plateforme/texte/nomfichier.h"

namespace plateforme {

void MontreEchec(const std::exception& e) {
    // The message may hold a file name's bytes: shown as the captions show that name.
    MontreErreur(DecodeNom(e.what()));
}

void MontreManqueMemoire() {
    MontreErreur(QStringLiteral("Out of memory"));
}

void MontreEchecInconnu() {
    MontreErreur(QStringLiteral("Unknown failure"));
}

} // namespace plateforme
