// SPDX-License-Identifier: GPL-3.0-or-later
// The window's tick on a full memo and a long word list, loading a large text into the memo, and start-up.
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "FariboleurAgrements.h"
#include "FariboleurMF.h"
#include "FariboleurOptions.h"
#include "noyau/texte.h"
#include "plateforme/application.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"
#include "soutien/marchenue.h"

namespace {

// French-like text of about taille bytes, lines of about 70 characters.
std::string TexteFrancais(std::size_t taille) {
    static const char* const mots[] = {
        "le",     "la",    "chat",      "dort",       "sur",        "tapis", "une",   "maison", "jardin",
        "soleil", "pluie", "\xe9t\xe9", "rivi\xe8re", "et",         "mais",  "donc",  "or",     "ni",
        "car",    "vent",  "for\xeat",  "chemin",     "lumi\xe8re", "nuit",  "matin", "village"};
    std::mt19937 alea(42);
    std::string texte;
    texte.reserve(taille + 16);
    std::size_t ligne = 0;
    while (texte.size() < taille) {
        const std::string mot = mots[alea() % std::size(mots)];
        texte += mot;
        ligne += mot.size() + 1;
        if (ligne > 70) {
            texte += ".\r\n";
            ligne = 0;
        } else {
            texte += ' ';
        }
    }
    texte.resize(taille);
    return texte;
}

constexpr std::size_t Taille = plateforme::MemoSource::Capacite;

struct Fenetre {
    TFariboleurForm fiche;
    Fenetre() {
        fiche.show();
        fiche.MemoSource->SetText(TexteFrancais(Taille));
        for (int i = 0; i < 200000; ++i)
            fiche.ResListe->Add("mot" + std::to_string(i));
        fiche.ResListe->SetMultiSelect(false);
        fiche.ZeTimerTimer(); // tables of this text version
    }
};

// Resident memory of the process, in MiB: now, and the most it ever held.
double ResidenteMio() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, residentes = 0;
    statm >> pages >> residentes;
    return static_cast<double>(residentes) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}
double PicMio() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

void BM_TickTexteInchange(benchmark::State& etat) {
    Fenetre f;
    const double avant = ResidenteMio();
    for (auto _ : etat)
        f.fiche.ZeTimerTimer();
    etat.counters["mots"] = f.fiche.ResListe->Count();
    etat.counters["croissance_Mio"] = ResidenteMio() - avant;
}
BENCHMARK(BM_TickTexteInchange)->Unit(benchmark::kMillisecond);

// The tick with the walk shown (argument 1) and followed too (2), against neither (0); the pane's repaint
// that follows, when the second argument is 1. Its cost is the time over the plain tick's.
void BM_TickParcours(benchmark::State& etat) {
    Fenetre f;
    f.fiche.Agrement()->SetMontreParcours(etat.range(0) >= 1);
    f.fiche.Agrement()->SetSuitParcours(etat.range(0) >= 2);
    const bool dessin = etat.range(1) == 1;
    for (auto _ : etat) {
        f.fiche.ZeTimerTimer();
        if (dessin)
            f.fiche.MemoSource->repaint();
    }
    etat.counters["marques"] = static_cast<double>(f.fiche.MemoSource->Marques().size());
}
BENCHMARK(BM_TickParcours)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"parcours", "dessin"})
    ->Unit(benchmark::kMicrosecond);

// Processor time of this thread, in seconds: on a shared machine the wall clock measures the neighbours.
double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The bare walk after an edit: its table of the whole text built again, then one step (mean of three).
double MarcheNueApresEdition(const std::string& texte) {
    const double debut = Cpu();
    for (int i = 0; i < 3; ++i) {
        const reference::MarcheNue marche(texte);
        char mot[128];
        std::int32_t position = 1;
        benchmark::DoNotOptimize(marche.Pas(position, mot));
    }
    return (Cpu() - debut) / 3;
}

// 100 keystrokes, a tick after each: counters for the ratio to the bare walk, the memory held and its
// growth over the edits.
void BM_TickApresUneFrappe(benchmark::State& etat) {
    Fenetre f;
    const double nue = MarcheNueApresEdition(f.fiche.MemoSource->Text());
    f.fiche.MemoSource->SetSelection(1000, 1001);
    QKeyEvent premiere(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    QApplication::sendEvent(f.fiche.MemoSource, &premiere);
    f.fiche.ZeTimerTimer();
    const double avant = ResidenteMio();
    double ticks = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        // The memo is full: the typed letter replaces one.
        f.fiche.MemoSource->SetSelection(1000, 1001);
        QKeyEvent frappe(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(f.fiche.MemoSource, &frappe);
        etat.ResumeTiming();
        const double debut = Cpu();
        f.fiche.ZeTimerTimer();
        ticks += Cpu() - debut;
    }
    const double tick = ticks / static_cast<double>(etat.iterations());
    etat.counters["rapport"] = tick / nue;
    etat.counters["nue_ms"] = nue * 1e3;
    etat.counters["croissance_Mio"] = ResidenteMio() - avant;
    etat.counters["residente_Mio"] = ResidenteMio();
    etat.counters["pic_Mio"] = PicMio();
}
BENCHMARK(BM_TickApresUneFrappe)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_ChargementMemo(benchmark::State& etat) {
    TFariboleurForm fiche;
    fiche.show();
    const std::string texte = TexteFrancais(Taille);
    for (auto _ : etat) {
        fiche.MemoSource->SetText(texte);
        benchmark::DoNotOptimize(fiche.MemoSource->Text().size());
        etat.PauseTiming();
        fiche.MemoSource->SetText({});
        etat.ResumeTiming();
    }
    etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations() * texte.size()));
}
BENCHMARK(BM_ChargementMemo)->Unit(benchmark::kMillisecond)->Iterations(3);

// A keystroke at the end of a text that is one 16 MiB line: the pane lays out only what it shows.
void BM_FrappeLigneImmense(benchmark::State& etat) {
    TFariboleurForm fiche;
    fiche.show();
    std::string ligne;
    while (ligne.size() + 10 <= Taille)
        ligne += "fariboler ";
    fiche.MemoSource->SetText(ligne);
    const std::size_t fin = ligne.size();
    for (auto _ : etat) {
        etat.PauseTiming();
        fiche.MemoSource->SetSelection(fin - 1, fin);
        etat.ResumeTiming();
        QKeyEvent frappe(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(fiche.MemoSource, &frappe);
    }
}
BENCHMARK(BM_FrappeLigneImmense)->Unit(benchmark::kMillisecond);

// The shuffle command on a 5 MB text, setting the pane included.
void BM_MelangeFenetre(benchmark::State& etat) {
    TFariboleurForm fiche;
    fiche.show();
    const std::string texte = TexteFrancais(5'000'000);
    for (auto _ : etat) {
        etat.PauseTiming();
        fiche.MemoSource->SetText(texte);
        etat.ResumeTiming();
        fiche.MelangeSBtnClick();
    }
    etat.counters["mots"] = static_cast<double>(noyau::Mots(texte).size());
}
BENCHMARK(BM_MelangeFenetre)->Unit(benchmark::kMillisecond)->Iterations(3);

// Deleting every other word of a 200,000-word list.
void BM_SupprimeSelection(benchmark::State& etat) {
    TFariboleurForm fiche;
    fiche.show();
    for (auto _ : etat) {
        etat.PauseTiming();
        fiche.ResListe->Clear();
        for (int i = 0; i < 200000; ++i)
            fiche.ResListe->Add("mot" + std::to_string(i));
        // One selection of 100,000 scattered rows, as a Ctrl+click walk would leave it.
        QItemSelection selection;
        auto* modele = fiche.ResListe->model();
        for (int i = 0; i < 200000; i += 2)
            selection.select(modele->index(i, 0), modele->index(i, 0));
        fiche.ResListe->selectionModel()->select(selection, QItemSelectionModel::Select);
        etat.ResumeTiming();
        fiche.KillSBtnClick();
    }
}
BENCHMARK(BM_SupprimeSelection)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both forms built, scaled and the main window shown and painted, as at start-up.
void BM_Demarrage(benchmark::State& etat) {
    for (auto _ : etat) {
        TFariboleurForm fiche;
        TOptionsForm options(&fiche);
        fiche.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(fiche.grab());
    }
}
BENCHMARK(BM_Demarrage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plateforme::Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
