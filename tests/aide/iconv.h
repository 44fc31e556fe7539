// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system's own character-set converter (glibc's iconv), a witness independent of the program's tables.
// Header only: the core and command-line tests use it without the window's helpers.
#include <QByteArray>
#include <iconv.h>

namespace aide {

// octets converted from one charset to another; empty when the converter refuses them.
inline QByteArray Iconv(const char* de, const char* vers, const QByteArray& octets) {
    iconv_t cd = iconv_open(vers, de);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray entree = octets;
    QByteArray sortie(octets.size() * 4 + 4, '\0');
    char* in = entree.data();
    char* out = sortie.data();
    std::size_t resteIn = static_cast<std::size_t>(entree.size());
    std::size_t resteOut = static_cast<std::size_t>(sortie.size());
    const std::size_t r = iconv(cd, &in, &resteIn, &out, &resteOut);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1) || resteIn != 0)
        return {};
    sortie.truncate(out - sortie.data());
    return sortie;
}

} // namespace aide
