// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>

namespace plateforme {

// A speed button: raised frame, pressed look while held, click on release. It takes the focus only when
// its form gives it a focus policy; it then shows a focus frame, and Space, Enter or Return press it. Its
// glyph is the first image of a two-image bitmap (the second, for the disabled state), the colour of the
// bitmap's bottom-left pixel being transparent; the glyph stands left of the caption, 4 pixels apart, the
// pair centred; a glyph alone is centred.
class BoutonRapide : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString glyphe READ glyphe WRITE setGlyphe)
    // Below 1 when its form is drawn smaller than its screen's scale (AdapteFiche): the glyph follows.
    Q_PROPERTY(double reduction READ reduction WRITE setReduction)
public:
    explicit BoutonRapide(QWidget* parent = nullptr);

    // Resource path of the two-image bitmap (e.g. ":/glyphes/ouvre.xpm").
    QString glyphe() const { return m_chemin; }
    void setGlyphe(const QString& chemin);

    double reduction() const noexcept { return m_reduction; }
    void setReduction(double reduction);

    // The glyph's image at the button's device pixel ratio.
    QPixmap ImageNormale() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Prepare(double ratio) const;

    QString m_chemin;
    // Made for one device pixel ratio, again when the button reaches a screen of another.
    mutable double m_ratio = 0;
    double m_reduction = 1.0;
    mutable QPixmap m_normale;
    mutable QPixmap m_inactive;
};

// Splits a two-image bitmap and makes its bottom-left colour transparent.
void DecoupeGlyphe(const QImage& bitmap, QPixmap& normale, QPixmap& inactive);

// The bitmap of chemin for a device pixel ratio: its "@2x" or "@3x" twin where one exists (the next one
// up), scaled to the exact ratio when it falls between, split as DecoupeGlyphe does. The images carry
// the ratio, so that they keep the 1x size on the screen.
void ChargeGlyphe(const QString& chemin, double ratio, QPixmap& normale, QPixmap& inactive);

// The image of chemin at every resolution it has ("@2x", "@3x"), and at ratio when it falls between,
// for Qt to pick by device pixel ratio; a glyph bitmap gives its normal image and its disabled one.
QIcon IconeResolutions(const QString& chemin, bool glyphe, double ratio);

} // namespace plateforme
