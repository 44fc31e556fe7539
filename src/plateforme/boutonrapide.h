#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace plateforme {

// A speed button: worked with the mouse only (never takes the focus), raised frame, pressed look while
// held, click on release. Its glyph is the first image of a two-image bitmap (the second, for the disabled
// state), the colour of the bitmap's bottom-left pixel being transparent; the glyph stands left of the
// caption, 4 pixels apart, the pair centred; a glyph alone is centred.
class BoutonRapide : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString glyphe READ glyphe WRITE setGlyphe)
public:
    explicit BoutonRapide(QWidget* parent = nullptr);

    // Resource path of the two-image bitmap (e.g. ":/glyphes/ouvre.xpm").
    QString glyphe() const { return m_chemin; }
    void setGlyphe(const QString& chemin);

    QPixmap ImageNormale() const { return m_normale; }
    QPixmap ImageInactive() const { return m_inactive; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_chemin;
    QPixmap m_normale;
    QPixmap m_inactive;
};

// Splits a two-image bitmap and makes its bottom-left colour transparent.
void DecoupeGlyphe(const QImage& bitmap, QPixmap& normale, QPixmap& inactive);

} // namespace plateforme
