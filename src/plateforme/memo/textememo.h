// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plateforme {

// The source pane's text without its widget: 8-bit bytes with CR LF between lines, where every line
// starts, and a version that grows with every change. Offsets are byte offsets; a CR LF pair is one step
// for the caret and is never split, and in a UTF-8 text neither is a character's sequence.
class TexteMemo {
public:
    static constexpr std::size_t CapaciteParDefaut = 16u * 1024u * 1024u;
    static constexpr std::size_t Aucune = static_cast<std::size_t>(-1);

    // Told of every replacement, before and after it: the bytes [debut, fin) as they were and the new ones.
    class Temoin {
    public:
        virtual void AvantRemplacement(std::size_t debut, std::size_t fin, std::string_view nouveaux) = 0;
        virtual void ApresRemplacement(std::size_t debut, std::size_t fin, std::string_view nouveaux) = 0;

    protected:
        ~Temoin() = default;
    };

    explicit TexteMemo(std::size_t capacite = CapaciteParDefaut) : m_capacite(capacite) {}

    const std::string& Octets() const noexcept { return m_octets; }
    std::size_t Taille() const noexcept { return m_octets.size(); }
    std::size_t Capacite() const noexcept { return m_capacite; }
    std::uint64_t Version() const noexcept { return m_version; }
    // The bytes are UTF-8: caret steps go over whole sequences.
    bool Utf8() const noexcept { return m_utf8; }
    void FixeUtf8(bool utf8) noexcept { m_utf8 = utf8; }

    // Temoins are told in the order they came; one that goes away must say so first.
    void Observe(Temoin* temoin) { m_temoins.push_back(temoin); }
    void Oublie(Temoin* temoin) noexcept;

    // Replaces the whole text; lone CR or LF become CR LF. Echec("Text exceeds memo capacity") when the
    // result passes the capacity, the text staying as it was. Temoins are not told: nothing before holds.
    void Remplit(std::string_view texte);
    // Replaces [debut, fin) by bytes already in the text's form. The same Echec, before anything changes.
    void Remplace(std::size_t debut, std::size_t fin, std::string_view nouveaux);
    // Every byte through a table of 256 (the text's page changed): lines and length stay, the version grows.
    // Temoins are not told: no offset moves.
    void Recode(const std::array<unsigned char, 256>& table);
    // What the append-line rule adds at the end of this text for a line (in the text's form).
    std::string AjoutDeLigne(std::string_view ligne) const;

    std::size_t NbLignes() const noexcept { return m_debuts.size(); }
    std::size_t LigneDe(std::size_t position) const noexcept;
    std::size_t DebutLigne(std::size_t ligne) const noexcept { return m_debuts[ligne]; }
    // Where the line's bytes end, before its CR LF.
    std::size_t FinLigne(std::size_t ligne) const noexcept {
        return ligne + 1 < m_debuts.size() ? m_debuts[ligne + 1] - 2u : m_octets.size();
    }

    // Clamped to the text; an offset inside a CR LF pair goes before it.
    std::size_t Cale(std::size_t position) const noexcept;
    // One step back or forth, a CR LF pair at once.
    std::size_t Precedent(std::size_t position) const noexcept;
    std::size_t Suivant(std::size_t position) const noexcept;
    // Word moves: over the run of letters or punctuation, then over blanks; a line end is a step of its own.
    std::size_t MotPrecedent(std::size_t position) const noexcept;
    std::size_t MotSuivant(std::size_t position) const noexcept;
    // The word, run of blanks or run of punctuation at an offset, or the one before it at a line end.
    std::pair<std::size_t, std::size_t> MotSous(std::size_t position) const noexcept;

private:
    void ReconstruitLignes();
    void VerifieTaille(std::size_t taille) const;

    std::size_t m_capacite;
    std::string m_octets;
    std::vector<std::uint32_t> m_debuts{0}; // start of every line
    std::uint64_t m_version = 0;
    bool m_utf8 = false;
    std::vector<Temoin*> m_temoins;
};

} // namespace plateforme
