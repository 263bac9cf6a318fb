// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The DOS command simulator: the free prompt of chapter F2 and the guided practice that the
// other chapters use, on two simulated diskettes, with the real drive motors running.
#pragma once

#include <string_view>

#include "course/shell/tutor.h"

namespace kavelo {

// Chapter F2: the split screen with its introduction, then the free prompt for ever. Never
// returns; Esc (through PollKey) restarts the tutor.
[[noreturn]] void DosSimulatorChapter(Tutor& t);

// One practice at the prompt. The caller sets t.st.sim.ExpectedCommand (capitals, no
// trailing blank; empty for the free prompt) and leaves the cursor in the right pane where
// explanations may continue. Prompts at PromptRow in the left pane; returns when the
// expected command has been typed and run (or typed and run by the program after the
// second failure); in free mode after any command that produced no message. On return the
// cursor is back at the saved right-pane place, colour 12 on 0, and PromptRow is the row
// below the last output.
void RunCommandPractice(Tutor& t);

// Runs t.st.InputLine as a command line, without a prompt. The text needs a blank after the
// command word (a trailing blank will do); set t.st.KeyCode to 0 first, since F10 there
// means "abandoned". Output goes to the left pane at the cursor.
void ExecuteCommandLine(Tutor& t);

// Reads the simulator data file (entry::kSimulatorData) and resets both diskettes (slots 1-26),
// their system bytes, the current drive (A), RightMargin (40) and PromptRow (1). Discards
// the keys typed ahead first.
void LoadSimulatorData(Tutor& t);

// Left-pane output: NewLineLeft moves to column 1 of the next row, scrolling rows 1-25 of
// columns 1-39 when at the bottom, and shows the cursor; PrintLineLeft prints
// t.st.sim.OutputLine at the cursor, then NewLineLeft.
void NewLineLeft(Tutor& t);
void PrintLineLeft(Tutor& t);
// Every text in the left pane stops at column 39, where its scroll ends, so nothing stays
// behind when it scrolls and nothing reaches the divider: PrintLeft prints the part of the
// text that fits up to column 39. Only the input field's blanks reach column 40. StartLeftRow
// makes a new left-pane line unless the cursor is in column 1, where every prompt starts.
// ShowInField blanks the whole input field (FieldRow, FieldColumn to RightMargin) and writes
// the text from its start.
void PrintLeft(Tutor& t, std::string_view text);
void StartLeftRow(Tutor& t);
void ShowInField(Tutor& t, std::string_view text);
// The prompt (the current drive) at the start of a left-pane row, then one line edited in the
// field after it (EditLine, up to column 40): InputLine, and KeyCode for the key that ended it.
void EditCommandLine(Tutor& t);

// The diskette drives: MotorsOff stops both motors; SpinDrive(0 or 1) runs the motor of A or
// B and pauses for one access (B only on a machine with two drives); WaitKeyMotorsOff stops
// the motors and waits for any key (KeyText, KeyCode).
void MotorsOff(Tutor& t);
void SpinDrive(Tutor& t, int drive);
void WaitKeyMotorsOff(Tutor& t);

}  // namespace kavelo
