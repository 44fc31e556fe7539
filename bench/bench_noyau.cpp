// The core against the probe-by-probe baseline, on a French-like text and on a text where letters are
// rare; table build and word shuffle on 5 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "noyau/aleatoire.h"
#include "noyau/generateur.h"
#include "noyau/listemots.h"
#include "noyau/melange.h"
#include "noyau/texte.h"
#include "reference.h"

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
    noyau::TablesTexte tables(texte);
    Marche(state, texte, [&](noyau::EtatGenerateur& e) { noyau::ConstruitMot(texte, tables, e); });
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

} // namespace

BENCHMARK(BM_Pas_Francais_Noyau);
BENCHMARK(BM_Pas_Francais_Reference);
BENCHMARK(BM_Pas_LettresRares_Noyau);
BENCHMARK(BM_Pas_LettresRares_Reference)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Melange)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
