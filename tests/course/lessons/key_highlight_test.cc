// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/lessons/key_highlight.h"

#include "console/cp437.h"
#include "console/run_time_error.h"
#include "course/lessons/lesson_player.h"
#include "tests/course/lessons/lesson_fixture.h"

namespace kavelo::testing {
namespace {

std::string Cp437(std::u32string_view glyphs) {
  std::string s;
  for (char32_t g : glyphs) s += static_cast<char>(cp437::FromUnicode(g).value_or('?'));
  return s;
}

// A small picture: three keys in a row (one label twice), a key too wide to be one, a left
// Shift at line 12, position 2 with a right one at 51-54, and labels outside any box.
LineStoreTable Picture() {
  LineStoreTable p{};
  p[2] = Cp437(U"┌───┬───┬───┬──────────────┐");
  p[3] = Cp437(U"│Esc│Ab │Ab │wide key      │");
  p[4] = Cp437(U"│   │   │   │              │");
  p[5] = Cp437(U"└───┴───┴───┴──────────────┘");
  p[7] = std::string(39, ' ') + "far";
  const std::string gap(44, ' ');
  p[11] = Cp437(U"┌────┐") + gap + Cp437(U"┌────┐");
  p[12] = Cp437(U"│Sh  │") + gap + Cp437(U"│    │");
  p[13] = Cp437(U"│    │") + gap + Cp437(U"│    │");
  p[14] = Cp437(U"└────┘") + gap + Cp437(U"└────┘");
  p[15] = "  open";
  return p;
}

struct BoxCase {
  const char* name;
  const char* labels;
  int first, last;
  std::vector<KeyBox> boxes;
};
// The case's name where a test prints its parameter (the ctest list, a failure).
void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << c.name;
}

class FindKeyBoxesTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FindKeyBoxesTest, Boxes) {
  const BoxCase& c = GetParam();
  EXPECT_EQ(FindKeyBoxes(Picture(), c.labels, c.first, c.last), c.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, FindKeyBoxesTest,
    ::testing::Values(
        BoxCase{"Found", "Esc", 1, 30, {{3, 4, 2, 4}}},
        BoxCase{"BeforeTheFirstPosition", "Esc", 3, 30, {}},
        BoxCase{"AfterTheLastPosition", "Esc", 1, 1, {}},
        BoxCase{"OnlyTheFirstInALine", "Ab", 1, 74, {{3, 4, 6, 8}}},
        BoxCase{"SearchFromTheFirstPosition", "Ab", 7, 74, {{3, 4, 10, 12}}},
        BoxCase{"TwoLabels", "Esc Ab", 1, 74, {{3, 4, 2, 4}, {3, 4, 6, 8}}},
        BoxCase{"WiderThanEightIsNoKey", "wide", 1, 74, {{3, 4, 14, 27, false}}},
        BoxCase{"LeftShiftLightsTheRightOne", "Sh", 1, 71, {{12, 13, 2, 5}, {12, 13, 51, 54}}},
        // Without borders the search stops at the picture's first and last lines and at
        // the ends of the label's line.
        BoxCase{"OpenBelow", "open", 1, 74, {{15, 17, 1, 6}}},
        BoxCase{"OpenAbove", "far", 1, 74, {{2, 17, 1, 42, false}}}),
    [](const ::testing::TestParamInfo<BoxCase>& p) { return std::string(p.param.name); });

// Lighting on the shipped keyboard picture, the Esc key (lines 3-4, positions 13-15).
struct LightCase {
  const char* name;
  int mode;
  int textHalf;
  bool mono;
  int litAttr;
  int pictureAttr;
};
void PrintTo(const LightCase& c, std::ostream* os) {
  *os << c.name;
}

class HighlightTest : public LessonTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(HighlightTest, LightsInsideTheBoxAndPaintsBack) {
  const LightCase& c = GetParam();
  if (c.mono) pc.pc.hardware.SetEquipmentByte(PcHardware::kEquipmentMono);
  LoadIndex();
  LoadLessonPictures(t);
  DrawKeyboardBackdrop(t);
  if (c.textHalf == 1) ToggleTextHalf(t);
  const Screen before = pc.con().screen();
  t.st.KeyLabels = "Esc";
  t.st.LabelFirstPos = 1;
  t.st.LabelLastPos = 30;
  t.st.HighlightMode = c.mode;
  HighlightKeys(t);
  const int top = 3 + 7 * c.textHalf;
  for (int row = top - 1; row <= top + 2; ++row) {
    for (int col = 15; col <= 19; ++col) {
      const bool inside = row >= top && row <= top + 1 && col >= 16 && col <= 18;
      EXPECT_EQ(Attr(row, col), inside ? c.litAttr : c.pictureAttr) << row << "," << col;
      EXPECT_EQ(pc.con().CharAt(row, col), before.at(row, col).ch);
    }
  }
  t.st.HighlightMode = 0;
  HighlightKeys(t);
  EXPECT_EQ(pc.con().screen().cells, before.cells);
}

INSTANTIATE_TEST_SUITE_P(Modes, HighlightTest,
                         ::testing::Values(LightCase{"Blinking", 1, 0, false, 0xA0, 0x20},
                                           LightCase{"Steady", -1, 0, false, 0x0A, 0x20},
                                           LightCase{"PictureMovedDown", 1, 1, false, 0xA0, 0x20},
                                           LightCase{"Monochrome", 1, 0, true, 0xA0, 0x70}),
                         [](const ::testing::TestParamInfo<LightCase>& p) {
                           return std::string(p.param.name);
                         });

class PictureLoadTest : protected ShippedCourseCopy, public LessonTest {
 protected:
  PictureLoadTest() : LessonTest(dir.path()) {}
};

TEST_F(PictureLoadTest, ArrowsGoOnTheKeypadAndAShortLineStopsTheProgram) {
  LoadIndex();
  LoadLessonPictures(t);
  EXPECT_EQ(t.st.LineStore[10][60], 27);
  EXPECT_EQ(t.st.LineStore[10][68], 26);
  EXPECT_EQ(t.st.LineStore[13][64], 25);
  EXPECT_EQ(t.st.FileName, t.st.LessonIndex[entry::kLessonTexts]);
  EXPECT_EQ(t.st.LinesRead, 0);

  EditLine(dir, "KLAWIAT.PIC", 12, [](std::string& l) { l.resize(64); });
  try {
    LoadLessonPictures(t);
    ADD_FAILURE() << "a line of 64 characters took the arrow at position 65";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code(), kIllegalFunctionCall);
  }
}

}  // namespace
}  // namespace kavelo::testing
