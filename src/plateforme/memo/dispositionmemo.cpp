// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/memo/dispositionmemo.h"

#include <QPainter>
#include <QTextOption>

#include "plateforme/texte/cp1252.h"

namespace plateforme {

namespace {

// Beyond this many UTF-16 units kept, the layouts go and are made again when needed.
constexpr std::size_t UnitesMax = 4u * 1024u * 1024u;
// Bounds m_parDebut, which takes an entry for simple lines too; once full it is emptied whole and
// fills again on demand.
constexpr std::size_t DebutsMax = 4096;

// Characters that join their neighbours or have no advance of their own. The ranges of
// DemandeMiseEnPage contain some of them, such as the combining Cyrillic U+0483, so the ranges
// alone would not be enough.
bool Format(char32_t c) noexcept {
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
        return true;
    default:
        return false;
    }
}

} // namespace

bool DemandeMiseEnPage(char32_t c) noexcept {
    if (c < 0x0300)
        return false; // Latin, IPA and the spacing modifiers
    // Greek, Cyrillic, Armenian, Georgian, Latin and Greek extended, punctuation, symbols without emoji,
    // Cyrillic and Latin extensions, Latin ligatures: one advance per character, breaks at blanks.
    const bool simple = (c >= 0x0370 && c < 0x0590) || (c >= 0x10A0 && c < 0x1100) ||
                        (c >= 0x1E00 && c < 0x200B) || (c >= 0x2010 && c < 0x2028) ||
                        (c >= 0x202F && c < 0x2060) || (c >= 0x2070 && c < 0x2600) ||
                        (c >= 0x27C0 && c < 0x2B00) || (c >= 0x2C00 && c < 0x2E00) ||
                        (c >= 0xA640 && c < 0xA800) || (c >= 0xFB00 && c < 0xFB07);
    return !simple || Format(c);
}

char32_t CaractereAffiche(char32_t c) noexcept {
    // A tab is a control character too, but it must stay a tab for the layout to apply its tab
    // stops.
    return c != '\t' && QChar::category(c) == QChar::Other_Control ? 0xFFFD : c;
}

int DispositionMemo::Ligne::Unite(std::size_t octet) const noexcept {
    // Finds the first unit whose byte offset is not below octet, counted from the start of the
    // line. For a one-byte letter, a four-byte emoji and another letter, octets is 0, 1, 1, 5, 6:
    // byte 5 gives unit 3, and byte 1 gives the emoji's first unit.
    const auto it = std::lower_bound(octets.begin(), octets.end(), static_cast<std::uint32_t>(octet));
    return static_cast<int>(it - octets.begin());
}

void DispositionMemo::Fixe(const QFont& police, double tabulation, int hauteur, int ascendante,
                           const noyau::PageCodes& page) {
    m_police = police;
    m_tabulation = tabulation;
    m_hauteur = hauteur;
    m_ascendante = ascendante;
    m_page = page;
    // Settles the question once per byte value for single-byte pages. In UTF-8 a byte is not a
    // character, so the table stays false and Complexe decodes instead.
    for (std::size_t o = 0; o < m_complexes.size(); ++o)
        m_complexes[o] = !page.EstUtf8() && DemandeMiseEnPage(page.Caractere(static_cast<unsigned char>(o)));
    // Layouts are kept by their bytes alone, so nothing in the key would show that they were made
    // with another font, tab stop or page.
    Vide();
}

void DispositionMemo::FixeLargeur(double largeur) {
    if (largeur != m_largeur) {
        m_largeur = largeur;
        Vide();
    }
}

// Both maps go together, since entries in m_parDebut also hold layouts alive. It is const because
// De calls it, and the caches are mutable.
void DispositionMemo::Vide() const {
    m_parOctets.clear();
    m_parDebut.clear();
    m_unitesGardees = 0;
}

// Bytes below 0x80 are ASCII in every page; the others are looked at one character at a time.
bool DispositionMemo::Complexe(std::size_t debut, std::size_t fin) const {
    // Answered before any byte is read, so a huge line costs nothing here.
    if (fin - debut > Borne)
        return false;
    const std::string& t = m_texte.Octets();
    const bool utf8 = m_page.EstUtf8();
    for (std::size_t i = debut; i < fin;) {
        const auto o = static_cast<unsigned char>(t[i]);
        if (o < 0x80) {
            ++i;
            continue;
        }
        if (!utf8) {
            if (m_complexes[o])
                return true;
            ++i;
            continue;
        }
        // The view stops at fin, so that a sequence cut short at the end of the line cannot take
        // bytes from beyond it.
        if (DemandeMiseEnPage(noyau::LitUtf8(std::string_view(t).substr(0, fin), i)))
            return true;
    }
    return false;
}

std::shared_ptr<const DispositionMemo::Ligne> DispositionMemo::De(std::size_t ligne) const {
    // An edit may shift any line's start, so the map by start is dropped; m_parOctets stays, and
    // unchanged lines find their layouts there again.
    if (m_version != m_texte.Version()) {
        m_parDebut.clear();
        m_version = m_texte.Version();
    }
    const std::size_t debut = m_texte.DebutLigne(ligne);
    const std::size_t fin = m_texte.FinLigne(ligne);
    // A null result is an answer as well: it records a simple line and spares another scan.
    if (const auto it = m_parDebut.find(debut); it != m_parDebut.end() && it->second.fin == fin)
        return it->second.ligne;
    std::shared_ptr<const Ligne> trouvee;
    if (Complexe(debut, fin)) {
        std::string octets = m_texte.Octets().substr(debut, fin - debut);
        // Lines with the same bytes share one layout. A new key starts with a null pointer, filled
        // just below.
        auto& gardee = m_parOctets[octets];
        if (!gardee) {
            gardee = Dispose(octets);
            m_unitesGardees += gardee->octets.size();
        }
        // Copied before Vide can run, because clearing the map destroys the entry that gardee
        // refers to.
        trouvee = gardee;
        if (m_unitesGardees > UnitesMax)
            Vide(); // the line found lives on in its caller's hands
    }
    if (m_parDebut.size() >= DebutsMax)
        m_parDebut.clear();
    m_parDebut[debut] = Connue{fin, trouvee};
    return trouvee;
}

std::shared_ptr<DispositionMemo::Ligne> DispositionMemo::Dispose(std::string_view octets) const {
    auto l = std::make_shared<Ligne>();
    QString texte;
    texte.reserve(static_cast<qsizetype>(octets.size()));
    const bool utf8 = m_page.EstUtf8();
    for (std::size_t i = 0; i < octets.size();) {
        const std::size_t ici = i;
        const char32_t c =
            utf8 ? noyau::LitUtf8(octets, i) : m_page.Caractere(static_cast<unsigned char>(octets[i++]));
        const qsizetype avant = texte.size();
        AjouteCaractere(texte, CaractereAffiche(c));
        // Repeats the byte offset for each UTF-16 unit the character produced, so both halves of a
        // surrogate pair lead back to the same character.
        l->octets.insert(l->octets.end(), static_cast<std::size_t>(texte.size() - avant),
                         static_cast<std::uint32_t>(ici));
    }
    // This closing entry converts the end of the line, and keeps octets from being empty even for
    // an empty line, as the clamp in Octet needs.
    l->octets.push_back(static_cast<std::uint32_t>(octets.size()));
    // The paragraph's direction is its first strong character's.
    l->droiteAGauche = texte.isRightToLeft();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(l->droiteAGauche ? Qt::RightToLeft : Qt::LeftToRight);
    // A right-to-left paragraph sits on the right.
    option.setAlignment(l->droiteAGauche ? Qt::AlignRight : Qt::AlignLeft);
    option.setTabStopDistance(m_tabulation);
    l->mise.setText(texte);
    l->mise.setFont(m_police);
    l->mise.setTextOption(option);
    // QTextLayout otherwise discards most of its work at endLayout, and these layouts are drawn
    // and queried many times.
    l->mise.setCacheEnabled(true);
    l->mise.beginLayout();
    // One pass per screen line, until createLine finds no text left. With k = 2, a height of 16,
    // an ascent of 12 and a line ascent of 14, the top is 30 and the baseline 44, which is 2 * 16
    // + 12.
    for (int k = 0;; ++k) {
        QTextLine ligne = l->mise.createLine();
        if (!ligne.isValid())
            break;
        ligne.setLineWidth(m_largeur);
        // Baselines where the fast path puts them, whatever the fallback fonts' ascents.
        ligne.setPosition(QPointF(0, k * m_hauteur + m_ascendante - ligne.ascent()));
    }
    l->mise.endLayout();
    ++m_nbMisesEnPage;
    return l;
}

void DessineLigneDisposee(QPainter& p, const DispositionMemo::Ligne& l, int k, double x0, int y, int hauteur,
                          int a, int b, const QColor& fond, const QColor& texteChoisi) {
    const QTextLine ligne = l.mise.lineAt(k);
    if (!ligne.isValid())
        return;
    QList<QTextLayout::FormatRange> choix;
    // Keeps only the part of the selection on this screen line: with units 40 to 80 on the line
    // and 60 to 100 selected, the range starts at 60 and is 20 long.
    const int debut = std::max(a, ligne.textStart());
    const int fin = std::min(b, ligne.textStart() + ligne.textLength());
    if (debut < fin) {
        QTextLayout::FormatRange r;
        r.start = debut;
        r.length = fin - debut;
        r.format.setBackground(fond);
        r.format.setForeground(texteChoisi);
        choix.append(r);
    }
    const QRectF zone(x0 - 1, y, ligne.width() + 2, hauteur);
    p.save();
    p.setClipRect(zone, Qt::IntersectClip);
    // The whole layout is drawn from an origin k heights higher, so that line k lands on y: with k
    // = 2, a height of 16 and y = 100 the origin is 68. The clip keeps the other screen lines from
    // being painted.
    l.mise.draw(&p, QPointF(x0, y - k * hauteur), choix, zone);
    p.restore();
}

} // namespace plateforme
