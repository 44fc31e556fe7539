// SPDX-License-Identifier: GPL-3.0-or-later
// The word shuffle with draws scripted by the input, against its outcome built directly: the i-th word
// placed at the drawn place among the words before it. Every word of the text is kept, once per
// occurrence.
#include <algorithm>
#include <vector>

#include "lecteur.h"
#include "noyau/melange.h"
#include "noyau/texte.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    fuzz::Lecteur l(donnees, taille);
    const std::string texte = l.Chaine(l.Mot16() % 2048);
    std::vector<std::int32_t> bornes;
    std::vector<std::int32_t> tires;
    const noyau::Tirage tirage = [&](std::int32_t n) {
        bornes.push_back(n);
        tires.push_back(n > 0 ? static_cast<std::int32_t>(l.Mot32() % static_cast<std::uint32_t>(n)) : 0);
        return tires.back();
    };
    std::string motCourant = "avant";
    const std::string melange = noyau::MelangeMots(texte, tirage, motCourant);

    std::vector<std::string> mots;
    for (const std::string_view m : noyau::Mots(texte))
        mots.emplace_back(m);
    const std::string dernier = mots.empty() ? std::string() : mots.back();
    FUZZ_VERIFIE(bornes.size() == mots.size());
    std::vector<std::string> ordre;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        FUZZ_VERIFIE(bornes[i] == static_cast<std::int32_t>(i + 1));
        ordre.insert(ordre.begin() + tires[i], mots[i]);
    }
    std::string attendu;
    for (const std::string& m : ordre)
        attendu += (attendu.empty() ? "" : "\r\n") + m;
    if (!ordre.empty() && texte.ends_with("\r\n"))
        attendu += "\r\n";
    FUZZ_VERIFIE(melange == attendu);

    std::vector<std::string> apres;
    for (const std::string_view m : noyau::Mots(melange))
        apres.emplace_back(m);
    std::sort(mots.begin(), mots.end());
    std::sort(apres.begin(), apres.end());
    FUZZ_VERIFIE(apres == mots);

    if (texte.empty())
        FUZZ_VERIFIE(motCourant == "avant");
    else if (noyau::EstSeparateur(texte.back()))
        FUZZ_VERIFIE(motCourant.empty());
    else
        FUZZ_VERIFIE(motCourant == dernier);
    return 0;
}
