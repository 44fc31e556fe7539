// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <exception>
#include <new>
#include <utility>

#include "plateforme/boites/boitemessage.h"

namespace plateforme {

// Runs a handler; a failure ends it and is shown in the default error box, then the event loop goes on.
// No exception ever crosses into Qt.
void MontreEchec(const std::exception& e);
void MontreEchecInconnu();
void MontreManqueMemoire();

template <class F> void Garde(F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (const std::bad_alloc&) {
        // The handler's own allocations are freed by now: the box and the program can go on.
        MontreManqueMemoire();
    } catch (const std::exception& e) {
        MontreEchec(e);
    } catch (...) {
        MontreEchecInconnu();
    }
}

// Connects a signal to a handler run inside the guard.
template <class Emetteur, class Signal, class F>
QMetaObject::Connection Connecte(Emetteur* emetteur, Signal signal, QObject* contexte, F handler) {
    return QObject::connect(emetteur, signal, contexte,
                            [h = std::move(handler)](auto&&...) mutable { Garde(h); });
}

} // namespace plateforme
