// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/lexique.h"

#include <algorithm>
#include <stdexcept>

#include "noyau/encodage.h"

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

bool FinDeChamp(char c) noexcept {
    return c == '\t' || c == ',' || c == ';';
}

std::string_view SansBlancs(std::string_view s) noexcept {
    while (!s.empty() && EstBlancDeBord(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && EstBlancDeBord(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Champs(std::string_view ligne) {
    ligne = SansBlancs(ligne); // a tab before the word is not a field
    std::vector<std::string_view> champs;
    for (;;) {
        const auto fin = std::find_if(ligne.begin(), ligne.end(), FinDeChamp);
        champs.push_back(SansBlancs(ligne.substr(0, static_cast<std::size_t>(fin - ligne.begin()))));
        if (fin == ligne.end())
            return champs;
        ligne.remove_prefix(static_cast<std::size_t>(fin - ligne.begin()) + 1);
    }
}

// A decimal number, as frequency columns hold: sign, digits, a point and an exponent.
bool EstNombre(std::string_view s) noexcept {
    if (!s.empty() && (s.front() == '-' || s.front() == '+'))
        s.remove_prefix(1);
    bool chiffre = false;
    for (const char c : s) {
        if (c >= '0' && c <= '9')
            chiffre = true;
        else if (c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+')
            return false;
    }
    return chiffre;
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

// Whether the first line is a header: a column of numbers in the next line where it has none, or, in its
// word, a character that is no letter and that no word of the other lines holds (reste: those lines).
bool EstEntete(std::string_view premiere, std::string_view seconde, std::string_view reste,
               const PageCodes& page) {
    const std::vector<std::string_view> a = Champs(premiere);
    const std::vector<std::string_view> b = Champs(seconde);
    for (std::size_t k = 1; k < std::min(a.size(), b.size()); ++k)
        if (!EstNombre(a[k]) && EstNombre(b[k]))
            return true;
    // A list of words alone has no header to tell from a word.
    const std::string hors = a.size() > 1 ? HorsAlphabet(a[0], page) : std::string();
    if (hors.empty())
        return false;
    std::array<bool, 256> vus{};
    for (std::size_t debut = 0; debut < reste.size();) {
        const std::size_t fin = std::min(reste.find("\r\n", debut), reste.size());
        const std::vector<std::string_view> champs = Champs(reste.substr(debut, fin - debut));
        for (const char o : champs.front())
            vus[static_cast<unsigned char>(o)] = true;
        debut = fin + 2;
    }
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

std::vector<std::string_view> Lexique::MotsDesLignes(std::string_view texte, std::string* entete,
                                                     const PageCodes& page) {
    if (texte.starts_with("\xEF\xBB\xBF"))
        texte.remove_prefix(3);
    const auto ligneSuivante = [](std::string_view& reste) {
        const std::size_t fin = reste.find("\r\n");
        const std::string_view ligne = reste.substr(0, fin);
        reste.remove_prefix(fin == std::string_view::npos ? reste.size() : fin + 2);
        return ligne;
    };
    // The header is told from the first two lines that are not blank.
    {
        std::string_view reste = texte;
        std::string_view premiere, seconde;
        while (!reste.empty() && SansBlancs(premiere = ligneSuivante(reste)).empty()) {
        }
        while (!reste.empty() && SansBlancs(seconde = ligneSuivante(reste)).empty()) {
        }
        if (!SansBlancs(seconde).empty() &&
            EstEntete(premiere, seconde,
                      texte.substr(static_cast<std::size_t>(seconde.data() - texte.data())), page)) {
            if (entete)
                *entete = std::string(SansBlancs(premiere));
            texte.remove_prefix(static_cast<std::size_t>(premiere.data() + premiere.size() - texte.data()));
        }
    }
    std::vector<std::string_view> mots;
    while (!texte.empty()) {
        const std::string_view ligne = ligneSuivante(texte);
        const std::string_view mot = Champs(ligne).front();
        if (!mot.empty() && page.Longueur(mot) <= LongueurMax)
            mots.push_back(mot);
    }
    return mots;
}

Lexique::Lecture Lexique::AjouteLignes(std::string_view texte, const PageCodes& page) {
    Lecture lecture;
    const std::vector<std::string_view> mots = MotsDesLignes(texte, &lecture.entete, page);
    m_octets.reserve(m_octets.size() + texte.size() + texte.size() / 4);
    // Sized once for every word: growing step by step would place each entry again several times.
    if ((m_nombre + mots.size()) * 2 > m_cases.size())
        Agrandit(m_nombre + mots.size());
    if (page.EstUtf8()) {
        for (const std::string_view mot : mots)
            Ajoute(DepuisUtf8(mot));
        lecture.mots = mots.size();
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
    lecture.mots = mots.size();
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
