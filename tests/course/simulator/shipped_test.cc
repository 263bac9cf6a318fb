// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The free simulator over the shipped course files: a learner's session from formatting B
// to copying the whole diskette, on the screen as it is drawn.
#include <gtest/gtest.h>

#include "console/keys.h"
#include "course/activities.h"
#include "course/shell/frames.h"
#include "course/shell/lesson_files.h"
#include "course/simulator/simulator.h"
#include "tests/support/harness.h"
#include "tests/support/shipped_course.h"

namespace kavelo::testing {
namespace {

class ShippedSimulator : public ::testing::Test {
 protected:
  ShippedSimulator() {
    LoadIndex(t);
    pc.con().SetTextMode();
  }
  // Runs the chapter until the script is used up; the screen as it then stands.
  void Play(const std::vector<std::string>& keys) {
    for (const auto& k : keys) pc.frontend.Key(k);
    EXPECT_THROW(DosSimulatorChapter(t), ScriptEnded);
  }
  bool ScreenHas(const std::string& text) const {
    for (int r = 1; r <= 25; ++r) {
      if (pc.Row(r).find(text) != std::string::npos) return true;
    }
    return false;
  }
  TestPc pc{KAVELO_DISK_DIR};
  Tutor t{pc.pc, CourseActivities()};
};

std::vector<std::string> Keys(std::initializer_list<std::string> lines) {
  std::vector<std::string> v;
  for (const auto& l : lines) {
    if (!l.empty() && l[0] == '\0') {
      v.push_back(l);
      continue;
    }
    for (char c : l) v.emplace_back(1, c);
  }
  return v;
}

TEST_F(ShippedSimulator, ALearnersSessionOnDriveB) {
  Play(Keys({"format b:/s\r", "\r", "n", "copy *.txt b:\r", "dir b:\r"}));
  const auto& sim = t.st.sim;
  EXPECT_EQ(sim.Disks[1][0], sim.Disks[0][0]);  // the system line
  EXPECT_EQ(sim.Disks[1][1].substr(0, 12), "LIST     TXT");
  EXPECT_EQ(sim.Disks[1][2].substr(0, 12), "NOTATKI  TXT");
  EXPECT_TRUE(ScreenHas("        3 plik(ow)"));
  EXPECT_TRUE(ScreenHas("   348160 bajtow wolnych na dyskietce"));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(pc.con().CharAt(r, 41), 186) << "divider row " << r;

  Play(Keys({"chkdsk\r"}));
  EXPECT_TRUE(ScreenHas("   362496 bajtow - pojemnosc dyskietki"));
  EXPECT_TRUE(ScreenHas("     8704 bajtow w 2 plikach ukrytych"));
  EXPECT_TRUE(ScreenHas("   157184 bajtow zajetych, plikow: 26"));
  EXPECT_TRUE(ScreenHas("   196608 bajtow wolnych na dyskietce"));

  Play(Keys({"dir /p\r", " ", "erase b:*.*\r", "y", "diskcopy a: b:\r", "\r", "n", "dir b:*.bas\r",
             "zzz\r"}));
  EXPECT_EQ(t.st.sim.Disks[1], t.st.sim.Disks[0]);
  EXPECT_TRUE(ScreenHas("PROGRAM  BAS"));
  EXPECT_TRUE(ScreenHas("Zla nazwa polecenia lub nazwa pliku"));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(pc.con().CharAt(r, 41), 186) << "divider row " << r;
}

}  // namespace
}  // namespace kavelo::testing
