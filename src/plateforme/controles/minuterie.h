// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

namespace plateforme {

// The timer: precise, off at start; its owner sets the interval.
class Minuterie : public QTimer {
    Q_OBJECT
public:
    explicit Minuterie(QObject* parent = nullptr) : QTimer(parent) { setTimerType(Qt::PreciseTimer); }
    bool Enabled() const { return isActive(); }
    void SetEnabled(bool actif) { actif ? start() : stop(); }
};

} // namespace plateforme
