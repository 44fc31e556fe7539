// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/texte.h"

#include <cstring>
#include <limits>

#include "noyau/echec.h"

namespace noyau {

// Works on 8-bit text one byte at a time and keeps no state between calls. The functions that
// split text return views into the caller's bytes, which must outlive them, while case mapping and
// number printing return new strings. Line-break repair rests on one scanner, called again from
// just past each lone break; the in-place form falls back on the copying one when its storage is
// too short. Integer reading gives the same empty answer for a malformed number and for one out of
// range, and a second function tells the two apart.
std::string EnMajuscules(std::string_view texte) {
    std::string r(texte);
    for (char& c : r)
        c = Majuscule(c);
    return r;
}

std::string EnMinuscules(std::string_view texte) {
    std::string r(texte);
    for (char& c : r)
        c = Minuscule(c);
    return r;
}

bool EstBlanc(std::string_view texte) noexcept {
    // The cast matters where char is signed: byte 0xE9 would be negative there and pass for a
    // blank.
    for (const char c : texte)
        if (static_cast<unsigned char>(c) > 32)
            return false;
    return true;
}

std::vector<std::string_view> Lignes(std::string_view texte) {
    std::vector<std::string_view> lignes;
    std::size_t debut = 0;
    // A final CR LF leaves debut at the size and ends the loop, so no empty last line appears; an
    // empty line inside the text is kept, as an empty view.
    while (debut < texte.size()) {
        const std::size_t fin = texte.find("\r\n", debut);
        if (fin == std::string_view::npos) {
            lignes.push_back(texte.substr(debut));
            break;
        }
        lignes.push_back(texte.substr(debut, fin - debut));
        debut = fin + 2;
    }
    return lignes;
}

namespace {

// The first lone CR or lone LF at or after debut (a CR LF pair never starts before debut and ends after).
// Searching line by line with memchr keeps a text that has none, as most have, to a fast scan.
std::size_t PremierSautIsole(std::string_view texte, std::size_t debut) noexcept {
    const char* const base = texte.data();
    const char* const fin = base + texte.size();
    for (const char* q = base + debut; q < fin;) {
        const auto* lf = static_cast<const char*>(std::memchr(q, '\n', static_cast<std::size_t>(fin - q)));
        const char* const limite = lf != nullptr ? lf : fin;
        // The CR is looked for only up to the LF just found, so a line without one is not scanned
        // beyond its end.
        const auto* cr = static_cast<const char*>(std::memchr(q, '\r', static_cast<std::size_t>(limite - q)));
        // The first CR is paired only if it touches the LF. In "a\r\r\n" the CR at 1 is lone, and
        // a search from 2 then meets a true pair. With no LF left, any CR is lone.
        if (cr != nullptr && cr + 1 != lf)
            return static_cast<std::size_t>(cr - base);
        if (lf == nullptr)
            break;
        if (cr == nullptr)
            return static_cast<std::size_t>(lf - base);
        q = lf + 1;
    }
    return std::string_view::npos;
}

} // namespace

std::string NormaliseSauts(std::string_view texte) {
    std::size_t i = PremierSautIsole(texte, 0);
    if (i == std::string_view::npos)
        return std::string(texte);
    std::string r;
    r.reserve(texte.size() + texte.size() / 32);
    std::size_t debut = 0;
    // The next search starts after the break just replaced, on the source text, so the CR LF
    // written to r is never scanned.
    for (; i != std::string_view::npos; i = PremierSautIsole(texte, debut)) {
        r.append(texte, debut, i - debut);
        r += "\r\n";
        debut = i + 1;
    }
    r.append(texte, debut);
    return r;
}

void NormaliseSautsSurPlace(std::string& texte) {
    std::size_t i = PremierSautIsole(texte, 0);
    if (i == std::string_view::npos)
        return;
    // Each lone break becomes two bytes. Their places are noted as far as the room goes; a text with more
    // breaks than room is rebuilt in new storage.
    const std::size_t taille = texte.size();
    // A lone break adds exactly one byte, so the spare capacity is also the number of breaks that
    // can be repaired in place.
    const std::size_t place = texte.capacity() - taille;
    std::vector<std::size_t> sauts;
    for (; i != std::string_view::npos; i = PremierSautIsole(texte, i + 1)) {
        if (sauts.size() == place) {
            // The new string is complete before the assignment replaces the bytes it was read
            // from.
            texte = NormaliseSauts(texte);
            return;
        }
        sauts.push_back(i);
    }
    texte.resize(taille + sauts.size()); // within the storage it has
    // From the end: each piece moves once, to where it ends up, ahead of what is still to move.
    char* const s = texte.data();
    std::size_t fin = taille; // the bytes still in their first place end here
    std::size_t j = texte.size();
    for (std::size_t k = sauts.size(); k-- > 0;) {
        const std::size_t saut = sauts[k];
        // For "a\nb\nc", breaks 1 and 3, the size goes from 5 to 7: "c" moves to 6 with CR LF at 4
        // and 5, then "b" to 3 with CR LF at 1 and 2; "a" stays.
        const std::size_t apres = fin - saut - 1;
        j -= apres;
        // Source and target can overlap, hence memmove and not memcpy.
        std::memmove(s + j, s + saut + 1, apres);
        s[--j] = '\n';
        s[--j] = '\r';
        fin = saut;
    }
}

void AjouteLigne(std::string& texte, std::string_view ligne) {
    // The text keeps its way of ending: "a\r\n" plus "b" gives "a\r\nb\r\n", but "a" plus "b"
    // gives "a\r\nb" with no final break.
    if (texte.empty() || texte.ends_with("\r\n")) {
        texte.append(ligne);
        texte.append("\r\n");
    } else {
        texte.append("\r\n");
        texte.append(ligne);
    }
}

std::vector<std::string_view> Mots(std::string_view texte) {
    std::vector<std::string_view> mots;
    std::size_t i = 0;
    const std::size_t n = texte.size();
    while (i < n) {
        while (i < n && EstSeparateur(texte[i]))
            ++i;
        const std::size_t debut = i;
        while (i < n && !EstSeparateur(texte[i]))
            ++i;
        // Separators at the end of the text leave an empty run here, which is not a word.
        if (i > debut)
            mots.push_back(texte.substr(debut, i - debut));
    }
    return mots;
}

std::string EntierEnTexte(std::int32_t valeur) {
    return std::to_string(valeur);
}

namespace {
int ValeurHexa(char c) noexcept {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

std::optional<std::int32_t> TexteEnEntier(std::string_view texte) noexcept {
    std::size_t i = 0;
    while (i < texte.size() && texte[i] == ' ')
        ++i;
    if (i == texte.size())
        return std::nullopt;

    if (texte[i] == '$') {
        ++i;
        if (i == texte.size())
            return std::nullopt;
        std::uint32_t valeur = 0;
        for (; i < texte.size(); ++i) {
            const int chiffre = ValeurHexa(texte[i]);
            // Above 0x0FFFFFFF the shift by four would lose high bits. Testing the value rather
            // than counting digits lets leading zeros through.
            if (chiffre < 0 || valeur > 0x0FFFFFFFu)
                return std::nullopt;
            valeur = (valeur << 4) | static_cast<std::uint32_t>(chiffre);
        }
        return static_cast<std::int32_t>(valeur); // two's complement: $FFFFFFFF is -1
    }

    bool negatif = false;
    if (texte[i] == '+' || texte[i] == '-') {
        negatif = texte[i] == '-';
        ++i;
    }
    if (i == texte.size())
        return std::nullopt;
    // The magnitude may reach 2^31 for a negative value.
    const std::int64_t limite = negatif ? std::int64_t{1} << 31 : std::numeric_limits<std::int32_t>::max();
    std::int64_t valeur = 0;
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        valeur = valeur * 10 + (c - '0');
        // Tested at each digit, so the 64-bit value cannot overflow however long the text is.
        // 2147483648 is refused, -2147483648 accepted.
        if (valeur > limite)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negatif ? -valeur : valeur);
}

int EntierHorsLimites(std::string_view texte) noexcept {
    if (TexteEnEntier(texte))
        return 0;
    std::size_t i = texte.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return 0;
    const bool hexa = texte[i] == '$';
    const bool negatif = !hexa && texte[i] == '-';
    if (hexa || negatif || texte[i] == '+')
        ++i;
    if (i == texte.size())
        return 0;
    // Once every remaining character proves to be a digit, only the range can explain why
    // TexteEnEntier refused the text. Hexadecimal has no sign, so it can only be above.
    for (; i < texte.size(); ++i)
        if (hexa ? ValeurHexa(texte[i]) < 0 : texte[i] < '0' || texte[i] > '9')
            return 0;
    return negatif ? -1 : 1;
}

std::int32_t AjouteVerifie(std::int32_t a, std::int32_t b) {
    // Two 32-bit values always have an exact sum in 64 bits, so the range is tested after adding.
    const std::int64_t somme = std::int64_t{a} + b;
    if (somme < std::numeric_limits<std::int32_t>::min() || somme > std::numeric_limits<std::int32_t>::max())
        throw Echec("Integer overflow");
    return static_cast<std::int32_t>(somme);
}

} // namespace noyau
