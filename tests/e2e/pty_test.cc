// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// keyecho on a pseudo-terminal of the test's own: the bytes the frontend sends to set the
// terminal up and give it back, and what happens when nobody reads the terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "console/clock.h"

namespace kavelo::e2e {
namespace {

class PtyProgram {
 public:
  explicit PtyProgram(const char* program) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const std::string slave = ptsname(master_);
    Resize(80, 25);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      const int fd = open(slave.c_str(), O_RDWR);
      if (fd < 0) _exit(127);
      ioctl(fd, TIOCSCTTY, 0);
      dup2(fd, 0);
      dup2(fd, 1);
      dup2(fd, 2);
      if (fd > 2) close(fd);
      close(master_);
      setenv("TERM", "tmux-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      unsetenv("COLORTERM");
      unsetenv("NO_COLOR");
      execl(program, program, "--mute", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PtyProgram() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool ok() const { return master_ >= 0 && pid_ > 0; }
  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }
  void Type(const std::string& s) const {
    [[maybe_unused]] auto n = write(master_, s.data(), s.size());
  }
  void Resize(int cols, int rows) const {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  // Reads the program's output until it holds `text` (empty: until the program closed it).
  bool ReadUntil(const std::string& text, Nanos timeout = 5 * kSecond) {
    SystemClock clock;
    const Nanos end = clock.Now() + timeout;
    while (text.empty() || output_.find(text) == std::string::npos) {
      const Nanos now = clock.Now();
      if (now >= end) return false;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>((end - now) / kMillisecond) + 1) <= 0) continue;
      char buf[4096];
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return text.empty();  // the program closed the terminal
      output_.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }
  // The exit status once the program ended within `timeout`; -1 while it runs on.
  int Wait(Nanos timeout) {
    SystemClock clock;
    const Nanos end = clock.Now() + timeout;
    while (status_ < 0 && clock.Now() < end) {
      int st = 0;
      if (waitpid(pid_, &st, WNOHANG) == pid_) {
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        break;
      }
      clock.SleepFor(10 * kMillisecond);
    }
    return status_;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  std::string output_;
};

// xterm's Alt-as-Esc mode and the window title's stack: each set up at start and given back at
// the end, the modes in reverse. The keypad transmit mode is left as the shell had it.
TEST(PtyTest, SetsTheTerminalsModesAndGivesThemBack) {
  PtyProgram p(KAVELO_KEYECHO);
  ASSERT_TRUE(p.ok());
  ASSERT_TRUE(p.ReadUntil("keys:"));
  const std::string start = p.output();
  EXPECT_NE(start.find("\x1b[?1036s\x1b[?1036h"), std::string::npos);
  EXPECT_EQ(start.find("\x1b[?1h"), std::string::npos);  // smkx
  EXPECT_EQ(start.find("\x1b="), std::string::npos);
  EXPECT_NE(start.find("\x1b[22;0t"), std::string::npos);
  p.Type("q");
  ASSERT_TRUE(p.ReadUntil(""));
  EXPECT_EQ(p.Wait(5 * kSecond), 0);
  const std::string end = p.output().substr(start.size());
  EXPECT_NE(end.find("\x1b[?1036l\x1b[?1036r"), std::string::npos);
  EXPECT_EQ(end.find("\x1b[?1l"), std::string::npos);  // rmkx
  EXPECT_EQ(end.find("\x1b>"), std::string::npos);
  EXPECT_NE(end.find("\x1b[23;0t"), std::string::npos);
}

// A terminal that stops reading (a frozen window, a stalled link) must not keep SIGTERM waiting
// behind a write that cannot finish.
TEST(PtyTest, EndsAtOnceWhenAskedWhileNobodyReadsTheTerminal) {
  PtyProgram p(KAVELO_KEYECHO);
  ASSERT_TRUE(p.ok());
  ASSERT_TRUE(p.ReadUntil("keys:"));
  // Every resize draws the whole screen again: far more than the terminal's buffer holds.
  SystemClock clock;
  for (int i = 0; i < 400; ++i) {
    p.Resize(80 + i % 2, 25);
    clock.SleepFor(2 * kMillisecond);
  }
  kill(p.pid(), SIGTERM);
  EXPECT_EQ(p.Wait(3 * kSecond), 128 + SIGTERM);
}

}  // namespace
}  // namespace kavelo::e2e
