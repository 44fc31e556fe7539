// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "noyau/pagecodes.h"
#include "plateforme/memo/textememo.h"

class QPainter;

namespace plateforme {

// Whether a character needs Qt's text engine to be drawn and walked as its readers read it: right-to-left
// and shaped scripts, combining marks, format characters (bidi controls, joiners), emoji and the scripts
// that break lines between words without blanks (CJK, Thai). Latin, Greek, Cyrillic and the common
// symbols keep the fast path of one advance per character.
bool DemandeMiseEnPage(char32_t c) noexcept;
// What a character shows as: control characters have no glyph and show as the replacement mark.
char32_t CaractereAffiche(char32_t c) noexcept;

// The text lines that need Qt's text engine, laid out by QTextLayout at the pane's width (bidirectional
// order, shaping, cursor positions, line breaks by the Unicode rules) when shown or measured, and kept.
// A line is tested cheaply byte by byte; lines longer than Borne keep the fast path, so that no line costs
// more than a bounded layout.
class DispositionMemo {
public:
    static constexpr std::size_t Borne = 32 * 1024;

    // One text line laid out: one QTextLine per screen line, line k at k line heights.
    struct Ligne {
        QTextLayout mise;
        // The byte offset, from the line's start, of the character holding each UTF-16 unit, and the
        // line's length after the last one.
        std::vector<std::uint32_t> octets;
        bool droiteAGauche = false;

        int Unite(std::size_t octet) const noexcept;
        std::size_t Octet(int unite) const noexcept {
            return octets[static_cast<std::size_t>(
                std::clamp(unite, 0, static_cast<int>(octets.size()) - 1))];
        }
        QTextLine LigneEcran(int unite) const { return mise.lineForTextPosition(unite); }
    };

    explicit DispositionMemo(const TexteMemo& texte) : m_texte(texte) {}

    // The font, the tab stop, the line height and its ascent, and the page of the bytes.
    void Fixe(const QFont& police, double tabulation, int hauteur, int ascendante,
              const noyau::PageCodes& page);
    void FixeLargeur(double largeur);
    // The laid-out text line `ligne`, or null when the fast path shows it.
    std::shared_ptr<const Ligne> De(std::size_t ligne) const;
    // How many text lines have been laid out since the pane was made: simple text lays out none.
    std::uint64_t NbMisesEnPage() const noexcept { return m_nbMisesEnPage; }

private:
    bool Complexe(std::size_t debut, std::size_t fin) const;
    std::shared_ptr<Ligne> Dispose(std::string_view octets) const;
    void Vide() const;

    const TexteMemo& m_texte;
    QFont m_police;
    double m_tabulation = 8;
    double m_largeur = 1;
    int m_hauteur = 1;
    int m_ascendante = 0;
    noyau::PageCodes m_page;
    std::array<bool, 256> m_complexes{}; // a byte page's characters that need the engine

    // Lines laid out, by their bytes, so that an edit elsewhere keeps them; and what the lines of the
    // present text version are, by their start.
    mutable std::unordered_map<std::string, std::shared_ptr<Ligne>> m_parOctets;
    mutable std::size_t m_unitesGardees = 0;
    struct Connue {
        std::size_t fin;
        std::shared_ptr<const Ligne> ligne;
    };
    mutable std::unordered_map<std::size_t, Connue> m_parDebut;
    mutable std::uint64_t m_version = static_cast<std::uint64_t>(-1);
    mutable std::uint64_t m_nbMisesEnPage = 0;
};

// Draws screen line `k` of a laid-out line with its top at y, the units [a, b) selected; marks are drawn
// before, by the caller.
void DessineLigneDisposee(QPainter& p, const DispositionMemo::Ligne& l, int k, double x0, int y, int hauteur,
                          int a, int b, const QColor& fond, const QColor& texteChoisi);

} // namespace plateforme
