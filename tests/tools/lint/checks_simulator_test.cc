// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The course lint's checks of the simulator's files, each fault put into a copy of the
// shipped course.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/course_lint.h"

namespace kavelo::lint {
namespace {

class BrokenSimulatorFiles : public testing::ShippedCourseLintTest {};

TEST_F(BrokenSimulatorFiles, EachFaultIsReportedWhereItIs) {
  const std::string dirLine = "LIST     TXT      1862  10-12-87  9:41a";
  const struct {
    const char* file;
    int line;  // negative: the last line dropped
    std::string text;
    const char* report;
  } cases[] = {
      {"SYMUL.DAT", -1, "", "SYMUL.DAT: has 126 lines; the screen reads 127"},
      {"SYMUL.DAT", 1, std::string(38, 'x'), "SYMUL.DAT:1: an explanation line takes 38"},
      {"SYMUL.DAT", 30, std::string(40, 'x'), "SYMUL.DAT:30: a message takes 40"},
      {"SYMUL.DAT", 44, std::string(38, 'x'), "SYMUL.DAT:44: the not-simulated explanation"},
      {"SYMUL.DAT", 46, "FORMATT", "SYMUL.DAT:46: keyword 0 must be FORMAT"},
      {"SYMUL.DAT", 60, "Type", "SYMUL.DAT:60: keywords are compared"},
      {"SYMUL.DAT", 63, "", "SYMUL.DAT:63: an empty text that is not simulated"},
      {"SYMUL.DAT", 71, "", "SYMUL.DAT:71: slot 1 holds the system line"},
      {"SYMUL.DAT", 72, dirLine + "x", "SYMUL.DAT:72: a directory line has 40 characters"},
      {"SYMUL.DAT", 72, "LIST     TXT    1862a   10-12-87", "SYMUL.DAT:72: positions 13-24"},
      {"SYMUL.DAT", 72, "LIST     TXT  1862 10-12-87", "SYMUL.DAT:72: positions 13-24"},
      {"SYMUL.DAT", 72, "list     TXT      1862", "SYMUL.DAT:72: positions 1-12"},
      {"SYMUL.DAT", 72, "LI ST    TXT      1862", "SYMUL.DAT:72: positions 1-12"},
      {"SYMUL.DAT", 72, "LIST    .TXT      1862", "SYMUL.DAT:72: positions 1-12"},
      {"SYMUL.DAT", 72, "BIG      DAT    360000", "the diskette's files take"},
      {"SYMUL.DAT", 97, "FORMAT   EXE", "SYMUL.DAT:97: FORMAT's program-file pattern matches 0"},
      {"SYMUL.DAT", 114, "DISK*    COM",
       "SYMUL.DAT:114: DISKCOPY's program-file pattern matches 2"},
      {"SYMUL.DAT", 121, "CHKDSK COM", "SYMUL.DAT:121: CHKDSK's program-file pattern must have 12"},
      {"SYMUL.DAT", 103, "       ", "SYMUL.DAT:103: the fill of the figures"},
      {"SYMUL.DAT", 108, "        x", "SYMUL.DAT:108: the fill of file names"},
      {"SYMUL.DAT", 112, "x", "SYMUL.DAT:112: the text added to a name without a dot"},
      {"SYMUL.DAT", 107, std::string(39, 'x'),
       "SYMUL.DAT:107: the question and its answer takes 40"},
      {"SYMUL.DAT", 101, std::string(30, 'x'), "SYMUL.DAT:101: the completion after the progress"},
      {"SYMUL.DAT", 98, std::string(38, 'x'), "SYMUL.DAT:98: the request and its drive takes 40"},
      {"SYMUL.DAT", 5, "dyskietka\x0c", "SYMUL.DAT:5: holds a control code"},
      {"SYMWSTEP.TXT", 5, std::string(38, 'x'), "SYMWSTEP.TXT:5: shown at row 7 from column 43"},
      {"I", 26, std::string(38, 'x'), "I:26: entry 25: the practice heading"},
  };
  for (const auto& c : cases) {
    const std::string before = Read(c.file);
    EXPECT_EQ(Problems(), "") << "before " << c.report;
    if (c.line < 0) {
      DropLastLine(c.file);
    } else {
      SetLine(c.file, c.line, c.text);
    }
    EXPECT_NE(Problems().find(c.report), std::string::npos) << c.report << "\n" << Problems();
    dir.Write(c.file, before);
  }
}

}  // namespace
}  // namespace kavelo::lint
