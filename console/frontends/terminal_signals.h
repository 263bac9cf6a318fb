// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Which signals the terminal frontend takes, and what each one does to the program.
#pragma once

#include <vector>

namespace kavelo {

enum class SignalKind {
  kNone,     // left alone: ignored or stopping by default, not to be caught, or the system's own
  kEnd,      // ends the program by default: it ends through its usual exit instead
  kControl,  // resizes, stops or continues the program
  kFault,    // a fault: nothing more of the program may run, the handler gives the terminal back
};

// Derived from the default actions: every signal that would end the program is kEnd or kFault,
// including those a system adds (SIGPWR, SIGSTKFLT, the real-time signals).
SignalKind KindOf(int sig);

// Every signal number the system has, the real-time ones included, in order.
std::vector<int> AllSignals();

}  // namespace kavelo
