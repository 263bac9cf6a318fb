// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The task file ZADANIA.TXT: its line format read into tasks, and the goals and protected
// files of a task judged on the simulated diskettes. Plain functions, shared by the task
// screens and the course lint.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "course/simulator/simulator_state.h"

namespace kavelo {

constexpr std::string_view kTaskFileName = "ZADANIA.TXT";

// Where the task screen has room (the right pane is columns 43-79).
constexpr int kTaskPaneWidth = 37;
constexpr int kTaskStatementLines = 6;
constexpr int kTaskKeyLines = 2;
constexpr int kTaskHelpLines = 5;      // hint lines, model commands, success lines
constexpr int kTaskLossLines = 7;      // the explanation of a protected file's loss
constexpr int kTaskCommandWidth = 36;  // after "A>", the field takes typing to column 38
constexpr int kTaskSummaryWidth = 72;  // the summary's frame, columns 5-76
constexpr int kTaskSummaryLines = 14;

// How drive B starts; A always starts as the simulator data file gives it.
enum class DiskBStart {
  kData,         // DANE: as the data file gives it, the same files as A, with the system
  kEmpty,        // PUSTA: formatted, no files, no system
  kUnformatted,  // NOWA: straight from the box; shows as empty, FORMAT is still to be done
  kOwnFiles,     // WLASNE: the task's PLIK_B lines, no system
};

struct TaskCondition {
  enum class Kind {
    kPresent,    // JEST d:pattern     some file matches
    kAbsent,     // BRAK d:pattern     no file matches
    kCount,      // LICZBA d:pattern n exactly n files match
    kFormatted,  // SFORMATOWANA d     a FORMAT of the drive was finished in this attempt
    kSystem,     // SYSTEM d           the diskette carries the system
    kNoSystem,   // BEZ_SYSTEMU d      it does not
    kDrive,      // NAPED d            the current drive
    kAlike,      // ZGODNE             the 64 slots of A and B are the same
    kCommand,    // POLECENIE WORD d [/X...]  the last command, on that drive, with no message
    kShown,      // WIDAC d:pattern    the last command was DIR and listed exactly these files
  };
  Kind kind = Kind::kPresent;
  int drive = 0;
  std::string pattern;  // 12 characters, as NamePattern
  int count = 0;
  std::string word;
  std::vector<std::string> switches;
};

struct Task {
  int line = 0;  // the ZADANIE line, for the lint's reports
  std::string title;
  std::vector<std::string> statement;
  DiskBStart diskB = DiskBStart::kData;
  std::vector<std::string> ownFiles;  // directory lines of B
  int startDrive = 0;
  std::vector<TaskCondition> goal;
  std::vector<TaskCondition> protect;  // kPresent conditions: files that must stay
  std::vector<std::string> hint, model, success;
};

// The texts the task screens share, then the tasks.
struct TaskBook {
  std::string number;  // "{n}" and "{m}": this task's number and the count of tasks
  std::vector<std::string> keys, loss;
  std::string hintHeading, modelHeading, solved, next, lossNext;
  // After the last task; "{w}", "{r}" and "{p}" count the tasks done on the learner's own,
  // with the hint and with the shown commands.
  std::vector<std::string> summary;
  std::vector<Task> tasks;
};

struct TaskFileProblem {
  int line = 0;
  std::string text;
};

// Reads the lines of the file; every line it cannot take is reported (empty lines separate).
TaskBook ReadTaskBook(const std::vector<std::string>& lines,
                      std::vector<TaskFileProblem>& problems);

// Each mark such as "{n}" replaced by its number.
std::string FillMarks(std::string_view text,
                      std::initializer_list<std::pair<std::string_view, int>> marks);

// What the task knows of the commands run in this attempt.
struct TaskProgress {
  bool lastValid = false;           // a command has run
  std::string lastWord;             // its command word ("" for a drive change)
  int lastDrive = 0;                // the drive it worked on
  std::string lastLine;             // capitals, as the simulator took it
  std::string lastPattern;          // DIR's name pattern
  bool lastClean = false;           // no message, not abandoned with F10
  std::array<bool, 2> formatted{};  // a FORMAT finished on the drive
};

// The start of a task on the diskettes: A from `dataA`, B as the task says, the current drive.
void SetTaskStart(const Task& task, const std::array<std::string, kDiskSlots>& dataA,
                  SimulatorState& sim, TaskProgress& progress);

bool ConditionHolds(const TaskCondition& c, const SimulatorState& sim, const TaskProgress& p);
bool GoalReached(const Task& task, const SimulatorState& sim, const TaskProgress& p);

// The protected files as the task starts: drive and the first 12 characters of each line.
using ProtectedFiles = std::vector<std::pair<int, std::string>>;
ProtectedFiles ProtectedAtStart(const Task& task, const SimulatorState& sim);
// Whether one of them is no longer on its diskette.
bool ProtectedFileLost(const ProtectedFiles& files, const SimulatorState& sim);

// After a command has run: what the simulator's fields tell of it. `messages` is the count
// of messages it gave, `abandoned` whether F10 ended it.
void NoteCommand(const SimulatorState& sim, int messages, bool abandoned, TaskProgress& p);

}  // namespace kavelo
