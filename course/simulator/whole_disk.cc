// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Implements commands.h's whole-disk commands: FormatCommand, DiskCopyCommand and
// CheckDiskCommand (FORMAT, DISKCOPY, CHKDSK), and FindProgramFile.
#include "console/keys.h"
#include "course/simulator/commands.h"
#include "course/simulator/diskettes.h"
#include "course/simulator/simulator.h"

namespace kavelo {

namespace {

// Simulates the commands that DOS loads from a program file: formatting, copying and checking a
// whole diskette. Each reads its arguments from InputLine, then needs FindProgramFile to succeed
// on the command's drive before it works on the argument's drive. Formatting and copying rewrite
// Disks, formatting also SystemBytes, and the check reports from both. These constants are the
// SimTexts entries with the programs' name patterns.
constexpr int kFormatProgram = 0, kDiskCopyProgram = 17, kCheckDiskProgram = 24;
constexpr int kWholeDiskSpins = 5;  // formatting or copying a whole diskette

void SpinWholeDisk(Tutor& t, int drive) {
  for (int i = 0; i < kWholeDiskSpins; ++i) SpinDrive(t, drive);
}

void LeftLine(Tutor& t, const std::string& line) {
  t.st.sim.OutputLine = line;
  PrintLineLeft(t);
}

// DISKCOPY's requests to change diskettes.
void TargetRequest(Tutor& t) {
  NewLineLeft(t);
  LeftLine(t, t.st.sim.SimTexts[22] + t.st.sim.TargetDriveLetter + ":");
}

// The motors stop during the wait, so the caller must spin the drive again. KeyCode is not tested:
// F10 goes on like any other key.
void KeyRequest(Tutor& t) {
  NewLineLeft(t);
  LeftLine(t, t.st.sim.SimTexts[23]);
  WaitKeyMotorsOff(t);
}

}  // namespace

// The pattern comes ready-made from SimTexts, so MakeNamePattern is not needed. Exactly one
// directory line must match; none or several give the bad-command message, already shown when this
// returns false.
bool FindProgramFile(Tutor& t, int entry) {
  auto& sim = t.st.sim;
  SpinDrive(t, sim.CommandDrive);
  sim.NamePattern = sim.SimTexts[entry];
  int count = 0;
  for (int slot = 1; slot <= kDiskSlots; ++slot) {
    if (sim.Disks[sim.CommandDrive][slot - 1].empty()) continue;
    MatchEntry(t, sim.CommandDrive, slot);
    if (!sim.MatchedEntry.empty()) ++count;
  }
  if (count == 1) return true;
  ShowMessage(t, kMsgBadCommand);
  return false;
}

void FormatCommand(Tutor& t) {
  auto& sim = t.st.sim;
  // Taken out first, so that only a drive may be left: "B:/S" becomes "B:" and passes the empty
  // test below.
  const bool system = TakeSwitch(t, "/S");
  if (Contains(t.st.InputLine, "/1")) {
    ExplainMessage(t, kMsgNotSimulated);
    return;
  }
  TakeDriveArgument(t);
  if (sim.MessageCode == 0) return;
  RemoveAllBlanks(t);
  if (!t.st.InputLine.empty()) {
    ShowMessage(t, kMsgInvalidParameter);
    return;
  }
  if (!FindProgramFile(t, kFormatProgram)) return;
  const int drive = sim.ArgumentDrive;
  // The program is looked for only once, so clearing the diskette that holds it does not stop
  // further rounds.
  for (;;) {
    LeftLine(t, sim.SimTexts[1] + sim.ArgumentDriveLetter + ":");
    PrintLeft(t, sim.SimTexts[2]);
    WaitKeyMotorsOff(t);
    if (t.st.KeyCode == kScanF10) return;  // nothing has changed yet
    NewLineLeft(t);
    for (auto& slot : sim.Disks[drive]) slot.clear();
    NewLineLeft(t);
    PrintLeft(t, sim.SimTexts[3]);
    SpinWholeDisk(t, drive);
    LeftLine(t, sim.SimTexts[4]);
    float free = kDiskCapacity;
    sim.SystemBytes[drive] = 0;
    if (system) {
      sim.Disks[drive][0] = sim.SystemEntryLine;
      sim.SystemBytes[drive] = kHiddenSystemBytes;
      // 362496 - 14336 leaves 348160 bytes free. CheckDiskCommand subtracts 8704 and the rounded
      // file sizes instead, so the two agree only while slot 1 rounds to 5632.
      free -= kFormatSystemBytes;
      SpinDrive(t, drive);
      LeftLine(t, sim.SimTexts[5]);
    }
    NewLineLeft(t);
    LeftLine(t, Figure(t, sim.DiskCapacity) + sim.SimTexts[7]);
    if (sim.SystemBytes[drive] != 0) LeftLine(t, sim.SimTexts[8]);
    LeftLine(t, Figure(t, free) + sim.SimTexts[9]);
    NewLineLeft(t);
    if (!AskYesNo(t, sim.SimTexts[10])) return;
    NewLineLeft(t);
  }
}

void DiskCopyCommand(Tutor& t) {
  auto& sim = t.st.sim;
  if (Contains(t.st.InputLine, "/1")) {
    ExplainMessage(t, kMsgNotSimulated);
    return;
  }
  TakeDriveArgument(t);
  // The second drive is recognised only at the start of the text: once A: is taken from "A: B: ",
  // the rest " B: " must become "B:".
  RemoveAllBlanks(t);
  if (sim.MessageCode == 0) return;
  std::string& rest = t.st.InputLine;
  if (rest.size() >= 2 && rest[1] == ':') {
    const std::string pair = rest.substr(0, 2);
    if (pair != "A:" && pair != "B:") {
      ShowMessage(t, kMsgInvalidDrive);
      return;
    }
    sim.TargetDriveLetter = pair.substr(0, 1);
    sim.TargetDrive = pair == "A:" ? 0 : 1;
    rest.erase(0, 2);
  } else {
    sim.TargetDriveLetter = sim.CurrentDriveLetter;
    sim.TargetDrive = sim.CurrentDrive;
  }
  RemoveAllBlanks(t);
  if (!rest.empty()) {
    ShowMessage(t, kMsgInvalidParameter);
    return;
  }
  if (!FindProgramFile(t, kDiskCopyProgram)) return;
  const int from = sim.ArgumentDrive, to = sim.TargetDrive;
  // With one drive named twice the learner changes diskettes in it after the reading.
  const bool oneDrive = sim.ArgumentDriveLetter == sim.TargetDriveLetter;
  do {
    NewLineLeft(t);
    LeftLine(t, sim.SimTexts[18] + sim.ArgumentDriveLetter + ":");
    // Two drives get both requests before one key press; a single drive gets the second only after
    // the source is read.
    if (!oneDrive) TargetRequest(t);
    KeyRequest(t);
    NewLineLeft(t);
    LeftLine(t, sim.SimTexts[19]);
    SpinWholeDisk(t, from);
    if (oneDrive) {
      TargetRequest(t);
      KeyRequest(t);
    }
    // The whole array is replaced, so files found only on the target vanish; when from equals to,
    // nothing changes.
    sim.Disks[to] = sim.Disks[from];  // empty slots too; the hidden system stays as it was
    SpinWholeDisk(t, to);
    NewLineLeft(t);
    LeftLine(t, sim.SimTexts[20]);
    NewLineLeft(t);
  } while (AskYesNo(t, sim.SimTexts[21]));
}

void CheckDiskCommand(Tutor& t) {
  auto& sim = t.st.sim;
  TakeDriveArgument(t);  // anything after the drive is ignored
  if (sim.MessageCode == 0) return;
  if (!FindProgramFile(t, kCheckDiskProgram)) return;
  const int drive = sim.ArgumentDrive;
  SpinDrive(t, drive);
  // Fills UsedBytes and FileCount for the lines below, each file rounded up to 512: 513 bytes
  // count as 1024.
  MeasureDisk(t, drive);
  NewLineLeft(t);
  LeftLine(t, Figure(t, sim.DiskCapacity) + sim.SimTexts[7]);
  if (sim.SystemBytes[drive] != 0) {
    LeftLine(t, Figure(t, sim.SystemBytes[drive]) + sim.SimTexts[25]);
  }
  if (sim.UsedBytes != 0) {
    LeftLine(t, Figure(t, sim.UsedBytes) + sim.SimTexts[26] + " " + std::to_string(sim.FileCount) +
                    sim.SimTexts[27]);
  }
  LeftLine(t,
           Figure(t, sim.DiskCapacity - sim.SystemBytes[drive] - sim.UsedBytes) + sim.SimTexts[9]);
  NewLineLeft(t);
  LeftLine(t, sim.SimTexts[28]);
  LeftLine(t, sim.SimTexts[29]);
  NewLineLeft(t);
}

}  // namespace kavelo
