// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <getopt.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "catalogue.h"
#include "noyau/texte.h"
#include "sortie.h"

const char* const TexteAide =
    "Usage : fariboler [options] SOURCE\n"
    "        fariboler --evaluer LISTE --lexique LEXIQUE [options]\n"
    "\n"
    "Invente des mots à partir du texte SOURCE (« - » pour l'entrée standard), comme la fenêtre du\n"
    "Fariboleur : chaque pas va d'une lettre à la prochaine occurrence de la même lettre dans le texte\n"
    "et prend la lettre qui la suit. Le texte est une suite de caractères, dans toute écriture : les\n"
    "séparateurs de mots sont les mêmes (tous ASCII), majuscules et minuscules ne se distinguent que de\n"
    "a à z, et tout autre caractère (é, ж, λ, ł, 字...) est une lettre ; positions et longueurs comptent\n"
    "des caractères. SOURCE peut être en UTF-8 (avec ou sans BOM), en UTF-16 avec BOM ou en 8 bits\n"
    "(Windows-1252, lu octet par octet, comme tout texte qui n'est pas de l'UTF-8 valide). Les mots sont\n"
    "écrits en minuscules, un par ligne, sans doublon, dans le jeu de caractères de la locale : UTF-8\n"
    "pour une locale UTF-8 ; sous la locale C ou POSIX ou une locale 8 bits, les octets Windows-1252\n"
    "tels quels quand tous les caractères du texte existent en Windows-1252, de l'UTF-8 sinon (jamais\n"
    "un mélange des deux). Un texte s'arrête à son premier octet nul : un avertissement le dit.\n"
    "\n"
    "Options :\n"
    "  -n, --pas N     nombre de pas de génération (défaut : 100 ; 0 n'écrit rien)\n"
    "  --mots N        fait autant de pas qu'il faut pour lister N mots (après tous les filtres) ;\n"
    "                  si le parcours revient à un point de départ déjà vu, il ne trouvera plus rien\n"
    "                  de nouveau : les mots trouvés sont écrits, un message dit combien, et le code\n"
    "                  de sortie est 3 (incompatible avec -n) ; à l'ordre 2 et plus, il saute alors\n"
    "                  au début d'un mot tiré au hasard et jamais pris, jusqu'à épuiser le texte\n"
    "  -p, --position P  position de départ dans le texte, de 1 à sa longueur (défaut : 1)\n"
    "  -m, --min M     longueur minimale d'un mot listé, en caractères (défaut : 1)\n"
    "  --max M         longueur maximale d'un mot listé, en caractères (au moins -m)\n"
    "  --hasard        part d'une position tirée au hasard (incompatible avec -p)\n"
    "  --graine S      graine du tirage de --hasard (entier de 0 à 4294967295), pour rejouer une\n"
    "                  exécution ; sans elle, la graine employée est écrite sur la sortie d'erreur\n"
    "  --nouveaux      ne liste que les mots absents du texte source (comparés comme par --exclure)\n"
    "  --casse C       ascii (défaut) : seules les lettres a à z ont une majuscule ; unicode : toute\n"
    "                  lettre prend sa majuscule et sa minuscule Unicode (Москва et москва font un\n"
    "                  seul mot), et le parcours compare les lettres ainsi\n"
    "  --separateurs S  regles (défaut) : les séparateurs des règles coupent les mots ; unicode : tout\n"
    "                  espace et toute ponctuation de toutes les écritures aussi (« », 。，, espace\n"
    "                  insécable…), à l'ordre 1\n"
    "  --exclure FICHIER  ne liste pas les mots du lexique FICHIER (UTF-8, UTF-16 ou 8 bits ; liste\n"
    "                  d'un mot par ligne, TSV ou CSV avec ou sans guillemets : la colonne que\n"
    "                  l'en-tête nomme, ortho, Word, mot, lemme..., sinon la première) ; répétable.\n"
    "                  Le nombre de mots lus est dit sur la sortie d'erreur. Mots et lexique sont\n"
    "                  comparés sans distinguer majuscules et minuscules, lettres accentuées\n"
    "                  comprises (É et é), ni œ de oe, ni æ de ae\n"
    "  --sans-accents  compare aussi sans les accents (é, è, e se valent), pour --exclure, --nouveaux,\n"
    "                  --lexique et --cibles\n"
    "  --lettres       ne liste que les mots faits de lettres (ni chiffre, ni ponctuation, ni tiret,\n"
    "                  ni guillemet) : aucun ne commence par -, =, + ou @, qu'un tableur lirait comme\n"
    "                  une formule\n"
    "  --ordre K       chaque pas cherche la prochaine occurrence des K derniers caractères pris\n"
    "                  (moins en début de mot, dont le début compte alors) au lieu de la seule\n"
    "                  lettre courante, de 1 à 8\n"
    "                  (défaut : 1, la marche de la fenêtre) ; 3 ou 4 donnent des mots prononçables\n"
    "  --stats         ajoute au tableau (tsv, csv, json), pour chaque mot, contre le lexique :\n"
    "                  old20 (distance d'édition moyenne aux 20 mots les plus proches), voisins\n"
    "                  (mots de même longueur à une substitution près), bigrammes et trigrammes\n"
    "                  (moyenne de log10(1 + n), n le nombre de mots du lexique où paraît chaque\n"
    "                  bigramme ou trigramme du mot) et legal (1 si tous les trigrammes de ^mot$ y\n"
    "                  paraissent à la même place : début, milieu, fin)\n"
    "  --lexique FICHIER  lexique des statistiques et de --cibles (répétable ; défaut : ceux de\n"
    "                  --exclure)\n"
    "  --legal         ne liste que les mots légaux (colonne legal de --stats)\n"
    "  --evaluer LISTE  sans marche ni source : les colonnes de --stats pour chaque mot de LISTE (lue\n"
    "                  comme un lexique), plus lexique (1 s'il en est un mot) et separateur\n"
    "  --old20 MIN:MAX  ne liste que les mots dont old20 est dans cet intervalle (une borne peut\n"
    "                  manquer : 2: ou :3.5)\n"
    "  --voisins MIN:MAX  de même pour le nombre de voisins\n"
    "  --cibles FICHIER  pour chaque mot du fichier (une cible par ligne, lu comme un lexique), donne\n"
    "                  --par-cible N pseudo-mots (défaut : 1) de même longueur et de même suite de\n"
    "                  consonnes et voyelles, à la fréquence moyenne de bigrammes la plus proche,\n"
    "                  parmi ceux des -n pas (défaut : 100000) ; le tableau a une colonne cible. Une\n"
    "                  cible sans assez de pseudo-mots est dite sur la sortie d'erreur (code 3)\n"
    "  --format F      liste (défaut : un mot par ligne), tsv, csv (RFC 4180) ou json (un objet par\n"
    "                  ligne) ; tsv, csv et json donnent pour chaque mot, dans l'ordre de la liste :\n"
    "                  mot, longueur, occurrences (nombre de pas qui l'ont construit), premier_pas\n"
    "                  (le pas qui l'a listé) et position (où ce pas a commencé) ; ils sont écrits en\n"
    "                  UTF-8 sauf --sortie contraire\n"
    "  --trace         écrit, pour chaque pas, le mot construit (listé ou non), une tabulation et la\n"
    "                  position où commence le pas suivant, au lieu de la liste (incompatible avec\n"
    "                  -o et --format)\n"
    "  --silencieux    n'affiche pas la progression (affichée sur la sortie d'erreur quand c'est un\n"
    "                  terminal et que l'exécution dure plus d'une seconde) ni le nombre de mots lus\n"
    "                  dans chaque lexique\n"
    "  -o FICHIER      écrit le résultat dans FICHIER au lieu de l'afficher ; une liste y prend la\n"
    "                  forme du source : Windows-1252 avec CR LF après chaque mot pour un source 8 bits,\n"
    "                  UTF-8 avec les fins de ligne (LF ou CR LF) et le BOM éventuel du source pour un\n"
    "                  source UTF-8, UTF-8 pour un source UTF-16 ; tsv, csv et json sont en UTF-8\n"
    "  --encodage E    lecture du source : auto (défaut : UTF-16 s'il commence par un BOM, UTF-8 s'il en\n"
    "                  est, octets sinon), utf-8 (refuse un texte qui n'est pas de l'UTF-8 valide),\n"
    "                  utf-16 (petit-boutiste sans BOM) ou windows-1252 (octet par octet, comme un\n"
    "                  fichier 8 bits)\n"
    "  --sortie E      jeu de caractères des mots écrits, à l'écran comme avec -o : utf-8, utf-16 ou\n"
    "                  windows-1252 (défaut : celui de la locale, ou la forme du source pour une\n"
    "                  liste avec -o ; UTF-8 pour tsv et csv) ; windows-1252 est refusé pour un\n"
    "                  texte qui a d'autres caractères\n"
    "  -h, --help      affiche cette aide\n"
    "  --version       affiche la version\n"
    "\n"
    "Les nombres s'écrivent en décimal, ou en hexadécimal précédés de « $ ». Une option courte peut\n"
    "être collée à sa valeur (-n200), une option longue suivie de « = » (--pas=200) ou abrégée tant\n"
    "qu'elle reste sans ambiguïté.\n"
    "\n"
    "Code de sortie : 0 en cas de succès ; 1 si l'écriture du résultat échoue ou si la mémoire manque ;\n"
    "2 si l'entrée est incorrecte (option ou nombre invalide, fichier source ou lexique illisible,\n"
    "source qui n'est pas de l'UTF-8 avec --encodage utf-8, texte sans lettre, position hors du texte,\n"
    "fichier de sortie impossible à créer, ou qui est le source ou un lexique) ; 3 si --mots n'a pas\n"
    "trouvé tous ses mots parce que le parcours se répète ou a épuisé le texte (les mots trouvés sont\n"
    "écrits) ou si une cible de --cibles n'a pas tous ses pseudo-mots. En cas d'entrée incorrecte, rien\n"
    "n'est écrit.\n"
    "Interrompu par un signal, fariboler retire le fichier temporaire de -o.\n";

namespace {

enum OptionLongue : int {
    OptHasard = 256,
    OptGraine,
    OptNouveaux,
    OptTrace,
    OptVersion,
    OptMots,
    OptMax,
    OptExclure,
    OptFormat,
    OptSilencieux,
    OptEncodage,
    OptJeuSortie,
    OptCasse,
    OptSeparateurs,
    OptSansAccents,
    OptLettres,
    OptOrdre,
    OptStats,
    OptLexique,
    OptLegal,
    OptOld20,
    OptVoisins,
    OptCibles,
    OptParCible,
    OptEvaluer,
};

// The leading ':' makes a missing value its own answer, told apart from an unknown option.
constexpr const char* Courtes = ":n:p:m:o:h";
const std::array<option, 30> Longues{{
    {"pas", required_argument, nullptr, 'n'},
    {"position", required_argument, nullptr, 'p'},
    {"min", required_argument, nullptr, 'm'},
    {"help", no_argument, nullptr, 'h'},
    {"hasard", no_argument, nullptr, OptHasard},
    {"graine", required_argument, nullptr, OptGraine},
    {"nouveaux", no_argument, nullptr, OptNouveaux},
    {"trace", no_argument, nullptr, OptTrace},
    {"version", no_argument, nullptr, OptVersion},
    {"mots", required_argument, nullptr, OptMots},
    {"max", required_argument, nullptr, OptMax},
    {"exclure", required_argument, nullptr, OptExclure},
    {"format", required_argument, nullptr, OptFormat},
    {"silencieux", no_argument, nullptr, OptSilencieux},
    {"encodage", required_argument, nullptr, OptEncodage},
    {"sortie", required_argument, nullptr, OptJeuSortie},
    {"casse", required_argument, nullptr, OptCasse},
    {"separateurs", required_argument, nullptr, OptSeparateurs},
    {"sans-accents", no_argument, nullptr, OptSansAccents},
    {"lettres", no_argument, nullptr, OptLettres},
    {"ordre", required_argument, nullptr, OptOrdre},
    {"stats", no_argument, nullptr, OptStats},
    {"lexique", required_argument, nullptr, OptLexique},
    {"legal", no_argument, nullptr, OptLegal},
    {"old20", required_argument, nullptr, OptOld20},
    {"voisins", required_argument, nullptr, OptVoisins},
    {"cibles", required_argument, nullptr, OptCibles},
    {"par-cible", required_argument, nullptr, OptParCible},
    {"evaluer", required_argument, nullptr, OptEvaluer},
    {nullptr, 0, nullptr, 0},
}};

std::int32_t Entier(std::string_view option, std::string_view valeur) {
    const std::optional<std::int32_t> n = noyau::TexteEnEntier(valeur);
    if (const int hors = noyau::EntierHorsLimites(valeur); hors != 0)
        throw ErreurUsage(
            Remplit(hors > 0 ? Tr("valeur invalide pour %1 : « %2 » est trop grand (2147483647 au plus)")
                             : Tr("valeur invalide pour %1 : « %2 » est trop petit (-2147483648 au moins)"),
                    {option, valeur}));
    if (!n)
        throw ErreurUsage(
            Remplit(Tr("valeur invalide pour %1 : « %2 » n'est pas un entier"), {option, valeur}));
    return *n;
}

std::uint32_t Graine(std::string_view valeur) {
    // In $ hex like every other number, but over the whole unsigned range.
    const bool hexa = valeur.starts_with('$') && valeur.size() > 1 && valeur.size() <= 9;
    if (hexa && valeur.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos)
        return static_cast<std::uint32_t>(std::stoul(std::string(valeur.substr(1)), nullptr, 16));
    std::uint64_t n = 0;
    for (const char c : valeur) {
        if (c < '0' || c > '9' || n > 429496729u)
            throw ErreurUsage(Remplit(
                Tr("valeur invalide pour --graine : « %1 » (entier de 0 à 4294967295 attendu)"), {valeur}));
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (valeur.empty() || n > 0xFFFFFFFFu)
        throw ErreurUsage(Remplit(
            Tr("valeur invalide pour --graine : « %1 » (entier de 0 à 4294967295 attendu)"), {valeur}));
    return static_cast<std::uint32_t>(n);
}

Format LitFormat(std::string_view valeur) {
    if (valeur == "liste")
        return Format::Liste;
    if (valeur == "tsv")
        return Format::Tsv;
    if (valeur == "csv")
        return Format::Csv;
    if (valeur == "json")
        return Format::Json;
    throw ErreurUsage(
        Remplit(Tr("valeur invalide pour --format : « %1 » (liste, tsv, csv ou json attendu)"), {valeur}));
}

noyau::Codage Codage(std::string_view option, std::string_view valeur, const char* attendus) {
    const std::optional<noyau::Codage> codage = CodageNomme(valeur);
    if (!codage)
        throw ErreurUsage(
            Remplit(Tr("valeur invalide pour %1 : « %2 » (%3 attendu)"), {option, valeur, attendus}));
    return *codage;
}

// A long option as typed, without its "=value".
std::string NomTape(std::string_view element) {
    return std::string(element.substr(0, element.find('=')));
}

bool EstOptionCourte(int code) {
    return code > 0 && code < 256 &&
           std::string_view(Courtes).find(static_cast<char>(code)) != std::string_view::npos;
}

// The long options that the typed prefix could abbreviate, when there are several.
std::string Candidates(std::string_view tape) {
    const std::string_view prefixe = tape.substr(2);
    std::string noms;
    int nombre = 0;
    for (const option& o : Longues) {
        if (o.name == nullptr)
            break;
        if (std::string_view(o.name).starts_with(prefixe)) {
            noms += (nombre++ == 0 ? "--" : ", --");
            noms += o.name;
        }
    }
    return nombre > 1 ? noms : std::string();
}

// MIN:MAX, either bound may be left out.
template <typename T>
std::pair<T, T> Intervalle(std::string_view option, std::string_view valeur, T plancher, T plafond) {
    const std::size_t deux = valeur.find(':');
    const auto refus = [&] {
        return ErreurUsage(
            Remplit(Tr("valeur invalide pour %1 : « %2 » (MIN:MAX attendu, par exemple 1.5:3 ou 2:)"),
                    {option, valeur}));
    };
    if (deux == std::string_view::npos)
        throw refus();
    const auto borne = [&](std::string_view texte, T defaut) -> T {
        if (texte.empty())
            return defaut;
        const std::string t(texte);
        std::size_t lus = 0;
        try {
            T v;
            if constexpr (std::is_floating_point_v<T>)
                v = static_cast<T>(std::stod(t, &lus));
            else
                v = static_cast<T>(std::stoi(t, &lus));
            if (lus != t.size() || t.front() == ' ')
                throw refus();
            return v;
        } catch (const std::logic_error&) {
            throw refus();
        }
    };
    const std::pair<T, T> r{borne(valeur.substr(0, deux), plancher), borne(valeur.substr(deux + 1), plafond)};
    if (r.first > r.second)
        throw refus();
    return r;
}

// The option getopt_long just read: the element of argv, its value, and the names it was given by.
struct Lue {
    std::string_view element; // within a cluster of short options it may be an earlier one: used when long
    bool longue;
    std::string_view valeur;
    // The option's name as typed when it was given long, else its short form.
    std::string NomDe(const char* court) const { return longue ? NomTape(element) : std::string(court); }
};

// getopt_long's ':' and '?': a value missing, an unknown or ambiguous option, a value given to a flag.
[[noreturn]] void RefuseOption(int code, const Lue& lue) {
    if (code == ':')
        throw ErreurUsage(
            Remplit(Tr("l'option %1 attend une valeur"),
                    {lue.longue ? NomTape(lue.element) : "-" + std::string(1, static_cast<char>(optopt))}));
    if (optopt == 0) {
        const std::string candidates = Candidates(NomTape(lue.element));
        if (!candidates.empty())
            throw ErreurUsage(Remplit(Tr("option ambiguë : %1 (%2)"), {NomTape(lue.element), candidates}));
        throw ErreurUsage(Remplit(Tr("option inconnue : %1"), {NomTape(lue.element)}));
    }
    if (lue.longue && (optopt >= 256 || EstOptionCourte(optopt)))
        throw ErreurUsage(Remplit(Tr("l'option %1 ne prend pas de valeur"), {NomTape(lue.element)}));
    throw ErreurUsage(Remplit(Tr("option inconnue : %1"), {"-" + std::string(1, static_cast<char>(optopt))}));
}

// A file name, never empty.
std::string NomDeFichier(const char* option, std::string_view valeur) {
    if (valeur.empty())
        throw ErreurUsage(Remplit(Tr("l'option %1 attend un nom de fichier"), {option}));
    return std::string(valeur);
}

// The options of the walk: how long, from where, which words are long enough. False for another option.
bool LitMarche(Options& o, int code, const Lue& lue) {
    switch (code) {
    case 'n':
        o.nbPas = Entier(lue.NomDe("-n"), lue.valeur);
        if (*o.nbPas < 0)
            throw ErreurUsage(Tr("le nombre de pas (-n) ne peut pas être négatif"));
        return true;
    case OptMots:
        o.nbMots = Entier("--mots", lue.valeur);
        if (*o.nbMots < 1)
            throw ErreurUsage(Tr("le nombre de mots (--mots) doit être au moins 1"));
        return true;
    case 'p':
        o.position = Entier(lue.NomDe("-p"), lue.valeur);
        return true;
    case 'm':
        o.nbLettres = Entier(lue.NomDe("-m"), lue.valeur);
        return true;
    case OptMax:
        o.max = Entier("--max", lue.valeur);
        return true;
    case OptHasard:
        o.hasard = true;
        return true;
    case OptGraine:
        o.graine = Graine(lue.valeur);
        return true;
    case OptOrdre:
        o.ordre = Entier("--ordre", lue.valeur);
        if (o.ordre < 1 || o.ordre > 8)
            throw ErreurUsage(
                Remplit(Tr("valeur invalide pour --ordre : « %1 » (entier de 1 à 8 attendu)"), {lue.valeur}));
        return true;
    case OptCasse:
        if (lue.valeur != "ascii" && lue.valeur != "unicode")
            throw ErreurUsage(Remplit(Tr("valeur invalide pour --casse : « %1 » (ascii ou unicode attendu)"),
                                      {lue.valeur}));
        o.casse = lue.valeur == "ascii" ? noyau::Casse::Ascii : noyau::Casse::Unicode;
        return true;
    case OptSeparateurs:
        if (lue.valeur != "regles" && lue.valeur != "unicode")
            throw ErreurUsage(Remplit(
                Tr("valeur invalide pour --separateurs : « %1 » (regles ou unicode attendu)"), {lue.valeur}));
        o.separateurs = lue.valeur == "regles" ? noyau::Separateurs::Regles : noyau::Separateurs::Unicode;
        return true;
    default:
        return false;
    }
}

// The options that choose among the words: lexicons, letters, statistics, targets. False for another.
bool LitFiltres(Options& o, int code, const Lue& lue) {
    switch (code) {
    case OptNouveaux:
        o.nouveaux = true;
        return true;
    case OptExclure:
        o.lexiques.push_back(NomDeFichier("--exclure", lue.valeur));
        return true;
    case OptSansAccents:
        o.sansAccents = true;
        return true;
    case OptLettres:
        o.lettres = true;
        return true;
    case OptStats:
        o.stats = true;
        return true;
    case OptLexique:
        o.lexiquesStats.push_back(NomDeFichier("--lexique", lue.valeur));
        return true;
    case OptLegal:
        o.legal = true;
        return true;
    case OptEvaluer:
        o.evaluer = NomDeFichier("--evaluer", lue.valeur);
        return true;
    case OptOld20:
        o.old20 = Intervalle<double>("--old20", lue.valeur, 0.0, 1e9);
        return true;
    case OptVoisins:
        o.voisins =
            Intervalle<std::int32_t>("--voisins", lue.valeur, 0, std::numeric_limits<std::int32_t>::max());
        return true;
    case OptCibles:
        o.cibles = NomDeFichier("--cibles", lue.valeur);
        return true;
    case OptParCible:
        o.parCible = Entier("--par-cible", lue.valeur);
        if (*o.parCible < 1)
            throw ErreurUsage(Tr("le nombre de mots par cible (--par-cible) doit être au moins 1"));
        return true;
    default:
        return false;
    }
}

// The options of reading and writing. False for another option.
bool LitEntreeSortie(Options& o, int code, const Lue& lue) {
    switch (code) {
    case OptFormat:
        o.format = LitFormat(lue.valeur);
        return true;
    case OptTrace:
        o.trace = true;
        return true;
    case OptSilencieux:
        o.silencieux = true;
        return true;
    case OptEncodage:
        if (lue.valeur == "auto")
            o.lecture.reset();
        else
            o.lecture = Codage("--encodage", lue.valeur, Tr("auto, utf-8, utf-16 ou windows-1252"));
        return true;
    case OptJeuSortie:
        o.jeuSortie = Codage("--sortie", lue.valeur, Tr("utf-8, utf-16 ou windows-1252"));
        return true;
    case 'o':
        o.sortie = NomDeFichier("-o", lue.valeur);
        return true;
    default:
        return false;
    }
}

// The options that cannot go together, or not alone.
void VerifieEnsemble(const Options& o) {
    if (o.nbPas && o.nbMots)
        throw ErreurUsage(Tr("les options -n et --mots s'excluent"));
    if (o.max && *o.max < o.nbLettres)
        throw ErreurUsage(
            Remplit(Tr("la longueur maximale (--max %1) est inférieure à la longueur minimale (-m %2)"),
                    {noyau::EntierEnTexte(*o.max), noyau::EntierEnTexte(o.nbLettres)}));
    if (o.hasard && o.position)
        throw ErreurUsage(Tr("les options -p et --hasard s'excluent"));
    if (o.graine && !o.hasard)
        throw ErreurUsage(Tr("l'option --graine ne s'emploie qu'avec --hasard"));
    if (o.trace && o.sortie)
        throw ErreurUsage(Tr("les options --trace et -o s'excluent"));
    if (o.trace && o.format != Format::Liste)
        throw ErreurUsage(Tr("les options --trace et --format s'excluent"));
    const bool mesure = o.stats || o.legal || o.old20 || o.voisins || o.evaluer;
    if (o.evaluer && (o.stats || o.legal || o.old20 || o.voisins || o.nbPas || o.nbMots || o.cibles ||
                      o.trace || o.nouveaux || o.position || o.hasard))
        throw ErreurUsage(Tr("l'option --evaluer ne s'emploie qu'avec --lexique, --exclure, --sans-accents, "
                             "--format, -o et --silencieux"));
    if (mesure && o.lexiques.empty() && o.lexiquesStats.empty())
        throw ErreurUsage(
            Tr("les statistiques (--stats, --legal, --old20, --voisins, --evaluer) demandent un lexique "
               "(--lexique ou --exclure)"));
    if (mesure && o.trace)
        throw ErreurUsage(Tr("les options --trace et --stats, --legal, --old20, --voisins s'excluent"));
    if (o.stats && o.format == Format::Liste)
        throw ErreurUsage(Tr("l'option --stats demande --format tsv, csv ou json"));
    if (o.parCible && !o.cibles)
        throw ErreurUsage(Tr("l'option --par-cible ne s'emploie qu'avec --cibles"));
    if (o.cibles && o.nbMots)
        throw ErreurUsage(Tr("les options --cibles et --mots s'excluent"));
    if (o.cibles && o.trace)
        throw ErreurUsage(Tr("les options --cibles et --trace s'excluent"));
}

} // namespace

Options AnalyseOptions(int argc, char** argv) {
    Options o;
    opterr = 0;
    optind = 0; // a full restart of the scanner's state, for a second call in the same process
    for (;;) {
        const int code = getopt_long(argc, argv, Courtes, Longues.data(), nullptr);
        if (code == -1)
            break;
        Lue lue;
        lue.element = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        lue.longue = lue.element.starts_with("--");
        lue.valeur = optarg != nullptr ? optarg : "";
        if (code == ':' || code == '?')
            RefuseOption(code, lue);
        if (code == 'h') {
            o.aide = true;
            return o;
        }
        if (code == OptVersion) {
            o.version = true;
            return o;
        }
        if (!LitMarche(o, code, lue) && !LitFiltres(o, code, lue) && !LitEntreeSortie(o, code, lue))
            throw ErreurUsage(Remplit(Tr("option inconnue : %1"), {lue.element}));
    }
    if (o.evaluer && optind < argc)
        throw ErreurUsage(
            Remplit(Tr("l'option --evaluer ne lit pas de texte source (« %1 » en trop)"), {argv[optind]}));
    if (optind >= argc && !o.evaluer)
        throw ErreurUsage(Tr("texte source manquant"));
    if (argc - optind > 1)
        throw ErreurUsage(
            Remplit(Tr("un seul texte source est attendu (« %1 » en trop)"), {argv[optind + 1]}));
    if (!o.evaluer)
        o.source = argv[optind];
    VerifieEnsemble(o);
    return o;
}
