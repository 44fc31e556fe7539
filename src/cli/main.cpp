// fariboler: the generator of the window, for a batch of words at once and for scripts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "noyau/aleatoire.h"
#include "noyau/caracteres.h"
#include "noyau/cibles.h"
#include "noyau/echec.h"
#include "noyau/encodage.h"
#include "noyau/fichiertexte.h"
#include "noyau/generateur.h"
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

constexpr int SortieEcriture = 1;
constexpr int SortieUsage = 2;
constexpr int SortieBoucle = 3; // --mots: the walk repeats before enough words were listed; --cibles: a
                                // target lacks words
constexpr int SortieMemoire = 1;

int Refuse(const std::string& message) {
    std::fprintf(stderr, "fariboler : %s\n", message.c_str());
    return SortieUsage;
}

// Positions are 32-bit: a longer text is refused, and never read further than that.
constexpr std::size_t LongueurMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

std::string LitSource(const std::string& source) {
    if (source == "-")
        return noyau::LitOctetsDescripteur(STDIN_FILENO, LongueurMax, source);
    return noyau::LitOctetsFichier(source, LongueurMax);
}

// Help and version go to standard output; a failed write there is said on the error output.
int Affiche(const char* texte) {
    std::fputs(texte, stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "fariboler : erreur d'écriture sur la sortie standard%s\n", Raison(errno).c_str());
    return SortieEcriture;
}

// Reads a list file (a lexicon, the targets) as a text, UTF-8 or 8-bit; a refusal message when it cannot be
// used, empty otherwise. quoi: "le lexique" or the like.
std::string LitListe(const std::string& nom, const char* quoi, std::string& texte) {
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
    // The reading stops at the first byte 0, as for a source; a file longer than what was read holds one,
    // so it is no text (a compressed list, say), and a cut list would go unnoticed.
    if (fichier && static_cast<std::uintmax_t>(etat.st_size) > octets.size())
        return std::string(quoi) + " « " + nom + " » contient un octet nul : ce n'est pas un fichier texte";
    // UTF-8 or 8-bit, told as for a source; converted in the bytes read, since a dictionary is megabytes.
    texte = noyau::LitTexte(std::move(octets)).texte;
    return {};
}

// Standard output, remembering the first failure's reason.
struct Sortie {
    bool ok = true;
    int erreur = 0;
    void Ecrit(std::string_view octets) {
        if (!octets.empty() && std::fwrite(octets.data(), 1, octets.size(), stdout) != octets.size())
            Echoue();
    }
    void Echoue() {
        if (ok)
            erreur = errno;
        ok = false;
    }
};

std::string Nombre(std::int64_t n, const char* singulier, const char* pluriel) {
    return std::to_string(n) + (n > 1 ? pluriel : singulier);
}

// --lettres: only letters of some script, so that nothing reads as a number or a formula.
bool EnLettres(std::string_view mot) {
    return std::all_of(mot.begin(), mot.end(), [](char o) {
        return noyau::EstLettre(noyau::CaractereDe(static_cast<unsigned char>(o)));
    });
}

int Fariboler(int argc, char** argv) {
    const auto debut = Progression::Horloge::now();
    std::setlocale(LC_MESSAGES, ""); // the system's reasons in the user's language where it has them
    Options o;
    try {
        o = AnalyseOptions(argc, argv);
    } catch (const ErreurUsage& e) {
        std::fprintf(stderr, "fariboler : %s\nEssayez « fariboler --help ».\n", e.what());
        return SortieUsage;
    }
    if (o.aide)
        return Affiche(TexteAide);
    if (o.version)
        return Affiche("fariboler " FARIBOLEUR_VERSION "\n");

    const noyau::Codage jeuEcran = o.jeuSortie.value_or(CodageDeLaLocale());
    const auto enJeuEcran = [jeuEcran](const std::string& mots) {
        return jeuEcran == noyau::Codage::Utf8 ? noyau::EnUtf8(mots) : mots;
    };

    std::optional<noyau::TexteLu> lu;
    try {
        std::string brut = LitSource(o.source);
        lu = o.lecture ? noyau::LitTexteEn(std::move(brut), *o.lecture) : noyau::LitTexte(std::move(brut));
    } catch (const noyau::Echec& e) {
        if (o.source == "-")
            return Refuse("impossible de lire l'entrée standard" + Raison(e.ErreurSysteme()));
        return Refuse("impossible de lire le fichier « " + o.source + " »" + Raison(e.ErreurSysteme()));
    }
    if (!lu)
        return Refuse("le texte source n'est pas de l'UTF-8 en caractères Windows-1252 (--encodage "
                      "windows-1252 le lit octet par octet)");
    const std::string& texte = lu->texte;
    // Line breaks can grow the text past the limit the raw bytes kept.
    if (texte.size() > LongueurMax)
        return Refuse("texte trop long");
    if (std::all_of(texte.begin(), texte.end(), [](char c) { return noyau::EstSeparateur(c); }))
        return Refuse("le texte source ne contient aucune lettre");
    const auto L = static_cast<std::int32_t>(texte.size());

    const noyau::Pli pli{o.sansAccents};
    // Each file is read once, even when it serves both to exclude and as the statistics' lexicon.
    noyau::Lexique lexique(pli);
    std::string messagesLexiques;
    const auto lit = [&](const std::string& nom, noyau::Lexique& dans) -> std::string {
        std::string contenu;
        std::string refus = LitListe(nom, "le lexique", contenu);
        if (refus.empty()) {
            const noyau::Lexique::Lecture lecture = dans.AjouteLignes(contenu);
            messagesLexiques += "lexique « " + nom + " » : " +
                                Nombre(static_cast<std::int64_t>(lecture.mots), " mot lu", " mots lus");
            if (!lecture.entete.empty())
                messagesLexiques += " (en-tête « " + enJeuEcran(lecture.entete) + " » sauté)";
            messagesLexiques += '\n';
        }
        return refus;
    };
    for (const std::string& nom : o.lexiques) {
        const std::string refus = lit(nom, lexique);
        if (!refus.empty())
            return Refuse(refus);
    }
    // The lexicon the statistics and the targets are measured against: --lexique, or the --exclure ones.
    noyau::Lexique lexiqueStats(pli);
    for (const std::string& nom : o.lexiquesStats) {
        const std::string refus = lit(nom, lexiqueStats);
        if (!refus.empty())
            return Refuse(refus);
    }
    std::vector<std::string> cibles; // --cibles, 8-bit, in the file's order
    if (o.cibles) {
        std::string contenu;
        const std::string refus = LitListe(*o.cibles, "le fichier de cibles", contenu);
        if (!refus.empty())
            return Refuse(refus);
        for (const std::string_view c : noyau::Lexique::MotsDesLignes(contenu, nullptr))
            cibles.emplace_back(c);
        if (cibles.empty())
            return Refuse("le fichier de cibles « " + *o.cibles + " » ne contient aucun mot");
    }
    const bool filtresStats = o.legal || o.old20 || o.voisins;
    std::optional<noyau::Statistiques> stats;
    if (o.stats || filtresStats || o.cibles) {
        // Without any lexicon, the targets' bigrams are counted in the source's own words.
        noyau::Lexique motsDuTexte(pli);
        if (lexique.Nombre() == 0 && lexiqueStats.Nombre() == 0)
            for (const std::string_view m : noyau::Mots(texte))
                motsDuTexte.Ajoute(noyau::CaracteresDe(m));
        const noyau::Lexique& reference = !o.lexiquesStats.empty() ? lexiqueStats
                                          : !o.lexiques.empty()    ? lexique
                                                                   : motsDuTexte;
        stats.emplace(reference.Mots());
    }

    noyau::EtatGenerateur etat;
    etat.NbLettres = o.nbLettres;
    if (o.hasard) {
        const std::uint32_t graine = o.graine.value_or(noyau::Aleatoire::GraineHorloge());
        if (!o.graine)
            std::fprintf(stderr, "graine : %u\n", graine);
        etat.Position = noyau::Aleatoire(graine).Tire(L) + 1;
    } else if (o.position) {
        if (*o.position < 1 || *o.position > L)
            return Refuse("la position " + noyau::EntierEnTexte(*o.position) + " est hors du texte (de 1 à " +
                          noyau::EntierEnTexte(L) + ")");
        etat.Position = *o.position;
    }

    if (!o.silencieux)
        std::fputs(messagesLexiques.c_str(), stderr);

    noyau::Lexique motsSource(pli); // --nouveaux: the source's own words, compared as a lexicon's
    if (o.nouveaux)
        for (const std::string_view m : noyau::Mots(texte))
            motsSource.Ajoute(noyau::CaracteresDe(m));
    // The statistics of a word, those the filters and columns ask for, on its folded form.
    std::optional<noyau::StatsMot> statsDuMot;
    const auto mesure = [&](std::string_view mot) {
        const std::u32string plie = pli(noyau::CaracteresDe(mot));
        noyau::StatsMot t;
        if (o.stats || o.old20)
            t.old20 = stats->Old20(plie);
        if (o.stats || o.voisins)
            t.voisins = stats->Voisins(plie);
        if (o.stats)
            t.bigrammes = stats->Frequence(plie, 2);
        if (o.stats || o.legal)
            t.trigrammes = stats->Frequence(plie, 3, &t.legal);
        return t;
    };
    const auto dans = [](auto valeur, const auto& intervalle) {
        return !intervalle || (valeur >= intervalle->first && valeur <= intervalle->second);
    };
    // Whether a word long enough to be listed passes the other filters; the statistics last, as they cost
    // the most.
    const auto passe = [&](std::string_view mot) {
        if (!((!o.max || static_cast<std::int64_t>(mot.size()) <= *o.max) && (!o.lettres || EnLettres(mot)) &&
              !motsSource.Contient(mot) && !lexique.Contient(mot)))
            return false;
        if (!o.stats && !filtresStats)
            return true;
        const noyau::StatsMot t = mesure(mot);
        statsDuMot = t;
        // OLD20 is written with two decimals: the filter sees the value written.
        return (!o.legal || t.legal) && dans(std::round(t.old20 * 100) / 100, o.old20) &&
               dans(t.voisins, o.voisins);
    };

    // Every distinct word built, listed or not, so that each is filtered once; fiche[i] is its row in the
    // table when it was listed, -1 otherwise.
    noyau::Generateur generateur;
    // A higher order walks its own index, built once over the whole text.
    std::optional<noyau::IndexOrdre> index;
    std::optional<noyau::GenerateurOrdre> generateurOrdre;
    if (o.ordre > 1) {
        index.emplace(texte, o.ordre);
        generateurOrdre.emplace(*index);
    }
    noyau::ListeMots vus;
    std::vector<std::int32_t> fiche;
    std::vector<MotListe> listes;

    // A step depends only on the text and the position it starts from, so a start seen before means the
    // walk has come round and will list nothing new: one bit per position tells it.
    std::vector<bool> departsVus;
    if (o.nbMots)
        departsVus.resize(static_cast<std::size_t>(L) + 1);
    bool boucle = false;

    Progression progression(isatty(STDERR_FILENO) && !o.trace && !o.silencieux, debut);
    std::string trace;
    Sortie sortie;
    const std::int64_t nbPas =
        o.nbMots ? std::numeric_limits<std::int64_t>::max() : o.nbPas.value_or(o.cibles ? 100000 : 100);
    for (std::int64_t pas = 1; pas <= nbPas; ++pas) {
        const std::int32_t depart = etat.Position;
        if (o.nbMots) {
            if (departsVus[static_cast<std::size_t>(depart)]) {
                boucle = true;
                break;
            }
            departsVus[static_cast<std::size_t>(depart)] = true;
        }
        const noyau::PasGenere genere =
            generateurOrdre ? generateurOrdre->Pas(etat) : generateur.Pas(texte, 0, etat);
        etat.Position = genere.Position;
        const std::string_view mot = genere.mot;
        if (o.trace) {
            trace += mot;
            trace += '\t';
            trace += noyau::EntierEnTexte(etat.Position);
            trace += '\n';
            if (trace.size() >= (1u << 16)) {
                sortie.Ecrit(enJeuEcran(trace));
                trace.clear();
            }
        }
        if (genere.aLister) {
            const std::int32_t i = vus.ChercheOuAjoute(mot, genere.hache);
            if (i == static_cast<std::int32_t>(fiche.size())) {
                fiche.push_back(-1);
                if (passe(mot)) {
                    fiche.back() = static_cast<std::int32_t>(listes.size());
                    listes.push_back({std::string(mot), 0, pas, depart,
                                      o.stats ? statsDuMot : std::optional<noyau::StatsMot>(), std::nullopt});
                }
            }
            if (fiche[static_cast<std::size_t>(i)] >= 0)
                ++listes[static_cast<std::size_t>(fiche[static_cast<std::size_t>(i)])].occurrences;
            if (o.nbMots && listes.size() == static_cast<std::size_t>(*o.nbMots))
                break;
        }
        progression.Pas(pas, static_cast<std::int64_t>(listes.size()));
    }
    progression.Efface();

    int code = 0;
    if (boucle) {
        std::fprintf(stderr, "fariboler : le parcours du texte se répète : %s sur %s\n",
                     Nombre(static_cast<std::int64_t>(listes.size()), " mot trouvé", " mots trouvés").c_str(),
                     Nombre(*o.nbMots, " demandé", " demandés").c_str());
        code = SortieBoucle;
    }

    if (o.cibles) {
        // Each target takes the nearest words of its shape among those the walk listed.
        const auto appariable = [&](std::string_view mot) {
            noyau::Appariable a{noyau::CaracteresDe(mot), 0};
            a.frequence = stats->Frequence(pli(a.mot), 2);
            return a;
        };
        std::vector<noyau::Appariable> aCibles, candidats;
        for (const std::string& c : cibles)
            aCibles.push_back(appariable(c));
        for (const MotListe& m : listes)
            candidats.push_back(appariable(m.mot));
        const std::size_t parCible = static_cast<std::size_t>(o.parCible.value_or(1));
        const std::vector<std::vector<std::size_t>> choix = noyau::Apparie(aCibles, candidats, parCible);
        std::vector<MotListe> apparies;
        for (std::size_t c = 0; c < cibles.size(); ++c) {
            for (const std::size_t i : choix[c]) {
                apparies.push_back(listes[i]);
                apparies.back().cible = cibles[c];
            }
            if (choix[c].size() < parCible) {
                std::fprintf(stderr, "fariboler : cible « %s » : %s sur %s\n", enJeuEcran(cibles[c]).c_str(),
                             Nombre(static_cast<std::int64_t>(choix[c].size()), " pseudo-mot trouvé",
                                    " pseudo-mots trouvés")
                                 .c_str(),
                             Nombre(static_cast<std::int64_t>(parCible), " demandé", " demandés").c_str());
                code = SortieBoucle;
            }
        }
        listes = std::move(apparies);
    }

    if (o.trace) {
        sortie.Ecrit(enJeuEcran(trace));
    } else if (o.sortie) {
        // A list takes the source file's form, as the window's list file does; a table only its charset,
        // with the line ends of its format.
        const noyau::FormeTexte forme = FormeListe(lu->forme, o.jeuSortie);
        std::string contenu = TexteMots(listes, o.format, true);
        if (o.format == Format::Liste)
            contenu = noyau::TexteEnForme(contenu, forme);
        else if (o.format != Format::Json && o.jeuSortie.value_or(noyau::Codage::Utf8) == noyau::Codage::Utf8)
            contenu = noyau::EnUtf8(contenu);
        try {
            noyau::EcritFichier(*o.sortie, contenu);
        } catch (const noyau::EchecEcriture& e) {
            std::fprintf(stderr,
                         "fariboler : erreur d'écriture dans le fichier « %s »%s ; la liste complète est "
                         "gardée dans « %s »\n",
                         o.sortie->c_str(), Raison(e.ErreurSysteme()).c_str(), e.Copie().c_str());
            return SortieEcriture;
        } catch (const noyau::Echec& e) {
            const std::string raison = Raison(e.ErreurSysteme());
            if (e.Genre() == noyau::GenreEchec::Creation)
                return Refuse("impossible de créer le fichier « " + *o.sortie + " »" + raison);
            std::fprintf(stderr, "fariboler : erreur d'écriture dans le fichier « %s »%s\n",
                         o.sortie->c_str(), raison.c_str());
            return SortieEcriture;
        }
        return code;
    } else {
        // Tables are read by programs, which expect UTF-8 whatever the terminal: only --sortie changes it.
        const std::string contenu = TexteMots(listes, o.format, false);
        if (o.format == Format::Json)
            sortie.Ecrit(contenu);
        else if (o.format != Format::Liste)
            sortie.Ecrit(o.jeuSortie.value_or(noyau::Codage::Utf8) == noyau::Codage::Utf8
                             ? noyau::EnUtf8(contenu)
                             : contenu);
        else
            sortie.Ecrit(enJeuEcran(contenu));
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        sortie.Echoue();
    if (!sortie.ok) {
        std::fprintf(stderr, "fariboler : erreur d'écriture sur la sortie standard%s\n",
                     Raison(sortie.erreur).c_str());
        return SortieEcriture;
    }
    return code;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Fariboler(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("fariboler : mémoire insuffisante\n", stderr);
        return SortieMemoire;
    }
}
