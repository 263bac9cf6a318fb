// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The PC's 8x16 text font: one glyph for each of the 256 codes of the character set, 16 rows
// of 8 pixels each, the leftmost pixel in the top bit. Converted at build time.
#pragma once

#include <array>
#include <cstdint>

namespace kavelo::pixels {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

using Glyph = std::array<std::uint8_t, kGlyphHeight>;
extern const std::array<Glyph, 256> kPcFont;

}  // namespace kavelo::pixels
