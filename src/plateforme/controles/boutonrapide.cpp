// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/controles/boutonrapide.h"

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

namespace plateforme {

namespace {

// Loads two-image bitmaps at the resolution a screen needs and paints a button from them.
// ChargeGlyphe picks the file with Facteur and Variante, splits it with DecoupeGlyphe and brings
// both halves to the ratio with AuRatio; IconeResolutions fills an icon by the same steps.
// BoutonRapide loads nothing when its path is set: the setters zero m_ratio, and Prepare, which
// ImageNormale, sizeHint and paintEvent call before they read the pixmaps, reloads them when the
// ratio differs from the one they were made for.
constexpr int Espacement = 4; // between the glyph and the caption
constexpr int MargeBord = 4;  // around the contents, for sizeHint

} // namespace

void DecoupeGlyphe(const QImage& bitmap, QPixmap& normale, QPixmap& inactive) {
    // Cleared first, so that a null bitmap, such as one from a file that failed to load, leaves
    // both images null.
    normale = QPixmap();
    inactive = QPixmap();
    if (bitmap.isNull())
        return;
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off, so the comparison is on colour alone. Every pixel of that colour
    // becomes transparent in both halves, not just the background.
    const QRgb transparente = image.pixel(0, image.height() - 1) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((ligne[x] & RGB_MASK) == transparente)
                ligne[x] = 0;
        }
    }
    // A 32x16 bitmap gives two 16x16 images; with an odd width the last column is dropped, and a
    // bitmap one pixel wide serves for both states.
    const int largeur = image.width() / 2;
    if (largeur == 0) {
        normale = QPixmap::fromImage(image);
        inactive = normale;
        return;
    }
    normale = QPixmap::fromImage(image.copy(0, 0, largeur, image.height()));
    inactive = QPixmap::fromImage(image.copy(largeur, 0, largeur, image.height()));
}

namespace {

QString Variante(const QString& chemin, int facteur) {
    if (facteur <= 1)
        return chemin;
    const qsizetype point = chemin.lastIndexOf(u'.');
    QString nom = chemin;
    nom.insert(point < 0 ? chemin.size() : point, QStringLiteral("@%1x").arg(facteur));
    return nom;
}

// The highest resolution at most 3 that exists, from the one asked for.
int Facteur(const QString& chemin, double ratio) {
    // The 0.01 absorbs rounding in the ratio: 1.5 asks for 2, 2.005 still for 2, and 4 is held to
    // 3. Factor 1 is returned without checking that its file exists.
    int facteur = std::clamp(static_cast<int>(std::ceil(ratio - 0.01)), 1, 3);
    while (facteur > 1 && !QFile::exists(Variante(chemin, facteur)))
        --facteur;
    return facteur;
}

// image holds facteur pixels per logical pixel. A 32x32 image at factor 2 wanted at 1.5 has a
// logical size of 16x16 and is scaled to 24x24 pixels. Near the factor, or below 1, the pixels are
// kept and only the factor is recorded on the copy.
QPixmap AuRatio(const QPixmap& image, int facteur, double ratio) {
    if (image.isNull())
        return image;
    if (std::abs(ratio - facteur) < 0.01 || ratio < 1.0) {
        QPixmap resultat = image;
        resultat.setDevicePixelRatio(facteur);
        return resultat;
    }
    const QSize taille = image.size() / facteur;
    QPixmap resultat = image.scaled(qRound(taille.width() * ratio), qRound(taille.height() * ratio),
                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    resultat.setDevicePixelRatio(ratio);
    return resultat;
}

} // namespace

void ChargeGlyphe(const QString& chemin, double ratio, QPixmap& normale, QPixmap& inactive) {
    const int facteur = Facteur(chemin, ratio);
    // Split before scaling: smoothing would blend the transparent colour into its neighbours, and
    // the exact match would then miss them.
    DecoupeGlyphe(QImage(Variante(chemin, facteur)), normale, inactive);
    normale = AuRatio(normale, facteur, ratio);
    inactive = AuRatio(inactive, facteur, ratio);
}

QIcon IconeResolutions(const QString& chemin, bool glyphe, double ratio) {
    QIcon icone;
    const auto ajoute = [&](double r) {
        if (glyphe) {
            QPixmap normale;
            QPixmap inactive;
            ChargeGlyphe(chemin, r, normale, inactive);
            icone.addPixmap(normale, QIcon::Normal);
            icone.addPixmap(inactive, QIcon::Disabled);
        } else {
            const int facteur = Facteur(chemin, r);
            icone.addPixmap(AuRatio(QPixmap(Variante(chemin, facteur)), facteur, r));
        }
    };
    // Qt 6.4 matches an icon's images by their exact ratio, so the screen's own comes first. A glyph
    // needs no other (the form makes its icons again on another screen); the window's icon gives the
    // desktop every size it has.
    ajoute(std::max(1.0, ratio));
    for (int facteur = 1; facteur <= 3; ++facteur) {
        // Skips the ratio already added, a glyph's factors above 1 and factors without a file of
        // their own. For a plain image at ratio 1.5 with only an "@2x" twin, the icon gets 1.5, 1
        // and 2.
        if (std::abs(facteur - ratio) < 0.01 || (glyphe && facteur > 1) ||
            Facteur(chemin, facteur) != facteur)
            continue;
        ajoute(facteur);
    }
    return icone;
}

BoutonRapide::BoutonRapide(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, false);
}

void BoutonRapide::setGlyphe(const QString& chemin) {
    m_chemin = chemin;
    // No device ratio is 0, so the next Prepare is forced to reload.
    m_ratio = 0;
    updateGeometry();
    update();
}

void BoutonRapide::setReduction(double reduction) {
    if (reduction == m_reduction)
        return;
    m_reduction = reduction;
    m_ratio = 0;
    updateGeometry();
    update();
}

void BoutonRapide::Prepare(double ratio) const {
    if (ratio == m_ratio)
        return;
    m_ratio = ratio;
    ChargeGlyphe(m_chemin, ratio * m_reduction, m_normale, m_inactive);
    if (m_reduction < 1.0) {
        // Drawn for the smaller ratio, shown at the screen's: the glyph is that much smaller.
        for (QPixmap* image : {&m_normale, &m_inactive}) {
            if (image->isNull())
                continue;
            // At ratio 2 and reduction 0.75, a 16x16 glyph is loaded for 1.5, needs 24x24 pixels
            // and, marked with ratio 2, shows as 12x12. The rescaling matters when the product is
            // below 1, where AuRatio has kept the full-size pixels.
            const QSizeF taille = image->deviceIndependentSize() * (ratio * m_reduction);
            const QSize pixels(std::max(1, qRound(taille.width())), std::max(1, qRound(taille.height())));
            if (image->size() != pixels)
                *image = image->scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            image->setDevicePixelRatio(ratio);
        }
    }
}

QPixmap BoutonRapide::ImageNormale() const {
    Prepare(devicePixelRatioF());
    return m_normale;
}

QSize BoutonRapide::sizeHint() const {
    Prepare(devicePixelRatioF());
    const QSize glyphe = m_normale.isNull() ? QSize() : m_normale.deviceIndependentSize().toSize();
    const QSize legende = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, text());
    int largeur = glyphe.width() + legende.width();
    // The gap counts only between two parts: a 16-pixel glyph and a 40-pixel caption give 16 + 40
    // + 4, plus 8 for the margins, so 68.
    if (!glyphe.isEmpty() && !legende.isEmpty())
        largeur += Espacement;
    const int hauteur = qMax(glyphe.height(), legende.height());
    return QSize(largeur + 2 * MargeBord, hauteur + 2 * MargeBord);
}

void BoutonRapide::paintEvent(QPaintEvent* /*e*/) {
    QPainter p(this);

    QStyleOptionButton option;
    option.initFrom(this);
    // The focus frame is drawn separately at the end, and the panel looks the same under the
    // pointer.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, this);

    Prepare(devicePixelRatioF());
    const QPixmap& image = isEnabled() ? m_normale : m_inactive;
    const QSize glyphe = image.isNull() ? QSize(0, 0) : image.deviceIndependentSize().toSize();
    const QString& legende = text();
    const QSize tailleLegende =
        legende.isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextShowMnemonic, legende);
    int total = glyphe.width() + tailleLegende.width();
    if (glyphe.width() > 0 && tailleLegende.width() > 0)
        total += Espacement;

    // The contents move one pixel down and right while the button is held.
    const int decalage = isDown() ? 1 : 0;
    // In a button 100 wide, a 16-pixel glyph and a 40-pixel caption total 60: the glyph starts at
    // 20 and the caption at 40, each one further while held.
    int x = (width() - total) / 2 + decalage;
    if (!image.isNull()) {
        p.drawPixmap(x, (height() - glyphe.height()) / 2 + decalage, image);
        x += glyphe.width() + Espacement;
    }
    if (!legende.isEmpty()) {
        // Drawn directly, so that "&" always underlines, whatever the style's keyboard-cue setting.
        const QRect zone(x, (height() - tailleLegende.height()) / 2 + decalage, tailleLegende.width(),
                         tailleLegende.height());
        constexpr int drapeaux = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (isEnabled()) {
            p.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
            p.drawText(zone, drapeaux, legende);
        } else {
            // Engraved, as a disabled caption is drawn on the button face.
            p.setPen(palette().color(QPalette::Active, QPalette::Light));
            // The light copy goes first, one pixel down and right, so that the dark text lies over
            // it.
            p.drawText(zone.translated(1, 1), drapeaux, legende);
            p.setPen(palette().color(QPalette::Active, QPalette::Dark));
            p.drawText(zone, drapeaux, legende);
        }
    }
    if (hasFocus()) {
        QStyleOptionFocusRect cadre;
        cadre.initFrom(this);
        cadre.rect = rect().adjusted(4, 4, -4, -4);
        cadre.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &cadre, &p, this);
    }
}

void BoutonRapide::keyPressEvent(QKeyEvent* e) {
    // As the system's push buttons: Enter presses the focused button at once.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier &&
        !e->isAutoRepeat()) {
        // Key repeats and presses with a modifier go to the base class instead, which also handles
        // Space.
        click();
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

} // namespace plateforme
