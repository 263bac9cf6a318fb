#include "console/frontends/terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "console/frontends/terminal_caps.h"
#include "console/timing.h"

namespace kavelo {

namespace {

// Signals reach the frontend through a pipe: the handler only writes the signal's number,
// which is safe in a handler, and the pipe wakes the wait like a key.
int gSignalPipe[2] = {-1, -1};
constexpr std::array<int, 5> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGCONT};
struct sigaction gOldActions[kSignals.size()];

extern "C" void OnSignal(int sig) {
  const int saved = errno;
  const unsigned char b = static_cast<unsigned char>(sig);
  [[maybe_unused]] const ssize_t r = write(gSignalPipe[1], &b, 1);
  errno = saved;
}

TerminalFrontend* gActive = nullptr;

extern "C" void FinishAtExit() {
  if (gActive != nullptr) gActive->Finish();
}

TerminalInfo ReadInfoOrThrow() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw TerminalError(
        "wejscie i wyjscie musza byc terminalem / stdin and stdout must be a terminal");
  }
  return ReadTerminalInfo(STDOUT_FILENO);
}

}  // namespace

TerminalFrontend::TerminalFrontend(SystemClock& clock)
    : TerminalFrontend(clock, ReadInfoOrThrow()) {}

TerminalFrontend::TerminalFrontend(SystemClock& clock, TerminalInfo info)
    : clock_(clock),
      painter_(info.caps),
      decoder_(info.caps.utf8),
      enterScreen_(std::move(info.enterScreen)),
      leaveScreen_(std::move(info.leaveScreen)),
      normalCursor_(std::move(info.normalCursor)) {
  if (gActive != nullptr) throw TerminalError("terminal already in use");
  if (tcgetattr(STDIN_FILENO, &saved_) != 0) throw TerminalError("tcgetattr failed");
  if (pipe2(gSignalPipe, O_NONBLOCK | O_CLOEXEC) != 0) throw TerminalError("pipe failed");
  wakeFd_ = epoll_create1(EPOLL_CLOEXEC);
  epoll_event in{};
  in.events = EPOLLIN;
  in.data.fd = STDIN_FILENO;
  epoll_ctl(wakeFd_, EPOLL_CTL_ADD, STDIN_FILENO, &in);
  epoll_event sig{};
  sig.events = EPOLLIN;
  sig.data.fd = gSignalPipe[0];
  epoll_ctl(wakeFd_, EPOLL_CTL_ADD, gSignalPipe[0], &sig);

  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &sa, &gOldActions[i]);

  // Whatever a library would print on the terminal's stderr while the grid is up would only
  // spoil it (audio libraries like to); it goes nowhere until the terminal is given back.
  if (isatty(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      stderrSaved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }

  gActive = this;
  static bool atExitRegistered = false;
  if (!atExitRegistered) {
    std::atexit(FinishAtExit);
    atExitRegistered = true;
  }
  TakeOver();
}

TerminalFrontend::~TerminalFrontend() {
  Finish();
}

void TerminalFrontend::TakeOver() {
  termios raw = saved_;
  // Every key as its bytes, Ctrl-C and Ctrl-S included; reads never block.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  Write(enterScreen_);
  UpdateSize();
}

void TerminalFrontend::UpdateSize() {
  winsize ws{};
  int rows = kRows, cols = kCols;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  }
  painter_.Resize(rows, cols);
  tooSmallShown_ = false;
}

void TerminalFrontend::Write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && !hungUp_) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      clock_.SleepFor(kMillisecond);  // someone made the terminal non-blocking: let it drain
    } else {
      hungUp_ = true;  // the terminal is gone: nothing more can be shown
    }
  }
}

bool TerminalFrontend::BlinkOn(Nanos t) const {
  return (t / timing::kBlinkHalfPeriod) % 2 == 0;
}

void TerminalFrontend::Present(const Screen& screen) {
  model_ = screen;
  havePresented_ = true;
  blinking_ = TerminalPainter::AnyBlinking(screen);
  if (released_) return;
  std::string out;
  if (painter_.TooSmall()) {
    if (!tooSmallShown_) painter_.PaintTooSmall(out);
    tooSmallShown_ = true;
  } else {
    paintedBlinkOn_ = BlinkOn(clock_.Now());
    painter_.Paint(screen, paintedBlinkOn_, out);
  }
  Write(out);
}

void TerminalFrontend::Redraw() {
  if (!havePresented_) return;
  tooSmallShown_ = false;
  Present(model_);
}

void TerminalFrontend::HandleSignals() {
  unsigned char buf[64];
  bool resized = false, resumed = false;
  int end = 0;
  for (;;) {
    const ssize_t n = read(gSignalPipe[0], buf, sizeof buf);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == SIGWINCH) {
        resized = true;
      } else if (buf[i] == SIGCONT) {
        resumed = true;
      } else {
        end = buf[i];
      }
    }
  }
  if (end != 0 && !closing_) {
    closing_ = true;
    throw TerminalClosed(end);
  }
  if (resumed) {
    // Stopped from outside and continued: the shell has had the terminal meanwhile.
    TakeOver();
    painter_.Invalidate();
  }
  if (resized) UpdateSize();
  if (resized || resumed) Redraw();
}

bool TerminalFrontend::Deliver(KeyInput& keys, std::vector<TerminalKey>& decoded, bool discard) {
  bool any = false;
  for (auto& k : decoded) {
    if (k.isBreak) {
      keys.PressBreak();
      any = true;
    } else if (!discard) {
      keys.PushKey(k.text);
      any = true;
    }
  }
  decoded.clear();
  return any;
}

bool TerminalFrontend::ReadKeys(KeyInput& keys, bool discard) {
  bool any = false;
  std::vector<TerminalKey> decoded;
  char buf[512];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
      decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)), decoded);
      any |= Deliver(keys, decoded, discard);
      escapeDeadline_ = decoder_.Pending() ? clock_.Now() + timing::kEscapeWait : kForever;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      // Nothing to read. A terminal that hung up says so here too (and poll keeps calling it
      // readable), so ask which it is.
      epoll_event ev[2];
      const int k = epoll_wait(wakeFd_, ev, 2, 0);
      for (int i = 0; i < k; ++i) {
        if (ev[i].data.fd == STDIN_FILENO && (ev[i].events & (EPOLLHUP | EPOLLERR))) hungUp_ = true;
      }
    } else if (errno != EAGAIN) {
      hungUp_ = true;
    }
    break;
  }
  if (hungUp_ && !closing_) {
    closing_ = true;
    throw TerminalClosed(SIGHUP);
  }
  return any;
}

void TerminalFrontend::WaitWhileSleeping(KeyInput& keys, Nanos deadline) {
  for (;;) {
    HandleSignals();
    // While the terminal is too small the program waits: keys typed at the request are dropped,
    // all but Ctrl-Break.
    const bool small = painter_.TooSmall();
    if (ReadKeys(keys, small)) return;
    const Nanos now = clock_.Now();
    if (decoder_.Pending() && now >= escapeDeadline_) {
      std::vector<TerminalKey> decoded;
      decoder_.Flush(decoded);
      escapeDeadline_ = kForever;
      if (Deliver(keys, decoded, small)) return;
    }
    Nanos wake = small ? kForever : deadline;
    if (!small && blinking_) {
      if (BlinkOn(now) != paintedBlinkOn_) {
        Present(model_);
        if (deadline == kForever) return;
        continue;
      }
      const Nanos next = (now / timing::kBlinkHalfPeriod + 1) * timing::kBlinkHalfPeriod;
      if (next < wake) wake = next;
    }
    if (!small && deadline != kForever && now >= deadline) return;
    if (decoder_.Pending() && escapeDeadline_ < wake) wake = escapeDeadline_;
    clock_.WaitUntil(wake, wakeFd_);
  }
}

void TerminalFrontend::Release() {
  if (released_) return;
  released_ = true;
  std::string out = "\x1b[0m";
  if (caps().cursorShape) out += "\x1b[0 q";  // the terminal's own cursor shape again
  out += normalCursor_;
  Write(out);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
  if (stderrSaved_ >= 0) {
    dup2(stderrSaved_, STDERR_FILENO);
    close(stderrSaved_);
    stderrSaved_ = -1;
  }
}

void TerminalFrontend::Finish() {
  if (finished_) return;
  Release();
  finished_ = true;
  std::string out = leaveScreen_;
  if (out.empty()) out = "\x1b[H\x1b[2J";  // no alternate screen: the grid goes, the text comes
  if (havePresented_) out += painter_.Transcript(model_);
  Write(out);
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    sigaction(kSignals[i], &gOldActions[i], nullptr);
  close(wakeFd_);
  close(gSignalPipe[0]);
  close(gSignalPipe[1]);
  gSignalPipe[0] = gSignalPipe[1] = -1;
  wakeFd_ = -1;
  gActive = nullptr;
}

}  // namespace kavelo
