#include "tools/lint/lint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tests/support/harness.h"
#include "tools/lint/spell.h"

namespace kavelo::lint {
namespace {

namespace fs = std::filesystem;

std::string Listing(const Report& r) {
  std::string s;
  for (const auto& p : r.Problems()) s += Format(p) + "\n";
  return s;
}

TEST(CourseLint, TheShippedCourseFilesPass) {
  Course course(KAVELO_DISK_DIR);
  const Report r = RunChecks(course);
  for (const auto& n : r.Notices()) std::cout << "[ NOTICE   ] course lint: " << n << "\n";
  EXPECT_TRUE(r.Problems().empty()) << Listing(r);
}

// A copy of the shipped course files with one fault put in.
class BrokenCourse : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(KAVELO_DISK_DIR)) {
      if (e.is_regular_file() && e.file_size() < 64 * 1024) {
        fs::copy_file(e.path(), fs::path(dir.path()) / e.path().filename());
      }
    }
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(fs::path(dir.path()) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Replaces line `n` (1-based) of a CP437 file.
  void SetLine(const std::string& name, int n, const std::string& text) const {
    std::string s = Read(name);
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) start = s.find("\r\n", start) + 2;
    const std::size_t end = s.find("\r\n", start);
    dir.Write(name, s.replace(start, end - start, text));
  }
  void DropLastLine(const std::string& name) const {
    std::string s = Read(name);
    s.resize(s.size() - 3);  // CR LF Ctrl-Z
    dir.Write(name, s.substr(0, s.rfind("\r\n") + 2) + '\x1a');
  }
  bool Reports(const std::string& file, int line, const std::string& part) const {
    Course course(dir.path());
    const Report r = RunChecks(course);
    for (const auto& p : r.Problems()) {
      if (p.file == file && p.line == line && p.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  testing::ScratchDir dir;
};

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
  // The title picture keeps clear of the title's header lines at column 47.
  SetLine("TYTUL.PIC", 3, std::string(30, '\xdb'));
  EXPECT_TRUE(Reports("TYTUL.PIC", 3, "must end by column 46"));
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
