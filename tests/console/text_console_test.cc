// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/text_console.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/run_time_error.h"
#include "tests/support/harness.h"

namespace kavelo {
namespace {

using testing::TestPc;

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() {
    con().SetTextMode();
    con().SetColour(7, 0);
    con().ClearScreen();
  }
  TextConsole& con() { return t.con(); }
  // Fills columns 1-79 (column 80 of rows 24 and 25 would scroll).
  void Mark(int row, char c) {
    for (int col = 1; col <= 79; ++col) {
      con().Locate(row, col);
      con().Print(std::string(1, c));
    }
  }
  TestPc t;
};

void ExpectIllegal(const std::function<void()>& f) {
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code(), kIllegalFunctionCall);
    EXPECT_STREQ(e.what(), "Illegal function call");
  }
}

struct PrintCase {
  const char* name;
  int row, col;
  int length;
  bool line;
  int wantRow, wantCol;
  int startRow, startCol;  // where the first character lands
};

TEST_F(ConsoleTest, PrintFitsOrStartsOnNextRow) {
  const PrintCase cases[] = {
      {"fills to column 80", 7, 71, 10, false, 8, 1, 7, 71},
      {"PrintLine of the same moves one more row", 7, 71, 10, true, 9, 1, 7, 71},
      {"does not fit in 21 columns", 5, 60, 30, false, 6, 31, 6, 1},
      {"fits in exactly 30 columns", 5, 51, 30, false, 6, 1, 5, 51},
      {"longer than a row from column 1 runs on", 3, 1, 100, false, 4, 21, 3, 1},
      {"longer than a row starts at column 1", 3, 40, 100, false, 5, 21, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    con().ClearScreen();
    con().Locate(c.row, c.col);
    const std::string text(static_cast<std::size_t>(c.length), 'x');
    if (c.line) {
      con().PrintLine(text);
    } else {
      con().Print(text);
    }
    EXPECT_EQ(con().CursorRow(), c.wantRow);
    EXPECT_EQ(con().CursorCol(), c.wantCol);
    EXPECT_EQ(con().CharAt(c.startRow, c.startCol), 'x');
    if (c.startCol > 1) {
      EXPECT_EQ(con().CharAt(c.startRow, c.startCol - 1), ' ');
    }
  }
}

TEST_F(ConsoleTest, WritingColumn80OfRows24And25ScrollsRowsOneTo24Only) {
  for (const int row : {24, 25}) {
    SCOPED_TRACE(row);
    con().ClearScreen();
    Mark(1, 'a');
    con().Locate(2, 1);
    con().Print("b");
    con().Locate(25, 1);
    con().Print("footer");
    con().Locate(row, 76);
    con().Print("12345");
    EXPECT_EQ(con().CursorRow(), 24);
    EXPECT_EQ(con().CursorCol(), 1);
    EXPECT_EQ(con().CharAt(1, 1), 'b');  // row 2 moved up, row 1 lost
    EXPECT_EQ(con().CharAt(24, 1), ' ');
    EXPECT_EQ(t.Row(25, 1, 6), "footer");
    if (row == 24) {
      EXPECT_EQ(con().CharAt(23, 80), '5');
    }
    if (row == 25) {
      EXPECT_EQ(con().CharAt(25, 80), '5');
    }
  }
}

TEST_F(ConsoleTest, PrintLineOnRows24And25Scrolls) {
  for (const int row : {24, 25}) {
    con().ClearScreen();
    con().Locate(2, 1);
    con().Print("two");
    con().Locate(25, 1);
    con().Print("keep");
    con().Locate(row, 1);
    con().PrintLine();
    EXPECT_EQ(t.Row(1, 1, 3), "two");
    EXPECT_EQ(t.Row(25, 1, 4), "keep");
    EXPECT_EQ(con().CursorRow(), 24);
  }
}

TEST_F(ConsoleTest, ControlCodes) {
  struct Case {
    const char* name;
    int col;
    std::string text;
    int wantRow, wantCol;
  };
  const Case cases[] = {
      {"tab from 1 goes to 9", 1, "\t", 10, 9},
      {"tab from 9 goes to 17", 9, "\t", 10, 17},
      {"tab from 74 wraps to the next row", 74, "\t", 11, 1},
      {"tab from 73 writes up to 81", 73, "\t", 11, 1},
      {"line feed", 5, "a\nb", 11, 2},
      {"carriage return", 5, "a\rb", 11, 2},
      {"28 moves right", 5, "\x1c", 10, 6},
      {"28 at column 80 wraps", 80, "\x1c", 11, 1},
      {"29 moves left", 5, "\x1d", 10, 4},
      {"29 at column 1 goes to 80 above", 1, "\x1d", 9, 80},
      {"bell writes nothing", 5, "\x07", 10, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    con().ClearScreen();
    con().Locate(10, c.col);
    con().Print(c.text);
    EXPECT_EQ(con().CursorRow(), c.wantRow);
    EXPECT_EQ(con().CursorCol(), c.wantCol);
  }
  con().Locate(1, 1);
  con().Print("\x1d");
  EXPECT_EQ(con().CursorRow(), 1);
  EXPECT_EQ(con().CursorCol(), 1);
  EXPECT_EQ(t.speaker.entries.size(), 1u);  // the bell beeped once
  EXPECT_EQ(t.speaker.entries[0].frequency, 800);
  con().Locate(5, 5);
  con().Print("x\x0cy");
  EXPECT_EQ(con().CharAt(1, 1), 'y');
  EXPECT_EQ(con().CharAt(5, 5), ' ');
  con().Locate(3, 3);
  con().Print("\x19\x02");  // other control codes are glyphs
  EXPECT_EQ(con().CharAt(3, 3), 25);
  EXPECT_EQ(con().CharAt(3, 4), 2);
}

// Every other check of "a code printing acts on" asks PrintActsOn: it must say what Print does.
TEST_F(ConsoleTest, PrintActsOnNamesExactlyTheCodesPrintDoesNotShow) {
  for (int code = 0; code < 256; ++code) {
    con().ClearScreen();
    con().Locate(10, 10);
    con().Print(std::string(1, static_cast<char>(code)));
    const bool shown =
        con().CharAt(10, 10) == code && con().CursorRow() == 10 && con().CursorCol() == 11;
    EXPECT_EQ(PrintActsOn(static_cast<std::uint8_t>(code)), !shown) << code;
  }
}
TEST_F(ConsoleTest, PrintNumber) {
  const std::pair<int, std::string> cases[] = {
      {0, " 0 "}, {5, " 5 "}, {-12, "-12 "}, {-32768, "-32768 "}, {32767, " 32767 "}};
  for (const auto& [n, text] : cases) {
    con().Locate(4, 10);
    con().PrintNumber(n);
    EXPECT_EQ(t.Row(4, 10, 9 + static_cast<int>(text.size())), text);
    EXPECT_EQ(con().CursorCol(), 10 + static_cast<int>(text.size()));
  }
  con().Locate(4, 78);
  con().PrintNumber(5);  // needs three columns, two are left
  EXPECT_EQ(con().CursorRow(), 5);
}

TEST_F(ConsoleTest, PrintTab) {
  struct Case {
    int from, col, wantRow, wantCol;
  };
  const Case cases[] = {{1, 10, 3, 10}, {12, 10, 4, 10}, {10, 10, 3, 10},
                        {5, 0, 4, 1},   {5, 81, 4, 1},   {5, 85, 3, 5}};
  for (const auto& c : cases) {
    con().Locate(3, c.from);
    con().PrintTab(c.col);
    EXPECT_EQ(con().CursorRow(), c.wantRow) << c.from << "->" << c.col;
    EXPECT_EQ(con().CursorCol(), c.wantCol) << c.from << "->" << c.col;
  }
}

TEST_F(ConsoleTest, SetColourAttributes) {
  struct Case {
    int fg, bg, attr;
  };
  const Case cases[] = {{16, 2, 160}, {0, 15, 0x70}, {7, 0, 7}, {31, 7, 0xFF}, {14, 1, 0x1E}};
  for (const auto& c : cases) {
    con().SetColour(c.fg, c.bg);
    EXPECT_EQ(con().CurrentAttr(), c.attr);
  }
  con().SetColour(0, 6);
  con().SetColour(10);
  EXPECT_EQ(con().CurrentAttr(), 0x6A);  // light green on brown
  ExpectIllegal([&] { con().SetColour(32, 0); });
  ExpectIllegal([&] { con().SetColour(0, 16); });
  ExpectIllegal([&] { con().SetColour(-1); });
}

TEST_F(ConsoleTest, LocateAndCharAtCheckTheirArguments) {
  for (int col = 1; col <= 80; ++col) con().Locate(25, col);
  const std::pair<int, int> bad[] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}};
  for (const auto& [row, col] : bad) {
    const int r = row, c = col;  // clang 14 cannot capture a structured binding
    ExpectIllegal([&] { con().Locate(r, c); });
    ExpectIllegal([&] { con().CharAt(r, c); });
  }
  EXPECT_FALSE(con().CursorVisible());
  con().Locate(3, 3, 1);
  EXPECT_TRUE(con().CursorVisible());
  con().Locate(3, 3);
  EXPECT_TRUE(con().CursorVisible());
  con().Locate(3, 3, 0);
  EXPECT_FALSE(con().CursorVisible());
}

TEST_F(ConsoleTest, ClearScreenUsesCode0OnRow25AndTheCurrentColour) {
  con().SetColour(14, 1);
  con().Locate(10, 10);
  con().ClearScreen();
  EXPECT_EQ(con().CharAt(24, 80), 32);
  EXPECT_EQ(con().CharAt(25, 1), 0);
  EXPECT_EQ(con().AttrAt(25, 1), 0x1E);
  EXPECT_EQ(con().CursorRow(), 1);
  EXPECT_EQ(con().CursorCol(), 1);
}

TEST_F(ConsoleTest, SetTextModeClearsOnlyWhenSwitching) {
  con().SetColour(3, 1);
  con().Locate(4, 4);
  con().Print("z");
  con().SetTextMode();  // already in the mode: nothing changes
  EXPECT_EQ(con().CharAt(4, 4), 'z');
  EXPECT_EQ(con().CurrentAttr(), 0x13);
  TestPc fresh;
  fresh.con().SetTextMode();
  EXPECT_EQ(fresh.con().CharAt(25, 1), 32);
  EXPECT_EQ(fresh.con().CurrentAttr(), 7);
}

TEST_F(ConsoleTest, ScrollWindow) {
  for (int r = 1; r <= 25; ++r) Mark(r, static_cast<char>('A' + r - 1));
  con().Locate(5, 5);
  con().ScrollWindow(ScrollDirection::kUp, 1, 17, 19, 24, 78, 0);
  EXPECT_EQ(con().CharAt(17, 19), 'R');
  EXPECT_EQ(con().CharAt(23, 78), 'X');
  EXPECT_EQ(con().CharAt(24, 19), ' ');
  EXPECT_EQ(con().AttrAt(24, 19), 0);
  EXPECT_EQ(con().CharAt(17, 18), 'Q');
  EXPECT_EQ(con().CharAt(17, 79), 'Q');
  EXPECT_EQ(con().CharAt(24, 79), 'X');
  EXPECT_EQ(con().CursorRow(), 5);

  for (int r = 1; r <= 25; ++r) Mark(r, static_cast<char>('A' + r - 1));
  con().ScrollWindow(ScrollDirection::kDown, 7, 2, 3, 24, 78, 0);
  EXPECT_EQ(con().CharAt(9, 3), 'B');
  EXPECT_EQ(con().CharAt(24, 78), 'Q');
  EXPECT_EQ(con().CharAt(8, 3), ' ');
  EXPECT_EQ(con().CharAt(2, 2), 'B');

  for (const int lines : {0, 8, 30}) {
    for (int r = 1; r <= 25; ++r) Mark(r, 'k');
    con().ScrollWindow(ScrollDirection::kUp, lines, 17, 3, 24, 78, 0x47);
    EXPECT_EQ(con().CharAt(17, 3), ' ') << lines;
    EXPECT_EQ(con().CharAt(24, 78), ' ') << lines;
    EXPECT_EQ(con().AttrAt(20, 40), 0x47) << lines;
    EXPECT_EQ(con().CharAt(16, 3), 'k') << lines;
  }
}

TEST_F(ConsoleTest, RepeatCharRefusesANegativeCount) {
  EXPECT_EQ(RepeatChar(3, 205), std::string(3, static_cast<char>(205)));
  EXPECT_EQ(RepeatChar(0, 'a'), "");
  ExpectIllegal([] { RepeatChar(-1, ' '); });
}

TEST_F(ConsoleTest, KeyBufferHoldsFifteenKeys) {
  EXPECT_EQ(con().ReadKeyNoWait(), "");
  for (int i = 0; i < 17; ++i) con().PushKey(std::string(1, static_cast<char>('a' + i)));
  EXPECT_EQ(con().PendingKeys(), 15u);
  EXPECT_EQ(t.speaker.bufferFullBeeps, 2);
  con().PushKey(ExtendedKey(kScanF10));
  EXPECT_EQ(con().ReadKeyNoWait(), "a");
  for (int i = 1; i < 15; ++i) con().ReadKeyNoWait();
  EXPECT_EQ(con().ReadKeyNoWait(), "");
  con().PushKey(ExtendedKey(kScanF10));
  const std::string f10 = con().ReadKeyNoWait();
  ASSERT_EQ(f10.size(), 2u);
  EXPECT_EQ(f10[0], '\0');
  EXPECT_EQ(f10[1], 68);
}

// A held key's auto-repeat: the same key again, sooner than a hand presses it but not in the
// same burst. Key 0 is measured from the key read last, the others from the one before them.
TEST_F(ConsoleTest, PendingKeyRepeatsTellsAutoRepeatFromPresses) {
  const struct {
    const char* name;
    Nanos gap;
    const char* second;
    bool repeats;
  } cases[] = {
      {"the terminal's repeat", 33 * kMillisecond, "r", true},
      {"a slow repeat", 90 * kMillisecond, "r", true},
      {"together", 0, "r", false},
      {"a split burst", 2 * kMillisecond, "r", false},
      {"a hand's press", 150 * kMillisecond, "r", false},
      {"another key", 33 * kMillisecond, "l", false},
  };
  for (const auto& c : cases) {
    const Nanos t0 = 5 * kSecond;
    con().PushKeyArrived("r", t0);
    con().PushKeyArrived(c.second, t0 + c.gap);
    EXPECT_EQ(con().PendingKeyRepeats(1), c.repeats) << c.name;
    EXPECT_FALSE(con().PendingKeyRepeats(2)) << c.name;  // no such key
    con().ReadKeyNoWait();
    EXPECT_EQ(con().PendingKeyRepeats(0), c.repeats) << c.name << ", after the first is read";
    con().DropKeys();
  }
}

TEST_F(ConsoleTest, CtrlBreakIsCode3AndSilences) {
  con().Tone(440, 10);
  con().PushKey("x");
  con().PressBreak();
  EXPECT_EQ(t.speaker.silences.size(), 1u);
  EXPECT_EQ(con().ReadKeyNoWait(), "\x03");
  EXPECT_EQ(con().ReadKeyNoWait(), "x");
}

TEST_F(ConsoleTest, IdlePollsLetTheFrontendBlock) {
  // With the script used up, a poll after output waits a little; a second one with nothing
  // done in between is idle, which ends a headless run.
  con().Print("a");
  const Nanos before = t.clock.Now();
  EXPECT_EQ(con().ReadKeyNoWait(), "");
  EXPECT_GT(t.clock.Now(), before);
  EXPECT_THROW(con().ReadKeyNoWait(), ScriptEnded);
}

TEST_F(ConsoleTest, AWaitLoopThatRedrawsNothingNewIsIdle) {
  con().Locate(3, 3, 1);
  EXPECT_EQ(con().ReadKeyNoWait(), "");
  con().Locate(3, 3, 1);  // the editor's loop places the cursor before every poll
  EXPECT_THROW(con().ReadKeyNoWait(), ScriptEnded);
}

TEST_F(ConsoleTest, PresentsAtEveryWait) {
  con().Print("hello");
  con().Sleep(kSecond);
  EXPECT_EQ(t.frontend.Last().at(1, 1).ch, 'h');
  EXPECT_EQ(t.clock.Now(), kSecond);
}

}  // namespace
}  // namespace kavelo
