// SPDX-License-Identifier: GPL-3.0-or-later
// The walk of a higher order (--ordre K): steps per second (each from a random start) and the index's
// set-up, on a book. The book is
// the file named by FARIBOLEUR_LIVRE (UTF-8 or 8-bit) when set, otherwise 3.4 MB of the words of the
// example text drawn with Zipf-like weights (fewer distinct contexts than a real book: a kinder case).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "noyau/encodage.h"
#include "noyau/generateur.h"
#include "noyau/generateurlarge.h"
#include "noyau/ordre.h"
#include "noyau/texte.h"

namespace {

noyau::PageCodes g_pageLivre; // the book's page, set with it

const std::string& Livre() {
    static const std::string texte = [] {
        const char* nom = std::getenv("FARIBOLEUR_LIVRE");
        std::ifstream f(nom ? nom : FARIBOLEUR_SOURCE_DIR "/exemples/exemple.txt", std::ios::binary);
        std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        noyau::TexteLu lu = noyau::LitTexte(std::move(octets));
        g_pageLivre = lu.forme.page;
        std::string t = std::move(lu.texte);
        if (nom)
            return t;
        const std::vector<std::string_view> mots = noyau::Mots(t);
        std::vector<double> poids;
        for (std::size_t i = 0; i < mots.size(); ++i)
            poids.push_back(1.0 / static_cast<double>(i % 50 + 1));
        std::discrete_distribution<std::size_t> tirage(poids.begin(), poids.end());
        std::mt19937 gen(2026);
        std::string livre;
        while (livre.size() < 3'400'000) {
            livre += mots[tirage(gen)];
            livre += gen() % 12 == 0 ? ". " : " ";
        }
        return livre;
    }();
    return texte;
}

// A walk of a higher order comes round to a start it has seen within a few hundred steps, where its
// tables would stay in the cache: each step here starts from a random position of the book, as the runs
// from --hasard do, so that the measure is that of a step anywhere in the book.
const std::vector<std::int32_t>& Departs() {
    static const std::vector<std::int32_t> departs = [] {
        std::mt19937 gen(7);
        std::vector<std::int32_t> v(1 << 20);
        for (std::int32_t& p : v)
            p = 1 + static_cast<std::int32_t>(gen() % Livre().size());
        return v;
    }();
    return departs;
}

// Steps from random starts; the window's own step for comparison.
void BM_Ordre_Pas(benchmark::State& state) {
    const int ordre = static_cast<int>(state.range(0));
    const std::string& livre = Livre();
    const noyau::IndexOrdre index(livre, ordre);
    const std::vector<std::int32_t>& departs = Departs();
    noyau::EtatGenerateur etat;
    noyau::GenerateurOrdre generateur(index);
    std::size_t i = 0;
    for (auto _ : state) {
        etat.Position = departs[i++ & (departs.size() - 1)];
        const noyau::PasGenere pas = generateur.Pas(etat);
        benchmark::DoNotOptimize(pas.hache);
    }
    state.counters["pas/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["octets_tenus"] = static_cast<double>(index.OctetsTenus());
    state.counters["livre"] = static_cast<double>(livre.size());
}
BENCHMARK(BM_Ordre_Pas)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(8);

// The same from random word starts, where --mots jumps: the word start is then part of the context of
// the first K - 1 moves (order 1 is the walk of the window, for comparison).
const std::vector<std::int32_t>& DebutsDeMots() {
    static const std::vector<std::int32_t> debuts = [] {
        const std::string& livre = Livre();
        std::vector<std::int32_t> v;
        for (const std::int32_t p : Departs()) {
            std::int32_t q = p;
            while (q > 1 && !noyau::EstSeparateur(livre[static_cast<std::size_t>(q - 2)]))
                --q;
            v.push_back(q);
        }
        return v;
    }();
    return debuts;
}

void BM_Ordre_PasDebutDeMot(benchmark::State& state) {
    const int ordre = static_cast<int>(state.range(0));
    const noyau::IndexOrdre index(Livre(), ordre);
    const std::vector<std::int32_t>& debuts = DebutsDeMots();
    noyau::EtatGenerateur etat;
    noyau::GenerateurOrdre generateur(index);
    std::size_t i = 0;
    for (auto _ : state) {
        etat.Position = debuts[i++ & (debuts.size() - 1)];
        const noyau::PasGenere pas = generateur.Pas(etat);
        benchmark::DoNotOptimize(pas.hache);
    }
    state.counters["pas/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Ordre_PasDebutDeMot)->Arg(1)->Arg(3)->Arg(4);

void BM_Ordre_PasFenetre(benchmark::State& state) {
    const std::string& livre = Livre();
    const std::vector<std::int32_t>& departs = Departs();
    noyau::Generateur generateur;
    noyau::EtatGenerateur etat;
    generateur.Pas(livre, 0, etat);
    std::size_t i = 0;
    for (auto _ : state) {
        etat.Position = departs[i++ & (departs.size() - 1)];
        const noyau::PasGenere pas = generateur.Pas(livre, 0, etat);
        benchmark::DoNotOptimize(pas.hache);
    }
    state.counters["pas/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Ordre_PasFenetre);

// The walk on code points (here by --casse unicode, as for a text beyond every page), with its index on
// characters above order 1.
void BM_Ordre_PasLarge(benchmark::State& state) {
    const std::string& livre = Livre();
    noyau::GenerateurLarge generateur;
    generateur.Suit(livre, g_pageLivre, noyau::Casse::Unicode, static_cast<int>(state.range(0)));
    const std::vector<std::int32_t>& departs = Departs();
    std::size_t i = 0;
    for (auto _ : state) {
        const noyau::PasLarge pas = generateur.Pas(departs[i++ & (departs.size() - 1)]);
        benchmark::DoNotOptimize(pas.longueur);
    }
    state.counters["pas/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Ordre_PasLarge)->Arg(1)->Arg(3);

void BM_Ordre_Index(benchmark::State& state) {
    const std::string& livre = Livre();
    for (auto _ : state) {
        const noyau::IndexOrdre index(livre, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(index.OctetsTenus());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(livre.size()));
}
BENCHMARK(BM_Ordre_Index)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
