// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/shell/tutor.h"

#include <type_traits>

#include "console/keys.h"
#include "console/run_time_error.h"
#include "console/timing.h"
#include "course/shell/key_input.h"
#include "course/shell/lesson_files.h"
#include "tests/course/shell/shell_fixture.h"

namespace kavelo::testing {
namespace {

// A tutor without its activities would throw from the menu: none can be made.
static_assert(!std::is_constructible_v<Tutor, Pc&>);

// The tutor over the fixture course, with activities that only note that they ran.
class TutorTest : public ShellTest {
 protected:
  TutorTest() {
    WriteCourse(dir);
    t.activities.chapter = [this](Tutor&, int key) { Note("chapter " + std::to_string(key)); };
    t.activities.dosSimulator = [this](Tutor&) { Note("simulator"); };
    t.activities.lesson = [this](Tutor& tt) { Note("lesson " + std::to_string(tt.st.StepNumber)); };
    t.activities.exercise = [this](Tutor&) { Note("exercise"); };
    t.activities.tasks = [this](Tutor&) { Note("tasks"); };
    t.activities.allLessons = [this](Tutor&) { Note("all lessons"); };
    t.activities.chapterTour = [this](Tutor&) { Note("chapter tour"); };
  }
  void Note(const std::string& what) { log.push_back(what); }
  // Runs the tutor until the script is used up and it waits for a key.
  void RunUntilIdle() { EXPECT_THROW(RunTutor(t), ScriptEnded); }
  bool OnTitle() {
    return Row(25, 28, 27 + static_cast<int>(kPrompt.size())) == kPrompt &&
           Row(3, 18, 24) == "obraz 1";
  }
  bool OnMenu() { return Row(3, 4, 9) == "menu 1" && Row(22, 4, 10) == "menu 20"; }

  std::vector<std::string> log;
};

TEST_F(TutorTest, TitleScreenShowsItsTextsInTheFrame) {
  RunUntilIdle();
  EXPECT_EQ(con().CharAt(3, 1), 201);
  EXPECT_EQ(con().CharAt(25, 79), 188);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(Row(i + 2, 18, 24 + (i >= 10)), "obraz " + std::to_string(i));
    EXPECT_EQ(Attr(i + 2, 18), 2);
  }
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Row(i + 3, 47, 53), "tytul " + std::to_string(i));
    EXPECT_EQ(Attr(i + 3, 47), 12);
  }
  for (int i = 4; i <= 9; ++i) {
    EXPECT_EQ(Row(i + 14, 20, 26), "tytul " + std::to_string(i));
    EXPECT_EQ(Attr(i + 14, 20), 9);
  }
  EXPECT_TRUE(OnTitle());
  EXPECT_EQ(Attr(25, 28), 10);  // light green on the background left by the text
  EXPECT_FALSE(con().CursorVisible());
  EXPECT_EQ(t.st.LessonIndex[entry::kUnshown2], "wpis 77");
  EXPECT_EQ(t.st.RightMargin, 78);
  EXPECT_FALSE(pc.pc.file.IsOpen());
  EXPECT_TRUE(log.empty());
}

TEST_F(TutorTest, TitleKeys) {
  const struct {
    const char* name;
    std::vector<std::string> keys;
    std::vector<std::string> log;
    bool menu;
  } cases[] = {
      {"F1", {ExtendedKey(kScanF1)}, {"all lessons"}, false},
      {"F2", {ExtendedKey(kScanF2)}, {"chapter tour"}, false},
      {"F3", {ExtendedKey(kScanF3)}, {}, true},
      {"letters, Enter", {"a", "F", "\r", " "}, {}, false},
      {"other extended keys",
       {ExtendedKey(kScanF9), ExtendedKey(kScanUp), ExtendedKey(kScanF10)},
       {},
       false},
      {"F1 after others",
       {"x", ExtendedKey(kScanF5), ExtendedKey(kScanF1)},
       {"all lessons"},
       false},
  };
  for (const auto& c : cases) {
    log.clear();
    for (const auto& k : c.keys) keys().Key(k);
    RunUntilIdle();
    EXPECT_EQ(log, c.log) << c.name;
    EXPECT_EQ(OnMenu(), c.menu) << c.name;
    EXPECT_EQ(OnTitle(), !c.menu) << c.name;
  }
}

TEST_F(TutorTest, F4ShowsTheFarewellAndEnds) {
  keys().Extended(kScanF4);
  keys().Type("x");  // never read: the pause does not take keys
  RunTutor(t);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(Row(i + 1, 14, 22 + (i >= 10)), "koniec1 " + std::to_string(i));
    EXPECT_EQ(Attr(i + 1, 14), 12);
  }
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(Row(i + 15, 4, 12), "koniec2 " + std::to_string(i));
    EXPECT_EQ(Attr(i + 15, 4), 11);
  }
  EXPECT_EQ(con().CharAt(3, 1), 201);
  EXPECT_GE(pc.clock.Now(), 6000 * timing::kDelayUnit);
  EXPECT_LT(pc.clock.Now(), 6000 * timing::kDelayUnit + kSecond);
  EXPECT_EQ(keys().Last(), con().screen());  // shown during the pause
  EXPECT_FALSE(keys().ScriptDone());
  EXPECT_FALSE(pc.pc.file.IsOpen());
}

TEST_F(TutorTest, MenuShowsTwentyLinesInTwoColours) {
  keys().Extended(kScanF3);
  RunUntilIdle();
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(Row(i + 2, 4, 9 + (i >= 10)), "menu " + std::to_string(i));
    EXPECT_EQ(Attr(i + 2, 4), i <= 7 ? 13 : 11) << i;
  }
  EXPECT_EQ(con().CharAt(3, 1), 201);
  EXPECT_EQ(Row(23, 4, 10), std::string(7, ' '));
}

TEST_F(TutorTest, MenuKeys) {
  const std::vector<std::string> nothing = {"X",
                                            "z",
                                            "1",
                                            "\r",
                                            " ",
                                            "@",
                                            "[",
                                            "`",
                                            "{",
                                            Ch(161),
                                            ExtendedKey(kScanF9),
                                            ExtendedKey(kScanF10),
                                            ExtendedKey(kScanUp),
                                            ExtendedKey(kScanLeft)};
  std::vector<std::string> nothingThenC = nothing;
  nothingThenC.push_back("c");
  const struct {
    const char* name;
    std::vector<std::string> keys;
    std::vector<std::string> log;
  } cases[] = {
      {"a", {"a"}, {"lesson 1"}},
      {"b", {"b"}, {"lesson 2"}},
      {"B", {"B"}, {"lesson 2"}},
      {"u", {"u"}, {"lesson 21"}},
      {"U", {"U"}, {"lesson 21"}},
      {"v", {"v"}, {"exercise"}},
      {"V", {"V"}, {"exercise"}},
      {"w", {"w"}, {"tasks"}},
      {"W", {"W"}, {"tasks"}},
      {"F1", {ExtendedKey(kScanF1)}, {"chapter 59"}},
      {"F2", {ExtendedKey(kScanF2)}, {"simulator"}},
      {"F3", {ExtendedKey(kScanF3)}, {"chapter 61"}},
      {"F8", {ExtendedKey(kScanF8)}, {"chapter 66"}},
      {"keys that do nothing", nothing, {}},
      {"then c", nothingThenC, {"lesson 3"}},
  };
  for (const auto& c : cases) {
    log.clear();
    keys().Extended(kScanF3);
    for (const auto& k : c.keys) keys().Key(k);
    RunUntilIdle();
    EXPECT_EQ(log, c.log) << c.name;
    // After an activity the title comes back, not the menu.
    EXPECT_EQ(OnMenu(), c.log.empty()) << c.name;
    EXPECT_EQ(OnTitle(), !c.log.empty()) << c.name;
  }
}

TEST_F(TutorTest, EscOnTheTitleAndInTheMenuRestarts) {
  const struct {
    const char* name;
    std::vector<std::string> keys;
    int backdrop;
  } cases[] = {
      {"no Esc", {"a"}, 43},
      {"title", {"a", "\x1b"}, 0},
      {"menu", {ExtendedKey(kScanF3), "X", "\x1b"}, 0},
  };
  for (const auto& c : cases) {
    t.st = TutorState{};
    t.st.Backdrop = 43;  // a value only a restart resets
    for (const auto& k : c.keys) keys().Key(k);
    RunUntilIdle();
    EXPECT_EQ(t.st.Backdrop, c.backdrop) << c.name;
    EXPECT_TRUE(OnTitle()) << c.name;
    EXPECT_EQ(t.st.LessonIndex[entry::kTitlePicture], "TYTUL.PIC") << c.name;
  }
}

TEST_F(TutorTest, EscInsideAnActivityAbandonsItAndStartsAfresh) {
  t.activities.lesson = [this](Tutor& tt) {
    Note("lesson " + std::to_string(tt.st.StepNumber) + ", backdrop " +
         std::to_string(tt.st.Backdrop));
    tt.st.Backdrop = 43;
    tt.st.sim.PromptRow = 7;
    tt.st.LineStore[40] = "obraz";
    auto index = FixtureIndex();
    index[entry::kTitlePrompt] = "Nowy napis";
    WriteCourse(dir, index);
    tt.st.FileName = "MENU.TXT";
    OpenLessonFile(tt);
    ReadLessonLine(tt);
    tt.con.Locate(20, 10);
    EditLine(tt);
    Note("not reached");
  };
  keys().Extended(kScanF3);
  keys().Type("cab\x1b");
  keys().Extended(kScanF3);
  keys().Type("d");
  keys().Type("\x1b");
  RunUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"lesson 3, backdrop 0", "lesson 4, backdrop 0"}));
  // The index was read again: the title shows the new prompt.
  EXPECT_EQ(Row(25, 28, 37), "Nowy napis");
  EXPECT_EQ(t.st.LessonIndex[entry::kTitlePrompt], "Nowy napis");
  EXPECT_EQ(t.st.Backdrop, 0);
  EXPECT_EQ(t.st.sim.PromptRow, 0);
  EXPECT_EQ(t.st.LineStore[40], "");
  EXPECT_EQ(t.st.LinesRead, 0);
  EXPECT_EQ(t.st.InputLine, "");
}

TEST_F(TutorTest, RestartClosesTheOpenFile) {
  t.st.FileName = "MENU.TXT";
  OpenLessonFile(t);
  ReadLessonLine(t);
  EXPECT_THROW(RestartTutor(t), TutorRestart);
  EXPECT_FALSE(pc.pc.file.IsOpen());
}

TEST_F(TutorTest, KeysLeftByAnActivityAreDiscardedByTheStartUp) {
  t.activities.allLessons = [this](Tutor& tt) {
    Note("all lessons");
    if (log.size() > 1) return;  // a start-up that fails to flush must not loop for ever
    tt.con.PushKey(ExtendedKey(kScanF1));
    tt.con.PushKey("\x1b");
  };
  keys().Extended(kScanF1);
  RunUntilIdle();
  EXPECT_EQ(log, std::vector<std::string>{"all lessons"});
  EXPECT_TRUE(OnTitle());
}

// Keys typed ahead beyond the PC's 15 wait in the frontend: the discards of the start-up and
// the menu drop them too, so none of them is obeyed afterwards.
TEST_F(TutorTest, EveryKeyTypedAheadIsDiscardedNotOnlyTheBuffersFifteen) {
  const std::string letters(20, 'w');  // keys the menu ignores
  // Keys that come together at `at`, as a quick hand or a paste types them on the title.
  const auto together = [this](Nanos at, const std::vector<std::string>& ks) {
    for (const auto& k : ks) {
      if (k[0] == '\0') {
        keys().KeyAt(at, k);
      } else {
        for (const char c : k) keys().KeyAt(at, std::string(1, c));
      }
    }
  };
  const struct {
    const char* name;
    std::vector<std::string> ks;
    Nanos at;  // 0: typed before the tutor starts
    bool onMenu;
  } cases[] = {
      {"F3, twenty letters and c", {ExtendedKey(kScanF3), letters, "c"}, kSecond, true},
      {"F3, twenty letters and Esc", {ExtendedKey(kScanF3), letters, "\x1b"}, kSecond, true},
      {"thirty letters and F3 before the start",
       {letters, letters.substr(10), ExtendedKey(kScanF3)},
       0,
       false},
  };
  for (const auto& c : cases) {
    log.clear();
    t.st = TutorState{};
    t.st.Backdrop = 43;  // a value only a restart resets
    if (c.at == 0) {
      for (const auto& k : c.ks) k[0] == '\0' ? keys().KeyAhead(k) : keys().TypeAhead(k);
    } else {
      together(pc.clock.Now() + c.at, c.ks);
    }
    RunUntilIdle();
    EXPECT_EQ(log, std::vector<std::string>{}) << c.name;
    EXPECT_EQ(OnMenu(), c.onMenu) << c.name;
    EXPECT_EQ(OnTitle(), !c.onMenu) << c.name;
    EXPECT_EQ(t.st.Backdrop, 43) << c.name;  // no restart
  }
  // A key typed after the discard counts.
  log.clear();
  together(pc.clock.Now() + kSecond, {ExtendedKey(kScanF3), letters});
  keys().Type("c");
  RunUntilIdle();
  EXPECT_EQ(log, std::vector<std::string>{"lesson 3"});
}

TEST_F(TutorTest, AShortIndexRepeatsItsLastLine) {
  auto index = FixtureIndex();
  index.resize(70);
  WriteCourse(dir, index);
  RunUntilIdle();
  for (int i = 69; i <= 77; ++i) EXPECT_EQ(t.st.LessonIndex[i], "wpis 69") << i;
  EXPECT_TRUE(OnTitle());
}

// A broken course ends with the DOS message, the name being opened and, where the name
// itself says nothing, the line of the index that gave it.
TEST_F(TutorTest, ABrokenIndexEndsWithTheLineThatNamedTheFile) {
  std::string lfOnly;
  for (const auto& l : FixtureIndex()) lfOnly += l + "\n";
  // Read as lines of 255 characters: the title picture (entry 23) is the third and last one.
  ASSERT_GT(lfOnly.size(), 510u);
  ASSERT_LT(lfOnly.size(), 765u);
  std::string shownStart = lfOnly.substr(510, 21);
  for (char& c : shownStart) c = c == '\n' ? '?' : c;
  const struct {
    const char* what;
    std::string bytes;
    std::string line;
  } cases[] = {
      {"empty", "", "File not found: \"\" (I is empty)"},
      {"Ctrl-Z only", "\x1a", "File not found: \"\" (I is empty)"},
      {"LF line ends", lfOnly,
       "Bad file number: " + shownStart + "... (line 24 of I, past its end at line 3)"},
  };
  for (const auto& c : cases) {
    dir.Write("I", c.bytes);
    std::string line;
    try {
      RunTutor(t);
    } catch (const RunTimeError& e) {
      line = e.Line();
    }
    EXPECT_EQ(line, c.line) << c.what;
    pc.pc.file.CloseTextFile();
  }
}

}  // namespace
}  // namespace kavelo::testing
