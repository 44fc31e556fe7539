// SPDX-License-Identifier: GPL-3.0-or-later
// Statistics of pseudowords against a lexicon of a language's size (--stats): items per second with every
// statistic, and OLD20 by the trie against the plain loop over every word. The lexicon is Debian's French
// list when installed (wfrench), otherwise 350,000 French-looking words; the items are words of 5 to 8
// letters of the walk over the example text, or over the book named by FARIBOLEUR_LIVRE.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "noyau/caracteres.h"
#include "noyau/encodage.h"
#include "noyau/generateur.h"
#include "noyau/lexique.h"
#include "noyau/statistiques.h"

namespace {

// Times queries on a lexicon index, then the building of such an index. Stats() fills one index,
// from the installed list or from made-up words when Lit gives back an empty string, as it does
// for a file that cannot be opened; Items() walks a text to collect the pseudowords looked up.
// Both keep their result in a local static, and the query benchmarks call them before the timed
// loop, so they share one copy and its preparation stays out of the figures. BM_Stats_Construction
// uses neither and times the constructor.
std::string Lit(const char* nom) {
    std::ifstream f(nom, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

const noyau::Statistiques& Stats() {
    static const noyau::Statistiques stats = [] {
        std::string octets = Lit("/usr/share/dict/french");
        if (octets.empty()) {
            const char* const syllabes[] = {
                "ba",        "ch\xC3\xA9", "de", "fou",        "gra",       "in",        "la",
                "m\xC3\xAA", "ne",         "on", "pr\xC3\xA8", "que",       "ri",        "sa",
                "t\xC3\xA9", "vou",        "xa", "\xC3\xA0",   "\xC5\x93u", "\xC3\xA7on"};
            // The number is written in base 20, one syllable per digit, lowest digit first: 49
            // gives digit 9 then digit 2, hence "onde", and being a multiple of 7 it ends up as
            // "ondes". The made-up lexicon is thus the same on each run.
            for (int i = 0; i < 350000; ++i) {
                std::uint32_t v = static_cast<std::uint32_t>(i);
                // Tested at the end so that 0 still yields a syllable, "ba", and not an empty
                // line.
                do {
                    octets += syllabes[v % 20];
                    v /= 20;
                } while (v != 0);
                octets += i % 7 == 0 ? "s\n" : "\n";
            }
        }
        noyau::Lexique lexique;
        lexique.AjouteLignes(noyau::LitTexte(std::move(octets)).texte);
        return noyau::Statistiques(lexique.Mots());
    }();
    return stats;
}

const std::vector<std::u32string>& Items() {
    static const std::vector<std::u32string> items = [] {
        const char* nom = std::getenv("FARIBOLEUR_LIVRE");
        const std::string texte =
            noyau::LitTexte(Lit(nom ? nom : FARIBOLEUR_SOURCE_DIR "/exemples/exemple.txt")).texte;
        noyau::Generateur generateur;
        noyau::EtatGenerateur etat;
        std::vector<std::u32string> v;
        const noyau::Pli pli;
        // 1000 words are enough; the bound on steps ends the walk over a text that yields few
        // words of the right length.
        for (int pas = 0; pas < 200000 && v.size() < 1000; ++pas) {
            const noyau::PasGenere p = generateur.Pas(texte, 0, etat);
            etat.Position = p.Position;
            if (p.mot.size() >= 5 && p.mot.size() <= 8)
                v.push_back(pli(noyau::CaracteresDe(p.mot)));
        }
        return v;
    }();
    return items;
}

void BM_Stats_Completes(benchmark::State& state) {
    const noyau::Statistiques& stats = Stats();
    const std::vector<std::u32string>& items = Items();
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps to the first item after the last, so the library may choose any number
        // of iterations.
        const noyau::StatsMot s = stats.Calcule(items[i++ % items.size()]);
        benchmark::DoNotOptimize(s.old20);
    }
    state.counters["mots/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["lexique"] = static_cast<double>(stats.Nombre());
}
BENCHMARK(BM_Stats_Completes);

void BM_Stats_Old20Trie(benchmark::State& state) {
    const noyau::Statistiques& stats = Stats();
    const std::vector<std::u32string>& items = Items();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(stats.Old20(items[i++ % items.size()]));
    state.counters["mots/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Stats_Old20Trie);

void BM_Stats_Old20Naif(benchmark::State& state) {
    const noyau::Statistiques& stats = Stats();
    const std::vector<std::u32string>& items = Items();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(stats.Old20Naif(items[i++ % items.size()]));
    state.counters["mots/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Stats_Old20Naif)->Unit(benchmark::kMillisecond);

void BM_Stats_Construction(benchmark::State& state) {
    std::string octets = Lit("/usr/share/dict/french");
    noyau::Lexique lexique;
    lexique.AjouteLignes(noyau::LitTexte(std::move(octets)).texte);
    const std::vector<std::u32string> mots = lexique.Mots();
    // The list is read and copied out before the loop; the time covers the constructor and also
    // the destructor, as the index dies with each iteration.
    for (auto _ : state) {
        const noyau::Statistiques stats(mots);
        benchmark::DoNotOptimize(stats.Nombre());
    }
}
BENCHMARK(BM_Stats_Construction)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
