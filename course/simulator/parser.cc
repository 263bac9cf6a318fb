// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Implements commands.h's parser and its helpers: ParseCommandLine, the drive and switch
// arguments, the numbered messages and their explanations, AskYesNo, the figures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "console/keys.h"
#include "console/text_console.h"
#include "course/shell/frames.h"
#include "course/shell/key_input.h"
#include "course/simulator/commands.h"
#include "course/simulator/diskettes.h"
#include "course/simulator/simulator.h"

namespace kavelo {

namespace {

// "A:" and "B:" name drives 0 and 1; -1 for any other pair.
int DriveOf(std::string_view pair) {
  if (pair == "A:") return 0;
  if (pair == "B:") return 1;
  return -1;
}

constexpr int kDispatchCount = 7;

void RunHandler(Tutor& t, int entry) {
  static void (*const kHandlers[kDispatchCount])(Tutor&) = {
      FormatCommand,    DirCommand,   CopyCommand, DiskCopyCommand,
      CheckDiskCommand, EraseCommand, EraseCommand};
  kHandlers[entry](t);
}

// The number's decimal text with its sign place: " 5", "-12".
std::string NumberText(float value) {
  char buf[32];
  if (value == std::floor(value) && std::fabs(value) < 1e7f) {
    std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(value));
  } else {
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  }
  std::string s(buf);
  return s[0] == '-' ? s : " " + s;
}

}  // namespace

void ParseCommandLine(Tutor& t) {
  auto& sim = t.st.sim;
  std::string& line = t.st.InputLine;
  if (line.size() >= 2 && line[1] == ':') {
    const int drive = DriveOf(line.substr(0, 2));
    if (drive < 0) {
      ShowMessage(t, kMsgInvalidDrive);
      return;
    }
    sim.CommandDrive = drive;
    sim.CommandDriveLetter = line.substr(0, 1);
    sim.CommandPrefixGiven = kTrue;
    line.erase(0, 2);
    StripLeadingBlanks(t);
    if (line.empty()) {  // a bare drive: the drive change
      sim.CurrentDrive = sim.CommandDrive;
      sim.CurrentDriveLetter = sim.CommandDriveLetter;
      return;
    }
  } else {
    sim.CommandDrive = sim.CurrentDrive;
    sim.CommandDriveLetter = sim.CurrentDriveLetter;
  }

  // DIR/P splits at the slash, COPY A:X B:/V at the blank.
  const auto slash = line.find('/');
  const auto blank = line.find(' ');
  const char separator = slash != std::string::npos && slash < blank ? '/' : ' ';
  const auto cut = line.find(separator);
  sim.CommandWord = line.substr(0, cut);
  line = cut == std::string::npos ? std::string() : line.substr(cut);
  StripLeadingBlanks(t);

  if (sim.CommandPrefixGiven) SpinDrive(t, sim.CommandDrive);
  for (int k = kFirstUnsimulatedText; k < kSimKeywordCount; ++k) {
    if (line.find(sim.SimKeywords[k]) != std::string::npos && !line.empty()) {
      ExplainMessage(t, kMsgNotSimulated);
      return;
    }
  }
  for (int k = 0; k < kDispatchCount; ++k) {
    if (sim.CommandWord == sim.SimKeywords[k]) {
      RunHandler(t, k);
      return;
    }
  }
  for (int k = kFirstUnsimulatedWord; k < kFirstUnsimulatedText; ++k) {
    if (sim.CommandWord == sim.SimKeywords[k]) {
      ExplainMessage(t, kMsgNotSimulated);
      return;
    }
  }
  ShowMessage(t, kMsgBadCommand);
}

void TakeDriveArgument(Tutor& t) {
  auto& sim = t.st.sim;
  std::string& text = t.st.InputLine;
  sim.MessageCode = -1;
  // A drive after a blank is not one: leading blanks are not skipped here.
  if (text.size() < 2 || text[1] != ':') {
    sim.ArgumentDriveLetter = sim.CurrentDriveLetter;
    sim.ArgumentDrive = sim.CurrentDrive;
    return;
  }
  const int drive = DriveOf(text.substr(0, 2));
  if (drive < 0) {
    ShowMessage(t, kMsgInvalidDrive);
    return;
  }
  sim.ArgumentDrive = drive;
  sim.ArgumentDriveLetter = text.substr(0, 1);
  text.erase(0, 2);
}

void ShowMessage(Tutor& t, int code) {
  auto& sim = t.st.sim;
  sim.MessageCode = code;
  sim.OutputLine = sim.SimMessages[code];
  PrintLineLeft(t);
  ExplainMessage(t, code);
}

void ExplainMessage(Tutor& t, int code) {
  auto& sim = t.st.sim;
  sim.MessageCode = code;
  ++sim.PracticeErrors;
  if (code > 4 && code != kMsgNotSimulated && code != kMsgWrongCommand) return;
  const int row = t.con.CursorRow(), col = t.con.CursorCol();
  t.con.Beep();
  // Two rows below the right pane's text; the row after it is at most row 25.
  t.con.Locate(std::min(sim.RightPaneRow + 1, 25), 43);
  NextRightRow(t);
  if (!sim.ExpectedCommand.empty()) {
    PrintRightLine(t, t.st.LessonIndex[entry::kPracticeHeading]);
    NextRightRow(t);
    PrintRightLine(t, sim.ExpectedCommand);
    NextRightRow(t);
  }
  if (code == kMsgNotSimulated) {
    PrintRightLine(t, sim.SimMessages[kMsgNotSimulated]);
  } else if (code >= 0 && code <= 2) {
    for (int i = 0; i < 9; ++i) PrintRightLine(t, t.st.LineStore[kExplanationStore + 9 * code + i]);
  }
  sim.RightPaneRow = t.con.CursorRow();
  t.con.Locate(row, col);
}

void StripLeadingBlanks(Tutor& t) {
  std::string& s = t.st.InputLine;
  s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
}

void RemoveAllBlanks(Tutor& t) {
  std::string& s = t.st.InputLine;
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
}

bool TakeSwitch(Tutor& t, std::string_view what) {
  const auto i = t.st.InputLine.find(what);
  if (i == std::string::npos) return false;
  t.st.InputLine.erase(i, what.size());
  return true;
}

bool Contains(std::string_view s, std::string_view what) {
  return s.find(what) != std::string_view::npos;
}

bool AskYesNo(Tutor& t, const std::string& text) {
  auto& sim = t.st.sim;
  for (;;) {
    PrintLeft(t, text);
    WaitKeyMotorsOff(t);
    if (t.st.KeyCode == kScanF10) return false;
    t.st.InputLine = t.st.KeyText;
    UpperCaseInput(t);
    // The answer is echoed; the control keys the console would obey (clear the screen,
    // move, scroll) show as a blank instead. Enter is PrintLineLeft's own case.
    sim.OutputLine = t.st.KeyText;
    if (sim.OutputLine.size() == 1) {
      const auto c = static_cast<std::uint8_t>(sim.OutputLine[0]);
      if (c != 13 && PrintActsOn(c)) sim.OutputLine = " ";
    }
    PrintLineLeft(t);
    if (t.st.InputLine == "Y") return true;
    if (t.st.InputLine == "N" || t.st.KeyCode == kScanF1) return false;
  }
}

std::string RightAligned(int n) {
  std::string s = std::to_string(n);
  return s.size() >= 9 ? s : std::string(9 - s.size(), ' ') + s;
}

std::string Figure(Tutor& t, float value) {
  const std::string s = t.st.sim.SimTexts[6] + NumberText(value);
  return s.size() > 9 ? s.substr(s.size() - 9) : s;
}

}  // namespace kavelo
