// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Implements simulator.h's prompt loop: DosSimulatorChapter, RunCommandPractice,
// ExecuteCommandLine and the left-pane output (NewLineLeft, PrintLineLeft).
#include <algorithm>
#include <exception>
#include <string_view>

#include "console/keys.h"
#include "console/text_console.h"
#include "course/shell/frames.h"
#include "course/shell/key_input.h"
#include "course/shell/lesson_files.h"
#include "course/simulator/commands.h"
#include "course/simulator/simulator.h"

namespace kavelo {

namespace {

constexpr int kIntroLines = 17;
constexpr int kFieldRight = 40;     // the input field may blank up to here
constexpr int kLeftTextRight = 39;  // every text stops here, as the pane's scroll does

// Esc (a restart) or a run-time error can leave a command while a motor runs; nothing
// would stop it then.
class MotorsOffOnUnwind {
 public:
  explicit MotorsOffOnUnwind(Tutor& t) : t_(t), uncaught_(std::uncaught_exceptions()) {}
  ~MotorsOffOnUnwind() {
    if (std::uncaught_exceptions() > uncaught_) MotorsOff(t_);
  }
  MotorsOffOnUnwind(const MotorsOffOnUnwind&) = delete;
  MotorsOffOnUnwind& operator=(const MotorsOffOnUnwind&) = delete;

 private:
  Tutor& t_;
  int uncaught_;
};

// Runs InputLine; false when it held nothing but blanks (nothing is run or counted).
bool RunLine(Tutor& t) {
  t.st.sim.CommandPrefixGiven = kFalse;
  NewLineLeft(t);
  if (t.st.KeyCode == kScanF10) return true;
  StripLeadingBlanks(t);
  if (t.st.InputLine.empty()) return false;
  MotorsOff(t);
  UpperCaseInput(t);
  t.st.sim.LastCommandLine = t.st.InputLine;
  ParseCommandLine(t);
  return true;
}

// The prompt, one edited line, and its run; an empty line prompts again on the next row.
void ReadAndRunCommand(Tutor& t) {
  auto& sim = t.st.sim;
  do {
    EditCommandLine(t);
    t.st.InputLine += ' ';
    if (t.st.KeyCode == kScanF1 && !sim.ExpectedCommand.empty()) {
      t.st.InputLine = sim.ExpectedCommand + ' ';
      ShowInField(t, t.st.InputLine);
    }
  } while (!RunLine(t));
}

}  // namespace

void NewLineLeft(Tutor& t) {
  if (t.con.CursorRow() > 24) {
    ScrollWindowUp(t, 1, 1, 1, 25, 39);
    t.con.Locate(25, 1, 1);
  } else {
    t.con.Locate(t.con.CursorRow() + 1, 1, 1);
  }
}

void EditCommandLine(Tutor& t) {
  StartLeftRow(t);
  PrintLeft(t, t.st.sim.CurrentDriveLetter + ">");
  t.st.RightMargin = kFieldRight;
  EditLine(t);
}

void StartLeftRow(Tutor& t) {
  if (t.con.CursorCol() != 1) NewLineLeft(t);
}

void PrintLeft(Tutor& t, std::string_view text) {
  const int room = kLeftTextRight - t.con.CursorCol() + 1;
  if (room > 0) t.con.Print(text.substr(0, static_cast<std::size_t>(room)));
}

void ShowInField(Tutor& t, std::string_view text) {
  // Only the field's blanks may reach column 40.
  t.con.Locate(t.st.FieldRow, t.st.FieldColumn);
  const int right = std::min(t.st.RightMargin, kFieldRight);
  if (right >= t.st.FieldColumn) t.con.Print(RepeatChar(right - t.st.FieldColumn + 1, ' '));
  t.con.Locate(t.st.FieldRow, t.st.FieldColumn);
  PrintLeft(t, text);
}

void PrintLineLeft(Tutor& t) {
  const std::string& line = t.st.sim.OutputLine;
  if (line != "\r") PrintLeft(t, line);
  NewLineLeft(t);
}

void ExecuteCommandLine(Tutor& t) {
  MotorsOffOnUnwind guard(t);
  if (!RunLine(t)) ReadAndRunCommand(t);
}

void RunCommandPractice(Tutor& t) {
  MotorsOffOnUnwind guard(t);
  auto& sim = t.st.sim;
  const std::string expected = sim.ExpectedCommand + ' ';
  sim.PracticeErrors = 0;
  sim.RightPaneColumn = t.con.CursorCol();
  sim.RightPaneRow = t.con.CursorRow();
  t.con.SetColour(10, 0);
  t.con.Locate(sim.PromptRow, 1);
  for (bool attempt = true; attempt;) {
    sim.AttemptStartErrors = sim.PracticeErrors;
    ReadAndRunCommand(t);
    for (;;) {
      if (sim.PracticeErrors > 1 && !sim.ExpectedCommand.empty()) {
        // The program types the command itself, once, and runs it: even after a line that
        // ended with F10, whose key code would otherwise stop the run.
        t.st.InputLine = expected;
        StartLeftRow(t);
        PrintLeft(t, sim.CurrentDriveLetter + ">" + t.st.InputLine);
        t.st.KeyCode = 0;
        ExecuteCommandLine(t);
        attempt = false;
      } else if (sim.PracticeErrors != sim.AttemptStartErrors) {
        // The attempt produced a message: a new prompt where the cursor stands.
      } else if (!sim.ExpectedCommand.empty() && sim.LastCommandLine != expected) {
        sim.MessageCode = kMsgWrongCommand;
        ExplainMessage(t, kMsgWrongCommand);
        continue;
      } else {
        attempt = false;
      }
      break;
    }
  }
  MotorsOff(t);
  sim.PromptRow = t.con.CursorRow();
  t.con.SetColour(12, 0);
  t.con.Locate(sim.RightPaneRow, sim.RightPaneColumn);
}

void DosSimulatorChapter(Tutor& t) {
  LoadSimulatorData(t);
  CloseLessonFile(t);
  SetFileFromIndex(t, entry::kSimulatorIntro);
  OpenLessonFile(t);
  DrawSplitScreen(t);
  t.con.SetColour(12, 0);
  for (int k = 1; k <= kIntroLines; ++k) {
    ReadLessonLine(t);
    t.con.Locate(k + 2, 43);
    t.con.Print(t.st.TextLine);
  }
  t.con.Locate(20, 43);
  t.con.SetColour(10, 0);
  for (;;) {
    t.st.sim.ExpectedCommand.clear();
    RunCommandPractice(t);
  }
}

}  // namespace kavelo
