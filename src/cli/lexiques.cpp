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

#include "catalogue.h"
#include "noyau/echec.h"
#include "noyau/fichiertexte.h"
#include "raison.h"

namespace {

constexpr std::size_t LongueurMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

void Attention(const std::string& message) {
    std::fputs(Remplit(Tr("fariboler : attention : %1\n"), {message}).c_str(), stderr);
}

} // namespace

std::string LitListe(const std::string& nom, const char* quoi, std::string& texte, noyau::PageCodes& page) {
    const std::string designation = Remplit(quoi, {nom});
    const auto refus = [&designation](int erreur) {
        return Remplit(Tr("impossible de lire %1%2"), {designation, Raison(erreur)});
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
        return Remplit(Tr("le lexique « %1 » est trop long (plus de %2 octets)"),
                       {nom, std::to_string(LongueurMax)});
    // The reading stops at the first byte 0, as for a source; a file longer than what was read holds one,
    // so it is no text (a compressed list, say), and a cut list would go unnoticed.
    if (fichier && static_cast<std::uintmax_t>(etat.st_size) > octets.size())
        return Remplit(Tr("%1 contient un octet nul : ce n'est pas un fichier texte"), {designation});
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
    const std::string fichier = Remplit(quoi, {nom});
    if (lecture.guillemetOuvert != 0)
        return Remplit(
            Tr("%1, ligne %2 : guillemet jamais fermé (un champ entre guillemets doit se terminer par "
               "un guillemet)"),
            {fichier, std::to_string(lecture.guillemetOuvert)});
    if (lecture.mots == 0 || lecture.sansLettre == lecture.mots)
        return Remplit(texte.find_first_not_of(" \t\r\n") == std::string::npos
                           ? Tr("%1 est vide")
                           : Tr("%1 ne contient aucun mot (aucune entrée n'a de lettre)"),
                       {fichier});
    const auto colonne = [&] {
        return lecture.colonneNommee ? Remplit(Tr("la colonne « %1 »"), {page.EnUtf8(lecture.nomColonne)})
                                     : Remplit(Tr("la colonne %1"), {std::to_string(lecture.colonne + 1)});
    };
    if (lecture.enteteSansNom)
        Attention(Remplit(Tr("%1 : l'en-tête ne nomme aucune colonne de mots (ortho, mot, word, lemme…) : %2 "
                             "est lue"),
                          {fichier, colonne()}));
    if (lecture.douteuses * 2 > lecture.mots)
        Attention(
            Remplit(Tr("%1 : %2 entrées sur %3 ont des guillemets ou des crochets, ou ne sont que des "
                       "chiffres : %4 ne semble pas être une liste de mots"),
                    {fichier, std::to_string(lecture.douteuses), std::to_string(lecture.mots), colonne()}));
    return {};
}

std::string LitLexique(const std::string& nom, noyau::Lexique& dans, std::string& messages,
                       noyau::Codage jeu) {
    std::string contenu;
    noyau::PageCodes page;
    if (std::string refus = LitListe(nom, Tr("le lexique « %1 »"), contenu, page); !refus.empty())
        return refus;
    // Read once as a table to judge it, so that a refused lexicon adds nothing.
    noyau::Lexique::Lecture lecture;
    noyau::Lexique::MotsDesLignes(contenu, &lecture, page);
    if (std::string refus = MotsDeListe(nom, Tr("le lexique « %1 »"), contenu, page, lecture); !refus.empty())
        return refus;
    try {
        lecture = dans.AjouteLignes(contenu, page);
    } catch (const std::length_error&) {
        return Tr("les lexiques sont trop longs ensemble (4 Gio au plus)");
    }
    // The count, then what else the reading did, each note whole.
    messages += Remplit(TrN(static_cast<std::int64_t>(lecture.mots), "lexique « %1 » : %2 mot lu",
                            "lexique « %1 » : %2 mots lus"),
                        {nom, std::to_string(lecture.mots)});
    if (lecture.colonne > 0)
        messages += lecture.colonneNommee
                        ? Remplit(Tr(", colonne « %1 »"), {page.EnUtf8(lecture.nomColonne)})
                        : Remplit(Tr(", colonne %1"), {std::to_string(lecture.colonne + 1)});
    if (lecture.numerosDeLigne)
        messages += Tr(" (numéros de ligne de la première colonne laissés de côté)");
    if (!lecture.entete.empty())
        messages +=
            Remplit(Tr(" (en-tête « %1 » sauté)"), {jeu == noyau::Codage::Octets8Bits && page.EstWindows1252()
                                                        ? lecture.entete
                                                        : page.EnUtf8(lecture.entete)});
    messages += '\n';
    return {};
}
