// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/tones.h"

#include <gtest/gtest.h>

#include "console/run_time_error.h"
#include "tests/support/harness.h"

namespace kavelo {
namespace {

using testing::TestPc;

constexpr const char* kTune =
    "T190MBL8O3GBO4DGO3AF#O1GBDO2GO1DBO3GBO4DGO3AF#O1GBDO2GO1DBO4EP8EP8EGO4DP8DP8DGO4C4DCO3BO4CO1"
    "DO2EF#O1BO2EF#O3GO4BDGO3AO4F#O1GBDO2GO1DBO3GBO4DGO3AO4F#O1GBDO2GO1DBO4E4O4DCO3BAO4D4O4CO3BA"
    "GO3ABO4CDP8F#8O2GP8O1DP8O1G4";

int UnitsOf(const std::vector<ToneEntry>& es) {
  int u = 0;
  for (const auto& e : es) u += e.units;
  return u;
}

TEST(ToneTest, TicksBecomeUnits) {
  struct Case {
    int freq;
    double ticks;
    int units;  // 0: silenced instead
  };
  const Case cases[] = {{97, 0.02, 1}, {2500, 0.1, 3}, {40, 0.1, 3},
                        {80, 1, 32},   {440, 0.01, 0}, {800, 65535.99, 65535}};
  for (const auto& c : cases) {
    TestPc t;
    t.con().Tone(c.freq, c.ticks);
    if (c.units == 0) {
      EXPECT_TRUE(t.speaker.entries.empty());
      EXPECT_EQ(t.speaker.silences.size(), 1u);
    } else {
      ASSERT_EQ(t.speaker.entries.size(), 1u);
      EXPECT_EQ(t.speaker.entries[0].units, c.units) << c.ticks;
      EXPECT_EQ(t.speaker.entries[0].frequency, c.freq);
    }
  }
}

TEST(ToneTest, BadArgumentsAreIllegal) {
  const std::pair<int, double> bad[] = {{36, 1}, {32768, 1}, {440, 65536}, {440, -1}};
  for (const auto& [f, ticks] : bad) {
    TestPc t;
    try {
      t.con().Tone(f, ticks);
      ADD_FAILURE() << f << " " << ticks;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code(), kIllegalFunctionCall);
    }
  }
}

TEST(ToneTest, ForegroundTonesWaitForEachOtherAndJoin) {
  TestPc t;
  t.con().Tone(440, 1);
  EXPECT_EQ(t.clock.Now(), 0);
  t.con().Tone(880, 1);
  EXPECT_EQ(t.clock.Now(), UnitsToNanos(32));  // returned only when the first had finished
  ASSERT_EQ(t.speaker.entries.size(), 2u);
  EXPECT_EQ(t.speaker.entries[1].start, UnitsToNanos(32));
  t.con().Beep();
  EXPECT_EQ(t.speaker.entries[2], (ToneEntry{UnitsToNanos(64), 800, 128}));
}

TEST(ToneTest, BreakWhileWaitingEndsTheProgram) {
  TestPc t;
  t.con().Tone(440, 10);
  t.frontend.Break();
  try {
    t.con().Tone(440, 10);  // waits for the first tone; the break comes meanwhile
    ADD_FAILURE() << "no break";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code(), kBreak);
    EXPECT_STREQ(e.what(), "*Break");
  }
  EXPECT_LT(t.clock.Now(), UnitsToNanos(320));
  EXPECT_EQ(t.speaker.silences.size(), 1u);
}

TEST(ToneTest, ABreakAfterTheQueueHasEmptiedWaitsForTheNextKeyRead) {
  // The queue has sounded: the next call does not wait, so it queues and does not end.
  // In background mode a second one does not wait either.
  for (const bool background : {false, true}) {
    TestPc t;
    if (background) t.con().PlayMusic("MB");
    t.con().Tone(440, 1);
    t.clock.SleepUntil(UnitsToNanos(100));
    t.con().PressBreak();
    EXPECT_NO_THROW(t.con().Beep()) << background;
    if (background) {
      EXPECT_NO_THROW(t.con().Tone(440, 1));
    }
    EXPECT_EQ(t.speaker.entries.size(), background ? 3u : 2u) << background;
    EXPECT_EQ(t.con().ReadKeyNoWait(), "\x03") << background;
  }
}

// Units in nanoseconds by whole seconds and the rest, for counts far beyond any tune.
Nanos Exact(std::int64_t units) {
  const std::int64_t ticks = units * 2048;
  return ticks / 1193180 * kSecond + ticks % 1193180 * kSecond / 1193180;
}

TEST(ToneTest, LongDurationsAreHeldAndLongRunsKeepTheirTime) {
  // Nanoseconds of so many units, worked out without overflow.
  for (const std::int64_t units :
       {std::int64_t{4'500'000}, std::int64_t{10'000'000}, std::int64_t{1'000'000'000}}) {
    EXPECT_EQ(UnitsToNanos(units), Exact(units)) << units;
  }
  // Forty dots: the rest is held to the longest entry the queue takes.
  {
    TestPc t;
    t.con().PlayMusic("MBT32L1P1" + std::string(40, '.'));
    ASSERT_EQ(t.speaker.entries.size(), 1u);
    EXPECT_EQ(t.speaker.entries[0].units, 65535);
  }
  // 200 gapless entries of 65535 units: each starts where the one before ends.
  {
    TestPc t;
    t.con().PlayMusic("MB");
    for (int i = 0; i < 200; ++i) t.con().sound().queue().Queue(440, 65535, true);
    const auto& es = t.speaker.entries;
    ASSERT_EQ(es.size(), 200u);
    for (std::size_t i = 0; i < es.size(); ++i) {
      ASSERT_EQ(es[i].start, Exact(static_cast<std::int64_t>(i) * 65535)) << i;
    }
    EXPECT_EQ(t.con().sound().queue().EndTime(), UnitsToNanos(200 * 65535));
  }
}

TEST(MusicTest, TheIntroTune) {
  TestPc t;
  t.con().PlayMusic(kTune);
  EXPECT_EQ(t.clock.Now(), 0);  // background mode: returns at once
  const auto& es = t.speaker.entries;
  ASSERT_EQ(es.size(), 177u);
  int tones = 0;
  for (const auto& e : es) tones += e.frequency > 0 ? 1 : 0;
  EXPECT_EQ(tones, 85);
  EXPECT_EQ(UnitsOf(es), 8655);
  EXPECT_EQ(es[0], (ToneEntry{0, 784, 79}));  // O3 G, an eighth at tempo 190
  EXPECT_EQ(es[1], (ToneEntry{UnitsToNanos(79), 0, 11}));
  EXPECT_TRUE(t.con().sound().queue().LargeQueue());
  EXPECT_EQ(t.con().sound().queue().EndTime(), UnitsToNanos(8655));
  t.con().SoundOff();
  EXPECT_FALSE(t.con().sound().queue().LargeQueue());
}

TEST(MusicTest, TheTuneInForegroundTakesItsTime) {
  TestPc t;
  std::string fg = kTune;
  fg.replace(fg.find("MB"), 2, "MF");
  t.con().PlayMusic(fg);
  // Returns when the last entry has started; the queue is silent once it has sounded.
  EXPECT_EQ(t.clock.Now(), UnitsToNanos(8655 - t.speaker.entries.back().units));
  EXPECT_EQ(t.con().sound().queue().EndTime(), UnitsToNanos(8655));
  EXPECT_FALSE(t.con().sound().queue().LargeQueue());
}

TEST(MusicTest, Commands) {
  struct Case {
    const char* music;
    std::vector<std::pair<int, int>> entries;  // frequency, units
  };
  const Case cases[] = {
      {"T120L4O3C", {{523, 254}, {0, 36}}},  // d = 139776 / 480 = 291
      {"MLO3A", {{880, 291}}},               // legato: one entry
      {"MSO3A", {{880, 218}, {0, 72}}},      // staccato
      {"O3A.", {{880, 381}, {0, 54}}},       // 436 units dotted
      {"O3A..", {{880, 572}, {0, 81}}},      // 654
      {"O1G", {{196, 254}, {0, 36}}},
      {"O4D", {{1175, 254}, {0, 36}}},
      {"O3B-", {{932, 254}, {0, 36}}},  // a flat is the semitone below
      {"O3A+ ; o3c#", {{932, 254}, {0, 36}, {554, 254}, {0, 36}}},
      {"N37", {{523, 254}, {0, 36}}},  // note 37: C of octave 3
      {"N0", {{0, 291}}},
      {"P4", {{0, 291}}},
      {"P0", {}},
      {"O3A8", {{880, 126}, {0, 18}}},     // 145
      {"O3A0", {{880, 254}, {0, 36}}},     // 0: the default length
      {"T255O3A64", {{880, 7}, {0, 1}}},   // 139776 / 16320 = 8
      {"L64T32O3A", {{880, 59}, {0, 8}}},  // 68
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.music);
    TestPc t;
    t.con().PlayMusic(std::string("MB") + c.music);
    std::vector<std::pair<int, int>> got;
    for (const auto& e : t.speaker.entries) got.emplace_back(e.frequency, e.units);
    EXPECT_EQ(got, c.entries);
  }
}

TEST(MusicTest, StateCarriesOverBetweenCalls) {
  TestPc t;
  t.con().PlayMusic("MBT240O2L8");
  t.con().PlayMusic("C");
  ASSERT_EQ(t.speaker.entries.size(), 2u);
  EXPECT_EQ(t.speaker.entries[0].frequency, 262);
  EXPECT_EQ(t.speaker.entries[0].units + t.speaker.entries[1].units, 139776 / (240 * 8));
}

TEST(MusicTest, ErrorsAreIllegal) {
  for (const char* bad : {"C-", "B#", "E#", "F-", "E+", "O7", "O", "L0", "L65", "T31", "T256",
                          "P65", "N85", "X", "MX", "M", "A65", "L000004", "."}) {
    TestPc t;
    try {
      t.con().PlayMusic(bad);
      ADD_FAILURE() << bad;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code(), kIllegalFunctionCall) << bad;
    }
  }
}

TEST(MusicTest, BackgroundQueueWaitsWhenFull) {
  TestPc t;
  std::string many = "MBMLT255L64";
  for (int i = 0; i < 260; ++i) many += "C";
  t.con().PlayMusic(many);  // each C is 8 units; 257 wait, one sounds
  EXPECT_EQ(t.clock.Now(), UnitsToNanos(8 * 3));
  EXPECT_EQ(t.con().sound().queue().Waiting(), 256);
}

}  // namespace
}  // namespace kavelo
