// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/fichiertexte.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "noyau/descripteur.h"
#include "noyau/texte.h"

namespace noyau {

std::string NormaliseTexteLu(std::string_view brut) {
    return NormaliseSauts(brut.substr(0, brut.find('\0')));
}

std::string NormaliseTexteLu(std::string&& brut) {
    if (const std::size_t nul = brut.find('\0'); nul != std::string::npos)
        brut.resize(nul);
    // A large text read from a file is not copied once more.
    NormaliseSautsSurPlace(brut);
    return std::move(brut);
}

namespace {

constexpr std::size_t Bloc = std::size_t{1} << 16;

bool CommenceUtf16(std::string_view octets) {
    return octets.starts_with("\xFF\xFE") || octets.starts_with("\xFE\xFF");
}

// seize: the bytes go on a UTF-16 text, whose zero bytes do not end it.
std::string LitOctets(int fd, std::size_t limite, const std::string& nom, std::optional<CoupureNul>* nul,
                      bool seize) {
    struct stat etat {};
    // A folder can be opened but not read as a file.
    if (::fstat(fd, &etat) != 0)
        throw Echec("Cannot open file " + nom, GenreEchec::Ouverture, errno);
    if (S_ISDIR(etat.st_mode))
        throw Echec("Cannot open file " + nom, GenreEchec::Ouverture, EISDIR);
    std::string octets;
    limite = std::min(limite, octets.max_size() - 1);
    bool reserve = false;
    while (octets.size() <= limite) {
        // A regular file says its size: once a first block holds text, the text is held once, without
        // growing by doubling (a sparse file of zeros never asks for its size).
        // One byte more than the file holds, so that the read that finds its end needs no new storage, and
        // room for a CR a line (of 16 bytes or more), so that LF line ends are made CR LF where the text
        // lies: storage never written is never brought in.
        if (!reserve && !octets.empty() && S_ISREG(etat.st_mode)) {
            reserve = true;
            const auto taille = static_cast<std::uintmax_t>(std::max<off_t>(etat.st_size, 0));
            octets.reserve(static_cast<std::size_t>(
                std::min<std::uintmax_t>(taille + taille / 16 + 1, std::uintmax_t{limite} + 1)));
        }
        const std::size_t deja = octets.size();
        std::size_t voulu = std::min(Bloc, limite + 1 - deja);
        if (reserve && octets.capacity() > deja)
            voulu = std::min(voulu, octets.capacity() - deja);
        octets.resize(deja + voulu);
        ssize_t lus;
        do {
            lus = ::read(fd, octets.data() + deja, voulu);
        } while (lus < 0 && errno == EINTR);
        if (lus < 0)
            throw Echec("Cannot open file " + nom, GenreEchec::Ouverture, errno);
        octets.resize(deja + static_cast<std::size_t>(lus));
        if (lus == 0)
            break;
        // The text ends at the first byte 0: nothing after it is read. UTF-16 is made of zero bytes.
        if (const void* zero = std::memchr(octets.data() + deja, 0, static_cast<std::size_t>(lus));
            zero != nullptr && !seize && !CommenceUtf16(octets)) {
            const auto coupe = static_cast<std::size_t>(static_cast<const char*>(zero) - octets.data());
            if (nul != nullptr) {
                *nul = CoupureNul{coupe, std::nullopt};
                // What the file holds from the NUL on, when it says its size and has not been read past it.
                const off_t ici = ::lseek(fd, 0, SEEK_CUR);
                if (S_ISREG(etat.st_mode) && ici >= 0 && static_cast<std::size_t>(ici) == octets.size())
                    (*nul)->horsTexte =
                        static_cast<std::uint64_t>(std::max<off_t>(etat.st_size, ici)) - coupe;
            }
            octets.resize(coupe);
            break;
        }
    }
    return octets;
}

} // namespace

std::string LitOctetsDescripteur(int fd, std::size_t limite, const std::string& nom,
                                 std::optional<CoupureNul>* nul, bool seize) {
    return LitOctets(fd, limite, nom, nul, seize);
}

namespace {

// A descriptor of the file for reading, for a Descripteur to hold.
int OuvreEnLecture(const std::string& nom) {
    const int fd = ::open(nom.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw Echec("Cannot open file " + nom, GenreEchec::Ouverture, errno);
    return fd;
}

} // namespace

std::string LitOctetsFichier(const std::string& nom, std::size_t limite, std::optional<CoupureNul>* nul,
                             bool seize) {
    const Descripteur fichier(OuvreEnLecture(nom));
    return LitOctets(fichier.fd(), limite, nom, nul, seize);
}

std::string LitFichierTexte(const std::string& nom) {
    return NormaliseTexteLu(LitOctetsFichier(nom, std::string().max_size()));
}

std::optional<TexteLu> LitFichierTexteEtForme(const std::string& nom, std::size_t capacite) {
    const Descripteur fichier(OuvreEnLecture(nom));
    std::optional<CoupureNul> nul;
    std::string octets = LitOctetsDescripteur(fichier.fd(), capacite, nom, &nul);
    if (octets.size() > capacite) {
        // Read on only while the bytes can still be a UTF-8 or UTF-16 text, which may fit once decoded.
        if (!DebutPossibleUtf8(octets))
            return std::nullopt;
        const std::size_t maximum = std::string().max_size() - 1;
        // At least what is held already: a capacity of 0 holds nothing, and the limit must not wrap.
        const std::size_t plafond = std::max(capacite > maximum / 4 ? maximum : 4 * capacite, octets.size());
        std::optional<CoupureNul> suite;
        const std::size_t deja = octets.size();
        octets += LitOctets(fichier.fd(), plafond - octets.size(), nom, &suite, CommenceUtf16(octets));
        if (suite) {
            nul = suite;
            nul->octet += deja;
        }
        if (octets.size() > plafond)
            return std::nullopt;
    }
    const bool auDela = octets.size() > capacite;
    TexteLu lu = LitTexte(std::move(octets));
    if (nul)
        lu.nul = nul;
    if (auDela && lu.forme.codage == Codage::Octets8Bits)
        return std::nullopt;
    return lu;
}

} // namespace noyau
