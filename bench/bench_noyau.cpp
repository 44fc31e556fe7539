// SPDX-License-Identifier: GPL-3.0-or-later
// The core against the probe-by-probe baseline, on a French-like text and on a text where letters are
// rare; table build and word shuffle on 5 MB; the UTF-8 detection and conversion on the pane's 16 MiB;
// saving and reading a 16 MiB text file. Then the core against the bare walk (tests/soutien/marchenue.h), the
// ratio of their times as the counter "rapport": small texts, worst cases, set-up from a file, memory per
// text byte, the step after an edit of a 16 MiB text, and the word list's share of a step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "noyau/aleatoire.h"
#include "noyau/encodage.h"
#include "noyau/fichiertexte.h"
#include "noyau/generateur.h"
#include "noyau/listemots.h"
#include "noyau/melange.h"
#include "noyau/texte.h"
#include "soutien/marchenue.h"
#include "soutien/reference.h"

namespace {

constexpr std::size_t CinqMo = 5u << 20;

// Common French words (Windows-1252), drawn with Zipf-like weights into sentences and CR LF lines.
const std::string& TexteFrancais() {
    static const std::string texte = [] {
        // Windows-1252 (octal escapes); split at blanks below.
        const std::string_view liste =
            "de la le et les des en un du une que est pour qui dans a par plus pas au sur ne se il ce sont "
            "elle nous vous mais avec son tout comme on ou leur deux \351t\351 fait temps ann\351e monde "
            "jour homme femme enfant maison chemin rivi\350re for\352t soleil lune nuit matin soir ville "
            "pays \351cole libert\351 v\351rit\351 beaut\351 id\351e pens\351e fen\352tre ch\342teau "
            "h\364tel o\371 d\351j\340 apr\350s tr\350s fran\347ais gar\347on No\353l na\357f aujourd'hui "
            "peut-\352tre quelqu'un grand petit nouveau vieux beau bon mauvais heureux triste rouge vert "
            "bleu blanc noir parler marcher regarder \351couter chanter dormir manger boire penser savoir "
            "pouvoir vouloir devoir prendre donner venir aller voir faire dire Paris Marseille Loire "
            "Bretagne chat chien oiseau arbre fleur pierre eau feu vent terre ciel mer montagne vall\351e "
            "campagne jardin livre lettre mot phrase histoire souvenir r\352ve voyage bateau train";
        std::vector<std::string> vocabulaire;
        for (std::size_t debut = 0; debut < liste.size();) {
            const std::size_t fin = std::min(liste.find(' ', debut), liste.size());
            vocabulaire.emplace_back(liste.substr(debut, fin - debut));
            debut = fin + 1;
        }
        std::mt19937 gen(1985);
        std::vector<double> poids;
        for (std::size_t i = 0; i < vocabulaire.size(); ++i)
            poids.push_back(1.0 / static_cast<double>(i + 1));
        std::discrete_distribution<std::size_t> mot(poids.begin(), poids.end());
        std::string t;
        t.reserve(CinqMo + 200);
        std::size_t ligne = 0, phrase = 0;
        while (t.size() < CinqMo) {
            std::string m = vocabulaire[mot(gen)];
            if (phrase == 0)
                m[0] = noyau::Majuscule(m[0]);
            t += m;
            ++phrase;
            ligne += m.size() + 1;
            if (phrase > 6 + gen() % 14) {
                t += gen() % 5 == 0 ? "\xA0!" : ".";
                phrase = 0;
            } else if (gen() % 9 == 0) {
                t += ",";
            }
            if (ligne > 70) {
                t += gen() % 12 == 0 ? "\r\n\r\n" : "\r\n";
                ligne = 0;
            } else {
                t += ' ';
            }
        }
        t.resize(CinqMo);
        return t;
    }();
    return texte;
}

// The 26 letters once each, then blanks: every search of the baseline crosses the whole text.
const std::string& TexteLettresRares() {
    static const std::string texte = "abcdefghijklmnopqrstuvwxyz" + std::string(CinqMo, ' ');
    return texte;
}

// One step as the window does it, then its word into the list.
template <typename Pas> void Marche(benchmark::State& state, const std::string& texte, Pas pas) {
    noyau::EtatGenerateur etat;
    noyau::ListeMots liste;
    std::int64_t lettres = 0;
    for (auto _ : state) {
        pas(etat);
        if (noyau::MotALister(etat))
            benchmark::DoNotOptimize(liste.ChercheOuAjoute(noyau::EnMinuscules(etat.MotCourant), true));
        lettres += static_cast<std::int64_t>(etat.MotCourant.size());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["mots_listes"] = static_cast<double>(liste.Nombre());
    state.counters["lettres_par_mot"] =
        static_cast<double>(lettres) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.SetLabel(std::to_string(texte.size()) + " octets");
}

void Noyau(benchmark::State& state, const std::string& texte) {
    noyau::Generateur generateur;
    Marche(state, texte,
           [&](noyau::EtatGenerateur& e) { e.Position = generateur.Pas(texte, 0, e).Position; });
}

void Reference(benchmark::State& state, const std::string& texte) {
    Marche(state, texte, [&](noyau::EtatGenerateur& e) { reference::PasLitteral(texte, e); });
}

void BM_Pas_Francais_Noyau(benchmark::State& state) {
    Noyau(state, TexteFrancais());
}
void BM_Pas_Francais_Reference(benchmark::State& state) {
    Reference(state, TexteFrancais());
}
void BM_Pas_LettresRares_Noyau(benchmark::State& state) {
    Noyau(state, TexteLettresRares());
}
void BM_Pas_LettresRares_Reference(benchmark::State& state) {
    Reference(state, TexteLettresRares());
}

void BM_Tables(benchmark::State& state) {
    const std::string& texte = TexteFrancais();
    for (auto _ : state) {
        noyau::TablesTexte tables(texte);
        tables.ConstruitTout();
        benchmark::DoNotOptimize(tables);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(texte.size()));
}

void BM_Melange(benchmark::State& state) {
    const std::string& texte = TexteFrancais();
    noyau::Aleatoire hasard(7);
    const noyau::Tirage tirage = [&hasard](std::int32_t n) { return hasard.Tire(n); };
    std::string motCourant;
    std::size_t mots = 0;
    for (auto _ : state) {
        const std::string melange = noyau::MelangeMots(texte, tirage, motCourant);
        mots = noyau::Mots(melange).size();
        benchmark::DoNotOptimize(melange.data());
    }
    state.counters["mots"] = static_cast<double>(mots);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(texte.size()));
}

// The French text in UTF-8, repeated to the pane's capacity in bytes.
const std::string& FrancaisUtf8SeizeMio() {
    static const std::string texte = [] {
        constexpr std::size_t SeizeMio = 16u << 20;
        const std::string un = noyau::EnUtf8(TexteFrancais());
        std::string t;
        t.reserve(SeizeMio + un.size());
        while (t.size() < SeizeMio)
            t += un;
        t.resize(SeizeMio);
        // Not inside a multi-byte sequence.
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0x80))
            t.pop_back();
        return t;
    }();
    return texte;
}

// --- Against the bare walk ---

// Processor time of this thread, in seconds: on a shared machine the wall clock measures the neighbours.
double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The mean processor time of a few runs of f, in seconds.
template <typename F> double Chrono(F f, int fois = 5) {
    const double debut = Cpu();
    for (int i = 0; i < fois; ++i)
        f();
    return (Cpu() - debut) / fois;
}

// The command line's run: the generator on texte, n steps, each listed word into the list.
std::int32_t MarcheNoyau(std::string_view texte, int n) {
    noyau::Generateur generateur;
    noyau::ListeMots liste;
    noyau::EtatGenerateur e;
    for (int i = 0; i < n; ++i) {
        const noyau::PasGenere pas = generateur.Pas(texte, 0, e);
        e.Position = pas.Position;
        if (pas.aLister)
            liste.ChercheOuAjoute(pas.mot, pas.hache);
    }
    return liste.Nombre();
}

// The bare walk's run: its table, then n words written out one per line.
std::size_t MarcheNueN(std::string_view texte, int n) {
    const reference::MarcheNue marche(texte);
    std::string sortie;
    char mot[128];
    std::int32_t position = 1;
    for (int i = 0; i < n; ++i) {
        sortie.append(mot, marche.Pas(position, mot));
        sortie += '\n';
    }
    return sortie.size();
}

// Both walks must give the same words and positions.
void VerifieMarches(std::string_view texte, int n) {
    const reference::MarcheNue marche(texte);
    noyau::Generateur generateur;
    noyau::EtatGenerateur e;
    char mot[128];
    std::int32_t position = 1;
    for (int i = 0; i < n; ++i) {
        const std::size_t longueur = marche.Pas(position, mot);
        e.Position = generateur.Pas(texte, 0, e).Position;
        if (std::string_view(mot, longueur) != e.MotCourant || position != e.Position) {
            std::fprintf(stderr, "la marche nue et le générateur divergent au pas %d\n", i);
            std::abort();
        }
    }
}

// Runs the bare walk and the case in turn at each iteration, each timed on its own: both see the same load
// on a shared machine and the same state of the caches. The case's time is the iteration's (manual time);
// the counter "rapport" is case / bare walk, "nue_ms" the bare walk's mean.
template <typename N, typename F> double Rapport(benchmark::State& state, N nue, F cas) {
    double tNue = 0, tCas = 0;
    for (auto _ : state) {
        const double a = Cpu();
        nue();
        const double b = Cpu();
        cas();
        const double c = Cpu();
        tNue += b - a;
        tCas += c - b;
        state.SetIterationTime(c - b);
    }
    state.counters["nue_ms"] = tNue / static_cast<double>(state.iterations()) * 1e3;
    state.counters["rapport"] = tCas / tNue;
    return tCas / static_cast<double>(state.iterations());
}

void Comparaison(benchmark::State& state, const std::string& texte, int pas) {
    VerifieMarches(texte, pas);
    Rapport(
        state, [&] { benchmark::DoNotOptimize(MarcheNueN(texte, pas)); },
        [&] { benchmark::DoNotOptimize(MarcheNoyau(texte, pas)); });
    state.counters["pas"] = pas;
    state.SetLabel(std::to_string(texte.size()) + " octets");
}

// Texts that fit in the cache: set-up and 1,000 steps.
void BM_PetitTexte(benchmark::State& state) {
    Comparaison(state, TexteFrancais().substr(0, static_cast<std::size_t>(state.range(0))), 1000);
}

// Worst cases, 100 steps (the command line's default): every letter once, or one letter, then 5 MiB of
// blanks. Five iterations: the bare walk crosses the blanks probe by probe.
void BM_PireCas_26Lettres(benchmark::State& state) {
    Comparaison(state, TexteLettresRares(), 100);
}
void BM_PireCas_UneLettre(benchmark::State& state) {
    static const std::string texte = "a" + std::string(CinqMo, ' ');
    Comparaison(state, texte, 100);
}

// Set-up: read a 5 MB file, then the first step (which builds what it needs); counter ms_par_Mo.
void BM_MiseEnRoute(benchmark::State& state) {
    const std::string& texte = TexteFrancais();
    const std::string nom =
        (std::filesystem::temp_directory_path() / "fariboleur_bench_mise_en_route.txt").string();
    noyau::EcritFichier(nom, texte);
    const auto nue = [&] {
        std::FILE* f = std::fopen(nom.c_str(), "rb");
        std::string brut(texte.size(), '\0');
        const std::size_t lus = std::fread(brut.data(), 1, brut.size(), f);
        std::fclose(f);
        brut.resize(lus);
        benchmark::DoNotOptimize(MarcheNueN(brut, 1));
    };
    const double cas =
        Rapport(state, nue, [&] { benchmark::DoNotOptimize(MarcheNoyau(noyau::LitFichierTexte(nom), 1)); });
    state.counters["ms_par_Mo"] = cas * 1e3 / (static_cast<double>(texte.size()) / 1e6);
    std::filesystem::remove(nom);
}

// Memory held per text byte after 100,000 steps on 5 MB: the text, the generator's copy and its tables.
void BM_Memoire(benchmark::State& state) {
    const std::string& texte = TexteFrancais();
    for (auto _ : state) {
        noyau::Generateur generateur;
        noyau::EtatGenerateur e;
        for (int i = 0; i < 100000; ++i)
            e.Position = generateur.Pas(texte, 0, e).Position;
        state.counters["octets_par_octet"] =
            static_cast<double>(texte.size() + generateur.Tables().OctetsTenus()) /
            static_cast<double>(texte.size());
        state.counters["blocs_construits"] = static_cast<double>(generateur.Tables().BlocsConstruits());
    }
    const reference::MarcheNue marche(texte);
    state.counters["nue_octets_par_octet"] =
        static_cast<double>(texte.size() + marche.Octets()) / static_cast<double>(texte.size());
}

// A 16 MiB text as the window's pane holds it.
const std::string& Texte16Mio() {
    static const std::string texte = [] {
        std::string t;
        while (t.size() < (16u << 20))
            t += TexteFrancais();
        t.resize(16u << 20);
        return t;
    }();
    return texte;
}

void Octets(benchmark::State& state, const std::string& texte) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(texte.size()));
    state.SetLabel(std::to_string(texte.size()) + " octets");
}

void BM_Detection_Utf8(benchmark::State& state) {
    const std::string& texte = FrancaisUtf8SeizeMio();
    for (auto _ : state)
        benchmark::DoNotOptimize(noyau::DetecteForme(texte));
    Octets(state, texte);
}

// The longest road to "8-bit": a UTF-8 text whose last byte is not.
void BM_Detection_Utf8InvalideEnFin(benchmark::State& state) {
    const std::string texte = FrancaisUtf8SeizeMio() + "\xE9";
    for (auto _ : state)
        benchmark::DoNotOptimize(noyau::DetecteForme(texte));
    Octets(state, texte);
}

// Detection, conversion and the reading rules: what the open command does with the bytes.
void BM_LitTexte_Utf8(benchmark::State& state) {
    const std::string& texte = FrancaisUtf8SeizeMio();
    for (auto _ : state)
        benchmark::DoNotOptimize(noyau::LitTexte(texte).texte.data());
    Octets(state, texte);
}

void BM_LitTexte_8Bits(benchmark::State& state) {
    const std::string texte = noyau::LitTexte(FrancaisUtf8SeizeMio()).texte;
    for (auto _ : state)
        benchmark::DoNotOptimize(noyau::LitTexte(texte).texte.data());
    Octets(state, texte);
}

// The save back to UTF-8.
void BM_TexteEnForme_Utf8(benchmark::State& state) {
    const noyau::TexteLu lu = noyau::LitTexte(FrancaisUtf8SeizeMio());
    for (auto _ : state)
        benchmark::DoNotOptimize(noyau::TexteEnForme(lu.texte, lu.forme).data());
    Octets(state, lu.texte);
}

// Replacing an existing file, as the window's save commands do: the cost is the write and its syncs.
void BM_Sauve16Mio(benchmark::State& state) {
    const std::filesystem::path dossier = std::filesystem::temp_directory_path() / "bench_fariboleur_sauve";
    std::filesystem::create_directories(dossier);
    const std::string nom = (dossier / "texte.txt").string();
    const std::string texte(16u << 20, 'a');
    noyau::EcritFichier(nom, "ancien");
    for (auto _ : state)
        noyau::EcritFichier(nom, texte);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(texte.size()));
    std::filesystem::remove_all(dossier);
}

// The step right after a one-character edit at a random place of 16 MiB, the tables warm from 10,000
// steps before: replace (same length) or insert then delete (the length changes). Counter croissance:
// bytes held after the edits minus before them.
void ApresEdition(benchmark::State& state, bool changeLongueur) {
    std::string texte = Texte16Mio();
    noyau::Generateur generateur;
    noyau::EtatGenerateur e;
    std::uint64_t version = 0;
    for (int i = 0; i < 10000; ++i)
        e.Position = generateur.Pas(texte, version, e).Position;
    const std::size_t avant = generateur.Tables().OctetsTenus();
    std::mt19937 gen(4);
    const double nue = Chrono([&] { benchmark::DoNotOptimize(MarcheNueN(texte, 1)); }, 3);
    bool insere = true;
    double pas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t ou = gen() % texte.size();
        if (!changeLongueur)
            texte[ou] = static_cast<char>('a' + gen() % 26);
        else if (insere)
            texte.insert(ou, 1, 'x');
        else
            texte.erase(ou, 1);
        insere = !insere;
        ++version;
        state.ResumeTiming();
        const double debut = Cpu();
        e.Position = generateur.Pas(texte, version, e).Position;
        pas += Cpu() - debut;
    }
    state.counters["nue_ms"] = nue * 1e3;
    state.counters["rapport"] = pas / static_cast<double>(state.iterations()) / nue;
    state.counters["croissance"] =
        static_cast<double>(generateur.Tables().OctetsTenus()) - static_cast<double>(avant);
}
void BM_PasApresEdition_Remplace(benchmark::State& state) {
    ApresEdition(state, false);
}
void BM_PasApresEdition_InsereOte(benchmark::State& state) {
    ApresEdition(state, true);
}

// The word list's share of a step on 16 KB: the word lower-cased into a new string then hashed and looked
// up, as before, or looked up as the view the step gives, lower-cased and hashed in one pass (the word is
// copied only when it is added).
void BM_ListeMots16K_Copie(benchmark::State& state) {
    const std::string texte = TexteFrancais().substr(0, 16 << 10);
    noyau::Generateur generateur;
    noyau::ListeMots liste;
    noyau::EtatGenerateur e;
    for (auto _ : state) {
        e.Position = generateur.Pas(texte, 0, e).Position;
        benchmark::DoNotOptimize(liste.ChercheOuAjoute(noyau::EnMinuscules(e.MotCourant), true));
    }
}
void BM_ListeMots16K_Vue(benchmark::State& state) {
    const std::string texte = TexteFrancais().substr(0, 16 << 10);
    noyau::Generateur generateur;
    noyau::ListeMots liste;
    noyau::EtatGenerateur e;
    for (auto _ : state) {
        const noyau::PasGenere pas = generateur.Pas(texte, 0, e);
        e.Position = pas.Position;
        benchmark::DoNotOptimize(liste.ChercheOuAjoute(pas.mot, pas.hache));
    }
}

} // namespace

BENCHMARK(BM_PetitTexte)->Arg(16 << 10)->Arg(272 << 10)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_PireCas_26Lettres)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PireCas_UneLettre)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_MiseEnRoute)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Memoire)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PasApresEdition_Remplace)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_PasApresEdition_InsereOte)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_ListeMots16K_Copie);
BENCHMARK(BM_ListeMots16K_Vue);
BENCHMARK(BM_Pas_Francais_Noyau);
BENCHMARK(BM_Pas_Francais_Reference);
BENCHMARK(BM_Pas_LettresRares_Noyau);
BENCHMARK(BM_Pas_LettresRares_Reference)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Melange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detection_Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detection_Utf8InvalideEnFin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LitTexte_Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LitTexte_8Bits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexteEnForme_Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sauve16Mio)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
