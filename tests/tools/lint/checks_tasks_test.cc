// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The course lint's checks of the task file, each fault put into a copy of the shipped
// course.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/course_lint.h"
#include "tools/lint/spell.h"

namespace kavelo::lint {
namespace {

class BrokenTaskFiles : public testing::ShippedCourseLintTest {
 protected:
  // The number of the shipped line that reads `text` (the first one).
  int LineOf(const std::string& text) const {
    const auto lines = testing::FileLines(dir.path(), "ZADANIA.TXT");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == text) return static_cast<int>(i) + 1;
    }
    ADD_FAILURE() << "no line " << text;
    return 1;
  }
};

TEST_F(BrokenTaskFiles, EachFaultIsReportedWhereItIs) {
  const struct {
    const char* name;
    std::string from;  // the shipped line to change
    std::string to;
    int reportAt;  // 0: the changed line; -1: the file as a whole; -2: the task's ZADANIE line
    const char* report;
  } cases[] = {
      {"unknown kind", "TRESC Obejrzyj spis wszystkich plikow,", "OPIS Obejrzyj", 0,
       "unknown line kind OPIS"},
      {"shared text in a task", "TRESC Obejrzyj spis wszystkich plikow,", "UDANE Hej", 0,
       "UDANE belongs before the first ZADANIE"},
      {"task line first", "NUMER Zadanie {n} z {m}", "TRESC x", 0,
       "TRESC comes before the first ZADANIE"},
      {"missing number line", "NUMER Zadanie {n} z {m}", "", -1, "the line NUMER is missing"},
      {"condition without a drive", "CEL WIDAC A:*.*", "CEL WIDAC *.*", 0,
       "WIDAC needs a drive and a name"},
      {"unknown condition", "CEL WIDAC A:*.*", "CEL POKAZ A:*.*", 0, "unknown condition POKAZ"},
      {"count out of range", "CEL LICZBA B:*.* 0", "CEL LICZBA B:*.* 65", 0,
       "LICZBA needs a count of 0 to 64"},
      {"command word not simulated", "CEL POLECENIE CHKDSK B", "CEL POLECENIE TYPE B", 0,
       "POLECENIE needs a simulated command word"},
      {"protected without a drive", "CHRON A:*.*", "CHRON *.*", 0,
       "CHRON needs a drive and a name"},
      {"bad start of B", "DYSK_B NOWA", "DYSK_B CZYSTA", 0, "DYSK_B is DANE, PUSTA, NOWA"},
      {"bad current drive", "NAPED A", "NAPED C", 0, "NAPED is A or B"},
      {"statement too wide", "TRESC Obejrzyj spis wszystkich plikow,",
       "TRESC Obejrzyj spis wszystkich plikow, prosze", 0, "TRESC takes 39 columns; 37 fit"},
      {"number too wide", "NUMER Zadanie {n} z {m}",
       "NUMER Zadanie numer {n} z {m} wszystkich razem", 0, "NUMER takes 38 columns"},
      {"model command too long for the field", "WZOR DIR",
       "WZOR DIR A:????????.???" + std::string(17, ' ') + "/P", 0, "WZOR takes 37 columns; 36 fit"},
      {"summary too wide", "PODSUMOWANIE", "PODSUMOWANIE " + std::string(73, 'x'), 0,
       "PODSUMOWANIE takes 73 columns"},
      {"summary without a count", "PODSUMOWANIE Samodzielnie:                  {w}",
       "PODSUMOWANIE Samodzielnie", -1, "the summary does not show {w}"},
      {"not ASCII", "TRESC Obejrzyj spis wszystkich plikow,", "TRESC Obejrzyj spis \x82", 0,
       "outside plain ASCII"},
      {"own file no directory line", "PLIK_B PLAN     BAK       598  11-30-87  8:12a",
       "PLIK_B plan bak 598", -2, "PLIK_B is no directory line"},
      {"own files with another start", "DYSK_B NOWA", "DYSK_B WLASNE", -2,
       "PLIK_B lines belong to DYSK_B WLASNE"},
      {"model misses the goal", "WZOR DIR", "WZOR DIR B:", -2,
       "the model commands do not reach the goal"},
      {"goal true at the start", "CEL WIDAC A:*.*", "CEL NAPED A", -2,
       "the goal already holds at the start"},
      {"model destroys a protected file", "WZOR ERASE B:*.*", "WZOR ERASE *.*", -2,
       "model command 1 destroys a protected file"},
      {"no goal", "CEL WIDAC A:*.*", "", -2, "the task has no CEL"},
  };
  for (const auto& c : cases) {
    const std::string before = Read("ZADANIA.TXT");
    EXPECT_EQ(Problems(), "") << "before " << c.name;
    const int n = LineOf(c.from);
    SetLine("ZADANIA.TXT", n, c.to);
    int at = c.reportAt == 0 ? n : 0;
    if (c.reportAt == -2) {
      // The task that holds the changed line: the last ZADANIE above it.
      const auto lines = testing::FileLines(dir.path(), "ZADANIA.TXT");
      for (int i = n; i >= 1; --i) {
        if (lines[static_cast<std::size_t>(i) - 1].rfind("ZADANIE ", 0) == 0) {
          at = i;
          break;
        }
      }
    }
    EXPECT_TRUE(Reports("ZADANIA.TXT", at, c.report)) << c.name << "\n" << Problems();
    dir.Write("ZADANIA.TXT", before);
  }
}

TEST_F(BrokenTaskFiles, AMisspelledWordIsReported) {
  if (!Speller::Polish().Available()) GTEST_SKIP() << Speller::Polish().Unavailable();
  const int n = LineOf("TRESC Obejrzyj spis wszystkich plikow,");
  SetLine("ZADANIA.TXT", n, "TRESC Obejrzyj spis wszystkich plikkow,");
  EXPECT_TRUE(Reports("ZADANIA.TXT", n, "plikkow")) << Problems();
}

TEST_F(BrokenTaskFiles, AMissingTaskFileIsReported) {
  std::filesystem::remove(std::filesystem::path(dir.path()) / "ZADANIA.TXT");
  EXPECT_TRUE(Reports("ZADANIA.TXT", 0, "missing: the main menu's W reads it"));
}

}  // namespace
}  // namespace kavelo::lint
