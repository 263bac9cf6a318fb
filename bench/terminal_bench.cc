// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the terminal frontend as a learner's terminal sees it: the programs run on a
// pseudo-terminal of 80x25, and everything they write is counted and timed.
//
//   kavelo_bench [DISK_DIR [KEYECHO]]
//
// 1. CPU used while the tutor waits at its title screen for 10 s, muted, and with sound on
//    (SDL's dummy audio driver, every thread counted, the audio thread's too).
// 2. Bytes written for a one-cell change and for a whole screen, beside the least that could
//    show the same, and beside plain ncurses doing the same one-cell change.
// 3. Time from a key's arrival to the changed screen having been written.
#include <curses.h>
#include <dirent.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/clock.h"

namespace {

using kavelo::kForever;
using kavelo::kMillisecond;
using kavelo::kSecond;
using kavelo::Nanos;

kavelo::SystemClock gClock;

struct Child {
  int fd = -1;
  pid_t pid = -1;
};

Child Spawn(const std::vector<std::string>& argv, const std::string& dir, const std::string& term,
            const std::vector<std::pair<std::string, std::string>>& env = {}) {
  Child c;
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  c.pid = forkpty(&c.fd, nullptr, nullptr, &ws);
  if (c.pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("TERM", term.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("COLORTERM");
    unsetenv("NO_COLOR");
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return c;
}

// Reads what the child writes until it has been quiet for `quiet` (or `limit` passed); the
// time of the last byte is left in `last`.
std::string ReadUntilQuiet(const Child& c, Nanos quiet, Nanos limit, Nanos* last = nullptr) {
  std::string out;
  const Nanos end = gClock.Now() + limit;
  Nanos lastByte = gClock.Now();
  for (;;) {
    const Nanos now = gClock.Now();
    if (now >= end || now - lastByte >= quiet) break;
    if (!gClock.WaitUntil(std::min(end, lastByte + quiet), c.fd)) continue;
    char buf[65536];
    const ssize_t n = read(c.fd, buf, sizeof buf);
    if (n <= 0) break;
    lastByte = gClock.Now();
    out.append(buf, static_cast<std::size_t>(n));
  }
  if (last != nullptr) *last = lastByte;
  return out;
}

// Reads until the output holds `needle`; the time it arrived is left in `at`.
std::string ReadUntilSeen(const Child& c, const std::string& needle, Nanos limit, Nanos* at) {
  std::string out;
  const Nanos end = gClock.Now() + limit;
  while (out.find(needle) == std::string::npos && gClock.Now() < end) {
    if (!gClock.WaitUntil(end, c.fd)) continue;
    char buf[65536];
    const ssize_t n = read(c.fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  *at = gClock.Now();
  return out;
}

void Stop(Child& c) {
  if (c.pid <= 0) return;
  kill(c.pid, SIGTERM);
  ReadUntilQuiet(c, 200 * kMillisecond, 2 * kSecond);
  int status;
  waitpid(c.pid, &status, 0);
  close(c.fd);
  c.pid = -1;
}

// CPU time of each thread of a process, by thread id, from the scheduler's nanosecond counters.
std::map<int, Nanos> ThreadTimes(pid_t pid) {
  std::map<int, Nanos> times;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream in(dir + "/" + e->d_name + "/schedstat");
      Nanos run = 0;
      if (in >> run) times[std::atoi(e->d_name)] = run;
    }
    closedir(d);
  }
  return times;
}

Nanos CpuTime(pid_t pid) {
  Nanos total = 0;
  for (const auto& [tid, run] : ThreadTimes(pid)) total += run;
  return total;
}

// CPU time of a process over a stretch in which threads may start and end (the audio thread
// does): the threads are looked at every 100 ms, and one that has ended counts with the time
// it had when last seen.
class CpuOfAllThreads {
 public:
  explicit CpuOfAllThreads(pid_t pid) : pid_(pid) { Sample(); }
  void Sample() {
    for (const auto& [tid, run] : ThreadTimes(pid_)) last_[tid] = run;
  }
  Nanos Total() const {
    Nanos total = 0;
    for (const auto& [tid, run] : last_) total += run;
    return total;
  }
  int Threads() const { return static_cast<int>(last_.size()); }

 private:
  pid_t pid_;
  std::map<int, Nanos> last_;
};

// Drains the child's output for `span`, sampling its threads; returns the CPU time used.
Nanos IdleCpu(const Child& c, CpuOfAllThreads& cpu, Nanos span) {
  const Nanos before = cpu.Total();
  const Nanos end = gClock.Now() + span;
  while (gClock.Now() < end) {
    ReadUntilQuiet(c, 100 * kMillisecond, 100 * kMillisecond);
    cpu.Sample();
  }
  return cpu.Total() - before;
}

// --- What a grid of cells written in order needs at the least ------------------------------

struct Cell {
  std::string glyph = " ";
  std::string fg, bg;  // the SGR parameters that set them
};

// Replays the frontend's output (cursor moves, styles, text) onto an 80x25 grid.
std::vector<Cell> Replay(const std::string& s, int top = 0, int left = 0) {
  std::vector<Cell> grid(25 * 80);
  int row = 0, col = 0;
  std::string fg, bg;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0x1B && i + 1 < s.size() && s[i + 1] == ']') {
      i = s.find('\a', i);
      i = i == std::string::npos ? s.size() : i + 1;
    } else if (c == 0x1B && i + 1 < s.size() && s[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < s.size() && !(s[j] >= 0x40 && s[j] <= 0x7E)) ++j;
      const std::string p = s.substr(i + 2, j - i - 2);
      const char f = s[j];
      if (f == 'H') {
        const auto semi = p.find(';');
        row = (p.empty() ? 1 : std::atoi(p.c_str())) - 1 - top;
        col = (semi == std::string::npos ? 1 : std::atoi(p.c_str() + semi + 1)) - 1 - left;
      } else if (f == 'C') {
        col += p.empty() ? 1 : std::atoi(p.c_str());
      } else if (f == 'D') {
        col -= p.empty() ? 1 : std::atoi(p.c_str());
      } else if (f == 'm') {
        std::stringstream ps(p);
        std::string tok;
        std::vector<std::string> t;
        while (std::getline(ps, tok, ';')) t.push_back(tok);
        if (t.empty()) t.push_back("0");
        for (std::size_t k = 0; k < t.size(); ++k) {
          if (t[k] == "0") {
            fg.clear();
            bg.clear();
          } else if ((t[k] == "38" || t[k] == "48") && k + 2 < t.size()) {
            const std::size_t n = t[k + 1] == "2" ? 4 : 2;
            std::string v = t[k];
            for (std::size_t m = 1; m <= n && k + m < t.size(); ++m) v += ";" + t[k + m];
            (t[k] == "38" ? fg : bg) = v;
            k += n;
          }
        }
      }
      i = j + 1;
    } else if (c >= 0x20) {
      const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      if (row >= 0 && row < 25 && col >= 0 && col < 80) {
        grid[row * 80 + col] = {s.substr(i, len), fg, bg};
      }
      ++col;
      i += len;
    } else {
      ++i;
    }
  }
  return grid;
}

// One cursor move to the start, then every cell in order with a style change only where the
// style changes (a blank needs only its background).
std::size_t LeastForGrid(const std::vector<Cell>& grid) {
  std::size_t n = 3;  // ESC [ H
  std::string fg = "?", bg = "?";
  for (const Cell& c : grid) {
    const bool blank = c.glyph == " ";
    std::string params;
    if (!blank && c.fg != fg) params += c.fg, fg = c.fg;
    if (c.bg != bg) params += (params.empty() ? "" : ";") + c.bg, bg = c.bg;
    if (!params.empty()) n += 3 + params.size();
    n += c.glyph.size();
  }
  return n;
}

// --- Plain ncurses for comparison ----------------------------------------------------------

int NcursesProbe() {
  setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  curs_set(0);
  start_color();
  init_pair(1, 227, 16);
  init_pair(2, 87, 16);
  init_pair(3, 248, 16);
  bkgd(COLOR_PAIR(3));
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) mvaddch(r, c, 'x');
  }
  refresh();
  bool toggled = false;
  for (;;) {
    const int k = getch();
    if (k == 'q') break;
    toggled = !toggled;
    cchar_t ch;
    wchar_t w[2] = {toggled ? L'\u256C' : L'\u2588', 0};
    setcchar(&ch, w, 0, static_cast<short>(toggled ? 1 : 2), nullptr);
    mvadd_wch(19, 39, &ch);
    refresh();
  }
  endwin();
  return 0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--ncurses-probe") == 0) return NcursesProbe();
  const std::string disk = argc > 1 ? argv[1] : KAVELO_DISK_DIR;
  const std::string keyecho = argc > 2 ? argv[2] : KAVELO_KEYECHO;
  const std::string term = "xterm-256color";
  std::printf("terminal: %s, 80x25, UTF-8; programs from %s\n\n", term.c_str(), disk.c_str());

  // 1. The tutor idle at its title screen.
  {
    Child c = Spawn({disk + "/KAVELO.PIC", "--mute"}, disk, term);
    const std::string first = ReadUntilQuiet(c, 500 * kMillisecond, 5 * kSecond);
    const std::vector<Cell> grid = Replay(first);
    const Nanos cpu0 = CpuTime(c.pid), t0 = gClock.Now();
    const std::string during = ReadUntilQuiet(c, 11 * kSecond, 10 * kSecond);
    const Nanos cpu = CpuTime(c.pid) - cpu0, wall = gClock.Now() - t0;
    std::printf(
        "Tutor idle at its title screen for %.1f s: CPU %.3f%% of one core (%.2f ms), "
        "%zu bytes written meanwhile\n",
        static_cast<double>(wall) / kSecond, 100.0 * cpu / wall,
        static_cast<double>(cpu) / kMillisecond, during.size());
    std::printf(
        "Whole screen (the title, start-up included): %zu bytes written; the least for "
        "the same cells in order: %zu bytes\n",
        first.size(), LeastForGrid(grid));

    // Title to main menu: the time from the key to the last byte of the new screen.
    std::vector<double> menu;
    for (int i = 0; i < 10; ++i) {
      const Nanos sent = gClock.Now();
      [[maybe_unused]] ssize_t w = write(c.fd, "\x1bOR", 3);  // F3
      Nanos last = 0;
      const std::string out = ReadUntilQuiet(c, 300 * kMillisecond, 3 * kSecond, &last);
      if (i == 0) std::printf("Main menu screen (F3): %zu bytes\n", out.size());
      menu.push_back(static_cast<double>(last - sent) / kMillisecond);
      w = write(c.fd, "\x1b", 1);  // Esc back to the title
      ReadUntilQuiet(c, 300 * kMillisecond, 3 * kSecond);
    }
    std::printf(
        "F3 to the main menu fully written: median %.2f ms, worst %.2f ms (10 runs; "
        "the tutor reads the menu file and draws the frame)\n\n",
        Median(menu), *std::max_element(menu.begin(), menu.end()));
    Stop(c);
  }

  // 1b. The same with sound on. The audio device is open at start and closed after a few
  // seconds of silence; the second stretch shows what waiting costs from then on.
  {
    Child c = Spawn({disk + "/KAVELO.PIC"}, disk, term, {{"SDL_AUDIODRIVER", "dummy"}});
    ReadUntilQuiet(c, 500 * kMillisecond, 5 * kSecond);
    CpuOfAllThreads cpu(c.pid);
    const int threads = cpu.Threads();
    for (int stretch = 0; stretch < 2; ++stretch) {
      const Nanos used = IdleCpu(c, cpu, 10 * kSecond);
      std::printf(
          "Tutor idle at its title with sound on (SDL dummy driver, %d threads at start), "
          "%s 10 s: CPU %.3f%% of one core (%.2f ms)\n",
          threads, stretch == 0 ? "first" : "next", 100.0 * used / (10 * kSecond),
          static_cast<double>(used) / kMillisecond);
    }
    std::printf("\n");
    Stop(c);
  }

  // 2 and 3. One cell, with keyecho: its '*' changes one cell's glyph and colour.
  {
    Child c = Spawn({keyecho, "--mute"}, disk, term);
    ReadUntilQuiet(c, 300 * kMillisecond, 5 * kSecond);
    std::vector<double> lat;
    std::vector<std::size_t> bytes;
    std::string sample;
    for (int i = 0; i < 100; ++i) {
      const std::string glyph = i % 2 == 0 ? "\u256C" : "\u2588";
      const Nanos sent = gClock.Now();
      [[maybe_unused]] const ssize_t w = write(c.fd, "*", 1);
      Nanos seen = 0;
      std::string out = ReadUntilSeen(c, glyph, 2 * kSecond, &seen);
      lat.push_back(static_cast<double>(seen - sent) / kMillisecond);
      // Whatever else comes belongs to the same present (or to the blinking cell).
      out += ReadUntilQuiet(c, 20 * kMillisecond, kSecond);
      bytes.push_back(out.size());
      if (i == 1) sample = out;
    }
    std::string shown;
    for (unsigned char ch : sample) {
      shown += ch == 0x1B ? std::string("\\e") : std::string(1, static_cast<char>(ch));
    }
    // The least: a move from where the cursor stands (one column left, ESC [ D), the new
    // colour (ESC [ 3 8 ; 5 ; 8 7 m) and the glyph's three bytes; from anywhere else the move
    // is ESC [ 2 0 ; 4 0 H, five bytes more.
    std::printf("One-cell change: %zu bytes (%s); the least: %d bytes (%d from elsewhere)\n",
                *std::min_element(bytes.begin(), bytes.end()), shown.c_str(), 3 + 10 + 3,
                8 + 10 + 3);
    std::printf(
        "Key to changed screen written (one cell): median %.3f ms, worst %.3f ms "
        "(100 keys)\n",
        Median(lat), *std::max_element(lat.begin(), lat.end()));
    Stop(c);
  }

  // Plain ncurses doing the same one-cell change.
  {
    Child c = Spawn({"/proc/self/exe", "--ncurses-probe"}, ".", term);
    ReadUntilQuiet(c, 300 * kMillisecond, 5 * kSecond);
    std::vector<std::size_t> bytes;
    for (int i = 0; i < 4; ++i) {
      [[maybe_unused]] const ssize_t w = write(c.fd, "*", 1);
      bytes.push_back(ReadUntilQuiet(c, 50 * kMillisecond, 2 * kSecond).size());
    }
    std::printf("Plain ncurses, the same one-cell change: %zu bytes\n", bytes[1]);
    [[maybe_unused]] const ssize_t w = write(c.fd, "q", 1);
    Stop(c);
  }
  return 0;
}
