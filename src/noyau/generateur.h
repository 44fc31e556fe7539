#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace noyau {

// The generator's fields of the main window, with their start values.
struct EtatGenerateur {
    unsigned char LettreCourante = 0; // always upper-cased
    std::string MotCourant;           // after a step: the last word built, upper-cased
    std::int32_t Position = 1;        // 1-based: where the next step starts
    std::int32_t NbLettres = 1;       // minimum length of a listed word
};

// Look-up tables for one version of the source text, built in O(L), so that every move of a step is one
// look-up. Positions are 1-based.
class TablesTexte {
public:
    TablesTexte() = default;
    explicit TablesTexte(std::string_view texte);
    // Builds the tables of another text version in the storage already held: at 16 MiB, fresh tables
    // cost more in zeroed pages than the build itself.
    void Reconstruit(std::string_view texte);

    std::int32_t Longueur() const noexcept { return static_cast<std::int32_t>(m_memeLettre.size()); }
    bool ContientLettre() const noexcept { return m_contientLettre; }
    // Next position after p (wrapping from L to 1) whose upper-cased character equals that of p; p itself
    // when the letter occurs once.
    std::int32_t MemeLettreSuivante(std::int32_t p) const noexcept { return m_memeLettre[p - 1]; }
    // First position from p on (wrapping) holding a non-separator; only when ContientLettre().
    std::int32_t LettreSuivante(std::int32_t p) const noexcept { return m_lettre[p - 1]; }

private:
    std::vector<std::int32_t> m_memeLettre;
    std::vector<std::int32_t> m_lettre;
    bool m_contientLettre = false;
};

// One generation step on texte (whose tables are given): skips word breaks from Position, builds one word
// in MotCourant by the successor rule and leaves Position where the next step begins. Position,
// LettreCourante and MotCourant end exactly as with the probe-by-probe algorithm; a move costs at most a
// short scan of the bytes that follow and one table look-up.
// Outside the entry conditions: a Position outside 1..L starts the step at 1; an empty text or one with
// no letter builds no word (MotCourant empty) and leaves Position and LettreCourante as they were; tables
// of another length than texte are not used (the step builds its own, in O(L)).
// Returns true when a word was built.
bool ConstruitMot(std::string_view texte, const TablesTexte& tables, EtatGenerateur& etat);

// Whether the word just built is long enough to be listed.
bool MotALister(const EtatGenerateur& etat) noexcept;

} // namespace noyau
