// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>

// A one-line progress indicator on stderr: shown only when stderr is a terminal, once the run has lasted
// about a second, redrawn at most ten times a second, and cleared at the end.
class Progression {
public:
    using Horloge = std::chrono::steady_clock;

    // depart: when the run began (reading the inputs counts).
    Progression(bool active, Horloge::time_point depart);
    ~Progression() { Efface(); }
    Progression(const Progression&) = delete;
    Progression& operator=(const Progression&) = delete;

    // Cheap enough for every step: looks at the clock once every few thousand steps.
    void Pas(std::int64_t pas, std::int64_t mots) {
        if (m_active && (pas & 0x3FF) == 0)
            Dessine(pas, mots);
    }
    // Leaves the line empty, before any other message.
    void Efface();

private:
    void Dessine(std::int64_t pas, std::int64_t mots);

    bool m_active;
    bool m_visible = false;
    Horloge::time_point m_depart;
    Horloge::time_point m_dernier;
    std::int64_t m_pasDernier = 0;
};
