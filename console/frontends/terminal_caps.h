// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal on a file descriptor can do, from its terminfo entry and the environment.
#pragma once

#include <string>

#include "console/frontends/terminal_paint.h"

namespace kavelo {

struct TerminalInfo {
  TerminalCaps caps;
  std::string enterScreen, leaveScreen;  // the alternate screen; empty when there is none
  std::string normalCursor;              // the cursor as the terminal shows it normally
};

// Throws TerminalError when the terminal is unknown or cannot address the cursor.
TerminalInfo ReadTerminalInfo(int fd);

}  // namespace kavelo
