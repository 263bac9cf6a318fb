// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/shell/lesson_files.h"

#include "console/run_time_error.h"
#include "tests/course/shell/shell_fixture.h"

namespace kavelo::testing {
namespace {

using LessonFilesTest = ShellTest;

TEST_F(LessonFilesTest, ReadsPastTheEndRepeatTheLastLine) {
  const std::string five = "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\n";
  const struct {
    const char* name;
    std::string bytes;
    int reads;
    std::vector<std::string> lines;  // TextLine after each read
    int linesRead;
  } cases[] = {
      {"Ctrl-Z", five + '\x1a', 9, {"l1", "l2", "l3", "l4", "l5", "l5", "l5", "l5", "l5"}, 5},
      {"no Ctrl-Z: one empty line", five, 9, {"l1", "l2", "l3", "l4", "l5", "", "", "", ""}, 6},
      {"size a multiple of 128",
       std::string(126, 'A') + "\r\n",
       3,
       {std::string(126, 'A'), std::string(126, 'A'), std::string(126, 'A')},
       1},
      {"last line without line end", "x\r\ny", 3, {"x", "y", "y"}, 2},
      {"empty file", "", 2, {"before", "before"}, 0},
  };
  for (const auto& c : cases) {
    dir.Write("F.TXT", c.bytes);
    t.st.FileName = "f.txt";
    t.st.TextLine = "before";
    OpenLessonFile(t);
    EXPECT_EQ(t.st.EndOfText, kFalse) << c.name;
    for (int i = 0; i < c.reads; ++i) {
      ReadLessonLine(t);
      EXPECT_EQ(t.st.TextLine, c.lines[i]) << c.name << ", read " << i + 1;
    }
    EXPECT_EQ(t.st.LinesRead, c.linesRead) << c.name;
    EXPECT_EQ(t.st.EndOfText, kTrue) << c.name;
    EXPECT_FALSE(pc.pc.file.IsOpen()) << c.name;
  }
}

TEST_F(LessonFilesTest, CloseForgetsTheCountAndOpenStartsAfresh) {
  dir.Write("A.TXT", DiskFile(Numbered("a", 30)));
  dir.Write("B.TXT", DiskFile(Numbered("b", 3)));
  t.st.FileName = "A.TXT";
  OpenLessonFile(t);
  for (int i = 0; i < 20; ++i) ReadLessonLine(t);
  EXPECT_EQ(t.st.LinesRead, 20);
  CloseLessonFile(t);
  EXPECT_EQ(t.st.LinesRead, 0);
  EXPECT_EQ(t.st.EndOfText, kFalse);
  EXPECT_FALSE(pc.pc.file.IsOpen());
  // Reading on after a close is the closed file's error, not a crash.
  EXPECT_EQ(ErrorOf([&] { ReadLessonLine(t); }), kBadFileNumber);

  // A second open closes the first file without a close of its own.
  OpenLessonFile(t);
  ReadLessonLine(t);
  t.st.FileName = "B.TXT";
  OpenLessonFile(t);
  ReadLessonLine(t);
  EXPECT_EQ(t.st.TextLine, "b 1");
  EXPECT_EQ(t.st.LinesRead, 1);
}

TEST_F(LessonFilesTest, AMissingFileStopsTheProgram) {
  t.st.FileName = "BRAK.TXT";
  EXPECT_EQ(ErrorOf([&] { OpenLessonFile(t); }), kFileNotFound);
}

}  // namespace
}  // namespace kavelo::testing
