#include "noyau/fichiertexte.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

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

// Closes the descriptor it holds when it goes out of scope.
class Descripteur {
public:
    explicit Descripteur(int fd = -1) noexcept : m_fd(fd) {}
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    ~Descripteur() { Ferme(); }
    int fd() const noexcept { return m_fd; }
    bool Ouvert() const noexcept { return m_fd >= 0; }
    // false when closing reports an error (a delayed write failure).
    bool Ferme() noexcept {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

} // namespace

namespace {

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
        const std::size_t plafond = capacite > maximum / 4 ? maximum : 4 * capacite;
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

namespace {

// The kernel's own bound on symbolic links followed in one path.
constexpr int MaxLiens = 40;

// erreur: the system's error number, 0 when none applies.
[[noreturn]] void NePeutCreer(const std::string& nom, int erreur) {
    throw Echec("Cannot create file " + nom, GenreEchec::Creation, erreur);
}

[[noreturn]] void ErreurEcriture(int erreur) {
    throw Echec("Stream write error", GenreEchec::Ecriture, erreur);
}

bool EcritTout(int fd, std::string_view octets) {
    while (!octets.empty()) {
        const ssize_t n = ::write(fd, octets.data(), octets.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        octets.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The file a path finally names once its symbolic links are followed; a dangling link gives the name of
// the file to create. A loop fails as the kernel would.
std::string SuitLiens(const std::string& nom) {
    std::filesystem::path chemin(nom);
    for (int lien = 0; lien <= MaxLiens; ++lien) {
        struct stat etat {};
        if (::lstat(chemin.c_str(), &etat) != 0 || !S_ISLNK(etat.st_mode))
            return chemin.string();
        std::string cible(static_cast<std::size_t>(std::max<off_t>(etat.st_size, 255)) + 1, '\0');
        const ssize_t n = ::readlink(chemin.c_str(), cible.data(), cible.size());
        if (n < 0)
            NePeutCreer(nom, errno);
        if (static_cast<std::size_t>(n) >= cible.size())
            NePeutCreer(nom, ENAMETOOLONG);
        cible.resize(static_cast<std::size_t>(n));
        chemin = chemin.parent_path() / cible; // an absolute target replaces the whole path
    }
    NePeutCreer(nom, ELOOP);
}

std::string Dossier(const std::string& chemin) {
    const std::filesystem::path parent = std::filesystem::path(chemin).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A rename is durable only once the folder's entry is on disk; some file systems cannot sync a folder.
void SyncDossier(const std::string& chemin) {
    const Descripteur dossier(::open(Dossier(chemin).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dossier.Ouvert())
        ::fsync(dossier.fd());
}

// A new file beside cible, created exclusively (never one that already exists); -1 with erreur set when
// none can be made.
int CreeTemporaire(const std::string& cible, mode_t droits, std::string& nomTemporaire, int& erreur) {
    static std::atomic<unsigned> compteur{0};
    const auto base = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int essai = 0; essai < 16; ++essai) {
        char suffixe[32];
        std::snprintf(suffixe, sizeof suffixe, ".~%08x", base + 0x9E3779B9u * ++compteur);
        nomTemporaire = cible + suffixe;
        const int fd =
            ::open(nomTemporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, droits);
        if (fd >= 0)
            return fd;
        erreur = errno;
        if (erreur != EEXIST)
            break;
    }
    nomTemporaire.clear();
    return -1;
}

// The folder forbids new names (rights, a name too long for the suffix), as opposed to a full disk or
// quota, which are failures.
bool DossierRefuse(int erreur) {
    return erreur == EACCES || erreur == EPERM || erreur == ENAMETOOLONG || erreur == EROFS;
}

// Owner and group first (a change of owner clears the set-id bits), then the mode. false when the owner
// or group cannot be kept: the file would change hands.
bool CopieProprietaire(int fd, const struct stat& etat) {
    if (::fchown(fd, etat.st_uid, etat.st_gid) != 0)
        return false;
    return ::fchmod(fd, etat.st_mode & 07777) == 0;
}

// The user's and the security module's attributes, where the file system keeps them; best effort.
void CopieAttributs(int source, int destination) {
    const ssize_t taille = ::flistxattr(source, nullptr, 0);
    if (taille <= 0)
        return;
    std::string noms(static_cast<std::size_t>(taille), '\0');
    const ssize_t lus = ::flistxattr(source, noms.data(), noms.size());
    if (lus <= 0)
        return;
    noms.resize(static_cast<std::size_t>(lus));
    for (std::size_t debut = 0; debut < noms.size();) {
        const std::string nom = noms.c_str() + debut;
        debut += nom.size() + 1;
        if (!nom.starts_with("user.") && !nom.starts_with("security."))
            continue;
        const ssize_t n = ::fgetxattr(source, nom.c_str(), nullptr, 0);
        if (n < 0)
            continue;
        std::string valeur(static_cast<std::size_t>(n), '\0');
        const ssize_t v = ::fgetxattr(source, nom.c_str(), valeur.data(), valeur.size());
        if (v >= 0)
            ::fsetxattr(destination, nom.c_str(), valeur.data(), static_cast<std::size_t>(v), 0);
    }
}

// Over the file itself, once the space is secured: reserved on the target, or the new text already on
// disk in copie. A failure before the first byte changes leaves the former file; after it, the message
// names the copy.
void EcritEnPlace(int fd, std::string_view contenu, const std::string& copie) {
    const auto retireCopie = [&copie] {
        if (!copie.empty())
            ::unlink(copie.c_str());
    };
    if (!contenu.empty()) {
        const int reserve = ::posix_fallocate(fd, 0, static_cast<off_t>(contenu.size()));
        if (reserve == ENOSPC || reserve == EDQUOT || reserve == EFBIG || (reserve != 0 && copie.empty())) {
            retireCopie();
            ErreurEcriture(reserve);
        }
    }
    if (::lseek(fd, 0, SEEK_SET) != 0 || !EcritTout(fd, contenu) ||
        ::ftruncate(fd, static_cast<off_t>(contenu.size())) != 0 || ::fsync(fd) != 0) {
        if (copie.empty())
            ErreurEcriture(errno);
        throw EchecEcriture("Stream write error; the new text is kept in " + copie, copie, errno);
    }
    retireCopie();
}

} // namespace

void EcritFichier(const std::string& nom, std::string_view contenu) {
    const std::string cible = SuitLiens(nom);
    struct stat etat {};
    const bool existe = ::stat(cible.c_str(), &etat) == 0;
    if (!existe && errno != ENOENT)
        NePeutCreer(nom, errno);
    if (existe && S_ISDIR(etat.st_mode))
        NePeutCreer(nom, EISDIR);
    if (existe && !S_ISREG(etat.st_mode)) {
        // A device or a pipe: never renamed over.
        Descripteur f(::open(cible.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
        if (!f.Ouvert())
            NePeutCreer(nom, errno);
        if (!EcritTout(f.fd(), contenu) || !f.Ferme())
            ErreurEcriture(errno);
        return;
    }

    // The file itself must accept writing, whichever road is taken; opening it does not empty it.
    const Descripteur ancien(existe ? ::open(cible.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY) : -1);
    if (existe && (!ancien.Ouvert() || ::fstat(ancien.fd(), &etat) != 0))
        NePeutCreer(nom, errno);
    if (existe && !S_ISREG(etat.st_mode))
        NePeutCreer(nom, 0); // replaced by another kind of file meanwhile

    std::string temporaire;
    int erreur = 0;
    Descripteur copie(CreeTemporaire(cible, existe ? 0600 : 0666, temporaire, erreur));
    // A full disk or quota is a failure here: the former file is left as it is.
    if (!copie.Ouvert() && !DossierRefuse(erreur))
        NePeutCreer(nom, erreur);
    bool enPlace = !copie.Ouvert() || (existe && etat.st_nlink > 1);
    if (copie.Ouvert()) {
        if (existe && !enPlace) {
            enPlace = !CopieProprietaire(copie.fd(), etat);
            if (!enPlace)
                CopieAttributs(ancien.fd(), copie.fd());
        }
        if (!EcritTout(copie.fd(), contenu) || ::fsync(copie.fd()) != 0 || !copie.Ferme()) {
            const int e = errno;
            ::unlink(temporaire.c_str());
            ErreurEcriture(e);
        }
        if (!enPlace) {
            if (::rename(temporaire.c_str(), cible.c_str()) == 0) {
                SyncDossier(cible);
                return;
            }
            if (!existe) {
                const int e = errno;
                ::unlink(temporaire.c_str());
                NePeutCreer(nom, e);
            }
            enPlace = true; // the rename is refused: the copy secures the write in place
        }
    }

    if (!existe) {
        // No temporary name in this folder: the file itself, removed again if it stays incomplete.
        Descripteur f(::open(cible.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
        if (!f.Ouvert())
            NePeutCreer(nom, errno);
        if (!EcritTout(f.fd(), contenu) || ::fsync(f.fd()) != 0 || !f.Ferme()) {
            const int e = errno;
            ::unlink(cible.c_str());
            ErreurEcriture(e);
        }
        SyncDossier(cible);
        return;
    }
    EcritEnPlace(ancien.fd(), contenu, temporaire);
}

} // namespace noyau
