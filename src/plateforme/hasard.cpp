// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/hasard.h"

#include "noyau/aleatoire.h"

namespace plateforme {

namespace {

// Seed 0 until Randomize or RandSeed, as the run-time library starts.
noyau::Aleatoire& Generateur() {
    static noyau::Aleatoire generateur(0);
    return generateur;
}

} // namespace

void Randomize() {
    Generateur() = noyau::Aleatoire(noyau::Aleatoire::GraineHorloge());
}

void RandSeed(std::uint32_t graine) {
    Generateur() = noyau::Aleatoire(graine);
}

std::int32_t Random(std::int32_t n) {
    return Generateur().Tire(n);
}

} // namespace plateforme
