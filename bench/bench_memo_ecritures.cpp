// SPDX-License-Identifier: GPL-3.0-or-later
// The source pane on texts in scripts that Qt's text engine lays out: loading 16 MiB of Arabic against
// the same of French (load and first paint), a keystroke in the Arabic text with its repaint, and a page
// of Hindi scrolled and painted.
#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

#include "noyau/pagecodes.h"
#include "plateforme/memo/memosource.h"

namespace {

// Room left for what the benchmarks type.
constexpr std::size_t Taille = plateforme::MemoSource::Capacite - 1024 * 1024;

// Words drawn at random into lines of about 70 characters, up to taille bytes (whole characters).
std::string Texte(const std::vector<std::string>& mots, std::size_t taille) {
    std::mt19937 alea(42);
    std::string t;
    t.reserve(taille);
    std::size_t ligne = 0;
    for (;;) {
        const std::string& mot = mots[alea() % mots.size()];
        if (t.size() + mot.size() + 3 > taille)
            break;
        t += mot;
        ligne += mot.size() / 2 + 1;
        if (ligne > 70) {
            t += ".\r\n";
            ligne = 0;
        } else {
            t += ' ';
        }
    }
    return t;
}

const std::string& Francais() {
    static const std::string t = Texte({"le",
                                        "la",
                                        "chat",
                                        "dort",
                                        "sur",
                                        "tapis",
                                        "une",
                                        "maison",
                                        "jardin",
                                        "soleil",
                                        "pluie",
                                        "\xc3\xa9t\xc3\xa9",
                                        "rivi\xc3\xa8re",
                                        "et",
                                        "mais",
                                        "donc",
                                        "vent",
                                        "chemin",
                                        "nuit",
                                        "village"},
                                       Taille);
    return t;
}

const std::string& Arabe() {
    static const std::string t = Texte({"في",  "صباح",    "يوم",  "جميل",  "خرج",   "الولد",   "الصغير",
                                        "إلى", "الحديقة", "كانت", "الشمس", "مشرقة", "والطيور", "تغني",
                                        "فوق", "الأشجار", "سنة",  "1999",  "كتب",   "Ahmed",   "هذا"},
                                       Taille);
    return t;
}

const std::string& Hindi() {
    static const std::string t = Texte({"एक", "छोटे", "से", "गाँव", "में", "किसान", "रहता", "था", "उसके", "खेत",
                                        "हर", "साल", "अच्छी", "फसल", "होती", "सुबह", "हिंदी", "पिताजी"},
                                       Taille);
    return t;
}

void Charge(benchmark::State& etat, const std::string& (*texte)()) {
    const std::string& t = texte();
    plateforme::MemoSource m;
    m.resize(300, 241);
    m.show();
    for (auto _ : etat) {
        m.SetText(t, noyau::PageCodes::Utf8());
        m.repaint();
        etat.PauseTiming();
        m.SetText({});
        etat.ResumeTiming();
    }
    etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations() * t.size()));
}
BENCHMARK_CAPTURE(Charge, francais, &Francais)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Charge, arabe, &Arabe)->Unit(benchmark::kMillisecond)->Iterations(3);

// A letter typed in the middle of the Arabic text, and the pane painted again.
void BM_FrappeArabe(benchmark::State& etat) {
    plateforme::MemoSource m;
    m.resize(300, 241);
    m.show();
    m.SetText(Arabe(), noyau::PageCodes::Utf8());
    const std::size_t milieu = m.Text().find("\r\n", m.Text().size() / 2) + 2;
    m.SetSelection(milieu + 40, milieu + 40);
    m.repaint();
    for (auto _ : etat) {
        QKeyEvent frappe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ب"));
        QApplication::sendEvent(&m, &frappe);
        m.repaint();
    }
}
BENCHMARK(BM_FrappeArabe)->Unit(benchmark::kMillisecond);

// A page down in Hindi, every page new to the pane.
void BM_PageHindi(benchmark::State& etat) {
    plateforme::MemoSource m;
    m.resize(300, 241);
    m.show();
    m.SetText(Hindi(), noyau::PageCodes::Utf8());
    m.setFocus();
    m.repaint();
    for (auto _ : etat) {
        QKeyEvent page(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(&m, &page);
        m.repaint();
    }
}
BENCHMARK(BM_PageHindi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
