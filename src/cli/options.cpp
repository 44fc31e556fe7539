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

namespace {

// Turns the command line into an Options value, or throws ErreurUsage with a translated message.
// AnalyseOptions drives getopt_long and packs what was just read into a Lue. It then offers the
// code to LitMarche, LitFiltres and LitEntreeSortie in turn, and the first to recognise it stores
// the value and returns true. Values are checked one by one as they are read, through helpers such
// as Entier, Graine and Intervalle. Conflicts between options wait for VerifieEnsemble, which runs
// once everything is known, so typing order does not matter to it. The scanner's state is getopt's
// own globals (optind, optarg, optopt), so the code is not reentrant.
enum OptionLongue : int {
    // Starts above the range of a char, so no long-only code can equal the letter of a short
    // option in the same switch.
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
// The rows that return a letter share the case of the short option: --pas=200 and -n200 both
// arrive as 'n'. getopt_long gets no length and stops at the all-null last row, which must stay
// last and is counted in the array's size, so a new option means raising that size too.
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

// The message names the option as the caller spells it, hence the separate option parameter.
std::int32_t Entier(std::string_view option, std::string_view valeur) {
    const std::optional<std::int32_t> n = noyau::TexteEnEntier(valeur);
    // Tested before the parse result so that a well-formed number that does not fit gets its own
    // message, with the limit it crossed, instead of being called a non-integer. The sign of hors
    // tells which side was crossed.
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

// Accepts "$" followed by one to eight hex digits, or plain decimal digits; no sign or space is
// allowed. For example "$FF" gives 255.
std::uint32_t Graine(std::string_view valeur) {
    // In $ hex like every other number, but over the whole unsigned range.
    const bool hexa = valeur.starts_with('$') && valeur.size() > 1 && valeur.size() <= 9;
    // Eight digits at most means stoul cannot exceed 32 bits. Text that starts with "$" but fails
    // this test falls through to the decimal loop, which refuses it at the "$".
    if (hexa && valeur.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos)
        return static_cast<std::uint32_t>(std::stoul(std::string(valeur.substr(1)), nullptr, 16));
    std::uint64_t n = 0;
    for (const char c : valeur) {
        // The bound is 4294967295 / 10, tested before multiplying, so the 64-bit n cannot overflow
        // however long the text is. It still lets 4294967296 to 4294967299 through: with n at
        // 429496729 a last digit 6 gives 4294967296, which the test after the loop refuses.
        if (c < '0' || c > '9' || n > 429496729u)
            throw ErreurUsage(Remplit(
                Tr("valeur invalide pour --graine : « %1 » (entier de 0 à 4294967295 attendu)"), {valeur}));
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // An empty value skips the loop and would otherwise pass as seed 0.
    if (valeur.empty() || n > 0xFFFFFFFFu)
        throw ErreurUsage(Remplit(
            Tr("valeur invalide pour --graine : « %1 » (entier de 0 à 4294967295 attendu)"), {valeur}));
    return static_cast<std::uint32_t>(n);
}

// The comparison is exact, so "TSV" is refused, unlike the encoding names, which CodageNomme
// matches whatever their case.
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

// The attendus text only completes the error message; CodageNomme decides what is accepted,
// including the utf-16le and utf-16be spellings.
noyau::Codage Codage(std::string_view option, std::string_view valeur, const char* attendus) {
    const std::optional<noyau::Codage> codage = CodageNomme(valeur);
    if (!codage)
        throw ErreurUsage(
            Remplit(Tr("valeur invalide pour %1 : « %2 » (%3 attendu)"), {option, valeur, attendus}));
    return *codage;
}

// A long option as typed, without its "=value".
std::string NomTape(std::string_view element) {
    // Without "=", find returns npos and substr keeps the whole element; "--pas=200" gives
    // "--pas".
    return std::string(element.substr(0, element.find('=')));
}

bool EstOptionCourte(int code) {
    // The range test comes first because the cast to char would fold a long option's code into a
    // letter's range.
    return code > 0 && code < 256 &&
           std::string_view(Courtes).find(static_cast<char>(code)) != std::string_view::npos;
}

// The long options that the typed prefix could abbreviate, when there are several.
std::string Candidates(std::string_view tape) {
    // Drops the leading "--", so tape must have at least two characters; RefuseOption calls this
    // only for long options.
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
    // One match or none gives an empty string, which the caller reports as an unknown option.
    // "--m" gives "--min, --mots, --max".
    return nombre > 1 ? noms : std::string();
}

// MIN:MAX, either bound may be left out.
template <typename T>
std::pair<T, T> Intervalle(std::string_view option, std::string_view valeur, T plancher, T plafond) {
    // Splits at the first colon. In "1:2:3" the upper bound's text is then "2:3", which is refused
    // because the conversion stops before its end.
    const std::size_t deux = valeur.find(':');
    const auto refus = [&] {
        return ErreurUsage(
            Remplit(Tr("valeur invalide pour %1 : « %2 » (MIN:MAX attendu, par exemple 1.5:3 ou 2:)"),
                    {option, valeur}));
    };
    if (deux == std::string_view::npos)
        throw refus();
    const auto borne = [&](std::string_view texte, T defaut) -> T {
        // An omitted bound takes the caller's default: with 0 and 1e9, "2:" gives 2 to 1e9 and ":"
        // gives the whole range.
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
            // stod and stoi stop quietly at the first character they cannot use and skip leading
            // spaces, so "3x" and " 3" must be refused here.
            if (lus != t.size() || t.front() == ' ')
                throw refus();
            return v;
        } catch (const std::logic_error&) {
            // Catches both invalid_argument and out_of_range from the conversion. The refusal
            // thrown inside the try is a runtime_error, not a logic_error, so it passes through
            // untouched.
            throw refus();
        }
    };
    const std::pair<T, T> r{borne(valeur.substr(0, deux), plancher), borne(valeur.substr(deux + 1), plafond)};
    // Equal bounds are allowed: "3:3" keeps a single value.
    if (r.first > r.second)
        throw refus();
    return r;
}

// The option getopt_long just read: the element of argv, its value, and the names it was given by.
struct Lue {
    // The two views point into argv or a literal and own nothing, so a Lue must not outlive the
    // arguments; what goes into Options is copied.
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
    // getopt_long leaves optopt at 0 when a long name is unknown or ambiguous; Candidates then
    // tells the two apart.
    if (optopt == 0) {
        const std::string candidates = Candidates(NomTape(lue.element));
        if (!candidates.empty())
            throw ErreurUsage(Remplit(Tr("option ambiguë : %1 (%2)"), {NomTape(lue.element), candidates}));
        throw ErreurUsage(Remplit(Tr("option inconnue : %1"), {NomTape(lue.element)}));
    }
    // Here optopt holds the code of a known flag, such as 'h' for --help=x. Testing lue.longue
    // alone would not do: in "--trace -xn" the scanner is still inside the cluster when it meets
    // x, so element is the earlier "--trace". Since 'x' is no known code, it goes on to the
    // unknown-option message as "-x".
    if (lue.longue && (optopt >= 256 || EstOptionCourte(optopt)))
        throw ErreurUsage(Remplit(Tr("l'option %1 ne prend pas de valeur"), {NomTape(lue.element)}));
    throw ErreurUsage(Remplit(Tr("option inconnue : %1"), {"-" + std::string(1, static_cast<char>(optopt))}));
}

// A file name, never empty.
std::string NomDeFichier(const char* option, std::string_view valeur) {
    // "--exclure=" is a legal way to pass an empty value, which getopt does not report as missing.
    if (valeur.empty())
        throw ErreurUsage(Remplit(Tr("l'option %1 attend un nom de fichier"), {option}));
    return std::string(valeur);
}

// The options of the walk: how long, from where, which words are long enough. False for another option.
bool LitMarche(Options& o, int code, const Lue& lue) {
    switch (code) {
    case 'n':
        o.nbPas = Entier(lue.NomDe("-n"), lue.valeur);
        // Zero steps is accepted, whereas --mots needs at least 1.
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
        // The check above leaves only two possible values, so anything but "ascii" means unicode
        // here; a third choice would need both places changed.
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
        // File lists accumulate, so --exclure and --lexique can be repeated and keep their order.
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
        // An absent value stands for detection, so a later "auto" cancels an earlier --encodage.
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
    // The minimum is 1 when -m is not given, so "--max 0" alone is refused too.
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
    // An explicit "--format liste" passes, since it cannot be told from the default.
    if (o.trace && o.format != Format::Liste)
        throw ErreurUsage(Tr("les options --trace et --format s'excluent"));
    // True when the request needs a lexicon to measure against; either list of lexicons satisfies
    // the test below.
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
    // The list format is the default, so --stats needs an explicit --format.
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
    // Silences getopt's own messages; RefuseOption words the errors instead.
    opterr = 0;
    optind = 0; // a full restart of the scanner's state, for a second call in the same process
    for (;;) {
        // GNU getopt_long moves operands behind the options as it goes, so argv is reordered and,
        // when it returns -1, optind is the index of the first operand.
        const int code = getopt_long(argc, argv, Courtes, Longues.data(), nullptr);
        if (code == -1)
            break;
        Lue lue;
        lue.element = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        lue.longue = lue.element.starts_with("--");
        // optarg is null for a flag, and a string_view cannot be built from a null pointer.
        lue.valeur = optarg != nullptr ? optarg : "";
        if (code == ':' || code == '?')
            RefuseOption(code, lue);
        // Help and version return at once, without a source and without VerifieEnsemble. Only what
        // came before them has been checked: "-h --mots=0" shows the help, "--mots=0 -h" is an
        // error.
        if (code == 'h') {
            o.aide = true;
            return o;
        }
        if (code == OptVersion) {
            o.version = true;
            return o;
        }
        // The short-circuit stops at the first group that takes the code. An option added to the
        // table but to no group ends up in this error.
        if (!LitMarche(o, code, lue) && !LitFiltres(o, code, lue) && !LitEntreeSortie(o, code, lue))
            throw ErreurUsage(Remplit(Tr("option inconnue : %1"), {lue.element}));
    }
    if (o.evaluer && optind < argc)
        throw ErreurUsage(
            Remplit(Tr("l'option --evaluer ne lit pas de texte source (« %1 » en trop)"), {argv[optind]}));
    if (optind >= argc && !o.evaluer)
        throw ErreurUsage(Tr("texte source manquant"));
    // With two operands, argc - optind is 2 and the message names the second one. Under --evaluer
    // no operand is left at this point.
    if (argc - optind > 1)
        throw ErreurUsage(
            Remplit(Tr("un seul texte source est attendu (« %1 » en trop)"), {argv[optind + 1]}));
    if (!o.evaluer)
        o.source = argv[optind];
    VerifieEnsemble(o);
    return o;
}
