// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The PC's screen and keyboard in a text terminal: the grid drawn with the terminal's
// capabilities (terminfo), keys read in raw mode, and the terminal given back as it was.
#pragma once

#include <termios.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "console/clock.h"
#include "console/end_request.h"
#include "console/frontend.h"
#include "console/frontends/terminal_caps.h"
#include "console/frontends/terminal_error.h"
#include "console/frontends/terminal_keys.h"
#include "console/frontends/terminal_paint.h"

namespace kavelo {

// A signal that ends the program came (SIGINT, SIGTERM, SIGHUP, SIGQUIT ...), or the terminal
// hung up: the program must end now.
class TerminalClosed : public EndRequested {
 public:
  explicit TerminalClosed(int signal) : EndRequested(signal) {}
  const char* what() const noexcept override { return "terminal closed"; }
};

// A terminal window's size in character cells; 0 rows: none.
struct WindowSize {
  int rows = 0, cols = 0;
  bool operator==(const WindowSize&) const = default;
};

class TerminalFrontend final : public Frontend {
 public:
  // Takes over the terminal on stdin and stdout; throws TerminalError when it cannot. A window
  // smaller than 80x25 is asked to grow; `sizeBefore` is the size it had before a program that
  // handed over to this one asked (the size to give back at the end).
  explicit TerminalFrontend(SystemClock& clock, WindowSize sizeBefore = {});
  ~TerminalFrontend() override;
  TerminalFrontend(const TerminalFrontend&) = delete;
  TerminalFrontend& operator=(const TerminalFrontend&) = delete;

  void Present(const Screen& screen) override;
  void WaitWhileSleeping(KeyInput& keys, Nanos deadline) override;
  // Every key typed so far goes: those held for the PC's buffer, a sequence half read, and what
  // the terminal has sent that is not read yet.
  void DropWaitingKeys() override;
  bool Monochrome() const override { return painter_.caps().colours == ColourDepth::kMono; }
  void MotorsChanged(bool driveA, bool driveB) override { painter_.SetMotors(driveA, driveB); }
  // Gives the keyboard, cursor and colours back. The last screen stays on the terminal's
  // alternate screen, so a program started in this process's place (the intro's hand-over)
  // takes the screen over from there without a flash of the shell.
  void Release() override;
  // The process ends: back to the normal screen, where the last screen is printed as text so it
  // stays to be read above the shell's prompt. Also run at exit().
  void Finish();

  const TerminalCaps& caps() const { return painter_.caps(); }
  // The window's size before it was asked to grow, to be given back at the end; 0 rows when it
  // was not asked.
  WindowSize SizeBefore() const { return sizeBefore_; }

 private:
  TerminalFrontend(SystemClock& clock, TerminalInfo info, WindowSize sizeBefore);
  WindowSize CurrentSize() const;
  // Where the window is smaller than the grid, asks it to grow as far as the grid needs (never
  // shrinking it), and waits a moment for the terminal to do it.
  void AskForRoom();
  // The old size again, unless the window did not grow or has been resized since.
  std::string SizeBack() const;
  void SetRawMode();
  void TakeOver();
  // What undoes the modes we set: colours, cursor, Alt. The fault handler writes it too. The
  // keypad is left in the mode the shell had it in, so that it gives there what it gives in the
  // shell (digits only with Num Lock on).
  std::string ModesBack() const;
  // The terminal back as it was (keyboard, cursor, title); `leaveScreen` also leaves the
  // alternate screen.
  void GiveBack(bool leaveScreen);
  // Ctrl-Z from outside (SIGTSTP): the terminal back to the shell, stopped, then taken again.
  void Suspend();
  // Writes all of `bytes` unless the terminal stops reading and the program is to end.
  void Write(const std::string& bytes);
  void Redraw();
  // Moves what the signals' pipe holds into the flags below.
  void CollectSignals();
  // Acts on the signals that came; may throw TerminalClosed.
  void HandleSignals();
  // Reads what the keyboard sent; true when a key was handed on.
  bool ReadKeys(KeyInput& keys, bool discard);
  bool BlinkOn(Nanos t) const;
  void UpdateSize();

  SystemClock& clock_;
  TerminalPainter painter_;
  KeyDecoder decoder_;
  KeyQueue queue_;
  Screen model_{};
  bool havePresented_ = false;
  bool blinking_ = false;
  bool paintedBlinkOn_ = true;
  bool tooSmallShown_ = false;
  Nanos escapeDeadline_ = kForever;
  termios saved_{};
  std::string enterScreen_, leaveScreen_, normalCursor_;
  bool titles_ = false;  // the terminal keeps a stack of titles (xterm's push and pop)
  bool titlePushed_ = false;
  int outFd_ = -1;  // the terminal once more, non-blocking, so no write waits for ever
  int stderrSaved_ = -1;
  std::string wheelOff_, wheelBack_;
  bool resizable_ = true;
  WindowSize sizeBefore_;
  int endSignal_ = 0;  // a signal came that ends the program
  bool resized_ = false, resumed_ = false, stopped_ = false;
  bool outputAbandoned_ = false;  // the terminal took no output while the program was ending
  bool released_ = false;
  bool finished_ = false;
  bool hungUp_ = false;
  bool closing_ = false;
};

}  // namespace kavelo
