// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/lexique.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "noyau/encodage.h"
#include "noyau/texte.h"

namespace noyau {

namespace {

// FNV-1a: entries are short, and the table is sized for few collisions.
std::uint64_t Hache(std::string_view mot) noexcept {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : mot) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h ^ (h >> 29);
}

bool EstBlancDeBord(char c) noexcept {
    return c == ' ' || c == '\t';
}

std::string_view SansBlancs(std::string_view s) noexcept {
    while (!s.empty() && EstBlancDeBord(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && EstBlancDeBord(s.back()))
        s.remove_suffix(1);
    return s;
}

// A decimal number, as frequency columns hold: sign, digits, a point (a comma in French tables) and an
// exponent.
bool EstNombre(std::string_view s) noexcept {
    if (!s.empty() && (s.front() == '-' || s.front() == '+'))
        s.remove_prefix(1);
    bool chiffre = false;
    for (const char c : s) {
        if (c >= '0' && c <= '9')
            chiffre = true;
        else if (c != '.' && c != ',' && c != 'e' && c != 'E' && c != '-' && c != '+')
            return false;
    }
    return chiffre;
}

bool EstEntier(std::string_view s) noexcept {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The characters of a word in page's bytes that cannot be part of a word. In UTF-8, only ASCII is judged:
// the bytes of other characters tell nothing alone.
std::string HorsAlphabet(std::string_view mot, const PageCodes& page) {
    std::string hors;
    for (const char o : mot) {
        const auto octet = static_cast<unsigned char>(o);
        const char32_t c = page.EstUtf8() ? (octet < 0x80 ? octet : U'a') : page.Caractere(octet);
        if (!EstLettre(c) && c != U'-' && c != U'\'' && c != U'\u2019')
            hors += o;
    }
    return hors;
}

bool AUneLettre(std::string_view mot, const PageCodes& page) {
    return std::any_of(mot.begin(), mot.end(), [&page](char o) {
        const auto octet = static_cast<unsigned char>(o);
        return page.EstUtf8() ? (octet >= 0x80 || EstLettre(octet)) : EstLettre(page.Caractere(octet));
    });
}

// What a lexicon should not hold: quotes or brackets left from another format, or a number alone.
bool EstDouteuse(std::string_view mot) noexcept {
    return mot.find_first_of("\"()[]{}<>") != std::string_view::npos || EstNombre(mot);
}

// The rows of a table, their fields side by side.
struct Table {
    std::vector<std::string> champs;
    std::vector<std::size_t> debuts; // each row's first field, then the end
    std::size_t ouvert = 0;          // 1-based line of a quote never closed
    std::size_t Lignes() const noexcept { return debuts.empty() ? 0 : debuts.size() - 1; }
    std::size_t Taille(std::size_t r) const noexcept { return debuts[r + 1] - debuts[r]; }
    const std::string& Champ(std::size_t r, std::size_t k) const { return champs[debuts[r] + k]; }
};

// The separator of a table: the first of tab, semicolon and comma that the first row holds out of quotes;
// 0 when it holds none (then each of them ends a field, as in a list of "word<TAB>count" lines).
char Separateur(std::string_view texte) {
    std::size_t n[3] = {};
    bool cite = false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '"')
            cite = !cite;
        else if (!cite && c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') {
            if (n[0] + n[1] + n[2] > 0 || !SansBlancs(texte.substr(0, i)).empty())
                break;
        } else if (!cite)
            n[0] += c == '\t', n[1] += c == ';', n[2] += c == ',';
    }
    return n[0] ? '\t' : n[1] ? ';' : n[2] ? ',' : '\0';
}

// The non-blank rows of texte, RFC 4180 fields: a field opened by a quote runs to the quote that is not
// doubled, separators and line breaks included; what follows it up to the separator is kept.
Table LitTable(std::string_view texte) {
    Table t;
    const char sep = Separateur(texte);
    const auto estSep = [sep](char c) { return sep ? c == sep : (c == '\t' || c == ',' || c == ';'); };
    std::size_t ligne = 1, i = 0;
    std::string champ;
    std::size_t debutRang = 0;
    bool rangVide = true;
    t.debuts.push_back(0);
    const auto finDeRang = [&] {
        if (rangVide)
            t.champs.resize(debutRang);
        else
            t.debuts.push_back(t.champs.size());
        debutRang = t.champs.size();
        rangVide = true;
    };
    while (i < texte.size()) {
        // One field; a row's leading blanks, tabs included, are no field.
        while (i < texte.size() && (texte[i] == ' ' || (texte[i] == '\t' && t.champs.size() == debutRang)))
            ++i;
        champ.clear();
        bool cite = false;
        if (i < texte.size() && texte[i] == '"') {
            cite = true;
            const std::size_t ligneOuverte = ligne;
            for (++i;; ++i) {
                if (i >= texte.size()) {
                    t.ouvert = ligneOuverte;
                    return t;
                }
                if (texte[i] == '"') {
                    if (i + 1 < texte.size() && texte[i + 1] == '"') {
                        champ += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (texte[i] == '\n')
                    ++ligne;
                champ += texte[i];
            }
        }
        const std::size_t finCitation = champ.size();
        while (i < texte.size() && !estSep(texte[i]) &&
               !(texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n'))
            champ += texte[i++];
        // Blanks after a closing quote are no part of the field.
        if (cite && SansBlancs(std::string_view(champ).substr(finCitation)).empty())
            champ.resize(finCitation);
        const std::string_view net = cite ? std::string_view(champ) : SansBlancs(champ);
        if (!SansBlancs(net).empty())
            rangVide = false;
        t.champs.emplace_back(cite ? std::string(champ) : std::string(net));
        if (i < texte.size() && estSep(texte[i])) {
            ++i;
            if (i == texte.size())
                t.champs.emplace_back();
            continue;
        }
        finDeRang();
        if (i < texte.size()) {
            i += 2; // CR LF
            ++ligne;
        }
    }
    if (!rangVide)
        finDeRang();
    return t;
}

bool NommeUnMot(std::string_view nom) {
    nom = SansBlancs(nom);
    return std::any_of(
        Lexique::ColonnesDeMots.begin(), Lexique::ColonnesDeMots.end(), [nom](std::string_view n) {
            return n.size() == nom.size() && std::equal(n.begin(), n.end(), nom.begin(), [](char a, char b) {
                       return Minuscule(a) == Minuscule(b);
                   });
        });
}

// The only field of the row that names a word column, if one alone does.
std::optional<std::size_t> ColonneNommee(const Table& t, std::size_t r) {
    std::optional<std::size_t> colonne;
    for (std::size_t k = 0; k < t.Taille(r); ++k) {
        if (!NommeUnMot(t.Champ(r, k)))
            continue;
        if (colonne)
            return std::nullopt; // two: words of two languages, say, with no header
        colonne = k;
    }
    return colonne;
}

// Whether the first row is a header: a column of numbers in the next row where it has none, a word column
// named in a row without numbers, or, in its word, a character that is no letter and that no word of the
// other rows holds.
bool EstEntete(const Table& t, const PageCodes& page) {
    if (t.Lignes() < 2)
        return false;
    for (std::size_t k = 1; k < std::min(t.Taille(0), t.Taille(1)); ++k)
        if (!EstNombre(t.Champ(0, k)) && EstNombre(t.Champ(1, k)))
            return true;
    if (t.Taille(0) < 2)
        return false; // a list of words alone has no header to tell from a word
    // Named, and holding no number, as a header does not.
    bool nombre = false;
    for (std::size_t k = 0; k < t.Taille(0); ++k)
        nombre = nombre || EstNombre(t.Champ(0, k));
    if (!nombre && ColonneNommee(t, 0))
        return true;
    // A row number (R's write.csv without a header) is not one.
    const std::string hors = EstEntier(t.Champ(0, 0)) ? std::string() : HorsAlphabet(t.Champ(0, 0), page);
    if (hors.empty())
        return false;
    std::array<bool, 256> vus{};
    for (std::size_t r = 1; r < t.Lignes(); ++r)
        for (const char o : t.Champ(r, 0))
            vus[static_cast<unsigned char>(o)] = true;
    return std::none_of(hors.begin(), hors.end(),
                        [&vus](char o) { return vus[static_cast<unsigned char>(o)]; });
}

} // namespace

Lexique::Lexique(Pli pli) : m_pli(pli) {
    FormesDe(PageCodes::Windows1252(), m_formes8);
}

void Lexique::FormesDe(const PageCodes& page, Formes& formes) const {
    std::u32string plie;
    for (unsigned o = 0; o < 256; ++o) {
        plie.clear();
        m_pli.Ajoute(plie, page.Caractere(static_cast<unsigned char>(o)));
        const std::string utf8 = EnUtf8(plie);
        Forme& f = formes[o];
        f.longueur = static_cast<std::uint8_t>(std::min(utf8.size(), sizeof f.octets));
        std::copy_n(utf8.begin(), f.longueur, f.octets);
    }
}

std::string_view Lexique::Entree(std::uint32_t debut) const noexcept {
    const auto longueur = static_cast<std::size_t>(static_cast<unsigned char>(m_octets[debut])) |
                          static_cast<std::size_t>(static_cast<unsigned char>(m_octets[debut + 1])) << 8;
    return std::string_view(m_octets).substr(debut + 2, longueur);
}

void Lexique::Agrandit(std::size_t entrees) {
    std::size_t taille = m_cases.empty() ? 1024 : m_cases.size();
    while (taille < entrees * 2)
        taille *= 2;
    std::vector<std::uint32_t> anciennes(taille, 0);
    anciennes.swap(m_cases);
    const std::size_t masque = m_cases.size() - 1;
    for (const std::uint32_t c : anciennes) {
        if (c == 0)
            continue;
        std::size_t i = Hache(Entree(c - 1)) & masque;
        while (m_cases[i] != 0)
            i = (i + 1) & masque;
        m_cases[i] = c;
    }
}

void Lexique::AjouteCle(std::string_view cle) {
    if ((m_nombre + 1) * 2 > m_cases.size())
        Agrandit(m_nombre + 1);
    const std::size_t masque = m_cases.size() - 1;
    std::size_t i = Hache(cle) & masque;
    for (; m_cases[i] != 0; i = (i + 1) & masque)
        if (Entree(m_cases[i] - 1) == cle)
            return;
    if (m_octets.size() + cle.size() + 2 >= 0xFFFFFFFFu)
        throw std::length_error("lexicon over 4 GiB");
    m_cases[i] = static_cast<std::uint32_t>(m_octets.size() + 1);
    m_octets += static_cast<char>(cle.size() & 0xFF);
    m_octets += static_cast<char>(cle.size() >> 8);
    m_octets += cle;
    ++m_nombre;
}

void Lexique::Ajoute(std::u32string_view mot) {
    if (!mot.empty() && mot.size() <= LongueurMax)
        AjouteCle(EnUtf8(m_pli(mot)));
}

const std::vector<std::string_view> Lexique::ColonnesDeMots = {
    "ortho",       "1_ortho",  "word",     "words",   "mot",   "mots",  "lemme",
    "3_lemme",     "lemma",    "spelling", "item",    "items", "forme", "graphie",
    "orthographe", "stimulus", "wort",     "palabra", "parola"};

std::vector<std::string> Lexique::MotsDesLignes(std::string_view texte, Lecture* lecture,
                                                const PageCodes& page) {
    Lecture lu;
    if (texte.starts_with("\xEF\xBB\xBF"))
        texte.remove_prefix(3);
    const Table t = LitTable(texte);
    std::vector<std::string> mots;
    if (t.ouvert != 0) {
        lu.guillemetOuvert = t.ouvert;
        if (lecture)
            *lecture = std::move(lu);
        return mots;
    }
    std::size_t premier = 0;
    if (EstEntete(t, page)) {
        premier = 1;
        // The first line that is not blank, as written, for the message.
        std::string_view reste = texte;
        while (!reste.empty()) {
            const std::size_t fin = std::min(reste.find("\r\n"), reste.size());
            lu.entete = std::string(SansBlancs(reste.substr(0, fin)));
            reste.remove_prefix(std::min(fin + 2, reste.size()));
            if (!lu.entete.empty())
                break;
        }
        if (const std::optional<std::size_t> nommee = ColonneNommee(t, 0)) {
            lu.colonne = *nommee;
            lu.colonneNommee = true;
            lu.nomColonne = t.Champ(0, *nommee);
        } else
            lu.enteteSansNom = t.Taille(0) > 1;
    }
    // R writes row numbers in a first column, its header empty.
    if (!lu.colonneNommee && premier < t.Lignes() && t.Taille(premier) > 1 &&
        EstEntier(t.Champ(premier, 0)) &&
        ((premier == 1 && SansBlancs(t.Champ(0, 0)).empty()) ||
         (premier == 0 && t.Champ(0, 0) == "1" && (t.Lignes() < 2 || t.Champ(1, 0) == "2")))) {
        lu.colonne = 1;
        lu.numerosDeLigne = true;
        lu.enteteSansNom = false;
    }
    for (std::size_t r = premier; r < t.Lignes(); ++r) {
        if (lu.colonne >= t.Taille(r))
            continue;
        const std::string& mot = t.Champ(r, lu.colonne);
        if (mot.empty() || page.Longueur(mot) > LongueurMax)
            continue;
        lu.douteuses += EstDouteuse(mot) ? 1 : 0;
        lu.sansLettre += AUneLettre(mot, page) ? 0 : 1;
        mots.push_back(mot);
    }
    lu.mots = mots.size();
    if (lecture)
        *lecture = std::move(lu);
    return mots;
}

Lexique::Lecture Lexique::AjouteLignes(std::string_view texte, const PageCodes& page) {
    Lecture lecture;
    const std::vector<std::string> mots = MotsDesLignes(texte, &lecture, page);
    m_octets.reserve(m_octets.size() + texte.size() + texte.size() / 4);
    // Sized once for every word: growing step by step would place each entry again several times.
    if ((m_nombre + mots.size()) * 2 > m_cases.size())
        Agrandit(m_nombre + mots.size());
    if (page.EstUtf8()) {
        for (const std::string_view mot : mots)
            Ajoute(DepuisUtf8(mot));
        return lecture;
    }
    Formes autres;
    if (!page.EstWindows1252())
        FormesDe(page, autres);
    const Formes& formes = page.EstWindows1252() ? m_formes8 : autres;
    std::string cle;
    for (const std::string_view mot : mots) {
        cle.clear();
        for (const char o : mot) {
            const Forme& f = formes[static_cast<unsigned char>(o)];
            cle.append(f.octets, f.longueur);
        }
        AjouteCle(cle);
    }
    return lecture;
}

bool Lexique::ContientCle(std::string_view cle) const noexcept {
    if (m_nombre == 0)
        return false;
    const std::size_t masque = m_cases.size() - 1;
    for (std::size_t i = Hache(cle) & masque; m_cases[i] != 0; i = (i + 1) & masque)
        if (Entree(m_cases[i] - 1) == cle)
            return true;
    return false;
}

bool Lexique::Contient(std::string_view mot) const noexcept {
    if (m_nombre == 0 || mot.empty() || mot.size() > LongueurMax)
        return false;
    char cle[LongueurMax * sizeof Forme::octets];
    std::size_t n = 0;
    for (const char o : mot) {
        const Forme& f = m_formes8[static_cast<unsigned char>(o)];
        std::copy_n(f.octets, f.longueur, cle + n);
        n += f.longueur;
    }
    return ContientCle(std::string_view(cle, n));
}

bool Lexique::Contient(std::u32string_view mot) const {
    if (m_nombre == 0 || mot.empty() || mot.size() > LongueurMax)
        return false;
    return ContientCle(EnUtf8(m_pli(mot)));
}

std::vector<std::u32string> Lexique::Mots() const {
    std::vector<std::u32string> mots;
    mots.reserve(m_nombre);
    for (std::size_t debut = 0; debut < m_octets.size();) {
        const std::string_view e = Entree(static_cast<std::uint32_t>(debut));
        mots.push_back(DepuisUtf8(e));
        debut += e.size() + 2;
    }
    return mots;
}

} // namespace noyau
