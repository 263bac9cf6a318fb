// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the chapters' files: the chapter files' line counts and the room each line has
// where it is shown (header, stage window, right pane), the pictures' places, the expected
// commands, the sample date and time, the dialog texts and the diagram labels.
#include <string>
#include <vector>

#include "course/chapters/chapter_table.h"
#include "course/chapters/date_time.h"
#include "tools/lint/layout.h"
#include "tools/lint/lint.h"

namespace kavelo::lint {
namespace {

using chapters::ChapterSpec;
using chapters::PageKind;

constexpr int kRightPane = 37;  // columns 43-79
constexpr int kLeftPane = 39;   // columns 1-39
constexpr int kLastTypedColumn = 38;
constexpr int kLabelWidth = 12;
constexpr int kStageWindowLast = 78;  // the stage window is blanked from column 3 to 78

// Reads without a bounds test. The callers return early when the index is empty, so n must name an
// entry the loaded index holds.
const std::string& Entry(const Course& course, int n) {
  return course.Index()[static_cast<std::size_t>(n)];
}

// Tells an entry read from the file from one that only repeats another because the index is short,
// so a short index isn't reported again for each entry. Entries count from 0: entry n is line n +
// 1 of the file. Only the upper bound is tested, so n must not be negative.
bool Has(const Course& course, int n) {
  return n < course.IndexLinesInFile();
}

// Walks the file in its fixed order: the header if the chapter has one, the stage blocks, then the
// explanation lines. `line` is the first line of the next block, so each block must advance it by
// its own length or the later ones are measured against the wrong place.
void CheckChapterFile(const Course& course, Report& report, const ChapterSpec& c) {
  const int entry = c.fileEntry;
  CheckLineCount(course, report, entry, c.FileLines());
  int line = 1;
  if (c.header) {
    // F7's header stands left of its picture, which starts in column 30.
    const int last = c.headerColumn < 30 ? 29 : 80;
    CheckPlacedLines(course, report, entry, 1, chapters::kHeaderLines, 4, c.headerColumn, last);
    line += chapters::kHeaderLines;
  }
  for (int s = 0; s < c.stages; ++s, line += chapters::kStageLines) {
    const int last = line + chapters::kStageLines - 1;
    // Chapter 8 has its picture beside the stage text, so the text starts in column 17 and has 62
    // columns up to 78. The other chapters start in column 4 and have 75.
    if (c.name == '8') {
      CheckPlacedLines(course, report, entry, line, last, 15, 17, kStageWindowLast);
    } else {
      CheckPlacedLines(course, report, entry, line, last, 16, 4, kStageWindowLast);
    }
  }
  const auto* lines = FileOfEntry(course, entry);
  if (!lines) return;
  // n counts file lines from 1, as the report does, hence the n - 1 for the vector. A line of 37
  // characters passes, one of 38 is reported.
  for (int n = c.FirstPageLines() + 1; n <= static_cast<int>(lines->size()); ++n) {
    const auto& text = (*lines)[static_cast<std::size_t>(n - 1)];
    if (static_cast<int>(text.size()) > kRightPane) {
      report.Add(Entry(course, entry), n,
                 "an explanation line has " + std::to_string(text.size()) +
                     " characters; the right pane shows " + std::to_string(kRightPane));
    }
  }
}

void CheckChapterFiles(const Course& course, Report& report) {
  if (course.Index().empty()) return;
  for (const auto& c : chapters::kChapters) CheckChapterFile(course, report, c);
}

void CheckChapterPictures(const Course& course, Report& report) {
  if (course.Index().empty()) return;
  CheckLineCount(course, report, entry::kTopPicture, 4);
  CheckPlacedLines(course, report, entry::kTopPicture, 1, 4, 3, 28);
  // The side picture is shown at columns 7 and 53; the trail of path 1 starts in column 27.
  CheckLineCount(course, report, entry::kSidePicture, 9);
  // Columns 7 to 26 leave 20 characters a line. The copy at column 53 then ends by column 72, so
  // checking the left one covers both.
  CheckPlacedLines(course, report, entry::kSidePicture, 1, 9, 7, 7, 26);
  CheckLineCount(course, report, entry::kF7Picture, 12);
  CheckPlacedLines(course, report, entry::kF7Picture, 1, 12, 3, 30);
  CheckLineCount(course, report, entry::kF3Picture, 12);
  CheckPlacedLines(course, report, entry::kF3Picture, 1, 12, 3, 50);
  CheckLineCount(course, report, entry::kF4Picture, 10);
  CheckPlacedLines(course, report, entry::kF4Picture, 1, 10, 4, 5);
  CheckLineCount(course, report, entry::kF8Picture, 21);
  CheckPlacedLines(course, report, entry::kF8Picture, 1, 12, 3, 4);
  // Rows 15-23 from column 17 on hold the stage text.
  CheckPlacedLines(course, report, entry::kF8Picture, 13, 21, 15, 4, 16);
}

// Compared character for character with the learner's line in capitals.
void CheckCommand(const Course& course, Report& report, int n) {
  if (!Has(course, n)) return;
  const std::string& cmd = Entry(course, n);
  // The empty test must come first, since front() and back() need at least one character.
  if (cmd.empty() || cmd.front() == ' ' || cmd.back() == ' ' ||
      cmd.find("  ") != std::string::npos) {
    report.AddEntry(n, "an expected command needs single blanks and none before or after it");
  }
  for (char ch : cmd) {
    if (ch >= 'a' && ch <= 'z') {
      report.AddEntry(n, "an expected command is compared in capitals: write it so");
      // One report per command is enough, however many small letters it has.
      break;
    }
  }
  // With the two columns added, a command of 36 characters just reaches column 38; one of 37 is
  // reported.
  if (static_cast<int>(cmd.size()) + 2 > kLastTypedColumn) {
    report.AddEntry(n, "an expected command must fit the prompt line (typing stops at column 38)");
  }
}

void CheckChapterCommands(const Course& course, Report& report) {
  if (course.Index().empty()) return;
  for (const auto& c : chapters::kChapters) {
    // Starts at page 1, so page 0 is not looked at.
    for (int p = 1; p < c.pages; ++p) {
      const auto& page = c.page[static_cast<std::size_t>(p)];
      if (page.kind == PageKind::kPractice || page.kind == PageKind::kDemonstration) {
        // A negative entry means the page has no command to compare.
        if (page.entry >= 0) CheckCommand(course, report, page.entry);
      }
      if (page.kind == PageKind::kDemonstration && Has(course, page.demoEntry)) {
        CheckCommand(course, report, page.demoEntry);
        // CheckCommand already reports blanks at either end, so in a command that passes it, a
        // blank found here stands between two words.
        if (Entry(course, page.demoEntry).find(' ') == std::string::npos) {
          report.AddEntry(page.demoEntry,
                          "the demonstrated command needs a blank after its command word");
        }
      }
    }
  }
}

void CheckDateAndTime(const Course& course, Report& report) {
  if (course.Index().empty()) return;
  using namespace entry;
  if (Has(course, kDateSample) && !DateIsValid(Entry(course, kDateSample) + " ")) {
    report.AddEntry(kDateSample, "the sample date fails the date check (month-day-year, 80-99)");
  }
  if (Has(course, kTimeSample) && !TimeIsValid(Entry(course, kTimeSample) + " ")) {
    report.AddEntry(kTimeSample, "the sample time fails the time check (hours:minutes)");
  }
  if (Has(course, kTimeSample) && Entry(course, kDateSample) == Entry(course, kTimeSample)) {
    report.AddEntry(kTimeSample, "the date page would ask for the time: the samples must differ");
  }
  for (int n : {kTimeError, kTimeCurrent, kDateError, kDateCurrent}) {
    // 39 characters fit, 40 are reported.
    if (Has(course, n) && static_cast<int>(Entry(course, n).size()) > kLeftPane) {
      report.AddEntry(n, "a dialog line must fit the left pane (39 columns)");
    }
  }
  for (auto [prompt, sample] : {std::pair{kTimePrompt, kTimeSample}, {kDatePrompt, kDateSample}}) {
    if (!Has(course, prompt)) continue;
    // The prompt and the answer share one line from column 1: a prompt of 30 characters with a
    // sample of 8 ends in column 38 and passes, while a sample of 9 is reported, under the
    // prompt's entry.
    const int end = static_cast<int>(Entry(course, prompt).size() + Entry(course, sample).size());
    if (end > kLastTypedColumn) {
      report.AddEntry(prompt,
                      "the prompt leaves no room to type the sample answer (typing stops "
                      "at column 38)");
    }
  }
}

void CheckDiagramLabels(const Course& course, Report& report) {
  if (course.Index().empty()) return;
  using namespace entry;
  for (int n : {kF5FirstLabel, kF5NewName, kF5SecondLabel, kF6Label, kF7Label}) {
    if (Has(course, n) && static_cast<int>(Entry(course, n).size()) > kLabelWidth) {
      report.AddEntry(n, "a diagram label shows 12 characters");
    }
  }
}

}  // namespace

// The checks are local to this file and nothing else here calls them, so a new check needs its own
// line in this list.
KAVELO_LINT_CHECK(CheckChapterFiles);
KAVELO_LINT_CHECK(CheckChapterPictures);
KAVELO_LINT_CHECK(CheckChapterCommands);
KAVELO_LINT_CHECK(CheckDateAndTime);
KAVELO_LINT_CHECK(CheckDiagramLabels);

}  // namespace kavelo::lint
