// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/lessons/lesson_exercises.h"

#include "console/timing.h"
#include "course/shell/frames.h"
#include "tests/course/lessons/lesson_fixture.h"

namespace kavelo::testing {
namespace {

class ExerciseTest : public LessonTest {
 protected:
  ExerciseTest() {
    t.st.RightMargin = 78;
    t.st.LessonIndex[entry::kLessonFPrompt] = "Twoja odpowiedz: X";  // the "X" in column 21
    t.st.LessonIndex[entry::kLessonFRight] = "DOBRZE";
    t.st.LessonIndex[entry::kLessonFAgain] = "ZLE";
    t.st.LessonIndex[entry::kLessonFHint] = "PODPOWIEDZ";
    t.st.KeyLabels = "nic";  // painting back finds nothing on an empty picture
    t.st.LabelFirstPos = 1;
    t.st.LabelLastPos = 74;
  }
  bool FrameShows(int row, int col, std::string_view text) const {
    for (const Screen& s : pc.frontend.Frames()) {
      if (RowStartsWith(s, row, col, text)) return true;
    }
    return false;
  }
};

struct AnswerCase {
  const char* name;
  std::vector<std::string> keys;
  int textHalf;
  bool right;  // "DOBRZE" on the message row
  bool hint;   // "PODPOWIEDZ" on the prompt row
  int failures;
  int stepNumber;  // after the exercise, from 6
};
// The case's name where a test prints its parameter (the ctest list, a failure).
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class EnterKeyExerciseTest : public ExerciseTest,
                             public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(EnterKeyExerciseTest, Answers) {
  const AnswerCase& c = GetParam();
  t.st.TextHalf = c.textHalf;
  t.st.StepNumber = 6;
  for (const auto& k : c.keys) pc.frontend.Key(k);
  const Nanos start = pc.clock.Now();
  EnterKeyExercise(t);
  EXPECT_TRUE(pc.frontend.ScriptDone());
  const int prompt = 23 - 16 * c.textHalf, message = prompt + 1;
  EXPECT_TRUE(FrameShows(prompt, 4, "Twoja odpowiedz: X"));
  EXPECT_EQ(RowStartsWith(pc.con().screen(), message, 35, "DOBRZE"), c.right);
  EXPECT_EQ(RowStartsWith(pc.con().screen(), prompt, 4, "PODPOWIEDZ"), c.hint);
  EXPECT_EQ(t.st.lesson.ExerciseFailures, c.failures);
  EXPECT_EQ(t.st.StepNumber, c.stepNumber);
  // A verdict (right, or the third wrong answer) is followed by a pause of 1000 units.
  const bool verdict = c.right || c.failures >= 3;
  EXPECT_EQ(pc.clock.Now() - start >= 1000 * timing::kDelayUnit, verdict);
  if (c.failures > 0 && c.failures < 3) {
    EXPECT_TRUE(FrameShows(message, 35, "ZLE"));
  }
}

const std::string kLeft = ExtendedKey(kScanLeft), kF1 = ExtendedKey(kScanF1),
                  kF5 = ExtendedKey(kScanF5), kF10 = ExtendedKey(kScanF10);

INSTANTIATE_TEST_SUITE_P(
    LessonF, EnterKeyExerciseTest,
    ::testing::Values(
        AnswerCase{"LeftThenS", {kLeft, "s", "\r"}, 0, true, false, 0, 6},
        AnswerCase{"BackspaceThenCapitalS", {"\b", "S", "\r"}, 0, true, false, 0, 6},
        AnswerCase{
            "TheWholeWord", {"\b", "s", "p", "a", "c", "j", "a", "\r"}, 0, true, false, 0, 6},
        AnswerCase{"SAfterTheX", {"s", "\r", kLeft, "s", "\r"}, 0, true, false, 1, 6},
        AnswerCase{"ThreeWrongEnds", {"\r", "\r", "\r"}, 0, false, false, 3, 6},
        AnswerCase{"OtherFunctionKeyIsWrong", {kF5, kLeft, "s", "\r"}, 0, true, false, 1, 6},
        AnswerCase{"F1HintCountsAsRight", {kF1}, 0, true, true, 0, 6},
        AnswerCase{"F10HintThenBack", {kF10}, 0, false, true, 0, 4},
        AnswerCase{"AboveThePicture", {kLeft, "s", "\r"}, 1, true, false, 0, 6}),
    [](const ::testing::TestParamInfo<AnswerCase>& p) { return std::string(p.param.name); });

TEST_F(ExerciseTest, WrongAnswersCountUntilTheRestart) {
  t.st.lesson.ExerciseFailures = 2;
  Type("\r");
  EnterKeyExercise(t);
  EXPECT_TRUE(pc.frontend.ScriptDone());
  EXPECT_EQ(t.st.lesson.ExerciseFailures, 3);
}

// The marker runs on the frame's top line; each move polls one key, so a script of n keys
// makes exactly n moves.
class MarkerTest : public ExerciseTest {
 protected:
  MarkerTest() { DrawFrame(t); }
  // The face's column on row 1 of every presented screen that shows it.
  std::vector<int> FacePath() const {
    std::vector<int> path;
    for (const Screen& s : pc.frontend.Frames()) {
      for (int c = 1; c <= kCols; ++c) {
        if (s.at(1, c).ch == 2) path.push_back(c);
      }
    }
    return path;
  }
  Nanos Run(const std::vector<std::string>& keys) {
    for (const auto& k : keys) pc.frontend.Key(k);
    const Nanos start = pc.clock.Now();
    MovingMarker(t);
    EXPECT_TRUE(pc.frontend.ScriptDone());
    return pc.clock.Now() - start;
  }
};

TEST_F(MarkerTest, RunsBetweenColumns4And76AndLeavesTheFrameLine) {
  std::vector<std::string> keys(160, "a");
  keys.push_back("\r");
  Run(keys);
  // Each screen is shown at the pause of the next move: faces of moves 1 to 160.
  std::vector<int> want;
  for (int c = 7; c <= 76; ++c) want.push_back(c);
  for (int c = 75; c >= 4; --c) want.push_back(c);
  for (int c = 5; want.size() < 160; ++c) want.push_back(c);
  EXPECT_EQ(FacePath(), want);
  // Enter ends it at move 161 (left cell 22 + 1): three double lines where it stood.
  EXPECT_EQ(Row(1, 2, 79), RepeatChar(1, 201) + RepeatChar(76, 205) + RepeatChar(1, 187));
  EXPECT_EQ(Attr(1, 23), 0x60);
  const Screen& last = pc.frontend.Last();
  EXPECT_EQ(last.at(1, 22).ch, 2);
  EXPECT_EQ(last.at(1, 22).attr, 12);
  EXPECT_EQ(last.at(1, 21).attr, 0x60);
}

TEST_F(MarkerTest, FunctionKeysStopItAndOtherKeysDoNot) {
  for (int scan : {kScanF1, kScanF5, kScanF9}) {
    Run({"a", ExtendedKey(45), ExtendedKey(kScanLeft), ExtendedKey(kScanUp), ExtendedKey(scan)});
    EXPECT_EQ(t.st.lesson.FaceColumn, 10) << scan;  // five moves from column 5
  }
}

TEST_F(MarkerTest, AltSMakesItFastAndAltRSlowAgain) {
  const std::string altS = ExtendedKey(kScanAltS), altR = ExtendedKey(kScanAltR);
  std::vector<std::string> slow(20, "a"), fast(20, "a"), again(20, "a");
  slow.push_back("\r");
  fast[0] = altS;
  fast.push_back("\r");
  again[0] = altS;
  again[1] = altR;
  again.push_back("\r");
  const Nanos tSlow = Run(slow), tFast = Run(fast), tAgain = Run(again);
  // The pause comes before the key is read: Alt+S takes effect from the second of the 21
  // moves, Alt+R (read at the second) from the third.
  const Nanos slowPause = 8 * timing::kDelayUnit;
  EXPECT_EQ(tSlow - tFast, 20 * slowPause);
  EXPECT_EQ(tSlow - tAgain, 1 * slowPause);
  EXPECT_EQ(t.st.lesson.FaceSpeed, 8);
}

}  // namespace
}  // namespace kavelo::testing
