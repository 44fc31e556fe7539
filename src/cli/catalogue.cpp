// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include "options.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace {

noyau::Langue LangueChoisie = noyau::Langue::Francais;

// A message: its French text as the code gives it (the singular form for a message with counts), and its
// English forms: one, two (singular, plural) for TrN, four for TrN2.
struct Message {
    const char* francais;
    std::array<const char*, 4> anglais;
};

// Kept by hand beside the code: a message changed there is missing here, and comes out in French until
// its English is added.
// Not constexpr: the help is keyed by its text where the options keep it.
const Message Catalogue[] = {
    {"fariboler : %1\n", {"fariboler: %1\n"}},
    {"la liste « %1 »", {"the list '%1'"}},
    {"liste « %1 » : %2 mot lu\n", {"list '%1': %2 word read\n", "list '%1': %2 words read\n"}},
    {"fariboler : attention : %1 mot de la liste contient un séparateur de mots (blanc, apostrophe, "
     "ponctuation…) : il est mesuré tel qu'écrit (colonne separateur)\n",
     {"fariboler: warning: %1 word of the list holds a word separator (blank, apostrophe, punctuation…): it "
      "is measured as written (column separateur)\n",
      "fariboler: warning: %1 words of the list hold a word separator (blank, apostrophe, punctuation…): "
      "they are measured as written (column separateur)\n"}},
    {"fariboler : erreur d'écriture dans le fichier « %1 »%2\n",
     {"fariboler: write error in the file '%1'%2\n"}},
    {"fariboler : erreur d'écriture sur la sortie standard%1\n",
     {"fariboler: write error on standard output%1\n"}},
    {"fariboler : attention : %1\n", {"fariboler: warning: %1\n"}},
    {"impossible de lire %1%2", {"cannot read %1%2"}},
    {"le lexique « %1 » est trop long (plus de %2 octets)",
     {"the lexicon '%1' is too long (more than %2 bytes)"}},
    {"%1 contient un octet nul : ce n'est pas un fichier texte",
     {"%1 holds a null byte: it is not a text file"}},
    {"%1, ligne %2 : guillemet jamais fermé (un champ entre guillemets doit se terminer par un guillemet)",
     {"%1, line %2: quote never closed (a field in quotes must end with a quote)"}},
    {"%1 est vide", {"%1 is empty"}},
    {"%1 ne contient aucun mot (aucune entrée n'a de lettre)", {"%1 holds no word (no entry has a letter)"}},
    {"la colonne « %1 »", {"the column '%1'"}},
    {"la colonne %1", {"column %1"}},
    {"%1 : l'en-tête ne nomme aucune colonne de mots (ortho, mot, word, lemme…) : %2 est lue",
     {"%1: the header names no word column (ortho, mot, word, lemme…): %2 is read"}},
    {"%1 : %2 entrées sur %3 ont des guillemets ou des crochets, ou ne sont que des chiffres : %4 ne semble "
     "pas être une liste de mots",
     {"%1: %2 entries of %3 have quotes or brackets, or are only digits: %4 does not look like a list of "
      "words"}},
    {"le lexique « %1 »", {"the lexicon '%1'"}},
    {"les lexiques sont trop longs ensemble (4 Gio au plus)",
     {"the lexicons are too long together (4 GiB at most)"}},
    {"lexique « %1 » : %2 mot lu", {"lexicon '%1': %2 word read", "lexicon '%1': %2 words read"}},
    {", colonne « %1 »", {", column '%1'"}},
    {", colonne %1", {", column %1"}},
    {" (numéros de ligne de la première colonne laissés de côté)",
     {" (line numbers of the first column left out)"}},
    {" (en-tête « %1 » sauté)", {" (header '%1' skipped)"}},
    {"texte trop long (%1 caractères au plus)", {"text too long (%1 characters at most)"}},
    {"le texte s'arrête à l'octet nul de la position %1 : la suite est laissée de côté (de l'UTF-16 sans BOM "
     "? --encodage utf-16 le lit)",
     {"the text stops at the null byte at position %1: the rest is left out (UTF-16 without a BOM? "
      "--encodage utf-16 reads it)"}},
    {"le texte s'arrête à l'octet nul de la position %1 : la suite est laissée de côté",
     {"the text stops at the null byte at position %1: the rest is left out"}},
    {"le texte s'arrête à l'octet nul de la position %1 : %2 octet laissés de côté (de l'UTF-16 sans BOM ? "
     "--encodage utf-16 le lit)",
     {"the text stops at the null byte at position %1: %2 byte left out (UTF-16 without a BOM? --encodage "
      "utf-16 reads it)",
      "the text stops at the null byte at position %1: %2 bytes left out (UTF-16 without a BOM? --encodage "
      "utf-16 reads it)"}},
    {"le texte s'arrête à l'octet nul de la position %1 : %2 octet laissés de côté",
     {"the text stops at the null byte at position %1: %2 byte left out",
      "the text stops at the null byte at position %1: %2 bytes left out"}},
    {"UTF-8 invalide à l'octet %1 : le texte est lu octet par octet (Windows-1252)",
     {"invalid UTF-8 at byte %1: the text is read byte by byte (Windows-1252)"}},
    {"%1 demi-caractère(s) UTF-16 isolé(s), le premier à l'octet %2 : chacun est gardé comme un caractère",
     {"%1 lone UTF-16 half character at byte %2: it is kept as a character",
      "%1 lone UTF-16 half characters, the first at byte %2: each is kept as a character"}},
    {"le texte UTF-16 a un nombre impair d'octets : le dernier n'est pas un caractère",
     {"the UTF-16 text has an odd number of bytes: the last one is not a character"}},
    {"le fichier ne contient qu'une marque d'ordre des octets UTF-8 (BOM)",
     {"the file holds only a UTF-8 byte order mark (BOM)"}},
    {"le fichier ne contient qu'une marque d'ordre des octets UTF-16 (BOM)",
     {"the file holds only a UTF-16 byte order mark (BOM)"}},
    {"le fichier de sortie « %1 » est le texte source (entrée standard) : il serait remplacé",
     {"the output file '%1' is the source text (standard input): it would be replaced"}},
    {"le fichier de sortie « %1 » est le texte source « %2 » : il serait remplacé",
     {"the output file '%1' is the source text '%2': it would be replaced"}},
    {"le fichier de sortie « %1 » est le lexique « %2 » : il serait remplacé",
     {"the output file '%1' is the lexicon '%2': it would be replaced"}},
    {"le fichier de sortie « %1 » est la liste « %2 » : il serait remplacé",
     {"the output file '%1' is the list '%2': it would be replaced"}},
    {"fariboler : interrompu pendant l'écriture ; l'ancien contenu du fichier est gardé dans « %1 »\n",
     {"fariboler: interrupted while writing; the file's former content is kept in '%1'\n"}},
    {"impossible de lire l'entrée standard%1", {"cannot read standard input%1"}},
    {"impossible de lire le fichier « %1 »%2", {"cannot read the file '%1'%2"}},
    {"le texte source n'est pas de l'UTF-8 valide (--encodage windows-1252 le lit octet par octet)",
     {"the source text is not valid UTF-8 (--encodage windows-1252 reads it byte by byte)"}},
    {"le texte source a des caractères hors de Windows-1252 : --sortie windows-1252 ne peut pas les écrire",
     {"the source text has characters outside Windows-1252: --sortie windows-1252 cannot write them"}},
    {"--separateurs unicode ne va qu'à l'ordre 1", {"--separateurs unicode goes only with order 1"}},
    {"le texte source ne contient aucune lettre", {"the source text holds no letter"}},
    {"le fichier de cibles « %1 »", {"the targets file '%1'"}},
    {"le fichier de cibles « %1 » ne contient aucun mot", {"the targets file '%1' holds no word"}},
    {"graine : %1\n", {"seed: %1\n"}},
    {"la position %1 est hors du texte (de 1 à %2)", {"position %1 is outside the text (from 1 to %2)"}},
    {"fariboler : le parcours a épuisé le texte : %1 mot trouvé sur %2 demandé\n",
     {"fariboler: the walk has used up the text: %1 word found of %2 asked for\n",
      "fariboler: the walk has used up the text: %1 word found of %2 asked for\n",
      "fariboler: the walk has used up the text: %1 words found of %2 asked for\n",
      "fariboler: the walk has used up the text: %1 words found of %2 asked for\n"}},
    {"fariboler : le parcours du texte se répète : %1 mot trouvé sur %2 demandé\n",
     {"fariboler: the walk through the text repeats: %1 word found of %2 asked for\n",
      "fariboler: the walk through the text repeats: %1 word found of %2 asked for\n",
      "fariboler: the walk through the text repeats: %1 words found of %2 asked for\n",
      "fariboler: the walk through the text repeats: %1 words found of %2 asked for\n"}},
    {"fariboler : cible « %1 » : %2 pseudo-mot trouvé sur %3 demandé\n",
     {"fariboler: target '%1': %2 pseudoword found of %3 asked for\n",
      "fariboler: target '%1': %2 pseudoword found of %3 asked for\n",
      "fariboler: target '%1': %2 pseudowords found of %3 asked for\n",
      "fariboler: target '%1': %2 pseudowords found of %3 asked for\n"}},
    {"fariboler : erreur d'écriture dans le fichier « %1 »%2 ; son ancien contenu est gardé dans « %3 »\n",
     {"fariboler: write error in the file '%1'%2; its former content is kept in '%3'\n"}},
    {"impossible de créer le fichier « %1 »%2", {"cannot create the file '%1'%2"}},
    {"fariboler : %1\n"
     "Essayez « fariboler --help ».\n",
     {"fariboler: %1\n"
      "Try 'fariboler --help'.\n"}},
    {"fariboler : mémoire insuffisante\n", {"fariboler: out of memory\n"}},
    {"valeur invalide pour %1 : « %2 » est trop grand (2147483647 au plus)",
     {"invalid value for %1: '%2' is too large (2147483647 at most)"}},
    {"valeur invalide pour %1 : « %2 » est trop petit (-2147483648 au moins)",
     {"invalid value for %1: '%2' is too small (-2147483648 at least)"}},
    {"valeur invalide pour %1 : « %2 » n'est pas un entier",
     {"invalid value for %1: '%2' is not an integer"}},
    {"valeur invalide pour --graine : « %1 » (entier de 0 à 4294967295 attendu)",
     {"invalid value for --graine: '%1' (integer from 0 to 4294967295 expected)"}},
    {"valeur invalide pour --format : « %1 » (liste, tsv, csv ou json attendu)",
     {"invalid value for --format: '%1' (liste, tsv, csv or json expected)"}},
    {"valeur invalide pour %1 : « %2 » (%3 attendu)", {"invalid value for %1: '%2' (%3 expected)"}},
    {"valeur invalide pour %1 : « %2 » (MIN:MAX attendu, par exemple 1.5:3 ou 2:)",
     {"invalid value for %1: '%2' (MIN:MAX expected, for example 1.5:3 or 2:)"}},
    {"l'option %1 attend une valeur", {"option %1 needs a value"}},
    {"option ambiguë : %1 (%2)", {"ambiguous option: %1 (%2)"}},
    {"option inconnue : %1", {"unknown option: %1"}},
    {"l'option %1 ne prend pas de valeur", {"option %1 takes no value"}},
    {"l'option %1 attend un nom de fichier", {"option %1 needs a file name"}},
    {"le nombre de pas (-n) ne peut pas être négatif", {"the number of steps (-n) cannot be negative"}},
    {"le nombre de mots (--mots) doit être au moins 1", {"the number of words (--mots) must be at least 1"}},
    {"valeur invalide pour --ordre : « %1 » (entier de 1 à 8 attendu)",
     {"invalid value for --ordre: '%1' (integer from 1 to 8 expected)"}},
    {"valeur invalide pour --casse : « %1 » (ascii ou unicode attendu)",
     {"invalid value for --casse: '%1' (ascii or unicode expected)"}},
    {"valeur invalide pour --separateurs : « %1 » (regles ou unicode attendu)",
     {"invalid value for --separateurs: '%1' (regles or unicode expected)"}},
    {"le nombre de mots par cible (--par-cible) doit être au moins 1",
     {"the number of words per target (--par-cible) must be at least 1"}},
    {"auto, utf-8, utf-16 ou windows-1252", {"auto, utf-8, utf-16 or windows-1252"}},
    {"utf-8, utf-16 ou windows-1252", {"utf-8, utf-16 or windows-1252"}},
    {"les options -n et --mots s'excluent", {"options -n and --mots exclude each other"}},
    {"la longueur maximale (--max %1) est inférieure à la longueur minimale (-m %2)",
     {"the maximum length (--max %1) is below the minimum length (-m %2)"}},
    {"les options -p et --hasard s'excluent", {"options -p and --hasard exclude each other"}},
    {"l'option --graine ne s'emploie qu'avec --hasard", {"option --graine goes only with --hasard"}},
    {"les options --trace et -o s'excluent", {"options --trace and -o exclude each other"}},
    {"les options --trace et --format s'excluent", {"options --trace and --format exclude each other"}},
    {"l'option --evaluer ne s'emploie qu'avec --lexique, --exclure, --sans-accents, --format, -o et "
     "--silencieux",
     {"option --evaluer goes only with --lexique, --exclure, --sans-accents, --format, -o and --silencieux"}},
    {"les statistiques (--stats, --legal, --old20, --voisins, --evaluer) demandent un lexique (--lexique ou "
     "--exclure)",
     {"the statistics (--stats, --legal, --old20, --voisins, --evaluer) need a lexicon (--lexique or "
      "--exclure)"}},
    {"les options --trace et --stats, --legal, --old20, --voisins s'excluent",
     {"option --trace excludes --stats, --legal, --old20 and --voisins"}},
    {"l'option --stats demande --format tsv, csv ou json",
     {"option --stats needs --format tsv, csv or json"}},
    {"l'option --par-cible ne s'emploie qu'avec --cibles", {"option --par-cible goes only with --cibles"}},
    {"les options --cibles et --mots s'excluent", {"options --cibles and --mots exclude each other"}},
    {"les options --cibles et --trace s'excluent", {"options --cibles and --trace exclude each other"}},
    {"l'option --evaluer ne lit pas de texte source (« %1 » en trop)",
     {"option --evaluer reads no source text ('%1' is one too many)"}},
    {"texte source manquant", {"source text missing"}},
    {"un seul texte source est attendu (« %1 » en trop)",
     {"only one source text is expected ('%1' is one too many)"}},
    {TexteAide,
     {"Usage: fariboler [options] SOURCE\n"
      "       fariboler --evaluer LIST --lexique LEXICON [options]\n"
      "\n"
      "Invents words from the text SOURCE (\"-\" for standard input), as the Fariboleur's window does:\n"
      "each step goes from a letter to the next occurrence of the same letter in the text and takes the\n"
      "letter that follows it. The text is a sequence of characters, in any script: the word separators\n"
      "are the same (all ASCII), capitals and small letters differ only from a to z, and every other\n"
      "character (é, ж, λ, ł, 字...) is a letter; positions and lengths count characters. SOURCE may be\n"
      "UTF-8 (with or without a BOM), UTF-16 with a BOM, or 8-bit (Windows-1252, read byte by byte, as is\n"
      "any text that is not valid UTF-8). The words are written in small letters, one a line, without\n"
      "duplicates, in the locale's character set: UTF-8 for a UTF-8 locale; under the C or POSIX locale or\n"
      "an 8-bit locale, the Windows-1252 bytes as they are when every character of the text exists in\n"
      "Windows-1252, UTF-8 otherwise (never a mix of the two). A text stops at its first null byte: a\n"
      "warning says so.\n"
      "\n"
      "Options:\n"
      "  -n, --pas N     number of generation steps (default: 100; 0 writes nothing)\n"
      "  --mots N        takes as many steps as it needs to list N words (after every filter); if the\n"
      "                  walk comes back to a starting point already seen, it will find nothing new:\n"
      "                  the words found are written, a message says how many, and the exit status\n"
      "                  is 3 (not with -n); at order 2 and above, it then jumps to the start of a\n"
      "                  word drawn at random and never taken, until the text is used up\n"
      "  -p, --position P  starting position in the text, from 1 to its length (default: 1)\n"
      "  -m, --min M     minimum length of a listed word, in characters (default: 1)\n"
      "  --max M         maximum length of a listed word, in characters (at least -m)\n"
      "  --hasard        starts from a position drawn at random (not with -p)\n"
      "  --graine S      seed of --hasard's draw (integer from 0 to 4294967295), to replay a run;\n"
      "                  without it, the seed used is written on the error output\n"
      "  --nouveaux      lists only the words absent from the source text (compared as by --exclure)\n"
      "  --casse C       ascii (default): only the letters a to z have a capital; unicode: every\n"
      "                  letter takes its Unicode capital and small letter (Москва and москва make one\n"
      "                  word), and the walk compares letters that way\n"
      "  --separateurs S  regles (default): the rules' separators cut words; unicode: every space and\n"
      "                  every punctuation of every script too (« », 。，, no-break space…), at order 1\n"
      "  --exclure FILE  does not list the words of the lexicon FILE (UTF-8, UTF-16 or 8-bit; a list of\n"
      "                  one word a line, TSV or CSV with or without quotes: the column the header\n"
      "                  names, ortho, Word, mot, lemme..., else the first); repeatable. The number of\n"
      "                  words read is said on the error output. Words and lexicon are compared\n"
      "                  without telling capitals from small letters, accented letters included (É and\n"
      "                  é), nor œ from oe, nor æ from ae\n"
      "  --sans-accents  also compares without accents (é, è, e are the same), for --exclure,\n"
      "                  --nouveaux, --lexique and --cibles\n"
      "  --lettres       lists only the words made of letters (no digit, punctuation, dash or quote):\n"
      "                  none starts with -, =, + or @, which a spreadsheet would read as a formula\n"
      "  --ordre K       each step looks for the next occurrence of the last K characters taken\n"
      "                  (fewer at the start of a word, whose start then counts) instead of the\n"
      "                  current letter alone, from 1 to 8 (default: 1, the window's walk); 3 or 4\n"
      "                  give pronounceable words\n"
      "  --stats         adds to the table (tsv, csv, json), for each word, against the lexicon:\n"
      "                  old20 (mean edit distance to the 20 nearest words), voisins (words of the\n"
      "                  same length one substitution away), bigrammes and trigrammes (mean of\n"
      "                  log10(1 + n), n the number of lexicon words where each bigram or trigram of\n"
      "                  the word appears) and legal (1 if all the trigrams of ^word$ appear there in\n"
      "                  the same place: start, middle, end)\n"
      "  --lexique FILE  lexicon of the statistics and of --cibles (repeatable; default: those of\n"
      "                  --exclure)\n"
      "  --legal         lists only the legal words (column legal of --stats)\n"
      "  --evaluer LIST  without walk or source: the columns of --stats for each word of LIST (read\n"
      "                  as a lexicon), plus lexique (1 if it is a word of it) and separateur\n"
      "  --old20 MIN:MAX  lists only the words whose old20 is in that range (a bound may be left\n"
      "                  out: 2: or :3.5)\n"
      "  --voisins MIN:MAX  the same for the number of neighbours\n"
      "  --cibles FILE   for each word of the file (one target a line, read as a lexicon), gives\n"
      "                  --par-cible N pseudowords (default: 1) of the same length and the same\n"
      "                  sequence of consonants and vowels, with the nearest mean bigram frequency,\n"
      "                  among those of the -n steps (default: 100000); the table has a cible column.\n"
      "                  A target without enough pseudowords is said on the error output (status 3)\n"
      "  --format F      liste (default: one word a line), tsv, csv (RFC 4180) or json (one object a\n"
      "                  line); tsv, csv and json give for each word, in the list's order: mot,\n"
      "                  longueur, occurrences (number of steps that built it), premier_pas (the step\n"
      "                  that listed it) and position (where that step started); they are written in\n"
      "                  UTF-8 unless --sortie says otherwise\n"
      "  --trace         writes, for each step, the word built (listed or not), a tab and the\n"
      "                  position where the next step starts, instead of the list (not with -o and\n"
      "                  --format)\n"
      "  --silencieux    does not show the progress (shown on the error output when it is a terminal\n"
      "                  and the run lasts more than a second) nor the number of words read in each\n"
      "                  lexicon\n"
      "  -o FILE         writes the result into FILE instead of showing it; a list there takes the\n"
      "                  source's form: Windows-1252 with CR LF after each word for an 8-bit source,\n"
      "                  UTF-8 with the source's line ends (LF or CR LF) and BOM if any for a UTF-8\n"
      "                  source, UTF-8 for a UTF-16 source; tsv, csv and json are in UTF-8\n"
      "  --encodage E    reading of the source: auto (default: UTF-16 if it starts with a BOM, UTF-8\n"
      "                  if it is UTF-8, bytes otherwise), utf-8 (refuses a text that is not valid\n"
      "                  UTF-8), utf-16 (little-endian without a BOM) or windows-1252 (byte by byte,\n"
      "                  as an 8-bit file)\n"
      "  --sortie E      character set of the words written, on screen as with -o: utf-8, utf-16 or\n"
      "                  windows-1252 (default: the locale's, or the source's form for a list with\n"
      "                  -o; UTF-8 for tsv and csv); windows-1252 is refused for a text that has\n"
      "                  other characters\n"
      "  -h, --help      shows this help\n"
      "  --version       shows the version\n"
      "\n"
      "Numbers are written in decimal, or in hexadecimal after \"$\". A short option may be glued to its\n"
      "value (-n200), a long option followed by \"=\" (--pas=200) or abbreviated as long as it stays\n"
      "unambiguous.\n"
      "\n"
      "Exit status: 0 on success; 1 if writing the result fails or memory runs out; 2 if the input is\n"
      "wrong (invalid option or number, unreadable source file or lexicon, a source that is not UTF-8\n"
      "with --encodage utf-8, a text without letters, a position outside the text, an output file that\n"
      "cannot be created, or that is the source or a lexicon); 3 if --mots did not find all its words\n"
      "because the walk repeats or has used up the text (the words found are written) or if a target of\n"
      "--cibles lacks some of its pseudowords. When the input is wrong, nothing is written.\n"
      "Interrupted by a signal, fariboler removes the temporary file of -o.\n"}},
    {"\r%1 pas, %2 mots, %3 pas/s\x1b[K", {"\r%1 steps, %2 words, %3 steps/s\x1b[K"}},
};

const Message* Cherche(const char* francais) {
    static const std::unordered_map<std::string_view, const Message*> index = [] {
        std::unordered_map<std::string_view, const Message*> i;
        for (const Message& m : Catalogue)
            i.emplace(m.francais, &m);
        return i;
    }();
    const auto it = index.find(francais);
    return it == index.end() ? nullptr : it->second;
}

// The language's plural rule: French takes the singular for 0 and 1, English for 1 alone.
bool Pluriel(std::int64_t n, noyau::Langue langue) {
    return langue == noyau::Langue::Francais ? n > 1 : n != 1;
}

} // namespace

void ChoisitLangueMessages(noyau::Langue langue) {
    LangueChoisie = langue;
}

noyau::Langue LangueMessages() {
    return LangueChoisie;
}

const char* Tr(const char* francais) {
    if (LangueChoisie == noyau::Langue::Francais)
        return francais;
    const Message* m = Cherche(francais);
    return m != nullptr && m->anglais[0] != nullptr ? m->anglais[0] : francais;
}

const char* TrN(std::int64_t n, const char* singulier, const char* pluriel) {
    const Message* m = LangueChoisie == noyau::Langue::Francais ? nullptr : Cherche(singulier);
    if (m == nullptr || m->anglais[1] == nullptr)
        return Pluriel(n, noyau::Langue::Francais) ? pluriel : singulier;
    return m->anglais[Pluriel(n, LangueChoisie) ? 1 : 0];
}

const char* TrN2(std::int64_t n1, std::int64_t n2, const char* ss, const char* sp, const char* ps,
                 const char* pp) {
    const Message* m = LangueChoisie == noyau::Langue::Francais ? nullptr : Cherche(ss);
    if (m == nullptr || m->anglais[3] == nullptr) {
        const std::array<const char*, 4> francais = {ss, sp, ps, pp};
        return francais[(Pluriel(n1, noyau::Langue::Francais) ? 2 : 0) +
                        (Pluriel(n2, noyau::Langue::Francais) ? 1 : 0)];
    }
    return m->anglais[(Pluriel(n1, LangueChoisie) ? 2 : 0) + (Pluriel(n2, LangueChoisie) ? 1 : 0)];
}

std::string Remplit(std::string_view modele, std::initializer_list<std::string_view> valeurs) {
    std::string resultat;
    resultat.reserve(modele.size());
    for (std::size_t i = 0; i < modele.size(); ++i) {
        if (modele[i] == '%' && i + 1 < modele.size() && modele[i + 1] >= '1' && modele[i + 1] <= '9') {
            const auto rang = static_cast<std::size_t>(modele[i + 1] - '1');
            if (rang < valeurs.size()) {
                resultat += *(valeurs.begin() + rang);
                ++i;
                continue;
            }
        }
        resultat += modele[i];
    }
    return resultat;
}
