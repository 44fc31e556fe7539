// SPDX-License-Identifier: GPL-3.0-or-later
// The word store against a plain vector searched from index 0, through any mix of additions, searches,
// deletions and clears.
#include <algorithm>
#include <vector>

#include "lecteur.h"
#include "noyau/echec.h"
#include "noyau/listemots.h"
#include "noyau/texte.h"

namespace {

// Few distinct short words, so that searches often hit, case-blind ones across cases.
std::string Mot(fuzz::Lecteur& l) {
    static constexpr char Alphabet[] = {'a', 'A', 'b', 'B', 'z', 'Z', '\xE9', '\xC9'};
    const std::uint8_t n = l.Octet();
    // The two low bits give the length, 0 to 3, and each letter takes three bits starting one bit
    // further on: 22 is 10110 in binary, so two letters, index 5 then index 2, "Zb". The empty
    // word is among the outcomes.
    std::string mot;
    for (int i = 0; i < n % 4; ++i)
        mot += Alphabet[(n >> (2 + i)) % sizeof Alphabet];
    return mot;
}

// The lowest matching index wins, which matters because plain additions put duplicates in the
// list; -1 when nothing matches.
std::int32_t ChercheModele(const std::vector<std::string>& modele, std::string_view mot, bool exacte) {
    for (std::size_t i = 0; i < modele.size(); ++i)
        if (exacte ? modele[i] == mot : noyau::EnMajuscules(modele[i]) == noyau::EnMajuscules(mot))
            return static_cast<std::int32_t>(i);
    return -1;
}

// Only Echec counts as a refusal; another exception passes through and ends the run as a crash.
template <typename F> bool Echoue(F action) {
    try {
        action();
    } catch (const noyau::Echec&) {
        return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    fuzz::Lecteur l(donnees, taille);
    noyau::ListeMots liste;
    std::vector<std::string> modele;
    while (!l.Vide()) {
        // The size before the operation: the index a newly added word must get, and the first
        // index out of range.
        const auto n = static_cast<std::int32_t>(modele.size());
        // An index a little outside the list now and then.
        const auto index = [&] { return static_cast<std::int32_t>(l.Octet() % (n + 2)) - 1; };
        switch (l.Octet() % 8) {
        case 0: {
            const std::string mot = Mot(l);
            FUZZ_VERIFIE(liste.Ajoute(mot) == n);
            modele.push_back(mot);
            break;
        }
        case 1:
        case 2: {
            const std::string mot = Mot(l);
            const bool exacte = l.Octet() & 1;
            const std::int32_t trouve = ChercheModele(modele, mot, exacte);
            // A hit must return the first match and add nothing; a miss must append, so the model
            // grows only then.
            FUZZ_VERIFIE(liste.ChercheOuAjoute(mot, exacte) == (trouve >= 0 ? trouve : n));
            if (trouve < 0)
                modele.push_back(mot);
            break;
        }
        case 3: {
            const std::string mot = Mot(l);
            const bool exacte = l.Octet() & 1;
            FUZZ_VERIFIE(liste.Cherche(mot, exacte) == ChercheModele(modele, mot, exacte));
            break;
        }
        case 4: {
            const std::int32_t i = index();
            const bool dehors = i < 0 || i >= n;
            // The deletion must fail exactly when the index is outside. The model is then left
            // alone, and the comparison after the switch shows that the failed call changed
            // nothing.
            FUZZ_VERIFIE(Echoue([&] { liste.Supprime(i); }) == dehors);
            if (!dehors)
                modele.erase(modele.begin() + i);
            break;
        }
        case 5: {
            std::vector<std::int32_t> indices(l.Octet() % 6);
            for (std::int32_t& i : indices)
                i = index();
            const bool dehors =
                std::any_of(indices.begin(), indices.end(), [n](std::int32_t i) { return i < 0 || i >= n; });
            // One index outside refuses the whole batch: with three words, {0, 3} must fail and
            // leave word 0 in place.
            FUZZ_VERIFIE(Echoue([&] { liste.SupprimeIndices(indices); }) == dehors);
            if (!dehors) {
                // An index given twice deletes one word. From a, b, c, d, the batch {3, 1, 1}
                // becomes {1, 3} and leaves a, c.
                std::sort(indices.begin(), indices.end());
                indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
                // From the highest down, since each erasure shifts the words after it and would
                // make the later indices wrong.
                for (auto i = indices.rbegin(); i != indices.rend(); ++i)
                    modele.erase(modele.begin() + *i);
            }
            break;
        }
        case 6: {
            const std::int32_t i = index();
            const bool dehors = i < 0 || i >= n;
            FUZZ_VERIFIE(Echoue([&] {
                             // Outside the list this call must throw before the model is indexed.
                             // A mismatch inside aborts at once, so Echoue cannot take it for a
                             // refusal.
                             const std::string_view item = liste.Item(i);
                             FUZZ_VERIFIE(item == modele[static_cast<std::size_t>(i)]);
                         }) == dehors);
            break;
        }
        case 7:
            if (l.Octet() % 4 == 0) {
                liste.Vide();
                modele.clear();
            }
            break;
        }
        // Checked after each operation, refused ones included: same words, same order, same count.
        FUZZ_VERIFIE(std::equal(liste.begin(), liste.end(), modele.begin(), modele.end()) &&
                     liste.Nombre() == static_cast<std::int32_t>(modele.size()));
    }
    return 0;
}
