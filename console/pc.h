// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The PC a program runs on: screen, keyboard, speaker, hardware and the open file together,
// and the way every program ends.
#pragma once

#include <functional>

#include "console/clock.h"
#include "console/frontend.h"
#include "console/pc_hardware.h"
#include "console/text_console.h"
#include "console/text_file.h"

namespace kavelo {

struct Pc {
  Pc(Clock& clock, Frontend& frontend, Speaker& speaker, std::string directory = ".");
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  // Runs a program. A run-time error writes its message (new line, message, new line); either
  // way the program then ends as End() says. Returns the exit status: 0, or 1 after an error.
  int Run(const std::function<void()>& body);
  // The end of a program: a new line, the file closed, the sound stopped, the cursor shown,
  // the frontend released.
  void End();

  Clock& clock;
  Frontend& frontend;
  Speaker& speaker;
  PcHardware hardware;
  TextConsole console;
  TextFile file;
};

}  // namespace kavelo
