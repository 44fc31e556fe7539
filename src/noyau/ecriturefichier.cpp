// SPDX-License-Identifier: GPL-3.0-or-later
// The safe save of fichiertexte.h: a file is replaced whole, or written in place behind a copy of its former
// text, never lost; the copies a killed save left are found again.
#include "noyau/fichiertexte.h"

#include <acl/libacl.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

#include "noyau/descripteur.h"

namespace noyau {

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

// Copies what source holds from its start to destination's start; false with errno set on a failure. The
// descriptors' offsets are left at the end of what was copied.
bool CopieContenu(int source, int destination) {
    if (::lseek(source, 0, SEEK_SET) != 0 || ::lseek(destination, 0, SEEK_SET) != 0)
        return false;
    std::string tampon(std::size_t{1} << 20, '\0');
    for (;;) {
        const ssize_t lus = ::read(source, tampon.data(), tampon.size());
        if (lus < 0 && errno == EINTR)
            continue;
        if (lus < 0)
            return false;
        if (lus == 0)
            return true;
        if (!EcritTout(destination, std::string_view(tampon.data(), static_cast<std::size_t>(lus))))
            return false;
    }
}

// The files of the save in progress, in static storage so that a signal handler can read them. A name is
// written while its flag is clear, then the flag is set.
struct NomAnnonce {
    char nom[PATH_MAX + 64] = {};
    volatile std::sig_atomic_t present = 0;
    void Pose(const std::string& chemin) noexcept {
        present = 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (chemin.size() >= sizeof nom)
            return;
        std::memcpy(nom, chemin.c_str(), chemin.size() + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        present = 1;
    }
    void Efface() noexcept {
        present = 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    const char* Lu() const noexcept { return present ? nom : nullptr; }
};
NomAnnonce g_aRetirer;
NomAnnonce g_copieGardee;

// Clears an announced name when the save leaves its scope, however it leaves.
class Annonce {
public:
    explicit Annonce(NomAnnonce& nom) noexcept : m_nom(nom) {}
    Annonce(const Annonce&) = delete;
    Annonce& operator=(const Annonce&) = delete;
    ~Annonce() { m_nom.Efface(); }
    void Pose(const std::string& chemin) noexcept { m_nom.Pose(chemin); }
    void Efface() noexcept { m_nom.Efface(); }

private:
    NomAnnonce& m_nom;
};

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

// A new name is durable only once the folder's entry is on disk; some file systems cannot sync a folder.
void SyncDossier(const std::string& chemin) {
    const Descripteur dossier(::open(Dossier(chemin).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dossier.Ouvert())
        ::fsync(dossier.fd());
}

// The mark of a copy of a former text, in its name and in the name of its note.
constexpr std::string_view MarqueCopie = ".ancien~";

// Creates a file exclusively and announces it to a signal handler as one step: signals wait meanwhile, so
// that no handler finds a file of ours unannounced, nor removes a file of someone else's.
int CreeEtAnnonce(const std::string& nom, mode_t droits, Annonce& annonce) {
    sigset_t tous, avant;
    sigfillset(&tous);
    ::pthread_sigmask(SIG_BLOCK, &tous, &avant);
    const int fd = ::open(nom.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, droits);
    const int erreur = errno;
    if (fd >= 0)
        annonce.Pose(nom);
    ::pthread_sigmask(SIG_SETMASK, &avant, nullptr);
    errno = erreur;
    return fd;
}

// A new file named base followed by marque and a number, created exclusively (never one that already
// exists) and announced; -1 with erreur set when none can be made.
int CreeExclusif(const std::string& base, std::string_view marque, mode_t droits, std::string& nomCree,
                 int& erreur, Annonce& annonce) {
    static std::atomic<unsigned> compteur{0};
    const auto graine = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int essai = 0; essai < 16; ++essai) {
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "%08x", graine + 0x9E3779B9u * ++compteur);
        nomCree = base;
        nomCree += marque;
        nomCree += nombre;
        const int fd = CreeEtAnnonce(nomCree, droits, annonce);
        if (fd >= 0)
            return fd;
        erreur = errno;
        if (erreur != EEXIST)
            break;
    }
    nomCree.clear();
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

// The access ACL, named entries and mask included; the mode's group bits then follow the mask again, as
// they do on the former file. Set even when it says no more than the mode, so that entries the new file
// took from its folder's default ACL go. true when it is kept or the file system has no ACLs.
bool CopieAcl(int source, int destination) {
    const acl_t acl = ::acl_get_fd(source);
    if (acl == nullptr)
        return errno == ENOTSUP || errno == ENOSYS;
    mode_t mode = 0;
    const bool etendue = ::acl_equiv_mode(acl, &mode) != 0;
    const bool garde = ::acl_set_fd(destination, acl) == 0 || !etendue;
    ::acl_free(acl);
    return garde;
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

// mkdir -p, private to the user; false when the folder cannot be had.
bool CreeDossier(const std::string& chemin) {
    std::error_code e;
    std::filesystem::create_directories(chemin, e);
    struct stat etat {};
    return ::stat(chemin.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

// A copy of the former text, complete and synced, with a note in DossierEtat() when it lies beside the
// file; removed again, with its note, when the save no longer needs it.
class CopieAncienne {
public:
    CopieAncienne() = default;
    CopieAncienne(const CopieAncienne&) = delete;
    CopieAncienne& operator=(const CopieAncienne&) = delete;
    ~CopieAncienne() { Retire(); }

    // Made from lecture, the former file opened for reading. 0 once made, else the system's error, and
    // creation tells whether no copy could be created at all (rather than written).
    int Fait(const std::string& cible, int lecture, Annonce& aRetirer, bool& creation) {
        creation = true;
        int erreur = 0;
        Descripteur copie(CreeExclusif(cible, MarqueCopie, 0600, m_nom, erreur, aRetirer));
        if (!copie.Ouvert() && DossierRefuse(erreur)) {
            // Its folder refuses new files: in the state folder, under the file's own name, cut to a length
            // every file system takes.
            const std::string etat = DossierEtat();
            if (!etat.empty() && CreeDossier(etat)) {
                std::string base = std::filesystem::path(cible).filename().string().substr(0, 200);
                int e = 0;
                copie.Prend(CreeExclusif(etat + "/" + base, MarqueCopie, 0600, m_nom, e, aRetirer));
                m_dansEtat = copie.Ouvert();
                if (!copie.Ouvert())
                    erreur = e;
            }
        }
        if (!copie.Ouvert())
            return erreur;
        creation = false;
        if (!CopieContenu(lecture, copie.fd()) || ::fsync(copie.fd()) != 0 || !copie.Ferme()) {
            const int e = errno;
            Retire();
            return e;
        }
        SyncDossier(m_nom);
        if (!m_dansEtat)
            Note();
        return 0;
    }
    const std::string& Nom() const noexcept { return m_nom; }
    void Retire() noexcept {
        if (!m_nom.empty())
            ::unlink(m_nom.c_str());
        if (!m_note.empty())
            ::unlink(m_note.c_str());
        m_nom.clear();
        m_note.clear();
    }
    // The copy stays where it is, for the user.
    void Garde() noexcept {
        m_nom.clear();
        m_note.clear();
    }

private:
    // A symbolic link in the state folder to the copy beside the file, so that the next start finds it;
    // best effort: the copy is beside the file in any case.
    void Note() {
        const std::string etat = DossierEtat();
        if (etat.empty() || !CreeDossier(etat))
            return;
        std::error_code e;
        const std::filesystem::path absolu = std::filesystem::absolute(m_nom, e);
        if (e)
            return;
        const std::string note = etat + "/" + absolu.filename().string().substr(0, 240);
        if (::symlink(absolu.c_str(), note.c_str()) != 0)
            return;
        m_note = note;
        SyncDossier(note);
    }

    std::string m_nom;
    std::string m_note;
    bool m_dansEtat = false;
};

// Over the file itself: once a synced copy of its former text exists and the space is reserved. A failure
// while writing puts the former text back; when even that fails, the message names the copy.
void EcritEnPlace(const std::string& nom, const std::string& cible, int fd, const struct stat& etat,
                  std::string_view contenu) {
    // The copy is read from the same file, checked to be the one open for writing.
    const Descripteur lecture(::open(cible.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    struct stat lu {};
    if (!lecture.Ouvert())
        NePeutCreer(nom, errno);
    if (::fstat(lecture.fd(), &lu) != 0 || lu.st_dev != etat.st_dev || lu.st_ino != etat.st_ino)
        NePeutCreer(nom, 0);
    Annonce aRetirer(g_aRetirer);
    Annonce gardee(g_copieGardee);
    CopieAncienne copie;
    bool creation = false;
    if (const int erreur = copie.Fait(cible, lecture.fd(), aRetirer, creation); erreur != 0) {
        if (creation)
            NePeutCreer(nom, erreur);
        ErreurEcriture(erreur);
    }
    if (!contenu.empty()) {
        // Reserved without changing the file's size, so that its bytes stay as they were until written.
        int reserve =
            ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(contenu.size())) == 0 ? 0 : errno;
        if (reserve == EOPNOTSUPP)
            reserve = ::posix_fallocate(fd, 0, static_cast<off_t>(contenu.size()));
        if (reserve == ENOSPC || reserve == EDQUOT || reserve == EFBIG)
            ErreurEcriture(reserve); // the copy goes with the save
    }
    // From here on, the copy holds the only whole former text.
    gardee.Pose(copie.Nom());
    aRetirer.Efface();
    if (::lseek(fd, 0, SEEK_SET) == 0 && EcritTout(fd, contenu) &&
        ::ftruncate(fd, static_cast<off_t>(contenu.size())) == 0 && ::fsync(fd) == 0) {
        gardee.Efface();
        return;
    }
    const int erreur = errno;
    const Descripteur relue(::open(copie.Nom().c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (relue.Ouvert() && CopieContenu(relue.fd(), fd) && ::ftruncate(fd, lu.st_size) == 0 &&
        ::fsync(fd) == 0) {
        gardee.Efface();
        ErreurEcriture(erreur);
    }
    const std::string garde = copie.Nom();
    copie.Garde();
    throw EchecEcriture("Stream write error; the former text is kept in " + garde, garde, erreur);
}

// A device or a pipe: written, never renamed over.
void EcritSurPeripherique(const std::string& nom, const std::string& cible, std::string_view contenu) {
    Descripteur f(::open(cible.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (!f.Ouvert())
        NePeutCreer(nom, errno);
    if (!EcritTout(f.fd(), contenu) || !f.Ferme())
        ErreurEcriture(errno);
}

// The usual road: a new file beside the target, given the former file's owner, ACL and attributes
// (ancien: the former file open for writing, -1 when there is none), written, synced and renamed over it.
// False when that road is closed (the folder refuses new files, the owner or ACL cannot be kept, the rename
// is refused), the target being then as it was.
bool EcritParRenommage(const std::string& nom, const std::string& cible, int ancien, const struct stat& etat,
                       std::string_view contenu) {
    const bool existe = ancien >= 0;
    Annonce aRetirer(g_aRetirer);
    std::string temporaire;
    int erreur = 0;
    Descripteur nouveau(CreeExclusif(cible, ".~", existe ? 0600 : 0666, temporaire, erreur, aRetirer));
    // A full disk or quota is a failure here: the former file is left as it is.
    if (!nouveau.Ouvert() && !DossierRefuse(erreur))
        NePeutCreer(nom, erreur);
    if (!nouveau.Ouvert())
        return false;
    const auto retire = [&] {
        ::unlink(temporaire.c_str());
        aRetirer.Efface();
    };
    if (existe && (!CopieProprietaire(nouveau.fd(), etat) || !CopieAcl(ancien, nouveau.fd()))) {
        retire();
        return false;
    }
    if (existe)
        CopieAttributs(ancien, nouveau.fd());
    if (!EcritTout(nouveau.fd(), contenu) || ::fsync(nouveau.fd()) != 0 || !nouveau.Ferme()) {
        const int e = errno;
        retire();
        ErreurEcriture(e);
    }
    if (::rename(temporaire.c_str(), cible.c_str()) == 0) {
        aRetirer.Efface();
        SyncDossier(cible);
        return true;
    }
    const int e = errno;
    retire();
    if (!existe)
        NePeutCreer(nom, e);
    return false;
}

// No temporary name in the folder for a new file: the file itself, removed again if it stays incomplete.
void CreeEtEcrit(const std::string& nom, const std::string& cible, std::string_view contenu) {
    Annonce aRetirer(g_aRetirer);
    Descripteur f(CreeEtAnnonce(cible, 0666, aRetirer));
    if (!f.Ouvert())
        NePeutCreer(nom, errno);
    if (!EcritTout(f.fd(), contenu) || ::fsync(f.fd()) != 0 || !f.Ferme()) {
        const int e = errno;
        ::unlink(cible.c_str());
        ErreurEcriture(e);
    }
    aRetirer.Efface();
    SyncDossier(cible);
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
    if (existe && !S_ISREG(etat.st_mode))
        return EcritSurPeripherique(nom, cible, contenu);

    // The file itself must accept writing, whichever road is taken; opening it does not empty it.
    const Descripteur ancien(existe ? ::open(cible.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY) : -1);
    if (existe && (!ancien.Ouvert() || ::fstat(ancien.fd(), &etat) != 0))
        NePeutCreer(nom, errno);
    if (existe && !S_ISREG(etat.st_mode))
        NePeutCreer(nom, 0); // replaced by another kind of file meanwhile

    // Another name of the file would keep the former text: it is written in place.
    if ((!existe || etat.st_nlink <= 1) && EcritParRenommage(nom, cible, ancien.fd(), etat, contenu))
        return;
    if (!existe)
        return CreeEtEcrit(nom, cible, contenu);
    // The rename road is closed: in place, with a copy of the former text.
    EcritEnPlace(nom, cible, ancien.fd(), etat, contenu);
}

SauvegardeEnCours SauvegardeInterrompue() noexcept {
    return {g_aRetirer.Lu(), g_copieGardee.Lu()};
}

std::string DossierEtat() {
    const char* etat = std::getenv("XDG_STATE_HOME");
    if (etat != nullptr && etat[0] == '/')
        return std::string(etat) + "/fariboleur";
    const char* maison = std::getenv("HOME");
    if (maison == nullptr || maison[0] != '/') {
        const passwd* compte = ::getpwuid(::getuid());
        maison = compte != nullptr ? compte->pw_dir : nullptr;
    }
    if (maison == nullptr || maison[0] != '/')
        return {};
    return std::string(maison) + "/.local/state/fariboleur";
}

std::vector<std::string> CopiesRestantes() {
    std::vector<std::string> copies;
    const std::string etat = DossierEtat();
    std::error_code e;
    if (etat.empty() || !std::filesystem::is_directory(etat, e))
        return copies;
    for (const auto& entree : std::filesystem::directory_iterator(etat, e)) {
        const std::string chemin = entree.path().string();
        if (entree.path().filename().string().find(MarqueCopie) == std::string::npos)
            continue;
        struct stat lien {};
        if (::lstat(chemin.c_str(), &lien) != 0)
            continue;
        if (S_ISREG(lien.st_mode)) {
            copies.push_back(chemin);
        } else if (S_ISLNK(lien.st_mode)) {
            std::error_code el;
            const std::filesystem::path copie = std::filesystem::read_symlink(entree.path(), el);
            struct stat vise {};
            if (!el && ::lstat(copie.c_str(), &vise) == 0 && S_ISREG(vise.st_mode))
                copies.push_back(copie.string());
            else if (!el && errno == ENOENT)
                ::unlink(chemin.c_str()); // the save ended: its note only was left
        }
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

} // namespace noyau
