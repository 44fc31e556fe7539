// fariboler: the generator of the window, for a batch of words at once and for scripts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <algorithm>
#include <cerrno>
#include <clocale>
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
#include "noyau/echec.h"
#include "noyau/encodage.h"
#include "noyau/fichiertexte.h"
#include "noyau/generateur.h"
#include "noyau/lexique.h"
#include "noyau/listemots.h"
#include "noyau/texte.h"
#include "options.h"
#include "progression.h"
#include "raison.h"
#include "sortie.h"
#include "tableau.h"

namespace {

constexpr int SortieEcriture = 1;
constexpr int SortieUsage = 2;
constexpr int SortieBoucle = 3; // --mots: the walk repeats before enough words were listed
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

// Adds a lexicon file's words; a refusal message when it cannot be used, empty otherwise. What was read
// goes in lecture.
std::string LitLexique(const std::string& nom, noyau::Lexique& lexique, noyau::Lexique::Lecture& lecture) {
    const auto refus = [&nom](int erreur) {
        return "impossible de lire le lexique « " + nom + " »" + Raison(erreur);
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
    // so it is no text (a compressed list, say), and a cut lexicon would go unnoticed.
    if (fichier && static_cast<std::uintmax_t>(etat.st_size) > octets.size())
        return "le lexique « " + nom + " » contient un octet nul : ce n'est pas un fichier texte";
    // UTF-8 or 8-bit, told as for a source; converted in the bytes read, since a dictionary is megabytes.
    lecture = lexique.AjouteLignes(noyau::LitTexte(std::move(octets)).texte);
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
        noyau::Lexique::Lecture lecture;
        std::string refus = LitLexique(nom, dans, lecture);
        if (refus.empty()) {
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
    // Whether a word long enough to be listed passes the other filters.
    const auto passe = [&](std::string_view mot) {
        return (!o.max || static_cast<std::int64_t>(mot.size()) <= *o.max) &&
               (!o.lettres || EnLettres(mot)) && !motsSource.Contient(mot) && !lexique.Contient(mot);
    };

    // Every distinct word built, listed or not, so that each is filtered once; fiche[i] is its row in the
    // table when it was listed, -1 otherwise.
    noyau::Generateur generateur;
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
    const std::int64_t nbPas = o.nbMots ? std::numeric_limits<std::int64_t>::max() : o.nbPas.value_or(100);
    for (std::int64_t pas = 1; pas <= nbPas; ++pas) {
        const std::int32_t depart = etat.Position;
        if (o.nbMots) {
            if (departsVus[static_cast<std::size_t>(depart)]) {
                boucle = true;
                break;
            }
            departsVus[static_cast<std::size_t>(depart)] = true;
        }
        const noyau::PasGenere genere = generateur.Pas(texte, 0, etat);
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
                    listes.push_back({std::string(mot), 0, pas, depart});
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
