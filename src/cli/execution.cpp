// SPDX-License-Identifier: GPL-3.0-or-later
// One run of fariboler once its options are read: the source read, the walk, the filters, the writing.
#include "execution.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "evaluation.h"
#include "lexiques.h"
#include "noyau/aleatoire.h"
#include "noyau/caracteres.h"
#include "noyau/cibles.h"
#include "noyau/echec.h"
#include "noyau/encodage.h"
#include "noyau/fichiertexte.h"
#include "noyau/generateur.h"
#include "noyau/generateurlarge.h"
#include "noyau/lexique.h"
#include "noyau/listemots.h"
#include "noyau/ordre.h"
#include "noyau/statistiques.h"
#include "noyau/texte.h"
#include "options.h"
#include "progression.h"
#include "raison.h"
#include "sortie.h"
#include "tableau.h"

namespace {

// Positions are 32-bit: a longer text is refused, and never read further than that.
constexpr std::size_t LongueurMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

std::string TropLong() {
    return Remplit(Tr("texte trop long (%1 caractères au plus)"), {std::to_string(LongueurMax)});
}

// seize: UTF-16 imposed, whose zero bytes do not end the text.
std::string LitSource(const std::string& source, std::optional<noyau::CoupureNul>& nul, bool seize) {
    if (source == "-")
        return noyau::LitOctetsDescripteur(STDIN_FILENO, LongueurMax, source, &nul, seize);
    return noyau::LitOctetsFichier(source, LongueurMax, &nul, seize);
}

// What the reading found odd in the source: said on the error output, the text being read all the same.
void Avertit(const noyau::TexteLu& lu) {
    const auto dit = [](const std::string& message) {
        std::fputs(Remplit(Tr("fariboler : attention : %1\n"), {message}).c_str(), stderr);
    };
    if (lu.nul) {
        // UTF-16 without its BOM: a NUL at once, every other byte.
        const bool seize = lu.nul->octet <= 1 && lu.forme.codage == noyau::Codage::Octets8Bits;
        const std::string position = std::to_string(lu.nul->octet);
        if (!lu.nul->horsTexte)
            dit(Remplit(
                seize
                    ? Tr("le texte s'arrête à l'octet nul de la position %1 : la suite est laissée de "
                         "côté (de l'UTF-16 sans BOM ? --encodage utf-16 le lit)")
                    : Tr("le texte s'arrête à l'octet nul de la position %1 : la suite est laissée de côté"),
                {position}));
        else if (seize)
            dit(Remplit(
                TrN(static_cast<std::int64_t>(*lu.nul->horsTexte),
                    "le texte s'arrête à l'octet nul de la position %1 : %2 octet laissés de côté (de "
                    "l'UTF-16 sans BOM ? --encodage utf-16 le lit)",
                    "le texte s'arrête à l'octet nul de la position %1 : %2 octets laissés de côté (de "
                    "l'UTF-16 sans BOM ? --encodage utf-16 le lit)"),
                {position, std::to_string(*lu.nul->horsTexte)}));
        else
            dit(Remplit(TrN(static_cast<std::int64_t>(*lu.nul->horsTexte),
                            "le texte s'arrête à l'octet nul de la position %1 : %2 octet laissés de côté",
                            "le texte s'arrête à l'octet nul de la position %1 : %2 octets laissés de côté"),
                        {position, std::to_string(*lu.nul->horsTexte)}));
    }
    const noyau::DefautsLecture& d = lu.defauts;
    if (d.utf8Invalide)
        dit(Remplit(Tr("UTF-8 invalide à l'octet %1 : le texte est lu octet par octet (Windows-1252)"),
                    {std::to_string(*d.utf8Invalide)}));
    if (d.surrogatsIsoles > 0)
        dit(Remplit(
            TrN(static_cast<std::int64_t>(d.surrogatsIsoles),
                "%1 demi-caractère(s) UTF-16 isolé(s), le premier à l'octet %2 : chacun est gardé comme "
                "un caractère",
                "%1 demi-caractère(s) UTF-16 isolé(s), le premier à l'octet %2 : chacun est gardé comme "
                "un caractère"),
            {std::to_string(d.surrogatsIsoles), std::to_string(d.premierSurrogat)}));
    if (d.octetImpair)
        dit(Tr("le texte UTF-16 a un nombre impair d'octets : le dernier n'est pas un caractère"));
    if (d.bomSeul)
        dit(lu.forme.codage == noyau::Codage::Utf8
                ? Tr("le fichier ne contient qu'une marque d'ordre des octets UTF-8 (BOM)")
                : Tr("le fichier ne contient qu'une marque d'ordre des octets UTF-16 (BOM)"));
}

// UTF-8 text in the coding asked for the output (never 8-bit: the caller keeps those bytes as they are).
std::string DepuisUtf8(const std::string& utf8, noyau::Codage codage, bool bom) {
    if (codage == noyau::Codage::Utf8 || codage == noyau::Codage::Octets8Bits)
        return utf8;
    noyau::FormeTexte forme;
    forme.codage = codage;
    forme.bom = bom;
    forme.page = noyau::PageCodes::Utf8();
    return noyau::TexteEnForme(utf8, forme);
}

// --lettres: only letters of some script, so that nothing reads as a number or a formula.
bool EnLettres(std::string_view mot, const noyau::PageCodes& page) {
    if (page.EstUtf8()) {
        const std::u32string c = noyau::DepuisUtf8(mot);
        return std::all_of(c.begin(), c.end(), [](char32_t x) { return noyau::EstLettre(x); });
    }
    return std::all_of(mot.begin(), mot.end(), [&page](char o) {
        return noyau::EstLettre(page.Caractere(static_cast<unsigned char>(o)));
    });
}

} // namespace

std::string Execution::LitLaSource() {
    std::optional<noyau::TexteLu> lu;
    try {
        std::optional<noyau::CoupureNul> nul;
        const bool seize = o.lecture == noyau::Codage::Utf16LE || o.lecture == noyau::Codage::Utf16BE;
        std::string brut = LitSource(o.source, nul, seize);
        // Positions are 32-bit: the text read was cut one byte past the limit, and a cut text is no text.
        if (brut.size() > LongueurMax)
            return TropLong();
        lu = o.lecture ? noyau::LitTexteEn(std::move(brut), *o.lecture) : noyau::LitTexte(std::move(brut));
        if (lu && nul)
            lu->nul = nul;
    } catch (const noyau::Echec& e) {
        if (o.source == "-")
            return Remplit(Tr("impossible de lire l'entrée standard%1"), {Raison(e.ErreurSysteme())});
        return Remplit(Tr("impossible de lire le fichier « %1 »%2"), {o.source, Raison(e.ErreurSysteme())});
    }
    if (!lu)
        return Tr(
            "le texte source n'est pas de l'UTF-8 valide (--encodage windows-1252 le lit octet par octet)");
    Avertit(*lu);
    m_lu = std::move(*lu);
    return {};
}

std::string Execution::PrepareLeTexte() {
    if (o.jeuSortie == noyau::Codage::Octets8Bits && !Page().EstWindows1252())
        return Tr("le texte source a des caractères hors de Windows-1252 : --sortie windows-1252 ne peut pas "
                  "les "
                  "écrire");
    // Texts no page holds, and Unicode's case mapping, walk on code points. Their words are UTF-8, put back
    // into Windows-1252 bytes for a text of that set (its small letters are all in it).
    m_large =
        Page().EstUtf8() || o.casse == noyau::Casse::Unicode || o.separateurs == noyau::Separateurs::Unicode;
    m_pageMots = m_large && !Page().EstWindows1252() ? noyau::PageCodes::Utf8() : Page();
    // Under an 8-bit locale, a text beyond Windows-1252 is written in UTF-8, never in mixed bytes.
    m_jeuEcran = o.jeuSortie.value_or(CodageDeLaLocale());
    if (m_jeuEcran == noyau::Codage::Octets8Bits && !m_pageMots.EstWindows1252())
        m_jeuEcran = noyau::Codage::Utf8;
    // Line breaks can grow the text past the limit the raw bytes kept.
    if (Texte().size() > LongueurMax)
        return TropLong();
    if (o.separateurs == noyau::Separateurs::Unicode && o.ordre > 1)
        return Tr("--separateurs unicode ne va qu'à l'ordre 1");
    const bool sansLettre =
        o.separateurs == noyau::Separateurs::Regles
            ? std::all_of(Texte().begin(), Texte().end(), [](char c) { return noyau::EstSeparateur(c); })
            : noyau::MotsSelon(Texte(), Page(), o.separateurs).empty();
    if (sansLettre)
        return Tr("le texte source ne contient aucune lettre");
    if (m_large)
        m_generateurLarge.Suit(Texte(), Page(), o.casse, o.ordre, o.separateurs);
    m_L = m_large ? m_generateurLarge.Longueur() : static_cast<std::int32_t>(Texte().size());
    return {};
}

std::string Execution::VersMots(std::string utf8) const {
    if (!m_pageMots.EstWindows1252())
        return utf8;
    std::string octets;
    for (std::size_t i = 0; i < utf8.size();)
        octets += static_cast<char>(noyau::OctetDe(noyau::LitUtf8(utf8, i)).value_or('?'));
    return octets;
}

// UTF-8 text in an output's coding; in 8 bits, each character in its byte of the words' page when all
// have one, else the UTF-8 as it is (never mixed bytes).
std::string Execution::Utf8EnJeu(const std::string& utf8, noyau::Codage codage, bool bom) const {
    if (codage != noyau::Codage::Octets8Bits)
        return DepuisUtf8(utf8, codage, bom);
    std::string octets;
    octets.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const int octet = m_pageMots.Octet(noyau::LitUtf8(utf8, i));
        if (octet < 0)
            return utf8;
        octets += static_cast<char>(octet);
    }
    return octets;
}

std::string Execution::EnJeuEcran(const std::string& mots) const {
    return m_jeuEcran == noyau::Codage::Octets8Bits ? mots : MotsEnCodage(mots, m_pageMots, m_jeuEcran);
}

std::string Execution::LitUnLexique(const std::string& nom, noyau::Lexique& dans) {
    return LitLexique(nom, dans, m_messagesLexiques, m_jeuEcran);
}

std::string Execution::LitLesLexiques() {
    for (const std::string& nom : o.lexiques)
        if (std::string refus = LitUnLexique(nom, m_lexique); !refus.empty())
            return refus;
    // The lexicon the statistics and the targets are measured against: --lexique, or the --exclure ones.
    for (const std::string& nom : o.lexiquesStats)
        if (std::string refus = LitUnLexique(nom, m_lexiqueStats); !refus.empty())
            return refus;
    return {};
}

// --cibles, in the file's order: their characters, and the same in UTF-8 (a target may hold a character
// the words' page lacks).
std::string Execution::LitLesCibles() {
    if (!o.cibles)
        return {};
    std::string contenu;
    noyau::PageCodes pageCibles;
    if (std::string refus = LitListe(*o.cibles, Tr("le fichier de cibles « %1 »"), contenu, pageCibles);
        !refus.empty())
        return refus;
    noyau::Lexique::Lecture lecture;
    const std::vector<std::string> cibles = noyau::Lexique::MotsDesLignes(contenu, &lecture, pageCibles);
    if (std::string refus =
            MotsDeListe(*o.cibles, Tr("le fichier de cibles « %1 »"), contenu, pageCibles, lecture);
        !refus.empty())
        return refus;
    for (const std::string& c : cibles) {
        m_caracteresCibles.push_back(CaracteresDe(c, pageCibles));
        m_cibles.push_back(noyau::EnUtf8(m_caracteresCibles.back()));
    }
    if (m_cibles.empty())
        return Remplit(Tr("le fichier de cibles « %1 » ne contient aucun mot"), {*o.cibles});
    return {};
}

void Execution::PrepareLesStatistiques() {
    if (!o.stats && !o.legal && !o.old20 && !o.voisins && !o.cibles)
        return;
    // Without any lexicon, the targets' bigrams are counted in the source's own words.
    noyau::Lexique motsDuTexte(m_pli);
    if (m_lexique.Nombre() == 0 && m_lexiqueStats.Nombre() == 0)
        for (const std::string_view m : noyau::MotsSelon(Texte(), Page(), o.separateurs))
            motsDuTexte.Ajoute(CaracteresDe(m, Page()));
    const noyau::Lexique& reference = !o.lexiquesStats.empty() ? m_lexiqueStats
                                      : !o.lexiques.empty()    ? m_lexique
                                                               : motsDuTexte;
    m_stats.emplace(reference.Mots());
}

std::string Execution::PlaceLeDepart() {
    m_etat.NbLettres = o.nbLettres;
    if (o.hasard) {
        const std::uint32_t graine = o.graine.value_or(noyau::Aleatoire::GraineHorloge());
        if (!o.graine)
            std::fputs(Remplit(Tr("graine : %1\n"), {std::to_string(graine)}).c_str(), stderr);
        m_tirage = noyau::Aleatoire(graine);
        m_etat.Position = m_tirage.Tire(m_L) + 1;
    } else if (o.position) {
        if (*o.position < 1 || *o.position > m_L)
            return Remplit(Tr("la position %1 est hors du texte (de 1 à %2)"),
                           {noyau::EntierEnTexte(*o.position), noyau::EntierEnTexte(m_L)});
        m_etat.Position = *o.position;
    }
    return {};
}

void Execution::PrepareLaMarche() {
    if (!o.silencieux)
        std::fputs(m_messagesLexiques.c_str(), stderr);
    if (o.nouveaux)
        for (const std::string_view m : noyau::MotsSelon(Texte(), Page(), o.separateurs))
            m_motsSource.Ajoute(CaracteresDe(m, Page()));
    if (o.ordre > 1 && !m_large) {
        m_index.emplace(Texte(), o.ordre);
        m_generateurOrdre.emplace(*m_index);
    }
    // A step depends only on the text and the position it starts from, so a start seen before means the
    // walk has come round and will list nothing new: one bit per position tells it. At order 1 --mots then
    // stops. At a higher order the walk comes round within a few hundred items, so a run that asks for
    // items (--mots, --cibles) jumps to a start drawn at random, never used before; it gives up when
    // TiragesMax draws in a row land on used starts, the text being then nearly all walked.
    m_sauts = o.ordre > 1 && (o.nbMots || o.cibles);
    if (o.nbMots && !m_sauts)
        m_departsVus.resize(static_cast<std::size_t>(m_L) + 1);
    if (m_sauts)
        m_departs.emplace(m_L, [this](std::int32_t p) {
            return m_large ? m_generateurLarge.Coupure(p)
                           : noyau::EstSeparateur(Texte()[static_cast<std::size_t>(p - 1)]);
        });
}

bool Execution::Recommence() {
    if (!m_departsVus.empty()) {
        if (m_departsVus[static_cast<std::size_t>(m_etat.Position)]) {
            m_boucle = true;
            return false;
        }
        m_departsVus[static_cast<std::size_t>(m_etat.Position)] = true;
    }
    if (m_departs && m_departs->DejaVu(m_etat.Position)) {
        if (!m_departs->Tire(m_tirage, m_etat.Position)) {
            m_boucle = o.nbMots.has_value();
            return false;
        }
        m_departs->DejaVu(m_etat.Position);
        if (o.trace) // a line without a word: the next step begins at the position drawn
            m_trace += '\t' + noyau::EntierEnTexte(m_etat.Position) + '\n';
    }
    return true;
}

noyau::PasGenere Execution::Pas() {
    if (!m_large)
        return m_generateurOrdre ? m_generateurOrdre->Pas(m_etat) : m_generateur.Pas(Texte(), 0, m_etat);
    m_pasLarge = m_generateurLarge.Pas(m_etat.Position);
    m_pasLarge.mot = VersMots(std::move(m_pasLarge.mot));
    noyau::PasGenere genere;
    genere.Position = m_pasLarge.Position;
    genere.mot = m_pasLarge.mot;
    genere.hache = noyau::ListeMots::HacheExacte(m_pasLarge.mot);
    genere.aLister = static_cast<std::int64_t>(m_pasLarge.longueur) >= m_etat.NbLettres;
    return genere;
}

void Execution::Trace(std::string_view mot) {
    m_trace += mot;
    m_trace += '\t';
    m_trace += noyau::EntierEnTexte(m_etat.Position);
    m_trace += '\n';
    if (m_trace.size() >= (1u << 16)) {
        m_sortie.Ecrit(EnJeuEcran(m_trace));
        m_trace.clear();
    }
}

void Execution::Liste(const noyau::PasGenere& genere, std::int64_t pas, std::int32_t depart) {
    const std::int32_t i = m_vus.ChercheOuAjoute(genere.mot, genere.hache);
    if (i == static_cast<std::int32_t>(m_fiche.size())) {
        m_fiche.push_back(-1);
        if (Passe(genere.mot)) {
            m_fiche.back() = static_cast<std::int32_t>(m_listes.size());
            m_listes.push_back({std::string(genere.mot), 0, pas, depart,
                                o.stats ? m_statsDuMot : std::optional<noyau::StatsMot>(), std::nullopt});
        }
    }
    if (m_fiche[static_cast<std::size_t>(i)] >= 0)
        ++m_listes[static_cast<std::size_t>(m_fiche[static_cast<std::size_t>(i)])].occurrences;
}

void Execution::Marche() {
    PrepareLaMarche();
    Progression progression(isatty(STDERR_FILENO) && !o.trace && !o.silencieux, m_debut);
    const std::int64_t nbPas =
        o.nbMots ? std::numeric_limits<std::int64_t>::max() : o.nbPas.value_or(o.cibles ? 100000 : 100);
    for (std::int64_t pas = 1; pas <= nbPas && Recommence(); ++pas) {
        const std::int32_t depart = m_etat.Position;
        const noyau::PasGenere genere = Pas();
        m_etat.Position = genere.Position;
        if (o.trace)
            Trace(genere.mot);
        if (genere.aLister) {
            Liste(genere, pas, depart);
            if (o.nbMots && m_listes.size() == static_cast<std::size_t>(*o.nbMots))
                break;
        }
        progression.Pas(pas, static_cast<std::int64_t>(m_listes.size()));
    }
    progression.Efface();
    if (m_boucle) {
        const auto trouves = static_cast<std::int64_t>(m_listes.size());
        std::fputs(
            Remplit(
                m_sauts
                    ? TrN2(trouves, *o.nbMots,
                           "fariboler : le parcours a épuisé le texte : %1 mot trouvé sur %2 demandé\n",
                           "fariboler : le parcours a épuisé le texte : %1 mot trouvé sur %2 demandés\n",
                           "fariboler : le parcours a épuisé le texte : %1 mots trouvés sur %2 demandé\n",
                           "fariboler : le parcours a épuisé le texte : %1 mots trouvés sur %2 demandés\n")
                    : TrN2(trouves, *o.nbMots,
                           "fariboler : le parcours du texte se répète : %1 mot trouvé sur %2 demandé\n",
                           "fariboler : le parcours du texte se répète : %1 mot trouvé sur %2 demandés\n",
                           "fariboler : le parcours du texte se répète : %1 mots trouvés sur %2 demandé\n",
                           "fariboler : le parcours du texte se répète : %1 mots trouvés sur %2 demandés\n"),
                {std::to_string(trouves), std::to_string(*o.nbMots)})
                .c_str(),
            stderr);
        m_code = SortieBoucle;
    }
}

// A word against a lexicon: Windows-1252 bytes through its own table, other pages by their characters.
bool Execution::DansLexique(const noyau::Lexique& l, std::string_view mot) const {
    return m_pageMots.EstWindows1252() ? l.Contient(mot) : l.Contient(CaracteresDe(mot, m_pageMots));
}

// The statistics of a word, those the filters and columns ask for, on its folded form.
noyau::StatsMot Execution::Mesure(std::string_view mot) const {
    const std::u32string plie = m_pli(CaracteresDe(mot, m_pageMots));
    noyau::StatsMot t;
    if (o.stats || o.old20)
        t.old20 = m_stats->Old20(plie);
    if (o.stats || o.voisins)
        t.voisins = m_stats->Voisins(plie);
    if (o.stats)
        t.bigrammes = m_stats->Frequence(plie, 2);
    if (o.stats || o.legal) {
        t.trigrammes = m_stats->Frequence(plie, 3, &t.legal);
        t.legal = t.legal && m_stats->BordsAttestes(plie);
    }
    return t;
}

// Whether a word long enough to be listed passes the other filters; the statistics last, as they cost the
// most.
bool Execution::Passe(std::string_view mot) {
    if (!((!o.max || static_cast<std::int64_t>(m_pageMots.Longueur(mot)) <= *o.max) &&
          (!o.lettres || EnLettres(mot, m_pageMots)) && !DansLexique(m_motsSource, mot) &&
          !DansLexique(m_lexique, mot)))
        return false;
    if (!o.stats && !o.legal && !o.old20 && !o.voisins)
        return true;
    const noyau::StatsMot t = Mesure(mot);
    m_statsDuMot = t;
    const auto dans = [](auto valeur, const auto& intervalle) {
        return !intervalle || (valeur >= intervalle->first && valeur <= intervalle->second);
    };
    // OLD20 is written with two decimals: the filter sees the value written.
    return (!o.legal || t.legal) && dans(std::round(t.old20 * 100) / 100, o.old20) &&
           dans(t.voisins, o.voisins);
}

// Each target takes the nearest words of its shape among those the walk listed.
void Execution::ApparieLesCibles() {
    if (!o.cibles)
        return;
    const auto appariable = [&](std::u32string mot) {
        noyau::Appariable a{std::move(mot), 0};
        a.frequence = m_stats->Frequence(m_pli(a.mot), 2);
        return a;
    };
    std::vector<noyau::Appariable> aCibles, candidats;
    for (const std::u32string& c : m_caracteresCibles)
        aCibles.push_back(appariable(c));
    for (const MotListe& m : m_listes)
        candidats.push_back(appariable(CaracteresDe(m.mot, m_pageMots)));
    const auto parCible = static_cast<std::size_t>(o.parCible.value_or(1));
    const std::vector<std::vector<std::size_t>> choix = noyau::Apparie(aCibles, candidats, parCible);
    std::vector<MotListe> apparies;
    for (std::size_t c = 0; c < m_cibles.size(); ++c) {
        for (const std::size_t i : choix[c]) {
            apparies.push_back(m_listes[i]);
            apparies.back().cible = m_cibles[c];
        }
        if (choix[c].size() < parCible) {
            const auto trouves = static_cast<std::int64_t>(choix[c].size());
            const auto demandes = static_cast<std::int64_t>(parCible);
            std::fputs(Remplit(TrN2(trouves, demandes,
                                    "fariboler : cible « %1 » : %2 pseudo-mot trouvé sur %3 demandé\n",
                                    "fariboler : cible « %1 » : %2 pseudo-mot trouvé sur %3 demandés\n",
                                    "fariboler : cible « %1 » : %2 pseudo-mots trouvés sur %3 demandé\n",
                                    "fariboler : cible « %1 » : %2 pseudo-mots trouvés sur %3 demandés\n"),
                               {Utf8EnJeu(m_cibles[c], m_jeuEcran), std::to_string(trouves),
                                std::to_string(demandes)})
                           .c_str(),
                       stderr);
            m_code = SortieBoucle;
        }
    }
    m_listes = std::move(apparies);
}
