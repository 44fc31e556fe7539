// SPDX-License-Identifier: GPL-3.0-or-later
// The source pane's screen: its lines, where offsets show, the caret and the view.
#include "plateforme/memo/memosource.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "noyau/echec.h"
#include "noyau/encodage.h"
#include "noyau/texte.h"
#include "plateforme/boites/garde.h"
#include "plateforme/memo/accesmemo.h"
#include "plateforme/memo/saisiememo.h"
#include "plateforme/texte/cp1252.h"

namespace plateforme {

// ---- Screen lines ----------------------------------------------------------------------------------------

void MemoSource::MetAJourPolice() {
    // Without kerning a run is as wide as its characters' advances, which is how offsets are placed.
    m_police = font();
    m_police.setKerning(false);
    const QFontMetricsF mesure(m_police);
    // These tables depend on both the font and m_page, so this method has to run again when either
    // changes.
    std::array<double, 256> largeurs{};
    for (std::size_t o = 0; o < largeurs.size(); ++o) {
        // In a UTF-8 text the bytes beyond ASCII are never drawn alone.
        m_affiches[o] = Affiche(m_page.EstUtf8() ? noyau::CaractereDe(static_cast<unsigned char>(o))
                                                 : m_page.Caractere(static_cast<unsigned char>(o)));
        QString affiche;
        AjouteCaractere(affiche, m_affiches[o]);
        largeurs[o] = mesure.horizontalAdvance(affiche);
    }
    // Tab stops are eight average characters apart. A font that reports no average width falls
    // back on the blank, taken as at least one unit wide, so the distance stays above zero.
    double tabulation = 8 * mesure.averageCharWidth();
    if (tabulation <= 0)
        tabulation = 8 * std::max(1.0, largeurs[' ']);
    MesureOctets::MesureCaractere large;
    if (m_page.EstUtf8()) {
        // The metrics are captured by value because the function is stored and called after this
        // method has returned.
        large = [mesure](char32_t c) {
            QString affiche;
            AjouteCaractere(affiche, Affiche(c));
            return mesure.horizontalAdvance(affiche);
        };
    }
    m_coupures.FixeMesure(MesureOctets(largeurs, tabulation, std::move(large)));
    const QFontMetrics entiere(m_police);
    // At least one pixel, since PositionDuPoint and NbLignesVisibles divide by this height.
    m_hauteurLigne = std::max(1, entiere.height());
    m_ascendante = entiere.ascent();
    m_disposition.Fixe(m_police, tabulation, m_hauteurLigne, m_ascendante, m_page);
    m_coupures.FixeDisposition(&m_disposition);
}

double MemoSource::LargeurUtile() const {
    return std::max(1.0, static_cast<double>(contentsRect().width() - 2 * Marge));
}

const CoupuresMemo& MemoSource::Ecran() const {
    // The width is handed over at each access, so the screen lines match the pane's present size
    // whoever asks. Code here should go through Ecran() rather than read m_coupures directly.
    m_coupures.FixeLargeur(LargeurUtile());
    return m_coupures;
}

// Counts whole lines down from m_haut: with 20-pixel lines, a point 45 pixels below the first
// line's top is on the third. A point above the text falls on the first visible line, and one
// below the last line falls on that last line.
std::size_t MemoSource::PositionDuPoint(QPoint point) const {
    const QRect zone = contentsRect();
    const int y = point.y() - zone.top() - MargeHaut;
    int k = y < 0 ? 0 : y / m_hauteurLigne;
    std::size_t debut = m_haut;
    for (; k > 0; --k) {
        const std::size_t suivant = Ecran().VisuelSuivant(debut);
        if (suivant == Aucune)
            break;
        debut = suivant;
    }
    return Ecran().PositionA(debut, point.x() - zone.left() - Marge);
}

int MemoSource::NbLignesVisibles() const {
    // Only lines that fit whole are counted: 110 usable pixels with 20-pixel lines give 5. A pane
    // too low for one line still counts as one, which keeps the scrolling loops meaningful.
    return std::max(1, (contentsRect().height() - MargeHaut) / m_hauteurLigne);
}

// Unlike NbLignesVisibles, this includes a last line cut off by the bottom edge.
std::vector<std::string> MemoSource::LignesAffichees() const {
    std::vector<std::string> lignes;
    const QRect zone = contentsRect();
    for (std::size_t s = m_haut, y = static_cast<std::size_t>(MargeHaut);
         s != Aucune && y < static_cast<std::size_t>(std::max(0, zone.height()));
         s = Ecran().VisuelSuivant(s), y += static_cast<std::size_t>(m_hauteurLigne))
        lignes.push_back(Text().substr(s, Ecran().FinVisuelle(s) - s));
    return lignes;
}

QRect MemoSource::RectDe(std::size_t position, bool caractere) const {
    const std::size_t debut = Ecran().DebutVisuel(position);
    const QRect zone = contentsRect();
    std::size_t s = m_haut;
    // The test is <= so that the line partly shown below the whole ones is searched as well. A
    // position outside these lines gives an empty rectangle.
    for (int k = 0; k <= NbLignesVisibles() && s != Aucune; ++k, s = Ecran().VisuelSuivant(s)) {
        if (s != debut)
            continue;
        const auto [x, droite] =
            caractere ? Ecran().Etendue(debut, position)
                      : std::pair<double, double>(Ecran().XDe(debut, position), Ecran().XDe(debut, position));
        const double largeur = caractere ? droite - x : 1.0;
        return QRect(zone.left() + Marge + static_cast<int>(std::floor(x)),
                     zone.top() + MargeHaut + k * m_hauteurLigne, std::max(1, static_cast<int>(largeur)),
                     m_hauteurLigne);
    }
    return {};
}

// ---- Caret and view --------------------------------------------------------------------------------------

void MemoSource::SetSelection(std::size_t ancre, std::size_t curseur) {
    // Offsets given here are adjusted by Cale, whereas PlaceCurseur takes its position as it is
    // and also leaves m_xVoulu alone; its callers must see to both.
    m_ancre = m_texte.Cale(ancre);
    m_curseur = m_texte.Cale(curseur);
    m_xVoulu = -1;
    m_historique.Interrompt();
    Touche();
    AssureVisible(m_curseur);
}

void MemoSource::PlaceCurseur(std::size_t position, bool etend) {
    m_curseur = position;
    if (!etend)
        m_ancre = position;
    m_historique.Interrompt();
    Touche();
    AssureVisible(m_curseur);
}

// Scrolls as little as needed for an offset's screen line to be wholly in view.
void MemoSource::AssureVisible(std::size_t position) {
    const std::size_t cible = Ecran().DebutVisuel(position);
    // A line above the view, or already first in it, becomes the top line, and a repaint is asked
    // for only when the view moves.
    if (cible <= m_haut) {
        if (cible < m_haut)
            update();
        m_haut = cible;
        return;
    }
    const int n = NbLignesVisibles();
    std::size_t s = m_haut;
    for (int k = 0; k < n && s != Aucune; ++k, s = Ecran().VisuelSuivant(s)) {
        if (s == cible)
            return;
    }
    // The line is below the view, so it is made the last whole one: with 5 visible lines the top
    // goes 4 screen lines above it, or fewer at the start of the text.
    s = cible;
    for (int k = 1; k < n; ++k) {
        const std::size_t p = Ecran().VisuelPrecedent(s);
        if (p == Aucune)
            break;
        s = p;
    }
    m_haut = s;
    update();
}

void MemoSource::MontrePosition(std::size_t position) {
    AssureVisible(m_texte.Cale(position));
    update();
}

// The lowest the view goes: the last screen line at the bottom of the pane.
std::size_t MemoSource::HautMaximal() const {
    std::size_t s = Ecran().DebutVisuel(Text().size());
    for (int k = 1; k < NbLignesVisibles(); ++k) {
        const std::size_t p = Ecran().VisuelPrecedent(s);
        if (p == Aucune)
            break;
        s = p;
    }
    return s;
}

void MemoSource::Defile(int lignes) {
    if (lignes > 0) {
        // The limit is found once, before the loop, because it walks back over a paneful of lines.
        // A view already at or past it does not move down.
        const std::size_t maximum = HautMaximal();
        for (; lignes > 0 && m_haut < maximum; --lignes) {
            const std::size_t s = Ecran().VisuelSuivant(m_haut);
            if (s == Aucune)
                break;
            m_haut = s;
        }
    } else {
        for (; lignes < 0; ++lignes) {
            const std::size_t p = Ecran().VisuelPrecedent(m_haut);
            if (p == Aucune)
                break;
            m_haut = p;
        }
    }
    update();
}

void MemoSource::RecaleHaut() {
    // After a change of width, font or text, m_haut may lie inside a screen line or past the end.
    // It is brought within the text first, then back to the start of its line.
    m_haut = Ecran().DebutVisuel(std::min(m_haut, Text().size()));
}

int MemoSource::UnitesAvant(std::size_t position) const {
    return static_cast<int>(UnitesUtf16(std::string_view(Text()).substr(0, position), m_page));
}

// The caret shows at once after any change, and blinks from there.
void MemoSource::Touche() {
    // UnitesAvant counts from the start of the text each time, so this work is done only while an
    // accessibility client is listening.
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent deplacement(this, UnitesAvant(m_curseur));
        QAccessible::updateAccessibility(&deplacement);
    }
    m_curseurAllume = true;
    // The system gives the time of a full cycle, on and off, so each half gets its own tick: 1000
    // ms gives 500. A time of zero means no blinking, and the caret then stays lit.
    const int intervalle = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (hasFocus() && intervalle > 0)
        m_clignotement.start(intervalle, this);
    else
        m_clignotement.stop();
    update();
}

void MemoSource::CopieVers(QClipboard::Mode mode) const {
    // Without a selection the clipboard keeps what it had.
    if (SelLength() == 0)
        return;
    QString texte = VersUnicode(SelText(), m_page);
    // The copied text carries plain line feeds even where the pane's text has CR LF pairs.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(texte, mode);
}

} // namespace plateforme
