// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The date and time checks as DOS makes them, the number reading beneath them, and the
// dialog's attempts, help key, automatic answer and F10 in the left pane.
#include "course/chapters/date_time.h"

#include <gtest/gtest.h>

#include <string>

#include "course/shell/frames.h"
#include "tests/course/chapters/chapter_fixture.h"

namespace kavelo::testing {
namespace {

struct Answer {
  const char* text;
  bool valid;
};
void PrintTo(const Answer& a, std::ostream* os) {
  *os << (*a.text ? a.text : "(empty)") << (a.valid ? " valid" : " invalid");
}

class DateCheck : public ::testing::TestWithParam<Answer> {};
class TimeCheck : public ::testing::TestWithParam<Answer> {};

// The dialog appends one blank to what was typed before it checks.
TEST_P(DateCheck, AsDosChecksIt) {
  EXPECT_EQ(DateIsValid(std::string(GetParam().text) + " "), GetParam().valid) << GetParam().text;
}
TEST_P(TimeCheck, AsDosChecksIt) {
  EXPECT_EQ(TimeIsValid(std::string(GetParam().text) + " "), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Answers, DateCheck,
                         ::testing::Values(Answer{"3-15-87", true}, Answer{"3/15/87", true},
                                           Answer{"3-15/87", true}, Answer{"2-31-87", true},
                                           Answer{"3 - 15 - 87", true}, Answer{"12-31-99", true},
                                           Answer{"1-1-80", true}, Answer{"0.5-1-80", true},
                                           Answer{"15-3-87", false}, Answer{"3-32-87", false},
                                           Answer{"3-15-1987", false}, Answer{"3-15-79", false},
                                           Answer{"3-15", false}, Answer{"3/15-87", false},
                                           Answer{"0-15-87", false}, Answer{"12.5-1-87", false},
                                           Answer{"", false}, Answer{"marzec", false}));

INSTANTIATE_TEST_SUITE_P(Answers, TimeCheck,
                         ::testing::Values(Answer{"13:45", true}, Answer{"0:00", true},
                                           Answer{"23:59:59.99", true}, Answer{":30", true},
                                           Answer{"12:", true}, Answer{"23.4:59", true},
                                           Answer{"24:00", false}, Answer{"12:60", false},
                                           Answer{"1245", false}, Answer{"-1:00", false},
                                           Answer{"23.5:00", false}, Answer{"12:59.5", false},
                                           Answer{"", false}));

// The dialog on the shipped texts, in a split screen, as chapter F1's date page runs it.
class DialogTest : public ShippedChapterTest {
 protected:
  DialogTest() {
    t.st.RightMargin = 40;  // as the simulator sets it
    DrawSplitScreen(t);
    t.con.SetColour(12, 0);
    t.con.Locate(5, 43);  // below the page's text
  }
  void Date() { t.st.sim.ExpectedCommand = t.st.LessonIndex[entry::kDateSample]; }
  void Time() { t.st.sim.ExpectedCommand = t.st.LessonIndex[entry::kTimeSample]; }
  std::string Left(int row) {
    std::string s = Row(row, 1, 39);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  const std::string& Index(int n) { return t.st.LessonIndex[static_cast<std::size_t>(n)]; }
  // The prompt with the answer typed after it.
  std::string Prompt(int n, const std::string& answer) {
    std::string s = Index(n) + answer;
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  void ExpectBackInTheRightPane() {
    EXPECT_EQ(t.con.CursorRow(), 5);
    EXPECT_EQ(t.con.CursorCol(), 43);
    EXPECT_EQ(t.con.CurrentAttr(), 12);
  }
};

TEST_F(DialogTest, TwoWrongDatesThenTheDialogAnswersItself) {
  Date();
  Type("15-3-87\r3-32-87\r");
  DateTimeDialog(t);
  EXPECT_TRUE(pc.frontend.ScriptDone());
  EXPECT_EQ(Left(1), Index(entry::kDateCurrent));
  EXPECT_EQ(Left(2), Prompt(entry::kDatePrompt, "15-3-87"));
  EXPECT_EQ(Left(3), "");
  EXPECT_EQ(Left(4), Index(entry::kDateError));
  EXPECT_EQ(Left(5), Prompt(entry::kDatePrompt, "3-32-87"));
  EXPECT_EQ(Left(7), Index(entry::kDateError));
  // Typed by the program.
  EXPECT_EQ(Left(8), Prompt(entry::kDatePrompt, Index(entry::kDateSample)));
  EXPECT_EQ(t.st.sim.PracticeErrors, 2);
  EXPECT_GT(t.st.sim.PromptRow, 8);
  ExpectBackInTheRightPane();
}

TEST_F(DialogTest, AWrongTimeIsAskedAgainBelowTheError) {
  Time();
  Type("24:00\r13:45\r");
  DateTimeDialog(t);
  EXPECT_EQ(Left(1), Index(entry::kTimeCurrent));
  EXPECT_EQ(Left(4), Index(entry::kTimeError));
  EXPECT_EQ(Left(5), Prompt(entry::kTimePrompt, "13:45"));
  EXPECT_EQ(t.st.sim.PracticeErrors, 1);
  EXPECT_EQ(t.st.sim.PromptRow, 6);
  ExpectBackInTheRightPane();
}

TEST_F(DialogTest, F1AnswersWithTheSampleAndEnterKeepsTheDate) {
  Date();
  Press(F(1));
  DateTimeDialog(t);
  EXPECT_EQ(Left(2), Prompt(entry::kDatePrompt, Index(entry::kDateSample)));
  EXPECT_EQ(t.st.sim.PracticeErrors, 0);
  EXPECT_EQ(t.st.sim.PromptRow, 3);

  Type("\r");
  DateTimeDialog(t);
  EXPECT_EQ(Left(4), Prompt(entry::kDatePrompt, ""));
  EXPECT_EQ(t.st.sim.PracticeErrors, 0);
  EXPECT_EQ(t.st.sim.PromptRow, 5);
}

// The sample replaces what was typed, from the start of the field: a full field followed by
// F1 must not write the sample on into the divider and the explanations.
TEST_F(DialogTest, F1WritesTheSampleOverAFullField) {
  for (const bool time : {false, true}) {
    DrawSplitScreen(t);
    t.con.Locate(5, 43);
    t.st.sim.PromptRow = 1;
    if (time) {
      Time();
    } else {
      Date();
    }
    Type(std::string(30, '7'));  // more than the field takes
    Press(F(1));
    DateTimeDialog(t);
    EXPECT_EQ(Left(2), Prompt(time ? 33 : 36, Index(time ? 30 : 29))) << time;
    EXPECT_EQ(pc.con().CharAt(2, 41), 186) << time;
    EXPECT_EQ(Row(2, 42, 79), std::string(38, ' ')) << time;
    EXPECT_EQ(t.st.sim.PracticeErrors, 0) << time;
    EXPECT_EQ(t.st.sim.PromptRow, 3) << time;
  }
}

// Backspace shortens the answer but not the screen: F1 blanks the whole field first.
TEST_F(DialogTest, F1BlanksTheWholeFieldAfterBackspace) {
  Time();
  Type("abcdefghij");
  for (int i = 0; i < 4; ++i) Press(ExtendedKey(kScanLeft));
  for (int i = 0; i < 4; ++i) Type("\b");
  Press(F(1));
  DateTimeDialog(t);
  EXPECT_EQ(Left(2), Prompt(33, Index(30)));
}

TEST_F(DialogTest, BlanksAloneAreChecked) {
  Date();
  Type("   \r");
  EXPECT_THROW(DateTimeDialog(t), ScriptEnded);  // asked again
  EXPECT_EQ(t.st.sim.PracticeErrors, 1);
  EXPECT_EQ(Left(4), Index(entry::kDateError));
}

TEST_F(DialogTest, F10LeavesAtOnce) {
  Date();
  t.st.StepNumber = 2;
  Type("3-1");
  Press(F(10));
  DateTimeDialog(t);
  EXPECT_EQ(t.st.StepNumber, 0);
  EXPECT_EQ(t.st.sim.PracticeErrors, 0);
  EXPECT_EQ(t.st.sim.PromptRow, 3);
  ExpectBackInTheRightPane();
}

// At the bottom of the left pane only the left pane scrolls: the explanations, the divider
// and the footer stay where they are.
TEST_F(DialogTest, AtTheBottomOnlyTheLeftPaneScrolls) {
  t.con.Locate(3, 43);
  t.con.Print("objasnienie");
  t.con.Locate(5, 43);
  const std::string footer = Row(25, 41, 79);
  t.st.sim.PromptRow = 24;
  Date();
  Type("3-15-87\r");
  DateTimeDialog(t);
  EXPECT_EQ(Row(3, 43, 53), "objasnienie");
  EXPECT_EQ(Row(25, 41, 79), footer);
  EXPECT_EQ(Left(23), Index(entry::kDateCurrent));
  EXPECT_EQ(Left(24), Prompt(entry::kDatePrompt, "3-15-87"));
  EXPECT_EQ(t.st.sim.PromptRow, 25);
}

}  // namespace
}  // namespace kavelo::testing
