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
    (void)noyau::LitTexte(octets);
#endif
    return 0;
}
