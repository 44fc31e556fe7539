// SPDX-License-Identifier: GPL-3.0-or-later
#include "noyau/recuperation.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "noyau/echec.h"

namespace noyau {

namespace {

// Turns a recovery copy into bytes, reads such bytes back, and replaces a file in one step.
// SerialiseRecuperation writes a header line and then records through Ajoute; LitRecuperation
// walks them in file order and keeps what it has read when it meets one that is not whole. Names
// and value forms must therefore change on both sides together. EcritAtomique knows nothing of the
// format: it takes finished bytes.
constexpr std::string_view Entete = "FARIBOLEUR-RECUPERATION";

// The length counts bytes, so a value may itself hold spaces and newlines: "mot" with "abc" gives
// "mot 3\nabc\n". The name may not, as the reader ends it at the first space.
void Ajoute(std::string& s, std::string_view nom, std::string_view valeur) {
    s += nom;
    s += ' ';
    s += std::to_string(valeur.size());
    s += '\n';
    s += valeur;
    s += '\n';
}

void Ajoute(std::string& s, std::string_view nom, std::uint64_t valeur) {
    Ajoute(s, nom, std::to_string(valeur));
}

// True only when all of s is one number that fits T: an empty string, an overflow or a trailing
// character gives false.
template <typename T> bool Nombre(std::string_view s, T& valeur) {
    const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), valeur);
    return erreur == std::errc() && fin == s.data() + s.size();
}

} // namespace

std::string SerialiseRecuperation(const CopieRecuperation& c) {
    std::string s;
    s.reserve(c.texte.size() + c.mots.size() * 12 + 512);
    s += Entete;
    s += ' ';
    s += std::to_string(CopieRecuperation::VersionFormat);
    s += '\n';
    Ajoute(s, "horodatage", std::to_string(c.horodatage));
    Ajoute(s, "page", static_cast<std::uint64_t>(c.page));
    Ajoute(s, "codage", static_cast<std::uint64_t>(c.forme.codage));
    Ajoute(s, "bom", c.forme.bom ? 1u : 0u);
    Ajoute(s, "fins", static_cast<std::uint64_t>(c.forme.fins));
    // One value made of lines: line index 4 with ending 1 is written "4 1\n".
    std::string autres;
    for (const auto& [ligne, fin] : c.forme.autresFins)
        autres += std::to_string(ligne) + ' ' + std::to_string(static_cast<int>(fin)) + '\n';
    Ajoute(s, "autresfins", autres);
    Ajoute(s, "octetfinal", c.forme.octetFinal);
    Ajoute(s, "fichiertexte", c.fichierTexte);
    Ajoute(s, "legende", c.legende);
    Ajoute(s, "fichierliste", c.fichierListe);
    Ajoute(s, "curseur", c.curseur);
    Ajoute(s, "nonsauves", std::string(c.texteNonSauve ? "1" : "0") + (c.listeNonSauvee ? "1" : "0"));
    // Written after the small fields and before the words, so a copy cut among the words still
    // gives back the whole text.
    Ajoute(s, "texte", c.texte);
    for (const std::string& mot : c.mots)
        Ajoute(s, "mot", mot);
    Ajoute(s, "fin", std::string_view());
    return s;
}

LectureRecuperation LitRecuperation(std::string_view octets) {
    LectureRecuperation l;
    const std::size_t ligne = octets.find('\n');
    // The size is tested before the byte after the header is read. That byte being a space, the
    // newline lies beyond it and the length computed for the version cannot wrap.
    if (ligne == std::string_view::npos || !octets.starts_with(Entete) || octets.size() <= Entete.size() ||
        octets[Entete.size()] != ' ')
        return l;
    std::uint32_t version = 0;
    if (!Nombre(octets.substr(Entete.size() + 1, ligne - Entete.size() - 1), version) || version == 0)
        return l;
    l.reconnue = true;
    if (version > CopieRecuperation::VersionFormat) {
        l.versionPlusRecente = true;
        return l;
    }
    CopieRecuperation& c = l.copie;
    std::size_t i = ligne + 1;
    while (i < octets.size()) {
        // For "mot 3\nabc\n" at 0, espace is 3, fin is 5, the value starts at 6 and its closing
        // newline is at 9. A space found after fin belongs to a later line. The length is checked
        // against the bytes left before it is added to fin, so the sum cannot overflow.
        const std::size_t espace = octets.find(' ', i);
        const std::size_t fin = octets.find('\n', i);
        std::size_t longueur = 0;
        if (espace == std::string_view::npos || fin == std::string_view::npos || espace > fin ||
            !Nombre(octets.substr(espace + 1, fin - espace - 1), longueur) ||
            longueur > octets.size() - fin - 1 || fin + 1 + longueur >= octets.size() ||
            octets[fin + 1 + longueur] != '\n')
            break; // cut or damaged: what came before stands
        const std::string_view nom = octets.substr(i, espace - i);
        const std::string_view valeur = octets.substr(fin + 1, longueur);
        // Moved on before the value is looked at, so a record that is unknown or holds an unusable
        // value is passed over whole.
        i = fin + 1 + longueur + 1;
        std::uint64_t n = 0;
        // A page, codage or fins number above its bound fails the test before the cast, matches no
        // later name and leaves the field's default.
        if (nom == "horodatage")
            Nombre(valeur, c.horodatage);
        else if (nom == "page" && Nombre(valeur, n) && n <= 2)
            c.page = static_cast<PageCodes::Genre>(n);
        else if (nom == "codage" && Nombre(valeur, n) && n <= 3)
            c.forme.codage = static_cast<Codage>(n);
        else if (nom == "bom")
            c.forme.bom = valeur == "1";
        else if (nom == "fins" && Nombre(valeur, n) && n <= 2)
            c.forme.fins = static_cast<FinLigne>(n);
        else if (nom == "autresfins") {
            // Stops at the first malformed pair and keeps those before it; the outer loop still
            // goes on to the next record.
            for (std::size_t k = 0; k < valeur.size();) {
                const std::size_t e = valeur.find(' ', k);
                const std::size_t f = valeur.find('\n', k);
                std::uint32_t index = 0;
                int genre = 0;
                if (e == std::string_view::npos || f == std::string_view::npos || e > f ||
                    !Nombre(valeur.substr(k, e - k), index) ||
                    !Nombre(valeur.substr(e + 1, f - e - 1), genre) || genre < 0 || genre > 2)
                    break;
                c.forme.autresFins.emplace_back(index, static_cast<FinLigne>(genre));
                k = f + 1;
            }
        } else if (nom == "octetfinal")
            c.forme.octetFinal = valeur;
        else if (nom == "fichiertexte")
            c.fichierTexte = valeur;
        else if (nom == "legende")
            c.legende = valeur;
        else if (nom == "fichierliste")
            c.fichierListe = valeur;
        else if (nom == "curseur")
            Nombre(valeur, c.curseur);
        else if (nom == "nonsauves" && valeur.size() == 2) {
            c.texteNonSauve = valeur[0] == '1';
            c.listeNonSauvee = valeur[1] == '1';
        } else if (nom == "texte")
            c.texte = valeur;
        else if (nom == "mot")
            c.mots.emplace_back(valeur);
        else if (nom == "fin") {
            l.complete = true;
            break;
        }
        // An unknown record of this version is skipped.
    }
    // Done after the loop because the cursor's record comes before the text's: if the text was cut
    // off, it is empty here and the cursor becomes 0.
    if (c.curseur > c.texte.size())
        c.curseur = c.texte.size();
    return l;
}

void EcritAtomique(const std::string& nom, std::string_view octets,
                   const std::function<void(std::size_t)>& apresBloc) {
    const std::string temporaire = nom + ".ecriture";
    // Keeps errno before close and unlink can change it. It throws, so no caller goes on after it;
    // -1 means there is no descriptor to close.
    const auto echoue = [&](int fd) {
        const int erreur = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporaire.c_str());
        throw Echec("Cannot create file " + nom, GenreEchec::Ecriture, erreur);
    };
    // A temporary file left by a kill is replaced: it is this window's own.
    ::unlink(temporaire.c_str());
    // O_EXCL refuses a file that already exists, hence the removal just before.
    const int fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        echoue(fd);
    constexpr std::size_t Bloc = 1u << 20;
    for (std::size_t fait = 0; fait < octets.size();) {
        const std::size_t n = std::min(Bloc, octets.size() - fait);
        // A write may take fewer bytes than asked: fait advances by what was written, and the next
        // turn starts there. An interrupted call is tried again without calling apresBloc.
        const ssize_t ecrit = ::write(fd, octets.data() + fait, n);
        if (ecrit < 0 && errno == EINTR)
            continue;
        if (ecrit <= 0)
            echoue(fd);
        fait += static_cast<std::size_t>(ecrit);
        if (apresBloc)
            apresBloc(fait);
    }
    // The data must reach the disk before the rename, or a power cut could leave nom pointing at
    // incomplete contents.
    if (::fsync(fd) != 0)
        echoue(fd);
    // After a failed close the descriptor must not be closed again, hence -1.
    if (::close(fd) != 0)
        echoue(-1);
    if (::rename(temporaire.c_str(), nom.c_str()) != 0)
        echoue(-1);
    // Syncing the folder makes the rename itself last. A failure here is not reported, as nom
    // already has its new contents; a bare file name means the current folder.
    const std::string dossier = std::filesystem::path(nom).parent_path().string();
    const int d = ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

} // namespace noyau
