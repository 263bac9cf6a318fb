// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The prompt practice: guided mode with its attempts, help key and automatic typing; the
// prompt rows, both panes, and the chapter's screen.
#include <algorithm>

#include "console/keys.h"
#include "course/shell/key_input.h"
#include "tests/course/simulator/simulator_fixture.h"

namespace kavelo::testing {
namespace {

using Lines = std::vector<std::string>;

const std::string kF1 = ExtendedKey(kScanF1), kF10 = ExtendedKey(kScanF10);

class PracticeTest : public SimulatorTest {
 protected:
  PracticeTest() {
    for (int k = 1; k <= 26; ++k) {
      for (auto& d : disks()) d[k - 1].clear();
    }
    slot(0, 1) = "LIST     TXT      1862  10-12-87  9:41a";
    slot(1, 1) = "DANE     DAT       513  10-28-87  1:07p";
    t.con.Locate(2, 43);
  }
  // A guided practice that must end by itself with the keys given.
  void Guided(const std::string& expected, const std::vector<std::string>& script) {
    t.st.sim.ExpectedCommand = expected;
    for (const auto& k : script) keys().Key(k);
    RunCommandPractice(t);
  }
  static std::vector<std::string> Typed(const std::string& line) {
    std::vector<std::string> v;
    for (char c : line) v.emplace_back(1, c);
    v.emplace_back("\r");
    return v;
  }
  static std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
  }
};

const std::string kListLine = "LIST     TXT      1862  10-12-87  9:41a";
const std::string kOneFile = "        1 PLIKOW";

TEST_F(PracticeTest, TheExpectedCommandEndsThePracticeAtOnce) {
  t.st.StepNumber = 5;
  Guided("DIR", Typed("dir"));
  EXPECT_EQ(Left(), (Lines{"A>dir", kListLine, kOneFile}));
  EXPECT_EQ(t.st.sim.PracticeErrors, 0);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(t.st.sim.PromptRow, 4);
  EXPECT_EQ(t.con.CursorRow(), 2);  // back in the right pane, in the chapter's colour
  EXPECT_EQ(t.con.CursorCol(), 43);
  EXPECT_EQ(t.con.CurrentAttr(), 12);
  EXPECT_EQ(t.con.AttrAt(1, 1), 10);  // the practice wrote light green
  EXPECT_EQ(t.st.StepNumber, 5);
  EXPECT_FALSE(pc.pc.hardware.MotorA());

  // The next practice prompts below; leading blanks do not count.
  Guided("DIR B:", Typed("   dir b:"));
  EXPECT_EQ(Left()[3], "A>   dir b:");
  EXPECT_EQ(t.st.sim.PracticeErrors, 0);
}

TEST_F(PracticeTest, AWrongCommandIsRunThenExplained) {
  // A blank too many is wrong, though the listing is shown.
  Guided("DIR", Join({Typed("dir "), Typed("dir")}));
  EXPECT_EQ(Left(), (Lines{"A>dir", kListLine, kOneFile, "A>dir", kListLine, kOneFile}));
  EXPECT_EQ(t.st.sim.PracticeErrors, 1);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Right(3), "");
  EXPECT_EQ(Right(4), "NAGLOWEK");
  EXPECT_EQ(Right(5), "");
  EXPECT_EQ(Right(6), "DIR");
  EXPECT_EQ(Right(7), "");
  EXPECT_EQ(t.st.sim.RightPaneRow, 8);
  EXPECT_EQ(t.con.CursorRow(), 8);  // the right pane goes on below the hint
}

TEST_F(PracticeTest, AfterTheSecondFailureTheProgramTypesTheCommand) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
    Lines left;
  } cases[] = {
      {"two wrong commands",
       Join({Typed("dir b:"), Typed("xyz")}),
       {"A>dir b:", "DANE     DAT       513  10-28-87  1:07p", kOneFile, "A>xyz", "MSG2", "A>DIR",
        kListLine, kOneFile}},
      // F10 ends a line unrun and counts as wrong; the typed command still runs after it.
      {"F10 twice", {"d", kF10, kF10}, {"A>d", "A>", "A>DIR", kListLine, kOneFile}},
  };
  for (const auto& c : cases) {
    FreshScreen();
    t.st.sim.LastCommandLine.clear();
    Guided("DIR", c.keys);
    EXPECT_EQ(Left(), c.left) << c.what;
    EXPECT_EQ(t.st.sim.PracticeErrors, 2) << c.what;
  }
}

TEST_F(PracticeTest, F1TypesTheExpectedCommand) {
  Guided("DIR", {kF1});
  EXPECT_EQ(Left(), (Lines{"A>DIR", kListLine, kOneFile}));
  EXPECT_EQ(t.st.sim.PracticeErrors, 0);

  // Over what was typed, never past the field.
  FreshScreen();
  std::vector<std::string> k(36, "x");
  k.push_back(kF1);
  Guided("DIR", k);
  EXPECT_EQ(Left()[0], "A>DIR");
  EXPECT_EQ(Row(1, 40, 42), std::string(" ") + static_cast<char>(186) + " ");

  // In free mode F1 is Enter.
  FreshScreen();
  Guided("", Join({{"d", "i", "r", kF1}}));
  EXPECT_EQ(Left(), (Lines{"A>dir", kListLine, kOneFile}));
}

// Backspace shortens the line but not the screen: F1 blanks the whole field first.
TEST_F(PracticeTest, F1BlanksTheWholeFieldAfterBackspace) {
  std::vector<std::string> k = Typed("abcdefghij");
  k.pop_back();  // no Enter
  for (int i = 0; i < 4; ++i) k.push_back(ExtendedKey(kScanLeft));
  for (int i = 0; i < 4; ++i) k.emplace_back("\b");
  k.push_back(kF1);
  Guided("B:", k);
  EXPECT_EQ(Left()[0], "A>B:");
}

// A pause or a question left with F10 leaves the cursor in mid-row; the next prompt, and the
// command the program types after the second failure, start on a row of their own, and
// nothing reaches the divider or the footer.
TEST_F(PracticeTest, PromptsStartAtColumnOneAndStopBeforeTheDivider) {
  const std::string expected = "DIR PLIK01.TXT";
  const std::vector<std::string> pause = Join({Typed("dir /p"), {kF10}});
  const std::vector<std::string> question = Join({Typed("erase *.*"), {kF10}});
  const struct {
    const char* what;
    std::vector<std::string> keys;
  } cases[] = {
      {"F1 after F10 at the pause", Join({pause, {kF1}})},
      {"F1 after F10 at the question", Join({question, {kF1}})},
      {"typed by the program after two pauses", Join({pause, pause})},
  };
  t.st.sim.SimTexts[12] = std::string(34, 'P');  // a long pause text, as the course has
  t.st.sim.SimTexts[30] = std::string(34, 'Q');
  for (const auto& c : cases) {
    FillWithFiles(0, 30);
    FreshScreen();
    const std::string footer = Row(25, 41, 80);
    t.st.sim.PromptRow = 1;
    Guided(expected, c.keys);
    EXPECT_TRUE(keys().ScriptDone()) << c.what;
    const Lines left = Left();
    EXPECT_NE(std::find(left.begin(), left.end(), "A>" + expected), left.end()) << c.what;
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(t.con.CharAt(r, 41), 186) << c.what << " row " << r;
    EXPECT_EQ(Row(25, 41, 80), footer) << c.what;
  }
}

// Every left-pane text stops at column 39, where the pane's scroll ends: a longer line, the
// pause text, FORMAT's texts and every yes/no question of a course file written by someone
// else leave column 40 blank (only the field's blanks go there) and never reach the divider.
TEST_F(SimulatorTest, EveryLeftPaneTextStopsAtColumnThirtyNine) {
  const std::string tail(20, '#');
  const struct {
    const char* what;
    std::vector<int> texts;  // SimTexts made long
    std::string line;
    std::vector<std::string> more;
  } cases[] = {
      {"long directory lines, scrolled", {}, "dir", {}},
      {"DIR /P's pause text", {12}, "dir /p", {" "}},
      {"FORMAT's request, progress text and question", {2, 3, 10}, "format b:", {" ", "n"}},
      {"ERASE's question", {30}, "erase *.*", {"n"}},
      {"DISKCOPY's question", {21}, "diskcopy a: b:", {" ", " ", "n"}},
  };
  for (const auto& c : cases) {
    LoadSimulatorData(t);
    FillWithFiles(0, 30);
    for (int k = 1; k <= 30; ++k) slot(0, k) += tail;  // 59 characters
    for (int e : c.texts) t.st.sim.SimTexts[e] += std::string(40, '*');
    FreshScreen();
    const std::string footer = Row(25, 41, 80);
    Run(c.line, c.more);
    EXPECT_TRUE(keys().ScriptDone()) << c.what;
    for (int r = 1; r <= 25; ++r) {
      const int ch = t.con.CharAt(r, 40);
      EXPECT_TRUE(ch == ' ' || ch == 0) << c.what << ", row " << r << ": " << ch;
      EXPECT_EQ(t.con.CharAt(r, 41), 186) << c.what << ", row " << r;
    }
    EXPECT_EQ(Row(25, 41, 80), footer) << c.what;
  }
}

TEST_F(PracticeTest, EachAttemptIsPrintedOnce) {
  // The expected command itself fails: F1 twice, then the program's own attempt.
  Guided("XYZ", {kF1, kF1});
  EXPECT_EQ(Left(), (Lines{"A>XYZ", "MSG2", "A>XYZ", "MSG2", "A>XYZ", "MSG2"}));
  EXPECT_EQ(t.st.sim.PracticeErrors, 3);
  EXPECT_EQ(t.st.sim.PromptRow, 7);
}

TEST_F(PracticeTest, F10CountsAsAWrongAttemptAndStepsBack) {
  t.st.StepNumber = 4;
  Guided("DIR", Join({{"d", kF10}, Typed("dir")}));
  EXPECT_EQ(Left(), (Lines{"A>d", "A>dir", kListLine, kOneFile}));
  EXPECT_EQ(t.st.sim.PracticeErrors, 1);
  EXPECT_EQ(t.st.StepNumber, 2);
  EXPECT_EQ(Right(6), "DIR");
}

TEST_F(PracticeTest, ExplanationsScrollTheRightPaneAndNeverRowTwentyFive) {
  t.con.Locate(20, 43);
  const std::string footer = Row(25, 41, 80);
  Guided("DIR", Join({Typed("xyz"), Typed("dir")}));
  EXPECT_EQ(Right(11), "NAGLOWEK");
  EXPECT_EQ(Right(12), "");
  EXPECT_EQ(Right(13), "DIR");
  EXPECT_EQ(Right(14), "");
  EXPECT_EQ(Right(15), "E2.1");
  EXPECT_EQ(Right(23), "E2.9");
  EXPECT_EQ(Right(24), "");
  EXPECT_EQ(Row(25, 41, 80), footer);
  EXPECT_EQ(t.st.sim.RightPaneRow, 24);
}

TEST_F(PracticeTest, TheLeftPaneScrollsAloneBelowRowTwentyFive) {
  t.con.Locate(10, 43);
  t.con.Print("PRAWA");
  t.con.Locate(2, 43);
  for (int i = 0; i < 14; ++i) keys().Type("dir x\r");
  try {
    for (;;) RunCommandPractice(t);
  } catch (const ScriptEnded&) {
  }
  // 14 commands of two rows and the waiting prompt: 29 rows, so four scrolled away.
  const Lines left = Left();
  ASSERT_EQ(left.size(), 25u);
  EXPECT_EQ(left[0], "A>dir x");
  EXPECT_EQ(left[23], "BRAK");
  EXPECT_EQ(left[24], "A>");
  EXPECT_EQ(t.con.CursorRow(), 25);
  EXPECT_EQ(Row(10, 43, 47), "PRAWA");
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(t.con.CharAt(r, 41), 186) << r;
}

TEST_F(SimulatorTest, TheChapterShowsItsIntroductionAndAFreePrompt) {
  keys().Type("dir list.txt\r");
  EXPECT_THROW(DosSimulatorChapter(t), ScriptEnded);
  for (int k = 1; k <= 17; ++k) {
    const std::string text = "wstep " + std::to_string(k);
    EXPECT_EQ(Right(k + 2), text);
    EXPECT_EQ(t.con.AttrAt(k + 2, 43), 12);
  }
  EXPECT_EQ(Left(), (Lines{"A>dir list.txt", "LIST     TXT      1862  10-12-87  9:41a",
                           "        1 PLIKOW", "A>"}));
  EXPECT_EQ(t.con.AttrAt(1, 1), 10);
  EXPECT_EQ(Row(25, 42, 43), "F1");
  EXPECT_EQ(t.st.RightMargin, 40);

  // The first explanation starts two rows below the introduction and scrolls it up.
  keys().Type("C:\r");
  EXPECT_THROW(DosSimulatorChapter(t), ScriptEnded);
  EXPECT_EQ(Left(), (Lines{"A>C:", "MSG0", "A>"}));
  EXPECT_EQ(Right(12), "wstep 17");
  EXPECT_EQ(Right(13), "");
  EXPECT_EQ(Right(14), "");
  EXPECT_EQ(Right(15), "E0.1");
  EXPECT_EQ(Right(23), "E0.9");
}

TEST_F(SimulatorTest, EscLeavesNoMotorRunning) {
  keys().Type("B:DIR\r");  // spins B, then message 2: the motor runs on while typing
  keys().Type("\x1b");
  EXPECT_THROW(RunCommandPractice(t), TutorRestart);
  EXPECT_FALSE(pc.pc.hardware.MotorA());
  EXPECT_FALSE(pc.pc.hardware.MotorB());
}

}  // namespace
}  // namespace kavelo::testing
