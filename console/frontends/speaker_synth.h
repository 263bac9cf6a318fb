// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker as samples: the tone schedule as the square waves the speaker made, the short
// beep of a full keyboard buffer, and the soft hum of a running diskette motor.
#pragma once

#include <cstdint>
#include <deque>

#include "console/clock.h"
#include "console/frontend.h"

namespace kavelo {

class SpeakerSynth {
 public:
  // `latency`: how many samples ahead of the samples being made a tone scheduled now begins;
  // at least what the audio device holds in its buffers, so no start comes too late.
  SpeakerSynth(int rate = 48000, int latency = 0);

  // Times on the clock are mapped to sample positions; the map is set afresh whenever the
  // speaker was silent, so the device's clock drifting from the system's never adds up.
  void Schedule(const ToneEntry& entry, Nanos now);
  void Silence(Nanos at);
  void SetMotor(bool running) { motorTarget_ = running ? 1.0 : 0.0; }
  void Beep();

  // Makes the next `n` samples (-1 to 1).
  void Render(float* out, int n);
  // Nothing sounds or is to sound, and the output has settled at silence: the device can stop
  // asking for samples, and start again later without a click.
  bool Idle() const;
  std::int64_t Position() const { return position_; }
  int rate() const { return rate_; }

 private:
  struct Voice {
    std::int64_t start, end;  // samples
    double frequency;
  };
  std::int64_t ToSample(Nanos t) const;

  int rate_;
  int latency_;
  std::int64_t position_ = 0;  // the next sample to be made
  Nanos anchorTime_ = 0;
  std::int64_t anchorSample_ = 0;
  std::int64_t scheduledEnd_ = 0;  // where the last scheduled entry (a silence too) ends
  std::deque<Voice> voices_;
  std::int64_t lastVoiceEnd_ = -1;
  double phase_ = 0;
  std::int64_t beepStart_ = 0, beepEnd_ = 0;
  double beepPhase_ = 0;
  double motorTarget_ = 0, motorGain_ = 0;
  double humPhase_ = 0, wobblePhase_ = 0, noise_ = 0;
  std::uint32_t seed_ = 1;
  double lowPass_ = 0, dcIn_ = 0, dcOut_ = 0;
};

}  // namespace kavelo
