// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fields of the tutor's record that only the tasks (the main menu's W) use.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "course/tasks/task_file.h"

namespace kavelo {

struct TaskState {
  TaskBook Book;
  std::array<std::string, kDiskSlots> DataDiskA{};  // A as the simulator data file gives it
  int TaskNumber = 0;                               // 0-based
  int HelpLevel = 0;                                // 0, 1 after the hint, 2 after the commands
  bool HelpShown = false;                           // that help stands in the pane now
  TaskProgress Progress;
  ProtectedFiles Protected;
  std::vector<int> Results;  // per task: -1 not done, else the help level it was done with
  std::string LastTyped;     // the last command line as typed, for F3
};

}  // namespace kavelo
