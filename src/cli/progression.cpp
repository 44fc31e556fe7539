// SPDX-License-Identifier: GPL-3.0-or-later
#include "progression.h"

#include <cstdio>
#include <string>

#include "catalogue.h"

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
    std::fputs(Remplit(Tr("\r%1 pas, %2 mots, %3 pas/s\x1b[K"),
                       {std::to_string(pas), std::to_string(mots), std::to_string(rythme)})
                   .c_str(),
               stderr);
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
