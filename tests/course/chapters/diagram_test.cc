// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The trail animations frame by frame: which cells each path runs through, the shade and
// colour of every cell in each of the 50 frames, the lamps, and chapter F7's row-6 trail.
#include "course/chapters/diagram.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/timing.h"
#include "tests/course/chapters/chapter_fixture.h"

namespace kavelo::testing {
namespace {

constexpr std::array<int, 5> kShade{32, 176, 177, 178, 219};  // patterns 20 to 24

// The pattern a frame shows in the j-th cell it prints (0-based): frame f of 50 starts at
// pattern 24 - f mod 5 and each further cell takes the next one, 24 wrapping to 20.
int PatternAt(int frame, int j) {
  return 20 + (4 - frame % 5 + j) % 5;
}
int RoundColour(int frame) {
  return (frame / 5 + 1) % 5 + 10;
}

class TrailTest : public ChapterTest {
 protected:
  TrailTest() : ChapterTest(".") {}
};

// Each path runs from just beside one picture to just beside the next: from the left picture
// (columns 7-26) to below the top picture (rows 3-6), from there to the right picture
// (columns 53 on), and back to the left one.
struct PathCase {
  int path;
  TrailCell first, last;
  int lampCol;
};
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << "path " << c.path;
}

bool Same(TrailCell a, TrailCell b) {
  return a.row == b.row && a.col == b.col;
}

class TrailPaths : public TrailTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(TrailPaths, FiftyFramesFlowAlongThePathWithItsLampLit) {
  const PathCase& c = GetParam();
  const auto cells = TrailPathCells(c.path);
  ASSERT_FALSE(cells.empty());
  EXPECT_TRUE(Same(cells.front(), c.first));
  EXPECT_TRUE(Same(cells.back(), c.last));
  // One unbroken band of two-column cells: each a row or two columns from the one before.
  for (std::size_t j = 1; j < cells.size(); ++j) {
    const int dr = cells[j].row - cells[j - 1].row, dc = cells[j].col - cells[j - 1].col;
    EXPECT_TRUE((dc == 0 && (dr == 1 || dr == -1)) || (dr == 0 && (dc == 2 || dc == -2)))
        << "cell " << j;
  }
  const Screen before = pc.con().screen();
  auto onPath = [&](int row, int col) {
    for (const TrailCell& cell : cells) {
      if (cell.row == row && (col == cell.col || col == cell.col + 1)) return true;
    }
    return false;
  };
  const Nanos start = pc.clock.Now();
  AnimateTrail(t, c.path);
  EXPECT_EQ(pc.clock.Now() - start, 50 * timing::kTrailFrame);
  const auto& frames = pc.frontend.Frames();
  ASSERT_EQ(frames.size(), 50u);
  for (int f = 0; f < 50; ++f) {
    const Screen& s = frames[static_cast<std::size_t>(f)];
    EXPECT_EQ(s.at(5, c.lampCol).ch, '*');
    EXPECT_EQ(s.at(5, c.lampCol).attr, 12);
    for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
      for (int dc = 0; dc < 2; ++dc) {
        const Cell& cell = s.at(cells[static_cast<std::size_t>(j)].row,
                                cells[static_cast<std::size_t>(j)].col + dc);
        ASSERT_EQ(cell.ch, kShade[static_cast<std::size_t>(PatternAt(f, j) - 20)])
            << "frame " << f << " cell " << j;
        ASSERT_EQ(cell.attr, RoundColour(f)) << "frame " << f;
      }
    }
    // Nothing but the path and the lamp is drawn.
    for (int row = 1; row <= kRows; ++row) {
      for (int col = 1; col <= kCols; ++col) {
        if (onPath(row, col) || (row == 5 && col == c.lampCol)) continue;
        ASSERT_EQ(s.at(row, col), before.at(row, col))
            << "frame " << f << " at " << row << "," << col;
      }
    }
  }
  // Afterwards the path is blank and both lamps show their dot.
  for (const auto& cell : cells) {
    EXPECT_EQ(Row(cell.row, cell.col, cell.col + 1), "  ");
  }
  for (int col : {43, 52}) {
    EXPECT_EQ(pc.con().CharAt(5, col), 249);
    EXPECT_EQ(Attr(5, col), 7);
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, TrailPaths,
                         ::testing::Values(PathCase{1, {12, 27}, {7, 33}, 43},
                                           PathCase{2, {7, 37}, {12, 51}, 52},
                                           PathCase{3, {7, 33}, {12, 27}, 43}));

TEST(TrailPathCells, PathThreeRunsPathOneBack) {
  const auto there = TrailPathCells(1), back = TrailPathCells(3);
  ASSERT_EQ(there.size(), back.size());
  for (std::size_t j = 0; j < there.size(); ++j) {
    EXPECT_TRUE(Same(there[j], back[back.size() - 1 - j])) << j;
  }
}

TEST_F(TrailTest, LabelsAreCutOrPaddedToTwelveColumns) {
  t.st.chapter.DiagramLabel = "FORMAT.COM";
  ShowLabelTop(t);
  t.st.chapter.DiagramLabel = "ABCDEFGHIJKLMNOP";
  ShowLabelLeft(t);
  EXPECT_EQ(Row(12, 9, 21), "ABCDEFGHIJKL ");
  EXPECT_EQ(Attr(12, 9), 11);
  t.st.chapter.DiagramLabel = "AB";
  ShowLabelLeft(t);
  EXPECT_EQ(Row(12, 9, 21), "AB           ");
  EXPECT_EQ(Row(4, 29, 40), "FORMAT.COM  ");
  EXPECT_EQ(Attr(4, 40), 0x70);  // black on light grey, padding included
  t.st.chapter.DiagramLabel.clear();
  ShowLabelRight(t);
  EXPECT_EQ(Row(12, 55, 66), std::string(12, ' '));
}

// Chapter F7's opening on the shipped picture.
TEST_F(ShippedChapterTest, Row6TrailFlowsLeftThenClosesColumn43) {
  Row6Trail(t);
  const auto& frames = pc.frontend.Frames();
  ASSERT_EQ(frames.size(), 50u);
  const Cell untouched = frames[0].at(6, 45);
  for (int f = 0; f < 50; ++f) {
    const Screen& s = frames[static_cast<std::size_t>(f)];
    int j = 0;
    for (int col : {54, 52, 50, 48, 46}) {
      ASSERT_EQ(s.at(6, col).ch, kShade[static_cast<std::size_t>(PatternAt(f, j++) - 20)]);
      ASSERT_EQ(s.at(6, col).attr, RoundColour(f));
    }
    // The four cells on the left share the pattern that comes after column 46's.
    for (int col : {43, 41, 39, 37}) {
      ASSERT_EQ(s.at(6, col).ch, kShade[static_cast<std::size_t>(PatternAt(f, 5) - 20)]);
      ASSERT_EQ(s.at(6, col + 1).ch, s.at(6, col).ch);
    }
    ASSERT_EQ(s.at(6, 45), untouched) << "column 45 is never printed";
  }
  EXPECT_EQ(pc.con().CharAt(6, 43), 186);
  EXPECT_EQ(Attr(6, 43), 6);
  EXPECT_EQ(Row(6, 37, 42), std::string(6, ' '));
  EXPECT_EQ(Row(6, 44, 44), " ");
  EXPECT_EQ(Row(6, 46, 55), std::string(10, ' '));
  // The diagram is loaded for the stages, its files closed.
  EXPECT_FALSE(t.st.LineStore[3].empty());
  EXPECT_FALSE(t.st.LineStore[15].empty());
  EXPECT_EQ(t.st.LinesRead, 0);
}

TEST_F(ShippedChapterTest, TheDiagramShowsTheSidePictureTwice) {
  LoadDiagramLines(t);
  DrawDiagram(t);
  for (int row = 7; row <= 15; ++row) {
    const std::string& line = t.st.LineStore[static_cast<std::size_t>(row)];
    EXPECT_EQ(Row(row, 7, 6 + static_cast<int>(line.size())), line);
    EXPECT_EQ(Row(row, 53, 52 + static_cast<int>(line.size())), line);
  }
  EXPECT_EQ(Row(3, 28, 27 + static_cast<int>(t.st.LineStore[3].size())), t.st.LineStore[3]);
  EXPECT_FALSE(pc.con().CursorVisible());
}

}  // namespace
}  // namespace kavelo::testing
