// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// Shared by the two halves of encodage.h: encodage.cpp reads files' bytes, texteenforme.cpp writes them.
namespace noyau::interne {

// Bytes 0x80..0x9F; the five that Windows-1252 leaves undefined stand for the C1 control of their value.
inline constexpr std::array<char32_t, 32> Haut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

inline constexpr std::string_view Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view BomLE = "\xFF\xFE";
inline constexpr std::string_view BomBE = "\xFE\xFF";

} // namespace noyau::interne
