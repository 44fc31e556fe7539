#include "noyau/generateur.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "noyau/texte.h"

namespace noyau {

TablesTexte::TablesTexte(std::string_view texte) {
    Reconstruit(texte);
}

void TablesTexte::Reconstruit(std::string_view texte) {
    if (texte.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("text too long for 32-bit positions");
    const auto L = static_cast<std::int32_t>(texte.size());
    m_memeLettre.resize(texte.size());
    m_lettre.resize(texte.size());

    // One backward pass: the next occurrence of each upper-cased byte, and the next letter, as seen from
    // the position just before. The last occurrence of a byte then wraps to its first one.
    std::array<std::int32_t, 256> suivante{};
    std::array<std::int32_t, 256> derniere{};
    std::int32_t lettre = 0;
    for (std::int32_t i = L - 1; i >= 0; --i) {
        const auto c = static_cast<unsigned char>(Majuscule(texte[static_cast<std::size_t>(i)]));
        if (suivante[c] == 0)
            derniere[c] = i;
        m_memeLettre[static_cast<std::size_t>(i)] = suivante[c];
        suivante[c] = i + 1;
        if (!EstSeparateur(c))
            lettre = i + 1;
        m_lettre[static_cast<std::size_t>(i)] = lettre;
    }
    for (int c = 0; c < 256; ++c)
        if (suivante[c] != 0)
            m_memeLettre[static_cast<std::size_t>(derniere[c])] = suivante[c];

    m_contientLettre = lettre != 0;
    if (m_contientLettre)
        for (std::int32_t i = L - 1; i >= 0 && m_lettre[static_cast<std::size_t>(i)] == 0; --i)
            m_lettre[static_cast<std::size_t>(i)] = lettre;
}

namespace {

// Letters are usually near in a real text: a short scan of the bytes that follow costs less than reaching
// into the tables, which serve when it finds nothing (rare letters, long runs of word breaks, the wrap).
constexpr std::size_t Fenetre = 64;
constexpr std::size_t FenetreBlancs = 16; // runs of word breaks are short in a real text

// Index of the first byte of s[debut, fin) whose upper case is lettre (itself upper-cased), or fin.
std::size_t ChercheProche(const char* s, std::size_t debut, std::size_t fin, unsigned char lettre) noexcept {
    // For A-Z, OR-ing 0x20 folds exactly the two cases together; any other byte must match as it is.
    const unsigned masque = (lettre >= 'A' && lettre <= 'Z') ? 0x20u : 0u;
    const unsigned cible = lettre | masque;
    std::size_t i = debut;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t uns = 0x0101010101010101ull;
        const std::uint64_t masques = masque * uns;
        const std::uint64_t cibles = cible * uns;
        for (; i + 8 <= fin; i += 8) {
            std::uint64_t v;
            std::memcpy(&v, s + i, 8);
            v = (v | masques) ^ cibles; // a zero byte where the letter is
            const std::uint64_t zeros = (v - uns) & ~v & (uns << 7);
            if (zeros != 0) // the lowest flagged byte is always a true zero
                return i + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
        }
    }
    for (; i < fin; ++i)
        if ((static_cast<unsigned char>(s[i]) | masque) == cible)
            return i;
    return fin;
}

} // namespace

bool ConstruitMot(std::string_view texte, const TablesTexte& tables, EtatGenerateur& etat) {
    etat.MotCourant.clear();
    if (tables.Longueur() != static_cast<std::int64_t>(texte.size()))
        return ConstruitMot(texte, TablesTexte(texte), etat); // tables of another text: never trust them
    if (!tables.ContientLettre())
        return false; // empty, or only word breaks: no word, Position stays
    const std::int32_t L = tables.Longueur();
    const std::size_t taille = texte.size();
    const char* const s = texte.data();
    const auto majuscule = [s](std::int32_t p) {
        return static_cast<unsigned char>(Majuscule(s[static_cast<std::size_t>(p - 1)]));
    };

    // A text edited during generation may have become shorter than Position.
    if (etat.Position < 1 || etat.Position > L)
        etat.Position = 1;

    // Skip the word breaks, wrapping past the end.
    if (EstSeparateur(s[etat.Position - 1])) {
        std::int32_t p = etat.Position + 1;
        const std::int32_t fin =
            static_cast<std::int32_t>(std::min<std::size_t>(taille, etat.Position + FenetreBlancs));
        while (p <= fin && EstSeparateur(s[p - 1]))
            ++p;
        etat.Position = p <= fin ? p : tables.LettreSuivante(etat.Position);
    }
    etat.LettreCourante = majuscule(etat.Position);

    // LettreCourante is always the upper case of the character at Position here.
    for (;;) {
        const auto debut = static_cast<std::size_t>(etat.Position); // 0-based index of Position + 1
        const std::size_t fin = std::min(taille, debut + Fenetre);
        const std::size_t i = ChercheProche(s, debut, fin, etat.LettreCourante);
        const std::int32_t p =
            i < fin ? static_cast<std::int32_t>(i) + 1 : tables.MemeLettreSuivante(etat.Position);
        etat.MotCourant.push_back(static_cast<char>(etat.LettreCourante));
        if (p == L) {
            etat.Position = 1; // the match was the last character: the word ends, the letter stays
            break;
        }
        etat.Position = p + 1;
        etat.LettreCourante = majuscule(etat.Position);
        if (EstSeparateur(etat.LettreCourante) || etat.MotCourant.size() > 100)
            break;
    }
    return true;
}

bool MotALister(const EtatGenerateur& etat) noexcept {
    return static_cast<std::int64_t>(etat.MotCourant.size()) >= etat.NbLettres;
}

} // namespace noyau
