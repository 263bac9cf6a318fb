// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/terminal_signals.h"

#include <signal.h>

namespace kavelo {

SignalKind KindOf(int sig) {
  switch (sig) {
    case SIGWINCH:
    case SIGCONT:
    case SIGTSTP:
      return SignalKind::kControl;
    // What the program did wrong, or abort(): no more of it may run.
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGABRT:
    case SIGTRAP:
    case SIGSYS:
#ifdef SIGEMT
    case SIGEMT:
#endif
      return SignalKind::kFault;
    // The only signals whose default action does not end the program: they are ignored, or
    // stop it; and the two that cannot be caught.
    case SIGCHLD:
    case SIGURG:
    case SIGTTIN:
    case SIGTTOU:
    case SIGKILL:
    case SIGSTOP:
#if defined(SIGINFO) && (!defined(SIGPWR) || SIGINFO != SIGPWR)
    case SIGINFO:  // the BSDs' status request, ignored by default
#endif
#ifdef SIGTHR
    case SIGTHR:  // FreeBSD's threads library's own
#endif
#ifdef SIGLIBRT
    case SIGLIBRT:  // FreeBSD's real-time library's own
#endif
      return SignalKind::kNone;
    default:
      // Every other signal ends the program, real-time ones and those only some systems have
      // alike. glibc keeps a few numbers below SIGRTMIN for itself; catching them fails.
      return sig > 0 && sig < NSIG ? SignalKind::kEnd : SignalKind::kNone;
  }
}

std::vector<int> AllSignals() {
  std::vector<int> all;
  for (int sig = 1; sig < NSIG; ++sig) all.push_back(sig);
  return all;
}

}  // namespace kavelo
