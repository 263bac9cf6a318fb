// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The 80x25 grid as the colour adapter draws it: 8x16 glyphs of the PC's font in its 16
// colours, blinking cells and the underline cursor. Plain C++ that any pixel frontend (a
// browser canvas, a window) uses; it only has to put the image on its surface.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/clock.h"
#include "console/pixels/pc_font.h"
#include "console/screen.h"

namespace kavelo::pixels {

constexpr int kWidth = kCols * kGlyphWidth;    // 640
constexpr int kHeight = kRows * kGlyphHeight;  // 400

// The colour adapter's 16 colours as 0xRRGGBB (colour 6 is brown, not dark yellow).
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The cursor's scan lines in a 16-line cell: the adapter's normal underline cursor.
constexpr int kCursorFirstLine = 13;
constexpr int kCursorLastLine = 14;

// What blinks is seen or not: cells with the blink bit at 1/32 of the adapter's frame rate,
// the cursor twice as fast.
struct BlinkPhase {
  bool textOn = true;
  bool cursorOn = true;
  bool operator==(const BlinkPhase&) const = default;
};
BlinkPhase PhaseAt(Nanos t);
// When the phase changes next after `t`.
Nanos NextPhaseChange(Nanos t);
// Whether anything on `screen` changes with the phase (a blinking cell, a visible cursor).
bool ShowsBlink(const Screen& screen);

// A rectangle of pixels; empty when w or h is 0.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w == 0 || h == 0; }
  bool operator==(const PixelRect&) const = default;
};

class PixelScreen {
 public:
  PixelScreen();
  // Draws the cells that look different from the last render (all of them the first time or
  // after Invalidate) and returns the rectangle that holds every pixel changed.
  PixelRect Render(const Screen& screen, BlinkPhase phase);
  void Invalidate() { valid_ = false; }
  // kWidth x kHeight pixels, row by row, 4 bytes each in the order R, G, B, A.
  const std::uint8_t* Rgba() const { return rgba_.data(); }
  // The colour of one pixel as 0xRRGGBB.
  std::uint32_t PixelAt(int x, int y) const;

 private:
  void DrawCell(int row, int col, const Cell& cell, bool cursor);

  std::vector<std::uint8_t> rgba_;
  // What each cell shows: the cell with its blink resolved, and whether the cursor is on it.
  struct Shown {
    Cell cell;
    bool cursor = false;
    bool operator==(const Shown&) const = default;
  };
  std::array<Shown, kRows * kCols> shown_{};
  bool valid_ = false;
};

}  // namespace kavelo::pixels
