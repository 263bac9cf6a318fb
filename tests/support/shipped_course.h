// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped course (the converted files of the disk folder) in tests: copied into a scratch
// folder for a test that changes a file, its files read and edited line by line, its index
// loaded as the start-up loads it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/text_file.h"
#include "course/shell/lesson_files.h"
#include "course/shell/tutor.h"
#include "intro/intro_files.h"
#include "tests/support/harness.h"

namespace kavelo::testing {

// The course files copied into `dir`, not the programs beside them.
inline void CopyShippedCourse(const ScratchDir& dir) {
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(KAVELO_DISK_DIR)) {
    if (e.is_regular_file() && e.file_size() < 64 * 1024) {
      fs::copy_file(e.path(), fs::path(dir.path()) / e.path().filename());
    }
  }
}

// Only the intro's files copied into `dir`.
inline void CopyShippedIntro(const ScratchDir& dir) {
  namespace fs = std::filesystem;
  for (const char* name : intro_files::kAll) {
    fs::copy_file(fs::path(KAVELO_DISK_DIR) / name, fs::path(dir.path()) / name);
  }
}

// A fixture's first base: the shipped course is in the scratch folder before the PC of a
// later base looks at it.
struct ShippedCourseCopy {
  ShippedCourseCopy() { CopyShippedCourse(dir); }
  ScratchDir dir;
};

// The lines of a course file as the programs' reader delivers them.
inline std::vector<std::string> FileLines(const std::string& dir, const std::string& name) {
  TextFile f(dir);
  f.OpenTextFile(name);
  std::vector<std::string> lines;
  while (!f.TextFileAtEnd()) lines.push_back(f.ReadTextLine());
  return lines;
}

// Line `n` (1-based) of a CP437 file passed through `edit`; the other bytes stay as they are.
inline void EditLine(const ScratchDir& dir, const std::string& name, int n,
                     const std::function<void(std::string&)>& edit) {
  std::string s = FileBytes(dir, name);
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = s.find("\r\n", start) + 2;
  const std::size_t length = s.find("\r\n", start) - start;
  std::string line = s.substr(start, length);
  edit(line);
  dir.Write(name, s.replace(start, length, line));
}

inline void SetLine(const ScratchDir& dir, const std::string& name, int n,
                    const std::string& text) {
  EditLine(dir, name, n, [&](std::string& l) { l = text; });
}

// The last line of a CP437 file dropped; the file still ends in CR LF and a Ctrl-Z.
inline void DropLastLine(const ScratchDir& dir, const std::string& name) {
  std::string s = FileBytes(dir, name);
  s.resize(s.size() - 3);  // CR LF Ctrl-Z
  dir.Write(name, s.substr(0, s.rfind("\r\n") + 2) + '\x1a');
}

// The index read as the start-up reads it, with the start-up's right margin.
inline void LoadIndex(Tutor& t) {
  ReadLessonIndex(t);
  CloseLessonFile(t);
  t.st.RightMargin = 78;
}

}  // namespace kavelo::testing
