// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Implements tasks.h: the task screens on the simulator's split screen, the summary, and the
// command run that notes what happened for the goal.
#include "course/tasks/tasks.h"

#include <algorithm>

#include "console/keys.h"
#include "console/text_console.h"
#include "course/shell/frames.h"
#include "course/shell/key_input.h"
#include "course/shell/lesson_files.h"
#include "course/simulator/simulator.h"
#include "course/tasks/task_file.h"

namespace kavelo {

namespace {

// The right pane: number and title, the statement, the keys, then the rows that hints,
// the simulator's explanations and the success text share.
constexpr int kNumberRow = 2, kTitleRow = 3, kStatementRow = 5, kKeysRow = 12;
constexpr int kAreaTop = 15;
constexpr int kBeforeArea = kAreaTop - 2;  // explanations start two rows below this one
constexpr int kPaneLeft = 43;
// A few notes up the scale, played while the learner reads the success text.
constexpr const char* kHappyTune = "MBT180L16O4CEGO5C8P16O4GO5C4";

enum class TaskEnd { kNext, kPrevious };

void PrintAt(Tutor& t, int row, int colour, const std::string& text) {
  t.con.SetColour(colour, 0);
  t.con.Locate(row, kPaneLeft);
  PrintRightLine(t, text);
}

void ClearArea(Tutor& t) {
  ScrollWindowUp(t, 0, kAreaTop, kPaneLeft - 1, 24, 80);
}

void DrawTaskPane(Tutor& t) {
  const auto& ts = t.st.tasks;
  const Task& task = ts.Book.tasks[static_cast<std::size_t>(ts.TaskNumber)];
  ScrollWindowUp(t, 0, 2, kPaneLeft - 1, 24, 80);
  const int count = static_cast<int>(ts.Book.tasks.size());
  PrintAt(t, kNumberRow, 14,
          FillMarks(ts.Book.number, {{"{n}", ts.TaskNumber + 1}, {"{m}", count}}));
  PrintAt(t, kTitleRow, 15, task.title);
  for (std::size_t i = 0; i < task.statement.size() && i < kTaskStatementLines; ++i) {
    PrintAt(t, kStatementRow + static_cast<int>(i), 11, task.statement[i]);
  }
  for (std::size_t i = 0; i < ts.Book.keys.size() && i < kTaskKeyLines; ++i) {
    PrintAt(t, kKeysRow + static_cast<int>(i), 7, ts.Book.keys[i]);
  }
}

// Lines in the shared rows, under a heading; the cursor goes back where it stood.
void ShowInArea(Tutor& t, int colour, const std::string& heading,
                const std::vector<std::string>& lines, const std::string& last = {}) {
  const int row = t.con.CursorRow(), col = t.con.CursorCol();
  ClearArea(t);
  int r = kAreaTop;
  PrintAt(t, r++, 14, heading);
  for (std::size_t i = 0; i < lines.size() && i < kTaskLossLines; ++i) {
    PrintAt(t, r++, colour, lines[i]);
  }
  if (!last.empty()) PrintAt(t, r + 1, 14, last);
  t.con.SetColour(10, 0);
  t.con.Locate(row, col);
}

void ShowHelp(Tutor& t) {
  auto& ts = t.st.tasks;
  const Task& task = ts.Book.tasks[static_cast<std::size_t>(ts.TaskNumber)];
  if (ts.HelpLevel == 1) ShowInArea(t, 11, ts.Book.hintHeading, task.hint);
  if (ts.HelpLevel >= 2) ShowInArea(t, 15, ts.Book.modelHeading, task.model);
  ts.HelpShown = ts.HelpLevel > 0;
}

// The task's start on the diskettes and a fresh screen.
void StartTaskScreen(Tutor& t) {
  auto& ts = t.st.tasks;
  const Task& task = ts.Book.tasks[static_cast<std::size_t>(ts.TaskNumber)];
  SetTaskStart(task, ts.DataDiskA, t.st.sim, ts.Progress);
  ts.Protected = ProtectedAtStart(task, t.st.sim);
  DrawSplitScreen(t);
  DrawTaskPane(t);
  ShowHelp(t);
  t.con.SetColour(10, 0);
  t.con.Locate(1, 1);
}

// One line at the prompt. F1 shows more help, F3 brings back the last line; false when F10
// asks for the previous task.
bool ReadTaskLine(Tutor& t) {
  auto& ts = t.st.tasks;
  EditCommandLine(t);
  for (;;) {
    if (t.st.KeyCode == 0) return true;  // Enter
    if (t.st.KeyCode == kScanF10) return false;
    if (t.st.KeyCode == kScanF1) {
      // A hint an explanation has covered comes back first: that press is no further step.
      if (ts.HelpShown || ts.HelpLevel == 0) ts.HelpLevel = std::min(ts.HelpLevel + 1, 2);
      ShowHelp(t);
    } else if (t.st.KeyCode == kScanF3) {
      const int room = t.st.RightMargin - 1 - t.st.FieldColumn;
      t.st.InputLine = ts.LastTyped.substr(0, static_cast<std::size_t>(std::max(room, 0)));
      ShowInField(t, t.st.InputLine);
      t.st.EditRow = t.st.FieldRow;
      t.st.EditColumn = t.st.FieldColumn + static_cast<int>(t.st.InputLine.size());
    }
    t.st.KeyCode = 0;
    ResumeEditLine(t);
  }
}

bool Blank(const std::string& s) {
  return s.find_first_not_of(' ') == std::string::npos;
}

// Waits for Enter (the next task) or F10 (the previous one).
TaskEnd WaitNextOrBack(Tutor& t) {
  for (;;) {
    PollKey(t);
    if (t.st.KeyCode == kScanF10) return TaskEnd::kPrevious;
    if (t.st.KeyText == std::string(1, kKeyEnter)) return TaskEnd::kNext;
  }
}

TaskEnd PlayTask(Tutor& t) {
  auto& ts = t.st.tasks;
  auto& sim = t.st.sim;
  const Task& task = ts.Book.tasks[static_cast<std::size_t>(ts.TaskNumber)];
  ts.HelpLevel = 0;
  StartTaskScreen(t);
  for (;;) {
    if (!ReadTaskLine(t)) return TaskEnd::kPrevious;
    if (Blank(t.st.InputLine)) {
      NewLineLeft(t);
      continue;
    }
    const int row = t.con.CursorRow(), col = t.con.CursorCol();
    DrawTaskPane(t);  // the last command's explanation goes
    ts.HelpShown = false;
    t.con.SetColour(10, 0);
    t.con.Locate(row, col);
    RunTaskCommand(t);
    if (ProtectedFileLost(ts.Protected, sim)) {
      t.con.Beep();
      ShowInArea(t, 12, task.title, ts.Book.loss, ts.Book.lossNext);
      t.con.Locate(24, 79, 0);
      // Keys typed while the command ran (the Enter a DOS user types after Y) would take the
      // explanation away unread.
      FlushKeys(t);
      WaitAnyKey(t);
      StartTaskScreen(t);
      continue;
    }
    if (GoalReached(task, sim, ts.Progress)) {
      ts.Results[static_cast<std::size_t>(ts.TaskNumber)] = ts.HelpLevel;
      t.con.PlayMusic(kHappyTune);
      ShowInArea(t, 10, ts.Book.solved, task.success, ts.Book.next);
      t.con.Locate(24, 79, 0);
      FlushKeys(t);  // only a key pressed once the text is there goes on
      const TaskEnd end = WaitNextOrBack(t);
      t.con.SoundOff();
      return end;
    }
    // Nothing explained in the pane: the help shown before the command comes back.
    if (sim.RightPaneRow == kBeforeArea) ShowHelp(t);
  }
}

void ShowSummary(Tutor& t) {
  const auto& ts = t.st.tasks;
  int counts[3] = {0, 0, 0};
  for (int r : ts.Results) {
    if (r >= 0) ++counts[std::min(r, 2)];
  }
  DrawFrame(t);
  int row = 4;
  for (const auto& line : ts.Book.summary) {
    if (row > 4 + kTaskSummaryLines - 1) break;
    t.con.SetColour(row == 4 ? 14 : 11, 0);
    t.con.Locate(row++, 5, 0);
    t.con.Print(FillMarks(line, {{"{w}", counts[0]}, {"{r}", counts[1]}, {"{p}", counts[2]}}));
  }
  WaitAnyKey(t);
}

void ReadTaskFile(Tutor& t) {
  CloseLessonFile(t);
  t.st.FileName = std::string(kTaskFileName);
  OpenLessonFile(t);
  std::vector<std::string> lines;
  for (;;) {
    ReadLessonLine(t);
    if (t.st.EndOfText) break;
    lines.push_back(t.st.TextLine);
  }
  CloseLessonFile(t);
  // A line the program cannot take is left out; the course lint names it.
  std::vector<TaskFileProblem> problems;
  t.st.tasks.Book = ReadTaskBook(lines, problems);
}

}  // namespace

void RunTaskCommand(Tutor& t) {
  auto& sim = t.st.sim;
  auto& ts = t.st.tasks;
  ts.LastTyped = t.st.InputLine;
  ts.LastTyped.erase(ts.LastTyped.find_last_not_of(' ') + 1);
  t.st.InputLine += ' ';
  sim.CommandWord.clear();
  sim.NamePattern.clear();
  sim.PracticeErrors = 0;
  sim.RightPaneRow = kBeforeArea;
  sim.ExpectedCommand.clear();
  t.st.KeyCode = 0;
  ExecuteCommandLine(t);
  const bool abandoned = t.st.KeyCode == kScanF10;
  // As at the free prompt: a message leaves the motor running while the next line is typed.
  if (sim.PracticeErrors == 0) MotorsOff(t);
  NoteCommand(sim, sim.PracticeErrors, abandoned, ts.Progress);
}

void RunTasks(Tutor& t) {
  ReadTaskFile(t);
  auto& ts = t.st.tasks;
  if (ts.Book.tasks.empty()) return;
  LoadSimulatorData(t);
  ts.DataDiskA = t.st.sim.Disks[0];
  ts.Results.assign(ts.Book.tasks.size(), -1);
  const int count = static_cast<int>(ts.Book.tasks.size());
  for (ts.TaskNumber = 0; ts.TaskNumber < count;) {
    if (PlayTask(t) == TaskEnd::kNext) {
      ++ts.TaskNumber;
    } else if (ts.TaskNumber > 0) {
      --ts.TaskNumber;
    }
  }
  MotorsOff(t);
  ShowSummary(t);
}

}  // namespace kavelo
