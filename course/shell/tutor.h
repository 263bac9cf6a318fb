// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The tutor as its routines see it: the PC it runs on and its record of shared variables.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "console/pc.h"
#include "course/shell/tutor_state.h"

namespace kavelo {

struct Tutor;

// What the title screen and the main menu start, one slot each; the activity returns when it
// ends, and the caller then restarts the tutor. The program fills the slots with the course's
// activities (course/activities.h); a test of the shell puts its own in their place. There is
// no default: a slot left empty would throw std::bad_function_call from the menu.
struct Activities {
  // Main menu F1, F3 to F8: the chapter of that key; the int is its scan code (59, 61 to 66).
  std::function<void(Tutor&, int)> chapter;
  // Main menu F2: the DOS simulator chapter.
  std::function<void(Tutor&)> dosSimulator;
  // Main menu A to U: the lesson StepNumber (1 to 21), as chosen from the menu.
  std::function<void(Tutor&)> lesson;
  // Main menu V: the road-crossing exercise.
  std::function<void(Tutor&)> exercise;
  // Main menu W: the tasks on the simulated diskettes.
  std::function<void(Tutor&)> tasks;
  // Title F1: every lesson in turn.
  std::function<void(Tutor&)> allLessons;
  // Title F2: every chapter in turn, ending in the simulator chapter.
  std::function<void(Tutor&)> chapterTour;
};

struct Tutor {
  explicit Tutor(Pc& machine, Activities chosen)
      : pc(machine), con(machine.console), activities(std::move(chosen)) {}
  Pc& pc;
  TextConsole& con;
  TutorState st;
  Activities activities;  // not part of the record: a restart keeps them
};

// Thrown by RestartTutor and caught only by the tutor's top loop: nothing of the abandoned
// activity runs on.
class TutorRestart : public std::exception {
 public:
  const char* what() const noexcept override { return "tutor restart"; }
};

// Closes the open file, resets the record and unwinds to the start-up. Never returns.
[[noreturn]] void RestartTutor(Tutor& t);

// The program: start-up, title screen and everything below it, restarted until the
// farewell screen ends it.
void RunTutor(Tutor& t);

}  // namespace kavelo
