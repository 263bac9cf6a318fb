// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The diskettes: loading, name patterns, sizes and used space; the drive motors.
#include "course/simulator/diskettes.h"

#include "console/timing.h"
#include "tests/course/simulator/simulator_fixture.h"

namespace kavelo::testing {
namespace {

const std::string kFill(9, ' ');

TEST(NamePatternTest, WildcardsAndCuts) {
  const struct {
    const char* text;
    const char* line;
    bool match;
  } cases[] = {
      {"*.*", "LIST     TXT      1862", true},
      {"*.*", "X                   1", true},
      {"A?.*", "AB       TXT", true},
      {"A?.*", "A        TXT", true},  // "?" takes the fill too
      {"A?.*", "ABC      TXT", false},
      {"?.TXT", "A        TXT", true},
      {"AB*X.TXT", "ABCD     TXT", true},  // after "*" nothing counts
      {"AB*X.TXT", "ABCD     DAT", false},
      {"A*?.TXT", "ABCD     TXT", true},
      {"ABCDEFGHIJ.TXT", "ABCDEFGH TXT", true},  // the ninth falls on the separator
      {"LIST.TXTX", "LIST     TXT", true},       // the extension is cut to 3
      {"LIST.T?T", "LIST     TXT", true},
      {"LIST.", "LIST     TXT", false},     // no extension
      {"LIST.", "LIST", true},              // a short line counts as filled with blanks
      {"list.txt", "LIST     TXT", false},  // exact: the typed line is in capitals
      {"L?ST.*", "LAST     BAS", true},
      {"L?ST.*", "LOSTX    BAS", false},
  };
  for (const auto& c : cases) {
    const std::string pattern = BuildNamePattern(c.text, kFill);
    EXPECT_EQ(pattern.size(), 12u) << c.text;
    EXPECT_EQ(NameMatches(pattern, c.line), c.match) << c.text << " / " << c.line;
  }
  EXPECT_EQ(BuildNamePattern("ABCDEFGHIJ.TXTX", kFill), "ABCDEFGHITXT");
  EXPECT_EQ(BuildNamePattern("X.", kFill), "X           ");
}

TEST(DirectoryLineTest, SizeIsTheNumberInPositions13To24) {
  EXPECT_EQ(DirectoryLineSize("COMMAND  COM     25307   3-18-87 12:00p"), 25307);
  EXPECT_EQ(DirectoryLineSize("SHORT"), 0);
}

TEST_F(SimulatorTest, UsedSpaceCountsWholeUnitsOf512) {
  for (auto& s : disks()[1]) s.clear();
  const struct {
    const char* size;
    float used;
  } cases[] = {{"         1", 512}, {"       512", 512}, {"       513", 1024}, {"         0", 0}};
  for (const auto& c : cases) {
    slot(1, 7) = std::string("X        TXT") + c.size;
    MeasureDisk(t, 1);
    EXPECT_EQ(t.st.sim.UsedBytes, c.used) << c.size;
    EXPECT_EQ(t.st.sim.FileCount, 1) << c.size;  // a file of 0 bytes is still a file
  }
}

TEST_F(SimulatorTest, LoadingPutsBothDrivesBackButLeavesTheUpperSlots) {
  EXPECT_EQ(disks()[0], disks()[1]);
  EXPECT_EQ(slot(0, 1), "COMMAND  COM     25307   3-18-87 12:00p");
  EXPECT_EQ(t.st.sim.SystemEntryLine, slot(0, 1));
  EXPECT_EQ(t.st.sim.SystemBytes[0], 8704);
  EXPECT_EQ(t.st.sim.SystemBytes[1], 8704);
  EXPECT_EQ(t.st.sim.DiskCapacity, 362496);
  EXPECT_EQ(t.st.sim.SimKeywords[24], "/8");
  EXPECT_EQ(t.st.sim.SimTexts[30], "NA PEWNO?");
  EXPECT_EQ(t.st.LineStore[28], "E0.1");
  EXPECT_EQ(t.st.LineStore[54], "E2.9");
  EXPECT_FALSE(pc.pc.file.IsOpen());

  slot(0, 1).clear();
  slot(1, 40) = "KEEP     TXT         1";
  t.st.sim.SystemBytes[1] = 0;
  t.st.sim.CurrentDrive = 1;
  t.st.sim.PromptRow = 9;
  keys().TypeAhead("dir\r");
  LoadSimulatorData(t);
  EXPECT_EQ(slot(0, 1), t.st.sim.SystemEntryLine);
  EXPECT_EQ(slot(1, 40), "KEEP     TXT         1");
  EXPECT_EQ(t.st.sim.SystemBytes[1], 8704);
  EXPECT_EQ(t.st.sim.CurrentDriveLetter, "A");
  EXPECT_EQ(t.st.sim.PromptRow, 1);
  EXPECT_EQ(t.con.PendingKeys(), 0u);  // keys typed ahead are discarded
}

TEST_F(SimulatorTest, EachAccessRunsTheDriveForThreeHundredDelayUnits) {
  const Nanos access = 300 * timing::kDelayUnit;
  const struct {
    const char* line;
    int spinsA, spinsB;
  } cases[] = {
      {"dir", 1, 0},
      {"dir b:", 0, 1},
      {"b:dir", 0, 1},  // the prefix's drive turns, then message 2
      {"copy list.txt b:", 3, 1},
      {"format b:", 1, 5},  // the program file on A, then five for the whole diskette
      {"diskcopy a: b:", 6, 5},
      {"chkdsk", 2, 0},
  };
  for (const auto& c : cases) {
    LoadSimulatorData(t);
    FreshScreen();
    motors.clear();
    const Nanos start = pc.clock.Now();
    Run(c.line, {"x", "n"});
    EXPECT_EQ(SpinsOf(true), c.spinsA) << c.line;
    EXPECT_EQ(SpinsOf(false), c.spinsB) << c.line;
    // The key polls wait a little too.
    const Nanos pauses = (c.spinsA + c.spinsB) * access;
    EXPECT_GE(pc.clock.Now() - start, pauses) << c.line;
    EXPECT_LT(pc.clock.Now() - start, pauses + access / 10) << c.line;
    EXPECT_EQ(pc.pc.hardware.DigitalOutputRegister(), PcHardware::kMotorsOff) << c.line;
  }
}

TEST_F(SimulatorTest, MotorRunsOnAfterAMessageUntilTheNextLine) {
  const Nanos nextKey = 3600 * kSecond;
  keys().Type("b:dir\r");
  keys().KeyAt(nextKey, "\r");
  EXPECT_THROW(
      {
        for (;;) RunCommandPractice(t);
      },
      ScriptEnded);
  EXPECT_EQ(MotorsBefore(nextKey), std::make_pair(false, true));
  EXPECT_EQ(pc.pc.hardware.DigitalOutputRegister(),
            PcHardware::kMotorsOff);  // stopped when Enter came
}

TEST_F(SimulatorTest, OneDriveMachineKeepsBSilentAndImmediate) {
  pc.pc.hardware.SetEquipmentByte(0x21);  // one diskette drive
  Run("dir b:");
  EXPECT_TRUE(motors.empty());
  EXPECT_EQ(Left().back(), "A>");
  Nanos start = pc.clock.Now();
  SpinDrive(t, 1);
  EXPECT_EQ(pc.clock.Now(), start);
  EXPECT_TRUE(motors.empty());
  SpinDrive(t, 0);
  EXPECT_EQ(SpinsOf(true), 1);
  EXPECT_EQ(pc.clock.Now() - start, 300 * timing::kDelayUnit);

  pc.pc.hardware.SetEquipmentByte(0x41);  // two drives
  MotorsOff(t);
  motors.clear();
  SpinDrive(t, 1);
  ASSERT_EQ(motors.size(), 1u);
  EXPECT_TRUE(motors[0].b);
  EXPECT_EQ(pc.pc.hardware.DigitalOutputRegister(), 0x2D);
  SpinDrive(t, 0);  // the other stops first
  ASSERT_EQ(motors.size(), 3u);
  EXPECT_FALSE(motors[1].a || motors[1].b);
  EXPECT_EQ(pc.pc.hardware.DigitalOutputRegister(), 0x1C);
}

}  // namespace
}  // namespace kavelo::testing
