// SPDX-License-Identifier: GPL-3.0-or-later
// The word store's own hash index against two other indices over the same ordered items, on 200,000 and
// 2,000,000 words: find-or-add, deleting one word, and removing every short word (the purge after the
// options dialog). Each store gives the linear scan's answers (first equal item, indices after deletions);
// the set-up checks that all three agree before anything is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "noyau/listemots.h"

namespace {

// Items in a deque, whose elements never move on an append, so that views of them can be keys.
// The index is rebuilt, in item order, on the first look-up after a deletion, as ListeMots does.
template <typename Index> class MagasinVues {
public:
    std::int32_t Nombre() const noexcept { return static_cast<std::int32_t>(m_items.size()); }
    std::int32_t ChercheOuAjoute(std::string_view mot) {
        if (!m_aJour) {
            m_index.Vide(m_items.size());
            for (std::size_t i = 0; i < m_items.size(); ++i)
                m_index.Entre(m_items[i], static_cast<std::int32_t>(i)); // keeps the first of equal words
            m_aJour = true;
        }
        const std::int32_t trouve = m_index.Trouve(mot);
        if (trouve >= 0)
            return trouve;
        m_items.emplace_back(mot);
        m_index.Entre(m_items.back(), Nombre() - 1);
        return Nombre() - 1;
    }
    void SupprimeIndices(std::vector<std::int32_t> indices) {
        std::vector<bool> ote(m_items.size());
        for (const std::int32_t i : indices)
            ote[static_cast<std::size_t>(i)] = true;
        std::size_t ecrit = 0;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (ote[i])
                continue;
            if (ecrit != i)
                m_items[ecrit] = std::move(m_items[i]);
            ++ecrit;
        }
        m_items.resize(ecrit);
        m_aJour = false;
    }
    const std::string& Item(std::int32_t i) const { return m_items[static_cast<std::size_t>(i)]; }

private:
    std::deque<std::string> m_items;
    Index m_index;
    bool m_aJour = true;
};

struct IndexStd {
    std::unordered_map<std::string_view, std::int32_t> table;
    void Vide(std::size_t n) {
        table.clear();
        table.reserve(n);
    }
    void Entre(std::string_view mot, std::int32_t i) { table.emplace(mot, i); }
    std::int32_t Trouve(std::string_view mot) const {
        const auto it = table.find(mot);
        return it == table.end() ? -1 : it->second;
    }
};

// Linear probing, at most half full; each slot holds the key's hash, its view and the index, so that a
// probe compares in place.
struct IndexPlat {
    struct Case {
        std::uint64_t hache = 0;
        std::string_view mot;
        std::int32_t index = -1;
    };
    std::vector<Case> cases = std::vector<Case>(16);
    std::size_t nombre = 0;

    static std::uint64_t Hache(std::string_view mot) noexcept { return std::hash<std::string_view>{}(mot); }
    void Vide(std::size_t n) {
        std::size_t taille = 16;
        while (taille < 2 * (n + 1))
            taille *= 2;
        cases.assign(taille, Case{});
        nombre = 0;
    }
    void Entre(std::string_view mot, std::int32_t i) {
        if (Trouve(mot) >= 0)
            return;
        if ((nombre + 1) * 2 > cases.size()) {
            std::vector<Case> anciennes(cases.size() * 2);
            anciennes.swap(cases);
            for (const Case& c : anciennes)
                if (c.index >= 0)
                    Place(c);
        }
        Place({Hache(mot), mot, i});
        ++nombre;
    }
    void Place(const Case& c) {
        const std::size_t masque = cases.size() - 1;
        std::size_t j = c.hache & masque;
        while (cases[j].index >= 0)
            j = (j + 1) & masque;
        cases[j] = c;
    }
    std::int32_t Trouve(std::string_view mot) const {
        const std::uint64_t h = Hache(mot);
        const std::size_t masque = cases.size() - 1;
        for (std::size_t j = h & masque;; j = (j + 1) & masque) {
            const Case& c = cases[j];
            if (c.index < 0)
                return -1;
            if (c.hache == h && c.mot == mot)
                return c.index;
        }
    }
};

// The store under its own index, seen through the same operations.
struct Propre {
    noyau::ListeMots liste;
    std::int32_t Nombre() const noexcept { return liste.Nombre(); }
    std::int32_t ChercheOuAjoute(std::string_view mot) { return liste.ChercheOuAjoute(mot, true); }
    void SupprimeIndices(std::vector<std::int32_t> indices) { liste.SupprimeIndices(std::move(indices)); }
    std::string_view Item(std::int32_t i) const { return liste.Item(i); }
};
using Std = MagasinVues<IndexStd>;
using Plat = MagasinVues<IndexPlat>;

// Words as the generator makes them: 1 to 12 lower-case letters, short ones more often. n distinct words
// are drawn, then the stream asks for each twice, in shuffled order.
struct Donnees {
    std::vector<std::string> mots;
    std::vector<std::uint32_t> flux; // indices into mots
};
const Donnees& DonneesDe(std::size_t n) {
    static std::unordered_map<std::size_t, Donnees> cache;
    Donnees& d = cache[n];
    if (!d.mots.empty())
        return d;
    std::mt19937 gen(static_cast<std::uint32_t>(n));
    std::unordered_map<std::string, bool> vus;
    while (d.mots.size() < n) {
        std::string m(1 + std::min<std::uint32_t>(gen() % 8, gen() % 12), ' ');
        for (char& c : m)
            c = static_cast<char>('a' + gen() % 26);
        if (vus.emplace(m, true).second)
            d.mots.push_back(std::move(m));
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        d.flux.push_back(i);
        d.flux.push_back(i);
    }
    std::shuffle(d.flux.begin(), d.flux.end(), gen);
    return d;
}

template <typename Magasin> void Remplit(Magasin& m, const Donnees& d) {
    for (const std::uint32_t i : d.flux)
        benchmark::DoNotOptimize(m.ChercheOuAjoute(d.mots[i]));
}

std::vector<std::int32_t> Courts(const Propre& p, std::size_t longueur) {
    std::vector<std::int32_t> indices;
    for (std::int32_t i = 0; i < p.Nombre(); ++i)
        if (p.Item(i).size() < longueur)
            indices.push_back(i);
    return indices;
}

// The three stores on the same operations must give the same answers.
void VerifieAccord(const Donnees& d) {
    Propre p;
    Std s;
    Plat f;
    const auto compare = [&](std::string_view mot) {
        const std::int32_t a = p.ChercheOuAjoute(mot);
        const std::int32_t b = s.ChercheOuAjoute(mot);
        const std::int32_t c = f.ChercheOuAjoute(mot);
        if (b != a || c != a) {
            std::fprintf(stderr, "les index ne s'accordent pas sur %.*s : %d, %d, %d\n",
                         static_cast<int>(mot.size()), mot.data(), a, b, c);
            std::abort();
        }
    };
    for (std::size_t k = 0; k < d.flux.size() / 2; ++k)
        compare(d.mots[d.flux[k]]);
    const std::vector<std::int32_t> courts = Courts(p, 4);
    p.SupprimeIndices(courts);
    s.SupprimeIndices(courts);
    f.SupprimeIndices(courts);
    for (std::size_t k = d.flux.size() / 2; k < d.flux.size(); ++k)
        compare(d.mots[d.flux[k]]);
}

// Find-or-add: the stream of 2n look-ups (half add, half find) into an empty store.
template <typename Magasin> void BM_ChercheOuAjoute(benchmark::State& state) {
    const Donnees& d = DonneesDe(static_cast<std::size_t>(state.range(0)));
    if (state.thread_index() == 0 && std::is_same_v<Magasin, Propre>)
        VerifieAccord(d);
    for (auto _ : state) {
        Magasin m;
        Remplit(m, d);
        benchmark::DoNotOptimize(m.Nombre());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(d.flux.size()));
}

// One word deleted from a full store, then the next find-or-add, which pays for the deletion.
template <typename Magasin> void BM_Supprime(benchmark::State& state) {
    const Donnees& d = DonneesDe(static_cast<std::size_t>(state.range(0)));
    Magasin m;
    Remplit(m, d);
    std::size_t k = 0;
    for (auto _ : state) {
        m.SupprimeIndices({m.Nombre() / 2});
        benchmark::DoNotOptimize(m.ChercheOuAjoute(d.mots[d.flux[k++ % d.flux.size()]]));
    }
}

// Every word under four letters removed, then one find-or-add.
template <typename Magasin> void BM_Purge(benchmark::State& state) {
    const Donnees& d = DonneesDe(static_cast<std::size_t>(state.range(0)));
    Propre modele;
    Remplit(modele, d);
    const std::vector<std::int32_t> courts = Courts(modele, 4);
    for (auto _ : state) {
        state.PauseTiming();
        Magasin m;
        Remplit(m, d);
        state.ResumeTiming();
        m.SupprimeIndices(courts);
        benchmark::DoNotOptimize(m.ChercheOuAjoute(d.mots[0]));
    }
    state.counters["supprimes"] = static_cast<double>(courts.size());
}

} // namespace

#define PAR_TAILLE(bm) bm->Arg(200'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond)
PAR_TAILLE(BENCHMARK_TEMPLATE(BM_ChercheOuAjoute, Propre));
PAR_TAILLE(BENCHMARK_TEMPLATE(BM_ChercheOuAjoute, Std));
PAR_TAILLE(BENCHMARK_TEMPLATE(BM_ChercheOuAjoute, Plat));
PAR_TAILLE(BENCHMARK_TEMPLATE(BM_Supprime, Propre));
PAR_TAILLE(BENCHMARK_TEMPLATE(BM_Supprime, Std));
PAR_TAILLE(BENCHMARK_TEMPLATE(BM_Supprime, Plat));
PAR_TAILLE(BENCHMARK_TEMPLATE(BM_Purge, Propre))->Iterations(3);
PAR_TAILLE(BENCHMARK_TEMPLATE(BM_Purge, Std))->Iterations(3);
PAR_TAILLE(BENCHMARK_TEMPLATE(BM_Purge, Plat))->Iterations(3);

BENCHMARK_MAIN();
