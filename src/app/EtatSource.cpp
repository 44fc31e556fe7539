// SPDX-License-Identifier: GPL-3.0-or-later
#include "EtatSource.h"

#include <QCryptographicHash>
#include <QFile>
#include <sys/stat.h>

namespace {

// Tells whether a file changed since a fingerprint was taken. Empreinte::De joins the file's stat
// data with an MD5 sum of its contents; ModifieAilleurs compares the stat data first and reads the
// file again only if that matches and the caller asks for it.
std::optional<Empreinte> Aspect(const QString& nom) {
    struct stat etat {};
    if (::stat(QFile::encodeName(nom).constData(), &etat) != 0 || !S_ISREG(etat.st_mode))
        return std::nullopt;
    Empreinte e;
    e.taille = etat.st_size;
    e.modifieNs = static_cast<std::int64_t>(etat.st_mtim.tv_sec) * 1'000'000'000 + etat.st_mtim.tv_nsec;
    e.inode = etat.st_ino;
    e.peripherique = etat.st_dev;
    return e;
}

std::optional<QByteArray> Somme(const QString& nom) {
    QFile f(nom);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash somme(QCryptographicHash::Md5);
    if (!somme.addData(&f))
        return std::nullopt;
    return somme.result();
}

} // namespace

std::optional<Empreinte> Empreinte::De(const QString& nom, const std::string* octets) {
    std::optional<Empreinte> e = Aspect(nom);
    if (!e)
        return std::nullopt;
    // Bytes already in memory are hashed as they are, which saves a second reading of the file.
    if (octets != nullptr) {
        e->somme = QCryptographicHash::hash(QByteArrayView(octets->data(), qsizetype(octets->size())),
                                            QCryptographicHash::Md5);
        return e;
    }
    const std::optional<QByteArray> somme = Somme(nom);
    if (!somme)
        return std::nullopt;
    e->somme = *somme;
    return e;
}

bool ModifieAilleurs(const QString& nom, const std::optional<Empreinte>& connue, bool relire) {
    if (!connue)
        return false;
    const std::optional<Empreinte> present = Aspect(nom);
    // A file that no longer exists does not count as modified.
    if (!present)
        return QFile::exists(nom); // replaced by something that is no regular file
    if (!present->MemeAspect(*connue))
        return true;
    if (!relire)
        return false;
    // Catches contents that changed under the same stat data; a file that cannot be read counts as
    // unchanged.
    const std::optional<QByteArray> somme = Somme(nom);
    return somme && *somme != connue->somme;
}
