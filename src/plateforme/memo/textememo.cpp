// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/memo/textememo.h"

#include <algorithm>
#include <cstring>

#include "noyau/echec.h"
#include "noyau/texte.h"

namespace plateforme {

namespace {

// Kinds of character for word moves and word selection.
enum class Classe { Blanc, Saut, Lettre, Ponctuation };

Classe ClasseDe(char c) noexcept {
    if (c == ' ' || c == '\t')
        return Classe::Blanc;
    if (c == '\r' || c == '\n')
        return Classe::Saut;
    return noyau::EstSeparateur(c) ? Classe::Ponctuation : Classe::Lettre;
}

// A byte inside a UTF-8 sequence, after its first.
bool Suite(char c) noexcept {
    // Such bytes have 10 as their two top bits: 0xA9, the second byte of é, gives 0x80 here, while
    // its first byte, 0xC3, gives 0xC0.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

} // namespace

void TexteMemo::Oublie(Temoin* temoin) noexcept {
    std::erase(m_temoins, temoin);
}

void TexteMemo::VerifieTaille(std::size_t taille) const {
    if (taille > m_capacite)
        throw noyau::Echec("Text exceeds memo capacity");
}

void TexteMemo::Remplit(std::string_view texte) {
    // The new text is built aside so that VerifieTaille can throw while m_octets and m_debuts are
    // still untouched.
    std::string normalise = noyau::NormaliseSauts(texte);
    VerifieTaille(normalise.size());
    m_octets = std::move(normalise);
    ReconstruitLignes();
    ++m_version;
}

void TexteMemo::ReconstruitLignes() {
    m_debuts.assign(1, 0);
    const char* const debut = m_octets.data();
    const char* const fin = debut + m_octets.size();
    for (const char* p = debut; p < fin;) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(fin - p)));
        if (lf == nullptr)
            break;
        m_debuts.push_back(static_cast<std::uint32_t>(lf + 1 - debut));
        p = lf + 1;
    }
}

void TexteMemo::Remplace(std::size_t debut, std::size_t fin, std::string_view nouveaux) {
    // The removed length is subtracted first, which needs debut <= fin <= m_octets.size();
    // otherwise the unsigned sum would wrap.
    VerifieTaille(m_octets.size() - (fin - debut) + nouveaux.size());
    // The loop walks m_temoins itself, so a Temoin must not call Observe or Oublie from either of
    // its two methods.
    for (Temoin* t : m_temoins)
        t->AvantRemplacement(debut, fin, nouveaux);
    // Line starts after a CR LF inside [debut, fin) go; those of the new bytes come; the later ones shift.
    const auto premier = std::upper_bound(m_debuts.begin(), m_debuts.end(), debut);
    // A start equal to debut stays, since its CR LF lies before the range; one equal to fin goes,
    // since its CR LF lies inside. In "ab\r\ncd\r\nef", with starts {0, 4, 8}, replacing [1, 5) by
    // "X" drops 4 and shifts 8 by -3, giving {0, 5}.
    const auto dernier = std::upper_bound(premier, m_debuts.end(), fin);
    const auto ecart = static_cast<std::int64_t>(nouveaux.size()) - static_cast<std::int64_t>(fin - debut);
    for (auto it = dernier; it != m_debuts.end(); ++it)
        *it = static_cast<std::uint32_t>(static_cast<std::int64_t>(*it) + ecart);
    std::vector<std::uint32_t> nouveauxDebuts;
    for (auto k = nouveaux.find("\r\n"); k != std::string_view::npos; k = nouveaux.find("\r\n", k + 2))
        nouveauxDebuts.push_back(static_cast<std::uint32_t>(debut + k + 2));
    const auto ici = m_debuts.erase(premier, dernier);
    m_debuts.insert(ici, nouveauxDebuts.begin(), nouveauxDebuts.end());
    m_octets.replace(debut, fin - debut, nouveaux);
    ++m_version;
    // The Temoins read nouveaux again after the change, so it must not be a view of m_octets.
    for (Temoin* t : m_temoins)
        t->ApresRemplacement(debut, fin, nouveaux);
}

// m_debuts is not rebuilt, so the table has to map CR and LF to themselves and no other byte to
// either.
void TexteMemo::Recode(const std::array<unsigned char, 256>& table) {
    for (char& o : m_octets)
        o = static_cast<char>(table[static_cast<unsigned char>(o)]);
    ++m_version;
}

std::string TexteMemo::AjoutDeLigne(std::string_view ligne) const {
    // The rule looks only at how the text ends: apply it to the last two bytes and keep what it added.
    const std::size_t garde = std::min<std::size_t>(2, m_octets.size());
    // A text shorter than two bytes gives all it has; garde then marks where the added part
    // begins.
    std::string fin = m_octets.substr(m_octets.size() - garde);
    noyau::AjouteLigne(fin, noyau::NormaliseSauts(ligne));
    return fin.substr(garde);
}

std::size_t TexteMemo::LigneDe(std::size_t position) const noexcept {
    const auto it = std::upper_bound(m_debuts.begin(), m_debuts.end(), position);
    return static_cast<std::size_t>(it - m_debuts.begin()) - 1;
}

std::size_t TexteMemo::Cale(std::size_t position) const noexcept {
    position = std::min(position, m_octets.size());
    if (position > 0 && position < m_octets.size() && m_octets[position - 1] == '\r' &&
        m_octets[position] == '\n')
        --position;
    // In a UTF-8 text an offset between the two bytes of é moves back to its first byte. The end
    // of the text is left alone, having no byte to look at.
    while (m_utf8 && position > 0 && position < m_octets.size() && Suite(m_octets[position]))
        --position;
    return position;
}

std::size_t TexteMemo::Precedent(std::size_t position) const noexcept {
    if (position == 0)
        return 0;
    if (position >= 2 && m_octets[position - 1] == '\n' && m_octets[position - 2] == '\r')
        return position - 2;
    --position;
    while (m_utf8 && position > 0 && Suite(m_octets[position]))
        --position;
    return position;
}

std::size_t TexteMemo::Suivant(std::size_t position) const noexcept {
    if (position >= m_octets.size())
        return m_octets.size();
    if (m_octets[position] == '\r' && position + 1 < m_octets.size() && m_octets[position + 1] == '\n')
        return position + 2;
    ++position;
    while (m_utf8 && position < m_octets.size() && Suite(m_octets[position]))
        ++position;
    return position;
}

// Next word start: over the run under the caret, then over blanks; a line end goes to the next line.
std::size_t TexteMemo::MotSuivant(std::size_t p) const noexcept {
    const std::size_t n = m_octets.size();
    if (p >= n)
        return n;
    const Classe k = ClasseDe(m_octets[p]);
    if (k == Classe::Saut)
        return Suivant(p);
    if (k != Classe::Blanc) {
        // In "foo  bar", with the letters in one class, offset 1 runs to 3 here and the blanks
        // below carry it to 5.
        while (p < n && ClasseDe(m_octets[p]) == k)
            ++p;
    }
    while (p < n && ClasseDe(m_octets[p]) == Classe::Blanc)
        ++p;
    return p;
}

// Previous word start, within the line; from a line start, the end of the line before.
std::size_t TexteMemo::MotPrecedent(std::size_t p) const noexcept {
    if (p == 0)
        return 0;
    if (ClasseDe(m_octets[p - 1]) == Classe::Saut)
        return Precedent(p);
    while (p > 0 && ClasseDe(m_octets[p - 1]) == Classe::Blanc)
        --p;
    // If the blanks reached back to the line's start, p stays there instead of crossing the break.
    if (p > 0 && ClasseDe(m_octets[p - 1]) != Classe::Saut) {
        const Classe k = ClasseDe(m_octets[p - 1]);
        while (p > 0 && ClasseDe(m_octets[p - 1]) == k)
            --p;
    }
    return p;
}

std::pair<std::size_t, std::size_t> TexteMemo::MotSous(std::size_t position) const noexcept {
    const std::size_t n = m_octets.size();
    std::size_t sur = position;
    // At a line end or at the end of the text the byte before is tried. On an empty line, or past
    // the end, neither serves and the result is the empty range at position.
    if (sur >= n || ClasseDe(m_octets[sur]) == Classe::Saut)
        sur = position > 0 && position <= n && ClasseDe(m_octets[position - 1]) != Classe::Saut ? position - 1
                                                                                                : Aucune;
    if (sur == Aucune)
        return {position, position};
    const Classe k = ClasseDe(m_octets[sur]);
    std::size_t debut = sur;
    std::size_t fin = sur;
    while (debut > 0 && ClasseDe(m_octets[debut - 1]) == k)
        --debut;
    while (fin < n && ClasseDe(m_octets[fin]) == k)
        ++fin;
    return {debut, fin};
}

} // namespace plateforme
