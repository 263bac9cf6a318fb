// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cp437conv/convert.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace kavelo::tools {
namespace {

TEST(Cp437Conv, LinesBecomeCp437WithCrLfAndAFinalCtrlZ) {
  struct Case {
    std::string source, bytes;
  } cases[] = {
      {"", "\x1a"},
      {"ab\n", "ab\r\n\x1a"},
      {"ab\r\ncd\n", "ab\r\ncd\r\n\x1a"},
      {"last line without end", "last line without end\r\n\x1a"},
      {"\n\n", "\r\n\r\n\x1a"},
      {"═║╔█▄▀░■\n", "\xcd\xba\xc9\xdb\xdc\xdf\xb0\xfe\r\n\x1a"},
      {"☺►◄↑↓←⌂\n", "\x01\x10\x11\x18\x19\x1b\x7f\r\n\x1a"},  // pictures' small glyphs
  };
  for (const auto& c : cases) {
    const ConvertResult r = ConvertToCp437(c.source);
    EXPECT_TRUE(r.errors.empty()) << c.source;
    EXPECT_EQ(r.bytes, c.bytes) << c.source;
  }
}

TEST(Cp437Conv, CharactersTheCourseCannotCarryFailWithTheirLine) {
  struct Case {
    std::string source, error;
  } cases[] = {
      {"ok\nza\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\n", "2: character U+017C"},  // Polish letters
      {"x\x1ay\n", "1: control character U+001A"},
      {"a\tb\n", "1: control character U+0009"},
      {"\n\nlone\rcr\n", "3: control character U+000D"},
      {"→\n", "1: character U+2192 '→' is CP437 code 26, the end-of-text mark"},
      {"♪\n", "1: character U+266A '♪' is CP437 code 13"},
      {"a\xff\n", "1: malformed UTF-8"},
      {"\xef\xbb\xbftext\n", "1: character U+FEFF"},
  };
  for (const auto& c : cases) {
    const ConvertResult r = ConvertToCp437(c.source);
    ASSERT_EQ(r.errors.size(), 1u) << c.source;
    EXPECT_EQ(r.errors[0].rfind(c.error, 0), 0u) << r.errors[0];
  }
}

TEST(Cp437Conv, OnlyDosNamesAreNamesOnTheDisk) {
  for (const char* good : {"I", "TYTUL.TXT", "ibmpcxt.pic", "KAVELO.PIC", "SCHEMAT1.PIC", "A.B"}) {
    EXPECT_FALSE(BadDiskName(good)) << good;
  }
  for (const char* bad :
       {"", ".TXT", "TOOLONGNAME.TXT", "NAME.TEXT", "A.B.C", "MY FILE", "X.", "ROZDZ1.TXT~"}) {
    EXPECT_TRUE(BadDiskName(bad)) << bad;
  }
}

// The tool itself: a folder given as a source is refused with its name, like a bad name,
// and nothing is written.
TEST(Cp437Conv, ASourceThatIsAFolderIsRefusedWithItsName) {
  const auto dir = std::filesystem::temp_directory_path() / "cp437conv-source-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "SUB.TXT");
  std::ofstream(dir / "A.TXT") << "tekst\n";
  const std::string cmd = std::string(KAVELO_CP437CONV) + " " + (dir / "out").string() + " " +
                          (dir / "A.TXT").string() + " " + (dir / "SUB.TXT").string() + " 2>&1";
  std::string said;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) said += buf;
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(said, (dir / "SUB.TXT").string() + ": cannot read: is a folder, not a file\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "A.TXT"));
  std::string text;
  EXPECT_TRUE(ReadSource((dir / "NONE.TXT").string(), text));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kavelo::tools
