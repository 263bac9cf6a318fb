// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the tutor shell's files: the title, the menu, the farewell, the title picture
// and the texts of row 25.
#include <string>

#include "console/ascii.h"
#include "course/shell/lesson_index.h"
#include "tools/lint/index_entries.h"
#include "tools/lint/layout.h"
#include "tools/lint/lint.h"
#include "tools/lint/spell.h"

namespace kavelo::lint {
namespace {

using entry::kTitleTexts, entry::kTitlePrompt, entry::kTitlePicture;
constexpr int kMenu = entry::kMainMenu;
constexpr int kFarewell1 = entry::kFarewellFirst, kFarewell2 = entry::kFarewellSecond;
constexpr int kTitleTextColumn = 47;  // the title's first lines and the chapters' headers

void CheckShellScreens(const Course& course, Report& report) {
  if (course.Index().empty()) return;
  CheckLineCount(course, report, kTitleTexts, 9);
  CheckPlacedLines(course, report, kTitleTexts, 1, 3, 4, kTitleTextColumn);
  CheckPlacedLines(course, report, kTitleTexts, 4, 9, 18, 20);
  CheckLineCount(course, report, kMenu, 20);
  // The menu keeps a blank column before the frame, so its last words do not run into it.
  CheckPlacedLines(course, report, kMenu, 1, 20, 3, 4, 78);
  CheckLineCount(course, report, kFarewell1, 12);
  CheckPlacedLines(course, report, kFarewell1, 1, 12, 2, 14);
  CheckLineCount(course, report, kFarewell2, 7);
  CheckPlacedLines(course, report, kFarewell2, 1, 7, 16, 4);
  CheckLineCount(course, report, kTitlePicture, 12);
  CheckPlacedLines(course, report, kTitlePicture, 1, 12, 3, 18);
  // Rows 4-6 of the picture stand left of the title's (and the chapters') header lines.
  CheckPlacedLines(course, report, kTitlePicture, 2, 4, 4, 18, kTitleTextColumn - 1);
}

void CheckRow25Texts(const Course& course, Report& report) {
  if (course.Index().empty()) return;
  CheckRow25(course, report, "the title prompt", 28, {{kTitlePrompt}});
  constexpr int kSeparator = 1;  // the full block between footer pieces
  CheckRow25(course, report, "the split-screen footer", 42,
             {{entry::kFooter1},
              {-1, kSeparator},
              {entry::kFooter2},
              {-1, kSeparator},
              {entry::kFooter3}});
  constexpr int kLine = 6, kEnter = 4, kShortLine = 4;  // frame lines, the Enter drawing
  CheckRow25(course, report, "the key help line", 5,
             {{entry::kKeyHelp1},
              {-1, kLine},
              {entry::kKeyHelp2},
              {-1, kEnter},
              {entry::kKeyHelp3},
              {-1, kLine},
              {entry::kKeyHelp4}});
  CheckRow25(course, report, "lesson A's request", 28, {{entry::kLessonRequest}});
  CheckRow25(course, report, "lesson B's request", 5,
             {{entry::kKeyHelp1}, {-1, kShortLine}, {entry::kLessonRequest}});
  CheckRow25(course, report, "lesson C's request", 5,
             {{entry::kKeyHelp1},
              {-1, kShortLine},
              {entry::kLessonRequest},
              {-1, kShortLine},
              {entry::kKeyHelp4}});
}

bool IsTextFileName(const std::string& name) {
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".TXT") == 0;
}

// Every text the learner reads is Polish (or what DOS itself writes): the text entries of
// the index and every text file (.TXT) it names. Pictures and data files are left to the
// checks of their subsystems; the .TXT files are spelled here only, so a word is reported once.
void CheckIndexSpelling(const Course& course, Report& report) {
  const auto& index = course.Index();
  if (index.empty()) return;
  for (int n = 0; n < kIndexEntries && n < course.IndexLinesInFile(); ++n) {
    const std::string& e = index[static_cast<std::size_t>(n)];
    if (IndexEntry(n).kind == EntryKind::kText) SpellCheckLine(report, "I", n + 1, e);
    if (IndexEntry(n).kind == EntryKind::kFile && IsTextFileName(AsciiUpper(e))) {
      SpellCheckFile(course, report, n);
    }
  }
}

}  // namespace

KAVELO_LINT_CHECK(CheckShellScreens);
KAVELO_LINT_CHECK(CheckRow25Texts);
KAVELO_LINT_CHECK(CheckIndexSpelling);

}  // namespace kavelo::lint
