// SPDX-License-Identifier: GPL-3.0-or-later
// --evaluer: a list one already has (real words, another generator's items) measured as the walk's items
// are, so that conditions can be matched on the same figures.
#include "evaluation.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue.h"
#include "lexiques.h"
#include "noyau/caracteres.h"
#include "noyau/echec.h"
#include "noyau/encodage.h"
#include "noyau/fichiertexte.h"
#include "noyau/lexique.h"
#include "noyau/statistiques.h"
#include "noyau/texte.h"
#include "raison.h"
#include "tableau.h"

namespace {

// Reads the lexicons and the list first, then builds the whole table in memory, and writes it only
// once every row is ready, so a refused input leaves no partial table. The lexicon and the items
// share one folding rule, which makes their figures comparable. Table text goes to the output file
// or to standard output, while refusals, counts and warnings go to standard error. Unusable input
// and failed writing end with different exit codes.
constexpr int SortieUsage = 2;
constexpr int SortieEcriture = 1;

// Returns the exit code as well as printing, so that a caller can refuse and leave in one
// statement.
int Refuse(const std::string& message) {
    std::fputs(Remplit(Tr("fariboler : %1\n"), {message}).c_str(), stderr);
    return SortieUsage;
}

// A character the walk takes as a word break: such an item is no item the walk could give.
bool Coupe(char32_t c) {
    // A negative value means that Windows-1252 has no byte for the character; it then counts as no
    // separator, and the test must come before the cast.
    const int octet = noyau::PageCodes::Windows1252().Octet(c);
    return octet >= 0 && noyau::EstSeparateur(static_cast<char>(octet));
}

// Rounds to a fixed number of decimals: 1.5 with 2 gives "1.50". printf takes its decimal sign
// from LC_NUMERIC.
std::string Decimal(double v, int chiffres) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.*f", chiffres, v);
    return texte;
}

} // namespace

// Needs o.evaluer to be set, as it is dereferenced without a test. Returns 0 once the table is
// written, even when some items hold a word break.
int Evalue(const Options& o) {
    const noyau::Pli pli{o.sansAccents};
    noyau::Lexique lexique(pli);
    std::string messages;
    const noyau::Codage jeu = noyau::Codage::Utf8;
    // The statistics' lexicon: --lexique, else the --exclure ones, as for the walk's items.
    for (const std::string& nom : o.lexiquesStats.empty() ? o.lexiques : o.lexiquesStats)
        if (std::string refus = LitLexique(nom, lexique, messages, jeu); !refus.empty())
            return Refuse(refus);
    std::string contenu;
    noyau::PageCodes page;
    if (std::string refus = LitListe(*o.evaluer, Tr("la liste « %1 »"), contenu, page); !refus.empty())
        return Refuse(refus);
    // MotsDesLignes fills this while splitting the lines, and MotsDeListe then judges the list by
    // it, so the two calls must keep this order.
    noyau::Lexique::Lecture lecture;
    const std::vector<std::string> items = noyau::Lexique::MotsDesLignes(contenu, &lecture, page);
    if (std::string refus = MotsDeListe(*o.evaluer, Tr("la liste « %1 »"), contenu, page, lecture);
        !refus.empty())
        return Refuse(refus);
    // The lexicons' messages wait until here: a refusal above leaves without them, and the silent
    // option drops them along with the count.
    if (!o.silencieux)
        std::fputs((messages + Remplit(TrN(static_cast<std::int64_t>(items.size()),
                                           "liste « %1 » : %2 mot lu\n", "liste « %1 » : %2 mots lus\n"),
                                       {*o.evaluer, std::to_string(items.size())}))
                       .c_str(),
                   stderr);

    // Built only now, when every lexicon has been read, since it takes the words the lexicon
    // holds.
    const noyau::Statistiques stats(lexique.Mots());
    // A bare word list has no columns for the figures, so that format becomes a tab-separated
    // table.
    const Format format = o.format == Format::Liste ? Format::Tsv : o.format;
    // The same order as champs below: the two are paired by index, so a column must be added to
    // both at the same place.
    const std::vector<std::string> noms{"mot",     "longueur",  "lexique",    "separateur", "old20",
                                        "voisins", "bigrammes", "trigrammes", "legal"};
    const char* const separateur = format == Format::Csv ? "," : "\t";
    const char* const finLigne = format == Format::Csv ? "\r\n" : "\n";
    std::string s;
    // JSON needs no header row, as each object repeats the names as its keys.
    if (format != Format::Json) {
        for (std::size_t k = 0; k < noms.size(); ++k)
            s += (k == 0 ? "" : separateur) + noms[k];
        s += finLigne;
    }
    // Counts items, not characters: one with two spaces adds 1.
    std::size_t coupes = 0;
    for (const std::string& item : items) {
        // Length, lexicon lookup and the separator test take the characters as written; only the
        // statistics take the folded form.
        const std::u32string caracteres = CaracteresDe(item, page);
        const std::u32string plie = pli(caracteres);
        const noyau::StatsMot t = stats.Calcule(plie);
        bool coupe = false;
        for (const char32_t c : caracteres)
            coupe = coupe || Coupe(c);
        coupes += coupe ? 1 : 0;
        const auto booleen = [format](bool b) {
            return format == Format::Json ? (b ? "true" : "false") : (b ? "1" : "0");
        };
        // The length counts code points, not bytes: "été" gives 3, though its UTF-8 takes 5 bytes.
        const std::vector<std::string> champs{noyau::EnUtf8(caracteres),
                                              std::to_string(caracteres.size()),
                                              booleen(lexique.Contient(std::u32string_view(caracteres))),
                                              booleen(coupe),
                                              Decimal(t.old20, 2),
                                              std::to_string(t.voisins),
                                              Decimal(t.bigrammes, 3),
                                              Decimal(t.trigrammes, 3),
                                              booleen(t.legal)};
        // One object per line, with no enclosing array or commas between objects. Only the word,
        // field 0, is quoted and escaped; the others go in bare, as numbers or true/false.
        if (format == Format::Json) {
            s += '{';
            for (std::size_t k = 0; k < champs.size(); ++k) {
                s += (k == 0 ? "\"" : ",\"") + noms[k] + "\":";
                if (k == 0)
                    AjouteChaineJson(s, champs[k]);
                else
                    s += champs[k];
            }
            s += "}\n";
            continue;
        }
        for (std::size_t k = 0; k < champs.size(); ++k) {
            if (k > 0)
                s += separateur;
            if (k == 0 && format == Format::Csv)
                AjouteChampCsv(s, champs[k]);
            else if (k == 0 && champs[k].find_first_of("\t\r\n") != std::string::npos)
                AjouteChampCsv(s, champs[k]); // a tab or a line break inside would cut the row
            else
                s += champs[k];
        }
        s += finLigne;
    }
    // Printed even under the silent option, which covers only the reading messages.
    if (coupes > 0)
        std::fputs(
            Remplit(TrN(static_cast<std::int64_t>(coupes),
                        "fariboler : attention : %1 mot de la liste contient un séparateur de mots (blanc, "
                        "apostrophe, ponctuation…) : il est mesuré tel qu'écrit (colonne separateur)\n",
                        "fariboler : attention : %1 mots de la liste contiennent un séparateur de mots "
                        "(blanc, apostrophe, ponctuation…) : ils sont mesurés tels qu'écrits (colonne "
                        "separateur)\n"),
                    {std::to_string(coupes)})
                .c_str(),
            stderr);
    // Any noyau::Echec, whether in creating or in writing the file, gives the same exit code here.
    if (o.sortie) {
        try {
            noyau::EcritFichier(*o.sortie, s);
        } catch (const noyau::Echec& e) {
            std::fputs(Remplit(Tr("fariboler : erreur d'écriture dans le fichier « %1 »%2\n"),
                               {*o.sortie, Raison(e.ErreurSysteme())})
                           .c_str(),
                       stderr);
            return SortieEcriture;
        }
        return 0;
    }
    // fwrite may only fill the buffer, so a full disk can show up no sooner than the flush; both
    // must succeed before 0 is returned.
    if (std::fwrite(s.data(), 1, s.size(), stdout) != s.size() || std::fflush(stdout) != 0) {
        std::fputs(
            Remplit(Tr("fariboler : erreur d'écriture sur la sortie standard%1\n"), {Raison(errno)}).c_str(),
            stderr);
        return SortieEcriture;
    }
    return 0;
}
