// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

#include "console/run_time_error.h"
#include "tests/support/harness.h"

namespace kavelo {
namespace {

using testing::ErrorOf;
using testing::ScratchDir;

// Every line the reader gives, asking TextFileAtEnd first as the programs do.
std::vector<std::string> ReadAll(const ScratchDir& dir, std::string_view bytes) {
  dir.Write("T.TXT", bytes);
  TextFile f(dir.path());
  f.OpenTextFile("T.TXT");
  std::vector<std::string> lines;
  while (!f.TextFileAtEnd()) lines.push_back(f.ReadTextLine());
  return lines;
}

TEST(TextFileTest, LineRules) {
  ScratchDir dir;
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string bytes;
    V lines;
  };
  const std::string s300(300, 'x');
  const std::string s256(256, 'y');
  const Case cases[] = {
      {"one line and CR LF, no Ctrl-Z: an empty line follows", "abc\r\n", {"abc", ""}},
      {"one line, CR LF and Ctrl-Z", "abc\r\n\x1a", {"abc"}},
      {"last line without a line end", "abc\r\nde", {"abc", "de"}},
      {"lone CR ends a line", "a\rb\r\n\x1a", {"a", "b"}},
      {"lone LF is kept", "a\nb\r\n\x1a", {"a\nb"}},
      {"a CR right after a kept LF is kept too", "a\n\rb\r\n\x1a", {"a\n\rb"}},
      {"byte 0 is dropped", std::string("a\0b\r\n\x1a", 6), {"ab"}},
      {"nothing after Ctrl-Z is read",
       "a\r\n\x1a"
       "b\r\n",
       {"a"}},
      {"300 characters make 255 and 45",
       s300 + "\r\n\x1a",
       {s300.substr(0, 255), s300.substr(255)}},
      {"256 characters and CR LF", s256 + "\r\n\x1a", {s256.substr(0, 255), "y"}},
      {"empty file", "", {}},
      {"only Ctrl-Z", "\x1a", {}},
      {"empty lines", "\r\n\r\n\x1a", {"", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadAll(dir, c.bytes), c.lines);
  }
}

TEST(TextFileTest, RecordBoundaries) {
  ScratchDir dir;
  // A size that is a multiple of 128 without Ctrl-Z ends right after its last line.
  std::string exact;
  for (int i = 0; i < 2; ++i) exact += std::string(126, static_cast<char>('a' + i)) + "\r\n";
  EXPECT_EQ(ReadAll(dir, exact),
            (std::vector<std::string>{std::string(126, 'a'), std::string(126, 'b')}));
  // A CR at the end of one record and its LF at the start of the next.
  std::string split = std::string(127, 'c') + "\r\nd\r\n\x1a";
  EXPECT_EQ(ReadAll(dir, split), (std::vector<std::string>{std::string(127, 'c'), "d"}));
  // Line feeds only: long lines with the line feeds in them.
  std::string lf;
  for (int i = 0; i < 100; ++i) lf += "abcd\n";
  const auto lines = ReadAll(dir, lf);
  ASSERT_EQ(lines.size(), 2u);  // 255 + 245; the fill bytes end the second
  EXPECT_EQ(lines[0].size(), 255u);
}

TEST(TextFileTest, InputPastEndAndClosedFile) {
  ScratchDir dir;
  dir.Write("A.TXT", "x\r\n\x1a");
  TextFile f(dir.path());
  EXPECT_EQ(ErrorOf([&] { f.ReadTextLine(); }), kBadFileNumber);
  EXPECT_EQ(ErrorOf([&] { f.TextFileAtEnd(); }), kBadFileNumber);
  f.OpenTextFile("A.TXT");
  EXPECT_EQ(ErrorOf([&] { f.OpenTextFile("A.TXT"); }), kFileAlreadyOpen);
  EXPECT_EQ(f.ReadTextLine(), "x");
  EXPECT_EQ(ErrorOf([&] { f.ReadTextLine(); }), kInputPastEnd);
  f.CloseTextFile();
  f.CloseTextFile();        // closing twice is harmless
  f.OpenTextFile("a.txt");  // starts again at the first byte
  EXPECT_EQ(f.ReadTextLine(), "x");
}

TEST(TextFileTest, NamesAreLookedUpAs83WithoutRegardToCase) {
  ScratchDir dir;
  dir.Write("klawi.pic", "k\x1a");
  dir.Write("WITAM.PIC", "w\x1a");
  dir.Write("LONGNAME1.TXT", "no\x1a");
  dir.Write("ABCDEFGH.IJK", "11\x1a");
  dir.Write("NOEXT", "n\x1a");
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "SUB.TXT");
  // Links are followed wherever they lead (a course folder made with cp -rs); what they lead
  // to must be a file in the end.
  ScratchDir outside;
  outside.Write("secret", "outside\x1a");
  const std::filesystem::path here(dir.path());
  std::filesystem::create_symlink(std::filesystem::path(outside.path()) / "secret",
                                  here / "MENU.TXT");
  std::filesystem::create_symlink("klawi.pic", here / "LINK.PIC");
  std::filesystem::create_symlink("LINK.PIC", here / "LINK2.PIC");  // a link to a link
  std::filesystem::create_symlink(outside.path(), here / "DIRLINK.TXT");
  std::filesystem::create_symlink("gone.txt", here / "DANGLING.TXT");
  std::filesystem::create_symlink("/dev/null", here / "NULL.TXT");
  mkfifo((here / "PIPE.TXT").c_str(), 0600);
  std::filesystem::create_symlink("PIPE.TXT", here / "PIPELINK.TXT");
  struct Case {
    const char* name;
    int error;               // 0: opens
    const char* first = "";  // the first line, or the ending line of the error
  };
  const Case cases[] = {
      {"KLAWI.PIC", 0, "k"},
      {"klawi.pic", 0, "k"},
      {"witam.pic", 0, "w"},
      {"A:WITAM.PIC", 0, "w"},
      {"b:Witam.Pic", 0, "w"},
      {"ABCDEFGHIJK", 0, "11"},     // characters 9-11 are the extension
      {"ABCDEFGHIJKLMN", 0, "11"},  // from the 12th on ignored
      {"ABCDEFGH.IJKLM", 0, "11"},  // an extension is cut after 3
      {"noext", 0, "n"},
      {"menu.txt", 0, "outside"},
      {"LINK.PIC", 0, "k"},
      {"link2.pic", 0, "k"},
      {"LONGNAME1.TXT", kBadFileNumber, "Bad file number: LONGNAME1.TXT"},
      {".PIC", kBadFileNumber, "Bad file number: .PIC"},
      {"A\x01.TXT", kBadFileNumber, "Bad file number: A?.TXT"},
      {"MISSING.TXT", kFileNotFound, "File not found: MISSING.TXT"},
      {"sub.txt", kFileNotFound, "File not found: sub.txt (a folder, not a file)"},
      {"DIRLINK.TXT", kFileNotFound, "File not found: DIRLINK.TXT (a folder, not a file)"},
      {"DANGLING.TXT", kFileNotFound, "File not found: DANGLING.TXT (a link that leads nowhere)"},
      {"NULL.TXT", kFileNotFound, "File not found: NULL.TXT (a device, not a file)"},
      {"PIPE.TXT", kFileNotFound, "File not found: PIPE.TXT (a FIFO, not a file)"},
      {"pipelink.txt", kFileNotFound, "File not found: pipelink.txt (a FIFO, not a file)"},
      {"../klawi.pic", kBadFileNumber, "Bad file number: ../klawi.pic"},
      {"x/klawi.pic", kFileNotFound, "File not found: x/klawi.pic"},  // no paths
      {"C:KLAWI.PIC", kFileNotFound, "File not found: C:KLAWI.PIC"},  // only drives A and B
      {"", kFileNotFound, "File not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextFile f(dir.path());
    try {
      f.OpenTextFile(c.name);
      EXPECT_EQ(c.error, 0);
      if (c.error == 0) {
        EXPECT_EQ(f.ReadTextLine(), c.first);
      }
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code(), c.error);
      EXPECT_EQ(e.Line(), c.first);
    }
  }
}

// A regular file wins over a folder of the same 8.3 name, whatever their cases.
TEST(TextFileTest, AFileWinsOverAFolderOfTheSameName) {
  ScratchDir dir;
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "AAA.TXT");
  dir.Write("aaa.txt", "file\x1a");
  TextFile f(dir.path());
  f.OpenTextFile("AAA.TXT");
  EXPECT_EQ(f.ReadTextLine(), "file");
}

TEST(TextFileTest, ReadFaultIsDiskMediaError) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  ScratchDir dir;
  dir.Write("LOCKED.TXT", "x\x1a");
  chmod((dir.path() + "/LOCKED.TXT").c_str(), 0);
  TextFile f(dir.path());
  try {
    f.OpenTextFile("LOCKED.TXT");
    ADD_FAILURE();
  } catch (const RunTimeError& e) {
    // The code stays, and the system's reason says it is no damaged diskette.
    EXPECT_EQ(e.code(), kDiskMediaError);
    EXPECT_EQ(e.Line(), "Disk Media Error: LOCKED.TXT (Permission denied)");
  }
}

// The table itself, since the read fault above cannot be made as root (as in CI).
TEST(TextFileTest, ReadFaultCodes) {
  const std::pair<int, int> cases[] = {
      {EACCES, kDiskMediaError},  {EIO, kDiskMediaError},  {EISDIR, kDiskMediaError},
      {ENXIO, kDiskNotReady},     {ENODEV, kDiskNotReady}, {EAGAIN, kDiskNotReady},
#ifdef ENOMEDIUM
      {ENOMEDIUM, kDiskNotReady},
#endif
  };
  for (const auto& [err, code] : cases) EXPECT_EQ(ReadFaultCode(err), code) << err;
}

TEST(RunTimeErrorTest, Messages) {
  const std::pair<int, const char*> cases[] = {
      {5, "Illegal function call"}, {7, "Out of memory"},     {14, "Out of string space"},
      {52, "Bad file number"},      {53, "File not found"},   {55, "File already open"},
      {62, "Input past end"},       {71, "Disk not Ready"},   {72, "Disk Media Error"},
      {kBreak, "*Break"},           {99, "Unprintable error"}};
  for (const auto& [code, msg] : cases) EXPECT_EQ(ErrorMessage(code), msg) << code;
}

TEST(RunTimeErrorTest, TheEndingLineNamesTheFile) {
  ScratchDir dir;
  TextFile f(dir.path());
  try {
    f.OpenTextFile("TYTUL.PIC");
    ADD_FAILURE();
  } catch (const RunTimeError& e) {
    EXPECT_STREQ(e.what(), "File not found");
    EXPECT_EQ(e.Line(), "File not found: TYTUL.PIC");
  }
  const struct {
    RunTimeError error;
    const char* line;
  } cases[] = {
      {RunTimeError(kBadFileNumber, "A\x0c.TXT"), "Bad file number: A?.TXT"},
      {RunTimeError(kIllegalFunctionCall), "Illegal function call"},
      // A long name is cut; an empty one shows as such; the note follows in brackets.
      {RunTimeError(kBadFileNumber, std::string(300, 'X')),
       "Bad file number: XXXXXXXXXXXXXXXXXXXXX..."},
      {RunTimeError(kFileNotFound, "", "line 1 of I"), "File not found: \"\" (line 1 of I)"},
      {RunTimeError(kDiskMediaError, "LOCKED.TXT", "Permission denied").WithNote("line 3 of I"),
       "Disk Media Error: LOCKED.TXT (Permission denied; line 3 of I)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.Line(), c.line);
}

}  // namespace
}  // namespace kavelo
