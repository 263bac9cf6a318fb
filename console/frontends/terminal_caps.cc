// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/terminal_caps.h"

#include <langinfo.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/frontends/terminal_error.h"

// terminfo last: its header defines macros with common names.
#include <curses.h>
#include <term.h>

namespace kavelo {

namespace {

// terminfo's padding ("$<5>") is for hardware terminals; nothing here needs it.
std::string WithoutPadding(std::string s) {
  for (auto at = s.find("$<"); at != std::string::npos; at = s.find("$<", at)) {
    const auto end = s.find('>', at);
    if (end == std::string::npos) break;
    s.erase(at, end - at + 1);
  }
  return s;
}

std::string Capability(const char* name) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return WithoutPadding(s);
}

bool Flag(const char* name) {
  return tigetflag(name) > 0;
}

bool EnvIs(const char* name, std::initializer_list<std::string_view> values) {
  const char* v = std::getenv(name);
  if (v == nullptr) return false;
  for (auto w : values) {
    if (w == v) return true;
  }
  return false;
}

}  // namespace

void SetEnvironmentModes(const char* term, TerminalInfo& info) {
  // The PC had no wheel, yet most terminals turn it into Up and Down on the alternate screen
  // (xterm's alternate-scroll mode, 1007), which turns the course's pages. Off while we run;
  // at the end on again, then the setting saved at the start where the terminal keeps one
  // (xterm's default is off) - so where it keeps none the default of the terminals that have
  // the mode on (VTE, konsole, alacritty) comes back.
  info.wheelOff = "\x1b[?1007s\x1b[?1007l";
  info.wheelBack = "\x1b[?1007h\x1b[?1007r";
  // kitty has no such mode: on the alternate screen its wheel is arrow keys unless the program
  // takes the mouse; st sends Ctrl+Y and Ctrl+E for it on any screen unless the program does.
  // So there we take it (button reports in the SGR form, which the key decoder drops as
  // reports); selecting and pasting with the mouse then wants Shift held, as both have it.
  // Inside tmux or screen their own terminal is what we talk to, whatever runs outside.
  const std::string_view type = term == nullptr ? "" : term;
  const bool multiplexer = type.rfind("screen", 0) == 0 || type.rfind("tmux", 0) == 0 ||
                           std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr;
  const bool kitty = type.rfind("xterm-kitty", 0) == 0 ||
                     (!multiplexer && std::getenv("KITTY_WINDOW_ID") != nullptr);
  const bool st = type == "st" || type.rfind("st-", 0) == 0;
  if (kitty || st) {
    info.wheelOff += "\x1b[?1000h\x1b[?1006h";
    info.wheelBack = "\x1b[?1006l\x1b[?1000l" + info.wheelBack;
  }
  // tmux and screen keep their own size: asking would only keep the start waiting.
  info.resizable = !multiplexer;
}

TerminalInfo ReadTerminalInfo(int fd) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw TerminalError("zmienna TERM nie jest ustawiona / TERM is not set");
  }
  int err = 0;
  if (setupterm(nullptr, fd, &err) != OK) {
    throw TerminalError(std::string("nieznany typ terminala (TERM=") + term +
                        ") / unknown terminal type");
  }
  TerminalInfo info;
  TerminalCaps& caps = info.caps;
  // The grid is drawn with the ANSI sequences every terminal of the last decades knows; one
  // whose cursor addressing is something else cannot show it.
  if (Capability("cup").rfind("\x1b[", 0) != 0) {
    del_curterm(cur_term);
    throw TerminalError(std::string("terminal ") + term +
                        " nie ma adresowania kursora ANSI / no ANSI cursor addressing");
  }
  const int colours = tigetnum("colors");
  const char* noColour = std::getenv("NO_COLOR");
  if ((noColour != nullptr && *noColour != '\0') || Capability("setaf").empty() || colours < 8) {
    caps.colours = ColourDepth::kMono;
  } else if (Flag("RGB") || Flag("Tc") ||
             (colours >= 256 && EnvIs("COLORTERM", {"truecolor", "24bit"}))) {
    caps.colours = ColourDepth::kDirect;
  } else if (colours >= 256) {
    caps.colours = ColourDepth::k256;
  } else if (colours >= 16) {
    caps.colours = ColourDepth::kSixteen;
  } else {
    caps.colours = ColourDepth::kEight;
  }
  caps.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  caps.hideCursor = Capability("civis");
  info.normalCursor = Capability("cnorm");
  caps.showCursor = info.normalCursor;
  // xterm's normal cursor also stops it blinking; the PC's cursor blinks.
  if (const auto at = caps.showCursor.find("\x1b[?12l"); at != std::string::npos) {
    caps.showCursor.erase(at, 6);
  }
  caps.cursorShape = !Capability("Ss").empty();
  const std::string tsl = Capability("tsl"), fsl = Capability("fsl");
  if (!tsl.empty() && !fsl.empty()) {
    caps.titleStart = tsl;
    caps.titleEnd = fsl;
  } else if (Flag("XT")) {
    caps.titleStart = "\x1b]2;";
    caps.titleEnd = "\x07";
  }
  info.enterScreen = Capability("smcup");
  info.leaveScreen = Capability("rmcup");
  SetEnvironmentModes(term, info);
  del_curterm(cur_term);
  return info;
}

}  // namespace kavelo
