// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/terminal_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kavelo {
namespace {

// kReserved: the C library keeps the number for itself (glibc's below SIGRTMIN); nobody else
// can set an action for it, so the frontend's attempt fails and leaves it alone.
enum class Default { kEnds, kStops, kNothing, kReserved };

// What the signal really does to a process that leaves it at its default: tried in a child.
Default DefaultActionOf(int sig) {
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    if (sigaction(sig, &dfl, nullptr) != 0) _exit(3);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return Default::kStops;
  }
  if (WIFSIGNALED(status)) return Default::kEnds;
  return WEXITSTATUS(status) == 3 ? Default::kReserved : Default::kNothing;
}

// The set is derived, not listed: checked against what the system really does with each of its
// signals, so none that ends a program is left out here or on another system.
TEST(TerminalSignalsTest, EverySignalThatWouldEndTheProgramIsTaken) {
  int ending = 0;
  for (const int sig : AllSignals()) {
    SCOPED_TRACE(sig);
    const SignalKind kind = KindOf(sig);
    switch (DefaultActionOf(sig)) {
      case Default::kEnds:
        ++ending;
        if (sig == SIGKILL) {
          EXPECT_EQ(kind, SignalKind::kNone);
        } else {
          EXPECT_TRUE(kind == SignalKind::kEnd || kind == SignalKind::kFault) << strsignal(sig);
        }
        break;
      case Default::kStops:
        // SIGTSTP is ours to give the terminal back before the stop.
        EXPECT_EQ(kind, sig == SIGTSTP ? SignalKind::kControl : SignalKind::kNone);
        break;
      case Default::kNothing:
        EXPECT_TRUE(kind == SignalKind::kNone || kind == SignalKind::kControl) << strsignal(sig);
        break;
      case Default::kReserved:
        break;
    }
  }
  EXPECT_GT(ending, 20);
  EXPECT_EQ(KindOf(SIGWINCH), SignalKind::kControl);
  EXPECT_EQ(KindOf(SIGCONT), SignalKind::kControl);
  EXPECT_EQ(KindOf(SIGSEGV), SignalKind::kFault);
  EXPECT_EQ(KindOf(SIGRTMAX), SignalKind::kEnd);
  EXPECT_EQ(KindOf(SIGSTOP), SignalKind::kNone);
}

}  // namespace
}  // namespace kavelo
