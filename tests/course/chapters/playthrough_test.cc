// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Every chapter of the shipped course played as a learner who types exactly what the pages
// ask: each practice and dialog ends at its first attempt, nothing is ever explained or
// beeped, and the chapter returns when the script ends. Then the tour from the title screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "course/chapters/chapter_table.h"
#include "course/chapters/chapters.h"
#include "tests/course/chapters/chapter_fixture.h"

namespace kavelo::testing {
namespace {

struct Play {
  int key;
  std::string keys;  // Enter is "\r"
};

void PrintTo(const Play& p, std::ostream* os) {
  *os << "F" << chapters::FindChapter(p.key)->name;
}

// The keys a learner types, page by page, on the shipped course.
const std::vector<Play>& Plays() {
  static const std::vector<Play> plays = {
      {59, Enters(5) + "3-15-87\r" + "10:30\r" + Enters(2)},
      {61, Enters(6) + "B:\r" + "DIR A:*.DAT\r" + Enters(2)},
      // DIR /P waits for a key at its pause.
      {62, Enters(3) + "DIR\r" + "DIR /P\r\r" + Enters(1) + "DIR B:\r" + "DIR FORMAT.COM\r" +
               "DIR *.TXT\r" + Enters(1)},
      {63, Enters(5) + "COPY A:NOTATKI.TXT B:\r" + "COPY NOTATKI.TXT NOTATKI.BAK\r" + Enters(1)},
      {64, Enters(4) + "ERASE B:NOTATKI.TXT\r" + "DEL B:*.BAS\r" + Enters(2)},
      // FORMAT asks for the diskette, then whether to format another.
      {65, Enters(3) + "FORMAT B:\r" + "\rN" + Enters(4)},
      // DISKCOPY asks for both diskettes at once, then whether to copy another.
      {66, Enters(2) + "DISKCOPY A: B:\r" + "\rN" + "CHKDSK A:\r" + "CHKDSK B:\r" + Enters(1)},
  };
  return plays;
}

class ChapterPlay : public ShippedChapterTest, public ::testing::WithParamInterface<Play> {
 protected:
  // No frame ever showed a simulator message or a dialog's error in the left pane, nor the
  // heading of an explanation in the right pane.
  void ExpectNothingExplained() {
    const auto& heading = t.st.LessonIndex[entry::kPracticeHeading];
    for (const Screen& s : pc.frontend.Frames()) {
      for (int r = 1; r <= kRows; ++r) {
        const std::string left = ScreenRow(s, r, 1, 39), right = ScreenRow(s, r, 43, 79);
        for (const auto& m : t.st.sim.SimMessages) {
          if (!m.empty()) {
            ASSERT_EQ(left.find(m), std::string::npos) << m << " on row " << r;
          }
        }
        ASSERT_NE(right.substr(0, heading.size()), heading) << "an explanation on row " << r;
      }
    }
  }
};

TEST_P(ChapterPlay, EveryPracticeEndsAtTheFirstAttemptAndTheChapterReturns) {
  const Play& play = GetParam();
  const auto* c = chapters::FindChapter(play.key);
  ASSERT_NE(c, nullptr);
  Type(play.keys);
  RunChapter(t, play.key);  // ScriptEnded here would mean a page still waits
  EXPECT_TRUE(pc.frontend.ScriptDone());
  EXPECT_EQ(t.st.StepNumber, c->pages + 1);
  EXPECT_EQ(t.st.LinesRead, 0);  // the chapter file is closed
  EXPECT_EQ(t.st.sim.PracticeErrors, 0);
  EXPECT_EQ(Beeps(), 0);
  ExpectNothingExplained();
}

std::string ChapterName(const ::testing::TestParamInfo<Play>& p) {
  return std::string("F") + chapters::FindChapter(p.param.key)->name;
}

INSTANTIATE_TEST_SUITE_P(ShippedCourse, ChapterPlay, ::testing::ValuesIn(Plays()), ChapterName);

// What the practices leave on the simulated diskettes is what the pages say they do.
TEST_F(ShippedChapterTest, PracticesChangeTheDiskettesAsTheTextSays) {
  auto names = [&](int drive) {
    std::string s;
    for (const auto& line : t.st.sim.Disks[static_cast<std::size_t>(drive)]) {
      if (!line.empty()) s += line.substr(0, 12) + ";";
    }
    return s;
  };
  Type(Plays()[4].keys);  // F6
  RunChapter(t, 64);
  EXPECT_EQ(names(1).find("NOTATKI  TXT"), std::string::npos);
  EXPECT_EQ(names(1).find("BAS;"), std::string::npos);
  EXPECT_NE(names(0).find("NOTATKI  TXT"), std::string::npos);
  Type(Plays()[3].keys);  // F5
  RunChapter(t, 63);
  EXPECT_NE(names(0).find("NOTATKI  BAK"), std::string::npos);
  EXPECT_NE(names(1).find("NOTATKI  TXT"), std::string::npos);
}

// F4's practice that expects DIR FORMAT.COM: DIR /P, F10 at its pause, then F1 at the next
// prompt. The divider and the footer stay whole on every screen of the split layout.
TEST_F(ShippedChapterTest, F1AfterF10AtAPauseKeepsTheDividerAndFooterWhole) {
  Type(Plays()[2].keys.substr(0, Plays()[2].keys.find("DIR FORMAT.COM")));
  Type("DIR /P\r");
  Press(F(10));
  Press(F(1));
  EXPECT_THROW(RunChapter(t, 62), ScriptEnded);
  EXPECT_TRUE(pc.frontend.ScriptDone());
  std::string footer;
  int split = 0;
  for (const Screen& s : pc.frontend.Frames()) {
    if (s.at(1, 41).ch != 186) continue;  // not the split screen
    if (split++ == 0) footer = ScreenRow(s, 25, 41, 80);
    for (int r = 1; r <= kRows; ++r) ASSERT_EQ(s.at(r, 41).ch, 186) << "row " << r;
    ASSERT_EQ(ScreenRow(s, 25, 41, 80), footer);
  }
  EXPECT_GT(split, 0);
  EXPECT_TRUE(ScreenHas("A>DIR FORMAT.COM", 1, 39));
}

// Title F2: the seven chapters in the course's order, then the free prompt of the simulator.
TEST_F(ShippedChapterTest, TheTourPlaysEveryChapterAndEndsInTheFreeSimulator) {
  for (int key : chapters::kTourOrder) {
    for (const auto& p : Plays()) {
      if (p.key == key) Type(p.keys);
    }
  }
  EXPECT_THROW(ChapterTour(t), ScriptEnded);
  EXPECT_TRUE(pc.frontend.ScriptDone());
  EXPECT_EQ(Beeps(), 0);
  EXPECT_TRUE(t.st.sim.ExpectedCommand.empty());  // the free prompt
  EXPECT_EQ(Row(1, 1, 2), "A>");
  EXPECT_EQ(t.st.FileName, t.st.LessonIndex[entry::kSimulatorIntro]);  // its introduction beside it
}

}  // namespace
}  // namespace kavelo::testing
