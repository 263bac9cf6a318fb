// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fields of the tutor's record that only the DOS command simulator and its callers (the
// chapters' practice pages, the date and time dialog) use.
#pragma once

#include <array>
#include <string>

namespace kavelo {

constexpr int kDiskSlots = 64;  // directory slots of one simulated diskette

// The two simulated diskettes: drive 0 is A, drive 1 is B. Slot n (1 to 64) is element
// n - 1; an empty text is a free slot.
using DiskFiles = std::array<std::array<std::string, kDiskSlots>, 2>;

struct SimulatorState {
  // The prompt practice.
  std::string ExpectedCommand;  // capitals, no trailing blank; empty = free prompt
  int PromptRow = 0;            // the left pane's prompt row; DrawSplitScreen sets it to 1
  int PracticeErrors = 0;
  int AttemptStartErrors = 0;
  std::string LastCommandLine;  // the last submitted line, capitals, with its trailing blank
  int RightPaneRow = 0, RightPaneColumn = 0;
  int CurrentDrive = 0;  // 0 = A, 1 = B
  std::string CurrentDriveLetter;

  // The parser and its messages.
  int CommandPrefixGiven = 0;  // flag
  int CommandDrive = 0;
  std::string CommandDriveLetter;
  std::string CommandWord;
  int ArgumentDrive = 0;
  std::string ArgumentDriveLetter;
  int MessageCode = 0;
  std::string OutputLine;  // the next line for PrintLineLeft

  // Texts of the simulator data file (the 27 explanation lines go to LineStore 28 to 54).
  std::array<std::string, 25> SimKeywords{};
  std::array<std::string, 18> SimMessages{};
  std::array<std::string, 31> SimTexts{};

  // The diskettes.
  DiskFiles Disks{};
  std::array<float, 2> SystemBytes{};  // hidden system files per drive
  float DiskCapacity = 0;
  std::string SystemEntryLine;  // slot 1 of A as loaded: what FORMAT /S writes
  std::string NamePattern;      // 12 characters: name, separator, extension
  std::string MatchedEntry;
  float UsedBytes = 0;
  int FileCount = 0;

  // The commands.
  int PageCounter = 0;  // DIR /P
  std::string TargetText;
  int TargetDrive = 0;
  std::string TargetDriveLetter;
  std::string TargetName;
};

}  // namespace kavelo
