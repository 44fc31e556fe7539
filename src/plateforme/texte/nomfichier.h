// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names between Qt and the file system, without loss. Qt reads a name's bytes as UTF-8 and turns
// those that are not (a Latin-1 name from an old disk) into U+FFFD, so the file could never be named
// again. Here each such byte becomes a private-use character U+EF80..U+EFFF, which Qt carries through its
// dialogs and paths unchanged, and goes back to its byte on the way out. Valid names go through
// QFile::encodeName and QFile::decodeName as they are.
namespace plateforme {

QString DecodeNom(QByteArrayView octets);
QByteArray EncodeNom(const QString& nom);

// The name as a user reads it on screen: each byte that is not UTF-8 shown as its Latin-1 character (the
// old disks' usual set) instead of a glyph that no font has. For display only: it does not name the file.
QString NomLisible(const QString& nom);

} // namespace plateforme
