// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/controles/etiquette.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "plateforme/texte/cp1252.h"
#include "plateforme/texte/nomfichier.h"

namespace plateforme {

namespace {

// Shows one line of text in a widget that sizes itself to it or, when eliding, keeps its width and
// shortens the text. setText is the centre: it builds m_affiche from the mark and the text, then
// derives the accessible name, the size and the tooltip from it, and setElide and SetMarque run it
// again. Painting asks TexteAffiche for the string to draw; a bold font without a bold face is
// drawn twice, for which the measurements reserve one more pixel.
constexpr int DrapeauxTexte = Qt::TextShowMnemonic | Qt::TextSingleLine;

// The text as read aloud: the mnemonic '&' dropped, "&&" read as one '&'.
QString SansMnemonique(const QString& texte) {
    QString lu;
    lu.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        // "R&&D" reads "R&D" and "&Ouvrir" reads "Ouvrir"; a lone '&' at the end is kept.
        if (texte.at(i) == u'&' && i + 1 < texte.size())
            ++i;
        lu.append(texte.at(i));
    }
    return lu;
}

} // namespace

bool GrasParSurimpression(const QFont& police) {
    if (!police.bold())
        return false;
    // QFontInfo gives the family in use, which may not be the one asked for. A family that lists
    // no styles counts as having no bold face.
    const QStringList styles = QFontDatabase::styles(QFontInfo(police).family());
    return std::none_of(styles.begin(), styles.end(),
                        [](const QString& style) { return style.contains(u"Bold", Qt::CaseInsensitive); });
}

Etiquette::Etiquette(QWidget* parent) : QWidget(parent) {
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    AjusteTaille();
}

void Etiquette::setText(const QString& texte) {
    m_texte = texte;
    // A file name's bytes that are not UTF-8 are shown, and read aloud, as Latin-1.
    m_affiche = m_marque + NomLisible(texte);
    // An elided label draws '&' as it is, so its name keeps it.
    setAccessibleName(m_elide ? m_affiche : SansMnemonique(m_affiche));
    AjusteTaille();
    MetBulle();
    update();
}

void Etiquette::setElide(bool elide) {
    m_elide = elide;
    setText(m_texte);
}

void Etiquette::SetComplementBulle(const QString& complement) {
    // Kept even while not eliding; setElide(true) then brings it into the tooltip through setText.
    m_complement = complement;
    MetBulle();
}

void Etiquette::SetMarque(const QString& marque) {
    if (marque == m_marque)
        return;
    m_marque = marque;
    setText(m_texte);
}

void Etiquette::MetBulle() {
    if (!m_elide)
        return;
    const QString bulle = m_complement.isEmpty() ? m_affiche : m_affiche + u'\n' + m_complement;
    setToolTip(bulle);
    setAccessibleDescription(bulle);
}

QString Etiquette::TexteAffiche() const {
    if (!m_elide)
        return m_affiche;
    if (!GrasParSurimpression(font()))
        return QFontMetrics(font()).elidedText(m_affiche, Qt::ElideMiddle, width());
    // Drawn twice one pixel apart, the bitmap font's ellipsis runs into a bar: three full stops stand in.
    const QFontMetrics fm(font());
    const QString points = QStringLiteral("...");
    if (fm.horizontalAdvance(m_affiche) + 1 <= width())
        return m_affiche;
    // With characters 6 pixels wide and a width of 61, "abcdefghijkl" needs 73. The dots take 18
    // and the second stroke 1, leaving 42, so seven characters: four from the left, which goes
    // first on a tie, and three from the right, giving "abcd...jkl". When nothing fits, only the
    // dots remain.
    const int reste = width() - 1 - fm.horizontalAdvance(points);
    qsizetype gauche = 0;
    qsizetype droite = 0;
    // Characters taken in turn from both ends while they fit.
    while (gauche + droite < m_affiche.size()) {
        const bool aGauche = gauche <= droite;
        const QString essai =
            m_affiche.left(gauche + (aGauche ? 1 : 0)) + m_affiche.right(droite + (aGauche ? 0 : 1));
        if (fm.horizontalAdvance(essai) > reste)
            break;
        (aGauche ? gauche : droite) += 1;
    }
    return m_affiche.left(gauche) + points + m_affiche.right(droite);
}

QSize Etiquette::sizeHint() const {
    const QFontMetrics fm(font());
    const int surimpression = GrasParSurimpression(font()) ? 1 : 0;
    return {fm.size(DrapeauxTexte, m_affiche).width() + surimpression, fm.height()};
}

// resize() keeps the top-left corner, so a longer text grows to the right.
void Etiquette::AjusteTaille() {
    // The hint measures the whole text, so an eliding label takes only its height from it.
    resize(m_elide ? QSize(width(), sizeHint().height()) : sizeHint());
}

void Etiquette::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    const QString texte = TexteAffiche();
    const int drapeaux = Qt::AlignLeft | Qt::AlignTop | (m_elide ? Qt::TextSingleLine : DrapeauxTexte);
    p.drawText(rect(), drapeaux, texte);
    if (GrasParSurimpression(font()))
        p.drawText(rect().translated(1, 0), drapeaux, texte);
}

void Etiquette::changeEvent(QEvent* e) {
    // A new font changes the text's measurements, and perhaps the need for a second stroke.
    if (e->type() == QEvent::FontChange) {
        AjusteTaille();
        update();
    }
    QWidget::changeEvent(e);
}

} // namespace plateforme
