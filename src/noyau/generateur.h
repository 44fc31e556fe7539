// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "noyau/listemots.h"
#include "noyau/tablestexte.h"

namespace noyau {

// The generator's fields of the main window, with their start values.
struct EtatGenerateur {
    unsigned char LettreCourante = 0; // always upper-cased
    std::string MotCourant;           // after a step: the last word built, upper-cased
    std::int32_t Position = 1;        // 1-based: where the next step begins
    std::int32_t NbLettres = 1;       // minimum length of a listed word
};

// A word stops growing at this many letters.
inline constexpr std::size_t LongueurMotMax = 101;

// One generation step on the text the tables follow: skips word breaks from position, builds one word in
// mot by the successor rule and leaves position where the next step begins. position, lettre and mot end
// exactly as with the probe-by-probe algorithm; a move costs a short scan of the bytes that follow, or one
// table look-up.
// Outside the entry conditions: a position outside 1..L starts the step at 1; an empty text or one with
// no letter builds no word (mot empty) and leaves position and lettre as they were.
// Returns true when a word was built.
bool ConstruitMot(TablesTexte& tables, std::int32_t& position, unsigned char& lettre, std::string& mot);
// The same on texte, which the tables are brought to first.
inline bool ConstruitMot(std::string_view texte, TablesTexte& tables, EtatGenerateur& etat) {
    tables.Suit(texte);
    return ConstruitMot(tables, etat.Position, etat.LettreCourante, etat.MotCourant);
}

// Whether the word just built is long enough to be listed.
bool MotALister(const EtatGenerateur& etat) noexcept;

// What the window shows after a step.
struct PasGenere {
    bool construit = false;    // false: the text holds no letter, and nothing changed
    std::int32_t Position = 1; // where the next step begins
    unsigned char Lettre = 0;  // the last letter of the word
    std::string_view mot;      // the word lower-cased, as it is listed; valid until the next step
    std::uint64_t hache = 0;   // ListeMots::HacheExacte(mot)
    bool aLister = false;      // long enough for the list
    // The 1-based positions the word's letters were taken from, in order (as many as its letters);
    // valid until the next step.
    const std::int32_t* positions = nullptr;
};

// Fills in what a built step shows from etat and the word lower-cased (with its hash), as every walk
// gives them.
void ConclutPas(PasGenere& pas, const EtatGenerateur& etat, std::string_view minuscules,
                std::uint64_t hache) noexcept;

// The generator: the tables of the text version it last walked, and the step. A new version of the text
// patches the tables where the edit fell instead of building them again.
class Generateur {
public:
    explicit Generateur(std::int32_t tailleBloc = TablesTexte::TailleBlocUsuelle) : m_tables(tailleBloc) {}

    // One step from etat.Position over texte, whose version is given: LettreCourante and MotCourant are
    // set in etat; the new position is returned, for the caller to apply.
    PasGenere Pas(std::string_view texte, std::uint64_t version, EtatGenerateur& etat);

    const TablesTexte& Tables() const noexcept { return m_tables; }

private:
    TablesTexte m_tables;
    std::uint64_t m_version = 0;
    bool m_suit = false;
    std::array<char, LongueurMotMax> m_minuscules;
    std::array<std::int32_t, LongueurMotMax> m_positions;
};

} // namespace noyau
