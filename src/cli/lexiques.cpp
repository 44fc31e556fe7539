// SPDX-License-Identifier: GPL-3.0-or-later
// Lexicons and lists as researchers have them: tables from R, pandas or a spreadsheet, read by
// noyau::Lexique, with what the reading found odd said rather than passed over.
#include "lexiques.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "noyau/echec.h"
#include "noyau/fichiertexte.h"
#include "raison.h"

namespace {

constexpr std::size_t LongueurMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

void Attention(const std::string& message) {
    std::fprintf(stderr, "fariboler : attention : %s\n", message.c_str());
}

} // namespace

std::string LitListe(const std::string& nom, const char* quoi, std::string& texte, noyau::PageCodes& page) {
    const auto refus = [&nom, quoi](int erreur) {
        return std::string("impossible de lire ") + quoi + " « " + nom + " »" + Raison(erreur);
    };
    const int fd = ::open(nom.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refus(errno);
    std::string octets;
    struct stat etat {};
    try {
        octets = noyau::LitOctetsDescripteur(fd, LongueurMax, nom);
    } catch (const noyau::Echec& e) {
        ::close(fd);
        return refus(e.ErreurSysteme());
    }
    const bool fichier = ::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode);
    ::close(fd);
    if (octets.size() > LongueurMax)
        return "le lexique « " + nom + " » est trop long (plus de " + std::to_string(LongueurMax) +
               " octets)";
    // The reading stops at the first byte 0, as for a source; a file longer than what was read holds one,
    // so it is no text (a compressed list, say), and a cut list would go unnoticed.
    if (fichier && static_cast<std::uintmax_t>(etat.st_size) > octets.size())
        return std::string(quoi) + " « " + nom + " » contient un octet nul : ce n'est pas un fichier texte";
    // Told as for a source, with the page of its characters; converted in the bytes read, since a
    // dictionary is megabytes.
    noyau::TexteLu lu = noyau::LitTexte(std::move(octets));
    texte = std::move(lu.texte);
    page = lu.forme.page;
    return {};
}

std::u32string CaracteresDe(std::string_view mot, const noyau::PageCodes& page) {
    if (page.EstUtf8())
        return noyau::DepuisUtf8(mot);
    std::u32string s(mot.size(), U'\0');
    for (std::size_t i = 0; i < mot.size(); ++i)
        s[i] = page.Caractere(static_cast<unsigned char>(mot[i]));
    return s;
}

std::string MotsDeListe(const std::string& nom, const char* quoi, const std::string& texte,
                        const noyau::PageCodes& page, const noyau::Lexique::Lecture& lecture) {
    const std::string fichier = std::string(quoi) + " « " + nom + " »";
    if (lecture.guillemetOuvert != 0)
        return fichier + ", ligne " + std::to_string(lecture.guillemetOuvert) +
               " : guillemet jamais fermé (un champ entre guillemets doit se terminer par un guillemet)";
    if (lecture.mots == 0 || lecture.sansLettre == lecture.mots)
        return fichier + (texte.find_first_not_of(" \t\r\n") == std::string::npos
                              ? std::string(" est vide")
                              : std::string(" ne contient aucun mot (aucune entrée n'a de lettre)"));
    const auto colonne = [&] {
        return lecture.colonneNommee ? "la colonne « " + page.EnUtf8(lecture.nomColonne) + " »"
                                     : "la colonne " + std::to_string(lecture.colonne + 1);
    };
    if (lecture.enteteSansNom)
        Attention(fichier + " : l'en-tête ne nomme aucune colonne de mots (ortho, mot, word, lemme…) : " +
                  colonne() + " est lue");
    if (lecture.douteuses * 2 > lecture.mots)
        Attention(fichier + " : " + std::to_string(lecture.douteuses) + " entrées sur " +
                  std::to_string(lecture.mots) +
                  " ont des guillemets ou des crochets, ou ne sont que des chiffres : " + colonne() +
                  " ne semble pas être une liste de mots");
    return {};
}

std::string LitLexique(const std::string& nom, noyau::Lexique& dans, std::string& messages,
                       noyau::Codage jeu) {
    std::string contenu;
    noyau::PageCodes page;
    if (std::string refus = LitListe(nom, "le lexique", contenu, page); !refus.empty())
        return refus;
    // Read once as a table to judge it, so that a refused lexicon adds nothing.
    noyau::Lexique::Lecture lecture;
    noyau::Lexique::MotsDesLignes(contenu, &lecture, page);
    if (std::string refus = MotsDeListe(nom, "le lexique", contenu, page, lecture); !refus.empty())
        return refus;
    try {
        lecture = dans.AjouteLignes(contenu, page);
    } catch (const std::length_error&) {
        return "les lexiques sont trop longs ensemble (4 Gio au plus)";
    }
    messages += "lexique « " + nom + " » : " + std::to_string(lecture.mots) +
                (lecture.mots > 1 ? " mots lus" : " mot lu");
    if (lecture.colonne > 0)
        messages += lecture.colonneNommee ? ", colonne « " + page.EnUtf8(lecture.nomColonne) + " »"
                                          : ", colonne " + std::to_string(lecture.colonne + 1);
    if (lecture.numerosDeLigne)
        messages += " (numéros de ligne de la première colonne laissés de côté)";
    if (!lecture.entete.empty())
        messages +=
            " (en-tête « " +
            (jeu == noyau::Codage::Octets8Bits && page.EstWindows1252() ? lecture.entete
                                                                        : page.EnUtf8(lecture.entete)) +
            " » sauté)";
    messages += '\n';
    return {};
}
