// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The frontend of the tests: keeps the screens it was shown and types a script of keys.
#pragma once

#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/frontend.h"

namespace kavelo {

// The script is used up and the program waits for a key: the run is over.
class ScriptEnded : public std::exception {
 public:
  const char* what() const noexcept override { return "key script ended"; }
};

class HeadlessFrontend final : public Frontend {
 public:
  explicit HeadlessFrontend(VirtualClock& clock) : clock_(clock) {}

  // Keys are delivered one at a time, each when the program finds the buffer empty.
  void Type(std::string_view chars);  // one key per character
  void Key(const std::string& key);   // one key text (see ExtendedKey)
  void Extended(int scan);            // one extended key
  void Break();                       // Ctrl-Break
  // A key that becomes available only at virtual time `at` (sleeps run past it; an idle
  // program's clock jumps to it).
  void KeyAt(Nanos at, const std::string& key);
  // Keys typed ahead: at the next wait they fill the buffer, and what does not fit waits here
  // and goes in as the program reads, as a terminal's keys do. Discarding what was typed ahead
  // drops them all.
  void TypeAhead(std::string_view chars);
  void KeyAhead(const std::string& key);

  void SetMonochrome(bool mono) { mono_ = mono; }
  // After the script is used up, a program that keeps running without waiting idle (a game
  // loop) is stopped once this much virtual time has passed.
  void SetRunOnLimit(Nanos limit) { runOnLimit_ = limit; }

  bool ScriptDone() const { return script_.empty(); }
  const std::vector<Screen>& Frames() const { return frames_; }
  const Screen& Last() const { return last_; }
  int Presents() const { return presents_; }
  const std::vector<std::pair<bool, bool>>& MotorHistory() const { return motors_; }
  bool Released() const { return released_; }

  void Present(const Screen& screen) override;
  void WaitWhileSleeping(KeyInput& keys, Nanos deadline) override;
  void WaitAfterEmptyPoll(KeyInput& keys, Nanos deadline) override;
  bool Monochrome() const override { return mono_; }
  void MotorsChanged(bool a, bool b) override { motors_.emplace_back(a, b); }
  void Release() override { released_ = true; }
  // Keys typed ahead and timed keys whose time has come are waiting: they go. Keys still to
  // be typed stay.
  void DropWaitingKeys() override;

 private:
  struct Step {
    std::string key;  // empty with `isBreak`
    bool isBreak = false;
    bool ahead = false;
    Nanos at = -1;
  };
  bool Deliver(KeyInput& keys);
  // Keys typed ahead, as many as the buffer takes; a Ctrl-Break among them at once.
  void DeliverAhead(KeyInput& keys);

  VirtualClock& clock_;
  std::deque<Step> script_;
  std::vector<Screen> frames_;
  Screen last_{};
  int presents_ = 0;
  bool mono_ = false;
  bool released_ = false;
  Nanos runOnLimit_ = 3600 * kSecond;
  Nanos scriptEndTime_ = -1;
  std::vector<std::pair<bool, bool>> motors_;
};

// The speaker of the tests: remembers what was scheduled.
class RecordingSpeaker final : public Speaker {
 public:
  void Schedule(const ToneEntry& e) override { entries.push_back(e); }
  void Silence(Nanos at) override { silences.push_back(at); }
  void MotorsChanged(bool a, bool b) override { motors.emplace_back(a, b); }
  void BufferFullBeep() override { ++bufferFullBeeps; }

  std::vector<ToneEntry> entries;
  std::vector<Nanos> silences;
  std::vector<std::pair<bool, bool>> motors;
  int bufferFullBeeps = 0;
};

}  // namespace kavelo
