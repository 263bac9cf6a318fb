// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/text_console.h"

#include <algorithm>

#include "console/run_time_error.h"
#include "console/timing.h"

namespace kavelo {

std::string RepeatChar(int n, std::uint8_t ch) {
  if (n < 0) throw RunTimeError(kIllegalFunctionCall);
  return std::string(static_cast<std::size_t>(n), static_cast<char>(ch));
}

TextConsole::TextConsole(Frontend& frontend, Speaker& speaker, Clock& clock)
    : frontend_(frontend),
      speaker_(speaker),
      clock_(clock),
      sound_(
          clock, speaker,
          [this](Nanos deadline) {
            Touch();
            Present();
            while (!breakPending_ && clock_.Now() < deadline)
              frontend_.WaitWhileSleeping(*this, deadline);
          },
          [this] { return breakPending_; }) {}

void TextConsole::SetTextMode() {
  if (textMode_) return;
  textMode_ = true;
  attr_ = 7;
  fg_ = 7;
  bg_ = 0;
  for (auto& c : screen_.cells) c = Cell{32, 7};
  screen_.cursorRow = 1;
  screen_.cursorCol = 1;
}

void TextConsole::SetColour(int fg, int bg) {
  if (fg < 0 || fg > 31 || bg < 0 || bg > 15) throw RunTimeError(kIllegalFunctionCall);
  fg_ = fg;
  bg_ = bg;
  attr_ = (fg >= 16 ? 128 : 0) + (bg % 8) * 16 + (fg % 16);
}

void TextConsole::SetColour(int fg) {
  SetColour(fg, bg_);
}

void TextConsole::ClearScreen() {
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      screen_.at(r, c) =
          Cell{static_cast<std::uint8_t>(r == kRows ? 0 : 32), static_cast<std::uint8_t>(attr_)};
    }
  }
  screen_.cursorRow = 1;
  screen_.cursorCol = 1;
}

void TextConsole::CheckPosition(int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > kCols) throw RunTimeError(kIllegalFunctionCall);
}

void TextConsole::Locate(int row, int col) {
  CheckPosition(row, col);
  screen_.cursorRow = row;
  screen_.cursorCol = col;
}

void TextConsole::Locate(int row, int col, int show) {
  Locate(row, col);
  screen_.cursorVisible = show != 0;
}

void TextConsole::NewLine() {
  screen_.cursorCol = 1;
  if (screen_.cursorRow < kRows - 1) {
    ++screen_.cursorRow;
    return;
  }
  // Rows 1-24 scroll; row 25 never moves.
  for (int r = 1; r < kRows - 1; ++r) {
    for (int c = 1; c <= kCols; ++c) screen_.at(r, c) = screen_.at(r + 1, c);
  }
  for (int c = 1; c <= kCols; ++c) {
    screen_.at(kRows - 1, c) = Cell{32, static_cast<std::uint8_t>(attr_)};
  }
  screen_.cursorRow = kRows - 1;
}

void TextConsole::Advance() {
  if (screen_.cursorCol == kCols) {
    NewLine();
  } else {
    ++screen_.cursorCol;
  }
}

void TextConsole::PutChar(std::uint8_t ch) {
  screen_.at(screen_.cursorRow, screen_.cursorCol) = Cell{ch, static_cast<std::uint8_t>(attr_)};
  Advance();
}

void TextConsole::Print(std::string_view text) {
  const int n = static_cast<int>(text.size());
  if (n > kCols + 1 - screen_.cursorCol && screen_.cursorCol != 1) NewLine();
  for (const char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    switch (ch) {
      case 7:
        Beep();
        break;
      case 9:
        do {
          PutChar(32);
        } while ((screen_.cursorCol - 1) % 8 != 0);
        break;
      case 10:
      case 13:
        NewLine();
        break;
      case 12:
        ClearScreen();
        break;
      case 28:
        Advance();
        break;
      case 29:
        if (screen_.cursorCol > 1) {
          --screen_.cursorCol;
        } else if (screen_.cursorRow > 1) {
          --screen_.cursorRow;
          screen_.cursorCol = kCols;
        }
        break;
      default:
        PutChar(ch);
    }
  }
}

void TextConsole::PrintLine(std::string_view text) {
  Print(text);
  NewLine();
}

void TextConsole::PrintNumber(int n) {
  const long v = n;
  std::string s = v < 0 ? "-" : " ";
  s += std::to_string(v < 0 ? -v : v);
  s += ' ';
  Print(s);
}

void TextConsole::PrintTab(int col) {
  const int t = (col < 1 ? 0 : col - 1) % kCols;
  if (screen_.cursorCol - 1 > t) NewLine();
  while (screen_.cursorCol != t + 1) PutChar(32);
}

int TextConsole::CharAt(int row, int col) const {
  CheckPosition(row, col);
  return screen_.at(row, col).ch;
}

int TextConsole::AttrAt(int row, int col) const {
  CheckPosition(row, col);
  return screen_.at(row, col).attr;
}

void TextConsole::ScrollWindow(ScrollDirection dir, int lines, int top, int left, int bottom,
                               int right, int fill) {
  // The video service clips what lies off the screen; a rectangle with nothing in it is a no-op.
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kRows);
  right = std::min(right, kCols);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines <= 0 || lines >= height) lines = height;
  const Cell blank{32, static_cast<std::uint8_t>(fill & 0xFF)};
  if (dir == ScrollDirection::kUp) {
    for (int r = top; r <= bottom; ++r) {
      for (int c = left; c <= right; ++c) {
        screen_.at(r, c) = r + lines <= bottom ? screen_.at(r + lines, c) : blank;
      }
    }
  } else {
    for (int r = bottom; r >= top; --r) {
      for (int c = left; c <= right; ++c) {
        screen_.at(r, c) = r - lines >= top ? screen_.at(r - lines, c) : blank;
      }
    }
  }
}

std::string TextConsole::ReadKeyNoWait() {
  if (!breakPending_ && keys_.empty()) {
    // Nothing done since the last empty poll (the screen as it was, no sleep, no key, no
    // sound): the program only waits, so the frontend may block.
    const bool idle = activity_ == lastPollActivity_ && screen_ == lastPollScreen_;
    Present();
    lastPollActivity_ = activity_;
    lastPollScreen_ = screen_;
    frontend_.WaitAfterEmptyPoll(*this, idle ? kForever : clock_.Now() + timing::kPollWait);
  }
  if (breakPending_) {
    breakPending_ = false;
    lastKey_ = {};
    return std::string(1, '\x03');
  }
  if (keys_.empty()) return {};
  Touch();
  lastKey_ = std::move(keys_.front());
  keys_.pop_front();
  return lastKey_.text;
}

bool TextConsole::PendingKeyRepeats(std::size_t i) const {
  if (i >= keys_.size()) return false;
  const BufferedKey& before = i == 0 ? lastKey_ : keys_[i - 1];
  const Nanos gap = keys_[i].arrived - before.arrived;
  return keys_[i].text == before.text && gap >= timing::kKeysTogether && gap < timing::kHandPress;
}

void TextConsole::DropTypedAhead() {
  frontend_.DropWaitingKeys();
  if (!keys_.empty() || breakPending_) Touch();
  keys_.clear();
  breakPending_ = false;
}

void TextConsole::SleepUntil(Nanos deadline) {
  Touch();
  Present();
  while (clock_.Now() < deadline) frontend_.WaitWhileSleeping(*this, deadline);
}

void TextConsole::Present() {
  frontend_.Present(screen_);
}

void TextConsole::PushKeyArrived(const std::string& key, Nanos arrived) {
  if (key.empty()) return;
  if (keys_.size() >= kKeyBufferSize) {
    speaker_.BufferFullBeep();
    return;
  }
  keys_.push_back({key, arrived});
}

void TextConsole::DropKeys() {
  if (!keys_.empty()) Touch();
  keys_.clear();
}

void TextConsole::PressBreak() {
  breakPending_ = true;
  sound_.SoundOff();
}

}  // namespace kavelo
