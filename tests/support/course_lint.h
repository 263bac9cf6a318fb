// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The course lint in tests: its problems listed or looked for, and a scratch folder of
// shipped files to put faults into.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/harness.h"
#include "tests/support/shipped_course.h"
#include "tools/lint/lint.h"

namespace kavelo::testing {

// Every problem, one "FILE:line: problem" a line.
inline std::string Listing(const lint::Report& r) {
  std::string s;
  for (const auto& p : r.Problems()) s += lint::Format(p) + "\n";
  return s;
}

// Whether `r` has a problem at file:line whose text holds `part`.
inline bool HasProblem(const lint::Report& r, std::string_view file, int line,
                       std::string_view part) {
  for (const auto& p : r.Problems()) {
    if (p.file == file && p.line == line && p.text.find(part) != std::string::npos) return true;
  }
  return false;
}

// The lint over a scratch folder, which the test fills.
class LintTest : public ::testing::Test {
 protected:
  std::string Read(const std::string& name) const { return FileBytes(dir, name); }
  void SetLine(const std::string& name, int n, const std::string& text) const {
    kavelo::testing::SetLine(dir, name, n, text);
  }
  void DropLastLine(const std::string& name) const { kavelo::testing::DropLastLine(dir, name); }
  lint::Report Lint() const { return lint::RunChecks(lint::Course(dir.path())); }
  std::string Problems() const { return Listing(Lint()); }
  bool Reports(const std::string& file, int line, const std::string& part) const {
    return HasProblem(Lint(), file, line, part);
  }

  ScratchDir dir;
};

// The lint over a copy of the shipped course.
class ShippedCourseLintTest : public LintTest {
 protected:
  ShippedCourseLintTest() { CopyShippedCourse(dir); }
};

// One fault put into a copy of the shipped course, and where the lint must report it.
struct LintFault {
  const char* name;
  std::function<void(const ScratchDir&)> put;
  const char* file;
  int line;
  const char* part;
};
// The case's name where a test prints its parameter (the ctest list, a failure).
inline void PrintTo(const LintFault& c, std::ostream* os) {
  *os << c.name;
}

// The shipped course is clean; with the case's fault put in, the lint reports it.
class LintFaultTest : public ShippedCourseLintTest,
                      public ::testing::WithParamInterface<LintFault> {
 protected:
  void ExpectReported() {
    const LintFault& f = GetParam();
    {
      const lint::Report clean = Lint();
      ASSERT_TRUE(clean.Problems().empty()) << lint::Format(clean.Problems().front());
    }
    f.put(dir);
    const lint::Report r = Lint();
    EXPECT_TRUE(HasProblem(r, f.file, f.line, f.part)) << Listing(r);
  }
};

}  // namespace kavelo::testing
