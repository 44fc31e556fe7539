// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The run-time library's pseudo-random generator, seeded once from the clock.
namespace plateforme {

void Randomize();                    // seeds from the clock
void RandSeed(std::uint32_t graine); // for tests: a known sequence
std::int32_t Random(std::int32_t n); // uniform over 0..n-1, 0 when n <= 0

} // namespace plateforme
