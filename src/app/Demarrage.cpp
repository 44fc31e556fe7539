// SPDX-License-Identifier: GPL-3.0-or-later
#include "Demarrage.h"

#include "FariboleurMF.h"
#include "FariboleurOptions.h"
#include "Outils.h"
#include "noyau/fichiertexte.h"
#include "plateforme/application.h"
#include "plateforme/texte/nomfichier.h"

// Builds the program's two windows and reports leftover copies of files. CreeFiches sets the
// global pointers in a fixed order, as the options dialog takes the main window as its argument.
void CreeFiches() {
    FariboleurForm = new TFariboleurForm;
    FariboleurForm->setAttribute(Qt::WA_DeleteOnClose);
    FariboleurForm->show();
    OptionsForm = new TOptionsForm(FariboleurForm);
}

void SignaleCopiesRestantes() {
    const std::vector<std::string> copies = noyau::CopiesRestantes();
    if (copies.empty())
        return;
    QString noms;
    // Each name brings its own line break, so the list starts on a new line after the colon of the
    // message.
    for (const std::string& copie : copies)
        noms += QStringLiteral("\n") +
                plateforme::DecodeNom(QByteArrayView(copie.data(), qsizetype(copie.size())));
    // The number of copies selects the singular or plural wording; the names replace %1.
    MessageInfo(plateforme::TraduitN(
        "Demarrage",
        QT_TRANSLATE_N_NOOP("Demarrage",
                            "Des enregistrements ont été interrompus pendant qu'ils réécrivaient des "
                            "fichiers. Leurs anciens textes sont gardés dans :%1\n\nVérifiez les "
                            "fichiers, puis supprimez ces copies."),
        static_cast<std::int64_t>(copies.size()), {noms}));
}
