// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Implements commands.h's CopyCommand: COPY, with the target name built from the source.
#include <algorithm>

#include "course/simulator/commands.h"
#include "course/simulator/diskettes.h"
#include "course/simulator/simulator.h"

namespace kavelo {

namespace {

bool HasWildcard(std::string_view s) {
  return s.find_first_of("?*") != std::string_view::npos;
}

std::string WithoutBlanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

std::string Mid(const std::string& s, std::size_t from, std::size_t n) {
  return from < s.size() ? s.substr(from, n) : std::string();
}

// The name a source line is written under: a part of the target with a wildcard takes the
// whole of that part from the source.
std::string TargetNameFor(Tutor& t, const std::string& source) {
  const std::string& target = t.st.sim.TargetText;
  const auto dot = target.find('.');
  std::string name = (target.substr(0, dot) + t.st.sim.SimTexts[11]).substr(0, 9);
  if (HasWildcard(name)) name = Mid(source, 0, 9);
  std::string ext = (dot == std::string::npos ? std::string() : target.substr(dot + 1)) + "   ";
  ext = ext.substr(0, 3);
  if (HasWildcard(ext)) ext = Mid(source, 9, 3);
  return name + ext;
}

}  // namespace

void CopyCommand(Tutor& t) {
  auto& sim = t.st.sim;
  if (sim.CommandPrefixGiven) {
    ShowMessage(t, kMsgBadCommand);
    return;
  }
  if (t.st.InputLine.find('+') != std::string::npos) {  // joining files
    ExplainMessage(t, kMsgNotSimulated);
    return;
  }
  sim.TargetText.clear();
  TakeDriveArgument(t);
  if (sim.MessageCode == 0) return;
  StripLeadingBlanks(t);
  std::string source = t.st.InputLine;
  if (const auto blank = source.find(' '); blank != std::string::npos) {
    sim.TargetText = source.substr(blank);
    source.erase(blank);
  }
  source = WithoutBlanks(source);
  if (source.empty()) {
    source = "*.*";
  } else if (source.find('.') == std::string::npos) {
    source += sim.SimTexts[15];
  }

  sim.TargetText = WithoutBlanks(sim.TargetText);
  if (sim.TargetText.size() >= 2 && sim.TargetText[1] == ':') {
    const std::string pair = sim.TargetText.substr(0, 2);
    if (pair != "A:" && pair != "B:") {
      ShowMessage(t, kMsgInvalidDrive);
      return;
    }
    sim.TargetDriveLetter = pair.substr(0, 1);
    sim.TargetDrive = pair == "A:" ? 0 : 1;
    sim.TargetText.erase(0, 2);
  } else {
    sim.TargetDriveLetter = sim.CurrentDriveLetter;
    sim.TargetDrive = sim.CurrentDrive;
  }
  if (sim.TargetText.empty()) {
    if (sim.TargetDriveLetter == sim.ArgumentDriveLetter) {
      ShowMessage(t, kMsgNoTargetName);
      return;
    }
    sim.TargetText = "*.*";
  } else {
    // Several files into one named file is not simulated.
    if (!HasWildcard(sim.TargetText) && HasWildcard(source)) {
      ExplainMessage(t, kMsgNotSimulated);
      return;
    }
    if (sim.TargetText.find('.') == std::string::npos) sim.TargetText += sim.SimTexts[15];
  }

  const int from = sim.ArgumentDrive, to = sim.TargetDrive;
  SpinDrive(t, from);
  MakeNamePattern(t, source);
  int count = 0;
  for (int slot = 1; slot <= kDiskSlots; ++slot) {
    const std::string line = sim.Disks[from][slot - 1];
    if (line.empty()) continue;
    MatchEntry(t, from, slot);
    if (sim.MatchedEntry.empty()) continue;
    SpinDrive(t, from);
    sim.OutputLine = line.substr(0, 13);
    PrintLineLeft(t);
    sim.TargetName = TargetNameFor(t, line);

    // A file of the same name is overwritten in place, else the first free slot is taken.
    int firstFree = 0, target = 0;
    for (int ts = 1; ts <= kDiskSlots && target == 0; ++ts) {
      const std::string& there = sim.Disks[to][ts - 1];
      if (there.empty()) {
        if (firstFree == 0) firstFree = ts;
      } else if (NameMatches(sim.TargetName, there)) {
        target = ts;
      }
    }
    if (target == 0) target = firstFree;
    if (target == 0) {
      ShowMessage(t, kMsgDirectoryFull);
      break;
    }
    SpinDrive(t, to);
    SpinDrive(t, from);
    MeasureDisk(t, to);
    std::string& slotLine = sim.Disks[to][target - 1];
    const float oldSize =
        slotLine.substr(0, 12) == sim.TargetName ? DirectoryLineSize(slotLine) : 0;
    // The new file enters at its own size, the files already there in whole units.
    if (sim.SystemBytes[to] + DirectoryLineSize(line) + (sim.UsedBytes - oldSize) >
        sim.DiskCapacity) {
      ShowMessage(t, kMsgNoSpace);
      break;
    }
    slotLine = sim.TargetName + Mid(line, 12, std::string::npos);
    ++count;
  }
  sim.OutputLine = RightAligned(count) + sim.SimTexts[16];
  PrintLineLeft(t);
}

}  // namespace kavelo
