// SPDX-License-Identifier: GPL-3.0-or-later
// Texts in other scripts: a Russian book against a French one of the same size in UTF-8 (steps per second
// and set-up per MB), a Chinese text on the walk on code points; and the two worst cases of the step and a
// book of 64 MiB in steady state, per step, beside the bare walk (both set up before the timing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "noyau/encodage.h"
#include "noyau/generateur.h"
#include "noyau/generateurlarge.h"
#include "noyau/listemots.h"
#include "noyau/pagecodes.h"
#include "soutien/marchenue.h"

namespace {

constexpr std::size_t HuitMo = 8u << 20;

// Words (UTF-8) drawn with Zipf-like weights into sentences and lines, up to taille bytes.
std::string Livre(const std::vector<std::string>& vocabulaire, std::size_t taille, unsigned graine) {
    std::mt19937 gen(graine);
    std::vector<double> poids;
    for (std::size_t i = 0; i < vocabulaire.size(); ++i)
        poids.push_back(1.0 / static_cast<double>(i + 1));
    std::discrete_distribution<std::size_t> mot(poids.begin(), poids.end());
    std::string t;
    std::size_t ligne = 0, phrase = 0;
    while (t.size() < taille) {
        const std::string& m = vocabulaire[mot(gen)];
        t += m;
        ++phrase;
        ligne += m.size() + 1;
        if (phrase > 6 + gen() % 14) {
            t += ".";
            phrase = 0;
        } else if (gen() % 9 == 0) {
            t += ",";
        }
        t += ligne > 70 ? "\n" : " ";
        if (ligne > 70)
            ligne = 0;
    }
    // Cut on a character's start.
    std::size_t fin = taille;
    while (fin > 0 && (static_cast<unsigned char>(t[fin]) & 0xC0) == 0x80)
        --fin;
    t.resize(fin);
    return t;
}

std::vector<std::string> Mots(std::string_view liste) {
    std::vector<std::string> v;
    for (std::size_t debut = 0; debut < liste.size();) {
        const std::size_t fin = std::min(liste.find(' ', debut), liste.size());
        v.emplace_back(liste.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return v;
}

constexpr std::string_view VocabulaireFrancais =
    "de la le et les des en un du une que est pour qui dans a par plus pas au sur ne se il ce sont "
    "elle nous vous mais avec son tout comme on ou leur deux été fait temps année monde jour homme "
    "femme enfant maison chemin rivière forêt soleil lune nuit matin soir ville pays école liberté "
    "vérité beauté idée pensée fenêtre château hôtel où déjà après très français garçon Noël "
    "naïf aujourd'hui peut-être quelqu'un grand petit nouveau vieux beau bon mauvais heureux "
    "triste rouge vert bleu blanc noir parler marcher regarder écouter chanter dormir manger "
    "boire penser savoir pouvoir vouloir devoir prendre donner venir aller voir faire dire Paris "
    "chat chien oiseau arbre fleur pierre eau feu vent terre ciel mer montagne vallée campagne";

const std::string& Francais() {
    static const std::string t = Livre(Mots(VocabulaireFrancais), HuitMo, 1985);
    return t;
}

const std::string& Russe() {
    static const std::string t =
        Livre(Mots("и в не на я что он с как а то это она по но к все его так у же ты из за вы мы бы было "
                   "был от о только меня еще когда уже для вот да мне сказал нет сейчас ничего если или при "
                   "время жизнь день рука глаза человек дом город земля вода небо солнце ночь утро вечер лес "
                   "река дорога друг мать отец брат сестра книга слово мысль дело сердце душа голова лицо "
                   "Москва Россия большой маленький новый старый хороший плохой красный белый черный зеленый "
                   "говорить идти смотреть слушать петь спать есть пить думать знать мочь хотеть дать прийти "
                   "сидеть стоять лежать жить любить видеть понимать помнить работать читать писать ждать"),
              HuitMo, 1985);
    return t;
}

// Classical Chinese lines, as characters drawn among a few thousand, with ASCII commas and stops.
const std::string& Chinois() {
    static const std::string t = [] {
        std::mt19937 gen(618);
        std::vector<double> poids;
        for (int i = 0; i < 3000; ++i)
            poids.push_back(1.0 / static_cast<double>(i + 1));
        std::discrete_distribution<int> caractere(poids.begin(), poids.end());
        std::string s;
        int n = 0;
        while (s.size() < HuitMo) {
            noyau::AjouteUtf8(s, static_cast<char32_t>(0x4E00 + caractere(gen)));
            if (++n % 5 == 0)
                s += n % 10 == 0 ? ". " : ", ";
            if (n % 40 == 0)
                s += "\n";
        }
        return s;
    }();
    return t;
}

double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Steps in steady state: the text read and its tables built first; each iteration a step and its word
// into the list, as the command line does.
void BM_Livre_Pas(benchmark::State& state, const std::string& (*livre)()) {
    const noyau::TexteLu lu = noyau::LitTexte(livre());
    noyau::Generateur generateur;
    noyau::ListeMots liste;
    noyau::EtatGenerateur e;
    for (int i = 0; i < 2000; ++i) // the blocks the walk reaches first
        e.Position = generateur.Pas(lu.texte, 0, e).Position;
    for (auto _ : state) {
        const noyau::PasGenere pas = generateur.Pas(lu.texte, 0, e);
        e.Position = pas.Position;
        if (pas.aLister)
            benchmark::DoNotOptimize(liste.ChercheOuAjoute(pas.mot, pas.hache));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(livre().size()) + " octets UTF-8, " + std::to_string(lu.texte.size()) +
                   " caractères");
}

// Set-up: the UTF-8 bytes read into a text of its page, then every block's tables; counter ms_par_Mo.
void BM_Livre_MiseEnRoute(benchmark::State& state, const std::string& (*livre)()) {
    double total = 0;
    for (auto _ : state) {
        std::string octets = livre();
        const double debut = Cpu();
        const noyau::TexteLu lu = noyau::LitTexte(std::move(octets));
        noyau::TablesTexte tables(lu.texte);
        tables.ConstruitTout();
        const double duree = Cpu() - debut;
        benchmark::DoNotOptimize(tables.OctetsTenus());
        state.SetIterationTime(duree);
        total += duree;
    }
    state.counters["ms_par_Mo"] =
        total / static_cast<double>(state.iterations()) * 1e3 / (static_cast<double>(livre().size()) / 1e6);
}

void BM_Chinois_Pas(benchmark::State& state) {
    const noyau::TexteLu lu = noyau::LitTexte(Chinois());
    noyau::GenerateurLarge generateur;
    generateur.Suit(lu.texte, lu.forme.page);
    noyau::ListeMots liste;
    std::int32_t position = 1;
    for (auto _ : state) {
        const noyau::PasLarge pas = generateur.Pas(position);
        position = pas.Position;
        benchmark::DoNotOptimize(liste.ChercheOuAjoute(pas.mot, true));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(lu.forme.page.EstUtf8() ? "UTF-8 (plus de 128 caractères)" : "page");
}

void BM_Chinois_MiseEnRoute(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        std::string octets = Chinois();
        const double debut = Cpu();
        const noyau::TexteLu lu = noyau::LitTexte(std::move(octets));
        noyau::GenerateurLarge generateur;
        generateur.Suit(lu.texte, lu.forme.page);
        const double duree = Cpu() - debut;
        benchmark::DoNotOptimize(generateur.Longueur());
        state.SetIterationTime(duree);
        total += duree;
    }
    state.counters["ms_par_Mo"] =
        total / static_cast<double>(state.iterations()) * 1e3 / (static_cast<double>(Chinois().size()) / 1e6);
}

// Steps in steady state beside the bare walk, both set up and warm (chauffe steps first), each iteration
// pas steps of each in turn, so that both see the same load: counter rapport = step / bare walk's step.
void Regime(benchmark::State& state, const std::string& texte, int pas, int chauffe) {
    const reference::MarcheNue nue(texte);
    noyau::Generateur generateur;
    noyau::EtatGenerateur e;
    std::int32_t position = 1;
    char mot[128];
    for (int i = 0; i < chauffe; ++i) {
        e.Position = generateur.Pas(texte, 0, e).Position;
        nue.Pas(position, mot);
    }
    double tNue = 0, tCas = 0;
    for (auto _ : state) {
        const double a = Cpu();
        for (int i = 0; i < pas; ++i)
            benchmark::DoNotOptimize(nue.Pas(position, mot));
        const double b = Cpu();
        for (int i = 0; i < pas; ++i)
            e.Position = generateur.Pas(texte, 0, e).Position;
        const double c = Cpu();
        tNue += b - a;
        tCas += c - b;
        state.SetIterationTime((c - b) / pas);
    }
    if (e.Position != position)
        state.SkipWithError("la marche nue et le générateur divergent");
    state.counters["nue_us_par_pas"] = tNue / static_cast<double>(state.iterations() * pas) * 1e6;
    state.counters["rapport"] = tCas / tNue;
}

// The worst cases: every letter once, or one letter, then 5 MiB of blanks.
void BM_PireCasRegime_26Lettres(benchmark::State& state) {
    static const std::string texte = "abcdefghijklmnopqrstuvwxyz" + std::string(5u << 20, ' ');
    Regime(state, texte, 2000, 10);
}
void BM_PireCasRegime_UneLettre(benchmark::State& state) {
    static const std::string texte = "a" + std::string(5u << 20, ' ');
    Regime(state, texte, 2000, 10);
}

// A book of 64 MiB in its page, once the walk has gone some way into it.
void BM_Livre64Mio_Regime(benchmark::State& state) {
    static const std::string texte = noyau::LitTexte(Livre(Mots(VocabulaireFrancais), 64u << 20, 1985)).texte;
    Regime(state, texte, 20000, 200000);
    state.SetLabel(std::to_string(texte.size()) + " caractères");
}

} // namespace

BENCHMARK_CAPTURE(BM_Livre_Pas, francais, &Francais);
BENCHMARK_CAPTURE(BM_Livre_Pas, russe, &Russe);
BENCHMARK_CAPTURE(BM_Livre_MiseEnRoute, francais, &Francais)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Livre_MiseEnRoute, russe, &Russe)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Chinois_Pas);
BENCHMARK(BM_Chinois_MiseEnRoute)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PireCasRegime_26Lettres)->Unit(benchmark::kNanosecond)->UseManualTime()->Iterations(50);
BENCHMARK(BM_PireCasRegime_UneLettre)->Unit(benchmark::kNanosecond)->UseManualTime()->Iterations(50);
BENCHMARK(BM_Livre64Mio_Regime)->Unit(benchmark::kNanosecond)->UseManualTime()->Iterations(50);

BENCHMARK_MAIN();
