// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/aleatoire.h"

#include <chrono>

namespace noyau {

// Every call takes one draw from the sequence, even when its result is fixed.
std::int32_t Aleatoire::Tire(std::int32_t n) noexcept {
    // 134775813 ($08088405): the multiplier of Turbo Pascal's and Delphi's Random, whose sequence this is.
    m_etat = m_etat * 134775813u + 1u;
    if (n <= 0)
        return 0;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(m_etat) * static_cast<std::uint32_t>(n)) >>
                                     32);
}

std::uint32_t Aleatoire::GraineHorloge() noexcept {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::high_resolution_clock::now().time_since_epoch())
                        .count();
    // Fold all 64 bits so that both the seconds and the nanoseconds change the seed.
    auto x = static_cast<std::uint64_t>(ns);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull; // MurmurHash3's 64-bit finaliser constant: each input bit flips half the
                                // output
    x ^= x >> 33;
    return static_cast<std::uint32_t>(x ^ (x >> 32));
}

} // namespace noyau
