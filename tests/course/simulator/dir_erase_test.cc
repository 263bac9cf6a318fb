// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// DIR with its patterns and pages, ERASE and DEL with the question before "*.*".
#include "console/keys.h"
#include "tests/course/simulator/simulator_fixture.h"

namespace kavelo::testing {
namespace {

using Lines = std::vector<std::string>;

const std::string kCommand = "COMMAND  COM     25307   3-18-87 12:00p";
const std::string kFormat = "FORMAT   COM     11616   3-18-87 12:00p";
const std::string kDiskCopy = "DISKCOPY COM      6264   3-18-87 12:00p";
const std::string kCheckDisk = "CHKDSK   COM      9850   3-18-87 12:00p";
const std::string kList = "LIST     TXT      1862  10-12-87  9:41a";
const std::string kDane = "DANE     DAT       513  10-28-87  1:07p";
const std::string kA = "A        TXT         1   1-01-87 12:00p";

// The command row, the output, and the next prompt.
Lines Session(const std::string& line, const Lines& output) {
  Lines l = {"A>" + line};
  l.insert(l.end(), output.begin(), output.end());
  l.push_back("A>");
  return l;
}

TEST_F(SimulatorTest, DirListsWhatThePatternSelects) {
  slot(1, 2).clear();  // B differs from A
  slot(0, 30) = kA;
  const struct {
    const char* line;
    Lines output;
  } cases[] = {
      {"dir", {kCommand, kFormat, kDiskCopy, kCheckDisk, kList, kDane, kA, "        7 PLIKOW"}},
      {"dir b:", {kCommand, kDiskCopy, kCheckDisk, kList, kDane, "        5 PLIKOW"}},
      {"dir b:*.com", {kCommand, kDiskCopy, kCheckDisk, "        3 PLIKOW"}},
      {"dir *.TXT", {kList, kA, "        2 PLIKOW"}},
      {"dir list", {kList, "        1 PLIKOW"}},  // a name alone means any extension
      {"dir ?", {kA, "        1 PLIKOW"}},
      {"dir nic.txt", {"BRAK"}},
      {"dir /p b:", {"BRAK"}},  // a drive after a blank is a file name
      {"dir q:", {"MSG0"}},
      {"dir /w", {}},
      {"dir /p/w", {}},
  };
  for (const auto& c : cases) {
    FreshScreen();
    Run(c.line);
    EXPECT_EQ(Left(), Session(c.line, c.output)) << c.line;
  }
}

TEST_F(SimulatorTest, DirPausesBeforeTheTwentyFourthLineThenAfterEveryTwentyFour) {
  FillWithFiles(1, 50);
  const Nanos keyAt = 3600 * kSecond;
  keys().Type("dir b:/p\r");
  keys().KeyAt(keyAt, "x");  // a key at the first pause; the script ends at the second
  EXPECT_THROW(RunCommandPractice(t), ScriptEnded);
  EXPECT_EQ(MotorsBefore(keyAt), std::make_pair(false, false));  // no motor runs at a pause
  // The second page: 24 lines (the first pause scrolled away) and the pause row.
  EXPECT_EQ(Row(1, 1, 6), "PLIK24");
  EXPECT_EQ(Row(24, 1, 6), "PLIK47");
  EXPECT_EQ(Row(25, 1, 5), "PAUZA");

  FillWithFiles(0, 26);
  FreshScreen();
  Run("dir /p");
  EXPECT_EQ(Row(24, 1, 6), "PLIK23");  // rows 2-24: 23 lines
  EXPECT_EQ(Row(25, 1, 5), "PAUZA");

  FreshScreen();
  Run("dir /p", {"x"});
  const Lines left = Left();
  ASSERT_EQ(left.size(), 25u);
  // After the key: three lines, the count and the prompt, which scrolled the pane by five.
  EXPECT_EQ(left[18].substr(0, 6), "PLIK23");
  EXPECT_EQ(left[19], "PAUZA");
  EXPECT_EQ(left[20].substr(0, 6), "PLIK24");
  EXPECT_EQ(left[22].substr(0, 6), "PLIK26");
  EXPECT_EQ(left[23], "       26 PLIKOW");
  EXPECT_EQ(left[24], "A>");

  FreshScreen();
  Run("dir /p", {ExtendedKey(kScanF10)});
  EXPECT_EQ(Row(24, 1, 6), "PLIK23");
  EXPECT_EQ(Row(25, 1, 7), "A>     ");  // the next prompt took the pause row: no count
}

TEST_F(SimulatorTest, EraseAndDel) {
  const std::string kReadme = "README               10   1-01-87 12:00p";
  const struct {
    const char* line;
    std::vector<std::string> keys;
    Lines output;
    int drive, filesLeft;
  } cases[] = {
      {"erase list.txt", {}, {""}, 0, 6},
      {"del b:dane.dat", {}, {""}, 1, 5},
      {"del *.com", {}, {""}, 0, 3},
      {"erase nic.txt", {}, {"BRAK"}, 0, 7},
      {"erase list", {}, {"BRAK"}, 0, 7},  // a name alone: no extension
      {"erase *", {}, {""}, 0, 6},         // "*." is not "*.*": no question
      {"erase", {}, {"MSG17"}, 0, 7},
      {"b:erase list.txt", {}, {"MSG2"}, 0, 7},
      {"erase q:list.txt", {}, {"MSG0"}, 0, 7},
      {"erase *.*", {"n"}, {"NA PEWNO?n"}, 0, 7},
      {"erase *.*", {"N"}, {"NA PEWNO?N"}, 0, 7},
      {"erase *.*", {ExtendedKey(kScanF1)}, {"NA PEWNO?"}, 0, 7},
      {"erase *.*", {"x", "\r", "y"}, {"NA PEWNO?x", "NA PEWNO?", "NA PEWNO?y", ""}, 0, 0},
      {"del b:*.*", {"Y"}, {"NA PEWNO?Y", ""}, 1, 0},
  };
  for (const auto& c : cases) {
    LoadSimulatorData(t);
    slot(0, 7) = kReadme;
    FreshScreen();
    Run(c.line, c.keys);
    EXPECT_EQ(Left(), Session(c.line, c.output)) << c.line;
    EXPECT_EQ(FilesOn(c.drive), c.filesLeft) << c.line;
  }
}

}  // namespace
}  // namespace kavelo::testing
