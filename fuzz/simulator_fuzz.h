// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The DOS simulator's free prompt over a folder of course files, fed a key script: what both
// simulator targets run.
#pragma once

#include <string>
#include <string_view>

#include "console/run_time_error.h"
#include "course/activities.h"
#include "course/shell/frames.h"
#include "course/shell/tutor.h"
#include "course/simulator/simulator.h"
#include "fuzz/fuzz_pc.h"
#include "tests/support/shipped_course.h"

namespace kavelo::fuzz {

// Loads the index and the simulator data from `directory`, then runs commands at the free
// prompt until the script is used up. Returns the run-time error the run ended with (0 for
// none); Esc, which restarts the tutor, ends the run too.
inline int RunSimulator(const std::string& directory, std::string_view script) {
  FuzzPc p(directory);
  Tutor t(p.pc, CourseActivities());
  try {
    testing::LoadIndex(t);
    t.con.SetTextMode();
    DrawSplitScreen(t);
    LoadSimulatorData(t);
    TypeScript(p.frontend, script);
    t.st.sim.ExpectedCommand.clear();
    for (;;) RunCommandPractice(t);
  } catch (const ScriptEnded&) {
  } catch (const TutorRestart&) {
  } catch (const RunTimeError& e) {
    return e.code();
  } catch (const VirtualHang&) {
    Fail("the simulator runs on without reading its keys");
  }
  return 0;
}

}  // namespace kavelo::fuzz
