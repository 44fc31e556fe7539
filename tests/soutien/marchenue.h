// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bare walk the generator is measured against: what a plain C program would do, one look-up per move.
// Backward passes build two tables of the whole text (32-bit, wrapping): the next occurrence of each
// position's letter, and the first letter from each position on, so that a run of word breaks is crossed in
// one look-up too; there is no word list, the words only go to an output buffer. Same words and positions
// as the generation step within its entry conditions.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace reference {

class MarcheNue {
public:
    explicit MarcheNue(std::string_view texte) : m_s(reinterpret_cast<const unsigned char*>(texte.data())) {
        const auto n = static_cast<std::int32_t>(texte.size());
        m_n = n;
        m_suivant.resize(static_cast<std::size_t>(n));
        std::int32_t prochain[256];
        std::int32_t dernier[256];
        for (int c = 0; c < 256; ++c)
            prochain[c] = dernier[c] = -1;
        for (std::int32_t i = n - 1; i >= 0; --i) {
            const unsigned c = Maj(m_s[i]);
            if (prochain[c] < 0)
                dernier[c] = i;
            m_suivant[static_cast<std::size_t>(i)] = prochain[c];
            prochain[c] = i;
        }
        for (int c = 0; c < 256; ++c)
            if (dernier[c] >= 0)
                m_suivant[static_cast<std::size_t>(dernier[c])] = prochain[c];
        m_lettre.resize(static_cast<std::size_t>(n));
        std::int32_t lettre = -1;
        for (int tour = 0; tour < 2; ++tour)
            for (std::int32_t i = n - 1; i >= 0; --i) {
                if (!Separateur(m_s[i]))
                    lettre = i;
                m_lettre[static_cast<std::size_t>(i)] = lettre;
            }
    }

    // One word into mot (at least 102 bytes); its length. position is 1-based, as the generator's.
    std::size_t Pas(std::int32_t& position, char* mot) const {
        std::int32_t p = position - 1;
        if (Separateur(m_s[p]))
            p = m_lettre[static_cast<std::size_t>(p)];
        std::size_t longueur = 0;
        for (;;) {
            const unsigned c = Maj(m_s[p]);
            const std::int32_t q = m_suivant[static_cast<std::size_t>(p)];
            mot[longueur++] = static_cast<char>(c);
            if (q + 1 == m_n) {
                p = 0;
                break;
            }
            p = q + 1;
            if (Separateur(m_s[p]) || longueur > 100)
                break;
        }
        position = p + 1;
        return longueur;
    }

    std::size_t Octets() const { return (m_suivant.capacity() + m_lettre.capacity()) * sizeof(std::int32_t); }

private:
    static unsigned Maj(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32u : c; }
    static bool Separateur(unsigned char c) {
        static const struct Table {
            bool t[256] = {};
            Table() {
                for (int k = 1; k <= 17; ++k)
                    t[k] = true;
                for (const char* p = " !\"'(),./:;<>?[\\]{}"; *p; ++p)
                    t[static_cast<unsigned char>(*p)] = true;
            }
        } table;
        return table.t[c];
    }

    const unsigned char* m_s;
    std::int32_t m_n = 0;
    std::vector<std::int32_t> m_suivant;
    std::vector<std::int32_t> m_lettre;
};

} // namespace reference
