// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/terminal_paint.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "console/cp437.h"

namespace kavelo {

namespace {

struct Rgb {
  int r, g, b;
};
// The PC's 16 colours.
constexpr Rgb kPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
// The nearest of xterm's fixed colours 16-255 (0-15 follow the user's theme).
constexpr int kXterm256[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                               240, 63, 83, 87, 203, 207, 227, 231};
// The PC numbers its colours blue-green-red, ANSI red-green-blue.
constexpr int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

int Luma(int colour) {
  const Rgb& c = kPalette[colour];
  return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

bool BlankCode(std::uint8_t ch) {
  return ch == 0 || ch == 32 || ch == 255;
}

constexpr std::uint8_t kFullBlock = 219;  // █
constexpr std::uint8_t kLampOn = 254;     // ■
constexpr std::uint8_t kLampOff = 250;    // ·

}  // namespace

TerminalPainter::TerminalPainter(TerminalCaps caps) : caps_(std::move(caps)) {
  Resize(kRows, kCols);
  title_ = "KAVELO";
}

void TerminalPainter::Resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  top_ = std::max(0, (rows - kRows) / 2);
  left_ = std::max(0, (cols - kCols) / 2);
  if (cols - left_ - kCols >= 4) {
    lampPlace_ = LampPlace::kRight;
  } else if (rows - top_ - kRows >= 1) {
    lampPlace_ = LampPlace::kBelow;
  } else {
    lampPlace_ = LampPlace::kNone;
  }
  full_ = true;
}

void TerminalPainter::SetMotors(bool a, bool b) {
  if (a == motorA_ && b == motorB_) return;
  motorA_ = a;
  motorB_ = b;
  lampsDirty_ = true;
  if (a && b) {
    title_ = "KAVELO - napedy A i B";
  } else if (a || b) {
    title_ = std::string("KAVELO - naped ") + (a ? "A" : "B");
  } else {
    title_ = "KAVELO";
  }
}

TerminalPainter::Style TerminalPainter::StyleOf(std::uint8_t attr) const {
  const int f = attr & 15, b = (attr >> 4) & 7;
  Style s;
  switch (caps_.colours) {
    case ColourDepth::kMono: {
      // As the monochrome adapter: a light background is reverse video, a bright foreground
      // is intense, dark blue on black is underlined.
      s.reverse = b != 0 && Luma(b) >= Luma(f & 7);
      s.bold = f >= 8 && !s.reverse;
      s.underline = !s.reverse && b == 0 && (f & 7) == 1;
      break;
    }
    case ColourDepth::kEight:
      s.fg = static_cast<std::int16_t>(f & 7);
      s.bold = f >= 8;
      s.bg = static_cast<std::int16_t>(b);
      break;
    default:
      s.fg = static_cast<std::int16_t>(f);
      s.bg = static_cast<std::int16_t>(b);
      break;
  }
  return s;
}

TerminalPainter::Shown TerminalPainter::ShownOf(const Cell& cell, bool blinkOn) const {
  Shown s{cell.ch, StyleOf(cell.attr)};
  const int f = cell.attr & 15, b = (cell.attr >> 4) & 7;
  const bool hidden =
      ((cell.attr & 0x80) && !blinkOn) || (caps_.colours == ColourDepth::kMono && f == b);
  if (hidden || BlankCode(cell.ch)) s.glyph = 32;
  // Many fonts draw the full block with hairlines between cells (the computer pictures' black
  // blocks on grey show a grid): a blank in the block's colour fills the cell whole. Eight
  // colours have no bright background, so a bright block stays a glyph there.
  if (s.glyph == kFullBlock && caps_.colours != ColourDepth::kMono &&
      (caps_.colours != ColourDepth::kEight || f < 8)) {
    s.glyph = 32;
    s.style.bg = s.style.fg;
  }
  if (s.glyph == 32 && !s.style.underline) {
    // A blank shows no foreground: any will do.
    s.style.fg = -1;
    s.style.bold = false;
  }
  return s;
}

std::string TerminalPainter::Glyph(std::uint8_t code) const {
  if (!caps_.utf8) return std::string(1, code == 0 ? ' ' : cp437::ToAscii(code));
  return cp437::Utf8(cp437::ToUnicode(code));
}

void TerminalPainter::MoveTo(int r, int c, std::string& out) {
  if (curRow_ == r && curCol_ == c) return;
  std::string cup = "\x1b[" + std::to_string(r + 1);
  if (c > 0) cup += ";" + std::to_string(c + 1);
  cup += "H";
  std::string best = cup;
  if (curRow_ == r && curCol_ >= 0) {
    const int n = c - curCol_;
    const std::string count = (n == 1 || n == -1) ? "" : std::to_string(n > 0 ? n : -n);
    const std::string rel = "\x1b[" + count + (n > 0 ? "C" : "D");
    if (rel.size() < best.size()) best = rel;
  }
  out += best;
  curRow_ = r;
  curCol_ = c;
}

std::string TerminalPainter::ColourParams(int colour, bool background) const {
  if (colour < 0) return background ? "49" : "39";
  switch (caps_.colours) {
    case ColourDepth::kDirect: {
      const Rgb& c = kPalette[colour];
      return std::string(background ? "48;2;" : "38;2;") + std::to_string(c.r) + ";" +
             std::to_string(c.g) + ";" + std::to_string(c.b);
    }
    case ColourDepth::k256:
      return std::string(background ? "48;5;" : "38;5;") + std::to_string(kXterm256[colour]);
    case ColourDepth::kSixteen: {
      const int a = kAnsi[colour];
      if (background) return std::to_string(a < 8 ? 40 + a : 100 + a - 8);
      return std::to_string(a < 8 ? 30 + a : 90 + a - 8);
    }
    default:
      return std::to_string((background ? 40 : 30) + kAnsi[colour & 7]);
  }
}

void TerminalPainter::SetStyle(Style to, bool blank, std::string& out) {
  if (blank && !to.underline && styleKnown_) {
    to.fg = style_.fg;
    to.bold = style_.bold;
  }
  if (styleKnown_ && to == style_) return;
  auto join = [](std::string& a, const std::string& p) {
    if (!a.empty()) a += ';';
    a += p;
  };
  // From the current style, changing only what differs ...
  std::string step;
  if (styleKnown_) {
    if (style_.bold != to.bold) join(step, to.bold ? "1" : "22");
    if (style_.underline != to.underline) join(step, to.underline ? "4" : "24");
    if (style_.reverse != to.reverse) join(step, to.reverse ? "7" : "27");
    if (style_.fg != to.fg) join(step, ColourParams(to.fg, false));
    if (style_.bg != to.bg) join(step, ColourParams(to.bg, true));
  }
  // ... or from a reset, whichever is shorter.
  std::string reset = "0";
  if (to.bold) join(reset, "1");
  if (to.underline) join(reset, "4");
  if (to.reverse) join(reset, "7");
  if (to.fg >= 0) join(reset, ColourParams(to.fg, false));
  if (to.bg >= 0) join(reset, ColourParams(to.bg, true));
  const std::string& params = (styleKnown_ && step.size() <= reset.size()) ? step : reset;
  out += "\x1b[" + params + "m";
  style_ = to;
  styleKnown_ = true;
}

void TerminalPainter::Put(int r, int c, std::uint8_t code, const Style& style, std::string& out) {
  MoveTo(r, c, out);
  SetStyle(style, code == 32, out);
  out += Glyph(code);
  ++curCol_;
  // After the last column the terminal waits to wrap, and terminals differ in where it then
  // stands: move explicitly next time.
  if (curCol_ >= cols_) curRow_ = curCol_ = -1;
}

void TerminalPainter::Paint(const Screen& screen, bool blinkOn, std::string& out) {
  if (TooSmall()) return;
  if (full_) {
    full_ = false;
    out += "\x1b[0m\x1b[H\x1b[2J";
    if (caps_.cursorShape) out += "\x1b[3 q";  // the PC's cursor: a blinking underline
    style_ = Style{};
    styleKnown_ = true;
    curRow_ = curCol_ = 0;
    shown_.fill(Shown{});
    cursorKnown_ = false;
    lampsDirty_ = true;
  }
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const Shown want = ShownOf(screen.cells[r * kCols + c], blinkOn);
      Shown& have = shown_[r * kCols + c];
      if (want == have) continue;
      Put(top_ + r, left_ + c, want.glyph, want.style, out);
      have = want;
    }
  }
  if (lampsDirty_) PaintLamps(out);
  if (screen.cursorVisible) {
    MoveTo(top_ + screen.cursorRow - 1, left_ + screen.cursorCol - 1, out);
    if (!cursorShown_ || !cursorKnown_) out += caps_.showCursor;
    cursorShown_ = true;
  } else if (caps_.hideCursor.empty()) {
    // A terminal that cannot hide its cursor: it waits in the grid's last cell, which the
    // programs never write, rather than over a picture.
    MoveTo(top_ + kRows - 1, left_ + kCols - 1, out);
    cursorShown_ = false;
  } else if (cursorShown_ || !cursorKnown_) {
    out += caps_.hideCursor;
    cursorShown_ = false;
  }
  cursorKnown_ = true;
  PaintTitle(out);
}

void TerminalPainter::PaintLamps(std::string& out) {
  lampsDirty_ = false;
  if (lampPlace_ == LampPlace::kNone) return;
  Style label = StyleOf(0x07);
  label.bg = -1;  // outside the grid: the terminal's own background
  auto lamp = [&](int r, int c, char drive, bool on) {
    Put(r, c, static_cast<std::uint8_t>(drive), label, out);
    Put(r, c + 1, 32, label, out);
    // A lit lamp in light red, a dark one in dark grey; without colours lit is intense.
    Style s = StyleOf(on ? 0x0C : 0x08);
    s.bg = -1;
    std::uint8_t glyph = kLampOn;
    if (caps_.colours == ColourDepth::kMono) {
      s = Style{-1, -1, on};
      glyph = on ? kLampOn : kLampOff;
    }
    Put(r, c + 2, glyph, s, out);
  };
  if (lampPlace_ == LampPlace::kRight) {
    lamp(top_ + kRows - 2, left_ + kCols + 1, 'A', motorA_);
    lamp(top_ + kRows - 1, left_ + kCols + 1, 'B', motorB_);
  } else {
    lamp(top_ + kRows, left_ + kCols - 8, 'A', motorA_);
    lamp(top_ + kRows, left_ + kCols - 4, 'B', motorB_);
  }
}

void TerminalPainter::PaintTitle(std::string& out) {
  if (caps_.titleStart.empty() || title_ == shownTitle_) return;
  out += caps_.titleStart + title_ + caps_.titleEnd;
  shownTitle_ = title_;
}

void TerminalPainter::PaintTooSmall(std::string& out) {
  full_ = true;
  out += "\x1b[0m\x1b[H\x1b[2J" + caps_.hideCursor;
  style_ = Style{};
  styleKnown_ = true;
  cursorShown_ = false;
  cursorKnown_ = true;
  const std::string texts[] = {
      "Okno terminala jest za male (" + std::to_string(cols_) + " x " + std::to_string(rows_) +
          ").",
      "KAVELO potrzebuje co najmniej 80 x 25 znakow: powieksz okno.",
      "The terminal is too small: please make it at least 80 x 25.",
  };
  // Each text broken between words to the terminal's width, so all of it can be read.
  const auto width = static_cast<std::size_t>(std::max(1, cols_));
  std::vector<std::string> lines;
  for (const std::string& text : texts) {
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      std::string word = text.substr(at, end - at);
      at = end + 1;
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      while (word.size() > width) {
        lines.push_back(word.substr(0, width));
        word.erase(0, width);
      }
      line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
  }
  const int first = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size() && first + static_cast<int>(i) < rows_; ++i) {
    const std::string& line = lines[i];
    const int col = std::max(0, (cols_ - static_cast<int>(line.size())) / 2);
    out += "\x1b[" + std::to_string(first + static_cast<int>(i) + 1) + ";" +
           std::to_string(col + 1) + "H" + line;
  }
  curRow_ = curCol_ = -1;
  PaintTitle(out);
}

std::string TerminalPainter::Transcript(const Screen& screen) const {
  int last = 0;
  for (int r = kRows; r >= 1 && last == 0; --r) {
    for (int c = 1; c <= kCols; ++c) {
      const Cell& cell = screen.at(r, c);
      if (!BlankCode(cell.ch) || (cell.attr & 0x70) != 0) {
        last = r;
        break;
      }
    }
  }
  // The rows down to the print position, as DOS's prompt would come there.
  last = std::max(last, std::min(kRows, screen.cursorRow - 1));
  const int width = std::min(kCols, std::max(1, cols_));
  // A painter of its own, so the terminal's tracked state stays as it is.
  TerminalPainter p(caps_);
  p.style_ = Style{};
  p.styleKnown_ = true;
  std::string out;
  for (int r = 1; r <= last; ++r) {
    int end = width;
    if (caps_.colours == ColourDepth::kMono) {
      // Without colours a trailing blank shows nothing: leave it off the line.
      while (end > 0 && ShownOf(screen.at(r, end), true) == Shown{}) --end;
    }
    for (int c = 1; c <= end; ++c) {
      const Shown s = ShownOf(screen.at(r, c), true);
      p.SetStyle(s.style, s.glyph == 32, out);
      out += Glyph(s.glyph);
    }
    if (!(p.style_ == Style{})) p.SetStyle(Style{}, false, out);
    out += "\r\n";
  }
  return out;
}

bool TerminalPainter::AnyBlinking(const Screen& screen) {
  return std::any_of(screen.cells.begin(), screen.cells.end(),
                     [](const Cell& c) { return (c.attr & 0x80) && !BlankCode(c.ch); });
}

}  // namespace kavelo
