// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The course lint: checks a folder of course files (as they stand on the diskette) against
// the layout rules the programs rely on. Each subsystem registers its own checks in its own
// checks_<subsystem>.cc with KAVELO_LINT_CHECK.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/shell/lesson_index.h"

namespace kavelo::lint {

struct Problem {
  std::string file;  // the name as the program asks for it
  int line = 0;      // 1-based; 0 for the file as a whole
  std::string text;
  bool operator==(const Problem&) const = default;
};

// "FILE:line: problem" (or "FILE: problem" for a whole file).
std::string Format(const Problem& p);

// The folder as the programs see it: files looked up by 8.3 name without regard to case and
// read line by line through the programs' own reader.
class Course {
 public:
  explicit Course(std::string directory);
  ~Course();
  Course(const Course&) = delete;
  Course& operator=(const Course&) = delete;

  const std::string& Directory() const { return directory_; }
  // The lines the reader delivers until it is at the end; none when the name is no 8.3 name
  // of a file in the folder.
  const std::vector<std::string>* Lines(std::string_view name) const;
  bool Has(std::string_view name) const { return Lines(name) != nullptr; }
  // The index "I" as the start-up reads it: kIndexEntries entries, a short file's last line
  // repeated. Empty when the folder has no index.
  const std::vector<std::string>& Index() const;
  // Lines of "I" actually in the file (the count the line-count check needs).
  int IndexLinesInFile() const;

 private:
  std::string directory_;
  mutable std::map<std::string, std::optional<std::vector<std::string>>> cache_;
  mutable std::optional<std::vector<std::string>> index_;
  mutable int indexLines_ = 0;
};

class Report {
 public:
  void Add(std::string file, int line, std::string text);
  // For index entry n: reported at line n + 1 of "I".
  void AddEntry(int entry, const std::string& text);
  const std::vector<Problem>& Problems() const { return problems_; }
  // Notices that are no problems (a check that could not run).
  void Notice(std::string text) { notices_.push_back(std::move(text)); }
  const std::vector<std::string>& Notices() const { return notices_; }

 private:
  std::vector<Problem> problems_;
  std::vector<std::string> notices_;
};

using CheckFunction = void (*)(const Course&, Report&);

struct RegisterCheck {
  RegisterCheck(const char* name, CheckFunction check);
};

#define KAVELO_LINT_CHECK(fn) \
  static const ::kavelo::lint::RegisterCheck kavelo_lint_register_##fn(#fn, fn)

// Runs every registered check, in the order of their names.
Report RunChecks(const Course& course);

}  // namespace kavelo::lint
