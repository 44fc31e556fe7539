// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/listemots.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "noyau/echec.h"
#include "noyau/texte.h"

namespace noyau {

namespace {

// A list is made to hold hundreds of words: its first storage takes that many at once (about 16 KiB in
// all), rather than growing through every small size.
constexpr std::size_t PremiereTaille = 1024;

[[noreturn]] void HorsLimites() {
    throw Echec("List index out of bounds");
}

// Over the upper-cased bytes for the case-blind index.
std::uint64_t Hache(std::string_view mot, bool exacte) noexcept {
    ListeMots::Hacheur h;
    for (const char c : mot)
        h.Ajoute(static_cast<unsigned char>(exacte ? c : Majuscule(c)));
    return h.Fin();
}

// Out of line, so that the look-up around the usual short words keeps to registers.
[[gnu::noinline]] bool MemesOctetsLongs(const char* a, const char* b, std::size_t n) noexcept {
    return std::memcmp(a, b, n) == 0;
}

// Whole words compared in two overlapping loads at most: a byte loop would mispredict its end.
// Inlined into the look-up, as Trouve into the step's ChercheOuAjoute: a call costs as much as the compare.
[[gnu::always_inline]] inline bool MemesOctets(const char* a, const char* b, std::size_t n) noexcept {
    const auto x4 = [a, b](std::size_t i) {
        std::uint32_t u, v;
        std::memcpy(&u, a + i, 4);
        std::memcpy(&v, b + i, 4);
        return u ^ v;
    };
    const auto x8 = [a, b](std::size_t i) {
        std::uint64_t u, v;
        std::memcpy(&u, a + i, 8);
        std::memcpy(&v, b + i, 8);
        return u ^ v;
    };
    if (n > 16)
        return MemesOctetsLongs(a, b, n);
    if (n >= 8)
        return (x8(0) | x8(n - 8)) == 0;
    if (n >= 4)
        return (x4(0) | x4(n - 4)) == 0;
    if (n == 0)
        return true;
    return ((a[0] ^ b[0]) | (a[n / 2] ^ b[n / 2]) | (a[n - 1] ^ b[n - 1])) == 0;
}

bool Egaux(std::string_view a, std::string_view b, bool exacte) noexcept {
    if (exacte)
        return a.size() == b.size() && MemesOctets(a.data(), b.data(), a.size());
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Majuscule(x) == Majuscule(y); });
}

} // namespace

std::string_view ListeMots::Item(std::int32_t index) const {
    if (index < 0 || index >= Nombre())
        HorsLimites();
    return Vue(static_cast<std::size_t>(index));
}

template <bool Exacte>
[[gnu::always_inline]] inline std::int32_t ListeMots::Trouve(const Index& index, std::string_view mot,
                                                             std::uint64_t h) const {
    if (index.cases.empty())
        return -1;
    const std::size_t masque = index.cases.size() - 1;
    const std::uint64_t etiquette = h >> 32;
    for (std::size_t i = etiquette & masque;; i = (i + 1) & masque) {
        const std::uint64_t c = index.cases[i];
        if (c == 0)
            return -1;
        if ((c >> 32) == etiquette) {
            const auto position = static_cast<std::int32_t>(c & 0xFFFFFFFFu) - 1;
            if (Egaux(Vue(static_cast<std::size_t>(position)), mot, Exacte))
                return position;
        }
    }
}

std::int32_t ListeMots::Trouve(const Index& index, bool exacte, std::string_view mot, std::uint64_t h) const {
    return exacte ? Trouve<true>(index, mot, h) : Trouve<false>(index, mot, h);
}

// Enters a key known to be absent; the table stays at most half full.
void ListeMots::Insere(Index& index, std::int32_t position, std::uint64_t h) const {
    // A slot holds the tag in its high half, which is also where its probe starts.
    const auto place = [&index](std::uint64_t c) {
        const std::size_t masque = index.cases.size() - 1;
        std::size_t i = (c >> 32) & masque;
        while (index.cases[i] != 0)
            i = (i + 1) & masque;
        index.cases[i] = c;
    };
    if ((index.nombre + 1) * 2 > index.cases.size()) {
        // The keys are gathered without a branch first: a test per slot of a half-full table would
        // mispredict half the time.
        std::vector<std::uint64_t> anciennes(std::max<std::size_t>(PremiereTaille, index.cases.size() * 2));
        anciennes.swap(index.cases);
        std::size_t n = 0;
        for (const std::uint64_t c : anciennes) {
            anciennes[n] = c;
            n += c != 0;
        }
        for (std::size_t k = 0; k < n; ++k)
            place(anciennes[k]);
    }
    place((h >> 32 << 32) | static_cast<std::uint32_t>(position + 1));
    ++index.nombre;
}

// In item order, so that a word listed twice is found at its first index.
void ListeMots::Reconstruit(Index& index, bool exacte) const {
    std::size_t taille = 16;
    const auto n = static_cast<std::size_t>(Nombre());
    while (taille < 2 * (n + 1))
        taille *= 2;
    index.cases.assign(taille, 0);
    index.nombre = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view mot = Vue(i);
        const std::uint64_t h = Hache(mot, exacte);
        if (Trouve(index, exacte, mot, h) < 0)
            Insere(index, static_cast<std::int32_t>(i), h);
    }
    index.aJour = true;
}

std::int32_t ListeMots::Cherche(std::string_view mot, bool exacte) const {
    Index& index = exacte ? m_exact : m_casse;
    if (!index.aJour)
        Reconstruit(index, exacte);
    return Trouve(index, exacte, mot, Hache(mot, exacte));
}

std::int32_t ListeMots::Ajoute(std::string_view mot) {
    return Ajoute(mot, false, 0);
}

std::int32_t ListeMots::Ajoute(std::string_view mot, bool absent, std::uint64_t hache) {
    const std::int32_t position = Nombre();
    if (position == std::numeric_limits<std::int32_t>::max())
        throw Echec("Unable to insert a line");
    if (m_debuts.size() == m_debuts.capacity()) { // room first: nothing may fail once the bytes are in
        m_debuts.reserve(std::max<std::size_t>(PremiereTaille / 2, 2 * m_debuts.size()));
        m_octets.reserve(std::max<std::size_t>(PremiereTaille * 4, m_octets.capacity()));
    }
    m_octets.append(mot); // copies before letting go of the old storage should mot lie in it
    m_debuts.push_back(m_octets.size());
    const std::string_view ajoute = Vue(static_cast<std::size_t>(position));
    for (const bool exacte : {true, false}) {
        Index& index = exacte ? m_exact : m_casse;
        if (!index.aJour)
            continue;
        index.aJour = false; // until the new item is entered, should that fail
        if (exacte && absent) {
            Insere(index, position, hache);
        } else {
            const std::uint64_t h = Hache(ajoute, exacte);
            if (Trouve(index, exacte, ajoute, h) < 0) // otherwise an earlier item stays the first
                Insere(index, position, h);
        }
        index.aJour = true;
    }
    return position;
}

std::uint64_t ListeMots::HacheExacte(std::string_view mot) noexcept {
    return Hache(mot, true);
}

std::int32_t ListeMots::ChercheOuAjoute(std::string_view mot, std::uint64_t hache) {
    if (!m_exact.aJour)
        Reconstruit(m_exact, true);
    const std::int32_t trouve = Trouve<true>(m_exact, mot, hache);
    return trouve >= 0 ? trouve : Ajoute(mot, true, hache);
}

std::int32_t ListeMots::ChercheOuAjoute(std::string_view mot, bool exacte) {
    const std::int32_t trouve = Cherche(mot, exacte);
    return trouve >= 0 ? trouve : Ajoute(mot);
}

void ListeMots::Supprime(std::int32_t index) {
    if (index < 0 || index >= Nombre())
        HorsLimites();
    const auto i = static_cast<std::size_t>(index);
    const std::size_t debut = m_debuts[i];
    const std::size_t longueur = m_debuts[i + 1] - debut;
    m_octets.erase(debut, longueur);
    m_debuts.erase(m_debuts.begin() + index + 1);
    for (std::size_t k = i + 1; k < m_debuts.size(); ++k)
        m_debuts[k] -= longueur;
    m_exact.aJour = false;
    m_casse.aJour = false;
}

void ListeMots::SupprimeIndices(std::vector<std::int32_t> indices) {
    for (const std::int32_t index : indices)
        if (index < 0 || index >= Nombre())
            HorsLimites();
    if (indices.empty())
        return;
    std::sort(indices.begin(), indices.end());
    std::size_t suivant = 0; // next index to remove, in indices
    std::size_t ecrit = 0;   // items kept so far
    std::size_t octets = 0;  // and their bytes
    const auto n = static_cast<std::size_t>(Nombre());
    for (std::size_t i = 0; i < n; ++i) {
        if (suivant < indices.size() && static_cast<std::size_t>(indices[suivant]) == i) {
            while (suivant < indices.size() && static_cast<std::size_t>(indices[suivant]) == i)
                ++suivant;
            continue;
        }
        // Entries at or below i are rewritten only once read.
        const std::size_t debut = m_debuts[i];
        const std::size_t longueur = m_debuts[i + 1] - debut;
        std::memmove(m_octets.data() + octets, m_octets.data() + debut, longueur);
        m_debuts[ecrit++] = octets;
        octets += longueur;
    }
    m_debuts[ecrit] = octets;
    m_debuts.resize(ecrit + 1);
    m_octets.resize(octets);
    m_exact.aJour = false;
    m_casse.aJour = false;
}

void ListeMots::Vide() noexcept {
    m_octets.clear();
    m_debuts.resize(1); // its first entry is 0
    m_exact.cases.clear();
    m_exact.nombre = 0;
    m_exact.aJour = true;
    m_casse.cases.clear();
    m_casse.nombre = 0;
    m_casse.aJour = false;
}

} // namespace noyau
