// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads a fuzzer's input as a script: bytes, small numbers and strings, with zeros once it runs out.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

class Lecteur {
public:
    Lecteur(const std::uint8_t* donnees, std::size_t taille) : m_donnees(donnees), m_reste(taille) {}

    bool Vide() const noexcept { return m_reste == 0; }
    std::uint8_t Octet() noexcept {
        if (m_reste == 0)
            return 0;
        --m_reste;
        return *m_donnees++;
    }
    std::uint32_t Mot16() noexcept { return Octet() | (std::uint32_t{Octet()} << 8); }
    std::uint32_t Mot32() noexcept { return Mot16() | (Mot16() << 16); }
    // Up to longueurMax bytes, as many as the input still holds.
    std::string Chaine(std::size_t longueurMax) {
        const std::size_t n = std::min(longueurMax, m_reste);
        std::string s(reinterpret_cast<const char*>(m_donnees), n);
        m_donnees += n;
        m_reste -= n;
        return s;
    }

private:
    const std::uint8_t* m_donnees;
    std::size_t m_reste;
};

} // namespace fuzz

// A disagreement is a crash, so that libFuzzer keeps the input.
#define FUZZ_VERIFIE(condition)                                                                              \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition);                             \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
