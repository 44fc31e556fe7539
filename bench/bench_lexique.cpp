// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a lexicon of the size of a language's word list, and looking words up in it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "noyau/encodage.h"
#include "noyau/lexique.h"

namespace {

// 350,000 distinct French-looking words, UTF-8 with accents, one a line (LF): the shape of Debian's
// wfrench list, without depending on it.
const std::string& LexiqueUtf8() {
    static const std::string texte = [] {
        const char* const syllabes[] = {"ba",         "ch\xC3\xA9", "de",        "fou",       "gra",
                                        "in",         "la",         "m\xC3\xAA", "ne",        "on",
                                        "pr\xC3\xA8", "que",        "ri",        "sa",        "t\xC3\xA9",
                                        "vou",        "xa",         "\xC3\xA0",  "\xC5\x93u", "\xC3\xA7on"};
        std::string t;
        std::uint32_t n = 0;
        for (int i = 0; i < 350000; ++i, n += 2654435761u) {
            std::uint32_t v = static_cast<std::uint32_t>(i);
            do {
                t += syllabes[v % 20];
                v /= 20;
            } while (v != 0);
            t += i % 7 == 0 ? "s\n" : "\n"; // a suffix on some, as a list of forms has
        }
        return t;
    }();
    return texte;
}

void Charge(benchmark::State& state, const std::string& octets) {
    std::size_t nombre = 0, memoire = 0;
    for (auto _ : state) {
        noyau::Lexique lexique;
        lexique.AjouteLignes(noyau::LitTexte(octets).texte);
        nombre = lexique.Nombre();
        memoire = lexique.Memoire();
        benchmark::DoNotOptimize(nombre);
    }
    state.counters["mots"] = static_cast<double>(nombre);
    state.counters["octets_tenus"] = static_cast<double>(memoire);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(octets.size()));
}

void BM_Lexique_Chargement(benchmark::State& state) {
    Charge(state, LexiqueUtf8());
}

// The real list when it is installed (Debian: wfrench).
void BM_Lexique_ChargementWfrench(benchmark::State& state) {
    std::ifstream f("/usr/share/dict/french", std::ios::binary);
    if (!f) {
        state.SkipWithError("/usr/share/dict/french absent (paquet wfrench)");
        return;
    }
    const std::string octets{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    Charge(state, octets);
}

void BM_Lexique_Recherche(benchmark::State& state) {
    noyau::Lexique lexique;
    lexique.AjouteLignes(noyau::LitTexte(LexiqueUtf8()).texte);
    // Half present (taken from the list), half absent (the same with a letter changed).
    std::vector<std::string> mots;
    std::mt19937 gen(7);
    const std::string texte = noyau::LitTexte(LexiqueUtf8()).texte;
    for (std::size_t debut = 0; debut < texte.size() && mots.size() < 4096;) {
        const std::size_t fin = texte.find("\r\n", debut);
        std::string m = texte.substr(debut, fin - debut);
        if (gen() % 2 == 0)
            m.back() = 'z';
        mots.push_back(std::move(m));
        debut = fin + 2 + (gen() % 64) * 10;
    }
    std::size_t i = 0, trouves = 0;
    for (auto _ : state) {
        trouves += lexique.Contient(mots[i++ % mots.size()]);
        benchmark::DoNotOptimize(trouves);
    }
}

} // namespace

BENCHMARK(BM_Lexique_Chargement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lexique_ChargementWfrench)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lexique_Recherche);

BENCHMARK_MAIN();
