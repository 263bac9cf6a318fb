// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/lessons/lesson_player.h"

#include <filesystem>
#include <map>
#include <vector>

#include "console/keys.h"
#include "console/run_time_error.h"
#include "course/shell/frames.h"
#include "course/shell/lesson_index.h"
#include "tests/course/lessons/lesson_fixture.h"

namespace kavelo::testing {
namespace {

constexpr int kLessons = 21;

// The keys that take each lesson to its end at once: any key under the computer picture,
// Enter in the waits, the typing practices and the markers, the right answer in lesson F,
// and the space bar that leaves the road game after lesson O.
void TypeEveryLesson(HeadlessFrontend& keys, int from = 1, int to = kLessons) {
  for (int n = from; n <= to; ++n) {
    if (n <= 3) {
      keys.Type("x");
    } else if (n == 5) {
      keys.Type("ab\r");
    } else if (n == 6) {
      keys.Extended(kScanLeft);
      keys.Type("s\r");
    } else if (n == 15) {
      keys.Type("\r ");
    } else {
      keys.Type("\r");
    }
  }
}

// Where a presented screen shows the first line of a lesson: rows 18 (under the picture)
// or 2 (above it), from column 4.
struct Shown {
  int lesson = 0;
  int row = 0;
  int attr = 0;
  bool operator==(const Shown&) const = default;
};

class ShippedLessonsTest : public LessonTest {
 protected:
  ShippedLessonsTest() : lessons(FileLines(KAVELO_DISK_DIR, "LEKCJE.TXT")) {}

  Shown Find(const Screen& s) const {
    for (int n = 1; n <= kLessons; ++n) {
      const std::string& first = lessons[static_cast<std::size_t>(7 * n - 7)];
      for (int row : {18, 2}) {
        if (RowStartsWith(s, row, 4, first)) return {n, row, s.at(row, 4).attr};
      }
    }
    return {};
  }
  // The lessons the presented screens showed, in order, each time it came up.
  std::vector<Shown> Sequence() const {
    std::vector<Shown> seq;
    for (const Screen& s : pc.frontend.Frames()) {
      const Shown sh = Find(s);
      if (sh.lesson != 0 && (seq.empty() || seq.back().lesson != sh.lesson)) seq.push_back(sh);
    }
    return seq;
  }
  std::vector<int> Numbers() const {
    std::vector<int> v;
    for (const auto& s : Sequence()) v.push_back(s.lesson);
    return v;
  }
  bool AtTitle() const {
    return RowStartsWith(pc.frontend.Last(), 25, 28, t.st.LessonIndex[entry::kTitlePrompt]);
  }

  std::vector<std::string> lessons;
};

// An empty or short keyboard picture cannot take the keypad arrows: the message names the
// picture and the line that is too short.
TEST(KeyboardPictureTest, ABrokenPictureIsNamedInTheMessage) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    const char* line;
  } cases[] = {
      {"empty", {}, "Illegal function call: KLAWIAT.PIC (line 12 shorter than 65)"},
      {"line 9 short",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", std::string(70, '-')},
       "Illegal function call: KLAWIAT.PIC (line 9 shorter than 69)"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.Write("KLAWIAT.PIC", DiskFile(c.lines));
    dir.WriteLines("P.PIC", {"p"});
    dir.WriteLines("L.TXT", {"l"});
    TestPc pc(dir.path());
    Tutor t{pc.pc, CourseActivities()};
    t.st.LessonIndex[entry::kLessonTexts] = "L.TXT";
    t.st.LessonIndex[entry::kComputerPicture1] = t.st.LessonIndex[entry::kComputerPicture2] =
        "P.PIC";
    t.st.LessonIndex[entry::kKeyboardPicture] = "KLAWIAT.PIC";
    std::string line;
    try {
      LoadLessonPictures(t);
    } catch (const RunTimeError& e) {
      line = e.Line();
    }
    EXPECT_EQ(line, c.line) << c.what;
  }
}

TEST_F(ShippedLessonsTest, TitleF1PlaysAllLessonsWithAlternatingHalvesAndTheirColours) {
  ASSERT_EQ(lessons.size(), 147u);
  const auto keyboard = FileLines(KAVELO_DISK_DIR, "KLAWIAT.PIC");
  const auto playfield = FileLines(KAVELO_DISK_DIR, "GRA.DAT");
  pc.frontend.Extended(kScanF1);
  TypeEveryLesson(pc.frontend);
  EXPECT_THROW(RunTutor(t), ScriptEnded);
  EXPECT_TRUE(pc.frontend.ScriptDone());
  EXPECT_TRUE(AtTitle());

  // Text row (and so the picture's place) and colour of each lesson, A to U.
  const std::map<int, std::pair<int, int>> want = {
      {1, {18, 11}}, {2, {18, 12}},  {3, {18, 13}}, {4, {18, 15}},  {5, {2, 13}},  {6, {18, 14}},
      {7, {2, 13}},  {8, {18, 14}},  {9, {2, 13}},  {10, {18, 13}}, {11, {2, 12}}, {12, {18, 13}},
      {13, {2, 12}}, {14, {18, 13}}, {15, {2, 11}}, {16, {18, 12}}, {17, {2, 11}}, {18, {18, 12}},
      {19, {2, 11}}, {20, {18, 11}}, {21, {2, 10}}};
  const std::vector<Shown> seq = Sequence();
  ASSERT_EQ(seq.size(), 21u) << "lessons shown out of order or missing";
  for (const Shown& s : seq) {
    EXPECT_EQ(s.row, want.at(s.lesson).first) << "lesson " << s.lesson;
    EXPECT_EQ(s.attr, want.at(s.lesson).second) << "lesson " << s.lesson;
  }

  // Every keyboard lesson has the picture above or below its text; the road game's
  // playfield comes between lessons O and P.
  bool gameSeen = false, pSeen = false;
  for (const Screen& s : pc.frontend.Frames()) {
    const Shown sh = Find(s);
    if (RowStartsWith(s, 1, 1, playfield[13]) && RowStartsWith(s, 2, 1, playfield[14])) {
      EXPECT_FALSE(pSeen) << "the game came after lesson P";
      gameSeen = true;
    }
    if (sh.lesson == 16) pSeen = true;
    if (sh.lesson >= 4) {
      EXPECT_TRUE(RowStartsWith(s, sh.row == 18 ? 2 : 9, 4, keyboard[0])) << "lesson " << sh.lesson;
      EXPECT_EQ(s.at(sh.row == 18 ? 2 : 9, 6).attr, 0x20) << "picture colour, lesson " << sh.lesson;
    }
    if (sh.lesson == 16) {
      EXPECT_TRUE(gameSeen) << "lesson P before the game";
    }
  }
  EXPECT_TRUE(gameSeen);
}

// F10 steps back one lesson and ends the wait it was pressed in; in lesson A it plays A again.
struct StepBackCase {
  const char* name;
  bool fromTitle;
  const char* letter;  // the menu key, unless from the title
  int stepBackIn;      // the lesson (as its turn in the order shown) where F10 is pressed
  std::vector<int> shown;
};
// The case's name where a test prints its parameter (the ctest list, a failure).
void PrintTo(const StepBackCase& c, std::ostream* os) {
  *os << c.name;
}

class StepBackTest : public ShippedLessonsTest,
                     public ::testing::WithParamInterface<StepBackCase> {};

TEST_P(StepBackTest, F10PlaysTheLessonBefore) {
  const StepBackCase& c = GetParam();
  pc.frontend.Extended(c.fromTitle ? kScanF1 : kScanF3);
  if (!c.fromTitle) Type(c.letter);
  for (std::size_t i = 0; i < c.shown.size(); ++i) {
    const int n = c.shown[i];
    if (static_cast<int>(i) + 1 == c.stepBackIn) {
      pc.frontend.Extended(kScanF10);
    } else if (i + 1 < c.shown.size() || !c.fromTitle) {
      TypeEveryLesson(pc.frontend, n, n);
    }
  }
  if (c.fromTitle) pc.frontend.Key("\x1b");
  EXPECT_THROW(RunTutor(t), ScriptEnded);
  EXPECT_EQ(Numbers(), c.shown);
  EXPECT_TRUE(AtTitle());
  // A computer lesson after a keyboard lesson stands on the computer picture again.
  const auto computer = FileLines(KAVELO_DISK_DIR, "KOMP1.PIC");
  for (const Screen& s : pc.frontend.Frames()) {
    if (const int n = Find(s).lesson; n >= 1 && n <= 3) {
      EXPECT_TRUE(RowStartsWith(s, 4, 6, computer[0])) << "lesson " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lessons, StepBackTest,
                         ::testing::Values(StepBackCase{"MenuB", false, "b", 1, {2, 1}},
                                           StepBackCase{"MenuF", false, "f", 1, {6, 5}},
                                           StepBackCase{"MenuL", false, "l", 1, {12, 11}},
                                           StepBackCase{"RunD", true, "", 4, {1, 2, 3, 4, 3, 4}}),
                         [](const ::testing::TestParamInfo<StepBackCase>& p) {
                           return std::string(p.param.name);
                         });

// Shown twice in a row, lesson A looks the same: the second key shows that it was played again.
TEST_F(ShippedLessonsTest, F10InLessonAFromTheMenuPlaysItAgain) {
  LoadIndex();
  t.st.StepNumber = 1;
  Press(kScanF10);
  Type("x");
  PlayChosenLesson(t);
  EXPECT_TRUE(pc.frontend.ScriptDone());
  EXPECT_EQ(t.st.StepNumber, 1);
  EXPECT_EQ(t.st.KeyCode, 0);
}

TEST_F(ShippedLessonsTest, ALessonFromTheMenuStartsOnAFreshBackdropAndEndsAtTheTitle) {
  pc.frontend.Extended(kScanF3);
  Type("e");
  TypeEveryLesson(pc.frontend, 5, 5);
  EXPECT_THROW(RunTutor(t), ScriptEnded);
  const std::vector<Shown> seq = Sequence();
  ASSERT_EQ(seq.size(), 1u);
  EXPECT_EQ(seq[0], (Shown{5, 18, 14}));
  EXPECT_TRUE(AtTitle());
}

TEST_F(ShippedLessonsTest, MenuVPlaysTheGameUntilTheSpaceBarThenTheTitleComesBack) {
  const auto playfield = FileLines(KAVELO_DISK_DIR, "GRA.DAT");
  pc.frontend.Extended(kScanF3);
  Type("v\x1b ");
  EXPECT_THROW(RunTutor(t), ScriptEnded);
  bool gameSeen = false;
  for (const Screen& s : pc.frontend.Frames())
    gameSeen = gameSeen || RowStartsWith(s, 3, 1, playfield[15]);
  EXPECT_TRUE(gameSeen);
  EXPECT_TRUE(AtTitle());
}

// A run in a copy of the course: between lessons the test marks a cell outside the frame
// (any backdrop's DrawFrame clears it) and, after lesson A, replaces the lesson text file
// (a lesson that reopens it shows the new text).
class LessonRunTest : protected ShippedCourseCopy, public LessonTest {
 protected:
  LessonRunTest() : LessonTest(dir.path()) {}
  void SetUp() override { LoadIndex(); }
  void ReplaceLessonTexts() {
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    for (const auto& l : FileLines(dir.path(), "LEKCJE.TXT"))
      lines.push_back("NOWE " + l.substr(0, 60));
    dir.Write("LEKCJE.NEW", DiskFile(lines));
    fs::rename(fs::path(dir.path()) / "LEKCJE.NEW", fs::path(dir.path()) / "LEKCJE.TXT");
  }
};

TEST_F(LessonRunTest, BackdropsAreDrawnOnceAndTheTextFileStaysOpenUntilTheGame) {
  LoadLessonPictures(t);
  std::vector<int> cleared;
  for (int n = 1; n <= kLessons; ++n) {
    t.st.StepNumber = n;
    pc.con().Locate(1, 1);
    pc.con().Print("#");
    TypeEveryLesson(pc.frontend, n, n);
    PlayLesson(t);
    if (pc.con().CharAt(1, 1) != '#') cleared.push_back(n);
    if (n == 1) ReplaceLessonTexts();
    // Lessons B to O read on in the file opened before the change; P reopens it.
    if (n == 2 || n == 14 || n == 16) {
      EXPECT_EQ(RowStartsWith(pc.frontend.Last(), 18, 4, "NOWE "), n == 16) << "lesson " << n;
    }
  }
  // The computer picture before A, the keyboard before D, the game after O, then P again.
  EXPECT_EQ(cleared, (std::vector<int>{1, 4, 15, 16}));
  EXPECT_EQ(t.st.Backdrop, kKeyboardBackdrop);
}

}  // namespace
}  // namespace kavelo::testing
