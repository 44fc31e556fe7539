// SPDX-License-Identifier: GPL-3.0-or-later
#include "Demarrage.h"

#include "FariboleurMF.h"
#include "FariboleurOptions.h"
#include "Outils.h"
#include "noyau/fichiertexte.h"
#include "plateforme/texte/nomfichier.h"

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
    for (const std::string& copie : copies)
        noms += QStringLiteral("\n") +
                plateforme::DecodeNom(QByteArrayView(copie.data(), qsizetype(copie.size())));
    MessageInfo(
        copies.size() == 1
            ? QStringLiteral("Un enregistrement a été interrompu pendant qu'il réécrivait un fichier. "
                             "L'ancien texte de ce fichier est gardé dans :%1\n\nVérifiez le fichier, "
                             "puis supprimez cette copie.")
                  .arg(noms)
            : QStringLiteral("Des enregistrements ont été interrompus pendant qu'ils réécrivaient des "
                             "fichiers. Leurs anciens textes sont gardés dans :%1\n\nVérifiez les "
                             "fichiers, puis supprimez ces copies.")
                  .arg(noms));
}
