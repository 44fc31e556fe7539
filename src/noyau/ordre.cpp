// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/ordre.h"

#include <algorithm>
#include <stdexcept>

#include "noyau/listemots.h"
#include "noyau/texte.h"

namespace noyau {

namespace {

// The characters ending at a position, packed one byte each, to their last position seen: open addressing
// that grows, since a text holds far fewer distinct groups than positions.
class Derniers {
public:
    explicit Derniers(std::size_t prevus) {
        std::size_t taille = 1024;
        while (taille < prevus * 2)
            taille *= 2;
        m_cles.resize(taille);
        m_valeurs.assign(taille, -1);
    }
    // The slot of cle, free (value -1) when it was never seen.
    std::int32_t& operator[](std::uint64_t cle) {
        if ((m_nombre + 1) * 2 > m_cles.size())
            Agrandit();
        std::size_t i = Place(cle);
        if (m_valeurs[i] < 0) {
            m_cles[i] = cle;
            ++m_nombre; // counted when asked: every caller sets it at once
        }
        return m_valeurs[i];
    }
    // The value of cle, -1 when it was never seen.
    std::int32_t Valeur(std::uint64_t cle) const noexcept { return m_valeurs[Place(cle)]; }

private:
    std::size_t Place(std::uint64_t cle) const noexcept {
        const std::size_t masque = m_cles.size() - 1;
        std::size_t i = static_cast<std::size_t>((cle * 0x9E3779B97F4A7C15ull) >> 20) & masque;
        while (m_valeurs[i] >= 0 && m_cles[i] != cle)
            i = (i + 1) & masque;
        return i;
    }
    void Agrandit() {
        std::vector<std::uint64_t> cles(m_cles.size() * 2);
        std::vector<std::int32_t> valeurs(m_cles.size() * 2, -1);
        cles.swap(m_cles);
        valeurs.swap(m_valeurs);
        for (std::size_t k = 0; k < cles.size(); ++k) {
            if (valeurs[k] < 0)
                continue;
            const std::size_t i = Place(cles[k]);
            m_cles[i] = cles[k];
            m_valeurs[i] = valeurs[k];
        }
    }

    std::vector<std::uint64_t> m_cles;
    std::vector<std::int32_t> m_valeurs;
    std::size_t m_nombre = 0;
};

unsigned char Pliee(char c) noexcept {
    return static_cast<unsigned char>(Majuscule(c));
}

} // namespace

namespace {

// The run of non-separators ending at each position, capped at the order: where m characters fit.
template <typename Texte, typename Coupe>
std::vector<std::uint8_t> Suites(const Texte& texte, int ordre, Coupe coupe) {
    std::vector<std::uint8_t> suite(texte.size());
    std::uint8_t n = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        n = coupe(texte[i]) ? 0 : static_cast<std::uint8_t>(std::min(n + 1, ordre));
        suite[i] = n;
    }
    return suite;
}

// The table of one length m: backward over the ends where m characters fit (garde(i)), each end meets the
// next one of its group (cle(i)); what is left is each group's first end, where the last ones wrap to.
// Ends left out keep their value. premiers, when given, receives for each of those ends its group's first
// end: a name of the group.
template <typename Garde, typename Cle>
void Chaine(std::vector<std::int32_t>& suivantes, std::size_t taille, int m, Garde garde, Cle cle,
            std::vector<std::int32_t>* premiers) {
    Derniers derniers(m == 1 ? 256 : taille / 16);
    std::vector<std::int32_t> sansSuite;
    for (auto i = static_cast<std::int32_t>(taille) - 1; i >= 0; --i) {
        if (!garde(i))
            continue;
        std::int32_t& dernier = derniers[cle(i)];
        if (dernier >= 0)
            suivantes[static_cast<std::size_t>(i)] = dernier;
        else
            sansSuite.push_back(i);
        dernier = i;
    }
    for (const std::int32_t i : sansSuite)
        suivantes[static_cast<std::size_t>(i)] = derniers[cle(i)];
    if (!premiers)
        return;
    premiers->assign(taille, -1);
    for (std::size_t i = 0; i < taille; ++i)
        if (garde(static_cast<std::int32_t>(i)))
            (*premiers)[i] = derniers[cle(static_cast<std::int32_t>(i))];
}

// For each position inside a word (suite above 1), the next position, wrapping, where the same character
// (cle(i), its key of length 1) starts a word: backward over the text, then once more for those after the
// last word it starts, which wrap to the first.
template <typename Cle>
void DebutsAutres(std::vector<std::int32_t>& autres, const std::vector<std::uint8_t>& suite, Cle cle) {
    autres.assign(suite.size(), -1);
    Derniers derniers(256);
    for (auto i = static_cast<std::int32_t>(suite.size()) - 1; i >= 0; --i) {
        const std::uint8_t s = suite[static_cast<std::size_t>(i)];
        if (s == 1)
            derniers[cle(i)] = i;
        else if (s > 1)
            autres[static_cast<std::size_t>(i)] = derniers.Valeur(cle(i));
    }
    for (std::size_t i = 0; i < suite.size(); ++i)
        if (suite[i] > 1 && autres[i] < 0)
            autres[i] = derniers.Valeur(cle(static_cast<std::int32_t>(i)));
}

// Both tables of a length m: every end of m characters, and those that are their word's first m.
template <typename Cle>
void Chaines(std::vector<std::int32_t>& suivantes, std::vector<std::int32_t>& debuts,
             std::vector<std::int32_t>& autres, const std::vector<std::uint8_t>& suite, int m, int ordre,
             Cle cle, std::vector<std::int32_t>* premiers) {
    suivantes.assign(suite.size(), 0);
    Chaine(
        suivantes, suite.size(), m, [&](std::int32_t i) { return suite[static_cast<std::size_t>(i)] >= m; },
        cle, premiers);
    if (m < ordre)
        Chaine(
            debuts, suite.size(), m, [&](std::int32_t i) { return suite[static_cast<std::size_t>(i)] == m; },
            cle, nullptr);
    if (m == 1 && ordre > 1)
        DebutsAutres(autres, suite, cle);
}

void VerifieTaille(int ordre, std::size_t taille) {
    if (ordre < 1 || ordre > IndexOrdre::OrdreMax)
        throw std::invalid_argument("order out of 1..8");
    if (taille > static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("text too long for 32-bit positions");
}

} // namespace

IndexOrdre::IndexOrdre(std::string_view texte, int ordre) : m_texte(texte), m_ordre(ordre) {
    VerifieTaille(ordre, texte.size());
    std::vector<std::uint8_t> suite = Suites(texte, ordre, [](char c) { return EstSeparateur(c); });
    m_suivantes.resize(static_cast<std::size_t>(ordre));
    if (ordre > 1)
        m_debuts.assign(suite.size(), 0);
    for (int m = 1; m <= ordre; ++m) {
        // The m characters packed one byte each.
        const std::uint64_t masque = m == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * m)) - 1;
        const auto cle = [&](std::int32_t i) {
            std::uint64_t k = 0;
            for (std::int32_t j = i - m + 1; j <= i; ++j)
                k = (k << 8) | Pliee(texte[static_cast<std::size_t>(j)]);
            return k & masque;
        };
        Chaines(m_suivantes[static_cast<std::size_t>(m - 1)], m_debuts, m_debutsAutres, suite, m, ordre, cle,
                nullptr);
    }
    if (ordre > 1)
        m_suites = std::move(suite);
}

IndexOrdre::IndexOrdre(std::u32string_view plies, int ordre) : m_ordre(ordre) {
    VerifieTaille(ordre, plies.size());
    std::vector<std::uint8_t> suite =
        Suites(plies, ordre, [](char32_t c) { return c < 0x80 && EstSeparateur(static_cast<char>(c)); });
    m_suivantes.resize(static_cast<std::size_t>(ordre));
    if (ordre > 1)
        m_debuts.assign(suite.size(), 0);
    // Characters do not pack 8 to a key: the m characters ending at i are the group of the m - 1 ending at
    // i - 1 (named by its first end) and the character at i.
    std::vector<std::int32_t> groupes, groupesAvant;
    for (int m = 1; m <= ordre; ++m) {
        const auto cle = [&](std::int32_t i) {
            const auto c = static_cast<std::uint64_t>(plies[static_cast<std::size_t>(i)]);
            return m == 1
                       ? c
                       : static_cast<std::uint64_t>(groupesAvant[static_cast<std::size_t>(i - 1)]) << 32 | c;
        };
        Chaines(m_suivantes[static_cast<std::size_t>(m - 1)], m_debuts, m_debutsAutres, suite, m, ordre, cle,
                m < ordre ? &groupes : nullptr);
        groupes.swap(groupesAvant);
    }
    if (ordre > 1)
        m_suites = std::move(suite);
}

std::size_t IndexOrdre::OctetsTenus() const noexcept {
    std::size_t octets = 0;
    for (const auto& s : m_suivantes)
        octets += s.capacity() * sizeof(std::int32_t);
    return octets + (m_debuts.capacity() + m_debutsAutres.capacity()) * sizeof(std::int32_t) +
           m_suites.capacity();
}

namespace {

template <typename Lettre>
bool MarcheOrdre(const IndexOrdre& index, std::int32_t& position, unsigned char& lettre, std::string& mot,
                 Lettre lettreAjoutee) {
    mot.clear();
    const std::string_view s = index.Texte();
    const auto L = static_cast<std::int32_t>(s.size());
    if (L == 0)
        return false;
    std::int32_t p = position >= 1 && position <= L ? position : 1;
    if (EstSeparateur(s[static_cast<std::size_t>(p - 1)])) {
        std::int32_t q = p;
        do {
            q = q == L ? 1 : q + 1;
        } while (q != p && EstSeparateur(s[static_cast<std::size_t>(q - 1)]));
        if (q == p)
            return false; // only word breaks: no word, the position stays
        p = q;
    }
    const int K = index.Ordre();
    unsigned char courante = Pliee(s[static_cast<std::size_t>(p - 1)]);
    bool debut = false;
    for (;;) {
        const int m = std::min(K, static_cast<int>(mot.size()) + 1);
        const std::int32_t trouve =
            mot.empty() ? index.PremiereSuivante(p, debut) : index.SuivanteDuMot(m, p, debut);
        mot += static_cast<char>(courante);
        lettreAjoutee(courante);
        if (trouve == L) {
            p = 1; // the match was the last character: the word ends, the letter stays
            break;
        }
        p = trouve + 1;
        courante = Pliee(s[static_cast<std::size_t>(p - 1)]);
        if (EstSeparateur(courante) || mot.size() == LongueurMotMax)
            break;
    }
    position = p;
    lettre = courante;
    return true;
}

} // namespace

bool ConstruitMotOrdre(const IndexOrdre& index, std::int32_t& position, unsigned char& lettre,
                       std::string& mot) {
    return MarcheOrdre(index, position, lettre, mot, [](unsigned char) {});
}

PasGenere GenerateurOrdre::Pas(EtatGenerateur& etat) {
    PasGenere pas;
    pas.Position = etat.Position;
    std::size_t n = 0;
    ListeMots::Hacheur h;
    pas.construit = MarcheOrdre(
        m_index, pas.Position, etat.LettreCourante, etat.MotCourant, [this, &n, &h](unsigned char c) {
            const auto m = static_cast<unsigned char>(Minuscule(static_cast<char>(c)));
            m_minuscules[n++] = static_cast<char>(m);
            h.Ajoute(m);
        });
    if (!pas.construit)
        return pas;
    ConclutPas(pas, etat, std::string_view(m_minuscules.data(), n), h.Fin());
    return pas;
}

} // namespace noyau
