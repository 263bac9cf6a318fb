// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the 80x25 model into the bytes that make a terminal show it, writing only what
// differs from what the terminal already shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/screen.h"

namespace kavelo {

enum class ColourDepth {
  kMono,     // no colours: bold, reverse and underline as the monochrome adapter shows them
  kEight,    // 8 colours; the bright foregrounds as bold
  kSixteen,  // the 16 ANSI colours
  k256,      // the fixed xterm colours 16-255 nearest to the PC's
  kDirect,   // the PC's exact colours
};

struct TerminalCaps {
  ColourDepth colours = ColourDepth::k256;
  bool utf8 = true;
  std::string hideCursor = "\x1b[?25l";
  std::string showCursor = "\x1b[?25h";
  bool cursorShape = false;          // the underline cursor can be asked for (DECSCUSR)
  std::string titleStart, titleEnd;  // empty: the terminal shows no title we can set
};

class TerminalPainter {
 public:
  explicit TerminalPainter(TerminalCaps caps);

  // The terminal's size: the grid stands in its middle, and everything is drawn again.
  void Resize(int rows, int cols);
  bool TooSmall() const { return rows_ < kRows || cols_ < kCols; }
  // The terminal's contents are unknown (it was taken over, or given back meanwhile).
  void Invalidate() {
    full_ = true;
    shownTitle_.clear();
  }
  void SetMotors(bool a, bool b);

  // Appends to `out` what brings the terminal to `screen`, with the blinking cells in their
  // visible (`blinkOn`) or hidden phase.
  void Paint(const Screen& screen, bool blinkOn, std::string& out);
  // The request to make the terminal larger, in place of the grid.
  void PaintTooSmall(std::string& out);
  // The title, when the terminal shows one and it changed.
  void PaintTitle(std::string& out);
  // The screen as lines of text for the terminal's normal screen after the program, so the last
  // screen stays to be read: the rows down to the last one used.
  std::string Transcript(const Screen& screen) const;

  static bool AnyBlinking(const Screen& screen);
  const TerminalCaps& caps() const { return caps_; }

 private:
  struct Style {
    std::int16_t fg = -1, bg = -1;  // PC colour numbers; -1 the terminal's own colour
    bool bold = false, reverse = false, underline = false;
    bool operator==(const Style&) const = default;
  };
  struct Shown {
    std::uint8_t glyph = 32;  // the code shown: blanks and hidden cells as 32
    Style style;
    bool operator==(const Shown&) const = default;
  };

  Style StyleOf(std::uint8_t attr) const;
  Shown ShownOf(const Cell& cell, bool blinkOn) const;
  std::string Glyph(std::uint8_t code) const;
  // Moves to terminal row r, column c (0-based).
  void MoveTo(int r, int c, std::string& out);
  // Sets the style; a blank ignores the foreground, so it keeps whatever is set.
  void SetStyle(Style s, bool blank, std::string& out);
  std::string ColourParams(int colour, bool background) const;
  // Writes one cell at terminal row r, column c.
  void Put(int r, int c, std::uint8_t code, const Style& style, std::string& out);
  void PaintLamps(std::string& out);

  TerminalCaps caps_;
  int rows_ = kRows, cols_ = kCols;
  int top_ = 0, left_ = 0;  // where the grid's first cell stands
  enum class LampPlace { kNone, kRight, kBelow } lampPlace_ = LampPlace::kNone;
  std::array<Shown, kRows * kCols> shown_{};
  bool full_ = true;
  Style style_;  // the terminal's current style
  bool styleKnown_ = false;
  int curRow_ = -1, curCol_ = -1;  // the terminal's cursor; -1 unknown
  bool cursorShown_ = true;
  bool cursorKnown_ = false;
  bool motorA_ = false, motorB_ = false;
  bool lampsDirty_ = true;
  std::string title_, shownTitle_;
};

}  // namespace kavelo
