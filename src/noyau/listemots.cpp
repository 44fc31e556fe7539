#include "noyau/listemots.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "noyau/echec.h"
#include "noyau/texte.h"

namespace noyau {

namespace {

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

// Whole words compared in two overlapping loads at most: a byte loop would mispredict its end.
bool MemesOctets(const char* a, const char* b, std::size_t n) noexcept {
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
        return std::memcmp(a, b, n) == 0;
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

const std::string& ListeMots::Item(std::int32_t index) const {
    if (index < 0 || index >= Nombre())
        HorsLimites();
    return m_items[static_cast<std::size_t>(index)];
}

std::int32_t ListeMots::Trouve(const Index& index, bool exacte, std::string_view mot, std::uint64_t h) const {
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
            if (Egaux(m_items[static_cast<std::size_t>(position)], mot, exacte))
                return position;
        }
    }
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
        std::vector<std::uint64_t> anciennes(std::max<std::size_t>(16, index.cases.size() * 2));
        anciennes.swap(index.cases);
        for (const std::uint64_t c : anciennes)
            if (c != 0)
                place(c);
    }
    place((h >> 32 << 32) | static_cast<std::uint32_t>(position + 1));
    ++index.nombre;
}

// In item order, so that a word listed twice is found at its first index.
void ListeMots::Reconstruit(Index& index, bool exacte) const {
    std::size_t taille = 16;
    while (taille < 2 * (m_items.size() + 1))
        taille *= 2;
    index.cases.assign(taille, 0);
    index.nombre = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const std::uint64_t h = Hache(m_items[i], exacte);
        if (Trouve(index, exacte, m_items[i], h) < 0)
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
    if (m_items.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw Echec("Unable to insert a line");
    const std::int32_t position = Nombre();
    m_items.emplace_back(mot);
    const std::string_view ajoute = m_items.back(); // mot may have lain in an item the growth moved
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
    const std::int32_t trouve = Trouve(m_exact, true, mot, hache);
    return trouve >= 0 ? trouve : Ajoute(mot, true, hache);
}

std::int32_t ListeMots::ChercheOuAjoute(std::string_view mot, bool exacte) {
    const std::int32_t trouve = Cherche(mot, exacte);
    return trouve >= 0 ? trouve : Ajoute(mot);
}

void ListeMots::Supprime(std::int32_t index) {
    if (index < 0 || index >= Nombre())
        HorsLimites();
    m_items.erase(m_items.begin() + index);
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
    std::size_t ecrit = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (suivant < indices.size() && static_cast<std::size_t>(indices[suivant]) == i) {
            while (suivant < indices.size() && static_cast<std::size_t>(indices[suivant]) == i)
                ++suivant;
            continue;
        }
        if (ecrit != i)
            m_items[ecrit] = std::move(m_items[i]);
        ++ecrit;
    }
    m_items.resize(ecrit);
    m_exact.aJour = false;
    m_casse.aJour = false;
}

void ListeMots::Vide() noexcept {
    m_items.clear();
    m_exact.cases.clear();
    m_exact.nombre = 0;
    m_exact.aJour = true;
    m_casse.cases.clear();
    m_casse.nombre = 0;
    m_casse.aJour = false;
}

} // namespace noyau
