// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes to text: the line-break rule against a byte-by-byte reading of it, the block reader against "the
// bytes before the first 0 (all of them after a UTF-16 BOM), no more than the limit + 1", on inputs that
// span several blocks; every form read then written back; the walk on code points against the byte walk.
#include <sys/mman.h>
#include <unistd.h>

#include "lecteur.h"
#include "noyau/fichiertexte.h"
#if __has_include("noyau/encodage.h")
#include "noyau/encodage.h"
#include "noyau/generateur.h"
#include "noyau/generateurlarge.h"
#define FUZZ_AVEC_ENCODAGE 1
#endif

namespace {

std::string NormaliseReference(std::string_view brut) {
    std::string texte;
    for (std::size_t i = 0; i < brut.size() && brut[i] != '\0'; ++i) {
        if (brut[i] == '\r' && i + 1 < brut.size() && brut[i + 1] == '\n') {
            texte += "\r\n";
            ++i;
        } else if (brut[i] == '\r' || brut[i] == '\n') {
            texte += "\r\n";
        } else {
            texte += brut[i];
        }
    }
    return texte;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    fuzz::Lecteur l(donnees, taille);
    // One input in four is repeated up to about this size, past the 64 KiB blocks.
    const std::uint32_t repetition = l.Mot32();
    const std::size_t voulu = repetition % 4 == 0 ? repetition % 140000 : 0;
    const std::size_t limite = l.Mot32() % 300000; // below, within or past the text
    const std::string morceau = l.Chaine(taille);
    std::string octets = morceau;
    while (!morceau.empty() && octets.size() + morceau.size() <= voulu)
        octets += morceau;

    const std::string texte = noyau::NormaliseTexteLu(octets);
    FUZZ_VERIFIE(texte == NormaliseReference(octets));
    FUZZ_VERIFIE(noyau::NormaliseTexteLu(texte) == texte);

    const int fd = memfd_create("lecture", MFD_CLOEXEC);
    FUZZ_VERIFIE(fd >= 0);
    FUZZ_VERIFIE(write(fd, octets.data(), octets.size()) == static_cast<ssize_t>(octets.size()));
    FUZZ_VERIFIE(lseek(fd, 0, SEEK_SET) == 0);
    const std::string brut = noyau::LitOctetsDescripteur(fd, limite, "memfd");
    close(fd);
    const std::string_view avantZero = std::string_view(octets).substr(0, octets.find('\0'));
    // A UTF-16 byte-order mark: the zero bytes are halves of characters, read on.
    const bool seize = octets.starts_with("\xFF\xFE") || octets.starts_with("\xFE\xFF");
    FUZZ_VERIFIE(brut == (seize ? std::string_view(octets) : avantZero).substr(0, limite + 1));

#ifdef FUZZ_AVEC_ENCODAGE
    // Nothing is lost: an 8-bit reading is the bytes under the line-break rule; a UTF-8 or UTF-16 reading
    // writes back the very bytes it came from (before a NUL, which is told with what it leaves out).
    const noyau::TexteLu lu = noyau::LitTexte(octets);
    FUZZ_VERIFIE(noyau::DetecteForme(octets) == lu.forme);
    const std::size_t coupe = lu.nul ? lu.nul->octet : octets.size();
    FUZZ_VERIFIE(!lu.nul || (lu.nul->horsTexte && coupe + *lu.nul->horsTexte == octets.size()));
    if (lu.forme.codage == noyau::Codage::Octets8Bits) {
        FUZZ_VERIFIE(lu.texte == texte);
        FUZZ_VERIFIE(!seize);
    } else {
        FUZZ_VERIFIE(noyau::TexteEnForme(lu.texte, lu.forme) == std::string_view(octets).substr(0, coupe));
    }
    if (lu.forme.codage == noyau::Codage::Utf8) {
        std::string_view source = avantZero;
        if (lu.forme.bom)
            source.remove_prefix(3);
        FUZZ_VERIFIE(lu.forme.page.EnUtf8(lu.texte) == noyau::NormaliseTexteLu(source));
        // A reader cut at its limit must not take such a text for 8-bit once a character beyond ASCII
        // is whole before the cut.
        const std::string_view debut = avantZero.substr(0, limite);
        const std::size_t entier = debut.size() > 3 ? debut.size() - 3 : 0;
        bool horsAscii = false;
        for (std::size_t i = lu.forme.bom ? 3 : 0; i < entier; ++i)
            horsAscii = horsAscii || static_cast<unsigned char>(debut[i]) >= 0x80;
        if (horsAscii || (lu.forme.bom && debut.size() > 3))
            FUZZ_VERIFIE(noyau::DebutPossibleUtf8(debut));
    }
    // UTF-16 imposed on any bytes: read whole, written back whole.
    const std::optional<noyau::TexteLu> seize16 = noyau::LitTexteEn(octets, noyau::Codage::Utf16BE);
    FUZZ_VERIFIE(seize16.has_value());
    FUZZ_VERIFIE(noyau::TexteEnForme(seize16->texte, seize16->forme) ==
                 std::string_view(octets).substr(0, seize16->nul ? seize16->nul->octet : octets.size()));

    // The walk on code points, in the ASCII case mapping, is the byte walk on a text of a page (short
    // texts: the step's own target covers long ones).
    if (!lu.forme.page.EstUtf8() && !lu.texte.empty() && lu.texte.size() < 4096) {
        noyau::TablesTexte tables(lu.texte);
        noyau::GenerateurLarge large;
        large.Suit(lu.texte, lu.forme.page);
        FUZZ_VERIFIE(large.Longueur() == static_cast<std::int32_t>(lu.texte.size()));
        noyau::EtatGenerateur etat;
        etat.Position = static_cast<std::int32_t>(1 + repetition % lu.texte.size());
        for (int pas = 0; pas < 8; ++pas) {
            const noyau::PasLarge attendu = large.Pas(etat.Position);
            const bool construit = noyau::ConstruitMot(lu.texte, tables, etat);
            FUZZ_VERIFIE(construit == attendu.construit);
            if (!construit)
                break;
            std::string majuscules;
            for (const char c : etat.MotCourant)
                noyau::AjouteUtf8Brut(majuscules, lu.forme.page.Caractere(static_cast<unsigned char>(c)));
            FUZZ_VERIFIE(majuscules == attendu.majuscules);
            FUZZ_VERIFIE(etat.Position == attendu.Position);
            FUZZ_VERIFIE(lu.forme.page.Caractere(etat.LettreCourante) == attendu.Lettre);
        }
    }
#endif
    return 0;
}
