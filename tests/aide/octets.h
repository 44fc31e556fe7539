// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtTest>
#include <string>

// Byte strings shown as QByteArray does when a comparison fails.
namespace QTest {
template <> inline char* toString(const std::string& octets) {
    return toString(QByteArray::fromStdString(octets));
}
} // namespace QTest
