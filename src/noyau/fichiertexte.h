#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "noyau/encodage.h"

// The one text file format, for source files and word-list files.
namespace noyau {

// Stops at the first byte 0; CR LF stays, a lone CR or lone LF becomes CR LF.
std::string NormaliseTexteLu(std::string_view brut);

// A whole file's bytes as they are; Echec("Cannot open file <nom>") when it cannot be read.
std::string LitOctetsFichier(const std::string& nom);

// Reads a whole file and normalises it; Echec("Cannot open file <nom>") when it cannot be read.
std::string LitFichierTexte(const std::string& nom);

// Reads a whole file as LitTexte does (UTF-8 or 8-bit, see encodage.h); the same failure.
TexteLu LitFichierTexteEtForme(const std::string& nom);

// Each word followed by CR LF, the last one too.
std::string TexteListe(const std::vector<std::string>& mots);

// Writes contenu byte for byte. A regular file is replaced only once the new content is complete (a
// temporary file in the same folder, then a rename), so a failed write leaves the former file as it was;
// where the folder refuses a temporary file, or the target is not a regular file (a device, a pipe), the
// file is written in place. Echec("Cannot create file <nom>") or Echec("Stream write error").
void EcritFichier(const std::string& nom, std::string_view contenu);

} // namespace noyau
