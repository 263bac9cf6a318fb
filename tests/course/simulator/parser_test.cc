// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The free prompt: drive prefixes and changes, the split into word and arguments, the
// keyword tables, and the messages with their explanations.
#include "course/simulator/commands.h"
#include "tests/course/simulator/simulator_fixture.h"

namespace kavelo::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(SimulatorTest, LinesAndWhatTheLeftPaneShows) {
  const struct {
    const char* line;
    // Holds the prompt that follows too, so a drive change shows as "B>" at the end. Trailing
    // blanks don't appear: "b:   " is expected as "A>b:".
    Lines left;
    // Errors of this row alone: "C:" and "c:dir" follow each other and both expect 1, so the count
    // must not carry over.
    int errors;
  } cases[] = {
      {"", {"A>", "A>"}, 0},
      {"   ", {"A>", "A>"}, 0},
      {"b:", {"A>b:", "B>"}, 0},
      {"b:   ", {"A>b:", "B>"}, 0},
      {"C:", {"A>C:", "MSG0", "A>"}, 1},
      {"c:dir", {"A>c:dir", "MSG0", "A>"}, 1},
      {"B:DIR", {"A>B:DIR", "MSG2", "A>"}, 1},
      {"/P", {"A>/P", "MSG2", "A>"}, 1},
      {"XYZ", {"A>XYZ", "MSG2", "A>"}, 1},
      {"DIRR *.*", {"A>DIRR *.*", "MSG2", "A>"}, 1},
      {"type list.txt", {"A>type list.txt", "A>"}, 1},  // explained in the right pane only
      {"dir >prn", {"A>dir >prn", "A>"}, 1},
      {"DIR/P *.COM",
       {"A>DIR/P *.COM", "COMMAND  COM     25307   3-18-87 12:00p",
        "FORMAT   COM     11616   3-18-87 12:00p", "DISKCOPY COM      6264   3-18-87 12:00p",
        "CHKDSK   COM      9850   3-18-87 12:00p", "        4 PLIKOW", "A>"},
       0},
  };
  for (const auto& c : cases) {
    // The "b:" rows leave B as the current drive; loading puts A and prompt row 1 back, so the
    // next row starts at "A>" again.
    DrawSplitScreen(t);
    LoadSimulatorData(t);
    t.con.Locate(2, 43);
    Run(c.line);
    EXPECT_EQ(Left(), c.left) << c.line;
    EXPECT_EQ(t.st.sim.PracticeErrors, c.errors) << c.line;
  }
}

TEST_F(SimulatorTest, ExplainedMessagesBeepAndExplainSilentOnesDoNot) {
  const struct {
    const char* line;
    int beeps;
    Lines right;  // from row 4: two rows below the saved row 2
  } cases[] = {
      {"C:", 1, {"E0.1", "E0.2", "E0.3", "E0.4", "E0.5", "E0.6", "E0.7", "E0.8", "E0.9"}},
      {"FORMAT /S B:", 1, {"E1.1", "E1.2"}},
      {"XYZ", 1, {"E2.1", "E2.2", "E2.3"}},
      {"TYPE X", 1, {"MSG16", ""}},
      {"ERASE", 0, {""}},       // message 17: its left-pane line only
      {"COPY X.TXT", 0, {""}},  // message 7
  };
  for (const auto& c : cases) {
    DrawSplitScreen(t);
    LoadSimulatorData(t);
    // The practice takes the right pane's position from the cursor, so row 2 here puts the
    // explanation's first line on row 4.
    t.con.Locate(2, 43);
    // Beeps() keeps a running total, hence the difference.
    const int before = Beeps();
    Run(c.line);
    EXPECT_EQ(Beeps() - before, c.beeps) << c.line;
    EXPECT_EQ(Right(3), "") << c.line;
    // Checks just the rows given: for "XYZ" the first three lines of the explanation, for a silent
    // message that row 4 is blank.
    for (std::size_t i = 0; i < c.right.size(); ++i) {
      EXPECT_EQ(Right(4 + static_cast<int>(i)), c.right[i]) << c.line << " row " << 4 + i;
    }
  }
}

TEST_F(SimulatorTest, DriveChangeShowsInThePromptAndSelectsTheDrive) {
  // LIST.TXT now exists on A only, so "BRAK" below proves that DIR without a drive reads B.
  slot(1, 5).clear();
  Run("b:", {});
  EXPECT_EQ(t.st.sim.CurrentDrive, 1);
  EXPECT_EQ(t.st.sim.CurrentDriveLetter, "B");
  keys().Type("dir list.txt\r");
  try {
    // Each call handles part of the session; the loop ends when the typed keys run out and the
    // next prompt throws ScriptEnded.
    for (;;) RunCommandPractice(t);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(Left(), (Lines{"A>b:", "B>dir list.txt", "BRAK", "B>"}));
}

TEST_F(SimulatorTest, ArgumentTextsThatAreNotSimulatedWinOverTheCommand) {
  // "/F" is among the texts that are not simulated; an unknown switch is simply ignored.
  Run("CHKDSK B:/F");
  // No row stands between the two prompts: CHKDSK printed nothing, and message 16 goes to the
  // right pane.
  EXPECT_EQ(Left(), (Lines{"A>CHKDSK B:/F", "A>"}));
  EXPECT_EQ(Right(4), "MSG16");
}

TEST_F(SimulatorTest, TakeDriveArgumentReadsOnlyTheVeryFront) {
  const struct {
    const char* text;
    // Drive 0 is A and 1 is B; message -1 means no error. For "Q:X " message 0 is set and the text
    // keeps its prefix, while "B:X.TXT " gives drive 1 and loses it.
    int drive, message;
    const char* rest;
  } cases[] = {
      {"B:X.TXT ", 1, -1, "X.TXT "}, {"A: ", 0, -1, " "}, {" B: ", 0, -1, " B: "},
      {"X ", 0, -1, "X "},           {"", 0, -1, ""},     {"Q:X ", 0, 0, "Q:X "},
  };
  for (const auto& c : cases) {
    t.st.InputLine = c.text;
    t.con.Locate(1, 1);
    TakeDriveArgument(t);
    EXPECT_EQ(t.st.sim.ArgumentDrive, c.drive) << c.text;
    EXPECT_EQ(t.st.sim.MessageCode, c.message) << c.text;
    EXPECT_EQ(t.st.InputLine, c.rest) << c.text;
  }
}

}  // namespace
}  // namespace kavelo::testing
