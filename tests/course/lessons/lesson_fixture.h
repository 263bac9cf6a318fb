// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "tests/support/tutor_fixture.h"

namespace kavelo::testing {

inline bool RowStartsWith(const Screen& s, int row, int col, std::string_view text) {
  if (text.empty() || col + static_cast<int>(text.size()) - 1 > kCols) return false;
  return ScreenRow(s, row, col, col + static_cast<int>(text.size()) - 1) == text;
}

class LessonTest : public TutorFixture {
 protected:
  explicit LessonTest(std::string dir = KAVELO_DISK_DIR) : TutorFixture(std::move(dir)) {
    pc.con().SetTextMode();
  }
  void LoadIndex() { kavelo::testing::LoadIndex(t); }
  void Type(std::string_view chars) { pc.frontend.Type(chars); }
  void Press(int scan) { pc.frontend.Extended(scan); }
};

}  // namespace kavelo::testing
