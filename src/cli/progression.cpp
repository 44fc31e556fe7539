// SPDX-License-Identifier: GPL-3.0-or-later
#include "progression.h"

#include <cstdio>

Progression::Progression(bool active, Horloge::time_point depart)
    : m_active(active), m_depart(depart), m_dernier(depart) {}

void Progression::Dessine(std::int64_t pas, std::int64_t mots) {
    const Horloge::time_point maintenant = Horloge::now();
    if (maintenant - m_depart < std::chrono::seconds(1) ||
        maintenant - m_dernier < std::chrono::milliseconds(100))
        return;
    // The rate since the last drawing: the reading of the inputs does not weigh on it.
    const double secondes = std::chrono::duration<double>(maintenant - m_dernier).count();
    const auto rythme = static_cast<long long>(static_cast<double>(pas - m_pasDernier) / secondes);
    // Short enough for a narrow terminal: a wrapped line could not be redrawn in place.
    std::fprintf(stderr, "\r%lld pas, %lld mots, %lld pas/s\x1b[K", static_cast<long long>(pas),
                 static_cast<long long>(mots), rythme);
    std::fflush(stderr);
    m_visible = true;
    m_dernier = maintenant;
    m_pasDernier = pas;
}

void Progression::Efface() {
    if (!m_visible)
        return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    m_visible = false;
}
