// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/speaker_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "console/tones.h"

namespace kavelo {
namespace {

constexpr int kRate = 48000;

std::vector<float> Render(SpeakerSynth& s, int n) {
  std::vector<float> out(static_cast<std::size_t>(n));
  s.Render(out.data(), n);
  return out;
}

// Samples whose level is clearly not silence.
int Loud(const std::vector<float>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int n = 0;
  const std::size_t end = std::min(to, v.size());
  for (std::size_t i = from; i < end; ++i) n += std::fabs(v[i]) > 0.05f;
  return n;
}

int RisingEdges(const std::vector<float>& v) {
  int n = 0;
  for (std::size_t i = 1; i < v.size(); ++i) n += v[i - 1] < 0 && v[i] >= 0;
  return n;
}

TEST(SpeakerSynthTest, PlaysThePcTimersFrequency) {
  EXPECT_DOUBLE_EQ(PcFrequency(1000), 1193180.0 / 1193);
  EXPECT_DOUBLE_EQ(PcFrequency(37), 1193180.0 / 32248);
  SpeakerSynth s(kRate);
  s.Schedule({0, 440, 582}, 0);  // 582 units: very nearly a second
  const auto v = Render(s, kRate);
  EXPECT_NEAR(RisingEdges(v), 440, 2);
}

// A tone starts at its scheduled time, measured in samples, however the schedule arrives.
TEST(SpeakerSynthTest, StartsAtTheScheduledTime) {
  SpeakerSynth s(kRate, 480);  // 10 ms ahead
  s.Schedule({100 * kMillisecond, 800, 32}, 0);
  const auto v = Render(s, kRate / 2);
  const std::size_t start = 480 + 4800;  // latency + 100 ms
  EXPECT_EQ(Loud(v, 0, start - 10), 0);
  EXPECT_GT(Loud(v, start, start + 100), 80);
  const std::size_t end = start + static_cast<std::size_t>(UnitsToNanos(32) * kRate / kSecond);
  EXPECT_EQ(Loud(v, end + 50), 0);
}

// A schedule that arrives late (the audio device had to be opened first, which takes some
// milliseconds) starts that much later, but no note of it is shorter.
TEST(SpeakerSynthTest, ALateScheduleStartsLaterButWhole) {
  SpeakerSynth s(kRate, 480);
  Render(s, 4800);  // silent and idle, as a device just opened again
  const Nanos due = kSecond, late = due + 30 * kMillisecond;
  s.Schedule({due, 800, 100}, late);
  s.Schedule({due + UnitsToNanos(100), 600, 100}, late);
  const auto v = Render(s, kRate);
  std::size_t first = 0, last = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (std::fabs(v[i]) <= 0.05f) continue;
    if (first == 0) first = i;
    last = i;
  }
  const auto whole = static_cast<std::size_t>(UnitsToNanos(200) * kRate / kSecond);
  EXPECT_NEAR(static_cast<double>(first), 480, 5);  // at once, the latency ahead
  EXPECT_NEAR(static_cast<double>(last - first), static_cast<double>(whole), 60);
}

// One unit (1.7 ms, 82 samples) at the lowest frequency is a click, not nothing.
TEST(SpeakerSynthTest, OneUnitIsAudibleAsAClick) {
  SpeakerSynth s(kRate);
  s.Schedule({0, 97, 1}, 0);
  const auto v = Render(s, 1000);
  EXPECT_GT(Loud(v), 40);
}

TEST(SpeakerSynthTest, SilenceDropsWhatComesAfter) {
  SpeakerSynth s(kRate);
  s.Schedule({0, 500, 300}, 0);
  s.Schedule({UnitsToNanos(300), 700, 300}, 0);
  Render(s, 4800);
  s.Silence(150 * kMillisecond);  // 50 ms from now
  const auto v = Render(s, kRate);
  EXPECT_GT(Loud(v, 0, 2300), 2000);
  EXPECT_EQ(Loud(v, 2500), 0);
}

// The beep of a full keyboard buffer sounds on its own, outside the tone schedule.
TEST(SpeakerSynthTest, BufferFullBeepIsShort) {
  SpeakerSynth s(kRate);
  s.Beep();
  const auto v = Render(s, kRate / 2);
  EXPECT_GT(Loud(v, 0, 4000), 3000);
  EXPECT_EQ(Loud(v, 6000), 0);
}

TEST(SpeakerSynthTest, MotorHumsSoftlyWhileOn) {
  SpeakerSynth s(kRate);
  s.SetMotor(true);
  auto v = Render(s, kRate / 2);
  float peak = 0;
  for (float x : v) peak = std::max(peak, std::fabs(x));
  EXPECT_GT(peak, 0.01f);
  EXPECT_LT(peak, 0.15f);  // softer than a tone
  s.SetMotor(false);
  Render(s, kRate / 2);
  v = Render(s, kRate / 10);
  EXPECT_EQ(Loud(v), 0);
}

// The device may rest only once everything scheduled has sounded and the output is back at
// silence; a motor keeps it going.
TEST(SpeakerSynthTest, IdleOnlyWhenNothingSoundsAndTheOutputHasSettled) {
  SpeakerSynth s(kRate, 480);
  EXPECT_TRUE(s.Idle());
  s.Schedule({0, 440, 58}, 0);  // about 0.1 s
  EXPECT_FALSE(s.Idle());
  Render(s, kRate / 20);
  EXPECT_FALSE(s.Idle());
  bool idle = false;
  for (int block = 0; block < 200 && !idle; ++block) {
    const auto v = Render(s, 512);
    idle = s.Idle();
    if (idle) {
      EXPECT_LT(std::fabs(v.back()), 1e-6f);  // no step left to click when it starts again
    }
  }
  EXPECT_TRUE(idle);
  s.SetMotor(true);
  EXPECT_FALSE(s.Idle());
  s.Beep();
  s.SetMotor(false);
  EXPECT_FALSE(s.Idle());
}

}  // namespace
}  // namespace kavelo
