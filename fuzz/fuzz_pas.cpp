// SPDX-License-Identifier: GPL-3.0-or-later
// The generation step three ways: with tables kept and patched where the edits fell (as the window does),
// with fresh tables, and probe by probe as the rule reads; edits and new positions in between.
#include <algorithm>

#include "lecteur.h"
#include "noyau/generateur.h"
#include "noyau/texte.h"
#include "soutien/reference.h"

namespace {

// The literal step, with the stated outcome outside its entry conditions.
bool PasReference(std::string_view texte, noyau::EtatGenerateur& e) {
    if (std::all_of(texte.begin(), texte.end(), [](char c) { return noyau::EstSeparateur(c); })) {
        e.MotCourant.clear();
        return false;
    }
    if (e.Position < 1 || e.Position > static_cast<std::int32_t>(texte.size()))
        e.Position = 1;
    reference::PasLitteral(texte, e);
    return true;
}

bool Pareils(const noyau::EtatGenerateur& a, const noyau::EtatGenerateur& b) {
    return a.Position == b.Position && a.LettreCourante == b.LettreCourante && a.MotCourant == b.MotCourant;
}

// A small alphabet, so that letters repeat and words end often.
char Caractere(std::uint8_t o) {
    static constexpr char Alphabet[] = {'a', 'A', 'b',    'B',    'e',  ' ',    '\r',   '\n',
                                        '-', '.', '\x01', '\x12', '\0', '\xE9', '\xC9', 'z'};
    return (o & 0x80) ? static_cast<char>(o) : Alphabet[o % sizeof Alphabet];
}

std::string Octets(fuzz::Lecteur& l, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n && !l.Vide(); ++i)
        s += Caractere(l.Octet());
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    fuzz::Lecteur l(donnees, taille);
    std::string texte = Octets(l, l.Octet() * 2u);
    // Small blocks, so that edits cross, grow and merge them.
    noyau::TablesTexte gardees(texte, 2 + l.Octet() % 63);
    noyau::EtatGenerateur gardee, fraiche, reference;
    const auto pas = [&] {
        // The kept tables catch up with every edit made since the last step.
        const bool a = noyau::ConstruitMot(texte, gardees, gardee);
        noyau::TablesTexte neuves(texte);
        const bool b = noyau::ConstruitMot(texte, neuves, fraiche);
        const bool c = PasReference(texte, reference);
        FUZZ_VERIFIE(a == c && b == c);
        FUZZ_VERIFIE(Pareils(gardee, reference) && Pareils(fraiche, reference));
    };
    for (int operations = 0; operations < 48 && !l.Vide(); ++operations) {
        const auto longueur = static_cast<std::uint32_t>(texte.size());
        switch (l.Octet() % 8) {
        case 0:
        case 1:
        case 2:
            pas();
            break;
        case 3: { // typed or pasted text
            const std::size_t ou = l.Mot16() % (longueur + 1);
            texte.insert(ou, Octets(l, l.Octet() % 9));
            break;
        }
        case 4: { // a deletion
            const std::size_t ou = l.Mot16() % (longueur + 1);
            texte.erase(ou, l.Octet() % 9);
            break;
        }
        case 5: { // one character replaced
            if (!texte.empty())
                texte[l.Mot16() % longueur] = Caractere(l.Octet());
            break;
        }
        case 6: { // the random-position command, or a position a shorter text left behind
            const auto position = static_cast<std::int32_t>(l.Mot32() % (longueur + 3)) - 1;
            gardee.Position = fraiche.Position = reference.Position = position;
            break;
        }
        case 7: { // an edit right before a step
            texte.insert(l.Mot16() % (longueur + 1), Octets(l, l.Octet() % 8 + 1));
            if (texte.size() > longueur)
                pas();
            break;
        }
        }
    }
    return 0;
}
