// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace noyau {

// The pseudo-random generator: a 32-bit linear congruential sequence, so that a seed replays a run.
class Aleatoire {
public:
    explicit Aleatoire(std::uint32_t graine) noexcept : m_etat(graine) {}
    // Uniform over 0..n-1; 0 when n <= 0. Each call advances the sequence.
    std::int32_t Tire(std::int32_t n) noexcept;
    // A seed taken from the clock, different from one run to the next.
    static std::uint32_t GraineHorloge() noexcept;

private:
    std::uint32_t m_etat;
};

} // namespace noyau
