// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the index as a whole: its length, and every file entry a DOS name of a file in
// the folder whose lines the screens can print.
#include <string>

#include "console/text_console.h"
#include "tools/cp437conv/convert.h"
#include "tools/lint/index_entries.h"
#include "tools/lint/layout.h"
#include "tools/lint/lint.h"

namespace kavelo::lint {
namespace {

// Codes that printing acts on instead of showing them (bell, tab, line feed, form feed,
// carriage return, cursor right and left): in a course line they wreck the layout.
void CheckPrintable(Report& report, const std::string& file, int line, const std::string& text) {
  for (unsigned char c : text) {
    if (PrintActsOn(c)) {
      report.Add(file, line,
                 "holds code " + std::to_string(c) +
                     ", which printing acts on instead of "
                     "showing it");
      return;
    }
  }
}

void CheckIndex(const Course& course, Report& report) {
  const auto& index = course.Index();
  if (index.empty()) {
    report.Add("I", 0, "the index file is missing");
    return;
  }
  if (course.IndexLinesInFile() != kIndexEntries) {
    report.Add("I", 0,
               "has " + std::to_string(course.IndexLinesInFile()) + " lines; the start-up reads " +
                   std::to_string(kIndexEntries));
  }
  // The entries a short index repeats are reported once, as its length.
  for (int n = 0; n < kIndexEntries && n < course.IndexLinesInFile(); ++n) {
    const std::string& e = index[static_cast<std::size_t>(n)];
    const EntryInfo& info = IndexEntry(n);
    if (e.empty()) {
      report.AddEntry(n, std::string(info.role) + ": empty");
      continue;
    }
    CheckPrintable(report, "I", n + 1, e);
    if (info.kind != EntryKind::kFile) continue;
    if (auto why = tools::BadDiskName(e)) {
      report.AddEntry(n, std::string(info.role) + ": '" + e + "' is no DOS file name: " + *why);
      continue;
    }
    const auto* lines = course.Lines(e);
    if (!lines) {
      report.AddEntry(n, std::string(info.role) + ": " + e + " is not in the folder");
      continue;
    }
    for (std::size_t k = 0; k < lines->size(); ++k) {
      CheckPrintable(report, e, static_cast<int>(k + 1), (*lines)[k]);
    }
  }
}

}  // namespace

KAVELO_LINT_CHECK(CheckIndex);

}  // namespace kavelo::lint
