#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

namespace plateforme {

// Whether a bold font must be drawn as two strokes one pixel apart: its family has no bold face (the
// bitmap "MS Sans Serif"), as the system does for such fonts.
bool GrasParSurimpression(const QFont& police);

// A label: plain text on one line, '&' underlines the next character ("&&" shows one '&'), sized to its
// text with its left edge kept, painting its whole area in the window colour so that a label created
// later covers an earlier one.
class Etiquette : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit Etiquette(QWidget* parent = nullptr);

    QString text() const { return m_texte; }
    void setText(const QString& texte);

    // 8-bit caption, as the forms use it.
    std::string Caption() const;
    void SetCaption(std::string_view caption);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void AjusteTaille();

    QString m_texte;

    QString m_affiche; // as drawn
};

} // namespace plateforme
