// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>

namespace plateforme {

// A check box that a click anywhere in its rectangle toggles, as the system's check box does; Qt's own
// answers only on its mark and its caption.
class CaseACocher : public QCheckBox {
    Q_OBJECT
public:
    explicit CaseACocher(QWidget* parent = nullptr) : QCheckBox(parent) {}

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

} // namespace plateforme
