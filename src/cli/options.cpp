#include "options.h"

#include <string_view>

#include "noyau/texte.h"
#include "sortie.h"

const char* const TexteAide =
    "Usage : fariboler [options] SOURCE\n"
    "\n"
    "Invente des mots à partir du texte SOURCE (« - » pour l'entrée standard), comme la fenêtre du\n"
    "Fariboleur : chaque pas va d'une lettre à la prochaine occurrence de la même lettre dans le texte\n"
    "et prend la lettre qui la suit. Les règles sont celles d'un texte 8 bits (Windows-1252) : un texte\n"
    "UTF-8 dont tous les caractères existent en Windows-1252 y est converti exactement ; tout autre texte\n"
    "est lu octet par octet. Les mots sont écrits en minuscules, un par ligne, sans doublon, dans le jeu\n"
    "de caractères de la locale : UTF-8 pour une locale UTF-8, les octets Windows-1252 tels quels sous\n"
    "la locale C ou POSIX ou une locale 8 bits.\n"
    "\n"
    "Options :\n"
    "  -n N          nombre de pas de génération (défaut : 100 ; 0 n'écrit rien)\n"
    "  -p P          position de départ dans le texte, de 1 à sa longueur (défaut : 1)\n"
    "  -m M          longueur minimale d'un mot listé (défaut : 1)\n"
    "  --hasard      part d'une position tirée au hasard (incompatible avec -p)\n"
    "  --graine S    graine du tirage de --hasard (entier de 0 à 4294967295), pour rejouer une\n"
    "                exécution ; sans elle, la graine employée est écrite sur la sortie d'erreur\n"
    "  --nouveaux    ne liste que les mots absents du texte source (comparés en minuscules)\n"
    "  --trace       écrit, pour chaque pas, le mot construit (listé ou non), une tabulation et la\n"
    "                position où commence le pas suivant, au lieu de la liste\n"
    "  -o FICHIER    écrit la liste dans FICHIER au lieu de l'afficher, sous la forme du source :\n"
    "                Windows-1252 avec CR LF après chaque mot pour un source 8 bits ; UTF-8 avec les\n"
    "                fins de ligne (LF ou CR LF) et le BOM éventuel du source pour un source UTF-8\n"
    "                (incompatible avec --trace)\n"
    "  --encodage E  lecture du source : auto (défaut : UTF-8 s'il en est, octets sinon), utf-8\n"
    "                (refuse un texte qui n'est pas de l'UTF-8 en caractères Windows-1252) ou\n"
    "                windows-1252 (octet par octet, comme un fichier 8 bits)\n"
    "  --sortie E    jeu de caractères des mots écrits, à l'écran comme avec -o : utf-8 ou\n"
    "                windows-1252 (défaut : celui de la locale, ou la forme du source pour -o)\n"
    "  -h, --help    affiche cette aide\n"
    "  --version     affiche la version\n"
    "\n"
    "Les nombres s'écrivent en décimal, ou en hexadécimal précédés de « $ ».\n"
    "\n"
    "Code de sortie : 0 en cas de succès ; 1 si l'écriture du résultat échoue ; 2 si l'entrée est\n"
    "incorrecte (option ou nombre invalide, fichier source illisible, source qui n'est pas de l'UTF-8\n"
    "avec --encodage utf-8, texte sans lettre, position hors du texte, fichier de sortie impossible à\n"
    "créer). En cas d'entrée incorrecte, rien n'est écrit.\n";

namespace {

std::int32_t Entier(std::string_view option, std::string_view valeur) {
    const std::optional<std::int32_t> n = noyau::TexteEnEntier(valeur);
    if (!n)
        throw ErreurUsage("valeur invalide pour " + std::string(option) + " : « " + std::string(valeur) +
                          " » n'est pas un entier");
    return *n;
}

std::uint32_t Graine(std::string_view valeur) {
    std::uint64_t n = 0;
    for (const char c : valeur) {
        if (c < '0' || c > '9' || n > 429496729u)
            throw ErreurUsage("valeur invalide pour --graine : « " + std::string(valeur) +
                              " » (entier de 0 à 4294967295 attendu)");
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (valeur.empty() || n > 0xFFFFFFFFu)
        throw ErreurUsage("valeur invalide pour --graine : « " + std::string(valeur) +
                          " » (entier de 0 à 4294967295 attendu)");
    return static_cast<std::uint32_t>(n);
}

noyau::Codage Codage(std::string_view option, std::string_view valeur, const char* attendus) {
    const std::optional<noyau::Codage> codage = CodageNomme(valeur);
    if (!codage)
        throw ErreurUsage("valeur invalide pour " + std::string(option) + " : « " + std::string(valeur) +
                          " » (" + attendus + " attendu)");
    return *codage;
}

} // namespace

Options AnalyseOptions(int argc, char** argv) {
    Options o;
    bool sourceVue = false;
    bool finOptions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto valeur = [&]() -> std::string_view {
            if (i + 1 >= argc)
                throw ErreurUsage("l'option " + std::string(arg) + " attend une valeur");
            return argv[++i];
        };
        if (!finOptions && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                finOptions = true;
            } else if (arg == "-h" || arg == "--help") {
                o.aide = true;
                return o;
            } else if (arg == "--version") {
                o.version = true;
                return o;
            } else if (arg == "-n") {
                o.nbPas = Entier(arg, valeur());
                if (o.nbPas < 0)
                    throw ErreurUsage("le nombre de pas (-n) ne peut pas être négatif");
            } else if (arg == "-p") {
                o.position = Entier(arg, valeur());
            } else if (arg == "-m") {
                o.nbLettres = Entier(arg, valeur());
            } else if (arg == "--hasard") {
                o.hasard = true;
            } else if (arg == "--graine") {
                o.graine = Graine(valeur());
            } else if (arg == "--nouveaux") {
                o.nouveaux = true;
            } else if (arg == "--trace") {
                o.trace = true;
            } else if (arg == "-o") {
                o.sortie = std::string(valeur());
                if (o.sortie->empty())
                    throw ErreurUsage("l'option -o attend un nom de fichier");
            } else if (arg == "--encodage") {
                const std::string_view v = valeur();
                if (v == "auto")
                    o.lecture.reset();
                else
                    o.lecture = Codage(arg, v, "auto, utf-8 ou windows-1252");
            } else if (arg == "--sortie") {
                o.jeuSortie = Codage(arg, valeur(), "utf-8 ou windows-1252");
            } else {
                throw ErreurUsage("option inconnue : " + std::string(arg));
            }
            continue;
        }
        if (sourceVue)
            throw ErreurUsage("un seul texte source est attendu (« " + std::string(arg) + " » en trop)");
        o.source = std::string(arg);
        sourceVue = true;
    }
    if (!sourceVue)
        throw ErreurUsage("texte source manquant");
    if (o.hasard && o.position)
        throw ErreurUsage("les options -p et --hasard s'excluent");
    if (o.graine && !o.hasard)
        throw ErreurUsage("l'option --graine ne s'emploie qu'avec --hasard");
    if (o.trace && o.sortie)
        throw ErreurUsage("les options --trace et -o s'excluent");
    return o;
}
