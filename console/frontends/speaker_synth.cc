// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "console/tones.h"

namespace kavelo {

namespace {

constexpr double kToneLevel = 0.25;
constexpr double kHumLevel = 0.05;
// Above this the wave could only come out as aliases; the PC's speaker did not reach it either.
constexpr double kHighestTone = 20000;
// The BIOS's beep for a full keyboard buffer: short and high.
constexpr int kBeepFrequency = 1000;
constexpr Nanos kBeepLength = 100 * kMillisecond;
// The motor: a low hum with the wobble of a diskette turning 300 times a minute.
constexpr double kHumFrequency = 100;
constexpr double kWobbleFrequency = 5;
// How late a schedule may come and still be played whole, later: more than opening an audio
// device takes, too little for the sound to trail the screen noticeably.
constexpr Nanos kLateStart = 250 * kMillisecond;

}  // namespace

SpeakerSynth::SpeakerSynth(int rate, int latency) : rate_(rate), latency_(latency) {}

std::int64_t SpeakerSynth::ToSample(Nanos t) const {
  const double seconds = static_cast<double>(t - anchorTime_) / kSecond;
  return anchorSample_ + static_cast<std::int64_t>(std::floor(seconds * rate_));
}

void SpeakerSynth::Schedule(const ToneEntry& entry, Nanos now) {
  if (voices_.empty() && scheduledEnd_ <= position_) {
    // A schedule that comes a little late (the audio device was being opened) keeps its
    // rhythm: it starts that much later rather than losing the start of its first notes.
    anchorTime_ = now - entry.start < kLateStart ? std::min(now, entry.start) : now;
    anchorSample_ = position_ + latency_;
  }
  const Nanos start = std::max(entry.start, anchorTime_);
  const std::int64_t from = std::max(ToSample(start), position_);
  const std::int64_t to = ToSample(start + UnitsToNanos(entry.units));
  if (to <= from) return;
  scheduledEnd_ = std::max(scheduledEnd_, to);
  const double f = PcFrequency(entry.frequency);
  if (f > 0 && f < kHighestTone) voices_.push_back({from, to, f});
}

void SpeakerSynth::Silence(Nanos at) {
  if (voices_.empty()) {
    scheduledEnd_ = std::min(scheduledEnd_, position_);
    return;
  }
  const std::int64_t cut = std::max(ToSample(at), position_);
  while (!voices_.empty() && voices_.back().start >= cut) voices_.pop_back();
  if (!voices_.empty()) voices_.back().end = std::min(voices_.back().end, cut);
  scheduledEnd_ = std::min(scheduledEnd_, cut);
}

void SpeakerSynth::Beep() {
  beepStart_ = position_ + latency_;
  beepEnd_ = beepStart_ + kBeepLength * rate_ / kSecond;
  beepPhase_ = 0;
}

bool SpeakerSynth::Idle() const {
  return voices_.empty() && scheduledEnd_ <= position_ && beepEnd_ <= position_ &&
         motorTarget_ == 0 && motorGain_ < 1e-4 && std::fabs(lowPass_) < 1e-9 &&
         std::fabs(dcOut_) < 1e-9;
}

void SpeakerSynth::Render(float* out, int n) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  // The speaker's cone cannot follow the edges of the wave: a gentle low pass. The sound
  // chip's coupling lets no steady level through: a DC blocker.
  const double lowPassCoef = 1 - std::exp(-kTwoPi * 7000 / rate_);
  const double dcCoef = 1 - kTwoPi * 8 / rate_;
  const double rampCoef = 1 - std::exp(-1.0 / (0.03 * rate_));
  // Nothing sounds in this block and the filters have settled: silence, cheaply, since the
  // device asks for samples all the time.
  const std::int64_t blockEnd = position_ + n;
  if ((voices_.empty() || voices_.front().start >= blockEnd) &&
      (beepEnd_ <= position_ || beepStart_ >= blockEnd) && motorTarget_ == 0 && motorGain_ < 1e-4 &&
      std::fabs(lowPass_) < 1e-9 && std::fabs(dcOut_) < 1e-9) {
    std::fill(out, out + n, 0.0f);
    position_ = blockEnd;
    return;
  }
  for (int i = 0; i < n; ++i) {
    const std::int64_t s = position_ + i;
    while (!voices_.empty() && voices_.front().end <= s) {
      lastVoiceEnd_ = voices_.front().end;
      voices_.pop_front();
    }
    double x = 0;
    if (!voices_.empty() && voices_.front().start <= s) {
      const Voice& v = voices_.front();
      // A tone after a gap starts on a rising edge, so even one unit (1.7 ms) is a click;
      // tones that follow each other without a gap run on like the PC's timer.
      if (s == v.start && v.start != lastVoiceEnd_) phase_ = 0;
      x = phase_ < 0.5 ? 1 : -1;
      phase_ += v.frequency / rate_;
      phase_ -= std::floor(phase_);
    }
    if (s >= beepStart_ && s < beepEnd_) {
      x += beepPhase_ < 0.5 ? 1 : -1;
      beepPhase_ += PcFrequency(kBeepFrequency) / rate_;
      beepPhase_ -= std::floor(beepPhase_);
    }
    lowPass_ += lowPassCoef * (x * kToneLevel - lowPass_);
    double y = lowPass_;
    motorGain_ += rampCoef * (motorTarget_ - motorGain_);
    if (motorGain_ > 1e-4) {
      humPhase_ += kHumFrequency / rate_;
      humPhase_ -= std::floor(humPhase_);
      wobblePhase_ += kWobbleFrequency / rate_;
      wobblePhase_ -= std::floor(wobblePhase_);
      seed_ = seed_ * 1664525u + 1013904223u;
      const double white = static_cast<double>(seed_ >> 8) / (1 << 24) * 2 - 1;
      noise_ += 0.05 * (white - noise_);
      const double hum = 0.6 * std::sin(kTwoPi * humPhase_) + 1.6 * noise_;
      y += motorGain_ * kHumLevel * hum * (1 + 0.3 * std::sin(kTwoPi * wobblePhase_));
    }
    dcOut_ = y - dcIn_ + dcCoef * dcOut_;
    dcIn_ = y;
    out[i] = static_cast<float>(std::clamp(dcOut_, -1.0, 1.0));
  }
  position_ += n;
}

}  // namespace kavelo
