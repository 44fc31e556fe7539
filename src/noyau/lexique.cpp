#include "noyau/lexique.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "noyau/pagecodes.h"

namespace noyau {

namespace {

constexpr std::array<unsigned char, 256> tablePli() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = static_cast<unsigned char>(c + 32);
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7)
            t[c] = static_cast<unsigned char>(c + 32);
    t[0x8A] = 0x9A; // Š
    t[0x8C] = 0x9C; // Œ
    t[0x8E] = 0x9E; // Ž
    t[0x9F] = 0xFF; // Ÿ
    return t;
}
constexpr std::array<unsigned char, 256> Pli = tablePli();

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

} // namespace

char MinusculeLexique(char c) noexcept {
    return static_cast<char>(Pli[static_cast<unsigned char>(c)]);
}

std::string_view Lexique::Entree(std::uint32_t debut) const noexcept {
    return std::string_view(m_octets).substr(debut + 1, static_cast<unsigned char>(m_octets[debut]));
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

bool Lexique::Plie(std::string_view mot, std::string& plie) const {
    plie = MinusculesUnicode(mot);
    return !mot.empty() && plie.size() <= 0xFF && LongueurUtf8(mot) <= LongueurMax;
}

void Lexique::Ajoute(std::string_view mot) {
    char plie[LongueurMax];
    std::string plieUnicode;
    std::string_view cle;
    if (m_unicode) {
        if (!Plie(mot, plieUnicode))
            return;
        cle = plieUnicode;
    } else {
        for (std::size_t i = 0; i < mot.size(); ++i)
            plie[i] = MinusculeLexique(mot[i]);
        cle = std::string_view(plie, mot.size());
    }
    if ((m_nombre + 1) * 2 > m_cases.size())
        Agrandit(m_nombre + 1);
    const std::size_t masque = m_cases.size() - 1;
    std::size_t i = Hache(cle) & masque;
    for (; m_cases[i] != 0; i = (i + 1) & masque)
        if (Entree(m_cases[i] - 1) == cle)
            return;
    if (m_octets.size() + cle.size() + 1 >= 0xFFFFFFFFu)
        throw std::length_error("lexicon over 4 GiB");
    m_cases[i] = static_cast<std::uint32_t>(m_octets.size() + 1);
    m_octets += static_cast<char>(cle.size());
    m_octets += cle;
    ++m_nombre;
}

void Lexique::AjouteLignes(std::string_view texte) {
    if (texte.starts_with("\xEF\xBB\xBF"))
        texte.remove_prefix(3);
    m_octets.reserve(m_octets.size() + texte.size());
    // Sized once for every line: growing step by step would place each entry again several times.
    const auto lignes = static_cast<std::size_t>(std::count(texte.begin(), texte.end(), '\n')) + 1;
    if ((m_nombre + lignes) * 2 > m_cases.size())
        Agrandit(m_nombre + lignes);
    while (!texte.empty()) {
        const std::size_t fin = texte.find("\r\n");
        std::string_view ligne = texte.substr(0, fin);
        texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 2);
        while (!ligne.empty() && EstBlancDeBord(ligne.front()))
            ligne.remove_prefix(1);
        while (!ligne.empty() && EstBlancDeBord(ligne.back()))
            ligne.remove_suffix(1);
        if (!ligne.empty() && (m_unicode || ligne.size() <= LongueurMax))
            Ajoute(ligne);
    }
}

bool Lexique::Contient(std::string_view mot) const {
    if (m_nombre == 0 || mot.empty() || (!m_unicode && mot.size() > LongueurMax))
        return false;
    char plie[LongueurMax];
    std::string plieUnicode;
    std::string_view cle;
    if (m_unicode) {
        if (!Plie(mot, plieUnicode))
            return false;
        cle = plieUnicode;
    } else {
        for (std::size_t i = 0; i < mot.size(); ++i)
            plie[i] = MinusculeLexique(mot[i]);
        cle = std::string_view(plie, mot.size());
    }
    const std::size_t masque = m_cases.size() - 1;
    for (std::size_t i = Hache(cle) & masque; m_cases[i] != 0; i = (i + 1) & masque)
        if (Entree(m_cases[i] - 1) == cle)
            return true;
    return false;
}

} // namespace noyau
