// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The chapters on a headless PC: over the shipped course (the disk folder) or over small
// fixture files written by a test, with helpers to script keys and read the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "course/shell/lesson_files.h"
#include "course/shell/tutor.h"
#include "tests/support/harness.h"
#include "tests/support/shipped_course.h"
#include "tests/support/tutor_fixture.h"

namespace kavelo::testing {

// One key per character ("\r" is Enter); F(n) is the function key n.
inline std::vector<std::string> Keys(std::string_view chars) {
  std::vector<std::string> v;
  for (char c : chars) v.emplace_back(1, c);
  return v;
}
inline std::string F(int n) {
  return ExtendedKey(kScanF1 + n - 1);
}
inline std::string Enters(int n) {
  return std::string(static_cast<std::size_t>(n), '\r');
}

class ChapterTest : public TutorFixture {
 protected:
  explicit ChapterTest(std::string dir) : TutorFixture(std::move(dir)) { pc.con().SetTextMode(); }
  void Type(const std::vector<std::string>& keys) {
    for (const auto& k : keys) pc.frontend.Key(k);
  }
  void Type(std::string_view chars) { Type(Keys(chars)); }
  void Press(const std::string& key) { pc.frontend.Key(key); }
  bool ScreenHas(std::string_view text, int from = 1, int to = 80) const {
    for (int r = 1; r <= kRows; ++r) {
      if (pc.Row(r, from, to).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // How many of the screens shown so far had `text` on some row (columns from..to).
  int FramesShowing(std::string_view text, int from = 1, int to = 80) const {
    int n = 0;
    for (const auto& s : pc.frontend.Frames()) {
      bool found = false;
      for (int r = 1; r <= kRows && !found; ++r) {
        found = ScreenRow(s, r, from, to).find(text) != std::string::npos;
      }
      n += found;
    }
    return n;
  }
  int Beeps() const {
    int n = 0;
    for (const auto& e : pc.speaker.entries) n += e.frequency == 800;
    return n;
  }
};

// The shipped course, its index already read.
class ShippedChapterTest : public ChapterTest {
 protected:
  ShippedChapterTest() : ChapterTest(KAVELO_DISK_DIR) { LoadIndex(t); }
};

}  // namespace kavelo::testing
