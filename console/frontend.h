// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// How the PC is shown and heard. The console model calls these; platform code implements them.
#pragma once

#include <string>

#include "console/clock.h"
#include "console/screen.h"

namespace kavelo {

// Where a frontend delivers the keys it reads.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // One key as the PC reports it: one character, or a zero character and the scan code.
  virtual void PushKey(const std::string& key) = 0;
  // The same key, with the time it reached the frontend (it may have waited there since): the
  // game tells a held key's auto-repeat from presses by it. PushKey's key arrives as it is pushed.
  virtual void PushKeyArrived(const std::string& key, Nanos /*arrived*/) { PushKey(key); }
  // Esc behind a flood: the keys in the buffer go, so that what is pushed next is read next.
  virtual void DropKeys() {}
  // Ctrl-Break (Ctrl-C in a terminal).
  virtual void PressBreak() = 0;
  // The buffer takes another key: a frontend holds further keys back until it does.
  virtual bool HasRoom() const { return true; }
};

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Show the model. Called wherever the program waits; a frontend draws only what changed.
  virtual void Present(const Screen& screen) = 0;
  // Called while the program sleeps or waits for room in the tone queue: wait for input until
  // `deadline` and hand every key read to `keys`.
  virtual void WaitWhileSleeping(KeyInput& keys, Nanos deadline) = 0;
  // Called when the program has just polled the keyboard and found nothing: the same wait,
  // unless a frontend (the headless one) treats polls apart. `deadline` is kForever when the
  // program is idle (polling with nothing else to do): then wait until a key arrives, or until
  // the frontend's own next timer (the blink), and return.
  virtual void WaitAfterEmptyPoll(KeyInput& keys, Nanos deadline) {
    WaitWhileSleeping(keys, deadline);
  }
  // The program discards what was typed ahead: drop every key the frontend holds back beyond
  // the PC's buffer, and whatever the platform has already received, so that no key typed
  // before this moment arrives after it.
  virtual void DropWaitingKeys() {}
  // A display without colours: the equipment byte then reports the monochrome adapter.
  virtual bool Monochrome() const { return false; }
  // The diskette motors as the controller port last set them.
  virtual void MotorsChanged(bool /*driveA*/, bool /*driveB*/) {}
  // The program ends: give the platform back as it was, leaving the last screen visible.
  virtual void Release() {}
};

// One entry of the tone schedule: `frequency` 0 is silence.
struct ToneEntry {
  Nanos start = 0;
  int frequency = 0;
  int units = 0;
  bool operator==(const ToneEntry&) const = default;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Entries arrive in order; each plays from its start time for its units.
  virtual void Schedule(const ToneEntry& entry) = 0;
  // Everything scheduled from `at` on is dropped; the speaker is silent.
  virtual void Silence(Nanos at) = 0;
  virtual void MotorsChanged(bool /*driveA*/, bool /*driveB*/) {}
  // The 16th key of a full keyboard buffer: the PC's short beep, outside the tone queue.
  virtual void BufferFullBeep() {}
};

class NullSpeaker final : public Speaker {
 public:
  void Schedule(const ToneEntry&) override {}
  void Silence(Nanos) override {}
};

}  // namespace kavelo
