// SPDX-License-Identifier: GPL-3.0-or-later
#include "sortie.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <string>

namespace {

bool MemeNom(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The locale the environment names, as setlocale reads it: LC_ALL, then LC_CTYPE, then LANG.
std::string_view LocaleDemandee() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* valeur = std::getenv(variable);
        if (valeur && *valeur)
            return valeur;
    }
    return {};
}

} // namespace

std::optional<noyau::Codage> CodageNomme(std::string_view nom) {
    if (MemeNom(nom, "utf-8"))
        return noyau::Codage::Utf8;
    if (MemeNom(nom, "windows-1252"))
        return noyau::Codage::Octets8Bits;
    if (MemeNom(nom, "utf-16") || MemeNom(nom, "utf-16le"))
        return noyau::Codage::Utf16LE;
    if (MemeNom(nom, "utf-16be"))
        return noyau::Codage::Utf16BE;
    return std::nullopt;
}

bool JeuEstUtf8(std::string_view jeu) {
    return MemeNom(jeu, "UTF-8") || MemeNom(jeu, "utf8");
}

noyau::Codage CodageDeLaLocale() {
    // The charset is that of LC_CTYPE, even when another category names a locale that is missing.
    if (std::setlocale(LC_ALL, "") || std::setlocale(LC_CTYPE, "")) {
        const char* jeu = nl_langinfo(CODESET);
        return jeu && JeuEstUtf8(jeu) ? noyau::Codage::Utf8 : noyau::Codage::Octets8Bits;
    }
    // A locale that is named but not installed (fr_FR.UTF-8 on a system without it) still tells what the
    // terminal shows.
    const std::string_view nom = LocaleDemandee();
    const std::size_t point = nom.find('.');
    if (point == std::string_view::npos)
        return noyau::Codage::Octets8Bits;
    const std::string_view jeu = nom.substr(point + 1, nom.find('@', point) - point - 1);
    return JeuEstUtf8(jeu) ? noyau::Codage::Utf8 : noyau::Codage::Octets8Bits;
}

std::string MotsEnUtf8(std::string_view mots, const noyau::PageCodes& page) {
    std::string utf8 = page.EnUtf8(mots);
    if (!page.EstUtf8())
        return utf8; // a byte page's surrogate is already U+FFFD
    // ED A0 to ED BF lead the three bytes of U+D800 to U+DFFF; U+FFFD takes as many.
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
        if (static_cast<unsigned char>(utf8[i]) == 0xED &&
            (static_cast<unsigned char>(utf8[i + 1]) & 0xE0) == 0xA0)
            utf8.replace(i, 3, "\xEF\xBF\xBD");
    }
    return utf8;
}

std::string MotsEnCodage(std::string_view mots, const noyau::PageCodes& page, noyau::Codage codage) {
    if (codage != noyau::Codage::Utf16LE && codage != noyau::Codage::Utf16BE)
        return MotsEnUtf8(mots, page);
    noyau::FormeTexte forme;
    forme.codage = codage;
    forme.bom = false;
    forme.page = page;
    return noyau::TexteEnForme(mots, forme);
}

noyau::FormeTexte FormeListe(const noyau::FormeTexte& source, std::optional<noyau::Codage> impose) {
    noyau::FormeTexte forme = noyau::FormeDeListe(source);
    const bool seize = source.codage == noyau::Codage::Utf16LE || source.codage == noyau::Codage::Utf16BE;
    if (!impose && seize)
        impose = noyau::Codage::Utf8; // a list to read in a terminal or an editor, not a Windows text
    if (!impose || *impose == source.codage)
        return forme;
    forme.codage = *impose;
    forme.bom = *impose == noyau::Codage::Utf16LE || *impose == noyau::Codage::Utf16BE;
    if (*impose == noyau::Codage::Octets8Bits || !seize)
        forme.fins = noyau::FinLigne::CRLF;
    return forme;
}
