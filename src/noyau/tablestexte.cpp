// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/tablestexte.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "noyau/texte.h"

namespace noyau {

namespace {

constexpr std::array<unsigned char, 256> TableMajuscules = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<unsigned char>(Majuscule(static_cast<char>(c)));
    return t;
}();

// Length of the common start of x and y: whole pages by memcmp first, so that an unchanged text of 16 MiB
// costs about a millisecond.
std::size_t PrefixeCommun(std::string_view x, std::string_view y) noexcept {
    const std::size_t n = std::min(x.size(), y.size());
    std::size_t i = 0;
    for (const std::size_t pas : {std::size_t{4096}, std::size_t{64}})
        while (i + pas <= n && std::memcmp(x.data() + i, y.data() + i, pas) == 0)
            i += pas;
    while (i < n && x[i] == y[i])
        ++i;
    return i;
}

// Length of the common end of x and y, at most n.
std::size_t SuffixeCommun(std::string_view x, std::string_view y, std::size_t n) noexcept {
    const char* const fx = x.data() + x.size();
    const char* const fy = y.data() + y.size();
    std::size_t i = 0;
    for (const std::size_t pas : {std::size_t{4096}, std::size_t{64}})
        while (i + pas <= n && std::memcmp(fx - i - pas, fy - i - pas, pas) == 0)
            i += pas;
    while (i < n && fx[-1 - static_cast<std::ptrdiff_t>(i)] == fy[-1 - static_cast<std::ptrdiff_t>(i)])
        ++i;
    return i;
}

} // namespace

TablesTexte::TablesTexte(std::int32_t tailleBloc)
    : m_tailleBloc(std::clamp<std::int32_t>(tailleBloc, 2, TailleBlocUsuelle)),
      m_tailleBlocMax(2 * m_tailleBloc - 1) {}

TablesTexte::TablesTexte(std::string_view texte, std::int32_t tailleBloc) : TablesTexte(tailleBloc) {
    Suit(texte);
}

void TablesTexte::Suit(std::string_view texte) {
    if (texte.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("text too long for 32-bit positions");
    const std::size_t ancienne = m_texte.size();
    const std::size_t nouvelle = texte.size();
    const std::size_t a = PrefixeCommun(Texte(), texte);
    if (a == ancienne && a == nouvelle)
        return;
    const std::size_t s = SuffixeCommun(Texte(), texte, std::min(ancienne, nouvelle) - a);
    // The edit replaced [a, ancienne - s) of the kept text with [a, nouvelle - s) of the new one. Some room
    // is kept beyond the text, so that typing does not move it all to new storage.
    const std::size_t finAncienne = ancienne - s;
    if (nouvelle > m_texte.capacity())
        m_texte.reserve(nouvelle + nouvelle / 32 + 64);
    if (nouvelle > ancienne)
        m_texte.resize(nouvelle);
    if (s > 0)
        std::memmove(m_texte.data() + nouvelle - s, m_texte.data() + finAncienne, s);
    if (nouvelle - s > a)
        std::memcpy(m_texte.data() + a, texte.data() + a, nouvelle - s - a);
    m_texte.resize(nouvelle);
    ++m_epoque;
    const auto delta = static_cast<std::int64_t>(nouvelle) - static_cast<std::int64_t>(ancienne);

    if (m_blocs.empty()) {
        Decoupe(0, 0, static_cast<std::int32_t>(nouvelle));
        Recense();
        return;
    }
    // The blocks that held the edited bytes (or, for an insertion, the place it went in).
    const std::size_t k1 = a < ancienne ? IndexBloc(static_cast<std::int32_t>(a)) : m_blocs.size() - 1;
    std::size_t k2 = finAncienne > a ? IndexBloc(static_cast<std::int32_t>(finAncienne - 1)) : k1;
    const std::int32_t debut = m_blocs[k1].debut;
    std::int64_t fin = static_cast<std::int64_t>(m_blocs[k2].debut) + m_blocs[k2].longueur + delta;
    // A small piece is joined to the next block, so that edits leave no crumbs behind.
    while (fin - debut < m_tailleBloc / 4 && k2 + 1 < m_blocs.size())
        fin += m_blocs[++k2].longueur;
    for (std::size_t k = k2 + 1; k < m_blocs.size(); ++k)
        m_blocs[k].debut = static_cast<std::int32_t>(m_blocs[k].debut + delta);
    m_blocs.erase(m_blocs.begin() + static_cast<std::ptrdiff_t>(k1) + 1,
                  m_blocs.begin() + static_cast<std::ptrdiff_t>(k2) + 1);
    Decoupe(k1, debut, static_cast<std::int32_t>(fin - debut));
    Recense();
}

void TablesTexte::Recense() {
    m_mots = (m_blocs.size() + 63) / 64;
    m_avec.assign(256 * m_mots, 0);
    m_avecLettre.assign(m_mots, 0);
    for (std::size_t k = 0; k < m_blocs.size(); ++k) {
        const Bloc& b = m_blocs[k];
        for (std::size_t c = 0; c < 256; ++c)
            Marque(&m_avec[c * m_mots], k, !b.construit || b.premier[c] != Aucun);
        Marque(m_avecLettre.data(), k, b.premiereLettre != Aucun);
    }
}

void TablesTexte::Marque(std::uint64_t* bits, std::size_t index, bool present) const noexcept {
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    bits[index / 64] = present ? bits[index / 64] | bit : bits[index / 64] & ~bit;
}

std::size_t TablesTexte::BlocSuivant(const std::uint64_t* bits, std::size_t k) const noexcept {
    const auto premier = [bits](std::size_t de, std::size_t a) -> std::size_t {
        while (de < a) {
            const std::size_t w = de / 64;
            const std::uint64_t m = bits[w] & (~std::uint64_t{0} << (de % 64));
            if (m != 0) {
                const std::size_t r = w * 64 + static_cast<std::size_t>(std::countr_zero(m));
                return r < a ? r : std::string_view::npos;
            }
            de = (w + 1) * 64;
        }
        return std::string_view::npos;
    };
    const std::size_t r = premier(k + 1, m_blocs.size());
    return r != std::string_view::npos ? r : premier(0, k + 1);
}

// Puts blocks over [debut, debut + longueur) in place of block index (or at the end), none when empty;
// the storage of a block already there is kept.
void TablesTexte::Decoupe(std::size_t index, std::int32_t debut, std::int32_t longueur) {
    const std::int32_t morceaux = NombreBlocs(longueur, m_tailleBloc);
    const bool remplace = index < m_blocs.size();
    if (morceaux == 0) {
        if (remplace)
            m_blocs.erase(m_blocs.begin() + static_cast<std::ptrdiff_t>(index));
    } else if (morceaux > 1 || !remplace) {
        m_blocs.insert(m_blocs.begin() + static_cast<std::ptrdiff_t>(index),
                       static_cast<std::size_t>(morceaux - (remplace ? 1 : 0)), Bloc{});
    }
    for (std::int32_t m = 0; m < morceaux; ++m) {
        Bloc& b = m_blocs[index + static_cast<std::size_t>(m)];
        const std::int32_t de = debut + static_cast<std::int32_t>(std::int64_t{longueur} * m / morceaux);
        const std::int32_t a = debut + static_cast<std::int32_t>(std::int64_t{longueur} * (m + 1) / morceaux);
        b.debut = de;
        b.longueur = a - de;
        b.construit = false;
        b.premiereLettre = Inconnue;
        b.derniereLettre = Inconnue;
    }
    m_dernier = 0;
}

std::int32_t TablesTexte::NombreBlocs(std::int32_t longueur, std::int32_t tailleBloc) noexcept {
    if (longueur <= 0)
        return 0;
    if (longueur <= 2 * tailleBloc - 1)
        return 1;
    // In 64 bits: a length near the largest 32-bit value would overflow once rounded up.
    return static_cast<std::int32_t>((std::int64_t{longueur} + tailleBloc - 1) / tailleBloc);
}

std::size_t TablesTexte::IndexBloc(std::int32_t i) {
    // Usually the block of the last look-up, or the next one.
    for (std::size_t k = m_dernier; k < m_blocs.size() && k <= m_dernier + 1; ++k) {
        const Bloc& b = m_blocs[k];
        if (i >= b.debut && i - b.debut < b.longueur)
            return m_dernier = k;
    }
    const auto apres = std::upper_bound(m_blocs.begin(), m_blocs.end(), i,
                                        [](std::int32_t v, const Bloc& b) { return v < b.debut; });
    m_dernier = static_cast<std::size_t>(apres - m_blocs.begin()) - 1;
    return m_dernier;
}

TablesTexte::Bloc& TablesTexte::Construit(std::size_t index) {
    Bloc& b = m_blocs[index];
    if (b.construit)
        return b;
    // One backward pass, without a branch: the next offset of each upper-cased byte as seen from here.
    const auto* const s = reinterpret_cast<const unsigned char*>(m_texte.data()) + b.debut;
    const auto n = static_cast<std::size_t>(b.longueur);
    b.suivant.resize(n);
    std::uint16_t* const suivant = b.suivant.data();
    std::array<std::uint16_t, 256> prochain;
    prochain.fill(Aucun);
    for (std::size_t i = n; i-- > 0;) {
        const unsigned char c = TableMajuscules[s[i]];
        suivant[i] = prochain[c];
        prochain[c] = static_cast<std::uint16_t>(i);
    }
    b.premier = prochain;
    b.construit = true;
    for (std::size_t c = 0; c < 256; ++c)
        if (prochain[c] == Aucun)
            Marque(&m_avec[c * m_mots], index, false);
    ++m_constructions;
    return b;
}

std::int32_t TablesTexte::PremiereLettre(std::size_t index) {
    Bloc& b = m_blocs[index];
    if (b.premiereLettre == Inconnue) {
        const char* const s = m_texte.data() + b.debut;
        std::int32_t i = 0;
        while (i < b.longueur && EstSeparateur(s[i]))
            ++i;
        b.premiereLettre = i < b.longueur ? i : Aucun;
        std::int32_t j = b.longueur - 1;
        while (j > i && EstSeparateur(s[j]))
            --j;
        b.derniereLettre = i < b.longueur ? j : Aucun;
        if (i == b.longueur)
            Marque(m_avecLettre.data(), index, false);
    }
    return b.premiereLettre;
}

std::int32_t TablesTexte::MemeLettreSuivante(std::int32_t p) {
    const std::int32_t i = p - 1;
    const std::size_t k = IndexBloc(i);
    const Bloc& b = Construit(k);
    const std::uint16_t s = b.suivant[static_cast<std::size_t>(i - b.debut)];
    if (s != Aucun)
        return b.debut + s + 1;
    return ApresLoin(k, TableMajuscules[static_cast<unsigned char>(m_texte[static_cast<std::size_t>(i)])]);
}

TablesTexte::Bloc& TablesTexte::AJour(std::size_t index) {
    Bloc& b = m_blocs[index];
    if (b.epoque != m_epoque) {
        b.epoque = m_epoque;
        b.apres.clear();
        b.lettreApres = Inconnue;
    }
    return b;
}

std::int32_t TablesTexte::ApresLoin(std::size_t k, unsigned char c) {
    Bloc& b = AJour(k);
    if (b.apres.empty())
        b.apres.assign(256, Inconnue);
    if (b.apres[c] < 0) {
        // The first c in the blocks that follow, wrapping; at the latest the first one in this block, which
        // the caller saw.
        const std::uint64_t* const avec = &m_avec[c * m_mots];
        for (std::size_t j = k;;) {
            j = BlocSuivant(avec, j);
            const Bloc& bj = Construit(j); // clears the bit when it has no c
            if (bj.premier[c] != Aucun) {
                m_blocs[k].apres[c] = bj.debut + bj.premier[c];
                m_dernier = j;
                break;
            }
        }
    }
    return m_blocs[k].apres[c] + 1;
}

std::int32_t TablesTexte::LettreSuivante(std::int32_t p) {
    if (m_blocs.empty())
        return 0;
    const std::int32_t i = p - 1;
    const std::size_t k = IndexBloc(i);
    PremiereLettre(k);
    const Bloc& b = m_blocs[k];
    if (b.premiereLettre != Aucun && i - b.debut <= b.derniereLettre) {
        std::int32_t q = i;
        while (EstSeparateur(m_texte[static_cast<std::size_t>(q)]))
            ++q;
        return q + 1;
    }
    // None from i on in this block: the first letter of the blocks that follow, wrapping; back in block k,
    // its first letter lies before i when it exists. Kept for the next time.
    if (AJour(k).lettreApres == Inconnue) {
        for (std::size_t j = k;;) {
            j = BlocSuivant(m_avecLettre.data(), j);
            if (j == std::string_view::npos)
                return 0;
            const std::int32_t premiere = PremiereLettre(j); // clears the bit when it has none
            if (premiere != Aucun) {
                m_blocs[k].lettreApres = m_blocs[j].debut + premiere;
                break;
            }
        }
    }
    m_dernier = k;
    return m_blocs[k].lettreApres + 1;
}

TablesTexte::VueBloc TablesTexte::VueLoin(std::int32_t i) {
    const std::size_t k = IndexBloc(i);
    return VueDe(m_blocs[k], k);
}

void TablesTexte::ConstruitTout() {
    for (std::size_t k = 0; k < m_blocs.size(); ++k)
        Construit(k);
}

std::size_t TablesTexte::OctetsTenus() const noexcept {
    std::size_t octets = m_texte.capacity() + m_blocs.capacity() * sizeof(Bloc) +
                         (m_avec.capacity() + m_avecLettre.capacity()) * sizeof(std::uint64_t);
    for (const Bloc& b : m_blocs)
        octets += b.suivant.capacity() * sizeof(std::uint16_t) + b.apres.capacity() * sizeof(std::int32_t);
    return octets;
}

std::size_t TablesTexte::BlocsConstruits() const noexcept {
    return static_cast<std::size_t>(
        std::count_if(m_blocs.begin(), m_blocs.end(), [](const Bloc& b) { return b.construit; }));
}

} // namespace noyau
