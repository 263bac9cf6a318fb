// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/pixels/pixel_screen.h"

#include <algorithm>

#include "console/timing.h"

namespace kavelo::pixels {

namespace {

// The adapter blinks the cursor every 8 frames, text every 16.
constexpr Nanos kCursorHalfPeriod = timing::kBlinkHalfPeriod / 2;

}  // namespace

BlinkPhase PhaseAt(Nanos t) {
  return BlinkPhase{(t / timing::kBlinkHalfPeriod) % 2 == 0, (t / kCursorHalfPeriod) % 2 == 0};
}

Nanos NextPhaseChange(Nanos t) {
  return (t / kCursorHalfPeriod + 1) * kCursorHalfPeriod;
}

bool ShowsBlink(const Screen& screen) {
  if (screen.cursorVisible) return true;
  return std::any_of(screen.cells.begin(), screen.cells.end(),
                     [](const Cell& c) { return (c.attr & 0x80) != 0; });
}

PixelScreen::PixelScreen() : rgba_(static_cast<std::size_t>(kWidth) * kHeight * 4, 0) {
  for (std::size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 255;
}

std::uint32_t PixelScreen::PixelAt(int x, int y) const {
  const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * kWidth + x) * 4];
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

void PixelScreen::DrawCell(int row, int col, const Cell& cell, bool cursor) {
  const std::uint32_t fg = kPalette[cell.attr & 15];
  const std::uint32_t bg = kPalette[(cell.attr >> 4) & 7];
  const Glyph& glyph = kPcFont[cell.ch];
  for (int line = 0; line < kGlyphHeight; ++line) {
    const bool underline = cursor && line >= kCursorFirstLine && line <= kCursorLastLine;
    const std::uint8_t bits = underline ? 0xFF : glyph[line];
    std::uint8_t* p = &rgba_[((static_cast<std::size_t>(row) * kGlyphHeight + line) * kWidth +
                              col * kGlyphWidth) *
                             4];
    for (int x = 0; x < kGlyphWidth; ++x, p += 4) {
      const std::uint32_t c = (bits & (0x80 >> x)) ? fg : bg;
      p[0] = static_cast<std::uint8_t>(c >> 16);
      p[1] = static_cast<std::uint8_t>(c >> 8);
      p[2] = static_cast<std::uint8_t>(c);
    }
  }
}

PixelRect PixelScreen::Render(const Screen& screen, BlinkPhase phase) {
  int top = kRows, bottom = -1, left = kCols, right = -1;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      Cell cell = screen.cells[r * kCols + c];
      if ((cell.attr & 0x80) != 0) {
        // A blinking cell in its off phase shows only its background.
        if (!phase.textOn) cell.ch = 0;
        cell.attr &= 0x7F;
      }
      const bool cursor = screen.cursorVisible && phase.cursorOn && screen.cursorRow == r + 1 &&
                          screen.cursorCol == c + 1;
      const Shown now{cell, cursor};
      Shown& was = shown_[r * kCols + c];
      if (valid_ && was == now) continue;
      was = now;
      DrawCell(r, c, cell, cursor);
      top = std::min(top, r);
      bottom = std::max(bottom, r);
      left = std::min(left, c);
      right = std::max(right, c);
    }
  }
  valid_ = true;
  if (bottom < 0) return {};
  return PixelRect{left * kGlyphWidth, top * kGlyphHeight, (right - left + 1) * kGlyphWidth,
                   (bottom - top + 1) * kGlyphHeight};
}

}  // namespace kavelo::pixels
