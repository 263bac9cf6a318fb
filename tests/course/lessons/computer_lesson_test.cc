// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Lessons A to C on the computer picture: their text, the system unit's strip moved left and
// the blinking request on row 25.
#include "console/text_console.h"
#include "course/lessons/lesson_player.h"
#include "tests/course/lessons/lesson_fixture.h"

namespace kavelo::testing {
namespace {

struct RequestCase {
  const char* name;
  int lesson;
  int column;              // where the request starts on row 25
  std::vector<int> parts;  // index entries; -1 for four double lines
};
// The case's name where a test prints its parameter (the ctest list, a failure).
void PrintTo(const RequestCase& c, std::ostream* os) {
  *os << "lesson " << c.name;
}

class ComputerLessonTest : public LessonTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(ComputerLessonTest, TextStripAndRequest) {
  const RequestCase& c = GetParam();
  LoadIndex();
  LoadLessonPictures(t);
  t.st.StepNumber = c.lesson;
  Type("x");
  PlayLesson(t);
  EXPECT_TRUE(pc.frontend.ScriptDone());

  // While it waits: seven lines at rows 18-24 in colour 10 + the lesson's number.
  const auto lines = FileLines(KAVELO_DISK_DIR, "LEKCJE.TXT");
  const Screen& shown = pc.frontend.Last();
  for (int i = 1; i <= 7; ++i) {
    const int n = 7 * c.lesson - 8 + i;
    const std::string& line = lines[static_cast<std::size_t>(n)];
    EXPECT_TRUE(RowStartsWith(shown, 17 + i, 4, line)) << "row " << 17 + i;
    EXPECT_EQ(shown.at(17 + i, 4).attr, c.lesson + 10) << "row " << 17 + i;
  }
  // Afterwards the text is gone; the strip and the request stay.
  for (int row = 18; row <= 24; ++row) EXPECT_EQ(Row(row, 3, 78), std::string(76, ' ')) << row;

  for (int row = 6; row <= 13; ++row) {
    const int n = row + 12;
    const std::string& pic = t.st.LineStore[static_cast<std::size_t>(n)];
    EXPECT_EQ(Row(row, 26, 32), pic.substr(0, 7)) << "row " << row;
    EXPECT_EQ(Attr(row, 26), 0x70) << "row " << row;
    EXPECT_EQ(Row(row, 33, 34), "  ") << "row " << row;
    EXPECT_EQ(Attr(row, 33), 0x07) << "row " << row;
    EXPECT_EQ(pc.con().CharAt(row, 35), static_cast<unsigned char>(pic[7])) << "row " << row;
  }

  std::string request;
  for (int p : c.parts) request += p < 0 ? RepeatChar(4, 205) : t.st.LessonIndex[p];
  EXPECT_EQ(Row(25, c.column, c.column + static_cast<int>(request.size()) - 1), request);
  EXPECT_EQ(Attr(25, c.column), 0xE0);  // blinking black on brown
}

INSTANTIATE_TEST_SUITE_P(Lessons, ComputerLessonTest,
                         ::testing::Values(RequestCase{"A", 1, 28, {74}},
                                           RequestCase{"B", 2, 5, {70, -1, 74}},
                                           RequestCase{"C", 3, 5, {70, -1, 74, -1, 73}}),
                         [](const ::testing::TestParamInfo<RequestCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace kavelo::testing
