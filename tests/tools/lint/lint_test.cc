// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lint/lint.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "tests/support/course_lint.h"
#include "tools/lint/spell.h"

namespace kavelo::lint {
namespace {

TEST(CourseLint, TheShippedCourseFilesPass) {
  Course course(KAVELO_DISK_DIR);
  const Report r = RunChecks(course);
  for (const auto& n : r.Notices()) std::cout << "[ NOTICE   ] course lint: " << n << "\n";
  EXPECT_TRUE(r.Problems().empty()) << testing::Listing(r);
}

// A copy of the shipped course files with one fault put in.
class BrokenCourse : public testing::ShippedCourseLintTest {};

TEST_F(BrokenCourse, LinesPastTheirColumnAreReported) {
  SetLine("TYTUL.TXT", 2, std::string(33, 'x'));  // row 5 from column 47: ends in 79
  EXPECT_FALSE(Reports("TYTUL.TXT", 2, "column"));
  SetLine("TYTUL.TXT", 2, std::string(34, 'x'));
  EXPECT_TRUE(Reports("TYTUL.TXT", 2, "ends in column 80; it must end by column 79"));
  // Row 3 has the frame's corner in column 79.
  SetLine("MENU.TXT", 1, std::string(76, 'x'));
  EXPECT_TRUE(Reports("MENU.TXT", 1,
                      "row 3 from column 4, it ends in column 79; it must end by "
                      "column 78"));
  // Beside the frame's side (column 80) the menu keeps a blank column.
  SetLine("MENU.TXT", 3, std::string(75, 'x'));
  EXPECT_FALSE(Reports("MENU.TXT", 3, "column"));
  SetLine("MENU.TXT", 3, std::string(76, 'x'));
  EXPECT_TRUE(Reports("MENU.TXT", 3, "ends in column 79; it must end by column 78"));
  // The title picture keeps clear of the title's header lines at column 47.
  SetLine("TYTUL.PIC", 3, std::string(30, '\xdb'));
  EXPECT_TRUE(Reports("TYTUL.PIC", 3, "must end by column 46"));
}

TEST_F(BrokenCourse, NarrowTypingFieldsAreReported) {
  // The typing lessons E, H, I and J open their field three columns after their seventh line;
  // typing stops at column 76, so a line of 50 characters leaves 20 columns.
  for (int lesson : {5, 8, 9, 10}) {
    SCOPED_TRACE(lesson);
    const int line = 7 * lesson;
    SetLine("LEKCJE.TXT", line, std::string(50, 'x'));
    EXPECT_FALSE(Reports("LEKCJE.TXT", line, "typing field"));
    SetLine("LEKCJE.TXT", line, std::string(51, 'x'));
    EXPECT_TRUE(Reports("LEKCJE.TXT", line,
                        "typing field is 19 columns wide; it needs 20, so the line may hold at "
                        "most 50 characters"));
    SetLine("LEKCJE.TXT", line, std::string(50, 'x'));
  }
  // Lesson H's old last line: room for 6 of the 9 letters of its exercise.
  SetLine("LEKCJE.TXT", 56, "Pisz, poprawiaj klawiszem Backspace, a na koniec nacisnij Enter:");
  EXPECT_TRUE(Reports("LEKCJE.TXT", 56, "lesson H's typing field is 6 columns wide"));
  // A line that leaves no field at all.
  SetLine("LEKCJE.TXT", 63, std::string(72, 'x'));
  EXPECT_TRUE(Reports("LEKCJE.TXT", 63, "lesson I's typing field is 0 columns wide"));
}

TEST_F(BrokenCourse, WrongLineCountsAndMissingFilesAreReported) {
  DropLastLine("MENU.TXT");
  EXPECT_TRUE(Reports("MENU.TXT", 0, "has 19 lines; the screen reads 20"));
  SetLine("I", 5, "KONIEC9.TXT");
  EXPECT_TRUE(Reports("I", 5, "entry 4: farewell, first block: KONIEC9.TXT is not in the folder"));
  SetLine("I", 5, "KONIEC1TXT");
  EXPECT_TRUE(Reports("I", 5, "is no DOS file name"));
  DropLastLine("I");
  EXPECT_TRUE(Reports("I", 0, "has 77 lines; the start-up reads 78"));
}

TEST_F(BrokenCourse, Row25TextsMustStopBeforeColumn80) {
  SetLine("I", 2, std::string(52, 'x'));  // the title prompt from column 28
  EXPECT_FALSE(Reports("I", 2, "row 25"));
  SetLine("I", 2, std::string(53, 'x'));
  EXPECT_TRUE(Reports("I", 2,
                      "entry 1: the title prompt (entry 1) from column 28 of row 25 ends "
                      "in column 80"));
  SetLine("I", 68, std::string(36, 'x'));
  EXPECT_TRUE(Reports("I", 67, "the split-screen footer"));
  SetLine("I", 73, std::string(60, 'x'));
  EXPECT_TRUE(Reports("I", 71, "the key help line"));
}

TEST_F(BrokenCourse, FaultyTextsAreReported) {
  SetLine("KONIEC2.TXT", 3, "a\tb");
  EXPECT_TRUE(Reports("KONIEC2.TXT", 3, "holds code 9"));
  if (Speller::Polish().Available()) {
    SetLine("MENU.TXT", 4, "Lekcje wybierasz litera A-U, gre litera V, a rozdzaly");
    EXPECT_TRUE(Reports("MENU.TXT", 4, "unknown word 'rozdzaly'"));
    SetLine("I", 2, " Nacisnij klawsz F1 ");
    EXPECT_TRUE(Reports("I", 2, "unknown word 'klawsz'"));
  }
}

TEST(CourseSpelling, PolishWithoutDiacriticsPasses) {
  if (!Speller::Polish().Available()) GTEST_SKIP() << Speller::Polish().Unavailable();
  struct Case {
    const char* line;
    std::string problems;
  } cases[] = {
      {"Zolw sie chowa; ROZDZIALY i Dziekujemy.", ""},
      {"zazolcenie gesli jazni", ""},                 // many candidates: found through suggestions
      {"KAVELO: PgUp, Ctrl+Alt+Del, DISKCOPY", ""},   // allowed words
      {"COPY A:KOPIA.COM B:*.BAK F10 360KB /W", ""},  // names, keys, sizes, switches
      {"wiersz z bledem: xqzwv", "unknown word 'xqzwv'\n"},
      {"wpisz Zolwx", "unknown word 'Zolwx'\n"},
      {"\xa2w", "'\xa2w' has a letter outside plain ASCII; write Polish without diacritics\n"},
  };
  for (const auto& c : cases) {
    Report r;
    SpellCheckLine(r, "F.TXT", 1, c.line);
    std::string got;
    for (const auto& p : r.Problems()) got += p.text + "\n";
    EXPECT_EQ(got, c.problems) << c.line;
  }
}

}  // namespace
}  // namespace kavelo::lint
