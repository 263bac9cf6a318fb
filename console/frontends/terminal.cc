// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <span>
#include <vector>

#include "console/end_request.h"
#include "console/frontends/terminal_caps.h"
#include "console/frontends/terminal_signals.h"
#include "console/timing.h"

namespace kavelo {

namespace {

// Signals reach the frontend through a pipe: the handler only writes the signal's number,
// which is safe in a handler, and the pipe wakes the wait like a key.
int gSignalPipe[2] = {-1, -1};
// The old action of every signal we took, to give it back; an entry per signal number.
struct sigaction gOldActions[NSIG];
bool gTaken[NSIG] = {};

// What the fault handler writes and sets: fixed while the frontend runs.
char gRestoreBytes[512];
std::size_t gRestoreLength = 0;
std::size_t gRestoreBase = 0;  // the modes; the window's old size may follow
int gRestoreFd = -1;
termios gSavedTermios{};

extern "C" void OnSignal(int sig) {
  const int saved = errno;
  const unsigned char b = static_cast<unsigned char>(sig);
  [[maybe_unused]] const ssize_t r = write(gSignalPipe[1], &b, 1);
  errno = saved;
}

// Also tells work that does not wait (a long file read) to stop.
extern "C" void OnEndSignal(int sig) {
  RequestEnd(sig);
  OnSignal(sig);
}

extern "C" void OnFault(int sig) {
  if (gRestoreFd >= 0) {
    [[maybe_unused]] const ssize_t r = write(gRestoreFd, gRestoreBytes, gRestoreLength);
    tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

bool SetNonBlockingCloseOnExec(int fd) {
  const int fl = fcntl(fd, F_GETFL);
  const int fd_fl = fcntl(fd, F_GETFD);
  return fl >= 0 && fd_fl >= 0 && fcntl(fd, F_SETFL, fl | O_NONBLOCK) == 0 &&
         fcntl(fd, F_SETFD, fd_fl | FD_CLOEXEC) == 0;
}

// Once the program is to end, output the terminal does not take within this time is dropped:
// the end must not wait for a terminal that stopped reading (a frozen window, a stalled link).
constexpr Nanos kEndingOutputWait = 200 * kMillisecond;
// Keys held for the PC's buffer at most; beyond them the terminal's own queue holds the rest.
constexpr std::size_t kMaxWaitingKeys = 16384;
// xterm: Alt sends Esc and the key (mode 1036), its setting saved before and restored after.
constexpr const char* kAltAsEscOn = "\x1b[?1036s\x1b[?1036h";
constexpr const char* kAltAsEscOff = "\x1b[?1036l\x1b[?1036r";
// xterm's title stack: our title goes, the user's comes back.
constexpr const char* kPushTitle = "\x1b[22;0t";
constexpr const char* kPopTitle = "\x1b[23;0t";

// The terminal on stdout opened once more, non-blocking: by its name, or as the controlling
// terminal (which needs no permission on the device, as after su) when that is the same one.
// Failing both, stdout itself, whose writes may block.
int OpenOwnOutput() {
  constexpr int kFlags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  struct stat out {};
  if (fstat(STDOUT_FILENO, &out) == 0) {
    if (const char* tty = ttyname(STDOUT_FILENO); tty != nullptr) {
      if (const int fd = open(tty, kFlags); fd >= 0) return fd;
    }
    if (const int fd = open("/dev/tty", kFlags); fd >= 0) {
      struct stat own {};
      if (fstat(fd, &own) == 0 && own.st_rdev == out.st_rdev) return fd;
      close(fd);
    }
  }
  return fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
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

TerminalFrontend::TerminalFrontend(SystemClock& clock, WindowSize sizeBefore)
    : TerminalFrontend(clock, ReadInfoOrThrow(), sizeBefore) {}

TerminalFrontend::TerminalFrontend(SystemClock& clock, TerminalInfo info, WindowSize sizeBefore)
    : clock_(clock),
      painter_(info.caps),
      decoder_(info.caps.utf8, LocaleCharset()),
      enterScreen_(std::move(info.enterScreen)),
      leaveScreen_(std::move(info.leaveScreen)),
      normalCursor_(std::move(info.normalCursor)),
      titles_(!info.caps.titleStart.empty()),
      wheelOff_(std::move(info.wheelOff)),
      wheelBack_(std::move(info.wheelBack)),
      resizable_(info.resizable),
      sizeBefore_(sizeBefore) {
  if (gActive != nullptr) throw TerminalError("terminal already in use");
  if (tcgetattr(STDIN_FILENO, &saved_) != 0) throw TerminalError("tcgetattr failed");
  if (pipe(gSignalPipe) != 0 || !SetNonBlockingCloseOnExec(gSignalPipe[0]) ||
      !SetNonBlockingCloseOnExec(gSignalPipe[1])) {
    throw TerminalError("pipe failed");
  }
  // Output goes through a description of the terminal of our own, non-blocking, so a terminal
  // that stops reading never keeps the program from ending; the shell's stays as it was.
  outFd_ = OpenOwnOutput();

  std::string restore = leaveScreen_ + ModesBack();
  if (titles_) restore += kPopTitle;
  gRestoreBase = gRestoreLength = std::min(restore.size(), sizeof gRestoreBytes);
  restore.copy(gRestoreBytes, gRestoreLength);
  gSavedTermios = saved_;
  gRestoreFd = outFd_;

  ClearEndRequest();
  struct sigaction control {};
  control.sa_handler = OnSignal;
  sigemptyset(&control.sa_mask);
  control.sa_flags = SA_RESTART;
  struct sigaction end = control;
  end.sa_handler = OnEndSignal;
  struct sigaction fault {};
  fault.sa_handler = OnFault;
  sigemptyset(&fault.sa_mask);
  fault.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (const int sig : AllSignals()) {
    const SignalKind kind = KindOf(sig);
    if (kind == SignalKind::kNone) continue;
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0) continue;  // one the system keeps for itself
    // A signal the program was started to ignore (nohup, trap '') stays ignored.
    if (kind == SignalKind::kEnd && old.sa_handler == SIG_IGN) continue;
    const struct sigaction& mine = kind == SignalKind::kFault ? fault
                                   : kind == SignalKind::kEnd ? end
                                                              : control;
    gTaken[sig] = sigaction(sig, &mine, &gOldActions[sig]) == 0;
  }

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

void TerminalFrontend::SetRawMode() {
  termios raw = saved_;
  // Every key as its bytes, Ctrl-C and Ctrl-S included; reads never block.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void TerminalFrontend::TakeOver() {
  SetRawMode();
  std::string out = enterScreen_ + kAltAsEscOn;
  if (titles_ && !titlePushed_) {
    out += kPushTitle;
    titlePushed_ = true;
  }
  out += wheelOff_;
  Write(out);
  AskForRoom();
  UpdateSize();
}

WindowSize TerminalFrontend::CurrentSize() const {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {};
  return {ws.ws_row, ws.ws_col};
}

namespace {

// The size a window of size `s` is asked to grow to: the grid's, never less than it has.
WindowSize Grown(WindowSize s) {
  return {std::max(s.rows, kRows), std::max(s.cols, kCols)};
}

std::string ResizeRequest(WindowSize s) {
  return "\x1b[8;" + std::to_string(s.rows) + ";" + std::to_string(s.cols) + "t";
}

// How long a terminal may take to grow the window before the request to enlarge it is shown:
// those that do it answer within some milliseconds; those that ignore it (tmux, screen, xterm
// without its window operations, a maximised window) cost this much at the start.
constexpr int kGrowWaitMs = 250;

}  // namespace

void TerminalFrontend::AskForRoom() {
  const WindowSize now = CurrentSize();
  if (resizable_ && now.rows != 0 && !(Grown(now) == now)) {
    sizeBefore_ = now;
    Write(ResizeRequest(Grown(now)));
    // Watching the size itself: the signals' pipe may hold others already (SIGCONT on a
    // resume), and what it holds stays there for HandleSignals.
    const Nanos end = clock_.Now() + kGrowWaitMs * kMillisecond;
    while (clock_.Now() < end && CurrentSize() == now) clock_.SleepFor(5 * kMillisecond);
  }
  // The fault handler gives the old size back too.
  const std::string back = SizeBack();
  gRestoreLength = std::min(gRestoreBase + back.size(), sizeof gRestoreBytes);
  back.copy(gRestoreBytes + gRestoreBase, gRestoreLength - gRestoreBase);
}

std::string TerminalFrontend::SizeBack() const {
  if (sizeBefore_.rows == 0) return {};
  // Grown as asked, and not resized by the user since: the user's old size again.
  if (CurrentSize() != Grown(sizeBefore_)) return {};
  return ResizeRequest(sizeBefore_);
}

std::string TerminalFrontend::ModesBack() const {
  std::string out = "\x1b[0m" + wheelBack_;
  if (caps().cursorShape) out += "\x1b[0 q";  // the terminal's own cursor shape again
  return out + normalCursor_ + kAltAsEscOff;
}

void TerminalFrontend::GiveBack(bool leaveScreen) {
  std::string out = ModesBack();
  if (titlePushed_) {
    out += kPopTitle;
    titlePushed_ = false;
    painter_.Invalidate();  // our title is to be given again
  }
  if (leaveScreen) out += SizeBack() + leaveScreen_;
  Write(out);
  // Now, not after the output drained: a terminal that does not read would keep us here.
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
}

void TerminalFrontend::Suspend() {
  GiveBack(true);
  struct sigaction dfl {};
  struct sigaction mine {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &mine);
  raise(SIGTSTP);  // stopped here until the shell continues us
  sigaction(SIGTSTP, &mine, nullptr);
  TakeOver();
  painter_.Invalidate();
  CollectSignals();
  resumed_ = false;  // the SIGCONT that continued us: taken over already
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
  Nanos giveUpAt = kForever;
  while (done < bytes.size() && !hungUp_ && outFd_ >= 0) {
    const ssize_t n = write(outFd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The terminal takes nothing now: wait until it does, or until the program is to end.
      CollectSignals();
      int timeoutMs = -1;
      if (endSignal_ != 0 || closing_) {
        if (outputAbandoned_) return;
        const Nanos now = clock_.Now();
        if (giveUpAt == kForever) giveUpAt = now + kEndingOutputWait;
        if (now >= giveUpAt) {
          outputAbandoned_ = true;
          return;
        }
        timeoutMs = static_cast<int>((giveUpAt - now + kMillisecond - 1) / kMillisecond);
      }
      pollfd fds[2] = {{outFd_, POLLOUT, 0}, {gSignalPipe[0], POLLIN, 0}};
      poll(fds, 2, timeoutMs);
      continue;
    }
    hungUp_ = true;  // the terminal is gone: nothing more can be shown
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

void TerminalFrontend::CollectSignals() {
  if (gSignalPipe[0] < 0) return;
  unsigned char buf[64];
  for (;;) {
    const ssize_t n = read(gSignalPipe[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == SIGWINCH) {
        resized_ = true;
      } else if (buf[i] == SIGCONT) {
        resumed_ = true;
      } else if (buf[i] == SIGTSTP) {
        stopped_ = true;
      } else if (endSignal_ == 0) {
        endSignal_ = buf[i];
      }
    }
  }
}

void TerminalFrontend::HandleSignals() {
  CollectSignals();
  if (endSignal_ != 0 && !closing_) {
    closing_ = true;
    throw TerminalClosed(endSignal_);
  }
  if (closing_ || released_) return;
  bool redraw = false;
  if (stopped_) {
    stopped_ = false;
    Suspend();
    redraw = true;
  }
  if (resumed_) {
    // Continued after a stop from outside: the shell may have had the terminal meanwhile.
    resumed_ = false;
    SetRawMode();
    Write(enterScreen_);
    painter_.Invalidate();
    redraw = true;
  }
  if (resized_) {
    resized_ = false;
    UpdateSize();
    redraw = true;
  }
  if (redraw) Redraw();
}

bool TerminalFrontend::ReadKeys(KeyInput& keys, bool discard) {
  bool any = queue_.Deliver(keys);
  std::vector<TerminalKey> decoded;
  char buf[512];
  while (queue_.size() < kMaxWaitingKeys) {
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
      const Nanos now = clock_.Now();
      decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)), now, decoded);
      any |= queue_.Add(decoded, now, keys, discard);
      decoded.clear();
      escapeDeadline_ = decoder_.Pending() ? now + timing::kEscapeWait : kForever;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      // Nothing to read. A terminal that hung up says so here too (and poll keeps calling it
      // readable), so ask which it is.
      pollfd p{STDIN_FILENO, POLLIN, 0};
      if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) hungUp_ = true;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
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

void TerminalFrontend::DropWaitingKeys() {
  queue_.Clear();
  // What the terminal has sent so far: read without waiting and dropped. A hang-up is noticed
  // by the next read of keys.
  std::vector<TerminalKey> dropped;
  char buf[512];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const Nanos now = clock_.Now();
    decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)), now, dropped);
    dropped.clear();
    escapeDeadline_ = decoder_.Pending() ? now + timing::kEscapeWait : kForever;
  }
  decoder_.DropWaiting();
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
      const Nanos arrived = escapeDeadline_ - timing::kEscapeWait;
      escapeDeadline_ = kForever;
      if (queue_.Add(decoded, arrived, keys, small)) return;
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
    // With as many keys held as we keep, the terminal's queue holds the rest: wait for the
    // signals only, or a readable keyboard would wake us at once for ever.
    const std::array<int, 2> fds = {gSignalPipe[0], STDIN_FILENO};
    const std::size_t watch = queue_.size() < kMaxWaitingKeys ? 2 : 1;
    clock_.WaitUntil(wake, std::span<const int>(fds.data(), watch));
  }
}

void TerminalFrontend::Release() {
  if (released_) return;
  released_ = true;
  GiveBack(false);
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
  out = SizeBack() + out;
  if (havePresented_) out += painter_.Transcript(model_);
  Write(out);
  gRestoreFd = -1;
  for (int sig = 1; sig < NSIG; ++sig) {
    if (gTaken[sig]) sigaction(sig, &gOldActions[sig], nullptr);
    gTaken[sig] = false;
  }
  if (outFd_ >= 0) close(outFd_);
  close(gSignalPipe[0]);
  close(gSignalPipe[1]);
  gSignalPipe[0] = gSignalPipe[1] = -1;
  outFd_ = -1;
  gActive = nullptr;
}

}  // namespace kavelo
