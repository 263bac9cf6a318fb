// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A tutor on a headless PC over a scratch folder, and a small course written into it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "course/shell/tutor.h"
#include "tests/support/harness.h"
#include "tests/support/tutor_fixture.h"

namespace kavelo::testing {

// CP437 bytes of a text written with the glyphs, e.g. Cp(U"╔═╗").
inline std::string Cp(std::u32string_view glyphs) {
  std::string s;
  for (char32_t g : glyphs) s += static_cast<char>(cp437::FromUnicode(g).value_or('?'));
  return s;
}

inline std::string Ch(int code) {
  return std::string(1, static_cast<char>(code));
}

inline std::vector<std::string> Numbered(const std::string& stem, int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back(stem + " " + std::to_string(i));
  return v;
}

constexpr std::string_view kPrompt = "F1 lekcje  F2 rozdzialy  F3 menu  F4 koniec";

inline std::vector<std::string> FixtureIndex() {
  std::vector<std::string> index;
  index.reserve(kIndexEntries);
  for (int i = 0; i < kIndexEntries; ++i) index.push_back("wpis " + std::to_string(i));
  index[entry::kTitleTexts] = "tytul.txt";
  index[entry::kTitlePrompt] = kPrompt;
  index[entry::kMainMenu] = "MENU.TXT";
  index[entry::kFarewellFirst] = "KONIEC1.TXT";
  index[entry::kFarewellSecond] = "KONIEC2.TXT";
  index[entry::kTitlePicture] = "TYTUL.PIC";
  return index;
}

// The files the title screen, the menu and the farewell screen read.
inline void WriteCourse(const ScratchDir& dir,
                        const std::vector<std::string>& index = FixtureIndex()) {
  dir.Write("I", DiskFile(index));
  dir.Write("TYTUL.TXT", DiskFile(Numbered("tytul", 9)));
  dir.Write("MENU.TXT", DiskFile(Numbered("menu", 20)));
  dir.Write("KONIEC1.TXT", DiskFile(Numbered("koniec1", 12)));
  dir.Write("KONIEC2.TXT", DiskFile(Numbered("koniec2", 7)));
  dir.Write("TYTUL.PIC", DiskFile(Numbered("obraz", 12)));
}

class ShellTest : protected ScratchFolder, public TutorFixture {
 protected:
  ShellTest() : TutorFixture(dir.path()) {}
};

}  // namespace kavelo::testing
