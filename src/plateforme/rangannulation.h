// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace plateforme {

// Orders the undoable steps of all the histories of the program: each new step, or a step that grows,
// takes the next rank, so that a window holding several histories undoes its most recent step first.
inline std::uint64_t RangSuivant() noexcept {
    static std::uint64_t rang = 0;
    return ++rang;
}

} // namespace plateforme
