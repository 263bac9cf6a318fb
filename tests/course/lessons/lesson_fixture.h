// The lessons on a headless PC: over the shipped course (the disk folder) or a copy of it in a
// scratch folder, with helpers to read the presented screens.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "course/activities.h"
#include "course/shell/lesson_files.h"
#include "course/shell/tutor.h"
#include "tests/support/harness.h"
#include "tests/support/shipped_course.h"

namespace kavelo::testing {

inline bool RowStartsWith(const Screen& s, int row, int col, std::string_view text) {
  if (text.empty() || col + static_cast<int>(text.size()) - 1 > kCols) return false;
  return ScreenRow(s, row, col, col + static_cast<int>(text.size()) - 1) == text;
}

class LessonTest : public ::testing::Test {
 protected:
  explicit LessonTest(std::string dir = KAVELO_DISK_DIR) : pc(std::move(dir)) {
    pc.con().SetTextMode();
  }
  void LoadIndex() { kavelo::testing::LoadIndex(t); }
  void Type(std::string_view chars) { pc.frontend.Type(chars); }
  void Press(int scan) { pc.frontend.Extended(scan); }
  std::string Row(int row, int from = 1, int to = 80) const { return pc.Row(row, from, to); }
  int Attr(int row, int col) { return pc.con().AttrAt(row, col); }

  TestPc pc;
  Tutor t{pc.pc, CourseActivities()};  // a lesson test may start from the title screen
};

}  // namespace kavelo::testing
