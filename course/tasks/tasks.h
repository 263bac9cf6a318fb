// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The tasks: goals on the simulated diskettes, reached at the simulator's own prompt and
// checked after every command.
#pragma once

#include "course/shell/tutor.h"

namespace kavelo {

// The main menu's W: every task of the task file in turn, then the summary. Returns after
// the summary; Esc (through PollKey) restarts the tutor.
void RunTasks(Tutor& t);

// Runs t.st.InputLine (as typed, not blank) at the simulator and notes in
// t.st.tasks.Progress what it did. The caller has printed the prompt and the line.
void RunTaskCommand(Tutor& t);

}  // namespace kavelo
