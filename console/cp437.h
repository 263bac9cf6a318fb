// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The PC character set: each of the 256 codes as a Unicode code point, and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavelo::cp437 {

// The glyph of a code as the PC shows it in a cell (0 shows as a blank, 1-31 and 127 as pictures).
char32_t ToUnicode(std::uint8_t code);
// The code whose glyph is `cp`; none when the character set has no such glyph.
std::optional<std::uint8_t> FromUnicode(char32_t cp);
// An ASCII look-alike for terminals without UTF-8.
char ToAscii(std::uint8_t code);
// UTF-8 encoding of one code point.
std::string Utf8(char32_t cp);

}  // namespace kavelo::cp437
