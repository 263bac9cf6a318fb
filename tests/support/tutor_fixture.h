// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The base of the course's fixtures: a tutor on a headless PC over a folder, with the helpers
// that read its screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "course/activities.h"
#include "course/shell/tutor.h"
#include "tests/support/harness.h"

namespace kavelo::testing {

class TutorFixture : public ::testing::Test {
 protected:
  explicit TutorFixture(std::string directory) : pc(std::move(directory)) {}
  TextConsole& con() { return pc.con(); }
  HeadlessFrontend& keys() { return pc.frontend; }
  std::string Row(int row, int from = 1, int to = 80) const { return pc.Row(row, from, to); }
  int Attr(int row, int col) { return pc.con().AttrAt(row, col); }

  TestPc pc;
  Tutor t{pc.pc, CourseActivities()};
};

// A fixture's first base where the test writes its own small course: the folder exists before
// the PC of a later base looks at it.
struct ScratchFolder {
  ScratchDir dir;
};

}  // namespace kavelo::testing
