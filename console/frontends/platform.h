// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What both programs' main() does: read the platform options, set up the terminal frontend
// and the speaker, and run the program on a Pc whose current directory is the working folder.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "console/pc.h"

namespace kavelo {

struct PlatformOptions {
  bool mute = false;
  // The options as given, to pass on to the next program (the intro's hand-over).
  std::vector<std::string> args;
};

// Thrown by a program that has already ended (Pc::End) and cannot go on, such as a hand-over
// that failed: RunOnPlatform gives the terminal back, then writes the message on stderr.
class PlatformExit : public std::exception {
 public:
  PlatformExit(int status, std::string message) : status_(status), message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  int status() const { return status_; }

 private:
  int status_;
  std::string message_;
};

// Handles --help and --version itself (printing and returning 0) and rejects unknown options
// with a short usage message (exit status 2). Otherwise runs `program` through Pc::Run and
// returns its exit status. The terminal is restored on every way out.
int RunOnPlatform(int argc, char** argv, const std::string& programName,
                  const std::function<void(Pc&, const PlatformOptions&)>& program);

// The name messages give: the command that started the course (KAVELO_COMMAND, which the
// launcher sets), or else the program's own.
std::string MessageName(const std::string& programName);

}  // namespace kavelo
