// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointer>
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
    // Set before the geometry in a stored form, so that the label keeps the width laid out.
    Q_PROPERTY(bool elide READ elide WRITE setElide)
public:
    explicit Etiquette(QWidget* parent = nullptr);

    QString text() const { return m_texte; }
    void setText(const QString& texte);

    QSize sizeHint() const override;

    // For a file name: the label keeps its width and shows its text elided in the middle to it, '&' as
    // it is; the hint holds the whole text, followed on a line of its own by complement when not empty.
    void setElide(bool elide);
    bool elide() const noexcept { return m_elide; }
    void SetComplementBulle(const QString& complement);
    // A mark drawn before the text, not part of it (empty for none).
    void SetMarque(const QString& marque);
    const QString& Marque() const noexcept { return m_marque; }
    // The text as drawn.
    QString TexteAffiche() const;

    // The control this label names, for assistive technologies (label-for; the control is labelled by
    // it). Null when it names nothing.
    void SetPour(QWidget* controle) { m_pour = controle; }
    QWidget* Pour() const { return m_pour; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void AjusteTaille();
    void MetBulle();

    QString m_texte;

    QString m_affiche; // as drawn, before eliding
    bool m_elide = false;
    QString m_complement;
    QPointer<QWidget> m_pour;
    QString m_marque;
};

} // namespace plateforme
