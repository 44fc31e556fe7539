// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/generateurlarge.h"

#include <algorithm>
#include <bit>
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

namespace {

constexpr std::uint32_t SansNumero = 0xFFFFFFFF;

// Numbers given to characters in the order they come: a direct table over the BMP for a long text, a map
// beyond it (and for a short text, where filling the table would cost more than the text).
class Numeroteur {
public:
    explicit Numeroteur(bool direct) {
        if (direct)
            m_bmp.assign(0x10000, SansNumero);
    }
    // The number of c, and whether it is new.
    __attribute__((always_inline)) std::uint32_t& Case(char32_t c) {
        if (c < m_bmp.size())
            return m_bmp[c];
        return Autre(c);
    }

private:
    std::uint32_t& Autre(char32_t c) { return m_autres.try_emplace(c, SansNumero).first->second; }

public:
private:
    std::vector<std::uint32_t> m_bmp;
    std::unordered_map<char32_t, std::uint32_t> m_autres;
};

} // namespace

void GenerateurLarge::Suit(std::string_view texte, const PageCodes& page, Casse casse, int ordre,
                           Separateurs separateurs) {
    m_casse = casse;
    m_separateurs = separateurs;
    m_ordre = ordre;
    m_index.reset();
    m_majuscules.clear();
    m_minuscules.clear();
    m_coupe.clear();
    m_larges = false;
    m_numeros16.clear();
    m_numeros32.clear();
    m_suivant.clear();
    m_sortants.clear();
    m_premierSortant.clear();
    m_derniereLettre.clear();
    m_lettreDesLe.clear();
    m_coupures.clear();
    m_contientLettre = false;

    // The characters as numbers, with what each distinct one is; the word breaks as bits. Room for as many
    // numbers as bytes: the pages a text of longer characters leaves unused are never touched.
    const bool direct = texte.size() >= 16384;
    Numeroteur numeros(direct);
    Numeroteur classes(direct);        // upper case -> its number among the distinct upper cases
    std::vector<std::uint32_t> classe; // of each character number
    std::uint32_t nbClasses = 0;
    m_numeros16.reserve(texte.size());
    m_coupures.reserve(texte.size() / 64 + 1);
    const auto nouveau = [&](char32_t c) {
        const auto n = static_cast<std::uint32_t>(m_majuscules.size());
        const char32_t majuscule = Majuscule(c);
        m_majuscules.push_back(majuscule);
        m_minuscules.push_back(Minuscule(c));
        m_coupe.push_back(Coupe(c) ? 1 : 0);
        std::uint32_t& k = classes.Case(majuscule);
        if (k == SansNumero)
            k = nbClasses++;
        classe.push_back(k);
        if (n == 0x10000) { // one more than 16 bits hold: every number in 32 bits from now on
            m_larges = true;
            m_numeros32.reserve(texte.size());
            m_numeros32.assign(m_numeros16.begin(), m_numeros16.end());
            m_numeros16 = {};
        }
        return n | (std::uint32_t{m_coupe.back()} << 31); // as the table keeps it
    };
    std::uint64_t coupures = 0; // the bits of the word being filled
    std::size_t L = 0;
    // Inlined into both loops below: it is most of the set-up's work.
    const auto range = [&](char32_t c) __attribute__((always_inline)) {
        // The table keeps the number with, in its top bit, whether the character breaks words.
        std::uint32_t& entree = numeros.Case(c);
        if (entree == SansNumero)
            entree = nouveau(c);
        const std::uint32_t n = entree & 0x7FFFFFFF;
        if (m_larges)
            m_numeros32.push_back(n);
        else
            m_numeros16.push_back(static_cast<std::uint16_t>(n));
        coupures |= std::uint64_t{entree >> 31} << (L % 64);
        if (++L % 64 == 0) {
            m_coupures.push_back(coupures);
            coupures = 0;
        }
    };
    if (page.EstUtf8()) {
        for (std::size_t i = 0; i < texte.size();)
            range(LitUtf8(texte, i));
    } else {
        for (const char o : texte)
            range(page.Caractere(static_cast<unsigned char>(o)));
    }
    if (L % 64 != 0)
        m_coupures.push_back(coupures);
    m_longueur = L;
    if (L == 0)
        return;

    // Backward, block after block: each character learns the next one of its upper case; the last of each in
    // a block leads out of it. What is left in dernier is then each upper case's first place, where the
    // wrap leads.
    const std::size_t taille = std::size_t{1} << m_decalage;
    const std::size_t blocs = (L + taille - 1) >> m_decalage;
    m_suivant.resize(L);
    m_premierSortant.resize(blocs);
    std::vector<std::int32_t> dernier(nbClasses, -1);
    const auto passe = [&](const auto* numeros) {
        for (std::size_t b = blocs; b-- > 0;) {
            const std::size_t debut = b << m_decalage;
            const std::size_t fin = std::min(L, debut + taille);
            const std::size_t base = m_sortants.size();
            m_premierSortant[b] = static_cast<std::uint32_t>(base);
            for (std::size_t i = fin; i-- > debut;) {
                const std::uint32_t k = classe[numeros[i]];
                const std::int32_t d = dernier[k];
                if (d >= 0 && static_cast<std::size_t>(d) < fin) {
                    m_suivant[i] = static_cast<std::uint16_t>(static_cast<std::size_t>(d) - debut);
                } else {
                    m_suivant[i] = static_cast<std::uint16_t>(Sortie + (m_sortants.size() - base));
                    // None further on: the upper case's number, negative, until its first place is known.
                    m_sortants.push_back(d >= 0 ? d : -static_cast<std::int32_t>(k) - 1);
                }
                dernier[k] = static_cast<std::int32_t>(i);
            }
        }
    };
    if (m_larges)
        passe(m_numeros32.data());
    else
        passe(m_numeros16.data());
    for (std::int32_t& sortant : m_sortants)
        if (sortant < 0)
            sortant = dernier[static_cast<std::size_t>(-(sortant + 1))];
    m_sortants.shrink_to_fit();

    // Each block's last letter, and the first letter from its start on, wrapping.
    m_derniereLettre.assign(blocs, -1);
    m_lettreDesLe.assign(blocs, -1);
    std::vector<std::int32_t> premiere(blocs, -1);
    // A word of bits at a time: the letters of [debut, fin) as set bits, 64 characters from w * 64 on.
    const auto lettres = [this](std::size_t w, std::size_t debut, std::size_t fin) {
        std::uint64_t l = ~m_coupures[w];
        if (w * 64 < debut)
            l &= ~std::uint64_t{0} << (debut - w * 64);
        if (fin < w * 64 + 64)
            l &= (std::uint64_t{1} << (fin - w * 64)) - 1;
        return l;
    };
    for (std::size_t b = 0; b < blocs; ++b) {
        const std::size_t debut = b << m_decalage;
        const std::size_t fin = std::min(L, debut + taille);
        for (std::size_t w = debut / 64; w * 64 < fin; ++w) {
            if (const std::uint64_t l = lettres(w, debut, fin); l != 0) {
                premiere[b] = static_cast<std::int32_t>(w * 64) + std::countr_zero(l);
                break;
            }
        }
        if (premiere[b] < 0)
            continue;
        for (std::size_t w = (fin - 1) / 64 + 1; w-- > debut / 64;) {
            if (const std::uint64_t l = lettres(w, debut, fin); l != 0) {
                m_derniereLettre[b] = static_cast<std::int32_t>(
                    w * 64 + 63 - static_cast<std::size_t>(std::countl_zero(l)) - debut);
                break;
            }
        }
    }
    std::int32_t lettre = -1;
    for (int tour = 0; tour < 2; ++tour) {
        for (std::size_t b = blocs; b-- > 0;) {
            if (premiere[b] >= 0)
                lettre = premiere[b];
            m_lettreDesLe[b] = lettre;
        }
    }
    m_contientLettre = lettre >= 0;
    if (ordre > 1)
        Ordonne();
}

void GenerateurLarge::Ordonne() {
    std::u32string plies(m_longueur, U'\0');
    for (std::size_t i = 0; i < m_longueur; ++i)
        plies[i] = m_majuscules[Numero(i)];
    m_index.emplace(plies, m_ordre);
}

std::size_t GenerateurLarge::LettreSuivante(std::size_t i) const noexcept {
    const std::size_t b = i >> m_decalage;
    if (m_derniereLettre[b] >= 0 && i - (b << m_decalage) <= static_cast<std::size_t>(m_derniereLettre[b])) {
        // A letter lies further on in this block: the first clear bit from i.
        std::size_t w = i / 64;
        std::uint64_t lettres = ~m_coupures[w] & (~std::uint64_t{0} << (i % 64));
        while (lettres == 0)
            lettres = ~m_coupures[++w];
        return w * 64 + static_cast<std::size_t>(std::countr_zero(lettres));
    }
    const std::size_t suivant = b + 1 == m_lettreDesLe.size() ? 0 : b + 1;
    return static_cast<std::size_t>(m_lettreDesLe[suivant]);
}

PasLarge GenerateurLarge::Pas(std::int32_t position, std::vector<std::int32_t>* positions) const {
    PasLarge pas;
    if (positions != nullptr)
        positions->clear();
    pas.Position = position;
    const std::size_t L = m_longueur;
    if (L == 0)
        return pas;
    std::size_t i =
        position >= 1 && static_cast<std::size_t>(position) <= L ? static_cast<std::size_t>(position - 1) : 0;
    if (Coupure(static_cast<std::int32_t>(i + 1))) {
        if (!m_contientLettre)
            return pas; // only word breaks: no word, the position stays
        i = LettreSuivante(i);
    }
    std::uint32_t courante = Numero(i);
    bool debut = false; // the word's start is part of the context
    for (;;) {
        AjouteUtf8Brut(pas.majuscules, m_majuscules[courante]);
        AjouteUtf8Brut(pas.mot, m_minuscules[courante]);
        ++pas.longueur;
        const auto p = static_cast<std::int32_t>(i + 1);
        if (positions != nullptr)
            positions->push_back(p);
        // The last K characters taken (fewer at the start of the word, which is then part of them) end at
        // p; on the order 1 walk, the next one of the same upper case.
        std::size_t trouve;
        if (!m_index) {
            trouve = Suivant(i);
        } else {
            const int m = static_cast<int>(std::min(pas.longueur, static_cast<std::size_t>(m_ordre)));
            trouve = static_cast<std::size_t>(pas.longueur == 1 ? m_index->PremiereSuivante(p, debut)
                                                                : m_index->SuivanteDuMot(m, p, debut)) -
                     1;
        }
        if (trouve + 1 == L) {
            i = 0; // the match was the last character: the word ends, the letter stays
            break;
        }
        i = trouve + 1;
        courante = Numero(i);
        if (m_coupe[courante] != 0 || pas.longueur == LongueurMotMax)
            break;
    }
    pas.construit = true;
    pas.Position = static_cast<std::int32_t>(i + 1);
    pas.Lettre = m_majuscules[courante];
    return pas;
}

std::size_t GenerateurLarge::OctetsTenus() const noexcept {
    return (m_majuscules.capacity() + m_minuscules.capacity()) * sizeof(char32_t) + m_coupe.capacity() +
           m_numeros16.capacity() * 2 + m_numeros32.capacity() * 4 + m_suivant.capacity() * 2 +
           (m_sortants.capacity() + m_premierSortant.capacity()) * 4 +
           (m_derniereLettre.capacity() + m_lettreDesLe.capacity()) * 4 + m_coupures.capacity() * 8 +
           (m_index ? m_index->OctetsTenus() : 0);
}

} // namespace noyau
