// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A task played on the simulator itself with given command lines: the check that a task's
// model commands reach its goal, and the tests' way of trying other attempts.
#pragma once

#include <string>
#include <vector>

#include "course/tasks/task_file.h"

namespace kavelo::lint {

struct TaskReplay {
  bool started = false;      // the course's index and simulator data file could be read
  bool goalAtStart = false;  // the goal held before any command
  bool goalReached = false;  // after the last command
  int lostAt = 0;            // the first command (1-based) after which a protected file was gone
  int stuckAt = 0;           // the first command that waited for more keys than its answers
};

// Runs the lines one after another from the task's start, in the course folder. A question
// is answered Y after ERASE and DEL and N after the other commands; a key request takes a
// key too.
TaskReplay ReplayTask(const std::string& directory, const Task& task,
                      const std::vector<std::string>& commands);

}  // namespace kavelo::lint
