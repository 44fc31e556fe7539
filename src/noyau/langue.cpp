// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/langue.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace noyau {

namespace {

bool Vide(const char* valeur) {
    return valeur == nullptr || *valeur == '\0';
}

// "fr", "fr_CA.UTF-8", "fr@euro": the language is what comes before '_', '.' or '@'.
std::string_view Code(std::string_view nom) {
    return nom.substr(0, nom.find_first_of("_.@"));
}

// Only the languages we have a text in: the others are passed over in LANGUAGE's list, as gettext passes
// over a language it has no catalogue for.
std::optional<Langue> Connue(std::string_view nom) {
    const std::string_view code = Code(nom);
    if (code == "fr")
        return Langue::Francais;
    if (code == "en")
        return Langue::Anglais;
    return std::nullopt;
}

} // namespace

Langue ChoisitLangue(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = !Vide(lcAll) ? lcAll : !Vide(lcMessages) ? lcMessages : lang;
    if (Vide(locale))
        return Langue::Francais;
    const std::string_view nom = locale;
    if (nom == "C" || nom == "POSIX" || Code(nom) == "C")
        return Langue::Francais;
    if (!Vide(language)) {
        std::string_view liste = language;
        while (!liste.empty()) {
            const std::size_t deuxPoints = liste.find(':');
            if (const auto l = Connue(liste.substr(0, deuxPoints)))
                return *l;
            liste = deuxPoints == std::string_view::npos ? std::string_view() : liste.substr(deuxPoints + 1);
        }
        // gettext then shows the untranslated text, which in a program written in English is English.
        return Langue::Anglais;
    }
    return Code(nom) == "fr" ? Langue::Francais : Langue::Anglais;
}

Langue LangueDuSysteme() {
    return ChoisitLangue(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                         std::getenv("LANG"));
}

} // namespace noyau
