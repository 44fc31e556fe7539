// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "noyau/pages.h"

namespace noyau {

// Look-up tables of the source text, so that a move of the generation step is one look-up where a short
// scan of the bytes that follow finds nothing. The text is cut into blocks of at most 64 KiB, each with its
// own tables of 16-bit offsets, built only when a look-up needs them. A new version of the text is compared
// with the copy kept here: only the blocks an edit touched are dropped, the others just move. Positions are
// 1-based.
class TablesTexte {
public:
    // tailleBloc: where blocks are cut (2 to 32768); an edit lets a block grow to twice that before it is
    // cut again.
    explicit TablesTexte(std::int32_t tailleBloc = TailleBlocUsuelle);
    explicit TablesTexte(std::string_view texte, std::int32_t tailleBloc = TailleBlocUsuelle);

    // Takes a version of the text; the same text again costs one comparison and keeps every table.
    void Suit(std::string_view texte);

    std::string_view Texte() const noexcept { return {m_texte.data(), m_texte.size()}; }
    std::int32_t Longueur() const noexcept { return static_cast<std::int32_t>(m_texte.size()); }

    // Next position after p (wrapping from L to 1) whose upper-cased character equals that of p; p itself
    // when the letter occurs once.
    std::int32_t MemeLettreSuivante(std::int32_t p);
    // First position from p on (wrapping) holding a non-separator; 0 when the text has none.
    std::int32_t LettreSuivante(std::int32_t p);

    // The block holding 0-based offset i: where it starts, its length and, once built, the offset in it of
    // the next byte with the same upper case (Aucun when none follows in the block); nullptr until then.
    // apres: what Apres answers at once for each upper-cased byte, -1 where it does not know yet. Valid
    // until the next Suit.
    struct VueBloc {
        const std::uint16_t* suivant = nullptr;
        std::int32_t debut = 0;
        std::int32_t longueur = 0;
        const std::int32_t* apres = RienConnu.data();
        std::size_t index = 0;
    };
    VueBloc Vue(std::int32_t i) {
        if (m_dernier < m_blocs.size()) { // usually the block of the last look-up
            const Bloc& b = m_blocs[m_dernier];
            if (static_cast<std::uint32_t>(i - b.debut) < static_cast<std::uint32_t>(b.longueur))
                return VueDe(b, m_dernier);
        }
        return VueLoin(i);
    }
    // Position of the first byte whose upper case is c after the block of vue, wrapping (at the latest its
    // first in that block): where a move goes when the block holds no more c. Once asked, one look-up.
    std::int32_t Apres(const VueBloc& vue, unsigned char c) {
        const std::int32_t connu = vue.apres[c];
        return connu >= 0 ? connu + 1 : ApresLoin(vue.index, c);
    }
    // LettreSuivante(p) when the block of the last look-up holds p, has no letter from p on and was asked
    // before where the next one is: one look-up; 0 otherwise.
    std::int32_t LettreSuivanteConnue(std::int32_t p) const noexcept {
        if (m_dernier >= m_blocs.size())
            return 0;
        const Bloc& b = m_blocs[m_dernier];
        const std::int32_t r = p - 1 - b.debut;
        if (static_cast<std::uint32_t>(r) >= static_cast<std::uint32_t>(b.longueur) || b.epoque != m_epoque ||
            b.lettreApres < 0 || (b.premiereLettre != Aucun && r <= b.derniereLettre))
            return 0;
        return b.lettreApres + 1;
    }
    static constexpr std::uint16_t Aucun = 0xFFFF;
    bool ContientLettre() { return !m_texte.empty() && LettreSuivante(1) != 0; }

    // Builds every block now, for a walk that will reach them all anyway.
    void ConstruitTout();

    // Bytes held: the copy of the text and the tables built so far.
    std::size_t OctetsTenus() const noexcept;
    // Blocks whose tables are built, and how many times a block's tables were built since the start.
    std::size_t BlocsConstruits() const noexcept;
    std::size_t Constructions() const noexcept { return m_constructions; }

    static constexpr std::int32_t TailleBlocUsuelle = 1 << 15;

    // How many blocks a piece of longueur bytes (0 to the largest 32-bit value) is cut into: one up to
    // twice tailleBloc less one, else pieces of at most tailleBloc bytes.
    static std::int32_t NombreBlocs(std::int32_t longueur, std::int32_t tailleBloc) noexcept;

private:
    static constexpr std::int32_t Inconnue = -1;

    struct Bloc {
        std::int32_t debut = 0; // 0-based offset of its first byte in the text
        std::int32_t longueur = 0;
        bool construit = false;
        std::int32_t premiereLettre = Inconnue; // offset of its first non-separator, Aucun if none
        std::int32_t derniereLettre = Inconnue; // and of its last one
        std::array<std::uint16_t, 256> premier; // first offset of each upper-cased byte, Aucun if absent
        // Next offset holding the same upper-cased byte, or Aucun; every entry written when built.
        std::vector<std::uint16_t, AllocateurPages<std::uint16_t>> suivant;
        // What lies after the block, wrapping (0-based offsets in the text, Inconnue until asked), known for
        // the text of m_epoque only: an edit anywhere may change it. apres: each upper-cased byte's first
        // offset (empty until one is asked); lettreApres: the first non-separator's.
        std::uint64_t epoque = 0;
        std::vector<std::int32_t> apres;
        std::int32_t lettreApres = Inconnue;
    };

    static constexpr std::array<std::int32_t, 256> RienConnu = [] {
        std::array<std::int32_t, 256> t{};
        t.fill(Inconnue);
        return t;
    }();
    VueBloc VueDe(const Bloc& b, std::size_t index) const noexcept {
        return {b.construit ? b.suivant.data() : nullptr, b.debut, b.longueur,
                b.epoque == m_epoque && !b.apres.empty() ? b.apres.data() : RienConnu.data(), index};
    }
    VueBloc VueLoin(std::int32_t i);
    std::int32_t ApresLoin(std::size_t index, unsigned char c);
    Bloc& AJour(std::size_t index); // the block, with what lies after it made current
    void Decoupe(std::size_t index, std::int32_t debut, std::int32_t longueur);
    std::size_t IndexBloc(std::int32_t i); // the block holding 0-based offset i
    Bloc& Construit(std::size_t index);
    std::int32_t PremiereLettre(std::size_t index);
    void Recense(); // the maps of blocks below, from the blocks' state
    void Marque(std::uint64_t* bits, std::size_t index, bool present) const noexcept;
    // The first block after k (wrapping, k itself last) whose bit is set; npos when none.
    std::size_t BlocSuivant(const std::uint64_t* bits, std::size_t k) const noexcept;

    std::int32_t m_tailleBloc;
    std::int32_t m_tailleBlocMax; // below 0xFFFF, so that 16-bit offsets hold a block
    // A vector: its storage grows only as asked, a string's doubles.
    std::vector<char, AllocateurPages<char>> m_texte;
    std::vector<Bloc> m_blocs;
    // One bit per block, set unless the block is known not to hold the byte (m_avec, one map per upper-cased
    // byte, m_mots words each) or any letter (m_avecLettre): a letter found in no block near costs a few
    // words of bits, not a visit of every block.
    std::size_t m_mots = 0;
    std::vector<std::uint64_t> m_avec;
    std::vector<std::uint64_t> m_avecLettre;
    std::size_t m_dernier = 0;  // block of the last look-up: the next one is usually there
    std::uint64_t m_epoque = 1; // counts the versions of the text
    std::size_t m_constructions = 0;
};

} // namespace noyau
