// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The font converter on small fonts written by the test: glyphs are taken by the character
// they show, not by their place, and a font that lacks a PC character fails the build.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "console/cp437.h"

namespace {

namespace fs = std::filesystem;

class PsfFontTest : public ::testing::Test {
 protected:
  // A PSF1 font of 256 glyphs, each 16 rows of its own number, whose Unicode table puts the
  // glyph for PC code c at place 255 - c; `without` names a code whose character is left out.
  void WriteFont(int without = -1) {
    std::string d = {'\x36', '\x04', '\x02', '\x10'};
    for (int g = 0; g < 256; ++g) d += std::string(16, static_cast<char>(g));
    for (int g = 0; g < 256; ++g) {
      const int code = 255 - g;
      if (code != without) {
        const char32_t u = kavelo::cp437::ToUnicode(static_cast<std::uint8_t>(code));
        d += static_cast<char>(u & 0xFF);
        d += static_cast<char>(u >> 8);
      }
      d += "\xFF\xFF";
    }
    std::ofstream(font_, std::ios::binary) << d;
  }

  int Convert() {
    const std::string cmd = std::string(KAVELO_PSF_FONT) + " " + font_.string() + " " +
                            out_.string() + " 2>" + err_.string();
    return std::system(cmd.c_str());
  }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kavelo_psf_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
    font_ = dir_ / "font.psf";
    out_ = dir_ / "font.cc";
    err_ = dir_ / "err.txt";
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_, font_, out_, err_;
};

TEST_F(PsfFontTest, EachCodeGetsTheGlyphOfItsCharacter) {
  WriteFont();
  ASSERT_EQ(Convert(), 0) << Read(err_);
  const std::string cc = Read(out_);
  // Code 65 ('A') is glyph 190, code 219 (the full block) glyph 36; code 0 is always blank.
  const auto row = [&](int code) {
    std::size_t at = cc.find("{{", cc.find("{{") + 2);  // past the table's own brace
    for (int i = 0; i < code && at != std::string::npos; ++i) at = cc.find("{{", at + 2);
    return cc.substr(at, cc.find("}}", at) - at);
  };
  EXPECT_EQ(row(65).substr(0, 12), "{{0xBE, 0xBE");
  EXPECT_EQ(row(219).substr(0, 12), "{{0x24, 0x24");
  EXPECT_EQ(row(0).substr(0, 12), "{{0x00, 0x00");
}

TEST_F(PsfFontTest, AFontWithoutAPcCharacterFailsNamingIt) {
  WriteFont(16);  // the right-pointing triangle
  EXPECT_NE(Convert(), 0);
  EXPECT_NE(Read(err_).find("no glyph for code 16 (U+25BA)"), std::string::npos) << Read(err_);
}

TEST_F(PsfFontTest, SomethingElseIsNoFont) {
  std::ofstream(font_, std::ios::binary) << "not a font";
  EXPECT_NE(Convert(), 0);
  EXPECT_NE(Read(err_).find("not a PSF console font"), std::string::npos) << Read(err_);
}

}  // namespace
