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

const std::string TropLong = "texte trop long (" + std::to_string(LongueurMax) + " caractères au plus)";

// seize: UTF-16 imposed, whose zero bytes do not end the text.
std::string LitSource(const std::string& source, std::optional<noyau::CoupureNul>& nul, bool seize) {
    if (source == "-")
        return noyau::LitOctetsDescripteur(STDIN_FILENO, LongueurMax, source, &nul, seize);
    return noyau::LitOctetsFichier(source, LongueurMax, &nul, seize);
}

std::string Octets(std::uint64_t n) {
    return std::to_string(n) + (n > 1 ? " octets" : " octet");
}

// What the reading found odd in the source: said on the error output, the text being read all the same.
void Avertit(const noyau::TexteLu& lu) {
    const auto dit = [](const std::string& message) {
        std::fprintf(stderr, "fariboler : attention : %s\n", message.c_str());
    };
    if (lu.nul) {
        std::string message =
            "le texte s'arrête à l'octet nul de la position " + std::to_string(lu.nul->octet);
        if (lu.nul->horsTexte)
            message += " : " + Octets(*lu.nul->horsTexte) + " laissés de côté";
        else
            message += " : la suite est laissée de côté";
        // UTF-16 without its BOM: a NUL at once, every other byte.
        if (lu.nul->octet <= 1 && lu.forme.codage == noyau::Codage::Octets8Bits)
            message += " (de l'UTF-16 sans BOM ? --encodage utf-16 le lit)";
        dit(message);
    }
    const noyau::DefautsLecture& d = lu.defauts;
    if (d.utf8Invalide)
        dit("UTF-8 invalide à l'octet " + std::to_string(*d.utf8Invalide) +
            " : le texte est lu octet par octet (Windows-1252)");
    if (d.surrogatsIsoles > 0)
        dit(std::to_string(d.surrogatsIsoles) + " demi-caractère(s) UTF-16 isolé(s), le premier à l'octet " +
            std::to_string(d.premierSurrogat) + " : chacun est gardé comme un caractère");
    if (d.octetImpair)
        dit("le texte UTF-16 a un nombre impair d'octets : le dernier n'est pas un caractère");
    if (d.bomSeul)
        dit("le fichier ne contient qu'une marque d'ordre des octets UTF-16 (BOM)");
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
            return "le fichier de sortie « " + *o.sortie + " » est le texte source" +
                   (o.source == "-" ? std::string(" (entrée standard)") : " « " + o.source + " »") +
                   " : il serait remplacé";
    for (const std::string& lexique : o.lexiques)
        if (::stat(lexique.c_str(), &entree) == 0 && meme(entree))
            return "le fichier de sortie « " + *o.sortie + " » est le lexique « " + lexique +
                   " » : il serait remplacé";
    return {};
}

// SIGINT, SIGTERM or SIGHUP while -o is being written: the save's temporary file goes, a copy of the former
// text that the file now needs is named, then the signal ends the program as it would have (the handler is
// reset, and the signal, held while it runs, is delivered on its return). Only async-signal-safe calls.
extern "C" void Interrompu(int signal) {
    const noyau::SauvegardeEnCours s = noyau::SauvegardeInterrompue();
    if (s.aRetirer != nullptr)
        ::unlink(s.aRetirer);
    if (s.copieGardee != nullptr) {
        const auto dit = [](const char* t) {
            [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, t, std::strlen(t));
        };
        dit("fariboler : interrompu pendant l'écriture ; l'ancien contenu du fichier est gardé dans « ");
        dit(s.copieGardee);
        dit(" »\n");
    }
    ::raise(signal); // the handler is reset to the default action
}

// The handler for the signals that would end the program, except those the caller chose to ignore.
void NettoieSurSignal() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction avant {};
        if (::sigaction(signal, nullptr, &avant) != 0 || avant.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = Interrompu;
        sigemptyset(&action.sa_mask);
        for (const int autre : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&action.sa_mask, autre);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

std::string Nombre(std::int64_t n, const char* singulier, const char* pluriel) {
    return std::to_string(n) + (n > 1 ? pluriel : singulier);
}

// The characters of a word in the bytes of page.
std::u32string CaracteresDe(std::string_view mot, const noyau::PageCodes& page) {
    if (page.EstUtf8())
        return noyau::DepuisUtf8(mot);
    std::u32string s(mot.size(), U'\0');
    for (std::size_t i = 0; i < mot.size(); ++i)
        s[i] = page.Caractere(static_cast<unsigned char>(mot[i]));
    return s;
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

// The starts of the walk's steps at a higher order, where it jumps when it comes round. A start is the
// first letter a step takes (a step from a word break takes the letter after it), so that two positions
// that give the same step are one start.
class Departs {
public:
    // coupure(p): whether the character at p (1..L) is a word break; the text holds a letter.
    Departs(std::int32_t L, std::function<bool(std::int32_t)> coupure)
        : m_coupure(std::move(coupure)), m_vus(static_cast<std::size_t>(L) + 1) {}

    // The first letter from p on, wrapping.
    std::int32_t Lettre(std::int32_t p) const {
        const auto L = static_cast<std::int32_t>(m_vus.size()) - 1;
        while (m_coupure(p))
            p = p == L ? 1 : p + 1;
        return p;
    }
    // Whether the step from p starts where a step already started; it is then counted as started.
    bool DejaVu(std::int32_t p) {
        const auto i = static_cast<std::size_t>(Lettre(p));
        const bool vu = m_vus[i];
        m_vus[i] = true;
        return vu;
    }
    // A new start: the start of the word around a position drawn at random, one never used. After
    // TiragesMax draws in a row on used starts, the text is taken as walked through: false.
    bool Tire(noyau::Aleatoire& tirage, std::int32_t& depart) const {
        const auto L = static_cast<std::int32_t>(m_vus.size()) - 1;
        for (int n = 0; n < TiragesMax; ++n) {
            std::int32_t p = Lettre(tirage.Tire(L) + 1);
            while (p > 1 && !m_coupure(p - 1))
                --p;
            if (!m_vus[static_cast<std::size_t>(p)]) {
                depart = p;
                return true;
            }
        }
        return false;
    }

    static constexpr int TiragesMax = 1000;

private:
    std::function<bool(std::int32_t)> m_coupure;
    std::vector<bool> m_vus; // by first letter
};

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

    if (const std::string refus = SortieSurUneEntree(o); !refus.empty())
        return Refuse(refus);

    std::optional<noyau::TexteLu> lu;
    try {
        std::optional<noyau::CoupureNul> nul;
        const bool seize = o.lecture == noyau::Codage::Utf16LE || o.lecture == noyau::Codage::Utf16BE;
        std::string brut = LitSource(o.source, nul, seize);
        // Positions are 32-bit: the text read was cut one byte past the limit, and a cut text is no text.
        if (brut.size() > LongueurMax)
            return Refuse(TropLong);
        lu = o.lecture ? noyau::LitTexteEn(std::move(brut), *o.lecture) : noyau::LitTexte(std::move(brut));
        if (lu && nul)
            lu->nul = nul;
    } catch (const noyau::Echec& e) {
        if (o.source == "-")
            return Refuse("impossible de lire l'entrée standard" + Raison(e.ErreurSysteme()));
        return Refuse("impossible de lire le fichier « " + o.source + " »" + Raison(e.ErreurSysteme()));
    }
    if (!lu)
        return Refuse("le texte source n'est pas de l'UTF-8 valide (--encodage windows-1252 le lit octet par "
                      "octet)");
    Avertit(*lu);
    const std::string& texte = lu->texte;
    const noyau::PageCodes& page = lu->forme.page;
    if (o.jeuSortie == noyau::Codage::Octets8Bits && !page.EstWindows1252())
        return Refuse("le texte source a des caractères hors de Windows-1252 : --sortie windows-1252 ne peut "
                      "pas les écrire");
    // Texts no page holds, and Unicode's case mapping, walk on code points. Their words are UTF-8, put back
    // into Windows-1252 bytes for a text of that set (its small letters are all in it).
    const bool large = page.EstUtf8() || o.casse == noyau::Casse::Unicode;
    const noyau::PageCodes pageMots = large && !page.EstWindows1252() ? noyau::PageCodes::Utf8() : page;
    const auto versMots = [&pageMots](std::string utf8) {
        if (!pageMots.EstWindows1252())
            return utf8;
        std::string octets;
        for (std::size_t i = 0; i < utf8.size();)
            octets += static_cast<char>(noyau::OctetDe(noyau::LitUtf8(utf8, i)).value_or('?'));
        return octets;
    };
    // Under an 8-bit locale, a text beyond Windows-1252 is written in UTF-8, never in mixed bytes.
    noyau::Codage jeuEcran = o.jeuSortie.value_or(CodageDeLaLocale());
    if (jeuEcran == noyau::Codage::Octets8Bits && !pageMots.EstWindows1252())
        jeuEcran = noyau::Codage::Utf8;
    const auto enJeuEcran = [&](const std::string& mots) {
        return jeuEcran == noyau::Codage::Octets8Bits ? mots
                                                      : DepuisUtf8(pageMots.EnUtf8(mots), jeuEcran, false);
    };
    // Line breaks can grow the text past the limit the raw bytes kept.
    if (texte.size() > LongueurMax)
        return Refuse(TropLong);
    if (std::all_of(texte.begin(), texte.end(), [](char c) { return noyau::EstSeparateur(c); }))
        return Refuse("le texte source ne contient aucune lettre");
    noyau::GenerateurLarge generateurLarge;
    if (large)
        generateurLarge.Suit(texte, page, o.casse, o.ordre);
    const auto L = large ? generateurLarge.Longueur() : static_cast<std::int32_t>(texte.size());

    const noyau::Pli pli{o.sansAccents};
    // Each file is read once, even when it serves both to exclude and as the statistics' lexicon.
    noyau::Lexique lexique(pli);
    std::string messagesLexiques;
    const auto lit = [&](const std::string& nom, noyau::Lexique& dans) -> std::string {
        std::string contenu;
        noyau::PageCodes pageListe;
        std::string refus = LitListe(nom, "le lexique", contenu, pageListe);
        if (refus.empty()) {
            noyau::Lexique::Lecture lecture;
            try {
                lecture = dans.AjouteLignes(contenu, pageListe);
            } catch (const std::length_error&) {
                return std::string("les lexiques sont trop longs ensemble (4 Gio au plus)");
            }
            messagesLexiques += "lexique « " + nom + " » : " +
                                Nombre(static_cast<std::int64_t>(lecture.mots), " mot lu", " mots lus");
            if (!lecture.entete.empty())
                messagesLexiques +=
                    " (en-tête « " +
                    (jeuEcran == noyau::Codage::Octets8Bits && pageListe.EstWindows1252()
                         ? lecture.entete
                         : DepuisUtf8(pageListe.EnUtf8(lecture.entete), noyau::Codage::Utf8, false)) +
                    " » sauté)";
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
    // --cibles, in the file's order: their characters, and their bytes in the words' page (a character that
    // page lacks, which no word of the text holds, is written '?').
    std::vector<std::u32string> caracteresCibles;
    std::vector<std::string> cibles;
    if (o.cibles) {
        std::string contenu;
        noyau::PageCodes pageCibles;
        const std::string refus = LitListe(*o.cibles, "le fichier de cibles", contenu, pageCibles);
        if (!refus.empty())
            return Refuse(refus);
        for (const std::string_view c : noyau::Lexique::MotsDesLignes(contenu, nullptr, pageCibles)) {
            caracteresCibles.push_back(CaracteresDe(c, pageCibles));
            if (pageMots.EstUtf8()) {
                cibles.push_back(noyau::EnUtf8(caracteresCibles.back()));
            } else {
                std::string octets;
                for (const char32_t x : caracteresCibles.back()) {
                    const int octet = pageMots.Octet(x);
                    octets += static_cast<char>(octet < 0 ? '?' : octet);
                }
                cibles.push_back(std::move(octets));
            }
        }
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
                motsDuTexte.Ajoute(CaracteresDe(m, page));
        const noyau::Lexique& reference = !o.lexiquesStats.empty() ? lexiqueStats
                                          : !o.lexiques.empty()    ? lexique
                                                                   : motsDuTexte;
        stats.emplace(reference.Mots());
    }

    noyau::EtatGenerateur etat;
    etat.NbLettres = o.nbLettres;
    // The draws of --hasard, and the jumps of a higher order (a fixed seed without --hasard, so that a run
    // replays).
    noyau::Aleatoire tirage(0);
    if (o.hasard) {
        const std::uint32_t graine = o.graine.value_or(noyau::Aleatoire::GraineHorloge());
        if (!o.graine)
            std::fprintf(stderr, "graine : %u\n", graine);
        tirage = noyau::Aleatoire(graine);
        etat.Position = tirage.Tire(L) + 1;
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
            motsSource.Ajoute(CaracteresDe(m, page));
    // A word against a lexicon: Windows-1252 bytes through its own table, other pages by their characters.
    const auto dansLexique = [&pageMots](const noyau::Lexique& l, std::string_view mot) {
        return pageMots.EstWindows1252() ? l.Contient(mot) : l.Contient(CaracteresDe(mot, pageMots));
    };
    // The statistics of a word, those the filters and columns ask for, on its folded form.
    std::optional<noyau::StatsMot> statsDuMot;
    const auto mesure = [&](std::string_view mot) {
        const std::u32string plie = pli(CaracteresDe(mot, pageMots));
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
        if (!((!o.max || static_cast<std::int64_t>(pageMots.Longueur(mot)) <= *o.max) &&
              (!o.lettres || EnLettres(mot, pageMots)) && !dansLexique(motsSource, mot) &&
              !dansLexique(lexique, mot)))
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
    if (o.ordre > 1 && !large) {
        index.emplace(texte, o.ordre);
        generateurOrdre.emplace(*index);
    }
    noyau::ListeMots vus;
    std::vector<std::int32_t> fiche;
    std::vector<MotListe> listes;

    // A step depends only on the text and the position it starts from, so a start seen before means the
    // walk has come round and will list nothing new: one bit per position tells it. At order 1 --mots then
    // stops. At a higher order the walk comes round within a few hundred items, so a run that asks for
    // items (--mots, --cibles) jumps to a start drawn at random, never used before; it gives up when
    // TiragesMax draws in a row land on used starts, the text being then nearly all walked.
    const bool sauts = o.ordre > 1 && (o.nbMots || o.cibles);
    std::vector<bool> departsVus;
    if (o.nbMots && !sauts)
        departsVus.resize(static_cast<std::size_t>(L) + 1);
    std::optional<Departs> departs;
    if (sauts)
        departs.emplace(L, [&](std::int32_t p) {
            return large ? generateurLarge.Coupure(p)
                         : noyau::EstSeparateur(texte[static_cast<std::size_t>(p - 1)]);
        });
    bool boucle = false;

    Progression progression(isatty(STDERR_FILENO) && !o.trace && !o.silencieux, debut);
    std::string trace;
    Sortie sortie;
    const std::int64_t nbPas =
        o.nbMots ? std::numeric_limits<std::int64_t>::max() : o.nbPas.value_or(o.cibles ? 100000 : 100);
    for (std::int64_t pas = 1; pas <= nbPas; ++pas) {
        if (!departsVus.empty()) {
            if (departsVus[static_cast<std::size_t>(etat.Position)]) {
                boucle = true;
                break;
            }
            departsVus[static_cast<std::size_t>(etat.Position)] = true;
        }
        if (departs && departs->DejaVu(etat.Position)) {
            if (!departs->Tire(tirage, etat.Position)) {
                boucle = o.nbMots.has_value();
                break;
            }
            departs->DejaVu(etat.Position);
            if (o.trace) // a line without a word: the next step begins at the position drawn
                trace += '\t' + noyau::EntierEnTexte(etat.Position) + '\n';
        }
        const std::int32_t depart = etat.Position;
        noyau::PasGenere genere;
        noyau::PasLarge pasLarge;
        if (large) {
            pasLarge = generateurLarge.Pas(etat.Position);
            pasLarge.mot = versMots(std::move(pasLarge.mot));
            genere.Position = pasLarge.Position;
            genere.mot = pasLarge.mot;
            genere.hache = noyau::ListeMots::HacheExacte(pasLarge.mot);
            genere.aLister = static_cast<std::int64_t>(pasLarge.longueur) >= etat.NbLettres;
        } else {
            genere = generateurOrdre ? generateurOrdre->Pas(etat) : generateur.Pas(texte, 0, etat);
        }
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
        std::fprintf(stderr, "fariboler : %s : %s sur %s\n",
                     sauts ? "le parcours a épuisé le texte" : "le parcours du texte se répète",
                     Nombre(static_cast<std::int64_t>(listes.size()), " mot trouvé", " mots trouvés").c_str(),
                     Nombre(*o.nbMots, " demandé", " demandés").c_str());
        code = SortieBoucle;
    }

    if (o.cibles) {
        // Each target takes the nearest words of its shape among those the walk listed.
        const auto appariable = [&](std::u32string mot) {
            noyau::Appariable a{std::move(mot), 0};
            a.frequence = stats->Frequence(pli(a.mot), 2);
            return a;
        };
        std::vector<noyau::Appariable> aCibles, candidats;
        for (const std::u32string& c : caracteresCibles)
            aCibles.push_back(appariable(c));
        for (const MotListe& m : listes)
            candidats.push_back(appariable(CaracteresDe(m.mot, pageMots)));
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
        noyau::FormeTexte forme = FormeListe(lu->forme, o.jeuSortie);
        forme.page = pageMots;
        if (o.format != Format::Liste && !o.jeuSortie) { // tables in UTF-8, as programs read them
            forme.codage = noyau::Codage::Utf8;
            forme.bom = false;
        }
        std::string contenu = TexteMots(listes, o.format, true, pageMots);
        if (o.format == Format::Liste)
            contenu = noyau::TexteEnForme(contenu, forme);
        else if (o.format != Format::Json && forme.codage != noyau::Codage::Octets8Bits)
            contenu = DepuisUtf8(pageMots.EnUtf8(contenu), forme.codage, forme.bom);
        NettoieSurSignal();
        try {
            noyau::EcritFichier(*o.sortie, contenu);
        } catch (const noyau::EchecEcriture& e) {
            std::fprintf(stderr,
                         "fariboler : erreur d'écriture dans le fichier « %s »%s ; son ancien contenu est "
                         "gardé dans « %s »\n",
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
        const std::string contenu = TexteMots(listes, o.format, false, pageMots);
        if (o.format == Format::Json)
            sortie.Ecrit(contenu);
        else if (o.format != Format::Liste)
            sortie.Ecrit(
                o.jeuSortie == noyau::Codage::Octets8Bits
                    ? contenu
                    : DepuisUtf8(pageMots.EnUtf8(contenu), o.jeuSortie.value_or(noyau::Codage::Utf8), false));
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
