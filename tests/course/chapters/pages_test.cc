// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The chapter pages over a copy of the shipped course whose chapter F1 file holds numbered
// lines: where each page reads, when the file is reopened, and what F10 does on the opening,
// the date and time, the practice and the text pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/run_time_error.h"
#include "course/chapters/chapter_table.h"
#include "course/chapters/chapters.h"
#include "tests/course/chapters/chapter_fixture.h"

namespace kavelo::testing {
namespace {

namespace fs = std::filesystem;

std::string Numbered(int n) {
  return "wiersz " + std::to_string(n);
}

// The shipped course in a scratch folder, chapter files replaced by numbered lines.
class NumberedChapterTest : protected ShippedCourseCopy, public ChapterTest {
 protected:
  NumberedChapterTest() : ChapterTest(Folder()) { LoadIndex(t); }

  std::string Folder() {
    for (const auto& c : chapters::kChapters) {
      std::vector<std::string> file;
      for (int n = 1; n <= c.FileLines(); ++n) file.push_back(Numbered(n));
      dir.Write(ChapterFileName(c.fileEntry), DiskFile(file));
    }
    return dir.path();
  }
  // The index's entry, read before the PC exists.
  std::string ChapterFileName(int entry) {
    std::ifstream in(fs::path(KAVELO_DISK_DIR) / "I", std::ios::binary);
    std::string line;
    for (int i = 0; i <= entry; ++i) std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  // The right pane's text on `row`, without the padding.
  std::string Right(int row) {
    std::string s = Row(row, 43, 79);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  void RunF1() { EXPECT_THROW(RunChapter(t, 59), ScriptEnded); }
};

// The first line page `page` of chapter F4 (K = 16) shows after PositionChapterFile, and
// whether the file had to be reopened to get there.
struct Position {
  int page;
  int readBefore;  // lines read since the file was opened
  int firstLine;
  bool reopens;
};
void PrintTo(const Position& p, std::ostream* os) {
  *os << "page " << p.page << " after " << p.readBefore << " lines";
}

class ChapterFilePosition : public NumberedChapterTest,
                            public ::testing::WithParamInterface<Position> {};

TEST_P(ChapterFilePosition, PageStartsAfterKPlus14LinesPerPage) {
  const Position& p = GetParam();
  t.st.FileName = t.st.LessonIndex[entry::kF4Text];
  OpenLessonFile(t);
  for (int i = 0; i < p.readBefore; ++i) ReadLessonLine(t);
  // With the file gone, only a file already open can still be read: a reopen would fail.
  if (!p.reopens) fs::remove(fs::path(dir.path()) / t.st.FileName);
  t.st.chapter.PageOffset = 16;
  t.st.StepNumber = p.page;
  PositionChapterFile(t);
  EXPECT_EQ(t.st.LinesRead, p.firstLine - 1);
  ReadLessonLine(t);
  EXPECT_EQ(t.st.TextLine, Numbered(p.firstLine));
}

INSTANTIATE_TEST_SUITE_P(Pages, ChapterFilePosition,
                         ::testing::Values(Position{2, 30, 31, false},  // on from page 1
                                           Position{5, 72, 73, false},  // on from page 4
                                           Position{3, 30, 45, true},   // a page skipped
                                           Position{2, 58, 31, true},   // back with F10
                                           Position{8, 0, 115, true}));

TEST_F(NumberedChapterTest, PagesFollowEachOtherInTheRightPane) {
  // F1 up to its text page 4: pages 2 to 4 each show their own 14 lines below each other.
  Type(Enters(5) + "3-15-87\r10:30\r");
  RunF1();
  EXPECT_EQ(t.st.StepNumber, 4);
  // Below row 23 the pane scrolls: the last line printed stands on row 23.
  EXPECT_EQ(Right(23), Numbered(90));
  EXPECT_EQ(Right(10), Numbered(77));
  EXPECT_EQ(Right(9), Numbered(76));  // page 3 above it
  EXPECT_EQ(Right(24), "");
  EXPECT_EQ(t.st.LinesRead, 90);
}

TEST_F(NumberedChapterTest, F10OnATextPageShowsThePreviousPageAgain) {
  Type(Enters(5) + "3-15-87\r10:30\r\r");
  Press(F(10));  // on page 5
  RunF1();
  EXPECT_EQ(t.st.StepNumber, 4);
  EXPECT_EQ(Right(23), Numbered(90));  // page 4 again, below page 5
  EXPECT_EQ(Right(10), Numbered(77));
  EXPECT_EQ(Right(9), Numbered(104));
}

TEST_F(NumberedChapterTest, F10AtTheTimeEndsThePageAtOnceAndTheDateComesAgain) {
  Type(Enters(5) + "3-15-87\r");
  Press(F(10));
  RunF1();
  EXPECT_EQ(t.st.StepNumber, 2);
  // A fresh split screen: the date page's text from the top, its dialog from row 1.
  EXPECT_EQ(Right(2), Numbered(49));
  EXPECT_EQ(Right(16), "");
  EXPECT_EQ(Row(1, 1, 39).substr(0, t.st.LessonIndex[entry::kDateCurrent].size()),
            t.st.LessonIndex[entry::kDateCurrent]);
}

TEST_F(NumberedChapterTest, F10AtTheDateGoesBackToTheOpeningPage) {
  Type(Enters(5));
  Press(F(10));
  RunF1();
  EXPECT_EQ(t.st.StepNumber, 1);
  EXPECT_EQ(t.st.chapter.OpeningStage, 1);
  EXPECT_EQ(Row(16, 4, 4 + 7), Numbered(4));  // stage 1's first line under the title
}

TEST_F(ShippedChapterTest, F10OnAPracticeCountsAsWrongThenGoesBack) {
  // F4 page 3 (DIR /P): F10 is a wrong attempt; once DIR /P has run, page 2 comes again.
  Type(Enters(3) + "DIR\r");
  Press(F(10));
  Type("DIR /P\r\r");
  EXPECT_THROW(RunChapter(t, 62), ScriptEnded);
  EXPECT_EQ(t.st.StepNumber, 2);
  EXPECT_EQ(t.st.sim.ExpectedCommand, "DIR");
  EXPECT_EQ(Beeps(), 1);
  // The heading of the hint.
  EXPECT_GT(FramesShowing(t.st.LessonIndex[entry::kPracticeHeading], 43, 79), 0);
}

// In F1 the stage's action still plays before the page starts over: F10 at stage 2 lets DOS
// travel into memory first. F3 starts over at once, before its picture.
TEST_F(ShippedChapterTest, F10OnTheOpeningPageStartsItOver) {
  Type("\r");
  Press(F(10));
  EXPECT_THROW(RunChapter(t, 59), ScriptEnded);
  EXPECT_EQ(t.st.StepNumber, 1);
  EXPECT_EQ(t.st.chapter.OpeningStage, 1);
  EXPECT_GT(FramesShowing("*", 43, 43), 0);  // lamp A lit during the trail
  EXPECT_FALSE(ScreenHas("PAMIEC"));         // and the title block is back

  Press(F(10));
  EXPECT_THROW(RunChapter(t, 61), ScriptEnded);
  EXPECT_EQ(FramesShowing("NAZWA PLIKU"), 0);  // F3's picture never came
  EXPECT_EQ(t.st.chapter.OpeningStage, 1);
}

}  // namespace
}  // namespace kavelo::testing
