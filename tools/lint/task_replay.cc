// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lint/task_replay.h"

#include <cctype>
#include <memory>

#include "console/clock.h"
#include "console/frontends/headless.h"
#include "console/pc.h"
#include "console/run_time_error.h"
#include "course/shell/lesson_files.h"
#include "course/shell/tutor.h"
#include "course/simulator/simulator.h"
#include "course/tasks/tasks.h"

namespace kavelo::lint {

namespace {

// A headless PC of its own for each command: the keys left over from one command's answers
// must not reach the next.
struct Machine {
  explicit Machine(const std::string& directory)
      : frontend(clock), pc(clock, frontend, speaker, directory), t(pc, Activities{}) {}
  VirtualClock clock;
  HeadlessFrontend frontend;
  RecordingSpeaker speaker;
  Pc pc;
  Tutor t;
};

char AnswerFor(const std::string& command) {
  std::string s;
  for (char c : command) s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  s.erase(0, s.find_first_not_of(' '));
  if (s.size() >= 2 && s[1] == ':') s.erase(0, 2);
  s.erase(0, s.find_first_not_of(' '));
  return s.rfind("ERASE", 0) == 0 || s.rfind("DEL", 0) == 0 ? 'Y' : 'N';
}

}  // namespace

TaskReplay ReplayTask(const std::string& directory, const Task& task,
                      const std::vector<std::string>& commands) {
  TaskReplay r;
  auto first = std::make_unique<Machine>(directory);
  try {
    ReadLessonIndex(first->t);
    LoadSimulatorData(first->t);
  } catch (const RunTimeError&) {
    return r;
  }
  r.started = true;
  TutorState st = first->t.st;
  first.reset();
  st.tasks.DataDiskA = st.sim.Disks[0];
  SetTaskStart(task, st.tasks.DataDiskA, st.sim, st.tasks.Progress);
  st.tasks.Protected = ProtectedAtStart(task, st.sim);
  r.goalAtStart = GoalReached(task, st.sim, st.tasks.Progress);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    auto m = std::make_unique<Machine>(directory);
    m->t.st = st;
    m->frontend.Type(std::string(8, AnswerFor(commands[i])));
    m->t.st.InputLine = commands[i];
    try {
      RunTaskCommand(m->t);
    } catch (const ScriptEnded&) {
      if (r.stuckAt == 0) r.stuckAt = n;
      return r;
    }
    st = m->t.st;
    if (r.lostAt == 0 && ProtectedFileLost(st.tasks.Protected, st.sim)) r.lostAt = n;
  }
  r.goalReached = GoalReached(task, st.sim, st.tasks.Progress);
  return r;
}

}  // namespace kavelo::lint
