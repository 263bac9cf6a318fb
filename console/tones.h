// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's timer-played queue of tones and silences, and the music-string language.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "console/clock.h"
#include "console/frontend.h"

namespace kavelo {

// The PC's timer clock, in Hz: tone units, ticks and pitches are counted in its periods.
constexpr int kPitClock = 1193180;

// One tone unit is 1/32 of a clock tick: 2048/1193180 s. Whole periods of 1193180 units
// are taken apart first, so that no count of units overflows.
constexpr Nanos UnitsToNanos(std::int64_t units) {
  return units / kPitClock * 2048 * kSecond + units % kPitClock * 2048 * kSecond / kPitClock;
}

// The pitch the speaker really sounds for frequency `f` (0 for none): the timer counts a
// whole divisor, so the integer division is the PC's own rounding.
constexpr double PcFrequency(int f) {
  if (f <= 0) return 0;
  const int divisor = kPitClock / f;
  return divisor > 0 ? static_cast<double>(kPitClock) / divisor : kPitClock;
}

class ToneQueue {
 public:
  static constexpr int kBackgroundCapacity = 256;
  static constexpr int kMaxUnits = 65535;  // an entry lasts 1 to 65535 units

  // `sleepUntil` waits on the clock while the frontend goes on taking keys; `breakPressed`
  // tells whether Ctrl-Break came in meanwhile.
  ToneQueue(Clock& clock, Speaker& speaker, std::function<void(Nanos)> sleepUntil,
            std::function<bool()> breakPressed);

  // Queues one entry (frequency 0 is silence), waiting for room as the mode requires.
  void Queue(int frequency, int units, bool background);
  // Stops the sounding entry, drops the rest, and goes back to the one-entry queue.
  void SoundOff();

  bool LargeQueue() const { return large_; }
  // Entries queued and not yet started.
  int Waiting();
  // True while an entry sounds or waits.
  bool Busy();
  // When the last queued entry ends (now, when nothing is queued).
  Nanos EndTime();

 private:
  void Drop();  // forget the entries that have finished
  void WaitUntil(Nanos t);

  Clock& clock_;
  Speaker& speaker_;
  std::function<void(Nanos)> sleepUntil_;
  std::function<bool()> breakPressed_;
  struct Entry {
    Nanos start, end;
  };
  std::deque<Entry> entries_;
  bool large_ = false;
  Nanos runStart_ = 0;  // start of the current run of entries without gaps
  std::int64_t runUnits_ = 0;
  Nanos runEnd_ = 0;  // end of the last entry queued, even once it has sounded
  bool inRun_ = false;
};

struct MusicState {
  enum class Articulation { kNormal, kLegato, kStaccato };
  int octave = 4;
  int tempo = 120;
  int length = 4;
  Articulation articulation = Articulation::kNormal;
  bool background = false;
};

// What the console offers as sound: single tones, the beep and music strings.
class Sound {
 public:
  Sound(Clock& clock, Speaker& speaker, std::function<void(Nanos)> sleepUntil,
        std::function<bool()> breakPressed);

  // Frequency 37-32767 Hz; ticks 0 to below 65536 clock ticks. 0 units silences everything.
  void Tone(int frequency, double ticks);
  void Beep();
  void PlayMusic(std::string_view text);
  void SoundOff();

  ToneQueue& queue() { return queue_; }
  MusicState& music() { return music_; }

 private:
  ToneQueue queue_;
  MusicState music_;
};

}  // namespace kavelo
