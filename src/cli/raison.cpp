// SPDX-License-Identifier: GPL-3.0-or-later
#include "raison.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

#include "catalogue.h"

namespace {

// The reasons a file's opening, reading or writing usually gives, worded as the C library's French
// catalogue words them: that catalogue is not there on a default system (no French locale, no libc-l10n),
// and the program speaks French whatever the locale.
const char* Francais(int erreur) {
    switch (erreur) {
    case EPERM:
        return "Opération non permise";
    case ENOENT:
        return "Aucun fichier ou dossier de ce type";
    case EIO:
        return "Erreur d'entrée/sortie";
    case ENXIO:
        return "Aucun périphérique ou adresse";
    case EBADF:
        return "Mauvais descripteur de fichier";
    case ENOMEM:
        return "Ne peut allouer de la mémoire";
    case EACCES:
        return "Permission non accordée";
    case EBUSY:
        return "Périphérique ou ressource occupé";
    case EEXIST:
        return "Le fichier existe";
    case EXDEV:
        return "Lien physique inter-périphérique invalide";
    case ENODEV:
        return "Aucun périphérique de ce type";
    case ENOTDIR:
        return "N'est pas un dossier";
    case EISDIR:
        return "est un dossier";
    case EINVAL:
        return "Argument invalide";
    case ENFILE:
        return "Trop de fichiers ouverts dans le système";
    case EMFILE:
        return "Trop de fichiers ouverts";
    case ETXTBSY:
        return "Fichier texte occupé";
    case EFBIG:
        return "Fichier trop gros";
    case ENOSPC:
        return "Aucun espace disponible sur le périphérique";
    case EROFS:
        return "Système de fichiers accessible en lecture seulement";
    case EMLINK:
        return "Trop de liens";
    case EPIPE:
        return "Relais brisé (pipe)";
    case ENAMETOOLONG:
        return "Nom de fichier trop long";
    case ELOOP:
        return "Trop de niveaux de liens symboliques";
    case EDQUOT:
        return "Débordement du quota d'espace disque";
    case EOVERFLOW:
        return "Valeur trop grande pour le type défini de données";
    case EAGAIN:
        return "Ressource temporairement non disponible";
    case EINTR:
        return "Appel système interrompu";
    default:
        return nullptr;
    }
}

} // namespace

std::string Raison(int erreur) {
    if (erreur == 0)
        return {};
    // In English, the C library's own words under the C locale: English whatever locale is installed.
    if (LangueMessages() == noyau::Langue::Anglais) {
        static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return std::string(": ") +
               (c != static_cast<locale_t>(nullptr) ? ::strerror_l(erreur, c) : std::strerror(erreur));
    }
    const char* texte = Francais(erreur);
    // Any other: the C library's own text, in the locale's language (French where it is installed).
    return std::string(" : ") + (texte != nullptr ? texte : std::strerror(erreur));
}
