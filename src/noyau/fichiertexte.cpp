#include "noyau/fichiertexte.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "noyau/echec.h"
#include "noyau/texte.h"

namespace fs = std::filesystem;

namespace noyau {

std::string NormaliseTexteLu(std::string_view brut) {
    return NormaliseSauts(brut.substr(0, brut.find('\0')));
}

std::string LitFichierTexte(const std::string& nom) {
    std::error_code ec;
    // A folder opens on some systems but cannot be read as a file.
    if (fs::is_directory(nom, ec))
        throw Echec("Cannot open file " + nom);
    std::ifstream fichier(nom, std::ios::binary);
    if (!fichier)
        throw Echec("Cannot open file " + nom);
    std::string brut;
    char tampon[1 << 16];
    while (fichier.read(tampon, sizeof tampon) || fichier.gcount() > 0)
        brut.append(tampon, static_cast<std::size_t>(fichier.gcount()));
    if (fichier.bad())
        throw Echec("Cannot open file " + nom);
    return NormaliseTexteLu(brut);
}

std::string TexteListe(const std::vector<std::string>& mots) {
    std::size_t taille = 0;
    for (const std::string& mot : mots)
        taille += mot.size() + 2;
    std::string texte;
    texte.reserve(taille);
    for (const std::string& mot : mots) {
        texte += mot;
        texte += "\r\n";
    }
    return texte;
}

namespace {

// Writes, flushes and closes; false on any short write. The file is closed in every case.
bool EcritEtFerme(std::FILE* f, std::string_view contenu) {
    bool ok = contenu.empty() || std::fwrite(contenu.data(), 1, contenu.size(), f) == contenu.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::ferror(f) == 0 && ok;
    return std::fclose(f) == 0 && ok;
}

// A new file beside cible, created exclusively (never one that already exists); nullptr when the folder
// refuses it.
std::FILE* CreeTemporaire(const fs::path& cible, fs::path& nomTemporaire) {
    static std::atomic<unsigned> compteur{0};
    const auto base = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int essai = 0; essai < 16; ++essai) {
        char suffixe[32];
        std::snprintf(suffixe, sizeof suffixe, ".~%08x", base + 0x9E3779B9u * ++compteur);
        nomTemporaire = cible;
        nomTemporaire += suffixe;
        if (std::FILE* f = std::fopen(nomTemporaire.c_str(), "wbx"))
            return f;
        std::error_code ec;
        if (!fs::exists(nomTemporaire, ec))
            return nullptr; // not a name clash: the folder refuses new files
    }
    return nullptr;
}

// A file created here and left incomplete is removed; an existing one keeps what was written.
void EcritEnPlace(const std::string& nom, const fs::path& cible, std::string_view contenu, bool nouveau) {
    std::FILE* f = std::fopen(cible.c_str(), "wb");
    if (!f)
        throw Echec("Cannot create file " + nom);
    if (!EcritEtFerme(f, contenu)) {
        if (nouveau) {
            std::error_code ec;
            fs::remove(cible, ec);
        }
        throw Echec("Stream write error");
    }
}

} // namespace

void EcritFichier(const std::string& nom, std::string_view contenu) {
    std::error_code ec;
    fs::path cible(nom);
    // Through a symbolic link, replace the file it points to and keep the link.
    if (fs::is_symlink(fs::symlink_status(cible, ec))) {
        const fs::path resolue = fs::weakly_canonical(cible, ec);
        if (!ec)
            cible = resolue;
    }
    const fs::file_status etat = fs::status(cible, ec);
    const bool existe = fs::exists(etat);
    if (existe && !fs::is_regular_file(etat)) {
        EcritEnPlace(nom, cible, contenu, false); // a device or a pipe: never rename over it
        return;
    }
    if (existe) {
        // The file itself must accept writing, as it would when written in place.
        std::FILE* essai = std::fopen(cible.c_str(), "ab"); // opens for writing without emptying it
        if (!essai)
            throw Echec("Cannot create file " + nom);
        std::fclose(essai);
    }

    fs::path temporaire;
    std::FILE* f = CreeTemporaire(cible, temporaire);
    if (!f) {
        // No temporary file here (read-only folder, name too long for a suffix): the file itself, if it
        // can be written or created.
        EcritEnPlace(nom, cible, contenu, !existe);
        return;
    }
    if (existe)
        fs::permissions(temporaire, etat.permissions(), ec); // best effort: the former file's rights
    if (!EcritEtFerme(f, contenu)) {
        fs::remove(temporaire, ec);
        throw Echec("Stream write error");
    }
    fs::rename(temporaire, cible, ec);
    if (ec) {
        fs::remove(temporaire, ec);
        throw Echec("Cannot create file " + nom);
    }
}

} // namespace noyau
