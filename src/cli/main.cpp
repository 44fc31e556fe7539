// SPDX-License-Identifier: GPL-3.0-or-later
// fariboler: the generator of the window, for a batch of words at once and for scripts.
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

#include "execution.h"

int Refuse(const std::string& message) {
    std::fputs(Remplit(Tr("fariboler : %1\n"), {message}).c_str(), stderr);
    return SortieUsage;
}

namespace {

constexpr int SortieMemoire = 1;

// Help and version go to standard output; a failed write there is said on the error output.
int Affiche(const char* texte) {
    std::fputs(texte, stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fputs(
        Remplit(Tr("fariboler : erreur d'écriture sur la sortie standard%1\n"), {Raison(errno)}).c_str(),
        stderr);
    return SortieEcriture;
}

// -o naming an input would replace it: refused when the output is an existing regular file that is the
// source or a lexicon (the same file, whatever path or link names it); a device such as /dev/null is
// written, never replaced. A message, empty when the output is safe.
std::string SortieSurUneEntree(const Options& o) {
    struct stat sortie {};
    if (!o.sortie || ::stat(o.sortie->c_str(), &sortie) != 0 || !S_ISREG(sortie.st_mode))
        return {};
    const auto meme = [&sortie](const struct stat& e) {
        return e.st_dev == sortie.st_dev && e.st_ino == sortie.st_ino;
    };
    struct stat entree {};
    if (o.source == "-" ? ::fstat(STDIN_FILENO, &entree) == 0 : ::stat(o.source.c_str(), &entree) == 0)
        if (meme(entree))
            return o.source == "-" ? Remplit(Tr("le fichier de sortie « %1 » est le texte source (entrée "
                                                "standard) : il serait "
                                                "remplacé"),
                                             {*o.sortie})
                                   : Remplit(Tr("le fichier de sortie « %1 » est le texte source « %2 » : il "
                                                "serait remplacé"),
                                             {*o.sortie, o.source});
    for (const std::vector<std::string>* lexiques : {&o.lexiques, &o.lexiquesStats})
        for (const std::string& lexique : *lexiques)
            if (::stat(lexique.c_str(), &entree) == 0 && meme(entree))
                return Remplit(Tr("le fichier de sortie « %1 » est le lexique « %2 » : il serait remplacé"),
                               {*o.sortie, lexique});
    if (o.evaluer && ::stat(o.evaluer->c_str(), &entree) == 0 && meme(entree))
        return Remplit(Tr("le fichier de sortie « %1 » est la liste « %2 » : il serait remplacé"),
                       {*o.sortie, *o.evaluer});
    return {};
}

int Fariboler(int argc, char** argv) {
    const auto debut = Progression::Horloge::now();
    std::setlocale(LC_MESSAGES, ""); // the system's reasons in the user's language where it has them
    ChoisitLangueMessages(noyau::LangueDuSysteme());
    Options o;
    try {
        o = AnalyseOptions(argc, argv);
    } catch (const ErreurUsage& e) {
        std::fputs(Remplit(Tr("fariboler : %1\nEssayez « fariboler --help ».\n"), {e.what()}).c_str(),
                   stderr);
        return SortieUsage;
    }
    if (o.aide)
        return Affiche(Tr(TexteAide));
    if (o.version)
        return Affiche("fariboler " FARIBOLEUR_VERSION "\n");
    if (const std::string refus = SortieSurUneEntree(o); !refus.empty())
        return Refuse(refus);
    if (o.evaluer)
        return Evalue(o);

    Execution execution(o, debut);
    for (const auto etape : {&Execution::LitLaSource, &Execution::PrepareLeTexte, &Execution::LitLesLexiques,
                             &Execution::LitLesCibles})
        if (const std::string refus = (execution.*etape)(); !refus.empty())
            return Refuse(refus);
    execution.PrepareLesStatistiques();
    if (const std::string refus = execution.PlaceLeDepart(); !refus.empty())
        return Refuse(refus);
    execution.Marche();
    execution.ApparieLesCibles();
    return execution.Ecrit();
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Fariboler(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs(Tr("fariboler : mémoire insuffisante\n"), stderr);
        return SortieMemoire;
    }
}
