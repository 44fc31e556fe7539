// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/generateurlarge.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "noyau/generateur.h"
#include "noyau/texte.h"

namespace noyau {

char32_t GenerateurLarge::Majuscule(char32_t c) const noexcept {
    if (m_casse == Casse::Unicode)
        return MajusculeUnicode(c);
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}

char32_t GenerateurLarge::Minuscule(char32_t c) const noexcept {
    if (m_casse == Casse::Unicode)
        return MinusculeUnicode(c);
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

void GenerateurLarge::Suit(std::string_view texte, const PageCodes& page, Casse casse, int ordre,
                           Separateurs separateurs) {
    m_casse = casse;
    m_separateurs = separateurs;
    m_ordre = ordre;
    m_index.reset();
    m_caracteres.clear();
    m_caracteres.reserve(page.EstUtf8() ? texte.size() / 2 : texte.size());
    if (page.EstUtf8()) {
        for (std::size_t i = 0; i < texte.size();)
            m_caracteres.push_back(LitUtf8(texte, i));
    } else {
        for (const char o : texte)
            m_caracteres.push_back(page.Caractere(static_cast<unsigned char>(o)));
    }
    const std::size_t L = m_caracteres.size();
    m_suivant.assign(L, -1);
    m_lettreSuivante.assign(L, -1);
    if (L == 0)
        return;

    // From the end: each index learns the next one of its upper-cased character; what is left in the last
    // seen index of each character is then its first, where the wrap leads.
    // A direct table pays off on a long text only.
    const bool direct = L >= 16384;
    std::unique_ptr<std::int32_t[]> dernierBmp;
    if (direct) {
        dernierBmp = std::make_unique<std::int32_t[]>(0x10000);
        std::fill_n(dernierBmp.get(), 0x10000, -1);
    }
    std::unordered_map<char32_t, std::int32_t> dernierAutres;
    const auto dernier = [&](char32_t c) -> std::int32_t& {
        if (direct && c < 0x10000)
            return dernierBmp[c];
        return dernierAutres.try_emplace(c, -1).first->second;
    };
    for (std::size_t i = L; i-- > 0;) {
        std::int32_t& d = dernier(Majuscule(m_caracteres[i]));
        m_suivant[i] = d;
        d = static_cast<std::int32_t>(i);
    }
    for (std::size_t i = 0; i < L; ++i) {
        if (m_suivant[i] < 0)
            m_suivant[i] = dernier(Majuscule(m_caracteres[i]));
    }

    std::int32_t lettre = -1;
    for (std::size_t tour = 0; tour < 2; ++tour) {
        for (std::size_t i = L; i-- > 0;) {
            if (!Coupe(m_caracteres[i]))
                lettre = static_cast<std::int32_t>(i);
            m_lettreSuivante[i] = lettre;
        }
    }
    if (ordre > 1)
        Ordonne();
}

void GenerateurLarge::Ordonne() {
    std::u32string plies(m_caracteres.size(), U'\0');
    for (std::size_t i = 0; i < m_caracteres.size(); ++i)
        plies[i] = Majuscule(m_caracteres[i]);
    m_index.emplace(plies, m_ordre);
}

bool GenerateurLarge::Coupure(std::int32_t position) const noexcept {
    return Coupe(m_caracteres[static_cast<std::size_t>(position - 1)]);
}

PasLarge GenerateurLarge::Pas(std::int32_t position, std::vector<std::int32_t>* positions) const {
    PasLarge pas;
    if (positions != nullptr)
        positions->clear();
    pas.Position = position;
    const auto L = static_cast<std::int32_t>(m_caracteres.size());
    if (L == 0)
        return pas;
    std::int32_t p = position >= 1 && position <= L ? position : 1;
    if (Coupe(m_caracteres[static_cast<std::size_t>(p - 1)])) {
        const std::int32_t q = m_lettreSuivante[static_cast<std::size_t>(p - 1)];
        if (q < 0)
            return pas; // only word breaks: no word, the position stays
        p = q + 1;
    }
    char32_t courante = m_caracteres[static_cast<std::size_t>(p - 1)];
    bool debut = false; // the word's start is part of the context
    for (;;) {
        AjouteUtf8Brut(pas.majuscules, Majuscule(courante));
        AjouteUtf8Brut(pas.mot, Minuscule(courante));
        ++pas.longueur;
        if (positions != nullptr)
            positions->push_back(p);
        // The last K characters taken (fewer at the start of the word, which is then part of them) end at p.
        const int m = static_cast<int>(std::min(pas.longueur, static_cast<std::size_t>(m_ordre)));
        const std::int32_t trouve = !m_index            ? m_suivant[static_cast<std::size_t>(p - 1)] + 1
                                    : pas.longueur == 1 ? m_index->PremiereSuivante(p, debut)
                                                        : m_index->SuivanteDuMot(m, p, debut);
        if (trouve == L) {
            p = 1; // the match was the last character: the word ends, the letter stays
            break;
        }
        p = trouve + 1;
        courante = m_caracteres[static_cast<std::size_t>(p - 1)];
        if (Coupe(courante) || pas.longueur == LongueurMotMax)
            break;
    }
    pas.construit = true;
    pas.Position = p;
    pas.Lettre = Majuscule(courante);
    return pas;
}

} // namespace noyau
