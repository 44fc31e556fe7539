/*
 * A button drawn by hand with a two-state glyph and a caption that share one centred line.
 * setGlyphe loads an image and DecoupeGlyphe cuts it into the enabled and disabled pictures, which
 * sizeHint and paintEvent then use. Painting asks the style for the panel only, and places the
 * glyph and the text itself from the button's down and enabled states. Measuring and painting use
 * the same gap, so a change to one must be matched in the other.
 */
#include "plateforme/boutonrapide.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace plateforme {

namespace {

constexpr int Espacement = 4; // between the glyph and the caption
constexpr int MargeBord = 4;  // around the contents, for sizeHint

} // namespace

// The left half becomes normale, the right half inactive. Both are cleared first, so a null bitmap
// leaves no old picture behind.
void DecoupeGlyphe(const QImage& bitmap, QPixmap& normale, QPixmap& inactive) {
    normale = QPixmap();
    inactive = QPixmap();
    if (bitmap.isNull())
        return;
    // In this format each pixel is one QRgb, which the cast of the scan lines below relies on.
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    // The bottom left pixel names the transparent colour; alpha is masked out, so only red, green
    // and blue are compared.
    const QRgb transparente = image.pixel(0, image.height() - 1) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((ligne[x] & RGB_MASK) == transparente)
                ligne[x] = 0;
        }
    }
    // An odd last column is dropped: 33 pixels give two halves of 16. An image one pixel wide
    // cannot be cut and serves both states whole.
    const int largeur = image.width() / 2;
    if (largeur == 0) {
        normale = QPixmap::fromImage(image);
        inactive = normale;
        return;
    }
    normale = QPixmap::fromImage(image.copy(0, 0, largeur, image.height()));
    inactive = QPixmap::fromImage(image.copy(largeur, 0, largeur, image.height()));
}

BoutonRapide::BoutonRapide(QWidget* parent) : QAbstractButton(parent) {
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, false);
}

void BoutonRapide::setGlyphe(const QString& chemin) {
    m_chemin = chemin;
    // A file that cannot be loaded gives a null image, and so a button without a glyph.
    DecoupeGlyphe(QImage(chemin), m_normale, m_inactive);
    updateGeometry();
    update();
}

QSize BoutonRapide::sizeHint() const {
    const QSize glyphe = m_normale.isNull() ? QSize() : m_normale.deviceIndependentSize().toSize();
    const QSize legende = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, text());
    int largeur = glyphe.width() + legende.width();
    if (!glyphe.isEmpty() && !legende.isEmpty())
        largeur += Espacement;
    const int hauteur = qMax(glyphe.height(), legende.height());
    // A 16 by 16 glyph and a 40 by 13 caption give 16 + 4 + 40 + 8 = 68 by 24.
    return QSize(largeur + 2 * MargeBord, hauteur + 2 * MargeBord);
}

void BoutonRapide::paintEvent(QPaintEvent* /*e*/) {
    QPainter p(this);

    QStyleOptionButton option;
    option.initFrom(this);
    // Keeps the style from drawing a focus or hover look on the panel.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, this);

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
    // At width 68 with a total of 60, the glyph starts at 4 and the caption at 24; held down, at 5
    // and 25.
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
            // The light copy, one pixel down and right, must come first so that the dark text lies
            // over it.
            p.drawText(zone.translated(1, 1), drapeaux, legende);
            p.setPen(palette().color(QPalette::Active, QPalette::Dark));
            p.drawText(zone, drapeaux, legende);
        }
    }
}

} // namespace plateforme
