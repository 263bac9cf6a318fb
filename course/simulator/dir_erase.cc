// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Implements commands.h's DirCommand and EraseCommand: DIR (with /P and /W), ERASE and DEL.
#include "console/keys.h"
#include "course/simulator/commands.h"
#include "course/simulator/diskettes.h"
#include "course/simulator/simulator.h"

namespace kavelo {

// Lists or clears the directory lines of a simulated diskette that match a name pattern. Both
// commands take a drive off InputLine and treat what is left as the name; MakeNamePattern turns it
// into the shared NamePattern, which MatchEntry tests slot by slot. A drive prefix is refused,
// since DOS runs these commands itself and not from a program file.
void DirCommand(Tutor& t) {
  auto& sim = t.st.sim;
  if (sim.CommandPrefixGiven) {
    ShowMessage(t, kMsgBadCommand);
    return;
  }
  sim.PageCounter = TakeSwitch(t, "/P") ? 1 : 0;
  if (Contains(t.st.InputLine, "/W")) {
    ExplainMessage(t, kMsgNotSimulated);
    return;
  }
  TakeDriveArgument(t);
  RemoveAllBlanks(t);
  // TakeDriveArgument first sets MessageCode to -1, so a 0 left by an earlier command cannot end
  // this one.
  if (sim.MessageCode == 0) return;
  std::string pattern = t.st.InputLine;
  if (pattern.empty()) {
    pattern = "*.*";
  } else if (!Contains(pattern, ".")) {
    pattern += ".*";
  }
  const int drive = sim.ArgumentDrive;
  SpinDrive(t, drive);
  MakeNamePattern(t, pattern);
  int n = 0;
  for (int slot = 1; slot <= kDiskSlots; ++slot) {
    if (sim.Disks[drive][slot - 1].empty()) continue;
    MatchEntry(t, drive, slot);
    if (sim.MatchedEntry.empty()) continue;
    // A page is 24 rows: the first one also holds the command, every one the pause.
    if (sim.PageCounter != 0 && ++sim.PageCounter > 24) {
      PrintLeft(t, sim.SimTexts[12]);
      WaitKeyMotorsOff(t);
      if (t.st.KeyCode == kScanF10) return;
      NewLineLeft(t);
      // The entry that caused the pause prints next as row 1, so 23 entries precede the first
      // pause and 24 lie between later ones.
      sim.PageCounter = 1;
    }
    sim.OutputLine = sim.Disks[drive][slot - 1];
    PrintLineLeft(t);
    ++n;
  }
  sim.OutputLine = n > 0 ? RightAligned(n) + sim.SimTexts[13] : sim.SimTexts[14];
  PrintLineLeft(t);
}

void EraseCommand(Tutor& t) {
  auto& sim = t.st.sim;
  if (sim.CommandPrefixGiven) {
    ShowMessage(t, kMsgBadCommand);
    return;
  }
  TakeDriveArgument(t);
  RemoveAllBlanks(t);
  if (sim.MessageCode == 0) return;
  if (t.st.InputLine.empty()) {
    ShowMessage(t, kMsgNoFileName);
    return;
  }
  std::string pattern = t.st.InputLine;
  if (!Contains(pattern, ".")) pattern += sim.SimTexts[15];
  // Only the exact text *.* asks first. The pattern is a copy because AskYesNo overwrites
  // InputLine with the answer.
  if (pattern == "*.*" && !AskYesNo(t, sim.SimTexts[30])) return;
  const int drive = sim.ArgumentDrive;
  SpinDrive(t, drive);
  MakeNamePattern(t, pattern);
  int n = 0;
  for (int slot = 1; slot <= kDiskSlots; ++slot) {
    if (sim.Disks[drive][slot - 1].empty()) continue;
    MatchEntry(t, drive, slot);
    if (sim.MatchedEntry.empty()) continue;
    sim.Disks[drive][slot - 1].clear();
    ++n;
  }
  if (n > 0) {
    NewLineLeft(t);
  } else {
    sim.OutputLine = sim.SimTexts[14];
    PrintLineLeft(t);
  }
}

}  // namespace kavelo
