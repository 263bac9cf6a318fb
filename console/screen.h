// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The 80x25 grid of character cells as the display holds it.
#pragma once

#include <array>
#include <cstdint>

namespace kavelo {

constexpr int kRows = 25;
constexpr int kCols = 80;

struct Cell {
  std::uint8_t ch = 32;
  std::uint8_t attr = 7;  // bit 7 blink, bits 6-4 background, bits 3-0 foreground
  bool operator==(const Cell&) const = default;
};

struct Screen {
  std::array<Cell, kRows * kCols> cells{};
  int cursorRow = 1;  // the print position, 1-based
  int cursorCol = 1;
  bool cursorVisible = false;

  Cell& at(int row, int col) { return cells[(row - 1) * kCols + (col - 1)]; }
  const Cell& at(int row, int col) const { return cells[(row - 1) * kCols + (col - 1)]; }
  bool operator==(const Screen&) const = default;
};

}  // namespace kavelo
