// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/texte/nomfichier.h"

#include <QFile>
#include <algorithm>

namespace plateforme {

namespace {

// Carries file names between raw bytes and QString so that bytes that are not valid UTF-8 survive
// the round trip. An escape is 0xEF00 plus the byte, and since only bytes from 0x80 up are
// escaped, the range starts at 0xEF80. DecodeNom adds the offset wherever Sequence finds no valid
// character, EncodeNom subtracts it, and both leave names without escapes to QFile.
constexpr char16_t DebutEchappes = 0xEF80;
constexpr char16_t FinEchappes = 0xEFFF;

bool Echappe(char32_t c) {
    return c >= DebutEchappes && c <= FinEchappes;
}

bool Suite(unsigned char o) {
    return (o & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at p (shortest form, no surrogate, at most U+10FFFF), and its
// character; 0 when the bytes there are not one.
int Sequence(const unsigned char* p, qsizetype reste, char32_t& c) {
    // Read without looking at reste, so the caller must have at least one byte left.
    const unsigned char o = p[0];
    if (o < 0x80) {
        c = o;
        return 1;
    }
    // Lead bytes 0xC0 and 0xC1 are left out because they could only encode characters below 0x80.
    // Example: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = U+00E9.
    if (o >= 0xC2 && o <= 0xDF && reste >= 2 && Suite(p[1])) {
        c = (char32_t(o & 0x1F) << 6) | (p[1] & 0x3F);
        return 2;
    }
    if (o >= 0xE0 && o <= 0xEF && reste >= 3 && Suite(p[1]) && Suite(p[2])) {
        // After 0xE0, a second byte below 0xA0 would encode less than U+0800; after 0xED, one from
        // 0xA0 up would give a surrogate.
        if ((o == 0xE0 && p[1] < 0xA0) || (o == 0xED && p[1] >= 0xA0))
            return 0;
        c = (char32_t(o & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return 3;
    }
    if (o >= 0xF0 && o <= 0xF4 && reste >= 4 && Suite(p[1]) && Suite(p[2]) && Suite(p[3])) {
        if ((o == 0xF0 && p[1] < 0x90) || (o == 0xF4 && p[1] >= 0x90))
            return 0;
        c = (char32_t(o & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) |
            (p[3] & 0x3F);
        return 4;
    }
    return 0;
}

} // namespace

QString DecodeNom(QByteArrayView octets) {
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
    const qsizetype n = octets.size();
    QString nom;
    nom.reserve(n);
    bool echappe = false;
    for (qsizetype i = 0; i < n;) {
        char32_t c = 0;
        const int longueur = Sequence(p + i, n - i, c);
        // A character of the escape range written in the name itself is escaped too, so that it comes
        // back as the same bytes.
        if (longueur == 0 || Echappe(c)) {
            // Only one byte is consumed, so decoding resumes at the very next one. A lone 0xE9
            // becomes U+EFE9; a real U+EF80, bytes 0xEE 0xBE 0x80, becomes three escapes, as its
            // continuation bytes cannot start a sequence.
            nom += QChar(char16_t(0xEF00 + p[i]));
            echappe = true;
            ++i;
            continue;
        }
        nom += QString::fromUcs4(&c, 1);
        i += longueur;
    }
    return echappe ? nom : QFile::decodeName(octets.toByteArray());
}

QByteArray EncodeNom(const QString& nom) {
    if (std::none_of(nom.begin(), nom.end(), [](QChar c) { return Echappe(c.unicode()); }))
        return QFile::encodeName(nom);
    QByteArray octets;
    qsizetype debut = 0;
    // The extra turn at i == nom.size() writes the text after the last escape. For 'a', U+EFE9,
    // 'b', the turn at 1 writes 'a' and 0xE9, and the turn at 3 writes 'b'.
    for (qsizetype i = 0; i <= nom.size(); ++i) {
        if (i < nom.size() && !Echappe(nom[i].unicode()))
            continue;
        octets += QStringView(nom).mid(debut, i - debut).toUtf8();
        if (i < nom.size())
            octets += static_cast<char>(nom[i].unicode() - 0xEF00);
        debut = i + 1;
    }
    return octets;
}

QString NomLisible(const QString& nom) {
    QString lisible = nom;
    for (QChar& c : lisible) {
        if (Echappe(c.unicode()))
            c = QChar(static_cast<char16_t>(c.unicode() - 0xEF00));
    }
    return lisible;
}

} // namespace plateforme
