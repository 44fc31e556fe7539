// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace noyau {

// What failed, so that a caller can word it its own way without reading the message.
enum class GenreEchec {
    Autre,
    Ouverture, // a file to read could not be opened or read ("Cannot open file …")
    Creation,  // a file to write could not be created ("Cannot create file …")
    Ecriture,  // writing failed on the way ("Stream write error")
};

// A failure raised by the platform layer or the core: its message is shown as it stands (UTF-8) in the
// default error box, which adds the full stop. The kind and the system's error number (errno, 0 when the
// system gave none) go with it.
class Echec : public std::runtime_error {
public:
    explicit Echec(const std::string& message, GenreEchec genre = GenreEchec::Autre, int erreurSysteme = 0)
        : std::runtime_error(message), m_genre(genre), m_erreurSysteme(erreurSysteme) {}

    GenreEchec Genre() const noexcept { return m_genre; }
    int ErreurSysteme() const noexcept { return m_erreurSysteme; }

private:
    GenreEchec m_genre;
    int m_erreurSysteme;
};

} // namespace noyau
