#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace noyau {

// The ordered word store behind the word list: insertion order, 0-based indices, find-or-add.
// Lookups give exactly what a linear scan from index 0 would (first equal item), through hash indices
// kept beside the items and rebuilt lazily after deletions.
class ListeMots {
public:
    std::int32_t Nombre() const noexcept { return static_cast<std::int32_t>(m_items.size()); }
    const std::string& Item(std::int32_t index) const; // Echec("List index out of bounds") outside 0..n-1
    const std::vector<std::string>& Items() const noexcept { return m_items; }

    // Index of the first item equal to mot (exact, or ASCII-case-blind when exacte is false); -1 if none.
    std::int32_t Cherche(std::string_view mot, bool exacte) const;
    // Appends and returns the new index (the count before the call).
    std::int32_t Ajoute(std::string_view mot);
    // ChercheOuAjoute: index of the first equal item, or of the item just appended.
    std::int32_t ChercheOuAjoute(std::string_view mot, bool exacte);

    void Supprime(std::int32_t index); // Echec("List index out of bounds") outside 0..n-1
    // Removes the items at the given indices (any order, duplicates ignored) in one pass; the rest keep
    // their order.
    void SupprimeIndices(std::vector<std::int32_t> indices);
    void Vide() noexcept;

private:
    void Indexe() const;

    std::vector<std::string> m_items;
    mutable std::unordered_map<std::string, std::int32_t> m_exact;   // word -> first index
    mutable std::unordered_map<std::string, std::int32_t> m_casse;   // upper-cased word -> first index
    mutable bool m_exactAJour = true;
    mutable bool m_casseAJour = false; // built on first case-blind lookup only
};

} // namespace noyau
