// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// COPY: sources, targets with and without wildcards, the target slot, the space check and
// the full directory.
#include "tests/course/simulator/simulator_fixture.h"

namespace kavelo::testing {
namespace {

using Lines = std::vector<std::string>;

const std::string kList = "LIST     TXT      1862  10-12-87  9:41a";
const std::string kDane = "DANE     DAT       513  10-28-87  1:07p";
const std::string kNotes = "NOTES    TXT       200  11-03-87  4:25p";

TEST_F(SimulatorTest, CopyWritesTheTargetSlots) {
  const struct {
    const char* line;
    Lines output;  // between the command row and the next prompt
    // Expected slots afterwards: drive, slot, line.
    std::vector<std::tuple<int, int, std::string>> slots;
  } cases[] = {
      // Onto an existing file of the same name on B: overwritten in place.
      {"copy a:list.txt b:", {"LIST     TXT", "        1 SKOPIOWANO"}, {{1, 5, kList}}},
      {"copy list.txt nowy.txt",
       {"LIST     TXT", "        1 SKOPIOWANO"},
       {{0, 8, "NOWY     TXT      1862  10-12-87  9:41a"}}},
      {"copy list.txt nowy",  // a name without a dot has no extension
       {"LIST     TXT", "        1 SKOPIOWANO"},
       {{0, 8, "NOWY        " + kList.substr(12)}}},
      {"copy list.txt *.bak",
       {"LIST     TXT", "        1 SKOPIOWANO"},
       {{0, 8, "LIST     BAK      1862  10-12-87  9:41a"}}},
      {"copy *.txt *.bak",
       {"LIST     TXT", "NOTES    TXT", "        2 SKOPIOWANO"},
       {{0, 8, "LIST     BAK" + kList.substr(12)}, {0, 9, "NOTES    BAK" + kNotes.substr(12)}}},
      {"copy l?st.txt b:x?.bak",  // a wildcard takes the whole part of the source
       {"LIST     TXT", "        1 SKOPIOWANO"},
       {{1, 7, "LIST     BAK" + kList.substr(12)}}},
      {"copy list.txt list.txt", {"LIST     TXT", "        1 SKOPIOWANO"}, {{0, 5, kList}}},
      {"copy nic.txt b:", {"        0 SKOPIOWANO"}, {{1, 7, ""}}},
      {"copy list.txt", {"MSG7"}, {}},
      {"copy a: b:", {"MSG7"}, {}},  // "B:" becomes the source name; no target is left
      {"copy list.txt q:", {"MSG0"}, {}},
      {"copy q:list.txt b:", {"MSG0"}, {}},
      {"b:copy list.txt a:", {"MSG2"}, {}},
      {"copy *.txt all.txt", {}, {{0, 8, ""}}},  // several files into one: not simulated
      {"copy list.txt+dane.dat x.txt", {}, {{0, 8, ""}}},
  };
  for (const auto& c : cases) {
    LoadSimulatorData(t);
    slot(0, 8).clear();
    slot(0, 9).clear();
    slot(0, 7) = kNotes;
    slot(1, 7).clear();
    FreshScreen();
    Run(c.line);
    EXPECT_EQ(Left(), AfterCommand(c.line, c.output)) << c.line;
    for (const auto& [drive, n, line] : c.slots) {
      EXPECT_EQ(slot(drive, n), line) << c.line << " slot " << n;
    }
  }
}

TEST_F(SimulatorTest, CopyFromTheOtherDriveAtPromptB) {
  slot(1, 5).clear();
  keys().Type("b:\rcopy a:list.txt\r");
  EXPECT_THROW(
      {
        for (;;) RunCommandPractice(t);
      },
      ScriptEnded);
  EXPECT_EQ(slot(1, 5), kList);  // the first free slot of B
  EXPECT_EQ(Left(),
            (Lines{"A>b:", "B>copy a:list.txt", "LIST     TXT", "        1 SKOPIOWANO", "B>"}));
}

TEST_F(SimulatorTest, CopyAllAfterFormatFillsTheSlotsInOrder) {
  for (auto& s : disks()[1]) s.clear();
  t.st.sim.SystemBytes[1] = 0;
  Run("copy *.* b:");
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(slot(1, n), slot(0, n)) << n;
  EXPECT_EQ(Left().back(), "A>");
  EXPECT_EQ(Left()[Left().size() - 2], "        6 SKOPIOWANO");

  // After FORMAT /S the system line is in slot 1: the same name is overwritten there and
  // the others take the free slots from slot 2 on.
  for (auto& s : disks()[1]) s.clear();
  slot(1, 1) = slot(0, 1);
  slot(0, 1).swap(slot(0, 2));  // COMMAND.COM now second on A
  FreshScreen();
  Run("copy *.* b:");
  EXPECT_EQ(slot(1, 1), slot(0, 2));
  EXPECT_EQ(slot(1, 2), slot(0, 1));
  EXPECT_EQ(slot(1, 3), slot(0, 3));
  EXPECT_EQ(FilesOn(1), 6);
}

TEST_F(SimulatorTest, CopyStopsWhenTheTargetDirectoryIsFull) {
  for (auto& s : disks()[1]) s = "X        X          1   1-01-87 12:00p";
  slot(1, 63).clear();
  slot(0, 7) = kNotes;
  slot(0, 8) = "ZZZ      TXT         1   1-01-87 12:00p";
  Run("copy *.txt b:");
  EXPECT_EQ(Left(), (Lines{"A>copy *.txt b:", "LIST     TXT", "NOTES    TXT", "MSG15",
                           "        1 SKOPIOWANO", "A>"}));
  EXPECT_EQ(slot(1, 63), kList);
}

TEST_F(SimulatorTest, CopyChecksTheSpaceLeft) {
  // B: hidden system 8704; one file of 353280 bytes (690 units of 512) leaves 512 bytes.
  for (auto& s : disks()[1]) s.clear();
  slot(1, 1) = "BIG      DAT    353280   1-01-87 12:00p";
  const struct {
    const char* size;
    bool fits;
  } cases[] = {{"       512", true}, {"       513", false}, {"       300", true}};
  for (const auto& c : cases) {
    slot(1, 2).clear();
    slot(0, 7) = std::string("SMALL    TXT") + c.size + "   1-01-87 12:00p";
    FreshScreen();
    Run("copy small.txt b:");
    const Lines left = Left();
    EXPECT_EQ(left[1], "SMALL    TXT") << c.size;
    EXPECT_EQ(left[2], c.fits ? "        1 SKOPIOWANO" : "MSG6") << c.size;
    EXPECT_EQ(slot(1, 2).empty(), !c.fits) << c.size;
  }
  // Overwriting a file frees its old size first.
  slot(1, 2) = "SMALL    TXT       400   1-01-87 12:00p";
  slot(0, 7) = "SMALL    TXT       350   1-01-87 12:00p";
  Run("copy small.txt b:");
  EXPECT_EQ(slot(1, 2), slot(0, 7));
}

}  // namespace
}  // namespace kavelo::testing
