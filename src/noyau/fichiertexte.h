// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "noyau/echec.h"
#include "noyau/encodage.h"

// The one text file format, for source files and word-list files: read in fichiertexte.cpp, saved in
// ecriturefichier.cpp.
namespace noyau {

// Stops at the first byte 0; CR LF stays, a lone CR or lone LF becomes CR LF.
std::string NormaliseTexteLu(std::string_view brut);
// The same on bytes the caller gives up: kept in their own storage, not copied, when nothing changes or when
// that storage has room for the CRs to add.
std::string NormaliseTexteLu(std::string&& brut);

// The raw bytes of a file before its first byte 0, read by blocks: nothing after that byte is read, so a
// device or a pipe is read only as far as needed; nul, when given, then tells where the text was cut (how
// much was left out is known for a regular file). A file that begins with a UTF-16 byte-order mark, or any
// file when seize is set, is read whole, its zero bytes being halves of characters. Reading stops too once
// more than limite bytes are held; the result then has limite + 1 bytes, which tells the caller the text is
// too long. "-" is not special here. Echec("Cannot open file <nom>") when the file cannot be opened or a read
// fails.
std::string LitOctetsFichier(const std::string& nom, std::size_t limite,
                             std::optional<CoupureNul>* nul = nullptr, bool seize = false);

// The same from an open descriptor (standard input); nom goes into the failure's message.
std::string LitOctetsDescripteur(int fd, std::size_t limite, const std::string& nom,
                                 std::optional<CoupureNul>* nul = nullptr, bool seize = false);

// Reads a whole file and normalises it; Echec("Cannot open file <nom>") when it cannot be read.
std::string LitFichierTexte(const std::string& nom);

// Reads a file as LitTexte does (see encodage.h) for a reader that holds at most capacite characters,
// never reading much further than that: an 8-bit text is cut off past capacite bytes, a UTF-8 or UTF-16
// one (up to four bytes a character) past four times that. The text's cut at a NUL is told in nul.
// std::nullopt when the text cannot fit; the converted text may still be longer than capacite. The same
// failure as LitOctetsFichier.
std::optional<TexteLu> LitFichierTexteEtForme(const std::string& nom,
                                              std::size_t capacite = std::string().max_size());

// Each word followed by CR LF, the last one too; mots: any sequence of byte strings.
template <typename Mots> std::string TexteListe(const Mots& mots) {
    std::size_t taille = 0;
    for (const std::string_view mot : mots)
        taille += mot.size() + 2;
    std::string texte;
    texte.reserve(taille);
    for (const std::string_view mot : mots) {
        texte += mot;
        texte += "\r\n";
    }
    return texte;
}

// A write that failed in the middle of a file written in place and whose former text could not be put
// back: the complete former text is kept in copie.
class EchecEcriture : public Echec {
public:
    EchecEcriture(const std::string& message, std::string copie, int erreurSysteme = 0)
        : Echec(message, GenreEchec::Ecriture, erreurSysteme), m_copie(std::move(copie)) {}
    const std::string& Copie() const noexcept { return m_copie; }

private:
    std::string m_copie;
};

// Writes contenu byte for byte and never loses the former file. A regular file is replaced by a complete,
// synced temporary file beside it that takes its mode, owner, group, ACL and extended attributes. A file
// with other hard links, one whose owner or ACL cannot be kept (a shared sticky folder), or one in a folder
// that refuses new files is written in place, but only once a synced copy of its former text exists
// (beside it, or in DossierEtat() when its folder refuses new files) and the space is reserved; the copy
// goes once the new text is synced. A failure puts the former text back, or names the copy
// (EchecEcriture); after a kill, CopiesRestantes() finds it. A file that cannot be read cannot be copied
// and is not written in place. A symbolic link is followed, even when dangling. Devices and pipes are
// written directly. Echec("Cannot create file <nom>") or Echec("Stream write error").
void EcritFichier(const std::string& nom, std::string_view contenu);

// The save in progress, as a signal handler may read it (static storage, no allocation): aRetirer, a file
// of the save to remove if the process dies now (a temporary file, a copy not yet needed); copieGardee, the
// copy that holds the former text while the file is being overwritten, to keep. nullptr when none.
struct SauvegardeEnCours {
    const char* aRetirer = nullptr;
    const char* copieGardee = nullptr;
};
SauvegardeEnCours SauvegardeInterrompue() noexcept;

// Where copies of former texts go when their own folder refuses new files: $XDG_STATE_HOME/fariboleur,
// by default ~/.local/state/fariboleur; empty when no home is known.
std::string DossierEtat();

// The copies of former texts left by saves that were killed while writing in place (in DossierEtat(), or
// beside their file and noted there), full names. A note whose copy is gone is dropped.
std::vector<std::string> CopiesRestantes();

} // namespace noyau
