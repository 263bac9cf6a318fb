// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the task file: its line kinds and conditions, the room every text has on the
// task screen, the spelling, and each task played on the simulator with its model commands.
#include <algorithm>
#include <string>
#include <vector>

#include "course/simulator/diskettes.h"
#include "course/tasks/task_file.h"
#include "tools/lint/layout.h"
#include "tools/lint/lint.h"
#include "tools/lint/spell.h"
#include "tools/lint/task_replay.h"

namespace kavelo::lint {
namespace {

const std::string kFile(kTaskFileName);

struct Room {
  const char* key;
  int width;
  bool spelled;
};

// How wide each kind of line may be where the screen shows it.
constexpr Room kRooms[] = {
    {"NUMER", kTaskPaneWidth, true},           {"KLAWISZE", kTaskPaneWidth, true},
    {"RADA_NAGLOWEK", kTaskPaneWidth, true},   {"WZOR_NAGLOWEK", kTaskPaneWidth, true},
    {"UDANE", kTaskPaneWidth, true},           {"DALEJ", kTaskPaneWidth, true},
    {"STRATA", kTaskPaneWidth, true},          {"STRATA_DALEJ", kTaskPaneWidth, true},
    {"PODSUMOWANIE", kTaskSummaryWidth, true}, {"ZADANIE", kTaskPaneWidth, true},
    {"TRESC", kTaskPaneWidth, true},           {"RADA", kTaskPaneWidth, true},
    {"BRAWO", kTaskPaneWidth, true},           {"WZOR", kTaskCommandWidth, false},
    {"PLIK_B", kDirectoryLineWidth, false},
};

// A directory line of B's own files, laid out as the simulator data file's.
bool DirectoryLine(const std::string& l) {
  return l.size() <= static_cast<std::size_t>(kDirectoryLineWidth) && DirectoryNameLaidOut(l) &&
         DirectorySizeLaidOut(l);
}

void CheckLines(const std::vector<std::string>& lines, Report& report) {
  auto& speller = Speller::Polish();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const std::string& line = lines[i];
    if (std::any_of(line.begin(), line.end(), [](char c) {
          return static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126;
        })) {
      report.Add(kFile, n, "holds a character outside plain ASCII");
      continue;
    }
    const auto blank = line.find(' ');
    const std::string key = line.substr(0, blank);
    const std::string text = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    for (const Room& r : kRooms) {
      if (key != r.key) continue;
      const std::string shown =
          FillMarks(text, {{"{n}", 99}, {"{m}", 99}, {"{w}", 99}, {"{r}", 99}, {"{p}", 99}});
      if (static_cast<int>(shown.size()) > r.width) {
        report.Add(kFile, n,
                   key + " takes " + std::to_string(shown.size()) + " columns; " +
                       std::to_string(r.width) + " fit");
      }
      if (r.spelled && speller.Available()) SpellCheckLine(report, kFile, n, text);
    }
  }
  if (!speller.Available())
    report.Notice(kFile + ": spelling not checked: " + speller.Unavailable());
}

void CheckCount(Report& report, int line, const std::string& what, std::size_t have, int least,
                int most) {
  if (static_cast<int>(have) < least || static_cast<int>(have) > most) {
    report.Add(kFile, line,
               what + ": " + std::to_string(have) + " lines; the screen takes " +
                   std::to_string(least) + " to " + std::to_string(most));
  }
}

void CheckBook(const TaskBook& book, Report& report) {
  const struct {
    const std::string* text;
    const char* key;
  } singles[] = {{&book.number, "NUMER"},
                 {&book.hintHeading, "RADA_NAGLOWEK"},
                 {&book.modelHeading, "WZOR_NAGLOWEK"},
                 {&book.solved, "UDANE"},
                 {&book.next, "DALEJ"},
                 {&book.lossNext, "STRATA_DALEJ"}};
  for (const auto& s : singles) {
    if (s.text->empty()) report.Add(kFile, 0, std::string("the line ") + s.key + " is missing");
  }
  CheckCount(report, 0, "KLAWISZE", book.keys.size(), 1, kTaskKeyLines);
  CheckCount(report, 0, "STRATA", book.loss.size(), 1, kTaskLossLines);
  CheckCount(report, 0, "PODSUMOWANIE", book.summary.size(), 1, kTaskSummaryLines);
  for (const char* mark : {"{w}", "{r}", "{p}"}) {
    if (std::none_of(book.summary.begin(), book.summary.end(),
                     [&](const std::string& l) { return l.find(mark) != std::string::npos; })) {
      report.Add(kFile, 0, std::string("the summary does not show ") + mark);
    }
  }
  if (book.tasks.empty()) report.Add(kFile, 0, "holds no ZADANIE");
}

void CheckTask(const Course& course, const Task& task, Report& report) {
  const int n = task.line;
  CheckCount(report, n, "TRESC", task.statement.size(), 1, kTaskStatementLines);
  CheckCount(report, n, "RADA", task.hint.size(), 1, kTaskHelpLines);
  CheckCount(report, n, "WZOR", task.model.size(), 1, kTaskHelpLines);
  CheckCount(report, n, "BRAWO", task.success.size(), 1, kTaskHelpLines);
  if (task.goal.empty()) report.Add(kFile, n, "the task has no CEL");
  if ((task.diskB == DiskBStart::kOwnFiles) != !task.ownFiles.empty()) {
    report.Add(kFile, n, "PLIK_B lines belong to DYSK_B WLASNE, which needs at least one");
  }
  for (const auto& f : task.ownFiles) {
    if (!DirectoryLine(f)) report.Add(kFile, n, "PLIK_B is no directory line: " + f);
  }
  if (task.goal.empty() || task.model.empty()) return;
  const TaskReplay r = ReplayTask(course.Directory(), task, task.model);
  if (!r.started) return;  // the index and simulator checks report why
  if (r.goalAtStart) report.Add(kFile, n, "the goal already holds at the start");
  if (r.stuckAt != 0) {
    report.Add(kFile, n, "model command " + std::to_string(r.stuckAt) + " waits for more keys");
  } else if (!r.goalReached) {
    report.Add(kFile, n, "the model commands do not reach the goal");
  }
  if (r.lostAt != 0) {
    report.Add(kFile, n,
               "model command " + std::to_string(r.lostAt) + " destroys a protected file");
  }
}

void CheckTaskFile(const Course& course, Report& report) {
  const auto* lines = course.Lines(kFile);
  if (lines == nullptr) {
    report.Add(kFile, 0, "missing: the main menu's W reads it");
    return;
  }
  CheckLines(*lines, report);
  std::vector<TaskFileProblem> problems;
  const TaskBook book = ReadTaskBook(*lines, problems);
  for (const auto& p : problems) report.Add(kFile, p.line, p.text);
  CheckBook(book, report);
  for (const auto& task : book.tasks) CheckTask(course, task, report);
}

}  // namespace

KAVELO_LINT_CHECK(CheckTaskFile);

}  // namespace kavelo::lint
