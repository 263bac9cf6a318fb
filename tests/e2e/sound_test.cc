// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Sound as a user meets it, through SDL's dummy audio driver: a program waiting with sound on
// rests as it does without, and a run that wanted sound but had none says so at its end.
#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/tmux_session.h"

namespace kavelo::e2e {
namespace {

const std::string kKeyecho = KAVELO_KEYECHO;
constexpr const char* kUtf8 = "LANG=C.UTF-8 LC_ALL=C.UTF-8";

struct Threads {
  int count = 0;
  long switches = 0;  // context switches of them all: one for every wake-up at the least
};

Threads ThreadsOf(int pid) {
  Threads t;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return t;
  while (const dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    ++t.count;
    std::ifstream in(dir + "/" + e->d_name + "/status");
    for (std::string line; std::getline(in, line);) {
      if (line.find("ctxt_switches:") != std::string::npos) {
        t.switches += std::stol(line.substr(line.find(':') + 1));
      }
    }
  }
  closedir(d);
  return t;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    if (ThreadsOf(getpid()).count == 0) GTEST_SKIP() << "no /proc to count threads in";
  }
};

// With sound on, the audio device is open at start and closed after a few seconds of
// silence: from then on the program wakes no more often than with --mute. A motor opens it
// again, and it closes once more after the motor stops.
TEST_F(SoundTest, AProgramWaitingWithSoundOnRestsAsWithout) {
  TmuxSession mute(80, 25, kUtf8);
  TmuxSession sound(80, 25, std::string(kUtf8) + " SDL_AUDIODRIVER=dummy");
  mute.Run(kKeyecho + " --mute");
  sound.Run(kKeyecho);
  ASSERT_TRUE(mute.WaitFor("keys:")) << mute.Screen();
  ASSERT_TRUE(sound.WaitFor("keys:")) << sound.Screen();
  const int mutePid = mute.ProgramPid(), soundPid = sound.ProgramPid();
  ASSERT_GT(mutePid, 0);
  ASSERT_GT(soundPid, 0);
  if (ThreadsOf(soundPid).count <= ThreadsOf(mutePid).count) {
    sound.Keys("q");
    sound.WaitUntil([&] { return sound.ProgramPid() == 0; });
    GTEST_SKIP() << "no SDL audio here: " << sound.Screen();
  }
  SystemClock clock;
  const auto wakeUps = [&](int pid) {
    const long before = ThreadsOf(pid).switches;
    clock.SleepFor(2 * kSecond);
    return ThreadsOf(pid).switches - before;
  };
  const auto restedLikeMute = [&] {
    // Measured at the same time, so that the blinking cell wakes both alike.
    const long before = ThreadsOf(mutePid).switches, soundBefore = ThreadsOf(soundPid).switches;
    clock.SleepFor(2 * kSecond);
    const long m = ThreadsOf(mutePid).switches - before;
    const long s = ThreadsOf(soundPid).switches - soundBefore;
    EXPECT_LE(s, m + 4) << "with sound " << s << " wake-ups in 2 s, muted " << m;
  };
  clock.SleepFor(4 * kSecond);  // the silence after which the device is closed, and a margin
  restedLikeMute();
  // The motor's hum needs the device: it runs while the motor does.
  sound.Keys("@");
  clock.SleepFor(500 * kMillisecond);
  EXPECT_GT(wakeUps(soundPid), 50) << "no audio thread while the motor runs";
  sound.Keys("'&'");
  clock.SleepFor(4 * kSecond);
  restedLikeMute();
  mute.Keys("q");
  sound.Keys("q");
  EXPECT_TRUE(sound.WaitUntil([&] { return sound.ProgramPid() == 0; }));
  EXPECT_EQ(sound.Screen().find("bez dzwieku"), std::string::npos) << sound.Screen();
}

// Sound wanted but impossible: the run is silent, and after the terminal is given back one line
// says so and why.
TEST_F(SoundTest, ARunWithoutSoundSaysWhyAtItsEnd) {
  TmuxSession t(160, 25, std::string(kUtf8) + " SDL_AUDIODRIVER=nosuchdriver");
  t.Run(kKeyecho);
  ASSERT_TRUE(t.WaitFor("keys:")) << t.Screen();
  EXPECT_EQ(t.Screen().find("bez dzwieku"), std::string::npos) << "not on the course's screen";
  t.Keys("q");
  ASSERT_TRUE(t.WaitUntil([&] { return t.ProgramPid() == 0; })) << t.Screen();
  ASSERT_TRUE(t.WaitFor("$ ")) << t.Screen();
  EXPECT_EQ(t.Format("#{alternate_on}"), "0");
  const std::string history = t.History();
  const auto bye = history.find("bye");
  const auto note = history.find("keyecho: kurs dzialal bez dzwieku: ");
  ASSERT_NE(note, std::string::npos) << history;
  EXPECT_GT(note, bye) << history;  // below the program's last screen, on the shell's
  const std::string line = history.substr(note, history.find('\n', note) - note);
  // The reason: the driver SDL could not start, or no SDL at all.
  EXPECT_TRUE(line.find("nosuchdriver") != std::string::npos ||
              line.find("SDL2") != std::string::npos)
      << line;
  // Asked for no sound, nothing is said.
  TmuxSession muted(80, 25, std::string(kUtf8) + " SDL_AUDIODRIVER=nosuchdriver");
  muted.Run(kKeyecho + " --mute");
  ASSERT_TRUE(muted.WaitFor("keys:")) << muted.Screen();
  muted.Keys("q");
  ASSERT_TRUE(muted.WaitUntil([&] { return muted.ProgramPid() == 0; }));
  muted.Run("echo done");
  ASSERT_TRUE(muted.WaitFor("done"));
  EXPECT_EQ(muted.History().find("bez dzwieku"), std::string::npos) << muted.History();
}

}  // namespace
}  // namespace kavelo::e2e
