// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/pixels/pixel_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/timing.h"

namespace kavelo::pixels {
namespace {

// A screen of blanks in colour 7 on 0 with one cell set.
Screen OneCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  Screen s;
  s.at(row, col) = Cell{ch, attr};
  return s;
}

// The cell's 8x16 pixels as a picture: '#' foreground, '.' background, '?' anything else.
std::string CellPicture(const PixelScreen& p, int row, int col, std::uint32_t fg,
                        std::uint32_t bg) {
  std::string out;
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth; ++x) {
      const auto c = p.PixelAt((col - 1) * kGlyphWidth + x, (row - 1) * kGlyphHeight + y);
      out += c == fg ? '#' : c == bg ? '.' : '?';
    }
    out += '\n';
  }
  return out;
}

// A whole cell of one kind of pixel.
std::string Filled(char kind) {
  std::string s;
  for (int y = 0; y < kGlyphHeight; ++y) s += std::string(kGlyphWidth, kind) + "\n";
  return s;
}

TEST(PcFontTest, EveryCodeButTheBlanksHasAGlyphOfItsOwn) {
  const Glyph blank{};
  for (int code = 0; code < 256; ++code) {
    const bool isBlank = code == 0 || code == 32 || code == 255;
    EXPECT_EQ(kPcFont[code] == blank, isBlank) << "code " << code;
  }
  // Codes whose glyphs fonts often confuse: the triangles, the inverse bullet, the blocks.
  EXPECT_NE(kPcFont[16], kPcFont[17]);
  EXPECT_NE(kPcFont[8], kPcFont[7]);
  EXPECT_EQ(kPcFont[220][0], 0x00);
  EXPECT_EQ(kPcFont[220][15], 0xFF);
  for (int line = 0; line < kGlyphHeight; ++line) {
    EXPECT_EQ(kPcFont[219][line], 0xFF) << "full block, line " << line;
    // The lower and the upper half blocks fill the cell together without overlapping.
    EXPECT_EQ(kPcFont[220][line] | kPcFont[223][line], 0xFF) << "half blocks, line " << line;
    EXPECT_EQ(kPcFont[220][line] & kPcFont[223][line], 0x00) << "half blocks, line " << line;
    EXPECT_EQ(kPcFont[221][line], 0xF0) << "left half, line " << line;
  }
}

TEST(PixelScreenTest, EachAttributeDrawsItsPcColours) {
  struct Case {
    std::uint8_t attr;
    std::uint32_t fg, bg;
  };
  const Case cases[] = {
      {0x07, 0xAAAAAA, 0x000000}, {0x1E, 0xFFFF55, 0x0000AA}, {0x60, 0x000000, 0xAA5500},
      {0x4F, 0xFFFFFF, 0xAA0000}, {0x78, 0x555555, 0xAAAAAA}, {0x3D, 0xFF55FF, 0x00AAAA},
      {0x2A, 0x55FF55, 0x00AA00}, {0x59, 0x5555FF, 0xAA00AA}, {0x0C, 0xFF5555, 0x000000},
      {0x0B, 0x55FFFF, 0x000000}, {0x06, 0xAA5500, 0x000000},
  };
  for (const auto& c : cases) {
    PixelScreen p;
    p.Render(OneCell(3, 5, 219, c.attr), {});
    EXPECT_EQ(CellPicture(p, 3, 5, c.fg, c.bg), Filled('#')) << "attribute " << int{c.attr};
    p.Render(OneCell(3, 5, 32, c.attr), {});
    EXPECT_EQ(CellPicture(p, 3, 5, c.fg, c.bg), Filled('.')) << "attribute " << int{c.attr};
  }
}

TEST(PixelScreenTest, GlyphLandsInItsCellAndNowhereElse) {
  PixelScreen p;
  p.Render(OneCell(25, 80, 'A', 0x0F), {});
  // The glyph's own bits, row by row, in the last cell of the screen.
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth; ++x) {
      const bool on = kPcFont['A'][y] & (0x80 >> x);
      EXPECT_EQ(p.PixelAt(79 * 8 + x, 24 * 16 + y), on ? 0xFFFFFFu : 0u) << x << "," << y;
    }
  }
  EXPECT_EQ(CellPicture(p, 25, 79, 0xAAAAAA, 0), CellPicture(p, 1, 1, 0xAAAAAA, 0));
}

TEST(PixelScreenTest, BlinkingCellShowsOnlyItsBackgroundInTheOffPhase) {
  PixelScreen p;
  const Screen s = OneCell(10, 10, 219, 0x80 | 0x20 | 0x0E);  // blinking yellow on green
  p.Render(s, BlinkPhase{true, true});
  EXPECT_EQ(p.PixelAt(9 * 8, 9 * 16), 0xFFFF55u);
  const PixelRect off = p.Render(s, BlinkPhase{false, true});
  EXPECT_EQ(p.PixelAt(9 * 8, 9 * 16), 0x00AA00u);
  EXPECT_EQ(off, (PixelRect{9 * 8, 9 * 16, 8, 16}));
  // Cells without the blink bit do not change with the phase.
  EXPECT_TRUE(p.Render(OneCell(10, 10, 219, 0x2E), BlinkPhase{true, true}).w > 0);
  EXPECT_TRUE(p.Render(OneCell(10, 10, 219, 0x2E), BlinkPhase{false, false}).Empty());
}

TEST(PixelScreenTest, CursorIsAnUnderlineInTheCellsForegroundWhileVisibleAndOn) {
  Screen s = OneCell(4, 7, ' ', 0x1E);
  s.cursorRow = 4;
  s.cursorCol = 7;
  s.cursorVisible = true;
  PixelScreen p;
  p.Render(s, BlinkPhase{true, true});
  std::string expected;
  for (int y = 0; y < 16; ++y)
    expected += (y >= kCursorFirstLine && y <= kCursorLastLine) ? "########\n" : "........\n";
  EXPECT_EQ(CellPicture(p, 4, 7, 0xFFFF55, 0x0000AA), expected);
  p.Render(s, BlinkPhase{true, false});
  EXPECT_EQ(CellPicture(p, 4, 7, 0xFFFF55, 0x0000AA).find('#'), std::string::npos);
  s.cursorVisible = false;
  p.Render(s, BlinkPhase{true, true});
  EXPECT_EQ(CellPicture(p, 4, 7, 0xFFFF55, 0x0000AA).find('#'), std::string::npos);
}

TEST(PixelScreenTest, RendersOnlyWhatChanged) {
  PixelScreen p;
  Screen s;
  EXPECT_EQ(p.Render(s, {}), (PixelRect{0, 0, kWidth, kHeight}));
  EXPECT_TRUE(p.Render(s, {}).Empty());
  s.at(2, 3) = Cell{'x', 7};
  s.at(5, 40) = Cell{'y', 7};
  EXPECT_EQ(p.Render(s, {}), (PixelRect{2 * 8, 1 * 16, 38 * 8, 4 * 16}));
  p.Invalidate();
  EXPECT_EQ(p.Render(s, {}), (PixelRect{0, 0, kWidth, kHeight}));
}

TEST(BlinkPhaseTest, TextBlinksAtTheAdaptersRateAndTheCursorTwiceAsFast) {
  const Nanos half = timing::kBlinkHalfPeriod;
  EXPECT_EQ(PhaseAt(0), (BlinkPhase{true, true}));
  EXPECT_EQ(PhaseAt(half / 2), (BlinkPhase{true, false}));
  EXPECT_EQ(PhaseAt(half), (BlinkPhase{false, true}));
  EXPECT_EQ(PhaseAt(2 * half), (BlinkPhase{true, true}));
  EXPECT_EQ(NextPhaseChange(0), half / 2);
  EXPECT_EQ(NextPhaseChange(half / 2), half);
  // About 1.87 changes of the text a second: 267 ms each way.
  EXPECT_NEAR(static_cast<double>(half) / kMillisecond, 267.0, 0.5);
  Screen s;
  EXPECT_FALSE(ShowsBlink(s));
  s.cursorVisible = true;
  EXPECT_TRUE(ShowsBlink(s));
  s.cursorVisible = false;
  s.at(25, 1).attr = 0x87;
  EXPECT_TRUE(ShowsBlink(s));
}

}  // namespace
}  // namespace kavelo::pixels
