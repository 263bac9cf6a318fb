// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the DOS simulator's files: the data file's groups and the room each text has in
// its pane, the directory lines of the two diskettes, the program files the external
// commands look for, and the chapter's introduction.
#include <algorithm>
#include <string>
#include <vector>

#include "console/text_console.h"
#include "course/shell/lesson_index.h"
#include "course/simulator/diskettes.h"
#include "tools/lint/layout.h"
#include "tools/lint/lint.h"
#include "tools/lint/spell.h"

namespace kavelo::lint {
namespace {

constexpr int kDataEntry = entry::kSimulatorData, kHeadingEntry = entry::kPracticeHeading;
constexpr int kIntroEntry = entry::kSimulatorIntro;
constexpr int kIntroLines = 17;
constexpr int kLeftPane = 39;   // columns 1-39
constexpr int kRightPane = 37;  // columns 43-79
constexpr int kFigure = 9;      // numbers right-aligned in 9 columns
constexpr int kDriveName = 2;   // "A:" after a request
// A text printed without a line end may be followed by the next prompt on its row (after F10
// at a guided practice): "A>" and room for a short command, typing stopping at column 38.
constexpr int kOpenTextRoom = kLeftPane - 1 - 2 - 8;

// First line of each group in the data file (1-based).
constexpr int kMessagesLine = kExplanationLineCount + 1;
constexpr int kKeywordsLine = kMessagesLine + kSimMessageCount;
constexpr int kDirectoryLine = kKeywordsLine + kSimKeywordCount;
constexpr int kTextsLine = kDirectoryLine + kInitialDirectoryLines;

bool AllBlanks(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

class DataFile {
 public:
  DataFile(const std::vector<std::string>& lines, std::string name)
      : lines_(lines), name_(std::move(name)) {}
  // Line n of the file (1-based); what the program would read past the end: the last line.
  const std::string& Line(int n) const {
    static const std::string kEmpty;
    if (lines_.empty()) return kEmpty;
    return lines_[static_cast<std::size_t>(std::min<int>(n, static_cast<int>(lines_.size())) - 1)];
  }
  const std::string& Text(int entry) const { return Line(kTextsLine + entry); }
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& Name() const { return name_; }

 private:
  const std::vector<std::string>& lines_;
  std::string name_;
};

// The line must fit `room` columns once `extra` further columns are printed after it.
void CheckWidth(Report& report, const DataFile& f, int n, int room, int extra,
                const std::string& where) {
  const int width = static_cast<int>(f.Line(n).size()) + extra;
  if (n <= f.Count() && width > room) {
    report.Add(f.Name(), n,
               where + " takes " + std::to_string(width) + " columns; the pane has " +
                   std::to_string(room));
  }
}

void CheckDirectoryLines(Report& report, const DataFile& f) {
  float used = 0;
  for (int k = 0; k < kInitialDirectoryLines; ++k) {
    const int n = kDirectoryLine + k;
    if (n > f.Count()) return;
    const std::string& line = f.Line(n);
    if (line.empty()) {
      if (k == 0) report.Add(f.Name(), n, "slot 1 holds the system line FORMAT /S writes");
      continue;
    }
    if (static_cast<int>(line.size()) > kDirectoryLineWidth) {
      report.Add(f.Name(), n,
                 "a directory line has " + std::to_string(line.size()) +
                     " characters; the left pane has " + std::to_string(kDirectoryLineWidth));
    }
    if (!DirectoryNameLaidOut(line)) {
      report.Add(f.Name(), n,
                 "positions 1-12 must be a name (capitals, left-aligned, filled with blanks), a "
                 "blank and an extension");
    }
    if (!DirectorySizeLaidOut(line)) {
      report.Add(f.Name(), n,
                 "positions 13-24 must hold the size in bytes, digits with only blanks around "
                 "them");
      continue;
    }
    const float s = DirectoryLineSize(line);
    float units = static_cast<float>(static_cast<long>(s / 512) * 512);
    if (s > units) units += 512;
    used += units;
  }
  if (kHiddenSystemBytes + used > kDiskCapacity) {
    report.Add(f.Name(), kDirectoryLine,
               "the diskette's files take " + std::to_string(static_cast<long>(used)) +
                   " bytes, more than a diskette with the system holds");
  }
}

void CheckProgramFiles(Report& report, const DataFile& f) {
  const struct {
    int entry;
    const char* command;
  } programs[] = {{0, "FORMAT"}, {17, "DISKCOPY"}, {24, "CHKDSK"}};
  for (const auto& p : programs) {
    const std::string& pattern = f.Text(p.entry);
    const int n = kTextsLine + p.entry;
    if (pattern.size() != 12) {
      report.Add(f.Name(), n,
                 std::string(p.command) +
                     "'s program-file pattern must have 12 characters: name, separator, "
                     "extension");
      continue;
    }
    int matches = 0;
    for (int k = 0; k < kInitialDirectoryLines; ++k) {
      const std::string& line = f.Line(kDirectoryLine + k);
      if (!line.empty() && NameMatches(pattern, line)) ++matches;
    }
    if (matches != 1) {
      report.Add(f.Name(), n,
                 std::string(p.command) + "'s program-file pattern matches " +
                     std::to_string(matches) + " directory lines; " + p.command +
                     " works only when it matches exactly one");
    }
  }
}

void CheckKeywords(Report& report, const DataFile& f) {
  for (int k = 0; k < kSimKeywordCount; ++k) {
    const int n = kKeywordsLine + k;
    const std::string& word = f.Line(n);
    if (k < kFirstUnsimulatedWord && word != kSimulatedCommands[k]) {
      report.Add(f.Name(), n,
                 "keyword " + std::to_string(k) + " must be " + std::string(kSimulatedCommands[k]) +
                     ", the command its handler runs");
    } else if (word.empty()) {
      report.Add(f.Name(), n,
                 k >= kFirstUnsimulatedText
                     ? "an empty text that is not simulated would refuse every argument"
                     : "an empty command word");
    } else if (word.find_first_of("abcdefghijklmnopqrstuvwxyz ") != std::string::npos) {
      report.Add(f.Name(), n,
                 "keywords are compared with the typed line in capitals, blanks "
                 "included: write them in capitals without blanks");
    }
  }
}

void CheckTexts(Report& report, const DataFile& f) {
  auto line = [&](int entry) { return kTextsLine + entry; };
  if (f.Text(6).size() < 8 || !AllBlanks(f.Text(6))) {
    report.Add(f.Name(), line(6), "the fill of the figures must be at least 8 blanks");
  }
  if (f.Text(11).size() < 9 || !AllBlanks(f.Text(11))) {
    report.Add(f.Name(), line(11), "the fill of file names must be at least 9 blanks");
  }
  if (f.Text(15).find('.') == std::string::npos) {
    report.Add(f.Name(), line(15), "the text added to a name without a dot must hold a dot");
  }
  // Texts with what follows them on their row.
  const struct {
    int entry, before, after;
    const char* what;
  } rows[] = {
      {1, 0, kDriveName, "the request and its drive"},
      {2, 0, kLeftPane - kOpenTextRoom, "the key request and the prompt that may follow"},
      {3, 0, 0, "the progress text"},
      {5, 0, 0, "the system line"},
      {7, kFigure, 0, "the capacity line"},
      {8, 0, 0, "the system's bytes"},
      {9, kFigure, 0, "the free-space line"},
      {10, 0, 1, "the question and its answer"},
      {12, 0, kLeftPane - kOpenTextRoom, "the pause text and the prompt that may follow"},
      {13, kFigure, 0, "the count line"},
      {14, 0, 0, "the not-found line"},
      {16, kFigure, 0, "the copy count line"},
      {18, 0, kDriveName, "the request and its drive"},
      {19, 0, 0, "the progress line"},
      {20, 0, 0, "the completion line"},
      {21, 0, 1, "the question and its answer"},
      {22, 0, kDriveName, "the request and its drive"},
      {23, 0, 0, "the key request"},
      {25, kFigure, 0, "the hidden-system line"},
      {28, 0, 0, "the memory line"},
      {29, 0, 0, "the memory line"},
      {30, 0, 1, "the question and its answer"},
  };
  for (const auto& r : rows) {
    CheckWidth(report, f, line(r.entry), kLeftPane, r.before + r.after, r.what);
  }
  const int progress = static_cast<int>(f.Text(3).size());
  CheckWidth(report, f, line(4), kLeftPane, progress, "the completion after the progress text");
  const int used = kFigure + static_cast<int>(f.Text(26).size()) + 3;  // up to " 64" files
  CheckWidth(report, f, line(27), kLeftPane, used, "the used-space line");
}

void CheckSimulatorData(const Course& course, Report& report) {
  const auto& index = course.Index();
  if (index.empty()) return;
  const auto* lines = FileOfEntry(course, kDataEntry);
  if (!lines) return;  // reported by the index check
  CheckLineCount(course, report, kDataEntry, kSimulatorDataLines);
  const DataFile f(*lines, index[kDataEntry]);

  for (int n = 1; n <= f.Count(); ++n) {
    const std::string& text = f.Line(n);
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return PrintActsOn(static_cast<unsigned char>(c)); })) {
      report.Add(f.Name(), n, "holds a control code that printing acts on");
    }
  }
  for (int n = 1; n <= kExplanationLineCount; ++n) {
    CheckWidth(report, f, n, kRightPane, 0, "an explanation line");
  }
  for (int m = 0; m < kSimMessageCount; ++m) {
    CheckWidth(report, f, kMessagesLine + m, m == 16 ? kRightPane : kLeftPane, 0,
               m == 16 ? "the not-simulated explanation" : "a message");
  }
  CheckKeywords(report, f);
  CheckDirectoryLines(report, f);
  CheckProgramFiles(report, f);
  CheckTexts(report, f);

  // What the learner reads is Polish; the directory, keywords and patterns are DOS's.
  for (int n = 1; n < kKeywordsLine && n <= f.Count(); ++n) {
    SpellCheckLine(report, f.Name(), n, f.Line(n));
  }
  for (int n = kTextsLine; n <= f.Count() && n < kTextsLine + kSimTextCount; ++n) {
    SpellCheckLine(report, f.Name(), n, f.Line(n));
  }
}

void CheckSimulatorIntro(const Course& course, Report& report) {
  const auto& index = course.Index();
  if (index.empty()) return;
  CheckLineCount(course, report, kIntroEntry, kIntroLines);
  // Line k stands at row k + 2 from column 43: it must end by column 79.
  CheckPlacedLines(course, report, kIntroEntry, 1, kIntroLines, 3, 43, 79);
  if (course.IndexLinesInFile() > kHeadingEntry &&
      static_cast<int>(index[kHeadingEntry].size()) > kRightPane) {
    report.AddEntry(kHeadingEntry, "the practice heading is printed in the right pane, " +
                                       std::to_string(kRightPane) + " columns wide");
  }
}

}  // namespace

KAVELO_LINT_CHECK(CheckSimulatorData);
KAVELO_LINT_CHECK(CheckSimulatorIntro);

}  // namespace kavelo::lint
