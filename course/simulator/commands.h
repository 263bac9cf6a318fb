// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's inner routines: the parser, its messages and the command handlers.
#pragma once

#include <string>
#include <string_view>

#include "course/shell/tutor.h"

namespace kavelo {

// Message codes that the code itself names (the rest index SimMessages too).
constexpr int kMsgInvalidDrive = 0;
constexpr int kMsgInvalidParameter = 1;
constexpr int kMsgBadCommand = 2;
constexpr int kMsgNoSpace = 6;
constexpr int kMsgNoTargetName = 7;
constexpr int kMsgDirectoryFull = 15;
constexpr int kMsgNotSimulated = 16;
constexpr int kMsgNoFileName = 17;
constexpr int kMsgWrongCommand = 99;

// Splits InputLine (capitals, no leading blanks, one trailing blank) into drive prefix,
// command word and argument text, and runs the command or reports the message.
void ParseCommandLine(Tutor& t);

// A drive at the very front of the argument text: ArgumentDrive and its letter (the current
// drive without one); MessageCode -1, or 0 after reporting an invalid drive.
void TakeDriveArgument(Tutor& t);

// Message `code` in the left pane, then ExplainMessage.
void ShowMessage(Tutor& t, int code);
// Counts a failure; for codes 0-4, 16 and 99 also beeps and explains in the right pane.
void ExplainMessage(Tutor& t, int code);

void StripLeadingBlanks(Tutor& t);
void RemoveAllBlanks(Tutor& t);
// Takes the first occurrence of a switch such as "/S" out of InputLine; false without one.
bool TakeSwitch(Tutor& t, std::string_view what);
bool Contains(std::string_view s, std::string_view what);

// Asks until Y (true) or N, F1 or F10 (false); each answer is echoed on its own row.
bool AskYesNo(Tutor& t, const std::string& text);

// The handlers of the dispatch table; the argument text is in InputLine.
void FormatCommand(Tutor& t);
void DirCommand(Tutor& t);
void CopyCommand(Tutor& t);
void DiskCopyCommand(Tutor& t);
void CheckDiskCommand(Tutor& t);
void EraseCommand(Tutor& t);

// Whether SimTexts[entry] matches exactly one file on the command drive; reports message 2
// and answers false otherwise.
bool FindProgramFile(Tutor& t, int entry);

// A whole number right-aligned in 9 columns.
std::string RightAligned(int n);
// A figure as FORMAT and CHKDSK show it: the number's text (its sign place included) behind
// the fill of SimTexts 6, cut to its last 9 characters.
std::string Figure(Tutor& t, float value);

}  // namespace kavelo
