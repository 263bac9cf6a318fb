// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The programs on a pseudo-terminal of the test's own: the bytes the frontend sends to set the
// terminal up and give it back, the signals that end it, and what happens when nobody reads the
// terminal or a file takes long to read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/clock.h"
#include "tests/support/harness.h"

namespace kavelo::e2e {
namespace {

class PtyProgram {
 public:
  // Runs `program` in `dir` (empty: here), with the environment's `env` ("NAME=value") set, in
  // a window of `cols` x `rows`; `args` after --mute.
  explicit PtyProgram(const char* program, const std::string& dir = "",
                      const std::vector<std::string>& env = {}, int cols = 80, int rows = 25,
                      const std::vector<std::string>& args = {}) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const std::string slave = ptsname(master_);
    // The master reads the terminal's modes too, also after the program has ended.
    if (tcgetattr(master_, &before_) != 0) return;
    Resize(cols, rows);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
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
      unsetenv("TMUX");
      unsetenv("STY");
      unsetenv("KITTY_WINDOW_ID");
      for (const std::string& e : env) {
        const auto eq = e.find('=');
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
      }
      std::vector<char*> argv = {const_cast<char*>(program), const_cast<char*>("--mute")};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program, argv.data());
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
  // The terminal's modes are as they were before the program started.
  bool ModesAsBefore() const {
    termios now{};
    if (tcgetattr(master_, &now) != 0) return false;
    return now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag &&
           now.c_lflag == before_.c_lflag && now.c_cflag == before_.c_cflag &&
           std::equal(std::begin(now.c_cc), std::end(now.c_cc), std::begin(before_.c_cc));
  }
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
  // Takes what the program has written so far.
  void Drain(int waitMs) {
    pollfd p{master_, POLLIN, 0};
    while (poll(&p, 1, waitMs) > 0) {
      char buf[4096];
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return;
      output_.append(buf, static_cast<std::size_t>(n));
      waitMs = 0;
    }
  }
  // The exit status once the program ended within `timeout`; -1 while it runs on. Its output is
  // read meanwhile, so it never waits for a full terminal.
  int Wait(Nanos timeout) {
    SystemClock clock;
    const Nanos end = clock.Now() + timeout;
    while (status_ < 0 && clock.Now() < end) {
      int st = 0;
      if (waitpid(pid_, &st, WNOHANG) == pid_) {
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        break;
      }
      Drain(10);
    }
    return status_;
  }

 private:
  int master_ = -1;
  termios before_{};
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

// The mouse wheel must not send arrow keys on the alternate screen (the PC had no wheel): the
// alternate-scroll mode is off while the program runs and comes back at the end - saved and
// restored where the terminal can, else on, as the terminals that have it on by default want.
// kitty has no such mode, and st sends Ctrl+Y and Ctrl+E for the wheel: there the program takes
// the mouse, and its reports are no keys.
TEST(PtyTest, TheWheelTurnsNoPages) {
  struct Case {
    const char* name;
    std::vector<std::string> env;
    bool takesMouse;
  };
  const Case cases[] = {
      {"tmux", {}, false},
      {"kitty", {"TERM=xterm-256color", "KITTY_WINDOW_ID=1"}, true},
      {"tmux in kitty", {"KITTY_WINDOW_ID=1", "TMUX=/tmp/x,1,0"}, false},
      {"st", {"TERM=st-256color"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyProgram p(KAVELO_KEYECHO, "", c.env);
    ASSERT_TRUE(p.ok());
    ASSERT_TRUE(p.ReadUntil("keys:"));
    const std::string start = p.output();
    EXPECT_NE(start.find("\x1b[?1007s\x1b[?1007l"), std::string::npos);
    EXPECT_EQ(start.find("\x1b[?1000h\x1b[?1006h") != std::string::npos, c.takesMouse);
    // A notch of the wheel up and down, and a click, as kitty reports them; then a key.
    p.Type("\x1b[<64;10;5M\x1b[<65;10;5M\x1b[<0;3;4M\x1b[<0;3;4mx");
    // The x is the first key read (the painter moves over the blank between the words).
    ASSERT_TRUE(p.ReadUntil("#1:\x1b[C120")) << p.output().substr(start.size());
    p.Type("q");
    EXPECT_EQ(p.Wait(5 * kSecond), 0);
    p.ReadUntil("");
    const std::string end = p.output().substr(start.size());
    EXPECT_NE(end.find("\x1b[?1007h\x1b[?1007r"), std::string::npos);
    EXPECT_EQ(end.find("\x1b[?1006l\x1b[?1000l") != std::string::npos, c.takesMouse);
  }
}

// Whether `out` asks the window for a size (\e[8;ROWS;COLSt).
bool HasResizeRequest(const std::string& out) {
  for (auto at = out.find("\x1b[8;"); at != std::string::npos; at = out.find("\x1b[8;", at + 1)) {
    std::size_t i = at + 4;
    while (i < out.size() && ((out[i] >= '0' && out[i] <= '9') || out[i] == ';')) ++i;
    if (i < out.size() && out[i] == 't') return true;
  }
  return false;
}

// A window smaller than the grid is asked to grow as far as the grid needs, never to shrink;
// at the end it gets its old size back - unless it never grew (a terminal that ignores the
// request) or has been resized since (the user's choice stands).
TEST(PtyTest, AsksASmallWindowToGrowAndGivesTheOldSizeBack) {
  struct Case {
    const char* name;
    int cols, rows;
    std::string request;  // empty: none
    bool grows;           // the terminal does what is asked
    bool userResizes;     // to 100x30 while the program runs
    bool givenBack;
    const char* term = "TERM=xterm-256color";
  };
  const Case cases[] = {
      {"grows", 80, 24, "\x1b[8;25;80t", true, false, true},
      {"wide but low", 132, 20, "\x1b[8;25;132t", true, false, true},
      {"narrow", 70, 40, "\x1b[8;40;80t", true, false, true},
      {"ignores the request", 80, 24, "\x1b[8;25;80t", false, false, false},
      {"resized by the user", 80, 24, "\x1b[8;25;80t", true, true, false},
      {"large enough", 100, 30, "", false, false, false},
      // tmux keeps its own size: no request, and no wait for an answer.
      {"tmux", 80, 24, "", false, false, false, "TERM=tmux-256color"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyProgram p(KAVELO_KEYECHO, "", {c.term}, c.cols, c.rows);
    ASSERT_TRUE(p.ok());
    const bool fits = (c.cols >= 80 && c.rows >= 25) || c.grows;
    if (c.request.empty()) {
      ASSERT_TRUE(p.ReadUntil(fits ? "keys:" : "za male", kSecond));  // at once
      EXPECT_FALSE(HasResizeRequest(p.output()));
    } else {
      ASSERT_TRUE(p.ReadUntil(c.request)) << ::testing::PrintToString(p.output());
      if (c.grows) p.Resize(std::max(c.cols, 80), std::max(c.rows, 25));
      ASSERT_TRUE(p.ReadUntil(c.grows ? "keys:" : "za male")) << p.output();
      // A terminal that grows at once: the request to enlarge it never shows.
      if (c.grows) {
        EXPECT_EQ(p.output().find("za male"), std::string::npos);
      }
    }
    if (c.userResizes) {
      p.Resize(100, 30);
      SystemClock().SleepFor(100 * kMillisecond);
    }
    const std::size_t before = p.output().size();
    if (fits) {
      p.Type("q");
      EXPECT_EQ(p.Wait(5 * kSecond), 0);
    } else {
      kill(p.pid(), SIGTERM);  // keys wait while the window is too small
      EXPECT_EQ(p.Wait(5 * kSecond), 128 + SIGTERM);
    }
    p.ReadUntil("");
    const std::string end = p.output().substr(before);
    EXPECT_EQ(HasResizeRequest(end), c.givenBack);
    const std::string back =
        "\x1b[8;" + std::to_string(c.rows) + ";" + std::to_string(c.cols) + "t";
    EXPECT_EQ(end.find(back) != std::string::npos, c.givenBack) << ::testing::PrintToString(end);
    if (c.givenBack) {
      EXPECT_LT(end.find(back), end.find("\x1b[?1049l"));  // before the text
    }
  }
}

#ifdef KAVELO_TUTOR
// The intro asks; the tutor it hands over to gives the old size back at its end.
TEST(PtyTest, TheSizeBeforeTheIntroComesBackAfterTheTutor) {
  const std::string disk = KAVELO_DISK_DIR;
  if (!std::filesystem::exists(disk + "/intro")) GTEST_SKIP() << "the course is not built";
  PtyProgram p((disk + "/intro").c_str(), disk, {"TERM=xterm-256color"}, 80, 24);
  ASSERT_TRUE(p.ok());
  ASSERT_TRUE(p.ReadUntil("\x1b[8;25;80t"));
  p.Resize(80, 25);
  p.Drain(500);
  p.Type("\x1b");  // straight to the hand-over
  const std::size_t before = p.output().size();
  ASSERT_TRUE(p.ReadUntil("lub F4", 10 * kSecond));  // the tutor's title
  p.Drain(300);
  p.Type("\x1bOS");  // F4: the farewell, and the end
  EXPECT_EQ(p.Wait(20 * kSecond), 0);
  p.ReadUntil("");
  EXPECT_NE(p.output().find("\x1b[8;24;80t", before), std::string::npos);
}
#endif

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

// Every signal whose default action would end the program gives the terminal back, whatever
// kind it is; the program ends with the status a shell shows for that signal.
struct SignalCase {
  const char* name;
  int signal;
};
void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << c.name;
}

class SignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalTest, GivesTheTerminalBack) {
  const SignalCase& c = GetParam();
  PtyProgram p(KAVELO_KEYECHO);
  ASSERT_TRUE(p.ok());
  ASSERT_TRUE(p.ReadUntil("keys:"));
  EXPECT_FALSE(p.ModesAsBefore());  // raw while it runs
  const std::size_t started = p.output().size();
  kill(p.pid(), c.signal);
  EXPECT_EQ(p.Wait(3 * kSecond), 128 + c.signal);
  p.ReadUntil("");
  const std::string end = p.output().substr(started);
  EXPECT_NE(end.find("\x1b[?1049l"), std::string::npos);  // the alternate screen left
  EXPECT_NE(end.find("\x1b[?25h"), std::string::npos);    // the cursor shown
  EXPECT_TRUE(p.ModesAsBefore());
}

std::vector<SignalCase> SignalCases() {
  std::vector<SignalCase> cases = {
      // The classic ones.
      {"Sigterm", SIGTERM},
      {"Sigusr2", SIGUSR2},
      {"Sigvtalrm", SIGVTALRM},
      // Ending by default, yet long left out.
      {"Sigio", SIGIO},
      // Real-time signals.
      {"Sigrtmin", SIGRTMIN},
      {"Sigrtmin5", SIGRTMIN + 5},
      {"Sigrtmax", SIGRTMAX},
      // Dumping core by default, but sent from outside: an ordinary end.
      {"Sigxcpu", SIGXCPU},
      // Faults: the handler gives the terminal back, then the program dies of the signal.
      {"Sigbus", SIGBUS},
      {"Sigill", SIGILL},
  };
#ifdef SIGPWR
  cases.push_back({"Sigpwr", SIGPWR});
#endif
#ifdef SIGSTKFLT
  cases.push_back({"Sigstkflt", SIGSTKFLT});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SignalTest, ::testing::ValuesIn(SignalCases()),
                         [](const auto& p) { return std::string(p.param.name); });

// A signal the program was started to ignore (nohup, trap '') stays ignored.
TEST(PtyTest, AnIgnoredSignalStaysIgnored) {
  struct sigaction ignore {};
  struct sigaction old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGUSR1, &ignore, &old);
  PtyProgram p(KAVELO_KEYECHO);
  sigaction(SIGUSR1, &old, nullptr);
  ASSERT_TRUE(p.ok());
  ASSERT_TRUE(p.ReadUntil("keys:"));
  kill(p.pid(), SIGUSR1);
  EXPECT_EQ(p.Wait(500 * kMillisecond), -1);
  p.Type("q");
  EXPECT_EQ(p.Wait(3 * kSecond), 0);
}

#ifdef KAVELO_TUTOR
// The index file as 4 GB of bytes 0 (sparse, so it takes no room): the tutor seeks its first
// line through all of them, and a termination request must not wait for that.
TEST(PtyTest, EndsAtOnceWhenAskedWhileReadingAHugeFile) {
  const testing::ScratchDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string index = dir.path() + "/I";
  { std::ofstream(index, std::ios::binary).put('\0'); }
  std::error_code err;
  std::filesystem::resize_file(index, std::uintmax_t{4} << 30, err);
  if (err) GTEST_SKIP() << "no sparse file of 4 GB here: " << err.message();
  PtyProgram p(KAVELO_TUTOR, dir.path());
  ASSERT_TRUE(p.ok());
  ASSERT_TRUE(p.ReadUntil("\x1b[?1049h"));  // the terminal is taken: start-up reads I now
  SystemClock().SleepFor(300 * kMillisecond);
  kill(p.pid(), SIGTERM);
  EXPECT_EQ(p.Wait(1 * kSecond), 128 + SIGTERM);
  p.ReadUntil("");
  EXPECT_TRUE(p.ModesAsBefore());
}
#endif

}  // namespace
}  // namespace kavelo::e2e
