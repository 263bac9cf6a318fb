// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/course_lint.h"
#include "tools/lint/spell.h"

namespace kavelo::lint {
namespace {

namespace fs = std::filesystem;

// The shipped intro files, with one fault put in.
class IntroLint : public testing::LintTest {
 protected:
  IntroLint() { testing::CopyShippedIntro(dir); }
  // The problems found in the intro's files (the folder has none of the tutor's).
  std::string IntroProblems() const {
    const Report report = Lint();
    std::string s;
    for (const auto& p : report.Problems()) {
      for (const char* name : intro_files::kAll) {
        if (p.file == name) s += Format(p) + "\n";
      }
    }
    return s;
  }
};

// A text of `n` characters in Polish words, which the spell check lets pass.
std::string Words(std::size_t n) {
  std::string s;
  while (s.size() < n) s += "kurs ";
  return s.substr(0, n);
}

TEST_F(IntroLint, TheShippedFilesPass) {
  EXPECT_EQ(IntroProblems(), "");
}

TEST_F(IntroLint, LinesPastTheirRoomAreReported) {
  struct Case {
    const char* file;
    int line;
    std::string text;
    const char* problem;  // empty: the line fits
  } cases[] = {
      {"ibmpcxt.pic", 3, std::string(66, 'x'), ""},
      {"ibmpcxt.pic", 3, std::string(67, 'x'),
       "ibmpcxt.pic:3: shown at row 3 from column 15, it ends in column 81; it must end by "
       "column 80, the end of the screen"},
      {"klawi.pic", 6, std::string(69, 'x'), ""},
      // Column 80 of row 24 scrolls the screen.
      {"klawi.pic", 7, std::string(69, 'x'),
       "klawi.pic:7: shown at row 24 from column 12, it ends in column 80; it must end by "
       "column 79, the end of the screen"},
      {"inco.pic", 5, std::string(21, 'x'), ""},
      {"inco.pic", 5, std::string(22, 'x'),
       "inco.pic:5: shown from column 27, it ends in column 48; it must end by column 47, the "
       "end of the computer's screen window (columns 27-47)"},
      {"komputer.PIC", 2, std::string(35, 'x'),
       "komputer.PIC:2: shown at row 12 from column 45, it ends in column 79; it must end by "
       "column 78, the end of the frame"},
      {"witamcie.txt", 9, Words(60), ""},
      {"witamcie.txt", 9, Words(60) + "a",
       "witamcie.txt:9: shown from column 19, it ends in column 79; it must end by column 78, "
       "the end of the welcome window (columns 19-78), which shows only 60"},
      {"pandos.PIC", 4, "a\tb", "pandos.PIC:4: holds code 9, which printing acts on"},
  };
  for (const auto& c : cases) {
    const std::string before = Read(c.file);
    SetLine(c.file, c.line, c.text);
    const std::string got = IntroProblems();
    if (*c.problem == '\0') {
      EXPECT_EQ(got, "") << c.file << ":" << c.line;
    } else {
      EXPECT_EQ(got.rfind(c.problem, 0), 0u) << got;
    }
    dir.Write(c.file, before);
  }
}

TEST_F(IntroLint, MissingFilesAndLinesAreReported) {
  DropLastLine("inco.pic");
  fs::remove(fs::path(dir.path()) / "pandos.PIC");
  EXPECT_EQ(IntroProblems(),
            "inco.pic: has 17 lines; the intro reads 18\n"
            "pandos.PIC: is not in the folder; the intro stops with \"File not found\"\n");
}

TEST_F(IntroLint, TheWelcomeTextIsSpellChecked) {
  if (!Speller::Polish().Available()) GTEST_SKIP() << Speller::Polish().Unavailable();
  SetLine("witamcie.txt", 2, "Witaj w kursiee");
  EXPECT_EQ(IntroProblems(), "witamcie.txt:2: unknown word 'kursiee'\n");
}

}  // namespace
}  // namespace kavelo::lint
