// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plateforme/memo/dispositionmemo.h"
#include "plateforme/memo/textememo.h"

namespace plateforme {

// How wide each character shows, in pixels: a width per byte, and a tab that reaches the next stop. In a
// UTF-8 text a character beyond ASCII is a sequence of bytes, measured once by the function given and
// kept.
class MesureOctets {
public:
    using MesureCaractere = std::function<double(char32_t)>;

    MesureOctets(const std::array<double, 256>& largeurs, double tabulation, MesureCaractere utf8 = {});

    bool Utf8() const noexcept { return m_utf8 != nullptr; }
    double Largeur(unsigned char octet) const noexcept { return m_largeurs[octet]; }
    // The width of a byte that starts x pixels into its line.
    double Avance(unsigned char octet, double x) const noexcept {
        if (octet == '\t')
            return (std::floor(x / m_tabulation) + 1) * m_tabulation - x;
        return m_largeurs[octet];
    }
    // The width of the character at t[i] that starts x pixels into its line; i goes past it.
    double Avance(std::string_view t, std::size_t& i, double x) const {
        const auto o = static_cast<unsigned char>(t[i]);
        if (o < 0x80 || !m_utf8) {
            ++i;
            return Avance(o, x);
        }
        return AvanceUtf8(t, i);
    }

private:
    struct Large {
        MesureCaractere mesure;
        std::unordered_map<char32_t, double> connues;
    };
    double AvanceUtf8(std::string_view t, std::size_t& i) const;

    std::array<double, 256> m_largeurs;
    double m_tabulation;
    std::shared_ptr<Large> m_utf8; // shared by the copies: a width measured once serves them all
};

// The text's lines wrapped into screen lines of a width: at blanks, or anywhere in a word wider than the
// width; lines that need Qt's text engine (see DispositionMemo) are wrapped, measured and walked by it, in
// whole characters as their readers see them. A screen line is named by the offset where it starts. Lines at
// least `seuil` bytes long keep their wrap points, so that finding a screen line deep inside one does not
// wrap it again from its start; after an edit inside that line only the points before the edit stay.
class CoupuresMemo final : public TexteMemo::Temoin {
public:
    static constexpr std::size_t SeuilParDefaut = 64 * 1024;
    static constexpr std::size_t Aucune = TexteMemo::Aucune;

    CoupuresMemo(TexteMemo& texte, const MesureOctets& mesure, double largeur,
                 std::size_t seuil = SeuilParDefaut);
    ~CoupuresMemo();
    CoupuresMemo(const CoupuresMemo&) = delete;
    CoupuresMemo& operator=(const CoupuresMemo&) = delete;

    const MesureOctets& Mesure() const noexcept { return m_mesure; }
    double Largeur() const noexcept { return m_largeur; }
    void FixeMesure(const MesureOctets& mesure);
    // The engine for the lines that need it; without one every line takes the fast path.
    void FixeDisposition(DispositionMemo* disposition);
    // At least one pixel.
    void FixeLargeur(double largeur);

    // Where the screen line starting at debut ends, in a text line ending at fin.
    std::size_t Coupe(std::size_t debut, std::size_t fin) const;
    std::size_t FinVisuelle(std::size_t debut) const;
    // The start of the screen line showing an offset; an offset where a line wraps shows at the next line.
    std::size_t DebutVisuel(std::size_t position) const;
    // The screen line after or before one; Aucune past the text.
    std::size_t VisuelSuivant(std::size_t debut) const;
    std::size_t VisuelPrecedent(std::size_t debut) const;
    // The last offset a caret may take on a screen line: its end, or before the wrap point.
    std::size_t DerniereSur(std::size_t debut) const;
    // From the start of a screen line to an offset on it, in pixels.
    double XDe(std::size_t debut, std::size_t position) const;
    // The offset nearest to x on a screen line.
    std::size_t PositionA(std::size_t debut, double x) const;
    // Where the character at an offset shows on its screen line, left and right edges.
    std::pair<double, double> Etendue(std::size_t debut, std::size_t position) const;

    // Whole characters (grapheme clusters): the next and previous caret stops, a CR LF pair at once.
    std::size_t Suivant(std::size_t position) const;
    std::size_t Precedent(std::size_t position) const;
    // An offset moved forward to a caret stop.
    std::size_t CaleSurCaractere(std::size_t position) const;
    // Whether the text line of an offset reads from right to left.
    bool DroiteAGauche(std::size_t position) const;
    // The laid-out text line holding an offset, with its start, or null on the fast path.
    std::shared_ptr<const DispositionMemo::Ligne> Disposee(std::size_t position,
                                                           std::size_t& debutLigne) const;

    void AvantRemplacement(std::size_t debut, std::size_t fin, std::string_view nouveaux) override;
    void ApresRemplacement(std::size_t, std::size_t, std::string_view) override {}

private:
    const std::vector<std::size_t>* CoupuresDe(std::size_t ligne) const;
    void Oublie() noexcept { m_cache.debutLigne = Aucune; }

    TexteMemo& m_texte;
    DispositionMemo* m_disposition = nullptr;
    MesureOctets m_mesure;
    double m_largeur;
    std::size_t m_seuil;

    // The screen line starts of one long text line, for a text version.
    struct Cache {
        std::size_t debutLigne = Aucune;
        std::size_t finLigne = 0;
        std::uint64_t version = 0;
        bool complet = false;
        std::vector<std::size_t> debuts;
    };
    mutable Cache m_cache;
};

} // namespace plateforme
