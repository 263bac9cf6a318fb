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

// An empty or broken name from the index ends the program with the line of I that the entry
// was really read from, also where other lines hold the same text.
TEST_F(LessonFilesTest, ABadNameNamesTheLineOfTheIndexItCameFrom) {
  auto emptyPictures = FixtureIndex();
  emptyPictures[entry::kPracticeHeading] = "";  // a text that may be empty
  emptyPictures[entry::kTopPicture] = "";
  emptyPictures[entry::kSidePicture] = "";
  emptyPictures[entry::kLessonFPrompt] = "ZBYTDLUGA.TXT";
  // Without a Ctrl-Z the reader gives one empty line after the last: line 31.
  std::string shortIndex;
  for (int i = 0; i < 30; ++i) shortIndex += FixtureIndex()[static_cast<std::size_t>(i)] + "\r\n";
  const struct {
    const char* what;
    std::string bytes;
    int entry;
    std::string line;
  } cases[] = {
      {"the second of three equal lines", DiskFile(emptyPictures), entry::kTopPicture,
       "File not found: \"\" (line 27 of I)"},
      {"the third of them", DiskFile(emptyPictures), entry::kSidePicture,
       "File not found: \"\" (line 28 of I)"},
      {"a bad name", DiskFile(emptyPictures), entry::kLessonFPrompt,
       "Bad file number: ZBYTDLUGA.TXT (line 11 of I)"},
      {"past the end of a short index", shortIndex, entry::kGameData,
       "File not found: \"\" (line 76 of I, past its end at line 31)"},
      {"an empty index", "", entry::kTitleTexts, "File not found: \"\" (I is empty)"},
      {"only a Ctrl-Z", "\x1a", entry::kTitlePicture, "File not found: \"\" (I is empty)"},
  };
  for (const auto& c : cases) {
    dir.Write("I", c.bytes);
    t.st = TutorState{};
    ReadLessonIndex(t);
    std::string line;
    try {
      LoadLineStore(t, c.entry, 0, 0);
    } catch (const RunTimeError& e) {
      line = e.Line();
    }
    EXPECT_EQ(line, c.line) << c.what;
  }
  // A name the program sets itself comes from no line of I.
  t.st.FileName = "BRAK.TXT";
  try {
    OpenLessonFile(t);
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.Line(), "File not found: BRAK.TXT");
  }
}

TEST_F(LessonFilesTest, AMissingFileStopsTheProgram) {
  t.st.FileName = "BRAK.TXT";
  EXPECT_EQ(ErrorOf([&] { OpenLessonFile(t); }), kFileNotFound);
}

}  // namespace
}  // namespace kavelo::testing
