// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A request from outside to end the program (a signal such as SIGTERM). The frontend acts on it
// wherever the program waits; work that runs long without waiting (reading a huge file) asks
// for it now and then, so the program still ends within a fraction of a second.
#pragma once

#include <exception>

namespace kavelo {

// The program is to end now because of `signal`; it ends as any program ends, giving the
// terminal back, with the exit status 128 + signal.
class EndRequested : public std::exception {
 public:
  explicit EndRequested(int signal) : signal_(signal) {}
  int signal() const { return signal_; }
  const char* what() const noexcept override { return "asked to end"; }

 private:
  int signal_;
};

// Safe to call in a signal handler. The first request counts.
void RequestEnd(int signal) noexcept;
// Forgets a request (the program that was asked has ended).
void ClearEndRequest() noexcept;
// Throws EndRequested when an end was asked for.
void CheckEndRequest();

}  // namespace kavelo
