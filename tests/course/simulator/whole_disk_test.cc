// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// FORMAT, DISKCOPY and CHKDSK, and the program files they need on the command drive.
#include "console/keys.h"
#include "tests/course/simulator/simulator_fixture.h"

namespace kavelo::testing {
namespace {

using Lines = std::vector<std::string>;

const std::string kF10 = ExtendedKey(kScanF10);

// Each case is a whole run in the left pane. The x answers the key request and the n declines
// another diskette. With /s the report subtracts the system from the whole: 362496 - 14336 =
// 348160. The 14336 line comes ready-made from the fixture's texts, while SystemBytes holds 8704.
TEST_F(SimulatorTest, FormatEmptiesTheDriveAndReports) {
  const struct {
    const char* line;
    std::vector<std::string> keys;
    Lines output;
    // Also tells the checks below whether the case used /s: 0 means a bare format.
    float systemBytes;
  } cases[] = {
      {"format b:",
       {"x", "n"},
       {"WLOZ B:", "KLAWISZ", "", "FORM...GOTOWE", "", "   362496 CALOSC", "   362496 WOLNE", "",
        "JESZCZE?n"},
       0},
      {"format b:/s",
       {"x", "n"},
       {"WLOZ B:", "KLAWISZ", "", "FORM...GOTOWE", "SYSTEM", "", "   362496 CALOSC",
        "    14336 SYSTEMU", "   348160 WOLNE", "", "JESZCZE?n"},
       8704},
      {"format b: /s",
       {"x", "n"},
       {"WLOZ B:", "KLAWISZ", "", "FORM...GOTOWE", "SYSTEM", "", "   362496 CALOSC",
        "    14336 SYSTEMU", "   348160 WOLNE", "", "JESZCZE?n"},
       8704},
  };
  for (const auto& c : cases) {
    // The previous case has emptied B, so its six files must be put back for this format to have
    // something to erase.
    LoadSimulatorData(t);
    FreshScreen();
    Run(c.line, c.keys);
    EXPECT_EQ(Left(), AfterCommand(c.line, c.output)) << c.line;
    EXPECT_EQ(t.st.sim.SystemBytes[1], c.systemBytes) << c.line;
    // The hidden system is kept as a byte count, so a /s format leaves one listed file, the line
    // copied from A's first slot.
    EXPECT_EQ(FilesOn(1), c.systemBytes != 0 ? 1 : 0) << c.line;
    if (c.systemBytes != 0) {
      EXPECT_EQ(slot(1, 1), slot(0, 1)) << c.line;
    }
    EXPECT_EQ(FilesOn(0), 6) << c.line;
  }
}

// No keys are scripted after the line, so a format that got as far as its key request would stop
// there and the closing prompt would be missing. The diskettes are not reloaded between cases
// because none of these lines may change them.
TEST_F(SimulatorTest, FormatRefusalsAndItsOwnProgramFile) {
  const struct {
    const char* line;
    Lines output;
  } cases[] = {
      {"format /s b:", {"MSG1"}},  // the drive follows a blank: left over
      {"format b: x", {"MSG1"}},  {"format q:", {"MSG0"}}, {"format b:/1", {}},  // not simulated
      {"b:format a:", {"MSG2"}},  // the formatting program is not on B
  };
  // Slots count from 1, so this removes FORMAT.COM from B and leaves A's copy. The prefix in
  // "b:format a:" then makes B the drive searched for the program.
  slot(1, 2).clear();
  for (const auto& c : cases) {
    FreshScreen();
    Run(c.line);
    EXPECT_EQ(Left(), AfterCommand(c.line, c.output)) << c.line;
    EXPECT_EQ(FilesOn(0), 6) << c.line;
  }
}

// Without an argument FORMAT takes the prompt's drive. The program is looked up before the files
// go, so the first run completes; the second, on the same state, no longer finds it and gives
// MSG2.
TEST_F(SimulatorTest, FormatAtPromptAFormatsAAndLosesItsProgram) {
  Run("format", {"x", "n"});
  EXPECT_EQ(FilesOn(0), 0);
  FreshScreen();
  Run("format");
  EXPECT_EQ(Left(), (Lines{"A>format", "MSG2", "A>"}));
}

TEST_F(SimulatorTest, FormatF10AtTheKeyRequestChangesNothingAndYesRepeats) {
  Run("format b:", {kF10});
  EXPECT_EQ(FilesOn(1), 6);
  // Nine columns are read because "A>" alone would hide a leftover "AWISZ" from the request's
  // KLAWISZ.
  EXPECT_EQ(Row(3, 1, 9), "A>       ");  // the next prompt took the key request's row

  FreshScreen();
  // x starts the first round, y asks for another, x starts the second and n ends it. Left() counts
  // from 0, so left[11] is screen row 12.
  Run("format b:/s", {"x", "y", "x", "n"});
  const Lines left = Left();
  EXPECT_EQ(left[11], "JESZCZE?y");
  EXPECT_EQ(left[12], "");
  EXPECT_EQ(left[13], "WLOZ B:");  // the same drive again, with the system again
  EXPECT_EQ(left[17], "SYSTEM");
  // The second round empties B before writing the system, so the system line does not pile up.
  EXPECT_EQ(FilesOn(1), 1);
}

TEST_F(SimulatorTest, ProgramFileMustBeOnTheCommandDriveExactlyOnce) {
  const struct {
    const char* what;
    int copies;
    bool found;
  } cases[] = {{"missing", 0, false}, {"once", 1, true}, {"twice", 2, false}};
  for (const auto& c : cases) {
    LoadSimulatorData(t);
    slot(0, 4).clear();  // CHKDSK.COM
    // The copies go far behind the six listed files, so the search has to reach the late slots.
    for (int k = 0; k < c.copies; ++k) slot(0, 40 + k) = "CHKDSK   COM      9850   3-18-87 12:00p";
    FreshScreen();
    Run("chkdsk");
    // Compares two truths, so a missing refusal and an unexpected one both fail.
    EXPECT_EQ(Left()[1] == "MSG2", !c.found) << c.what;
  }
}

TEST_F(SimulatorTest, DiskCopyAsksForTheDiskettesAndCopiesEverySlot) {
  // Two drives need one key request before the copy; a single drive needs two, one for the source
  // and one for the target. The n then declines another copy.
  const std::vector<std::string> two = {kF10, "n"}, one = {kF10, "x", "n"};
  const struct {
    const char* line;
    std::vector<std::string> keys;  // F10 at a key request counts as any key
    Lines output;
  } cases[] = {
      {"diskcopy a: b:",
       two,
       {"", "ZRODLO A:", "", "CEL B:", "", "NACISNIJ", "", "KOPIUJE", "", "KONIEC", "", "DALEJ?n"}},
      {"diskcopy b:a:",
       two,
       {"", "ZRODLO B:", "", "CEL A:", "", "NACISNIJ", "", "KOPIUJE", "", "KONIEC", "", "DALEJ?n"}},
      // One drive: the target is asked for after the source has been read.
      {"diskcopy",
       one,
       {"", "ZRODLO A:", "", "NACISNIJ", "", "KOPIUJE", "", "CEL A:", "", "NACISNIJ", "", "KONIEC",
        "", "DALEJ?n"}},
      {"diskcopy a: a:",
       one,
       {"", "ZRODLO A:", "", "NACISNIJ", "", "KOPIUJE", "", "CEL A:", "", "NACISNIJ", "", "KONIEC",
        "", "DALEJ?n"}},
      {"diskcopy a: q:", {}, {"MSG0"}},
      {"diskcopy a: b: x", {}, {"MSG1"}},
      {"diskcopy a: b:/1", {}, {}},
  };
  for (const auto& c : cases) {
    LoadSimulatorData(t);
    // B is left with one file in slot 3 and A has seven with a gap before slot 40. A copy that
    // packed the files or merged them with the old ones would not give equal slots.
    for (auto& s : disks()[1]) s.clear();
    t.st.sim.SystemBytes[1] = 0;
    slot(0, 40) = "LATE     TXT        10   1-01-87 12:00p";
    slot(1, 3) = "GONE     TXT        10   1-01-87 12:00p";
    FreshScreen();
    Run(c.line, c.keys);
    EXPECT_EQ(Left(), AfterCommand(c.line, c.output)) << c.line;
    if (std::string(c.line) == "diskcopy a: b:") {
      EXPECT_EQ(disks()[1], disks()[0]);      // empty slots too
      EXPECT_EQ(t.st.sim.SystemBytes[1], 0);  // the hidden system is not copied
    }
    if (std::string(c.line) == "diskcopy b:a:") {
      EXPECT_EQ(FilesOn(0), 1);
    }
  }
}

// Sizes are rounded up to 512-byte units, so DANE.DAT's 513 bytes take 1024. The free space is
// 362496 - 8704 - 57344 = 296448. The unknown switch /x does not stop the command.
TEST_F(SimulatorTest, ChkdskReportsTheSpace) {
  // A: hidden system 8704; 6 files: 25600 + 11776 + 6656 + 10240 + 2048 + 1024 = 57344.
  Run("chkdsk b:/x");
  EXPECT_EQ(Left(),
            (Lines{"A>chkdsk b:/x", "", "   362496 CALOSC", "     8704 UKRYTE",
                   "    57344 W 6 PLIKACH", "   296448 WOLNE", "", "PAMIEC", "WOLNA", "", "A>"}));
  // With no hidden system and no files, both of their lines drop out of the report and the free
  // space equals the whole.
  for (auto& s : disks()[1]) s.clear();
  t.st.sim.SystemBytes[1] = 0;
  FreshScreen();
  Run("chkdsk b:");
  EXPECT_EQ(Left(), (Lines{"A>chkdsk b:", "", "   362496 CALOSC", "   362496 WOLNE", "", "PAMIEC",
                           "WOLNA", "", "A>"}));
}

}  // namespace
}  // namespace kavelo::testing
