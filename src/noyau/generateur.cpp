// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/generateur.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "noyau/texte.h"

namespace noyau {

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

// For each byte: its upper case (bits 0-7), its lower case (bits 8-15) and whether it ends a word, so that a
// move of the step reads all three in one look-up.
constexpr std::uint32_t Coupe = 1u << 16;
constexpr std::array<std::uint32_t, 256> Casses = [] {
    std::array<std::uint32_t, 256> t{};
    for (unsigned c = 0; c < 256; ++c) {
        const auto majuscule = static_cast<unsigned char>(Majuscule(static_cast<char>(c)));
        const auto minuscule = static_cast<unsigned char>(Minuscule(static_cast<char>(c)));
        t[c] = majuscule | (minuscule << 8) | (EstSeparateur(majuscule) ? Coupe : 0u);
    }
    return t;
}();

// The step; each letter of the word also goes to lettreAjoutee, lower-cased, with the 0-based index it was
// taken from, as it is added, so that the caller's work on the word overlaps the walk.
template <typename Lettre>
bool Marche(TablesTexte& tables, std::int32_t& position, unsigned char& lettre, std::string& mot,
            Lettre lettreAjoutee) {
    mot.clear();
    const std::string_view texte = tables.Texte();
    const std::int32_t L = tables.Longueur();
    if (L == 0)
        return false;
    const std::size_t taille = texte.size();
    const char* const s = texte.data();
    const auto casse = [](char c) { return Casses[static_cast<unsigned char>(c)]; };

    // A text edited during generation may have become shorter than the position.
    std::int32_t p = position >= 1 && position <= L ? position : 1;

    // Skip the word breaks, wrapping past the end: one look-up once the block is known to hold no more
    // letters, else a short scan, else the tables.
    if (EstSeparateur(s[p - 1])) {
        std::int32_t suivante = tables.LettreSuivanteConnue(p);
        if (suivante == 0) {
            // In size_t: p + 1 overflows 32 bits at the last position of the longest text.
            std::size_t q = static_cast<std::size_t>(p) + 1;
            const std::size_t fin =
                std::min<std::size_t>(taille, static_cast<std::size_t>(p) + FenetreBlancs);
            while (q <= fin && EstSeparateur(s[q - 1]))
                ++q;
            suivante = q <= fin ? static_cast<std::int32_t>(q) : tables.LettreSuivante(p);
        }
        if (suivante == 0)
            return false; // only word breaks: no word, the position stays
        p = suivante;
    }
    std::uint32_t courante = casse(s[p - 1]); // the character at p, as Casses gives it

    // A block whose tables are built answers in one look-up; elsewhere a short scan spares building them.
    TablesTexte::VueBloc vue;     // the block of the last move
    char lettres[LongueurMotMax]; // the word, copied once into mot at the end
    // A copy of the word's own length would branch on that length, which a real text makes unpredictable:
    // most words go out as one piece of a fixed length (zeroed first, so that no byte copied is unset), which
    // is then cut.
    constexpr std::size_t Piece = 32;
    std::memset(lettres, 0, Piece);
    std::size_t n = 0;
    const auto ajoute = [&](std::uint32_t c, std::int32_t index) {
        lettres[n++] = static_cast<char>(c);
        lettreAjoutee(static_cast<unsigned char>(c >> 8), index);
    };
    for (;;) {
        const std::int32_t i = p - 1;
        if (static_cast<std::uint32_t>(i - vue.debut) >= static_cast<std::uint32_t>(vue.longueur))
            vue = tables.Vue(i);
        std::int32_t trouve;
        if (vue.suivant != nullptr) {
            // Moves that stay inside the block, on offsets in it: one look-up each.
            const char* const b = s + vue.debut;
            std::int32_t r = i - vue.debut;
            std::uint16_t o;
            bool fini = false;
            // A block is shorter than Aucun: that offset fails the test too.
            while ((o = vue.suivant[r]) + 1 < vue.longueur) {
                ajoute(courante, vue.debut + r);
                r = o + 1;
                courante = casse(b[r]);
                if ((courante & Coupe) != 0 || n == LongueurMotMax) {
                    fini = true;
                    break;
                }
            }
            p = vue.debut + r + 1;
            if (fini)
                break;
            trouve = o != TablesTexte::Aucun ? vue.debut + o + 1
                                             : tables.Apres(vue, static_cast<unsigned char>(courante));
        } else {
            const auto debut = static_cast<std::size_t>(p); // 0-based index of p + 1
            const std::size_t fin = std::min(taille, debut + Fenetre);
            const std::size_t j = ChercheProche(s, debut, fin, static_cast<unsigned char>(courante));
            if (j < fin) {
                trouve = static_cast<std::int32_t>(j) + 1;
            } else {
                trouve = tables.MemeLettreSuivante(p);
                vue = {}; // that built the block
            }
        }
        ajoute(courante, p - 1);
        if (trouve == L) {
            p = 1; // the match was the last character: the word ends, the letter stays
            break;
        }
        p = trouve + 1;
        courante = casse(s[p - 1]);
        if ((courante & Coupe) != 0 || n == LongueurMotMax)
            break;
    }
    if (n <= Piece) {
        mot.append(lettres, Piece); // mot was cleared
        mot.resize(n);
    } else {
        mot.append(lettres, n);
    }
    position = p;
    lettre = static_cast<unsigned char>(courante);
    return true;
}

} // namespace

bool ConstruitMot(TablesTexte& tables, std::int32_t& position, unsigned char& lettre, std::string& mot) {
    return Marche(tables, position, lettre, mot, [](unsigned char, std::int32_t) {});
}

bool MotALister(const EtatGenerateur& etat) noexcept {
    return static_cast<std::int64_t>(etat.MotCourant.size()) >= etat.NbLettres;
}

void ConclutPas(PasGenere& pas, const EtatGenerateur& etat, std::string_view minuscules,
                std::uint64_t hache) noexcept {
    pas.Lettre = static_cast<unsigned char>(etat.MotCourant.back());
    pas.mot = minuscules;
    pas.hache = hache;
    pas.aLister = MotALister(etat);
}

PasGenere Generateur::Pas(std::string_view texte, std::uint64_t version, EtatGenerateur& etat) {
    // The length is checked too: a caller that forgot to count a version must not walk an older text.
    if (!m_suit || version != m_version || texte.size() != m_tables.Texte().size()) {
        m_tables.Suit(texte);
        m_version = version;
        m_suit = true;
    }
    PasGenere pas;
    pas.Position = etat.Position;
    std::size_t n = 0;
    ListeMots::Hacheur h;
    pas.construit = Marche(m_tables, pas.Position, etat.LettreCourante, etat.MotCourant,
                           [this, &n, &h](unsigned char m, std::int32_t index) {
                               m_positions[n] = index + 1;
                               m_minuscules[n++] = static_cast<char>(m);
                               h.Ajoute(m);
                           });
    if (!pas.construit)
        return pas;
    ConclutPas(pas, etat, std::string_view(m_minuscules.data(), n), h.Fin());
    pas.positions = m_positions.data();
    return pas;
}

} // namespace noyau
