// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated diskettes' directory lines, file-name patterns and the layout of the
// simulator data file: plain functions, shared by the simulator and the course lint.
#pragma once

#include <string>
#include <string_view>

#include "course/shell/tutor.h"

namespace kavelo {

// The simulator data file, group by group.
constexpr int kExplanationLineCount = 27;  // nine each for messages 0, 1 and 2
constexpr int kSimMessageCount = 18;
constexpr int kSimKeywordCount = 25;
constexpr int kInitialDirectoryLines = 26;
constexpr int kSimTextCount = 31;
constexpr int kSimulatorDataLines = kExplanationLineCount + kSimMessageCount + kSimKeywordCount +
                                    kInitialDirectoryLines + kSimTextCount;
constexpr int kExplanationStore = 28;  // LineStore entries 28 to 54

// Keyword entries: 0-6 the simulated commands, 7-16 known words that are not simulated,
// 17-24 argument texts that are not simulated.
constexpr int kFirstUnsimulatedWord = 7;
constexpr int kFirstUnsimulatedText = 17;
// The simulated commands in the order of their keyword entries and handlers.
constexpr std::string_view kSimulatedCommands[kFirstUnsimulatedWord] = {
    "FORMAT", "DIR", "COPY", "DISKCOPY", "CHKDSK", "ERASE", "DEL"};

// A directory line: name in positions 1-8, a separator, the extension in 10-12, the size
// somewhere in 13-24 with only blanks around it, free text from 25 on; at most 39 in all.
constexpr int kDirectoryLineWidth = 39;

// Every simulated diskette holds 360 KB; the system takes 8704 bytes of hidden files.
constexpr float kDiskCapacity = 362496;
constexpr float kHiddenSystemBytes = 8704;
constexpr float kFormatSystemBytes = 14336;  // what FORMAT /S reports as taken

// The size of a directory line: the number in its positions 13-24.
float DirectoryLineSize(std::string_view line);

// The 12-character pattern of a name with a dot: the name filled with `fill` and cut to 9
// (the ninth falls on the separator), then the extension filled with blanks and cut to 3.
std::string BuildNamePattern(std::string_view text, std::string_view fill);

// Whether a pattern accepts a directory line, comparing the name (positions 1-8) and the
// extension (10-12); "?" takes any one character, "*" the rest of its part.
bool NameMatches(std::string_view pattern, std::string_view line);

// The same on the tutor's record: NamePattern from a text, MatchedEntry from a slot, and
// UsedBytes and FileCount of a drive (each file in whole units of 512 bytes).
void MakeNamePattern(Tutor& t, std::string_view text);
void MatchEntry(Tutor& t, int drive, int slot);
void MeasureDisk(Tutor& t, int drive);

}  // namespace kavelo
