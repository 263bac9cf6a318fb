// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The 80x25 colour text screen, the print position, the keyboard buffer and the speaker:
// everything both programs draw, read and sound through.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/frontend.h"
#include "console/screen.h"
#include "console/tones.h"

namespace kavelo {

enum class ScrollDirection { kUp, kDown };

// A text of `n` copies of `ch`; a negative count is an illegal function call.
std::string RepeatChar(int n, std::uint8_t ch);

// The codes Print acts on instead of putting their glyph in a cell: bell 7, tab 9, line feed
// 10, form feed 12 (clears the screen), carriage return 13, cursor right 28 and left 29.
constexpr bool PrintActsOn(std::uint8_t code) {
  switch (code) {
    case 7:
    case 9:
    case 10:
    case 12:
    case 13:
    case 28:
    case 29:
      return true;
    default:
      return false;
  }
}

class TextConsole final : public KeyInput {
 public:
  static constexpr std::size_t kKeyBufferSize = 15;

  TextConsole(Frontend& frontend, Speaker& speaker, Clock& clock);

  void SetTextMode();
  void SetColour(int fg, int bg);
  void SetColour(int fg);
  void ClearScreen();
  void Locate(int row, int col);
  void Locate(int row, int col, int show);
  void Print(std::string_view text);
  void PrintLine(std::string_view text = {});
  void PrintNumber(int n);
  void PrintTab(int col);
  int CursorRow() const { return screen_.cursorRow; }
  int CursorCol() const { return screen_.cursorCol; }
  int CharAt(int row, int col) const;
  // The attribute of a cell (not a PC operation; for the frontends and the tests).
  int AttrAt(int row, int col) const;
  std::string ReadKeyNoWait();
  void ScrollWindow(ScrollDirection dir, int lines, int top, int left, int bottom, int right,
                    int fill);
  void Beep() {
    Touch();
    sound_.Beep();
  }
  void Tone(int frequency, double ticks) {
    Touch();
    sound_.Tone(frequency, ticks);
  }
  void PlayMusic(std::string_view text) {
    Touch();
    sound_.PlayMusic(text);
  }
  void SoundOff() {
    Touch();
    sound_.SoundOff();
  }

  // Waits on the clock until `deadline`, showing the screen and taking keys meanwhile.
  void SleepUntil(Nanos deadline);
  void Sleep(Nanos duration) { SleepUntil(clock_.Now() + duration); }
  // Shows the model now.
  void Present();

  int CurrentAttr() const { return attr_; }
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }
  bool CursorVisible() const { return screen_.cursorVisible; }
  const Screen& screen() const { return screen_; }
  Sound& sound() { return sound_; }
  Clock& clock() { return clock_; }
  std::size_t PendingKeys() const { return keys_.size(); }
  bool BreakPending() const { return breakPending_; }
  // The pending key at `i` (0 the oldest), without taking it; "" when there is none.
  std::string PendingKey(std::size_t i) const {
    return i < keys_.size() ? keys_[i].text : std::string();
  }
  // Whether the pending key at `i` is the auto-repeat of the key before it (the one read last,
  // for 0): the same key, come sooner after it than a hand presses again, but not with it.
  bool PendingKeyRepeats(std::size_t i) const;
  // Discards what was typed ahead: the buffer, a pending Ctrl-Break, and every key the
  // frontend has received and holds back. A key that comes afterwards counts.
  void DropTypedAhead();

  // KeyInput, fed by the frontend.
  void PushKey(const std::string& key) override { PushKeyArrived(key, clock_.Now()); }
  void PushKeyArrived(const std::string& key, Nanos arrived) override;
  void DropKeys() override;
  void PressBreak() override;
  bool HasRoom() const override { return keys_.size() < kKeyBufferSize; }

 private:
  void NewLine();
  void PutChar(std::uint8_t ch);
  void Advance();
  void CheckPosition(int row, int col) const;
  void Touch() { ++activity_; }

  Frontend& frontend_;
  Speaker& speaker_;
  Clock& clock_;
  Sound sound_;
  Screen screen_;
  int attr_ = 7;
  int fg_ = 7;
  int bg_ = 0;
  bool textMode_ = false;
  struct BufferedKey {
    std::string text;
    Nanos arrived = 0;
  };
  std::deque<BufferedKey> keys_;
  BufferedKey lastKey_;  // the key read last
  bool breakPending_ = false;
  // Sleeps, keys taken and sounds since the last empty key poll; with this count and the
  // screen unchanged the program is only waiting for a key, so the frontend may block.
  std::uint64_t activity_ = 0;
  std::uint64_t lastPollActivity_ = ~0ULL;
  Screen lastPollScreen_{};
};

}  // namespace kavelo
