// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The task screens as a learner meets them from the main menu's W, over the shipped course
// with a small task file of two tasks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/keys.h"
#include "tests/support/shipped_course.h"
#include "tests/support/tutor_fixture.h"

namespace kavelo::testing {
namespace {

// ScratchFolder comes first among the bases because its folder must exist before TutorFixture is
// given the path.
class TaskScreens : public ScratchFolder, public TutorFixture {
 protected:
  TaskScreens() : TutorFixture(dir.path()) {
    CopyShippedCourse(dir);
    // Written after the shipped files are copied, so that these lines are the ones that stand. The
    // first task protects the whole of A and starts with an empty B; the second has no DYSK_B line
    // and so takes the default.
    dir.WriteLines("ZADANIA.TXT", {"NUMER Zadanie {n} z {m}",
                                   "KLAWISZE klawisze",
                                   "RADA_NAGLOWEK Rada:",
                                   "WZOR_NAGLOWEK Wzor:",
                                   "UDANE Udalo sie",
                                   "DALEJ Enter dalej",
                                   "STRATA strata 1",
                                   "STRATA_DALEJ klawisz",
                                   "PODSUMOWANIE Koniec",
                                   "PODSUMOWANIE sam {w} rada {r} wzor {p}",
                                   "",
                                   "ZADANIE Pierwsze",
                                   "TRESC skopiuj",
                                   "DYSK_B PUSTA",
                                   "CEL JEST B:LIST.TXT",
                                   "CHRON A:*.*",
                                   "RADA rada pierwsza",
                                   "WZOR COPY LIST.TXT B:",
                                   "BRAWO brawo pierwsze",
                                   "",
                                   "ZADANIE Drugie",
                                   "TRESC naped",
                                   "CEL NAPED B",
                                   "RADA rada druga",
                                   "WZOR B:",
                                   "BRAWO brawo drugie"});
  }
  // From the title: the menu, W, then the keys; runs until the script is used up.
  void Play(const std::vector<std::string>& keys) {
    // Each Play is a new session from the title, not a continuation. A test that calls it twice
    // repeats the earlier keys to get back to the same place, and its checks see the last session.
    t.st = TutorState{};
    keys_.Extended(kScanF3);
    keys_.Type("w");
    for (const auto& k : keys) {
      // An extended key is two characters, the first of them zero, and must go in as one key;
      // other strings are typed character by character.
      if (k.size() == 2 && k[0] == 0) {
        keys_.Key(k);
      } else {
        keys_.Type(k);
      }
    }
    // The session has no end of its own here: it runs until the program asks for a key the script
    // does not have, and the screen and state at that wait are what the tests check.
    EXPECT_THROW(RunTutor(t), ScriptEnded);
  }
  bool ScreenHas(const std::string& text) const {
    for (int r = 1; r <= 25; ++r) {
      if (Row(r).find(text) != std::string::npos) return true;
    }
    return false;
  }
  int FilesOn(int drive) const {
    const auto& d = t.st.sim.Disks[static_cast<std::size_t>(drive)];
    return static_cast<int>(std::count_if(d.begin(), d.end(), [](auto& l) { return !l.empty(); }));
  }
  HeadlessFrontend& keys_ = keys();
};

const std::string kF1 = ExtendedKey(kScanF1), kF3 = ExtendedKey(kScanF3),
                  kF10 = ExtendedKey(kScanF10);

// The panes share the 80 columns: the left one ends before the divider in column 41, and the
// task's text starts in column 43. 186 is the double vertical line of the PC character set.
TEST_F(TaskScreens, WOpensTheFirstTaskOnTheSplitScreen) {
  Play({});
  EXPECT_EQ(Row(1, 1, 2), "A>");
  EXPECT_EQ(con().CharAt(5, 41), 186);  // the divider
  // The blank after the 2 shows that nothing else follows the filled-in {n} and {m}.
  EXPECT_EQ(Row(2, 43, 56), "Zadanie 1 z 2 ");
  EXPECT_EQ(Row(3, 43, 50), "Pierwsze");
  EXPECT_EQ(Row(5, 43, 49), "skopiuj");
  EXPECT_EQ(Row(12, 43, 51), "klawisze ");
  EXPECT_EQ(FilesOn(0), 26);
  EXPECT_EQ(FilesOn(1), 0);  // DYSK_B PUSTA
}

TEST_F(TaskScreens, TheGoalReachedShowsTheSuccessPlaysATuneAndEnterGoesOn) {
  Play({"copy list.txt b:\r"});
  EXPECT_TRUE(ScreenHas("Udalo sie"));
  EXPECT_TRUE(ScreenHas("brawo pierwsze"));
  EXPECT_TRUE(ScreenHas("Enter dalej"));
  EXPECT_GE(pc.speaker.entries.size(), 5u);  // the tune, not a beep
}

// The first session stops in the second task, where B has the 26 files of A. The second goes one
// key further: F10 returns to the first task and sets its start anew, so B is empty although
// LIST.TXT had been copied there.
TEST_F(TaskScreens, EnterLeadsToTheNextTaskAndF10BackToAFreshStart) {
  Play({"copy list.txt b:\r", "\r"});
  EXPECT_EQ(Row(2, 43, 55), "Zadanie 2 z 2");
  EXPECT_EQ(FilesOn(1), 26);  // DYSK_B DANE by default
  Play({"copy list.txt b:\r", "\r", kF10});
  EXPECT_EQ(Row(2, 43, 55), "Zadanie 1 z 2");
  EXPECT_EQ(FilesOn(1), 0);
  EXPECT_FALSE(ScreenHas("Udalo sie"));
}

// There is no earlier task to go back to, so F10 sets the same one up again, diskettes and left
// pane included.
TEST_F(TaskScreens, F10OnTheFirstTaskStartsItAgain) {
  Play({"copy notatki.txt b:\r"});
  EXPECT_EQ(FilesOn(1), 1);
  Play({"copy notatki.txt b:\r", kF10});
  EXPECT_EQ(Row(2, 43, 55), "Zadanie 1 z 2");
  EXPECT_EQ(FilesOn(1), 0);
  EXPECT_EQ(Row(1, 1, 3), "A> ");
}

// F1 works in two steps, first the hint and then the commands, both from row 15 of the right pane.
// The second step depends on the hint still being on the screen.
TEST_F(TaskScreens, F1ShowsTheHintThenTheModelCommands) {
  Play({kF1});
  EXPECT_EQ(Row(15, 43, 47), "Rada:");
  EXPECT_EQ(Row(16, 43, 56), "rada pierwsza ");
  Play({kF1, kF1});
  EXPECT_EQ(Row(15, 43, 47), "Wzor:");
  EXPECT_EQ(Row(16, 43, 58), "COPY LIST.TXT B:");
  // The model is there to be read: the learner still has to type it.
  EXPECT_TRUE(t.st.InputLine.empty());  // shown, not typed
  // An explanation covered the hint: F1 brings the hint back, the commands need one more.
  Play({kF1, "x\r", kF1});
  EXPECT_EQ(Row(15, 43, 47), "Rada:");
  Play({kF1, "x\r", kF1, kF1});
  EXPECT_EQ(Row(15, 43, 47), "Wzor:");
}

TEST_F(TaskScreens, F3BringsBackTheLastLineToEditAndSend) {
  Play({"copy list.txt\r", kF3});
  EXPECT_FALSE(ScreenHas("Udalo sie"));
  const int row = con().CursorRow();
  EXPECT_EQ(Row(row, 1, 15), "A>copy list.txt");
  // "A>" and the 13 characters of "copy list.txt" fill columns 1 to 15, so typing goes on in
  // column 16.
  EXPECT_EQ(con().CursorCol(), 16);
  // Only " b:" is added to the recalled line, and the result solves the task, so the whole line is
  // sent and not just the new part.
  Play({"copy list.txt\r", kF3, " b:\r"});
  EXPECT_TRUE(ScreenHas("brawo pierwsze"));
}

// The y confirms the erasure, which takes the files protected by CHRON A:*.*. The explanation
// waits for a key; after the blank at the end of the second session both diskettes are back at the
// task's start.
TEST_F(TaskScreens, DestroyingAProtectedFileExplainsAndRestoresTheStart) {
  Play({"erase *.*\r", "y"});
  EXPECT_TRUE(ScreenHas("strata 1"));
  EXPECT_TRUE(ScreenHas("klawisz"));
  Play({"copy list.txt b:\r", kF10, "erase *.*\r", "y", " "});
  EXPECT_EQ(FilesOn(0), 26);
  EXPECT_EQ(FilesOn(1), 0);
  EXPECT_EQ(Row(1, 1, 3), "A> ");
  EXPECT_FALSE(ScreenHas("strata 1"));
}

// A key typed while the command still ran (the Enter a DOS user types after Y, a second
// Enter) must not take away the loss's explanation or the success text before it is read.
TEST_F(TaskScreens, KeysTypedAheadDoNotSkipTheOutcomeOfACommand) {
  // typed is sent the ordinary way; ahead holds the keys that are already waiting while the
  // command runs; shown is the text that must survive them.
  struct Case {
    const char* typed;
    const char* ahead;
    const char* shown;
  };
  // In the first case the y is still needed to confirm the erasure and the Enter after it is
  // surplus. In the others the first Enter sends the line and the rest is surplus.
  for (const Case& c :
       {Case{"erase *.*\r", "y\r", "strata 1"}, Case{"copy list.txt b:", "\r\r", "brawo pierwsze"},
        Case{"copy list.txt b:", "\r \r", "brawo pierwsze"}}) {
    // Repeats the opening of Play because its last keys must go through TypeAhead, which Play does
    // not use.
    t.st = TutorState{};
    keys_.Extended(kScanF3);
    keys_.Type("w");
    keys_.Type(c.typed);
    keys_.TypeAhead(c.ahead);
    EXPECT_THROW(RunTutor(t), ScriptEnded);
    EXPECT_TRUE(ScreenHas(c.shown)) << c.typed;
    // A surplus Enter taken as the answer to the success text would have led on to task 2.
    EXPECT_TRUE(ScreenHas("Zadanie 1 z 2")) << c.typed;
  }
  // A key pressed once the text is there still counts.
  Play({"erase *.*\r", "y", " "});
  EXPECT_FALSE(ScreenHas("strata 1"));
}

// A task counts once, under the strongest help used. In the first session task 1 needs none and
// task 2 shows the commands: sam 1, wzor 1. In the second, F1 is also pressed twice, but the
// explanation of "x" lies between, so the second press just repeats the hint: rada 1, wzor 0.
TEST_F(TaskScreens, TheSummaryCountsHowEachTaskWasDoneThenTheTitleComesBack) {
  Play({"copy list.txt b:\r", "\r", kF1, kF1, "b:\r", "\r"});
  EXPECT_EQ(Row(4, 5, 10), "Koniec");
  EXPECT_EQ(Row(5, 5, 25), "sam 1 rada 0 wzor 1  ");
  Play({"copy list.txt b:\r", "\r", kF1, "x\r", kF1, "b:\r", "\r"});
  EXPECT_EQ(Row(5, 5, 25), "sam 1 rada 1 wzor 0  ");
  // The extra x leaves the summary, as it waits for a key.
  Play({"copy list.txt b:\r", "\r", kF1, "b:\r", "\r", "x"});
  EXPECT_TRUE(ScreenHas(t.st.LessonIndex[entry::kTitlePrompt]));
}

// Esc comes after a half-typed line that was not sent, so leaving does not depend on an empty
// prompt.
TEST_F(TaskScreens, EscInATaskGoesToTheTitle) {
  Play({"dir", "\x1b"});
  EXPECT_TRUE(ScreenHas(t.st.LessonIndex[entry::kTitlePrompt]));
}

}  // namespace
}  // namespace kavelo::testing
