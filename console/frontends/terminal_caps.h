// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal on a file descriptor can do, from its terminfo entry and the environment.
#pragma once

#include <string>

#include "console/frontends/terminal_paint.h"

namespace kavelo {

struct TerminalInfo {
  // What keeps the mouse wheel from sending arrow keys on the alternate screen, and what
  // gives the terminal's own setting back.
  std::string wheelOff, wheelBack;
  bool resizable = true;  // the window may take a request for a size (not tmux, not screen)
  TerminalCaps caps;
  std::string enterScreen, leaveScreen;  // the alternate screen; empty when there is none
  std::string normalCursor;              // the cursor as the terminal shows it normally
};

// The part of ReadTerminalInfo that reads only the environment: the wheel's sequences and
// whether the window can be resized, for a terminal of type `term` (kitty is found by its
// window's variable as well, tmux and screen by theirs).
void SetEnvironmentModes(const char* term, TerminalInfo& info);

// Throws TerminalError when the terminal is unknown or cannot address the cursor.
TerminalInfo ReadTerminalInfo(int fd);

}  // namespace kavelo
