// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/statistiques.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace noyau {

namespace {

constexpr std::size_t ProfondeurMax = 250; // longer words are left out of the trie

// Edit distance (insertions, deletions, substitutions), for the plain loop.
std::int32_t Distance(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
    std::vector<std::int32_t> ligne(b.size() + 1);
    std::iota(ligne.begin(), ligne.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::int32_t diagonale = ligne[0];
        ligne[0] = static_cast<std::int32_t>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::int32_t haut = ligne[j];
            ligne[j] = std::min({haut + 1, ligne[j - 1] + 1, diagonale + (a[i - 1] != b[j - 1] ? 1 : 0)});
            diagonale = haut;
        }
    }
    return ligne[b.size()];
}

// What a search does after seeing a node of the trie.
enum class Suite { Sauter, Descendre, Arreter };

// Depth first through the trie, without recursion: visite(noeud) says whether to go below the node (at
// most profondeur deep), pass it by, or end the walk.
template <typename Noeuds, typename Visite>
void Parcourt(const Noeuds& noeuds, std::size_t profondeur, Visite&& visite) {
    // The children left to see at each depth of the path.
    struct Fratrie {
        std::int32_t suivant, fin;
    };
    std::vector<Fratrie> pile(profondeur + 2);
    std::size_t niveau = 1;
    pile[1] = {noeuds[0].premier, noeuds[0].premier + noeuds[0].enfants};
    while (niveau > 0) {
        Fratrie& f = pile[niveau];
        if (f.suivant == f.fin) {
            --niveau;
            continue;
        }
        const auto& noeud = noeuds[static_cast<std::size_t>(f.suivant++)];
        const Suite suite = visite(noeud);
        if (suite == Suite::Arreter)
            return;
        if (suite == Suite::Descendre && noeud.enfants > 0)
            pile[++niveau] = {noeud.premier, noeud.premier + noeud.enfants};
    }
}

// The rows of the edit-distance table along the path a search walks, one per depth; cell j of a row is the
// distance between the item's first j letters and the path's letters. Avance computes a node's row from its
// parent's, gives the item's distance to the path (distance), and says whether a word below can still be
// within t: from cell j, the rest of the item (n - j letters) against the rest of a word (resteMin to
// resteMax letters below the node) costs at least the difference of their lengths.
class LignesSimples {
public:
    explicit LignesSimples(const std::vector<std::uint16_t>& q)
        : m_q(q), m_largeur(q.size() + 1), m_lignes((ProfondeurMax + 2) * m_largeur) {
        std::iota(m_lignes.begin(), m_lignes.begin() + static_cast<std::ptrdiff_t>(m_largeur), 0);
    }

    bool Avance(std::size_t d, std::uint16_t lettre, std::int32_t resteMin, std::int32_t resteMax,
                std::int32_t t, std::int32_t& distance) {
        const std::size_t n = m_q.size();
        const std::int32_t* haut = &m_lignes[(d - 1) * m_largeur];
        std::int32_t* ligne = &m_lignes[d * m_largeur];
        ligne[0] = static_cast<std::int32_t>(d);
        const auto ecart = [&](std::size_t j) {
            const auto r = static_cast<std::int32_t>(n - j);
            return r < resteMin ? resteMin - r : (r > resteMax ? r - resteMax : 0);
        };
        std::int32_t minimum = ligne[0] + ecart(0);
        for (std::size_t j = 1; j <= n; ++j) {
            const std::int32_t v =
                std::min({haut[j] + 1, ligne[j - 1] + 1, haut[j - 1] + (m_q[j - 1] != lettre ? 1 : 0)});
            ligne[j] = v;
            minimum = std::min(minimum, v + ecart(j));
        }
        distance = ligne[n];
        return minimum <= t;
    }

private:
    const std::vector<std::uint16_t>& m_q;
    std::size_t m_largeur;
    std::vector<std::int32_t> m_lignes;
};

#if defined(__SSE2__)
// The same rows for items of up to 15 letters, a row in one register of 16 bytes (cells beyond the item
// hold values no cell of it reads). Cells saturate at 255, which changes nothing while t stays under it:
// each cell is the least of its three moves, the move from the left taken for all cells at once by
// shifting 1, 2, 4 and 8 cells. About three times faster than the cell-by-cell loop.
class LignesSse {
public:
    static bool Convient(std::size_t n, std::int32_t t) { return n < 16 && t < 250; }

    explicit LignesSse(const std::vector<std::uint16_t>& q) : m_n(q.size()) {
        alignas(16) std::uint16_t codes[16] = {}; // cell j's letter is q[j - 1]; 0 matches no letter
        alignas(16) std::uint8_t reste[16], premiere[16], horsMot[16];
        for (std::size_t j = 0; j < 16; ++j) {
            if (j >= 1 && j <= m_n)
                codes[j] = q[j - 1];
            reste[j] = static_cast<std::uint8_t>(j <= m_n ? m_n - j : 0);
            premiere[j] = static_cast<std::uint8_t>(j);
            horsMot[j] = j <= m_n ? 0 : 0xFF;
        }
        m_codesBas = _mm_load_si128(reinterpret_cast<const __m128i*>(codes));
        m_codesHaut = _mm_load_si128(reinterpret_cast<const __m128i*>(codes + 8));
        m_reste = _mm_load_si128(reinterpret_cast<const __m128i*>(reste));
        m_horsMot = _mm_load_si128(reinterpret_cast<const __m128i*>(horsMot));
        m_lignes[0] = _mm_load_si128(reinterpret_cast<const __m128i*>(premiere));
    }

    bool Avance(std::size_t d, std::uint16_t lettre, std::int32_t resteMin, std::int32_t resteMax,
                std::int32_t t, std::int32_t& distance) {
        const __m128i un = _mm_set1_epi8(1);
        const __m128i haut = m_lignes[d - 1];
        const __m128i l = _mm_set1_epi16(static_cast<short>(lettre));
        const __m128i egal = _mm_packs_epi16(_mm_cmpeq_epi16(m_codesBas, l), _mm_cmpeq_epi16(m_codesHaut, l));
        // From above (a letter of the path left out) and from the diagonal (cell 0 has none).
        const __m128i diagonale = _mm_or_si128(_mm_slli_si128(haut, 1),
                                               _mm_set_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1));
        __m128i ligne =
            _mm_min_epu8(_mm_adds_epu8(haut, un), _mm_adds_epu8(diagonale, _mm_andnot_si128(egal, un)));
        // From the left (a letter of the item left out): cell j is at most cell j - k plus k.
        ligne = _mm_min_epu8(
            ligne, _mm_adds_epu8(_mm_or_si128(_mm_slli_si128(ligne, 1), Tete(1)), _mm_set1_epi8(1)));
        ligne = _mm_min_epu8(
            ligne, _mm_adds_epu8(_mm_or_si128(_mm_slli_si128(ligne, 2), Tete(2)), _mm_set1_epi8(2)));
        ligne = _mm_min_epu8(
            ligne, _mm_adds_epu8(_mm_or_si128(_mm_slli_si128(ligne, 4), Tete(4)), _mm_set1_epi8(4)));
        ligne = _mm_min_epu8(
            ligne, _mm_adds_epu8(_mm_or_si128(_mm_slli_si128(ligne, 8), Tete(8)), _mm_set1_epi8(8)));
        m_lignes[d] = ligne;
        alignas(16) std::uint8_t cellules[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(cellules), ligne);
        distance = cellules[m_n];
        const __m128i min = _mm_set1_epi8(static_cast<char>(resteMin));
        const __m128i max = _mm_set1_epi8(static_cast<char>(resteMax));
        const __m128i ecart =
            _mm_or_si128(_mm_max_epu8(_mm_subs_epu8(min, m_reste), _mm_subs_epu8(m_reste, max)), m_horsMot);
        const __m128i borne = _mm_adds_epu8(ligne, ecart);
        const __m128i dansT = _mm_cmpeq_epi8(_mm_min_epu8(borne, _mm_set1_epi8(static_cast<char>(t))), borne);
        return _mm_movemask_epi8(dansT) != 0;
    }

private:
    // 255 in the first k cells: what a shift by k brings in must not be the least.
    static __m128i Tete(int k) {
        return _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                              _mm_set1_epi8(static_cast<char>(k)));
    }

    std::size_t m_n;
    __m128i m_codesBas, m_codesHaut, m_reste, m_horsMot;
    __m128i m_lignes[ProfondeurMax + 2];
};
#endif

// The words within t of the item (and farther than bas), counted by distance in parDistance; t shrinks as
// soon as the nearer ones number voulus, and the walk ends when it comes down to bas.
template <typename Noeuds, typename Lignes>
void ChercheDans(const Noeuds& noeuds, Lignes& lignes, std::size_t n, std::int32_t bas, std::int32_t t,
                 std::int32_t voulus, std::vector<std::int32_t>& parDistance) {
    parDistance.assign(static_cast<std::size_t>(t) + 1, 0);
    Parcourt(noeuds, std::min(n + static_cast<std::size_t>(t), ProfondeurMax), [&](const auto& noeud) {
        const std::size_t d = noeud.profondeur;
        std::int32_t distance = 0;
        if (!lignes.Avance(
                d, noeud.lettre, static_cast<std::int32_t>(noeud.longueurMin) - static_cast<std::int32_t>(d),
                static_cast<std::int32_t>(noeud.longueurMax) - static_cast<std::int32_t>(d), t, distance))
            return Suite::Sauter;
        if (noeud.mot && distance > bas && distance <= t) {
            ++parDistance[static_cast<std::size_t>(distance)];
            // Once the words up to some distance k make up the count, farther ones are not needed, nor
            // more at k: only nearer ones could still change the mean.
            std::int32_t cumul = 0;
            for (std::int32_t k = bas + 1; k <= t; ++k) {
                cumul += parDistance[static_cast<std::size_t>(k)];
                if (cumul >= voulus) {
                    t = k - 1;
                    break;
                }
            }
            if (t == bas)
                return Suite::Arreter;
        }
        return d < n + static_cast<std::size_t>(t) ? Suite::Descendre : Suite::Sauter;
    });
}

} // namespace

Statistiques::Statistiques(const std::vector<std::u32string>& mots) {
    for (const std::u32string& m : mots)
        for (const char32_t c : m)
            if (!m_codes.contains(c) && m_codes.size() < 0xFFFE)
                m_codes.emplace(c, static_cast<std::uint16_t>(m_codes.size() + 1));
    for (const std::u32string& m : mots) {
        if (m.empty() || m.size() > ProfondeurMax)
            continue;
        m_mots.push_back(Codes(m));
        m_longueurMax = std::max(m_longueurMax, m.size());
        for (std::size_t taille = 2; taille <= 3; ++taille)
            for (std::size_t i = 0; i + taille <= m.size(); ++i)
                ++m_ngrammes[taille - 2][Cle(std::u32string_view(m).substr(i, taille))];
        m_bords.insert(Cle(std::u32string(1, U'\0') + m.substr(0, 2) + (m.size() == 1 ? U"\0" : U"")));
        if (m.size() > 1)
            m_bords.insert(Cle(m.substr(m.size() - 2) + U'\0'));
    }
    // The trie from the sorted words (each shares its start with the one before it), first in depth-first
    // order with each subtree's end, then laid out level by level.
    std::vector<std::uint32_t> ordre(m_mots.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::sort(ordre.begin(), ordre.end(),
              [this](std::uint32_t a, std::uint32_t b) { return m_mots[a] < m_mots[b]; });
    std::vector<Noeud> profondeur(1); // the root
    std::vector<std::int32_t> fins(1, 0);
    std::vector<std::int32_t> chemin{0};
    const std::vector<std::uint16_t>* precedent = nullptr;
    for (const std::uint32_t k : ordre) {
        const std::vector<std::uint16_t>& m = m_mots[k];
        std::size_t commun = 0;
        if (precedent)
            while (commun < m.size() && commun < precedent->size() && m[commun] == (*precedent)[commun])
                ++commun;
        while (chemin.size() > commun + 1) {
            fins[static_cast<std::size_t>(chemin.back())] = static_cast<std::int32_t>(profondeur.size());
            chemin.pop_back();
        }
        for (std::size_t i = commun; i < m.size(); ++i) {
            chemin.push_back(static_cast<std::int32_t>(profondeur.size()));
            Noeud n;
            n.lettre = m[i];
            n.profondeur = static_cast<std::uint8_t>(i + 1);
            profondeur.push_back(n);
            fins.push_back(0);
        }
        profondeur[static_cast<std::size_t>(chemin.back())].mot = true;
        for (const std::int32_t n : chemin) {
            Noeud& noeud = profondeur[static_cast<std::size_t>(n)];
            noeud.longueurMin = std::min(noeud.longueurMin, static_cast<std::uint8_t>(m.size()));
            noeud.longueurMax = std::max(noeud.longueurMax, static_cast<std::uint8_t>(m.size()));
        }
        precedent = &m;
    }
    for (const std::int32_t n : chemin)
        fins[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(profondeur.size());
    Dispose(profondeur, fins);
}

// Level by level: a node's children are the nodes of its subtree one level down, in order.
void Statistiques::Dispose(const std::vector<Noeud>& profondeur, const std::vector<std::int32_t>& fins) {
    std::vector<std::int32_t> origine{0};
    m_noeuds.push_back(profondeur[0]);
    for (std::size_t k = 0; k < m_noeuds.size(); ++k) {
        const auto o = static_cast<std::size_t>(origine[k]);
        m_noeuds[k].premier = static_cast<std::int32_t>(m_noeuds.size());
        for (auto c = static_cast<std::int32_t>(o) + 1; c < fins[o]; c = fins[static_cast<std::size_t>(c)]) {
            origine.push_back(c);
            m_noeuds.push_back(profondeur[static_cast<std::size_t>(c)]);
            ++m_noeuds[k].enfants;
        }
    }
}

std::vector<std::uint16_t> Statistiques::Codes(std::u32string_view mot) const {
    std::vector<std::uint16_t> codes(mot.size());
    for (std::size_t i = 0; i < mot.size(); ++i) {
        const auto it = m_codes.find(mot[i]);
        codes[i] = it == m_codes.end() ? 0 : it->second;
    }
    return codes;
}

std::uint64_t Statistiques::Cle(std::u32string_view ngramme) const {
    std::uint64_t cle = 0;
    for (const char32_t c : ngramme)
        cle = (cle << 21) | c;
    return cle;
}

void Statistiques::Cherche(const std::vector<std::uint16_t>& q, std::int32_t bas, std::int32_t t,
                           std::int32_t voulus, std::vector<std::int32_t>& parDistance) const {
#if defined(__SSE2__)
    if (LignesSse::Convient(q.size(), t)) {
        LignesSse lignes(q);
        ChercheDans(m_noeuds, lignes, q.size(), bas, t, voulus, parDistance);
        return;
    }
#endif
    LignesSimples lignes(q);
    ChercheDans(m_noeuds, lignes, q.size(), bas, t, voulus, parDistance);
}

double Statistiques::Old20(std::u32string_view mot) const {
    const std::vector<std::uint16_t> q = Codes(mot);
    const auto voulus = static_cast<std::int32_t>(std::min<std::size_t>(NombreVoisinsOld, m_mots.size()));
    if (voulus == 0)
        return 0.0;
    // Beyond the longest word plus the item, no word is left.
    const auto tMax = static_cast<std::int32_t>(q.size() + m_longueurMax);
    // Widened one distance at a time, each search counting only the words beyond the last one's bound and
    // ending as soon as the 20 are counted; hardly any item has its 20 within 1, so the first goes to 2.
    std::vector<std::int32_t> parDistance;
    std::int32_t trouves = 0;
    std::int64_t somme = 0;
    for (std::int32_t bas = 0, t = std::min(2, tMax);; bas = t, t = std::min(t + 1, tMax)) {
        Cherche(q, bas, t, voulus - trouves, parDistance);
        for (auto k = static_cast<std::size_t>(bas) + 1; k < parDistance.size() && trouves < voulus; ++k) {
            const std::int32_t pris = std::min(parDistance[k], voulus - trouves);
            trouves += pris;
            somme += static_cast<std::int64_t>(pris) * static_cast<std::int64_t>(k);
        }
        if (trouves == voulus || t == tMax)
            return trouves == 0 ? 0.0 : static_cast<double>(somme) / trouves;
    }
}

double Statistiques::Old20Naif(std::u32string_view mot) const {
    const std::vector<std::uint16_t> q = Codes(mot);
    std::vector<std::int32_t> distances;
    for (const std::vector<std::uint16_t>& m : m_mots) {
        const std::int32_t d = Distance(q, m);
        if (d > 0)
            distances.push_back(d);
    }
    const std::size_t k = std::min<std::size_t>(NombreVoisinsOld, distances.size());
    std::partial_sort(distances.begin(), distances.begin() + static_cast<std::ptrdiff_t>(k), distances.end());
    return k == 0 ? 0.0
                  : static_cast<double>(std::accumulate(
                        distances.begin(), distances.begin() + static_cast<std::ptrdiff_t>(k), 0)) /
                        static_cast<double>(k);
}

std::int32_t Statistiques::Voisins(std::u32string_view mot) const {
    const std::vector<std::uint16_t> q = Codes(mot);
    const std::size_t n = q.size();
    // Mismatches along the path, per depth.
    std::vector<std::int32_t> ecarts(n + 2, 0);
    std::int32_t voisins = 0;
    Parcourt(m_noeuds, n, [&](const auto& noeud) {
        const std::size_t d = noeud.profondeur;
        if (d > n || noeud.longueurMin > n || noeud.longueurMax < n)
            return Suite::Sauter;
        ecarts[d] = ecarts[d - 1] + (noeud.lettre != q[d - 1] ? 1 : 0);
        if (ecarts[d] > 1)
            return Suite::Sauter;
        if (d == n && noeud.mot && ecarts[d] == 1)
            ++voisins;
        return d < n ? Suite::Descendre : Suite::Sauter;
    });
    return voisins;
}

double Statistiques::Frequence(std::u32string_view mot, std::size_t taille, bool* toutesAttestees) const {
    if (toutesAttestees)
        *toutesAttestees = true;
    if (mot.size() < taille)
        return 0.0;
    const auto& table = m_ngrammes[taille - 2];
    double somme = 0;
    for (std::size_t i = 0; i + taille <= mot.size(); ++i) {
        const auto it = table.find(Cle(mot.substr(i, taille)));
        const std::uint32_t n = it == table.end() ? 0 : it->second;
        if (n == 0 && toutesAttestees)
            *toutesAttestees = false;
        somme += std::log10(1.0 + n);
    }
    return somme / static_cast<double>(mot.size() - taille + 1);
}

bool Statistiques::BordsAttestes(std::u32string_view mot) const {
    if (mot.empty())
        return false;
    const std::u32string debut = U'\0' + std::u32string(mot.substr(0, 2)) + (mot.size() == 1 ? U"\0" : U"");
    return m_bords.contains(Cle(debut)) &&
           (mot.size() == 1 || m_bords.contains(Cle(std::u32string(mot.substr(mot.size() - 2)) + U'\0')));
}

StatsMot Statistiques::Calcule(std::u32string_view mot) const {
    StatsMot s;
    s.old20 = Old20(mot);
    s.voisins = Voisins(mot);
    s.bigrammes = Frequence(mot, 2);
    s.trigrammes = Frequence(mot, 3, &s.legal);
    s.legal = s.legal && BordsAttestes(mot);
    return s;
}

} // namespace noyau
