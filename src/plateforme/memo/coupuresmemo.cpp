// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/memo/coupuresmemo.h"

#include <algorithm>
#include <utility>

#include "noyau/pagecodes.h"

namespace plateforme {

// Wraps text lines into screen lines and converts between byte offsets and pixels on them. Layout
// queries first ask Disposee for a line laid out by Qt's text engine; without one they add up the
// advances of MesureOctets, and Coupe decides where a screen line ends. DebutVisuel reuses the
// wrap points of one long line, kept in m_cache: AvantRemplacement trims them before an edit, and
// a new measure, width or engine drops them. An offset passed as debut must be the true start of a
// screen line, because measuring begins there at x = 0.
MesureOctets::MesureOctets(const std::array<double, 256>& largeurs, double tabulation, MesureCaractere utf8)
    : m_largeurs(largeurs), m_tabulation(tabulation > 0 ? tabulation : 1) {
    // Without a function m_utf8 stays null, and every byte is then measured by the table alone.
    if (utf8)
        m_utf8 = std::make_shared<Large>(Large{std::move(utf8), {}});
}

double MesureOctets::AvanceUtf8(std::string_view t, std::size_t& i) const {
    const char32_t c = noyau::LitUtf8(t, i);
    // One lookup both finds a known width and reserves the place of a new one; the 0.0 is replaced
    // at once by the measured value.
    const auto [it, nouveau] = m_utf8->connues.try_emplace(c, 0.0);
    if (nouveau)
        it->second = m_utf8->mesure(c);
    return it->second;
}

CoupuresMemo::CoupuresMemo(TexteMemo& texte, const MesureOctets& mesure, double largeur, std::size_t seuil)
    : m_texte(texte), m_mesure(mesure), m_largeur(std::max(1.0, largeur)), m_seuil(seuil) {
    // Registers for edits, which reach the cache through AvantRemplacement; the text must outlive
    // this object, whose destructor unregisters it.
    m_texte.Observe(this);
}

CoupuresMemo::~CoupuresMemo() {
    m_texte.Oublie(this);
}

void CoupuresMemo::FixeMesure(const MesureOctets& mesure) {
    m_mesure = mesure;
    Oublie();
}

void CoupuresMemo::FixeDisposition(DispositionMemo* disposition) {
    m_disposition = disposition;
    // The engine gets the width already in force, so that both paths wrap at the same edge. The
    // pointer is not owned, and null sends every line back to the fast path.
    if (m_disposition)
        m_disposition->FixeLargeur(m_largeur);
    Oublie();
}

void CoupuresMemo::FixeLargeur(double largeur) {
    // Clamped before the comparison, so that 0 and 1 count as the same width and do not drop the
    // cache.
    largeur = std::max(1.0, largeur);
    if (largeur != m_largeur) {
        m_largeur = largeur;
        if (m_disposition)
            m_disposition->FixeLargeur(m_largeur);
        Oublie();
    }
}

std::shared_ptr<const DispositionMemo::Ligne> CoupuresMemo::Disposee(std::size_t position,
                                                                     std::size_t& debutLigne) const {
    // Without an engine debutLigne is left untouched, so callers read it only when the result is
    // not null.
    if (!m_disposition)
        return nullptr;
    const std::size_t ligne = m_texte.LigneDe(position);
    debutLigne = m_texte.DebutLigne(ligne);
    return m_disposition->De(ligne);
}

namespace {

// Closing punctuation that a line never starts with, even after blanks (the Unicode line-break rules):
// a blank before it is no place to wrap.
bool FermeMot(char c) noexcept {
    switch (c) {
    case '!':
    case '?':
    case ';':
    case ':':
    case ',':
    case '.':
    case ')':
    case ']':
    case '}':
    case '/':
        return true;
    default:
        return false;
    }
}

// A screen line on the fast path holds at most this many bytes, so that a line of zero-width characters
// is never drawn in one piece.
constexpr std::size_t OctetsParLigneMax = 4096;

} // namespace

// After the last blank that lets the next word fit, or before the first character that does not fit when
// no blank does. Blanks at the end of a screen line may run past the edge; a line holds at least one
// character.
std::size_t CoupuresMemo::Coupe(std::size_t debut, std::size_t fin) const {
    std::size_t d0 = 0;
    if (const auto l = Disposee(debut, d0)) {
        // Layout positions count from the start of the text line, hence d0 taken off on the way in
        // and added back on the way out.
        const QTextLine ligne = l->LigneEcran(l->Unite(debut - d0));
        return d0 + l->Octet(ligne.textStart() + ligne.textLength());
    }
    const std::string_view t = m_texte.Octets();
    double x = 0;
    std::size_t coupure = Aucune;
    for (std::size_t i = debut; i < fin;) {
        const std::size_t ici = i;
        const auto o = static_cast<unsigned char>(t[i]);
        const double a = m_mesure.Avance(t, i, x);
        // Blanks are not tested against the width, so they may hang past the edge. At a width of
        // 50 with characters of 10, "abc defg" notes a wrap point at 4 after the blank, d ends
        // exactly at 50 and fits, e would reach 60, and the cut is 4. "abcdefg" has no blank and
        // is cut at 5, before f.
        if (o == ' ' || o == '\t') {
            x += a;
            // When closing punctuation follows, the earlier wrap point stays, so that the word and
            // its mark move down together.
            if (i >= fin || !FermeMot(t[i]))
                coupure = i;
            continue;
        }
        // The test on ici lets the first character through however wide it is. Each cut therefore
        // lies past its start, which the loops that call Coupe repeatedly need in order to end.
        if ((x + a > m_largeur || ici - debut >= OctetsParLigneMax) && ici > debut)
            return coupure != Aucune ? coupure : ici;
        x += a;
    }
    return fin;
}

std::size_t CoupuresMemo::FinVisuelle(std::size_t debut) const {
    return Coupe(debut, m_texte.FinLigne(m_texte.LigneDe(debut)));
}

std::size_t CoupuresMemo::DebutVisuel(std::size_t position) const {
    std::size_t d0 = 0;
    if (const auto l = Disposee(position, d0))
        return d0 + l->Octet(l->LigneEcran(l->Unite(position - d0)).textStart());
    const std::size_t ligne = m_texte.LigneDe(position);
    // The last start not beyond the position. With starts 0, 40 and 80, position 40 gives 40, not
    // 0; the first entry is the start of the text line, so stepping back one is valid.
    if (const std::vector<std::size_t>* coupures = CoupuresDe(ligne))
        return *(std::upper_bound(coupures->begin(), coupures->end(), position) - 1);
    const std::size_t fin = m_texte.FinLigne(ligne);
    std::size_t debut = m_texte.DebutLigne(ligne);
    for (;;) {
        const std::size_t e = Coupe(debut, fin);
        // The strict comparison sends a wrap offset on to the next screen line, while the end of
        // the text line stays on the last one.
        if (e >= fin || position < e)
            return debut;
        debut = e;
    }
}

const std::vector<std::size_t>* CoupuresMemo::CoupuresDe(std::size_t ligne) const {
    const std::size_t debut = m_texte.DebutLigne(ligne);
    const std::size_t fin = m_texte.FinLigne(ligne);
    // Short lines are cheap to wrap again and leave the cache to the long one.
    if (fin - debut < m_seuil)
        return nullptr;
    Cache& c = m_cache;
    // Only one line is cached: asking for another long line replaces the content behind a pointer
    // returned earlier. After a trimmed edit the bounds and version still match, so the starts
    // that were kept are used.
    if (c.debutLigne != debut || c.finLigne != fin || c.version != m_texte.Version() || c.debuts.empty())
        c = Cache{debut, fin, m_texte.Version(), false, {debut}};
    if (!c.complet) {
        // From the last start kept, which is always a line start whose end may have changed.
        for (std::size_t e = Coupe(c.debuts.back(), fin); e < fin; e = Coupe(e, fin))
            c.debuts.push_back(e);
        c.complet = true;
    }
    return &c.debuts;
}

// Wrap points up to the screen line before the edited one stay (a shorter word there could move up a
// line); the others go.
void CoupuresMemo::AvantRemplacement(std::size_t debut, std::size_t fin, std::string_view nouveaux) {
    Cache& c = m_cache;
    const auto saut = [](std::string_view t) { return t.find_first_of("\r\n") != std::string_view::npos; };
    // The cache survives only an edit wholly inside its line that neither removes nor adds a line
    // break; otherwise the bounds or offsets it holds would no longer be those of the line.
    if (c.debutLigne == Aucune || c.version != m_texte.Version() || debut < c.debutLigne ||
        fin > c.finLigne || saut(std::string_view(m_texte.Octets()).substr(debut, fin - debut)) ||
        saut(nouveaux)) {
        Oublie();
        return;
    }
    // j is the screen line holding the edit. With starts 0, 40, 80 and 120 and an edit at 90, j is
    // 2 and the starts 0 and 40 stay, so wrapping resumes at 40. The first start is kept even when
    // j is 0.
    const auto j = static_cast<std::size_t>(std::upper_bound(c.debuts.begin(), c.debuts.end(), debut) -
                                            c.debuts.begin()) -
                   1;
    c.debuts.resize(j > 0 ? j : 1);
    // Signed arithmetic, because an edit may shorten the line: an end of 200 with 5 bytes replaced
    // by 2 becomes 197.
    c.finLigne = static_cast<std::size_t>(static_cast<std::int64_t>(c.finLigne) +
                                          static_cast<std::int64_t>(nouveaux.size()) -
                                          static_cast<std::int64_t>(fin - debut));
    c.version = m_texte.Version() + 1; // the version the edit makes
    c.complet = false;
}

std::size_t CoupuresMemo::VisuelSuivant(std::size_t debut) const {
    const std::size_t ligne = m_texte.LigneDe(debut);
    const std::size_t fin = m_texte.FinLigne(ligne);
    const std::size_t e = Coupe(debut, fin);
    if (e < fin)
        return e;
    // The wrapped line ended with its text line, so the next start comes from the line table,
    // which steps over the line break.
    return ligne + 1 < m_texte.NbLignes() ? m_texte.DebutLigne(ligne + 1) : Aucune;
}

std::size_t CoupuresMemo::VisuelPrecedent(std::size_t debut) const {
    const std::size_t ligne = m_texte.LigneDe(debut);
    if (debut == m_texte.DebutLigne(ligne))
        return ligne == 0 ? Aucune : DebutVisuel(m_texte.FinLigne(ligne - 1));
    return DebutVisuel(debut - 1);
}

std::size_t CoupuresMemo::DerniereSur(std::size_t debut) const {
    const std::size_t fin = m_texte.FinLigne(m_texte.LigneDe(debut));
    const std::size_t e = Coupe(debut, fin);
    return e < fin ? Precedent(e) : e;
}

double CoupuresMemo::XDe(std::size_t debut, std::size_t position) const {
    std::size_t d0 = 0;
    if (const auto l = Disposee(debut, d0))
        return l->LigneEcran(l->Unite(debut - d0)).cursorToX(l->Unite(position - d0));
    const std::string_view t = m_texte.Octets();
    double x = 0;
    // The running x goes into each advance because a tab depends on where it starts: with stops
    // every 40 pixels, a tab at 30 is 10 wide and one at 40 is 40 wide.
    for (std::size_t i = debut; i < position;)
        x += m_mesure.Avance(t, i, x);
    return x;
}

// Past the end of a wrapped line it is the last character's offset, since the offset where the line wraps
// shows on the next line.
std::size_t CoupuresMemo::PositionA(std::size_t debut, double x) const {
    const std::string_view t = m_texte.Octets();
    const std::size_t fin = m_texte.FinLigne(m_texte.LigneDe(debut));
    const std::size_t e = Coupe(debut, fin);
    std::size_t d0 = 0;
    if (const auto l = Disposee(debut, d0)) {
        const QTextLine ligne = l->LigneEcran(l->Unite(debut - d0));
        const std::size_t p = d0 + l->Octet(ligne.xToCursor(x));
        // The engine may answer with the wrap point itself, which shows on the next screen line.
        return p >= e && e < fin ? Precedent(e) : p;
    }
    double cx = 0;
    for (std::size_t i = debut; i < e;) {
        const std::size_t ici = i;
        const double a = m_mesure.Avance(t, i, cx);
        // The middle of a character divides its two sides: with advances of 10, x = 14 gives the
        // second character's offset and x = 15 the one after it.
        if (x < cx + a / 2)
            return ici;
        cx += a;
    }
    return e < fin ? m_texte.Precedent(e) : e;
}

std::pair<double, double> CoupuresMemo::Etendue(std::size_t debut, std::size_t position) const {
    std::size_t d0 = 0;
    if (const auto l = Disposee(debut, d0)) {
        const int u = l->Unite(position - d0);
        const QTextLine ligne = l->LigneEcran(l->Unite(debut - d0));
        // A right-to-left character starts on its right edge.
        const double a = ligne.cursorToX(u);
        const double b = ligne.cursorToX(l->mise.nextCursorPosition(u));
        return {std::min(a, b), std::max(a, b)};
    }
    const double a = XDe(debut, position);
    // Avance moves the offset it is given, so it works on a copy. At the end of the text there is
    // no byte to measure and the width is 0.
    std::size_t apres = position;
    const double largeur = position < m_texte.Taille() ? m_mesure.Avance(m_texte.Octets(), apres, a) : 0.0;
    return {a, a + largeur};
}

std::size_t CoupuresMemo::Suivant(std::size_t position) const {
    std::size_t d0 = 0;
    if (const auto l = Disposee(position, d0)) {
        const int u = l->Unite(position - d0);
        // The last entry of octets is the end of the line, not a character; from there the text
        // itself steps over the line break.
        if (u + 1 < static_cast<int>(l->octets.size()))
            return d0 + l->Octet(l->mise.nextCursorPosition(u));
    }
    return m_texte.Suivant(position);
}

std::size_t CoupuresMemo::Precedent(std::size_t position) const {
    std::size_t d0 = 0;
    // At the start of a text line the previous stop is on the line before, which this layout does
    // not hold.
    if (const auto l = Disposee(position, d0); l && position > d0)
        return d0 + l->Octet(l->mise.previousCursorPosition(l->Unite(position - d0)));
    return m_texte.Precedent(position);
}

std::size_t CoupuresMemo::CaleSurCaractere(std::size_t position) const {
    std::size_t d0 = 0;
    if (const auto l = Disposee(position, d0)) {
        const int u = l->Unite(position - d0);
        // An offset inside a cluster goes to the cluster's end; on the fast path the offset is
        // returned as it came.
        if (!l->mise.isValidCursorPosition(u))
            return d0 + l->Octet(l->mise.nextCursorPosition(u));
    }
    return position;
}

bool CoupuresMemo::DroiteAGauche(std::size_t position) const {
    std::size_t d0 = 0;
    const auto l = Disposee(position, d0);
    return l && l->droiteAGauche;
}

} // namespace plateforme
