// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace noyau {

// The ordered word store behind the word list: insertion order, 0-based indices, find-or-add.
// Lookups give exactly what a linear scan from index 0 would (first equal item), through hash indices
// kept beside the items and rebuilt lazily after deletions.
class ListeMots {
public:
    std::int32_t Nombre() const noexcept { return static_cast<std::int32_t>(m_debuts.size() - 1); }
    // Valid until the list changes.
    std::string_view Item(std::int32_t index) const; // Echec("List index out of bounds") outside 0..n-1

    // The items in order, as views valid until the list changes.
    class Iterateur {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag; // yields views, not references
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        Iterateur() = default;
        std::string_view operator*() const noexcept { return m_liste->Vue(m_index); }
        Iterateur& operator++() noexcept {
            ++m_index;
            return *this;
        }
        Iterateur operator++(int) noexcept {
            Iterateur avant = *this;
            ++m_index;
            return avant;
        }
        bool operator==(const Iterateur&) const noexcept = default;

    private:
        friend class ListeMots;
        Iterateur(const ListeMots* liste, std::size_t index) : m_liste(liste), m_index(index) {}
        const ListeMots* m_liste = nullptr;
        std::size_t m_index = 0;
    };
    Iterateur begin() const noexcept { return {this, 0}; }
    Iterateur end() const noexcept { return {this, m_debuts.size() - 1}; }

    // Index of the first item equal to mot (exact, or ASCII-case-blind when exacte is false); -1 if none.
    std::int32_t Cherche(std::string_view mot, bool exacte) const;
    // Appends and returns the new index (the count before the call). mot may be a view of an item.
    std::int32_t Ajoute(std::string_view mot);
    // ChercheOuAjoute: index of the first equal item, or of the item just appended.
    std::int32_t ChercheOuAjoute(std::string_view mot, bool exacte);
    // The same, exact, with the word's HacheExacte already computed (by whoever made the word).
    std::int32_t ChercheOuAjoute(std::string_view mot, std::uint64_t hache);
    // FNV-1a over the bytes, then a final mix so that the high half (the slot and the tag) depends on every
    // byte; fed a byte at a time, so that a word can be hashed as it is made.
    struct Hacheur {
        std::uint64_t h = 0xcbf29ce484222325ull;
        std::size_t taille = 0;
        void Ajoute(unsigned char c) noexcept {
            h = (h ^ c) * 0x100000001b3ull;
            ++taille;
        }
        std::uint64_t Fin() const noexcept {
            std::uint64_t x = h ^ taille;
            x ^= x >> 32;
            x *= 0xd6e8feb86659fd93ull;
            return x ^ (x >> 32);
        }
    };
    static std::uint64_t HacheExacte(std::string_view mot) noexcept;

    void Supprime(std::int32_t index); // Echec("List index out of bounds") outside 0..n-1
    // Removes the items at the given indices (any order, duplicates ignored) in one pass; the rest keep
    // their order.
    void SupprimeIndices(std::vector<std::int32_t> indices);
    void Vide() noexcept;

private:
    // Open addressing over item indices: each slot holds 0 (free) or the index + 1, with the high half of
    // the key's hash beside it so that most mismatches never touch an item. That half also picks the
    // slot, so that the table grows without hashing the items again.
    struct Index {
        std::vector<std::uint64_t> cases;
        std::size_t nombre = 0; // keys entered
        bool aJour = false;
    };

    std::string_view Vue(std::size_t index) const noexcept {
        return {m_octets.data() + m_debuts[index], m_debuts[index + 1] - m_debuts[index]};
    }
    // Written for each kind of index, so that the step's exact look-up carries no case-blind branch.
    template <bool Exacte>
    std::int32_t Trouve(const Index& index, std::string_view mot, std::uint64_t h) const;
    std::int32_t Trouve(const Index& index, bool exacte, std::string_view mot, std::uint64_t h) const;
    void Insere(Index& index, std::int32_t position, std::uint64_t h) const;
    // absent: the exact index is known not to hold mot, whose exact hash is hache.
    std::int32_t Ajoute(std::string_view mot, bool absent, std::uint64_t hache);
    void Reconstruit(Index& index, bool exacte) const;

    // The items end to end, and where each begins (one more entry: the end of the last): a word added
    // costs an append, not a string of its own, and growing the list moves plain bytes.
    std::string m_octets;
    std::vector<std::size_t> m_debuts{0};
    mutable Index m_exact{{}, 0, true}; // word -> first index
    mutable Index m_casse;              // upper-cased word -> first index; built on first case-blind lookup
};

} // namespace noyau
