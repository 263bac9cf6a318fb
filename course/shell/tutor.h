// The tutor as its routines see it: the PC it runs on and its record of shared variables.
#pragma once

#include <exception>

#include "console/pc.h"
#include "course/shell/activities.h"
#include "course/shell/tutor_state.h"

namespace kavelo {

struct Tutor {
  explicit Tutor(Pc& machine) : pc(machine), con(machine.console) {}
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
