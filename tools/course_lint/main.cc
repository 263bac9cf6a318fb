// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// course_lint FOLDER: checks a folder of course files (CP437, as on the course diskette)
// and prints one "FILE:line: problem" per problem. Exit status 1 when there are problems.
#include <iostream>

#include "tools/lint/lint.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::cerr << "usage: course_lint FOLDER\n";
    return 2;
  }
  kavelo::lint::Course course(argv[1]);
  const kavelo::lint::Report report = kavelo::lint::RunChecks(course);
  for (const auto& n : report.Notices()) std::cerr << "course_lint: " << n << "\n";
  for (const auto& p : report.Problems()) std::cout << kavelo::lint::Format(p) << "\n";
  return report.Problems().empty() ? 0 : 1;
}
