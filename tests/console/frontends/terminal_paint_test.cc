// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/terminal_paint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavelo {
namespace {

constexpr const char* kClear = "\x1b[0m\x1b[H\x1b[2J";

Screen Filled(std::uint8_t ch, std::uint8_t attr) {
  Screen s;
  for (auto& c : s.cells) c = {ch, attr};
  return s;
}

TerminalCaps Caps(ColourDepth depth, bool utf8 = true) {
  TerminalCaps c;
  c.colours = depth;
  c.utf8 = utf8;
  return c;
}

std::string PaintOnce(TerminalPainter& p, const Screen& s, bool blinkOn = true) {
  std::string out;
  p.Paint(s, blinkOn, out);
  return out;
}

// The first style set after the screen is cleared, for a screen of one attribute.
std::string FirstStyle(ColourDepth depth, std::uint8_t attr) {
  TerminalPainter p(Caps(depth));
  const std::string out = PaintOnce(p, Filled('X', attr));
  const auto at = out.find("\x1b[", std::string(kClear).size());
  const auto end = out.find('m', at);
  return out.substr(at + 2, end - at - 2);
}

struct ColourCase {
  ColourDepth depth;
  std::uint8_t attr;
  std::string params;
};
void PrintTo(const ColourCase& c, std::ostream* os) {
  const char* const depths[] = {"mono", "8 colours", "16 colours", "256 colours", "direct"};
  *os << depths[static_cast<int>(c.depth)] << ", attribute 0x" << std::hex << std::uppercase
      << int{c.attr};
}

class PainterColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PainterColours, UsesTheTerminalsBestPalette) {
  EXPECT_EQ(FirstStyle(GetParam().depth, GetParam().attr), GetParam().params);
}

INSTANTIATE_TEST_SUITE_P(Depths, PainterColours,
                         ::testing::Values(
                             // Yellow on blue, brown on black, light grey on red.
                             ColourCase{ColourDepth::kDirect, 0x1E, "38;2;255;255;85;48;2;0;0;170"},
                             ColourCase{ColourDepth::kDirect, 0x06, "38;2;170;85;0;48;2;0;0;0"},
                             ColourCase{ColourDepth::k256, 0x1E, "38;5;227;48;5;19"},
                             ColourCase{ColourDepth::k256, 0x06, "38;5;130;48;5;16"},
                             ColourCase{ColourDepth::k256, 0x47, "38;5;248;48;5;124"},
                             ColourCase{ColourDepth::kSixteen, 0x1E, "93;44"},
                             ColourCase{ColourDepth::kSixteen, 0x06, "33;40"},
                             ColourCase{ColourDepth::kEight, 0x1E, "1;33;44"},
                             ColourCase{ColourDepth::kEight, 0x08, "1;30;40"},
                             // Without colours as the monochrome adapter: bright is bold, a light
                             // background reverse, dark blue underlined.
                             ColourCase{ColourDepth::kMono, 0x0F, "1"},
                             ColourCase{ColourDepth::kMono, 0x70, "7"},
                             ColourCase{ColourDepth::kMono, 0x20, "7"},
                             ColourCase{ColourDepth::kMono, 0x01, "4"}));

// A full block is painted as a blank in the block's colour, so no font's hairlines show between
// blocks; only where that colour cannot be a background does the glyph stay. The cases' params
// are the blank's style; empty: the glyph stays.
class PainterBlocks : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PainterBlocks, PaintAFullBlockAsABlankInItsColour) {
  const ColourCase& c = GetParam();
  TerminalPainter p(Caps(c.depth));
  Screen s = Filled(' ', 0x70);
  s.at(3, 5) = {219, c.attr};
  s.at(3, 6) = {219, c.attr};
  const std::string out = PaintOnce(p, s);
  if (c.params.empty()) {
    EXPECT_NE(out.find("\u2588"), std::string::npos) << out;
    return;
  }
  EXPECT_EQ(out.find("\u2588"), std::string::npos) << out;
  EXPECT_NE(out.find("\x1b[" + c.params + "m  \x1b["), std::string::npos)
      << ::testing::PrintToString(out);
  // The text left on the screen after the program shows it so too.
  const std::string text = p.Transcript(s);
  EXPECT_EQ(text.find("\u2588"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Depths, PainterBlocks,
                         ::testing::Values(
                             // Black on light grey, as the computer pictures have them.
                             ColourCase{ColourDepth::kDirect, 0x70, "48;2;0;0;0"},
                             ColourCase{ColourDepth::k256, 0x70, "48;5;16"},
                             ColourCase{ColourDepth::kSixteen, 0x70, "40"},
                             ColourCase{ColourDepth::kEight, 0x70, "40"},
                             // Yellow: a bright background where there is one.
                             ColourCase{ColourDepth::k256, 0x1E, "48;5;227"},
                             ColourCase{ColourDepth::kSixteen, 0x1E, "103"},
                             ColourCase{ColourDepth::kEight, 0x1E, ""},
                             ColourCase{ColourDepth::kMono, 0x0F, ""}));

class PainterTest : public ::testing::Test {
 protected:
  PainterTest() : p(Caps(ColourDepth::k256)) { PaintOnce(p, screen); }
  TerminalPainter p;
  Screen screen = Filled(' ', 0x07);
};

// Only what changed is written: one cell is a cursor move, maybe a colour, and the glyph.
TEST_F(PainterTest, WritesOnlyTheChangedCells) {
  EXPECT_EQ(PaintOnce(p, screen), "");
  screen.at(12, 40) = {'A', 0x07};
  EXPECT_EQ(PaintOnce(p, screen), "\x1b[12;40H\x1b[38;5;248mA");
  screen.at(12, 41) = {0xC9, 0x0F};  // ╔ in white: the cursor is there already
  EXPECT_EQ(PaintOnce(p, screen), "\x1b[38;5;231m\xe2\x95\x94");
  screen.at(12, 45) = {'B', 0x0F};
  EXPECT_EQ(PaintOnce(p, screen), "\x1b[3CB");
  // A blank needs only its background, whatever foreground it carries.
  screen.at(12, 40) = {' ', 0x0A};
  EXPECT_EQ(PaintOnce(p, screen), "\x1b[6D ");
}

TEST_F(PainterTest, BlinkingCellsAlternateWithTheirBackground) {
  screen.at(1, 1) = {'B', 0x87};
  EXPECT_NE(PaintOnce(p, screen, true).find('B'), std::string::npos);
  EXPECT_EQ(PaintOnce(p, screen, false), "\x1b[D ");
  EXPECT_EQ(PaintOnce(p, screen, false), "");
  EXPECT_TRUE(TerminalPainter::AnyBlinking(screen));
}

TEST_F(PainterTest, CursorOnlyWhileVisibleAtThePrintPosition) {
  screen.cursorVisible = true;
  screen.cursorRow = 5;
  screen.cursorCol = 10;
  EXPECT_EQ(PaintOnce(p, screen), "\x1b[5;10H\x1b[?25h");
  screen.cursorCol = 11;
  EXPECT_EQ(PaintOnce(p, screen), "\x1b[C");
  screen.cursorVisible = false;
  EXPECT_EQ(PaintOnce(p, screen), "\x1b[?25l");
}

TEST(PainterLayoutTest, CentresTheGridAndShowsTheLampsBesideIt) {
  TerminalCaps caps = Caps(ColourDepth::k256);
  caps.titleStart = "\x1b]2;";
  caps.titleEnd = "\x07";
  TerminalPainter p(caps);
  p.Resize(31, 100);
  Screen s = Filled(' ', 0x07);
  s.at(1, 1).ch = 'X';
  std::string out = PaintOnce(p, s);
  EXPECT_NE(out.find("\x1b[4;11H"), std::string::npos);  // row 1, column 1 of the grid
  EXPECT_NE(out.find("\x1b]2;KAVELO\x07"), std::string::npos);
  p.SetMotors(true, false);
  out = PaintOnce(p, s);
  // Right of row 24: "A", then the lamp lit in light red.
  EXPECT_NE(out.find("\x1b[27;92H"), std::string::npos);
  EXPECT_NE(out.find("\x1b[38;5;203m\xe2\x96\xa0"), std::string::npos);
  EXPECT_NE(out.find("\x1b]2;KAVELO - naped A\x07"), std::string::npos);
}

TEST(PainterLayoutTest, TooSmallAsksForMoreRoom) {
  TerminalPainter p(Caps(ColourDepth::k256));
  p.Resize(20, 70);
  ASSERT_TRUE(p.TooSmall());
  std::string out;
  p.PaintTooSmall(out);
  EXPECT_NE(out.find("za male (70 x 20)"), std::string::npos);
  EXPECT_NE(out.find("80 x 25"), std::string::npos);
  p.Resize(25, 80);
  EXPECT_FALSE(p.TooSmall());
  EXPECT_EQ(PaintOnce(p, Filled(' ', 0x07)).rfind(kClear, 0), 0u);  // all again
}

// In a narrow terminal the request is broken between words: every word of it can be read.
TEST(PainterLayoutTest, TooSmallFitsANarrowTerminal) {
  TerminalPainter p(Caps(ColourDepth::k256));
  p.Resize(24, 47);
  std::string out;
  p.PaintTooSmall(out);
  std::vector<std::string> lines;
  for (auto at = out.find('H'); at != std::string::npos; at = out.find('H', at)) {
    const auto end = out.find('\x1b', at);
    lines.push_back(out.substr(at + 1, end == std::string::npos ? end : end - at - 1));
    at = end;
  }
  std::string text;
  for (const std::string& l : lines) {
    EXPECT_LE(l.size(), 47u) << l;
    text += l + " ";
  }
  for (const char* w : {"(47 x 24).", "znakow:", "powieksz okno.", "at least 80 x 25."}) {
    EXPECT_NE(text.find(w), std::string::npos) << w << " in " << text;
  }
}

// A terminal that cannot hide its cursor: it is parked in the grid's last cell after every
// paint, not left over what was drawn last.
TEST(PainterLayoutTest, CursorThatCannotHideWaitsInTheLastCell) {
  TerminalCaps caps = Caps(ColourDepth::k256);
  caps.hideCursor.clear();
  TerminalPainter p(caps);
  Screen s = Filled(' ', 0x07);
  s.cursorVisible = false;
  const std::string first = PaintOnce(p, s);
  EXPECT_EQ(first.substr(first.size() - 8), "\x1b[25;80H") << first;
  s.at(10, 10).ch = 'X';
  const std::string next = PaintOnce(p, s);
  EXPECT_EQ(next.substr(next.size() - 8), "\x1b[25;80H") << next;
}

TEST(PainterTextTest, AsciiLookAlikesWithoutUtf8) {
  TerminalPainter p(Caps(ColourDepth::k256, false));
  Screen s = Filled(' ', 0x07);
  s.at(1, 1).ch = 0xC9;  // ╔
  s.at(1, 2).ch = 0xCD;  // ═
  const std::string out = PaintOnce(p, s);
  EXPECT_NE(out.find("+="), std::string::npos);
  EXPECT_EQ(out.find('\xe2'), std::string::npos);
}

// After the program the last screen is printed as lines: down to its last used row (or the
// row above the print position), each line ending in the terminal's own colours.
TEST(PainterTextTest, TranscriptKeepsTheLastScreen) {
  Screen s = Filled(' ', 0x07);
  s.at(2, 1) = {'O', 0x0C};
  s.at(2, 2) = {'K', 0x0C};
  s.cursorRow = 5;
  TerminalPainter colour(Caps(ColourDepth::k256));
  const std::string t = colour.Transcript(s);
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 4);
  EXPECT_NE(t.find("\x1b[38;5;203;48;5;16mOK"), std::string::npos);
  EXPECT_NE(t.find("\x1b[0m\r\n"), std::string::npos);

  TerminalPainter mono(Caps(ColourDepth::kMono));
  EXPECT_EQ(mono.Transcript(s), "\r\n\x1b[1mOK\x1b[0m\r\n\r\n\r\n");
}

}  // namespace
}  // namespace kavelo
