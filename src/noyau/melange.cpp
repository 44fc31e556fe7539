// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/melange.h"

#include <vector>

#include "noyau/texte.h"

namespace noyau {

namespace {

// Slots 0..n-1, all free at first; Prend(k) takes the k-th free slot (0-based) and returns it. A Fenwick
// tree over "slot is free", so that placing m words costs O(m log m).
class Emplacements {
public:
    explicit Emplacements(std::size_t n) : m_arbre(n + 1) {
        for (std::size_t i = 1; i <= n; ++i)
            m_arbre[i] = static_cast<std::int32_t>(i & (~i + 1)); // every slot free
        m_pas = 1;
        while (m_pas * 2 <= n)
            m_pas *= 2;
    }

    std::size_t Prend(std::size_t k) {
        std::size_t i = 0;
        auto reste = static_cast<std::int32_t>(k) + 1;
        for (std::size_t pas = m_pas; pas != 0; pas /= 2)
            if (i + pas < m_arbre.size() && m_arbre[i + pas] < reste) {
                i += pas;
                reste -= m_arbre[i];
            }
        for (std::size_t j = i + 1; j < m_arbre.size(); j += j & (~j + 1))
            --m_arbre[j];
        return i;
    }

private:
    std::vector<std::int32_t> m_arbre;
    std::size_t m_pas = 0;
};

} // namespace

std::string MelangeMots(std::string_view texte, const Tirage& tirage, std::string& motCourant) {
    return MelangeMots(texte, tirage, motCourant, PageCodes(), Separateurs::Regles);
}

std::string MelangeMots(std::string_view texte, const Tirage& tirage, std::string& motCourant,
                        const PageCodes& page, Separateurs choix) {
    if (texte.empty())
        return {};
    const std::vector<std::string_view> mots = MotsSelon(texte, page, choix);
    const std::size_t m = mots.size();

    // All the draws first, in text order: the i-th word (1-based) goes to place r among the i-1 before it.
    std::vector<std::int32_t> places(m);
    for (std::size_t i = 0; i < m; ++i) {
        const auto borne = static_cast<std::int32_t>(i + 1);
        const std::int32_t r = tirage(borne);
        places[i] = r < 0 ? 0 : (r >= borne ? borne - 1 : r); // a faulty source must not break the text
    }

    // Later words are inserted after, so the last word keeps its place; walking back, each earlier word
    // takes its place among the slots the later ones left free.
    std::vector<std::size_t> ordre(m);
    Emplacements libres(m);
    for (std::size_t i = m; i-- > 0;)
        ordre[libres.Prend(static_cast<std::size_t>(places[i]))] = i;

    std::size_t taille = 0;
    for (const std::string_view mot : mots)
        taille += mot.size() + 2;
    std::string resultat;
    resultat.reserve(taille);
    for (std::size_t j = 0; j < m; ++j) {
        if (j > 0)
            resultat += "\r\n";
        resultat += mots[ordre[j]];
    }
    if (m > 0 && texte.ends_with("\r\n"))
        resultat += "\r\n";

    motCourant.clear();
    // The text ends inside a word when its last word reaches its end.
    if (m > 0 && mots.back().data() + mots.back().size() == texte.data() + texte.size())
        motCourant.assign(mots.back());
    return resultat;
}

} // namespace noyau
