// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "intro/intro.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/run_time_error.h"
#include "tests/support/harness.h"
#include "tests/support/shipped_course.h"

namespace kavelo {
namespace {

using testing::CopyShippedIntro;
using testing::DiskFile;
using testing::FileLines;
using testing::ScratchDir;
using testing::ScreenRow;
using testing::TestPc;

constexpr Nanos kMs = kMillisecond;
// Long after the computer scene (about ten seconds) has ended.
constexpr Nanos kAfterScene1 = 20 * kSecond;

class RecordingStarter final : public ProgramStarter {
 public:
  void ReplaceProgram(const std::string& p, const std::vector<std::string>& a) override {
    path = p;
    args = a;
  }
  std::optional<std::string> path;
  std::vector<std::string> args;
};

std::string WelcomeLine(int n) {
  return "Powitanie, linia " + std::to_string(n);
}

// A folder with every intro file; each picture line is made of one letter so that every
// cell tells which line put it there.
class IntroTest : public ::testing::Test {
 protected:
  IntroTest() : t(dir.path()) {
    WriteRepeated("ibmpcxt.pic", 17, [](int i) { return std::string(66, char('A' + i - 1)); });
    WriteRepeated("klawi.pic", 8,
                  [](int i) { return std::string(i <= 6 ? 69 : 68, char('a' + i - 1)); });
    WriteRepeated("inco.pic", 18, [](int k) { return std::string(k, char('a' + k - 1)); });
    WriteRepeated("WITAM.PIC", 7, [](int i) { return "Witam " + std::to_string(i); });
    WriteRepeated("komputer.PIC", 4, [](int i) { return "Komputer " + std::to_string(i); });
    WriteRepeated("pandos.PIC", 13, [](int i) { return "Pan " + std::to_string(i); });
    WriteRepeated("witamcie.txt", 32, WelcomeLine);
    dir.WriteLines("kavelo.pic", {"the tutor"});
  }

  template <typename F>
  void WriteRepeated(const std::string& name, int count, F line) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(line(i));
    dir.Write(name, DiskFile(lines));
  }

  // Runs the sequence until it hands over, the key script runs out, or an error stops it.
  void Run(std::vector<std::string> options = {}) {
    Intro in(t.pc, starter, std::move(options));
    try {
      RunIntro(in);
    } catch (const IntroHandedOver&) {
      handedOver = true;
    } catch (const ScriptEnded&) {
      scriptEnded = true;
    } catch (const RunTimeError& e) {
      error = e.code();
    }
  }

  // The screens shown while a welcome page waited for its key (the frame still in place: the
  // hand-over's new line on row 25 scrolls it).
  std::vector<Screen> PageWaits() const {
    std::vector<Screen> waits;
    for (const auto& s : t.frontend.Frames()) {
      if (ScreenRow(s, 25, 28, 54) == kWaitPrompt && s.at(1, 2).ch == 201) waits.push_back(s);
    }
    return waits;
  }

  std::vector<ToneEntry> Clicks() const {
    return Entries([](int f) { return f == 97; });
  }
  std::vector<ToneEntry> Tune() const {
    return Entries([](int f) { return f != 97; });
  }
  template <typename F>
  std::vector<ToneEntry> Entries(F keep) const {
    std::vector<ToneEntry> v;
    for (const auto& e : t.speaker.entries)
      if (keep(e.frequency)) v.push_back(e);
    return v;
  }

  ScratchDir dir;
  TestPc t;
  RecordingStarter starter;
  bool handedOver = false;
  bool scriptEnded = false;
  std::optional<int> error;
};

// Lines 1-8 of a page in rows 17-24, columns 19-78, every cell in the page's colour.
void ExpectPage(const Screen& s, const std::vector<std::string>& lines, int colour,
                const std::string& what) {
  for (int i = 0; i < 8; ++i) {
    std::string want = lines[i].substr(0, 60);
    want.resize(60, ' ');
    EXPECT_EQ(ScreenRow(s, 17 + i, 19, 78), want) << what << ", line " << i + 1;
    for (int c = 19; c <= 78; ++c)
      ASSERT_EQ(s.at(17 + i, c).attr, colour) << what << " row " << 17 + i << " col " << c;
  }
}

std::vector<std::string> PageOf(int page) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 8; ++i) lines.push_back(WelcomeLine(8 * (page - 1) + i));
  return lines;
}

// The computer scene as it stands when the welcome screen is about to be drawn: the missing
// title picture stops the run right there.
TEST_F(IntroTest, ComputerSceneBeforeTheWelcomeScreen) {
  std::filesystem::remove(std::filesystem::path(dir.path()) / "WITAM.PIC");
  Run();
  ASSERT_EQ(error, kFileNotFound);

  Screen want;
  for (auto& c : want.cells) c = Cell{32, 7};
  for (int c = 1; c <= 80; ++c) want.at(25, c) = Cell{0, 7};  // as the clearing left row 25
  for (int row = 1; row <= 17; ++row)
    for (int c = 15; c <= 80; ++c) want.at(row, c) = Cell{std::uint8_t('A' + row - 1), 7};
  for (int row = 18; row <= 25; ++row)
    for (int c = 12; c <= (row <= 23 ? 80 : 79); ++c)
      want.at(row, c) = Cell{std::uint8_t('a' + row - 18), 0x70};
  want.at(7, 70) = want.at(8, 70) = Cell{'/', 4};
  want.at(9, 70) = Cell{'/', 7};
  want.at(7, 71) = want.at(9, 71) = Cell{179, 7};
  for (int c = 72; c <= 80; ++c) {
    want.at(7, c) = Cell{32, 6};  // wiped by the blank in front of the sliding shape
    want.at(9, c) = Cell{32, 7};
  }
  want.at(16, 38) = Cell{248, 7};
  // Lines 13-18 of the window text, black on green, on the window's black.
  for (int row = 3; row <= 8; ++row) {
    const int k = row + 10;
    for (int c = 27; c <= 47; ++c)
      want.at(row, c) = c - 27 < k ? Cell{std::uint8_t('a' + k - 1), 0x20} : Cell{32, 0};
  }
  const Screen& got = t.con().screen();
  for (int row = 1; row <= 25; ++row)
    for (int c = 1; c <= 80; ++c)
      EXPECT_EQ(got.at(row, c), want.at(row, c)) << "row " << row << " col " << c;
  EXPECT_FALSE(got.cursorVisible);

  // The pauses (9870 units) and the 160 clicks with their counts pace the scene.
  EXPECT_GE(t.clock.Now(), 10270 * kMs);
  EXPECT_LT(t.clock.Now(), 11000 * kMs);
  EXPECT_EQ(Clicks().size(), 160u);
}

// The start discards every key typed before it, beyond the buffer's 15 too: an Esc among them
// does not skip the sequence.
TEST_F(IntroTest, KeysTypedBeforeTheStartAreDiscarded) {
  t.frontend.TypeAhead(std::string(29, 'x') + "\x1b");
  Run();
  EXPECT_FALSE(handedOver);
  EXPECT_TRUE(scriptEnded);
  EXPECT_EQ(PageWaits().size(), 1u);  // the first welcome page waits for its key
}

TEST_F(IntroTest, EscDuringTheSecondClicksHandsOverAtOnce) {
  Run();  // a first run to learn when the clicks of the second burst sound
  ASSERT_TRUE(scriptEnded);
  ASSERT_EQ(Clicks().size(), 160u);
  const Nanos escAt = Clicks()[100].start;

  TestPc second(dir.path());
  second.frontend.KeyAt(escAt, std::string(1, kKeyEsc));
  RecordingStarter starter2;
  Intro in(second.pc, starter2, {"--mute"});
  EXPECT_THROW(RunIntro(in), IntroHandedOver);

  ASSERT_TRUE(starter2.path.has_value());
  EXPECT_EQ(std::filesystem::path(*starter2.path).filename(), "kavelo.pic");
  EXPECT_EQ(starter2.args, std::vector<std::string>{"--mute"});
  EXPECT_TRUE(second.frontend.Released());
  int clicks = 0;
  for (const auto& e : second.speaker.entries) {
    EXPECT_EQ(e.frequency, 97) << "the tune never starts";
    ++clicks;
  }
  EXPECT_GE(clicks, 100);
  EXPECT_LE(clicks, 101);
  for (const auto& s : second.frontend.Frames()) EXPECT_NE(s.at(3, 1).ch, 201) << "no scene 2";
  EXPECT_EQ(second.con().CharAt(16, 38), '*');  // the lamp was still lit
  EXPECT_FALSE(second.pc.file.IsOpen());
}

TEST_F(IntroTest, F10OnPageThreeShowsPageTwoAgain) {
  t.frontend.KeyAt(kAfterScene1, "a");
  t.frontend.KeyAt(kAfterScene1 + kSecond, ExtendedKey(kScanF1));  // any key ends a page
  t.frontend.KeyAt(kAfterScene1 + 2 * kSecond, ExtendedKey(kScanF10));
  t.frontend.KeyAt(kAfterScene1 + 3 * kSecond, "b");
  t.frontend.KeyAt(kAfterScene1 + 4 * kSecond, "c");
  t.frontend.KeyAt(kAfterScene1 + 5 * kSecond, "d");
  Run();
  ASSERT_TRUE(handedOver);

  const auto waits = PageWaits();
  const int shown[] = {1, 2, 3, 2, 3, 4};
  ASSERT_EQ(waits.size(), std::size(shown));
  for (std::size_t n = 0; n < waits.size(); ++n)
    ExpectPage(waits[n], PageOf(shown[n]), 11 + shown[n], "wait " + std::to_string(n + 1));
  EXPECT_EQ(waits[3].at(24, 19).attr, 13);  // page 2 again, light magenta
}

// Page 1 shown again looks as before, so only the pages after it tell.
TEST_F(IntroTest, F10OnPagesOneAndTwoShowsPageOne) {
  t.frontend.KeyAt(kAfterScene1, ExtendedKey(kScanF10));
  t.frontend.KeyAt(kAfterScene1 + kSecond, "a");
  t.frontend.KeyAt(kAfterScene1 + 2 * kSecond, ExtendedKey(kScanF10));
  t.frontend.KeyAt(kAfterScene1 + 3 * kSecond, "b");
  Run();
  ASSERT_TRUE(scriptEnded);
  const auto waits = PageWaits();
  const int shown[] = {1, 2, 1, 2};
  ASSERT_EQ(waits.size(), std::size(shown));
  for (std::size_t n = 0; n < waits.size(); ++n)
    ExpectPage(waits[n], PageOf(shown[n]), 11 + shown[n], "wait " + std::to_string(n + 1));
}

// Short files repeat their last line; each page line is cut or padded to 60 columns.
TEST_F(IntroTest, ShortWelcomeTextRepeatsItsLastLine) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 20; ++i) lines.push_back(WelcomeLine(i));
  lines[0] = std::string(55, 'x') + "12345" + std::string(10, 'y');  // 70 characters
  lines[1] = "0123456789";
  dir.Write("witamcie.txt", DiskFile(lines));
  for (int k = 0; k < 3; ++k) t.frontend.KeyAt(kAfterScene1 + k * kSecond, " ");
  Run();
  ASSERT_TRUE(scriptEnded);

  const auto waits = PageWaits();
  ASSERT_EQ(waits.size(), 4u);
  ExpectPage(waits[0], {lines.begin(), lines.begin() + 8}, 12, "page 1");
  EXPECT_EQ(ScreenRow(waits[0], 17, 74, 78), "12345");
  const std::string& last = lines[19];
  ExpectPage(waits[2], {lines[16], lines[17], lines[18], last, last, last, last, last}, 14,
             "page 3");
  ExpectPage(waits[3], std::vector<std::string>(8, last), 15, "page 4");
}

TEST_F(IntroTest, TuneIsQueuedOnceAndPlaysOnUntilTheHandOver) {
  const Nanos escAt = 12 * kSecond;  // the first page waits; the tune still sounds
  t.frontend.KeyAt(escAt, std::string(1, kKeyEsc));
  Run();
  ASSERT_TRUE(handedOver);
  EXPECT_EQ(PageWaits().size(), 1u);

  const auto tune = Tune();
  ASSERT_EQ(tune.size(), 177u);
  int tones = 0, units = 0;
  for (const auto& e : tune) {
    tones += e.frequency != 0;
    units += e.units;
  }
  EXPECT_EQ(tones, 85);
  EXPECT_EQ(units, 8655);
  // Queued in one go, right after the last click: the program went on at once.
  EXPECT_GT(tune.front().start, Clicks().back().start);
  EXPECT_LT(tune.front().start, Clicks().back().start + 10 * kMs);
  const Nanos tuneEnd = tune.back().start + UnitsToNanos(tune.back().units);
  EXPECT_GT(tuneEnd, escAt);
  ASSERT_FALSE(t.speaker.silences.empty());
  EXPECT_EQ(t.speaker.silences.back(), escAt);  // the hand-over stops it
}

TEST_F(IntroTest, MissingTutorProgramIsFileNotFound) {
  std::filesystem::remove(std::filesystem::path(dir.path()) / "kavelo.pic");
  t.frontend.KeyAt(kAfterScene1, std::string(1, kKeyEsc));
  const int status = t.pc.Run([&] {
    Intro in(t.pc, starter);
    RunIntro(in);
  });
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(starter.path.has_value());
  bool shown = false;
  for (int row = 1; row <= 24; ++row) shown |= t.Row(row).starts_with("File not found");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(t.frontend.Released());
}

// The shipped files played through: nothing in them moves the screen (a character in column
// 80 of rows 24 and 25 would scroll it) and every page shows in the intact frame.
TEST(IntroShippedFiles, PlayThroughToTheHandOver) {
  ScratchDir dir;
  CopyShippedIntro(dir);
  dir.WriteLines("KAVELO.PIC", {"the tutor"});
  const auto computer = FileLines(dir.path(), "ibmpcxt.pic");
  const auto keyboard = FileLines(dir.path(), "klawi.pic");
  ASSERT_EQ(computer.size(), 17u);
  ASSERT_EQ(keyboard.size(), 8u);

  TestPc t(dir.path());
  for (int k = 0; k < 4; ++k) t.frontend.KeyAt(kAfterScene1 + k * kSecond, "x");
  RecordingStarter starter;
  Intro in(t.pc, starter);
  EXPECT_THROW(RunIntro(in), IntroHandedOver);

  const auto& frames = t.frontend.Frames();
  std::size_t welcome = 0;
  while (welcome < frames.size() && frames[welcome].at(3, 1).ch != 201) ++welcome;
  ASSERT_TRUE(welcome > 0 && welcome < frames.size());
  const Screen& scene1 = frames[welcome - 1];
  EXPECT_EQ(ScreenRow(scene1, 1, 15, 14 + int(computer[0].size())), computer[0]);
  EXPECT_EQ(ScreenRow(scene1, 17, 15, 14 + int(computer[16].size())), computer[16]);
  EXPECT_EQ(ScreenRow(scene1, 18, 12, 11 + int(keyboard[0].size())), keyboard[0]);
  EXPECT_EQ(ScreenRow(scene1, 25, 12, 11 + int(keyboard[7].size())), keyboard[7]);

  int pages = 0;
  for (std::size_t n = welcome; n < frames.size(); ++n) {
    const Screen& s = frames[n];
    if (ScreenRow(s, 25, 28, 54) != kWaitPrompt) continue;
    if (s.at(1, 2).ch != 201) continue;  // the hand-over's new line on row 25 scrolled it
    ++pages;
    EXPECT_EQ(ScreenRow(s, 1, 1, 3), std::string(" \xc9\xcd")) << "page " << pages;
    EXPECT_EQ(s.at(3, 1).ch, 201);
    EXPECT_EQ(s.at(23, 80).ch, 188);
    EXPECT_EQ(ScreenRow(s, 25, 2, 3), "\xc8\xcd");
    EXPECT_EQ(s.at(25, 79).ch, 188);
    EXPECT_EQ(s.at(24, 19).attr, 11 + pages);
  }
  EXPECT_EQ(pages, 4);
}

}  // namespace
}  // namespace kavelo
