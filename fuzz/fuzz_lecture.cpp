// Bytes to text: the line-break rule against a byte-by-byte reading of it, and the block reader against
// "the bytes before the first 0, no more than the limit + 1", on inputs that span several blocks.
#include <sys/mman.h>
#include <unistd.h>

#include "lecteur.h"
#include "noyau/fichiertexte.h"
#if __has_include("noyau/encodage.h")
#include "noyau/encodage.h"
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
    FUZZ_VERIFIE(brut == avantZero.substr(0, limite + 1));

#ifdef FUZZ_AVEC_ENCODAGE
    // Nothing is lost: an 8-bit reading is the bytes under the line-break rule, and a UTF-8 reading gives
    // back, character for character, the bytes it came from.
    const noyau::FormeTexte forme = noyau::DetecteForme(octets);
    const noyau::TexteLu lu = noyau::LitTexte(octets);
    FUZZ_VERIFIE(lu.forme == forme);
    if (forme.codage == noyau::Codage::Octets8Bits) {
        FUZZ_VERIFIE(lu.texte == texte);
    } else {
        std::string_view source = avantZero;
        if (forme.bom)
            source.remove_prefix(3);
        FUZZ_VERIFIE(noyau::EnUtf8(lu.texte) == noyau::NormaliseTexteLu(source));
        // A reader cut at its limit must not take such a text for 8-bit once a character beyond ASCII
        // is whole before the cut.
        const std::string_view debut = avantZero.substr(0, limite);
        const std::size_t entier = debut.size() > 3 ? debut.size() - 3 : 0;
        bool horsAscii = false;
        for (std::size_t i = forme.bom ? 3 : 0; i < entier; ++i)
            horsAscii = horsAscii || static_cast<unsigned char>(debut[i]) >= 0x80;
        if (horsAscii || (forme.bom && debut.size() > 3))
            FUZZ_VERIFIE(noyau::DebutPossibleUtf8(debut));
    }
#endif
    return 0;
}
