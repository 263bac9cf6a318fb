// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/exercise/exercise_v.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "console/keys.h"
#include "course/activities.h"
#include "tests/support/harness.h"

namespace kavelo::testing {
namespace {

constexpr char kWall = '\xb2', kLightWall = '\xb0', kBlock = '\xdb';

// An exercise file: an open playfield unless a test puts walls or objects in it.
struct GameFile {
  std::string object = std::string(5, kBlock) + '\xdc';
  std::array<int, 12> columns = {40, 55, 40, 55, 40, 55, 40, 55, 40, 55, 40, 55};
  std::array<std::string, 25> rows{};
  std::string Bytes() const {
    std::vector<std::string> lines = {object};
    for (int c : columns) lines.push_back(" " + std::to_string(c));
    lines.insert(lines.end(), rows.begin(), rows.end());
    for (int i = 1; i <= 5; ++i) lines.push_back("instrukcja " + std::to_string(i));
    for (const char* l : {"META!", "ponizej 100", "od 100 do 199", "200 i wiecej", "wiersz 48",
                          "wiersz 49", "Y albo N"}) {
      lines.emplace_back(l);
    }
    return DiskFile(lines);
  }
  void Put(int row, int col, char ch) {
    std::string& r = rows[static_cast<std::size_t>(row - 1)];
    if (static_cast<int>(r.size()) < col) r.resize(col, ' ');
    r[static_cast<std::size_t>(col - 1)] = ch;
  }
};

class ExerciseVTest : public ::testing::Test {
 protected:
  ExerciseVTest() {
    pc.con().SetTextMode();
    t.st.LessonIndex[entry::kGameData] = "GRA.DAT";
  }
  void Play(const GameFile& g) {
    dir.Write("GRA.DAT", g.Bytes());
    ExerciseV(t);
    EXPECT_TRUE(pc.frontend.ScriptDone());
  }
  void Keys(std::string_view chars) { pc.frontend.Type(chars); }
  void Keys(int n, std::string_view key) {
    for (int i = 0; i < n; ++i) pc.frontend.Key(std::string(key));
  }
  std::string Row(int row, int from, int to) const { return pc.Row(row, from, to); }
  int Char(int row, int col) { return pc.con().CharAt(row, col); }
  int Attr(int row, int col) { return pc.con().AttrAt(row, col); }
  std::vector<int> Frequencies() const {
    std::vector<int> f;
    for (const auto& e : pc.speaker.entries) f.push_back(e.frequency);
    return f;
  }
  const ExerciseState& x() const { return t.st.exercise; }

  ScratchDir dir;
  TestPc pc{dir.path()};
  Tutor t{pc.pc, CourseActivities()};
};

struct MoveCase {
  const char* name;
  std::string key;
  int row, col;  // where the marker ends
};
// The case's name where a test prints its parameter (the ctest list, a failure).
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

class MoveTest : public ExerciseVTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, KeysAndWhereTheyMove) {
  const MoveCase& c = GetParam();
  pc.frontend.Key(c.key);
  Keys(" ");
  Play(GameFile{});
  EXPECT_EQ(x().MarkerRow, c.row);
  EXPECT_EQ(x().MarkerColumn, c.col);
  const bool moved = c.row != 18 || c.col != 27;
  EXPECT_EQ(x().MoveCount, moved ? 1 : 0);
  EXPECT_EQ(Char(c.row, c.col), '*');
  if (moved) {
    EXPECT_EQ(Char(18, 27), ' ');
  }
  EXPECT_EQ(t.st.Backdrop, kExerciseBackdrop);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MoveTest,
    ::testing::Values(
        MoveCase{"UpArrow", ExtendedKey(kScanUp), 17, 27}, MoveCase{"H", "H", 17, 27},
        MoveCase{"Eight", "8", 17, 27}, MoveCase{"DownArrow", ExtendedKey(kScanDown), 19, 27},
        MoveCase{"P", "P", 19, 27}, MoveCase{"Two", "2", 19, 27},
        MoveCase{"RightArrow", ExtendedKey(kScanRight), 18, 29}, MoveCase{"M", "M", 18, 29},
        MoveCase{"Six", "6", 18, 29}, MoveCase{"LeftArrow", ExtendedKey(kScanLeft), 18, 25},
        MoveCase{"K", "K", 18, 25}, MoveCase{"Four", "4", 18, 25}, MoveCase{"SmallH", "h", 18, 27},
        MoveCase{"SmallK", "k", 18, 27}, MoveCase{"Home", ExtendedKey(kScanHome), 18, 27},
        MoveCase{"End", ExtendedKey(kScanEnd), 18, 27},
        MoveCase{"F1", ExtendedKey(kScanF1), 18, 27}, MoveCase{"Esc", "\x1b", 18, 27},
        MoveCase{"F10", ExtendedKey(kScanF10), 18, 27}),
    [](const ::testing::TestParamInfo<MoveCase>& p) { return std::string(p.param.name); });

TEST_F(ExerciseVTest, AWallCountsABumpAndSendsTheMarkerBack) {
  GameFile g;
  g.Put(18, 29, kWall);
  g.Put(17, 27, kLightWall);
  pc.frontend.Extended(kScanRight);
  pc.frontend.Extended(kScanUp);
  Keys(" ");
  Play(g);
  EXPECT_EQ(x().MarkerRow, 18);
  EXPECT_EQ(x().MarkerColumn, 27);
  EXPECT_EQ(x().BumpCount, 2);
  EXPECT_EQ(Row(8, 70, 72), " 2 ");
  // The score is worked out before each step: the second one does not count its own bump.
  EXPECT_EQ(Row(8, 5, 7), " 3 ");
  EXPECT_EQ(Char(18, 29), 178);
  EXPECT_EQ(Attr(18, 29), 2);
  EXPECT_EQ(Char(17, 27), 176);
  EXPECT_EQ(Char(18, 27), '*');
  EXPECT_EQ(Attr(18, 27), 14);
  // Two clicks for each step (there and back), then the low tone of a finished step.
  EXPECT_EQ(Frequencies(), (std::vector<int>{2500, 2500, 80, 2500, 2500, 80}));
}

std::vector<int> CrashSound() {
  std::vector<int> f;
  for (int hz = 3000; hz >= 100; hz -= 100) {
    f.push_back(hz);
    f.push_back(40);
  }
  return f;
}

TEST_F(ExerciseVTest, SteppingOntoAnObjectCrashes) {
  GameFile g;
  g.Put(17, 27, kBlock);
  pc.frontend.Extended(kScanUp);
  Keys(" ");
  Play(g);
  std::vector<int> want = {2500};
  for (int f : CrashSound()) want.push_back(f);
  EXPECT_EQ(Frequencies(), want);
  EXPECT_EQ(x().MarkerRow, 18);
  EXPECT_EQ(x().MoveCount, 1);
  EXPECT_EQ(Char(17, 27), 219);
  EXPECT_EQ(Char(18, 27), '*');
}

TEST_F(ExerciseVTest, AnObjectRunningOverTheMarkerCrashesAndTheCountsGoOn) {
  // Lane 10 (row 13, to the right, one step in three ticks) from column 14: its text
  // reaches column 27 on tick 24, when it is drawn from column 21.
  GameFile g;
  g.columns[10] = 14;
  Keys(5, ExtendedKey(kScanUp));
  Keys(25, "x");
  Keys(" ");
  Play(g);
  EXPECT_EQ(Frequencies().size(), 5 * 2 + CrashSound().size());  // five steps, one crash
  EXPECT_EQ(x().MarkerRow, 18);
  EXPECT_EQ(Char(18, 27), '*');
  EXPECT_EQ(Char(13, 27), 219);  // the object, where the marker was
  EXPECT_EQ(x().MoveCount, 5);
  // The tick of the crash reads its key as any other: the space bar on tick 31.
  EXPECT_EQ(x().TickCount, 31);
}

TEST_F(ExerciseVTest, AMarkerRunOverOnEveryTickCanStillLeave) {
  // The form feed of the object clears the screen on every tick, so every tick crashes.
  GameFile g;
  g.object = "\xfe\xfe\x0c\xfe";
  pc.frontend.TypeAhead(" ");
  pc.frontend.SetRunOnLimit(60 * kSecond);
  Play(g);
  EXPECT_EQ(x().TickCount, 1);
}

TEST_F(ExerciseVTest, AHeldKeyQueuesNoMoreThanTheNextMove) {
  // A wall to the left: every press is a bump of two clicks and the low tone, about 65 ms,
  // while the terminal repeats the held key every 33 ms for a second.
  GameFile g;
  g.Put(18, 25, kWall);
  const Nanos repeat = 33 * kMillisecond;
  const int presses = 30;
  for (int i = 0; i < presses; ++i) pc.frontend.KeyAt(i * repeat, "4");
  const Nanos released = (presses - 1) * repeat;
  pc.frontend.KeyAt(released + 2 * kSecond, " ");
  Play(g);
  // The move under way when the key is let go and the one queued behind it: the low tone of
  // the last one starts about two moves (130 ms) after the release, not most of a second.
  Nanos lastMove = 0;
  for (const auto& e : pc.speaker.entries) {
    if (e.frequency == 80) lastMove = e.start;
  }
  EXPECT_LE(lastMove, released + 200 * kMillisecond);
  // The game keeps its pace: a move for every 65 ms or so of the hold.
  EXPECT_GE(x().BumpCount, 13);
}

// Presses of a key are not its auto-repeat: five that wait together (typed while the game
// sounded a move, a burst over a link) each move the marker.
TEST_F(ExerciseVTest, SeparatePressesEachMoveEvenWhenTheyWaitTogether) {
  for (int i = 0; i < 5; ++i) pc.frontend.KeyAhead(ExtendedKey(kScanRight));
  pc.frontend.KeyAt(3 * kSecond, " ");
  Play(GameFile{});
  EXPECT_EQ(x().MoveCount, 5);
  EXPECT_EQ(x().MarkerColumn, 37);
}

struct RemarkCase {
  const char* name;
  int fillers;  // ticks without a move before the 16 moves to the goal
  int score;
  const char* remark;
};
void PrintTo(const RemarkCase& c, std::ostream* os) {
  *os << c.name;
}

class RemarkTest : public ExerciseVTest, public ::testing::WithParamInterface<RemarkCase> {};

// Left of the road (column 17) no object passes: five steps left, eleven up to row 7.
TEST_P(RemarkTest, TheScoreChoosesTheRemark) {
  const RemarkCase& c = GetParam();
  Keys(c.fillers, "x");
  Keys(5, "4");
  Keys(11, "8");
  Keys("n");
  Play(GameFile{});
  EXPECT_EQ(x().Score, c.score);
  EXPECT_EQ(x().MarkerRow, 7);
  EXPECT_EQ(Row(20, 4, 8), "META!");
  const std::string remark = c.remark;
  EXPECT_EQ(Row(21, 4, 3 + static_cast<int>(remark.size())), remark);
  EXPECT_EQ(Row(22, 4, 12), "wiersz 48");
  EXPECT_EQ(Row(24, 4, 11), "Y albo N");
  EXPECT_EQ(pc.speaker.entries.back().frequency, 2000);
}

INSTANTIATE_TEST_SUITE_P(Bounds, RemarkTest,
                         ::testing::Values(RemarkCase{"Score99", 814, 99, "ponizej 100"},
                                           RemarkCase{"Score100", 824, 100, "od 100 do 199"},
                                           RemarkCase{"Score199", 1814, 199, "od 100 do 199"},
                                           RemarkCase{"Score200", 1824, 200, "200 i wiecej"}),
                         [](const ::testing::TestParamInfo<RemarkCase>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(ExerciseVTest, AGoalCellFromTheBarUpIsNoGoal) {
  GameFile g;
  g.Put(7, 17, '|');
  Keys(5, "4");
  Keys(11, "8");  // onto the bar: play goes on
  Keys(" ");
  Play(g);
  EXPECT_EQ(x().MarkerRow, 7);
  EXPECT_EQ(x().MoveCount, 16);
}

TEST_F(ExerciseVTest, YPlaysAgainFromTheFileWhileLanePhaseGoesOn) {
  Keys(5, "4");
  Keys(11, "8");
  Keys("x\x1bY");  // other keys, Esc included, are ignored after the goal
  Keys(" ");
  Play(GameFile{});
  EXPECT_EQ(Row(20, 4, 15), "instrukcja 1");
  EXPECT_EQ(x().MoveCount, 0);
  EXPECT_EQ(x().TickCount, 1);
  EXPECT_EQ(x().MarkerRow, 18);
  // 16 ticks, then one: the phase counts all 17.
  EXPECT_EQ(x().LanePhase, 17 % 3);
}

TEST_F(ExerciseVTest, OnlyTheSpaceBarLeavesDuringPlay) {
  t.st.StepNumber = 5;
  pc.frontend.Key("\x1b");
  pc.frontend.Extended(kScanF10);
  Keys(" ");
  Play(GameFile{});
  EXPECT_EQ(x().TickCount, 3);
  EXPECT_EQ(t.st.StepNumber, 5);
}

TEST_F(ExerciseVTest, LanesMoveByPhaseAndShowOnlyBetweenColumns20And60) {
  GameFile g;
  g.columns[4] = 15;                 // row 10, to the left, every tick
  g.columns[6] = 59;                 // row 11, to the right, every tick
  g.columns[0] = 30;                 // row 8, to the left, on phase 2
  g.columns[2] = 30;                 // row 9, to the left, on phases 1 and 2
  g.columns[5] = g.columns[7] = 30;  // their partners out of the way
  Keys("xx ");
  Play(g);
  // Three ticks with the phases 0, 1, 2.
  EXPECT_EQ(x().LaneColumn[0], 29);
  EXPECT_EQ(x().LaneColumn[2], 28);
  EXPECT_EQ(x().LaneColumn[4], 58);
  EXPECT_EQ(x().LaneColumn[6], 15);
  EXPECT_EQ(x().LanePhase, 0);
  // To the left: the tail leaves "_" at 20 and 21, and the object comes back at 59 and 60.
  EXPECT_EQ(Row(10, 20, 21), "__");
  EXPECT_EQ(Row(10, 59, 60), std::string(2, kBlock));
  // To the right: the object's tail at 60, and its front back at 20.
  EXPECT_EQ(Row(11, 59, 60), " _");
  EXPECT_EQ(Char(11, 20), 0xdc);
  EXPECT_EQ(Row(8, 30, 37), std::string(5, kBlock) + "\xdc_ ");
}

}  // namespace
}  // namespace kavelo::testing
