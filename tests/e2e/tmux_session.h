// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal for the end-to-end tests: a detached tmux server of its own running a shell, typed
// into with send-keys and read with capture-pane.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "console/clock.h"

namespace kavelo::e2e {

// The output of a shell command.
inline std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline bool HaveTmux() {
  return Shell("tmux -V 2>/dev/null").rfind("tmux", 0) == 0;
}

// One cell of a captured pane.
struct PaneCell {
  std::string ch;      // the character, UTF-8
  std::string fg, bg;  // "" the terminal's own; "5:N" palette; "2:R,G,B" direct; "a:N" ANSI
  bool bold = false, underline = false, reverse = false;
};

class TmuxSession {
 public:
  // `env`: assignments for the shell's environment, as for env(1).
  TmuxSession(int cols, int rows, const std::string& env, const std::string& dir = ".") {
    // A server of its own, with its socket in a folder of its own that goes with it.
    std::string tmpl = "/tmp/kavelo-e2e-XXXXXX";
    if (mkdtemp(tmpl.data()) != nullptr) socketDir_ = tmpl;
    socket_ = socketDir_ + "/tmux";
    const std::string shell = "cd " + Quote(dir) + " && exec env -u COLORTERM -u NO_COLOR " + env +
                              " PS1='$ ' bash --norc --noprofile";
    Tmux("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
         " -s e2e " + Quote(shell));
    Tmux("set -s escape-time 0");
    WaitFor("$");
  }
  ~TmuxSession() {
    Tmux("kill-server");
    if (!socketDir_.empty()) Shell("rm -rf " + Quote(socketDir_));
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  std::string Tmux(const std::string& args) const {
    return Shell("tmux -S " + Quote(socket_) + " " + args + " 2>&1");
  }
  // Types a line into the shell and presses Enter.
  void Run(const std::string& line) const {
    Tmux("send-keys -t e2e -l " + Quote(line));
    Tmux("send-keys -t e2e Enter");
  }
  // tmux key names: F1, Up, M-r, C-c ...
  void Keys(const std::string& names) const { Tmux("send-keys -t e2e " + names); }
  void Text(const std::string& text) const { Tmux("send-keys -t e2e -l " + Quote(text)); }
  // Pastes the text: the terminal hands it to the program in one piece.
  void Paste(const std::string& text) const {
    Tmux("set-buffer -- " + Quote(text));
    Tmux("paste-buffer -d -t e2e");
  }
  std::string Screen() const { return Tmux("capture-pane -p -t e2e"); }
  // The screen with the scrolled-off lines above it.
  std::string History() const { return Tmux("capture-pane -p -S -100 -t e2e"); }
  std::string Format(const std::string& format) const {
    std::string s = Tmux("display -p -t e2e " + Quote(format));
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  // Row `row` (1-based) of the screen.
  std::string Row(int row) const {
    const std::string s = Screen();
    std::size_t at = 0;
    for (int r = 1; r < row && at != std::string::npos; ++r) {
      at = s.find('\n', at);
      if (at != std::string::npos) ++at;
    }
    if (at == std::string::npos) return {};
    return s.substr(at, s.find('\n', at) - at);
  }
  // Waits until the screen shows `text`.
  bool WaitFor(const std::string& text, Nanos timeout = 5 * kSecond) const {
    return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, timeout);
  }
  template <typename Pred>
  bool WaitUntil(Pred done, Nanos timeout = 5 * kSecond) const {
    SystemClock clock;
    const Nanos end = clock.Now() + timeout;
    while (!done()) {
      if (clock.Now() > end) return false;
      clock.SleepFor(20 * kMillisecond);
    }
    return true;
  }
  // The pid of the program the shell runs in the foreground, or 0.
  int ProgramPid() const {
    const std::string pid = Shell("pgrep -P " + Format("#{pane_pid}") + " 2>/dev/null | head -1");
    return pid.empty() ? 0 : std::stoi(pid);
  }

  // The screen's cells with their colours, read from capture-pane -e.
  std::vector<std::vector<PaneCell>> Cells() const {
    const std::string s = Tmux("capture-pane -e -p -t e2e");
    std::vector<std::vector<PaneCell>> rows(1);
    PaneCell pen;
    for (std::size_t i = 0; i < s.size();) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c == '\n') {
        rows.emplace_back();
        ++i;
      } else if (c == 0x1B && i + 1 < s.size() && s[i + 1] == '[') {
        const std::size_t end = s.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
        if (s[end] == 'm') Sgr(s.substr(i + 2, end - i - 2), pen);
        i = end + 1;
      } else {
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        pen.ch = s.substr(i, len);
        rows.back().push_back(pen);
        i += len;
      }
    }
    return rows;
  }

 private:
  static void Sgr(const std::string& params, PaneCell& pen) {
    std::vector<int> p;
    std::size_t at = 0;
    while (at <= params.size()) {
      const std::size_t end = std::min(params.find_first_of(";:", at), params.size());
      p.push_back(end > at ? std::stoi(params.substr(at, end - at)) : 0);
      at = end + 1;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
      const int v = p[i];
      if (v == 0) {
        pen = PaneCell{};
      } else if (v == 1) {
        pen.bold = true;
      } else if (v == 4) {
        pen.underline = true;
      } else if (v == 7) {
        pen.reverse = true;
      } else if (v == 22) {
        pen.bold = false;
      } else if (v == 24) {
        pen.underline = false;
      } else if (v == 27) {
        pen.reverse = false;
      } else if (v >= 30 && v <= 37) {
        pen.fg = "a:" + std::to_string(v - 30);
      } else if (v >= 90 && v <= 97) {
        pen.fg = "a:" + std::to_string(v - 90 + 8);
      } else if (v >= 40 && v <= 47) {
        pen.bg = "a:" + std::to_string(v - 40);
      } else if (v == 39) {
        pen.fg.clear();
      } else if (v == 49) {
        pen.bg.clear();
      } else if ((v == 38 || v == 48) && i + 1 < p.size()) {
        std::string& target = v == 38 ? pen.fg : pen.bg;
        if (p[i + 1] == 5 && i + 2 < p.size()) {
          target = "5:" + std::to_string(p[i + 2]);
          i += 2;
        } else if (p[i + 1] == 2 && i + 4 < p.size()) {
          target = "2:" + std::to_string(p[i + 2]) + "," + std::to_string(p[i + 3]) + "," +
                   std::to_string(p[i + 4]);
          i += 4;
        }
      }
    }
  }

  std::string socketDir_;
  std::string socket_;
};

}  // namespace kavelo::e2e
