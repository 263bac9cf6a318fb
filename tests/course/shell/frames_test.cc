// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/shell/frames.h"

#include <algorithm>

#include "console/timing.h"
#include "tests/course/shell/shell_fixture.h"

namespace kavelo::testing {
namespace {

class FramesTest : public ShellTest {
 protected:
  FramesTest() { con().SetTextMode(); }
  // Fills rows top..bottom, columns from..to with a letter per row; never column 80 of rows
  // 24 and 25, which would scroll the screen.
  void MarkRows(int top, int bottom, int from = 1, int to = 80) {
    con().SetColour(7, 0);
    for (int row = top; row <= bottom; ++row) {
      const int last = row >= 24 ? std::min(to, 79) : to;
      con().Locate(row, from);
      con().Print(std::string(last - from + 1, static_cast<char>('a' + row - 1)));
    }
  }
  std::string Letters(int row, int n) { return std::string(n, static_cast<char>('a' + row - 1)); }
};

TEST_F(FramesTest, DrawFrameCells) {
  DrawFrame(con());
  const std::u32string in76(76, U' '), line76(76, U'═');
  for (int row = 1; row <= 25; ++row) {
    std::u32string want;
    if (row == 1) want = U" ╔" + line76 + U"╗ ";
    if (row == 2 || row == 24) want = U" ║" + in76 + U"║ ";
    if (row == 3) want = U"╔╝" + in76 + U"╚╗";
    if (row >= 4 && row <= 22) want = U"║ " + in76 + U" ║";
    if (row == 23) want = U"╚╗" + in76 + U"╔╝";
    if (row == 25) want = U" ╚" + line76 + U"╝ ";
    std::string cells = Cp(want);
    if (row == 25) cells.front() = cells.back() = '\0';  // row 25 clears to code 0
    EXPECT_EQ(Row(row), cells) << "row " << row;
    for (int col = 1; col <= 80; ++col) {
      const bool frame = cells[col - 1] != ' ' && cells[col - 1] != '\0';
      EXPECT_EQ(Attr(row, col), frame ? 0x60 : 7) << row << "," << col;
    }
  }
  EXPECT_EQ(con().CursorRow(), 2);
  EXPECT_EQ(con().CursorCol(), 1);
}

TEST_F(FramesTest, SplitScreenAndKeyHelpLine) {
  t.st.LessonIndex[entry::kFooter1] = "F1 pomoc";
  t.st.LessonIndex[entry::kFooter2] = "Esc koniec";
  t.st.LessonIndex[entry::kFooter3] = "F10 wstecz";
  DrawSplitScreen(t);
  EXPECT_EQ(t.st.sim.PromptRow, 1);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(con().CharAt(row, 41), 186) << row;
    EXPECT_EQ(Attr(row, 41), 6) << row;
  }
  const std::string footer = "F1 pomoc" + Ch(219) + "Esc koniec" + Ch(219) + "F10 wstecz";
  EXPECT_EQ(Row(25, 42, 41 + static_cast<int>(footer.size())), footer);
  EXPECT_EQ(Attr(25, 42), 0x60);
  EXPECT_EQ(Row(24, 1, 40), std::string(40, ' '));
  EXPECT_EQ(con().CursorRow(), 2);
  EXPECT_EQ(con().CursorCol(), 43);

  t.st.LessonIndex[entry::kKeyHelp1] = "Esc";
  t.st.LessonIndex[entry::kKeyHelp2] = "dalej";
  t.st.LessonIndex[entry::kKeyHelp3] = "F10";
  t.st.LessonIndex[entry::kKeyHelp4] = "wstecz";
  con().Locate(1, 1, 1);
  ShowKeyHelpLine(t);
  const std::string help = "Esc" + RepeatChar(6, 205) + "dalej" + Ch(17) + Ch(196) + Ch(196) +
                           Ch(217) + "F10" + RepeatChar(6, 205) + "wstecz";
  EXPECT_EQ(Row(25, 5, 4 + static_cast<int>(help.size())), help);
  EXPECT_EQ(Attr(25, 5), 0x60);
  EXPECT_FALSE(con().CursorVisible());
}

TEST_F(FramesTest, PrintRightLineAtRow24ScrollsOnlyTheRightPane) {
  MarkRows(1, 25);
  con().Locate(24, 43);
  PrintRightLine(t, "abc");
  EXPECT_EQ(Row(23, 43, 79), "abc" + std::string(34, ' '));
  EXPECT_EQ(Row(22, 43, 79), Letters(23, 37));
  EXPECT_EQ(Row(1, 43, 79), Letters(1, 37));  // row 1 is outside the pane
  EXPECT_EQ(Row(24, 43, 79), std::string(37, ' '));
  EXPECT_EQ(Attr(24, 43), 0);
  for (int row = 2; row <= 24; ++row) {
    EXPECT_EQ(Row(row, 1, 42), Letters(row, 42)) << row;
  }
  EXPECT_EQ(con().CharAt(23, 80), 'a' + 22);
  EXPECT_EQ(Row(25, 1, 79), Letters(25, 79));
  EXPECT_EQ(con().CursorRow(), 24);
  EXPECT_EQ(con().CursorCol(), 43);
}

TEST_F(FramesTest, PrintRightLineCutsAndPadsTo37Columns) {
  MarkRows(5, 6);
  con().Locate(5, 43);
  PrintRightLine(t, std::string(50, 'X'));
  EXPECT_EQ(Row(5, 43, 80), std::string(37, 'X') + "e");
  EXPECT_EQ(con().CursorRow(), 6);
  EXPECT_EQ(con().CursorCol(), 43);
  PrintRightLine(t, "ab");
  EXPECT_EQ(Row(6, 42, 80), "fab" + std::string(35, ' ') + "f");
}

TEST_F(FramesTest, ScrollWindowDownSevenMovesThePageAndKeepsTheFrame) {
  DrawFrame(con());
  const Screen before = con().screen();
  MarkRows(2, 24, 3, 78);
  ScrollWindowDown(t, 7, 2, 3, 24, 78);
  EXPECT_EQ(Row(9, 3, 78), Letters(2, 76));
  EXPECT_EQ(Row(24, 3, 78), Letters(17, 76));
  for (int row = 2; row <= 8; ++row) {
    EXPECT_EQ(Row(row, 3, 78), std::string(76, ' ')) << row;
    EXPECT_EQ(Attr(row, 3), 0) << row;
  }
  for (int row = 1; row <= 25; ++row) {
    for (int col : {1, 2, 79, 80}) EXPECT_EQ(con().screen().at(row, col), before.at(row, col));
  }
}

TEST_F(FramesTest, ClearLessonTextBlanksRows18To24Only) {
  MarkRows(1, 25);
  ClearLessonText(t);
  for (int row = 18; row <= 24; ++row) {
    const std::string right = row == 24 ? Letters(row, 1) + " " : Letters(row, 2);
    EXPECT_EQ(Row(row), Letters(row, 2) + std::string(76, ' ') + right) << row;
  }
  EXPECT_EQ(Row(17), Letters(17, 80));
  EXPECT_EQ(Row(25, 1, 79), Letters(25, 79));
}

TEST_F(FramesTest, DelayWaitsItsUnitsOnTheClock) {
  const auto elapsed = [&](int count) {
    t.st.DelayCount = count;
    const Nanos start = pc.clock.Now();
    Delay(t);
    return pc.clock.Now() - start;
  };
  EXPECT_EQ(elapsed(0), 0);
  EXPECT_EQ(elapsed(-5), 0);
  const Nanos one = elapsed(1);
  EXPECT_EQ(one, timing::kDelayUnit);
  EXPECT_EQ(elapsed(1000), 1000 * one);
  EXPECT_EQ(elapsed(6000), 6000 * one);
}

}  // namespace
}  // namespace kavelo::testing
