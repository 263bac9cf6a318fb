// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the intro's seven files: each must hold the lines the sequence reads, and each
// line must end where its room ends (the picture beside it, the screen window of the
// computer, the welcome window, column 79 on the rows whose last column scrolls the screen).
#include <algorithm>
#include <string>

#include "console/text_console.h"
#include "intro/intro_files.h"
#include "tools/lint/lint.h"
#include "tools/lint/spell.h"

namespace kavelo::lint {
namespace {

struct IntroFile {
  const char* name;
  int lines;
  int row;      // where line 1 is shown; 0 for the lines that run up a window from its foot
  int col;      // the column every line starts in
  int lastCol;  // the last column a line may reach
  const char* room;
};

// Rows 24 and 25: a character in column 80 scrolls rows 1-24 up.
int LastColumn(const IntroFile& f, int row) {
  return row >= 24 ? std::min(f.lastCol, 79) : f.lastCol;
}

constexpr IntroFile kIntroFiles[] = {
    {intro_files::kComputer, 17, 1, 15, 80, "the screen"},
    {intro_files::kKeyboard, 8, 18, 12, 80, "the screen"},
    {intro_files::kScreenText, 18, 0, 27, 47, "the computer's screen window (columns 27-47)"},
    {intro_files::kWelcome, 7, 3, 3, 78, "the frame"},
    {intro_files::kSmallPc, 4, 11, 45, 78, "the frame"},
    {intro_files::kGreeting, 13, 9, 8, 78, "the frame"},
    {intro_files::kWelcomePages, 32, 0, 19, 78,
     "the welcome window (columns 19-78), which shows only 60"},
};

void CheckIntroFile(const Course& course, Report& report, const IntroFile& f) {
  const auto* lines = course.Lines(f.name);
  if (!lines) {
    report.Add(f.name, 0, "is not in the folder; the intro stops with \"File not found\"");
    return;
  }
  const int count = static_cast<int>(lines->size());
  if (count != f.lines) {
    report.Add(
        f.name, 0,
        "has " + std::to_string(count) + " lines; the intro reads " + std::to_string(f.lines));
  }
  for (int n = 1; n <= count && n <= f.lines; ++n) {
    const std::string& text = (*lines)[static_cast<std::size_t>(n - 1)];
    for (unsigned char c : text) {
      if (PrintActsOn(c)) {
        report.Add(
            f.name, n,
            "holds code " + std::to_string(c) + ", which printing acts on instead of showing it");
        break;
      }
    }
    const int row = f.row > 0 ? f.row + n - 1 : 0;
    const int last = LastColumn(f, row);
    const int end = f.col + static_cast<int>(text.size()) - 1;
    if (end > last) {
      report.Add(f.name, n,
                 (row > 0 ? "shown at row " + std::to_string(row) + " from column "
                          : std::string("shown from column ")) +
                     std::to_string(f.col) + ", it ends in column " + std::to_string(end) +
                     "; it must end by column " + std::to_string(last) + ", the end of " + f.room);
    }
  }
}

void CheckIntroFiles(const Course& course, Report& report) {
  for (const auto& f : kIntroFiles) CheckIntroFile(course, report, f);
  // The welcome pages are what the learner reads first.
  if (const auto* welcome = course.Lines(intro_files::kWelcomePages)) {
    for (std::size_t n = 0; n < welcome->size(); ++n) {
      SpellCheckLine(report, intro_files::kWelcomePages, static_cast<int>(n + 1), (*welcome)[n]);
    }
  }
}

}  // namespace

KAVELO_LINT_CHECK(CheckIntroFiles);

}  // namespace kavelo::lint
