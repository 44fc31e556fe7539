// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

namespace plateforme {

// The timer: precise, 500 ms unless told, off at start.
class Minuterie : public QTimer {
    Q_OBJECT
public:
    explicit Minuterie(QObject* parent = nullptr) : QTimer(parent) {
        setTimerType(Qt::PreciseTimer);
        setInterval(500);
    }
    bool Enabled() const { return isActive(); }
    void SetEnabled(bool actif) { actif ? start() : stop(); }
};

} // namespace plateforme
