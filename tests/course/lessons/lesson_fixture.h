// The lessons on a headless PC: over the shipped course (the disk folder) or a copy of it in a
// scratch folder, with helpers to read the course files and the presented screens.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "console/text_file.h"
#include "course/shell/lesson_files.h"
#include "course/shell/tutor.h"
#include "tests/support/harness.h"

namespace kavelo::testing {

// The lines of a course file as the programs' reader delivers them.
inline std::vector<std::string> FileLines(const std::string& dir, const std::string& name) {
  TextFile f(dir);
  f.OpenTextFile(name);
  std::vector<std::string> lines;
  while (!f.TextFileAtEnd()) lines.push_back(f.ReadTextLine());
  return lines;
}

inline std::string ScreenRow(const Screen& s, int row, int from = 1, int to = kCols) {
  std::string r;
  for (int c = from; c <= to; ++c) r += static_cast<char>(s.at(row, c).ch);
  return r;
}

inline bool RowStartsWith(const Screen& s, int row, int col, std::string_view text) {
  if (text.empty() || col + static_cast<int>(text.size()) - 1 > kCols) return false;
  return ScreenRow(s, row, col, col + static_cast<int>(text.size()) - 1) == text;
}

// The course files copied into a scratch folder, for tests that change one of them.
inline void CopyShippedCourse(const ScratchDir& dir) {
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(KAVELO_DISK_DIR)) {
    if (e.is_regular_file() && e.file_size() < 64 * 1024) {
      fs::copy_file(e.path(), fs::path(dir.path()) / e.path().filename());
    }
  }
}

class LessonTest : public ::testing::Test {
 protected:
  explicit LessonTest(std::string dir = KAVELO_DISK_DIR) : pc(std::move(dir)) {
    pc.con().SetTextMode();
  }
  // The index as the start-up reads it.
  void LoadIndex() {
    t.st.FileName = "I";
    OpenLessonFile(t);
    for (auto& entry : t.st.LessonIndex) {
      ReadLessonLine(t);
      entry = t.st.TextLine;
    }
    CloseLessonFile(t);
    t.st.RightMargin = 78;
  }
  void Type(std::string_view chars) { pc.frontend.Type(chars); }
  void Press(int scan) { pc.frontend.Extended(scan); }
  std::string Row(int row, int from = 1, int to = 80) const { return pc.Row(row, from, to); }
  int Attr(int row, int col) { return pc.con().AttrAt(row, col); }

  TestPc pc;
  Tutor t{pc.pc};
};

}  // namespace kavelo::testing
