// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace noyau {

// What researchers select pseudowords on, measured against a lexicon.
struct StatsMot {
    double old20 = 0;         // mean edit distance to the 20 nearest words (all of them when fewer)
    std::int32_t voisins = 0; // words of the same length at one substitution (Coltheart's N)
    double bigrammes = 0;     // mean of log10(1 + n) over the word's bigrams, n: their count in the lexicon
    double trigrammes = 0;    // the same over its trigrams
    bool legal = true; // every trigram of ^word$ occurs in the lexicon at the same place (BordsAttestes)
};

// The lexicon's words in a trie laid out in depth-first order (a node's subtree is the nodes up to its
// end), so that the edit-distance search walks memory forward and skips a subtree in one jump, and its
// bigram and trigram counts over the word types. Words and items are compared as given: fold them alike.
class Statistiques {
public:
    explicit Statistiques(const std::vector<std::u32string>& mots);

    StatsMot Calcule(std::u32string_view mot) const;

    double Old20(std::u32string_view mot) const;
    std::int32_t Voisins(std::u32string_view mot) const;
    // Mean of log10(1 + n) over the n-grams of mot (0 when it has none), and whether each occurs.
    double Frequence(std::u32string_view mot, std::size_t taille, bool* toutesAttestees = nullptr) const;

    // Whether the word's edges are a lexicon word's: a word of the lexicon begins with its first two
    // letters and one ends with its last two (for one letter, that letter is a word). With the inner
    // trigrams (Frequence), every trigram of ^word$ is then attested.
    bool BordsAttestes(std::u32string_view mot) const;

    // The same OLD20 by the plain loop over every word, for the benchmark and the tests.
    double Old20Naif(std::u32string_view mot) const;

    std::size_t Nombre() const noexcept { return m_mots.size(); }

    static constexpr int NombreVoisinsOld = 20;

private:
    // A node of the trie; the children of a node lie side by side, so that a search reads them in one
    // go and only a child it goes down into costs a jump.
    struct Noeud {
        std::uint16_t lettre = 0;
        std::uint8_t profondeur = 0;
        bool mot = false;          // a word ends here
        std::int32_t premier = 0;  // its first child
        std::uint16_t enfants = 0; // and how many
        // The shortest and longest words below, so that a search skips a subtree whose lengths alone put
        // it too far.
        std::uint8_t longueurMin = 255;
        std::uint8_t longueurMax = 0;
    };
    // m_noeuds from the trie in depth-first order (profondeur), fins[n] being the end of n's subtree.
    void Dispose(const std::vector<Noeud>& profondeur, const std::vector<std::int32_t>& fins);
    // The letters of mot as the trie's codes (0 for a letter the lexicon lacks).
    std::vector<std::uint16_t> Codes(std::u32string_view mot) const;
    // The words farther than bas and within t of the codes, counted by distance (parDistance[d]), t
    // shrinking as soon as the nearer ones number voulus.
    void Cherche(const std::vector<std::uint16_t>& q, std::int32_t bas, std::int32_t t, std::int32_t voulus,
                 std::vector<std::int32_t>& parDistance) const;
    std::uint64_t Cle(std::u32string_view ngramme) const;

    std::unordered_map<char32_t, std::uint16_t> m_codes;
    std::vector<Noeud> m_noeuds;
    std::vector<std::vector<std::uint16_t>> m_mots; // for the plain loop
    std::size_t m_longueurMax = 0;
    std::unordered_map<std::uint64_t, std::uint32_t> m_ngrammes[2]; // bigrams, trigrams
    std::unordered_set<std::uint64_t> m_bords;                      // the edge trigrams, ^ and $ being U+0000
};

} // namespace noyau
