// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The built programs in a real terminal: tmux runs a shell, the tests type into it and read the
// screen back, colours included.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/text_console.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/harness.h"

namespace kavelo::e2e {
namespace {

using testing::FileBytes;
using testing::ScratchDir;

const std::string kKeyecho = KAVELO_KEYECHO;
constexpr const char* kUtf8 = "LANG=C.UTF-8 LC_ALL=C.UTF-8";

class E2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

// Starts keyecho and waits for its screen.
void StartKeyecho(const TmuxSession& t) {
  t.Run(kKeyecho);
  ASSERT_TRUE(t.WaitFor("keys:")) << t.Screen();
}

// --- Keys ---------------------------------------------------------------------------------

struct KeyCase {
  std::string keys;  // tmux key names, or text to type when `literal`
  std::string codes;
  bool literal = false;
};

TEST_F(E2eTest, KeysArriveAsThePcReportsThem) {
  TmuxSession t(80, 25, kUtf8);
  StartKeyecho(t);
  // The keypad stays out of its application mode, as the shell has it: there urxvt, mlterm and
  // st would send digits for the keypad's cursor keys with Num Lock off.
  EXPECT_EQ(t.Format("#{keypad_flag} #{keypad_cursor_flag}"), "0 0");
  std::vector<KeyCase> cases;
  for (int f = 1; f <= 10; ++f)
    cases.push_back({"F" + std::to_string(f), "0 " + std::to_string(58 + f)});
  const std::vector<KeyCase> more = {
      {"Up", "0 72"},   {"Down", "0 80"},   {"Left", "0 75"},   {"Right", "0 77"},
      {"Home", "0 71"}, {"End", "0 79"},    {"PPage", "0 73"},  {"NPage", "0 81"},
      {"IC", "0 82"},   {"DC", "0 83"},     {"M-r", "0 19"},    {"M-s", "0 31"},
      {"M-x", "0 45"},  {"BSpace", "8"},    {"C-h", "8"},       {"Enter", "13"},
      {"Tab", "9"},     {"Escape", "27"},   {"KP7", "55"},      {"C-a", "1"},
      {"a", "97"},      {"Z", "90"},        {"C-c", "3"},       {"BTab", "0 15"},
      {"C-j", "13"},    {"é", "130", true}, {"ò", "149", true}, {"ó", "162", true},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  int n = 0;
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    if (c.literal) {
      t.Text(c.keys);
    } else {
      t.Keys(c.keys);
    }
    const std::string want = "LAST #" + std::to_string(++n) + ": ";
    ASSERT_TRUE(t.WaitUntil([&] { return t.Row(14).rfind(want, 0) == 0; })) << t.Row(14);
    std::string row = t.Row(14).substr(want.size());
    while (!row.empty() && row.back() == ' ') row.pop_back();
    EXPECT_EQ(row, c.codes);
  }
  t.Keys("q");
}

// A paste hands the program far more keys at once than the PC's buffer of 15 holds: every one
// arrives, in order.
TEST_F(E2eTest, APasteArrivesWhole) {
  TmuxSession t(80, 25, kUtf8);
  StartKeyecho(t);
  const std::string letters = "abcdefghijklmnoprstuvwxyz";  // no q: that ends keyecho
  std::string paste;
  for (std::size_t i = 0; i < 199; ++i) paste += letters[i % letters.size()];
  paste += 'Z';
  t.Paste(paste);
  EXPECT_TRUE(t.WaitUntil([&] { return t.Row(14).rfind("LAST #200: 90", 0) == 0; })) << t.Row(14);
  t.Keys("q");
}

// Discarding what was typed ahead takes every key the terminal has sent by then: those beyond
// the PC's buffer and those not yet read. A key typed afterwards counts.
TEST_F(E2eTest, ADiscardTakesEveryKeyTypedAhead) {
  TmuxSession t(80, 25, kUtf8);
  StartKeyecho(t);
  t.Keys("'~'");
  ASSERT_TRUE(t.WaitFor("LAST #1: 126")) << t.Screen();
  t.Paste(std::string(40, 'x'));
  SystemClock().SleepFor(kSecond);
  t.Keys("Z");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Row(14).rfind("LAST #2: 90", 0) == 0; })) << t.Row(14);
  t.Keys("q");
}

// Esc pressed behind a flood of keys is read next; the keys before it go.
TEST_F(E2eTest, EscBehindAFloodComesAtOnce) {
  TmuxSession t(80, 25, kUtf8);
  StartKeyecho(t);
  t.Keys("'+'");
  ASSERT_TRUE(t.WaitFor("LAST #1: 43")) << t.Screen();
  t.Paste(std::string(400, 'd'));
  t.Keys("Escape");
  SystemClock().SleepFor(100 * kMillisecond);  // not Alt+X
  t.Keys("x");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Row(14).rfind("LAST #3: 120", 0) == 0; })) << t.Row(14);
  SystemClock().SleepFor(300 * kMillisecond);
  EXPECT_EQ(t.Row(14).rfind("LAST #3: 120", 0), 0u) << t.Row(14);
  t.Keys("q");
}

// The terminal sends UTF-8 whatever LANG says: in the C locale a Polish letter is still one
// letter, not two Alt keys.
TEST_F(E2eTest, Utf8LettersInTheCLocale) {
  TmuxSession t(80, 25, "LANG=C LC_ALL=C");
  StartKeyecho(t);
  t.Text("\xc3\xb3");  // o with acute
  ASSERT_TRUE(t.WaitUntil([&] { return t.Row(14).rfind("LAST #1: ", 0) == 0; })) << t.Row(14);
  SystemClock().SleepFor(100 * kMillisecond);
  std::string row = t.Row(14);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  EXPECT_EQ(row, "LAST #1: 162");
  t.Keys("q");
}

// --- Glyphs -------------------------------------------------------------------------------

std::string ExpectedChartRow(int row, bool utf8) {
  std::string s;
  for (int code = (row - 1) * 32; code < row * 32; ++code) {
    const bool acts = kavelo::PrintActsOn(static_cast<std::uint8_t>(code));
    // The full block shows as a blank in its colour, which no font can split with hairlines.
    const auto c = static_cast<std::uint8_t>(acts ? '.' : code == 219 ? ' ' : code);
    s += utf8 ? cp437::Utf8(cp437::ToUnicode(c)) : std::string(1, cp437::ToAscii(c));
  }
  return s;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ')) s.pop_back();
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\xc2\xa0") == 0) s.erase(s.size() - 2);
  return s;
}

class GlyphTest : public E2eTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GlyphTest, EveryCodeShowsItsPcGlyph) {
  const bool utf8 = GetParam();
  TmuxSession t(80, 25, utf8 ? kUtf8 : "LANG=C LC_ALL=C");
  StartKeyecho(t);
  for (int row = 1; row <= 8; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(TrimRight(t.Row(row)), TrimRight(ExpectedChartRow(row, utf8)));
  }
  const auto cells = t.Cells();
  ASSERT_GT(cells.size(), 6u);
  ASSERT_GT(cells[6].size(), 27u);
  EXPECT_EQ(cells[6][27].bg, cells[6][26].fg);  // 219 in the colour of its neighbour 218's glyph
  t.Keys("q");
}

INSTANTIATE_TEST_SUITE_P(Locales, GlyphTest, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "Utf8" : "Ascii"; });

// --- Colours ------------------------------------------------------------------------------

constexpr int kXterm256[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                               240, 63, 83, 87, 203, 207, 227, 231};
constexpr int kRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                          0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                          0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

enum class Mode { k256, kDirect, kEight, kMono };

std::string Expected(Mode m, int colour) {
  switch (m) {
    case Mode::k256:
      return "5:" + std::to_string(kXterm256[colour]);
    case Mode::kDirect: {
      const int v = kRgb[colour];
      return "2:" + std::to_string(v >> 16) + "," + std::to_string((v >> 8) & 255) + "," +
             std::to_string(v & 255);
    }
    case Mode::kEight:
      return "a:" + std::to_string(kAnsi[colour & 7]);
    case Mode::kMono:
      return "";
  }
  return "";
}

struct ColourCase {
  const char* name;
  std::string env;
  Mode mode;
};
// The terminal's settings where a test prints its parameter (the ctest list, a failure).
void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << c.env;
}

class ColourTest : public E2eTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTest, ShowsThePcColoursAsWellAsTheTerminalCan) {
  const ColourCase& c = GetParam();
  TmuxSession t(80, 25, std::string(kUtf8) + " " + c.env);
  StartKeyecho(t);
  const auto cells = t.Cells();
  ASSERT_GE(cells.size(), 11u);
  ASSERT_GE(cells[9].size(), 16u);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE("foreground " + std::to_string(i));
    const PaneCell& x = cells[9][static_cast<std::size_t>(i)];
    EXPECT_EQ(x.fg, i == 0 && c.mode == Mode::kMono ? x.fg : Expected(c.mode, i));
    EXPECT_EQ(x.bg, Expected(c.mode, 0));
    if (c.mode == Mode::kEight || c.mode == Mode::kMono) {
      EXPECT_EQ(x.bold, i >= 8);
    }
    if (c.mode == Mode::kMono) {
      EXPECT_EQ(x.underline, i == 1 || i == 9);
      EXPECT_EQ(x.ch, i == 0 ? " " : "X");  // black on black shows nothing
    }
  }
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("background " + std::to_string(i));
    const PaneCell& y = cells[10][static_cast<std::size_t>(i)];
    if (c.mode == Mode::kMono) {
      // White on a background: only light grey is lighter than the white's own dim half.
      EXPECT_EQ(y.reverse, i == 7);
      EXPECT_EQ(y.bold, i != 7);
    } else {
      EXPECT_EQ(y.bg, Expected(c.mode, i));
    }
  }
  EXPECT_EQ(t.Format("#{alternate_on}"), "1");
  t.Keys("q");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Format("#{alternate_on}") == "0"; }));
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, ColourTest,
    ::testing::Values(ColourCase{"Xterm256", "TERM=tmux-256color", Mode::k256},
                      ColourCase{"DirectColour", "TERM=tmux-256color COLORTERM=truecolor",
                                 Mode::kDirect},
                      ColourCase{"EightColours", "TERM=screen", Mode::kEight},
                      ColourCase{"NoColor", "TERM=tmux-256color NO_COLOR=1", Mode::kMono}),
    [](const auto& p) { return std::string(p.param.name); });

// A blinking cell alternates between its character and its background at the PC's rate.
TEST_F(E2eTest, BlinkingCellsBlink) {
  TmuxSession t(80, 25, kUtf8);
  StartKeyecho(t);
  auto z = [&] {
    const std::string row = t.Row(11);  // a blank Z leaves the row shorter: tmux trims it
    return row.size() >= 20 ? row.substr(19, 1) : std::string(" ");
  };
  EXPECT_TRUE(t.WaitUntil([&] { return z() == "Z"; }, 2 * kSecond));
  EXPECT_TRUE(t.WaitUntil([&] { return z() != "Z"; }, 2 * kSecond));
  EXPECT_TRUE(t.WaitUntil([&] { return z() == "Z"; }, 2 * kSecond));
  t.Keys("q");
}

// --- Exits --------------------------------------------------------------------------------

struct ExitCase {
  const char* name;
  std::string keys;  // typed into the program; empty: a signal
  int signal;
  int status;
  std::string lastWords;  // what the last screen shows
};
void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << c.name;
}

class ExitTest : public E2eTest, public ::testing::WithParamInterface<ExitCase> {};

// However the program ends, the shell gets its terminal back as it was, on its normal screen,
// with the program's last screen still there to read above the prompt.
TEST_P(ExitTest, GivesTheTerminalBack) {
  const ExitCase& c = GetParam();
  // Where the shell leaves its notes (stty -g).
  const ScratchDir notes;
  ASSERT_FALSE(notes.path().empty());
  {
    TmuxSession t(80, 25, kUtf8, notes.path());
    t.Run("stty -g > before");
    StartKeyecho(t);
    if (c.keys == "#") {
      t.Keys("'#'");
      SystemClock().SleepFor(300 * kMillisecond);  // into the wait for the tone queue
      t.Keys("C-c");
    } else if (!c.keys.empty()) {
      t.Keys(c.keys);
    } else {
      const int pid = t.ProgramPid();
      ASSERT_GT(pid, 0);
      Shell("kill -" + std::to_string(c.signal) + " " + std::to_string(pid));
    }
    ASSERT_TRUE(t.WaitUntil([&] { return t.ProgramPid() == 0; })) << t.Screen();
    t.Run("echo status=$?; stty -g > after");
    ASSERT_TRUE(t.WaitFor("status=" + std::to_string(c.status))) << t.Screen();
    EXPECT_EQ(t.Format("#{alternate_on}"), "0");
    EXPECT_EQ(t.Format("#{cursor_flag}"), "1");
    EXPECT_EQ(t.Format("#{keypad_flag} #{keypad_cursor_flag}"), "0 0");
    const std::string history = t.History();
    EXPECT_NE(history.find("keys:"), std::string::npos) << history;
    EXPECT_NE(history.find(c.lastWords), std::string::npos) << history;
    // The shell's own typing echoes again.
    t.Run("echo sh''ell works");
    EXPECT_TRUE(t.WaitFor("shell works"));
  }
  const std::string b = FileBytes(notes, "before");
  EXPECT_FALSE(b.empty());
  EXPECT_EQ(FileBytes(notes, "after"), b);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ExitTest,
    ::testing::Values(
        ExitCase{"NormalEnd", "q", 0, 0, "bye"},
        ExitCase{"RunTimeError", "'!'", 0, 1, "Illegal function call"},
        ExitCase{"BreakAtToneQueue", "#", 0, 1, "*Break"}, ExitCase{"Sigint", "", 2, 130, "keys:"},
        ExitCase{"Sigterm", "", 15, 143, "keys:"}, ExitCase{"Sighup", "", 1, 129, "keys:"},
        ExitCase{"Sigquit", "", 3, 131, "keys:"}, ExitCase{"Sigusr1", "", 10, 138, "keys:"},
        ExitCase{"Sigalrm", "", 14, 142, "keys:"}, ExitCase{"Sigpipe", "", 13, 141, "keys:"}),
    [](const auto& p) { return std::string(p.param.name); });

// A fault cannot end through the usual exit: the terminal is given back all the same, and the
// program dies of its signal.
TEST_F(E2eTest, AFaultStillGivesTheTerminalBack) {
  const ScratchDir notes;
  ASSERT_FALSE(notes.path().empty());
  for (const int sig : {SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(sig);
    TmuxSession t(80, 25, kUtf8, notes.path());
    t.Run("ulimit -c 0; stty -g > before");
    StartKeyecho(t);
    const int pid = t.ProgramPid();
    ASSERT_GT(pid, 0);
    Shell("kill -" + std::to_string(sig) + " " + std::to_string(pid));
    ASSERT_TRUE(t.WaitUntil([&] { return t.ProgramPid() == 0; })) << t.Screen();
    t.Run("echo status=$?; stty -g > after");
    ASSERT_TRUE(t.WaitFor("status=" + std::to_string(128 + sig))) << t.Screen();
    EXPECT_EQ(t.Format("#{alternate_on} #{cursor_flag} #{keypad_flag}"), "0 1 0");
    const std::string b = FileBytes(notes, "before");
    EXPECT_FALSE(b.empty());
    EXPECT_EQ(FileBytes(notes, "after"), b);
  }
}

// Ctrl-Z from outside: the shell gets its terminal back while the program is stopped, and `fg`
// brings the program's screen back as it was.
TEST_F(E2eTest, SuspendedByTheShellAndContinued) {
  const ScratchDir notes;
  ASSERT_FALSE(notes.path().empty());
  TmuxSession t(80, 25, kUtf8, notes.path());
  t.Run("stty -g > before");
  StartKeyecho(t);
  t.Keys("x");
  ASSERT_TRUE(t.WaitFor("LAST #1: 120"));
  const int pid = t.ProgramPid();
  ASSERT_GT(pid, 0);
  Shell("kill -TSTP " + std::to_string(pid));
  ASSERT_TRUE(t.WaitFor("Stopped")) << t.Screen();
  EXPECT_EQ(t.Format("#{alternate_on}"), "0");
  EXPECT_EQ(t.Format("#{cursor_flag}"), "1");
  EXPECT_EQ(t.Format("#{keypad_flag}"), "0");
  t.Run("stty -g > stopped");
  t.Run("echo sh''ell works");
  EXPECT_TRUE(t.WaitFor("shell works"));
  t.Run("fg");
  ASSERT_TRUE(t.WaitFor("LAST #1: 120")) << t.Screen();
  EXPECT_EQ(t.Format("#{alternate_on}"), "1");
  EXPECT_EQ(TrimRight(t.Row(3)), ExpectedChartRow(3, true));
  t.Keys("y");
  EXPECT_TRUE(t.WaitFor("LAST #2: 121")) << t.Screen();
  t.Keys("q");
  ASSERT_TRUE(t.WaitUntil([&] { return t.ProgramPid() == 0; })) << t.Screen();
  const std::string b = FileBytes(notes, "before");
  EXPECT_FALSE(b.empty());
  EXPECT_EQ(FileBytes(notes, "stopped"), b);
}

// --- Size and disk activity ----------------------------------------------------------------

TEST_F(E2eTest, TooSmallATerminalAsksForMoreRoomAndGoesOn) {
  TmuxSession t(80, 25, kUtf8);
  StartKeyecho(t);
  t.Tmux("resize-window -t e2e -x 70 -y 20");
  EXPECT_TRUE(t.WaitFor("za male (70 x 20)")) << t.Screen();
  t.Tmux("resize-window -t e2e -x 80 -y 25");
  EXPECT_TRUE(t.WaitFor("keys:")) << t.Screen();
  EXPECT_EQ(t.Screen().find("za male"), std::string::npos);
  EXPECT_EQ(TrimRight(t.Row(3)), ExpectedChartRow(3, true));
  t.Keys("q");
}

TEST_F(E2eTest, DriveMotorShowsInTheTitleAndOnTheLamp) {
  TmuxSession t(90, 26, kUtf8);
  StartKeyecho(t);
  EXPECT_TRUE(t.WaitUntil([&] { return t.Format("#{pane_title}") == "KAVELO"; }));
  // The grid stands in columns 6-85; the lamps of A and B right of its last two rows.
  EXPECT_NE(t.Row(24).find("A ■"), std::string::npos) << t.Row(24);
  EXPECT_NE(t.Row(25).find("B ■"), std::string::npos) << t.Row(25);
  t.Keys("@");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Format("#{pane_title}") == "KAVELO - naped A"; }));
  auto lamp = [&] {
    const auto cells = t.Cells();
    return cells.size() > 23 && cells[23].size() > 88 ? cells[23][88].fg : std::string();
  };
  EXPECT_EQ(lamp(), "5:203");
  t.Keys("'&'");
  EXPECT_TRUE(t.WaitUntil([&] { return t.Format("#{pane_title}") == "KAVELO"; }));
  EXPECT_EQ(lamp(), "5:240");
  t.Keys("q");
}

// --- The tutor ----------------------------------------------------------------------------

#ifdef KAVELO_TUTOR
// The first line of a course file with text on it, as the screen shows it.
std::string FirstTextLine(const std::string& name) {
  std::ifstream in(std::string(KAVELO_DISK_DIR) + "/" + name, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::string text;
    for (unsigned char c : line) {
      if (c == '\r' || c == 0x1A) break;
      text += cp437::Utf8(cp437::ToUnicode(c));
    }
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    return TrimRight(text.substr(first));
  }
  return {};
}

// As a new learner: the title screen in its frame and colours, F3 to the main menu, Esc back to
// the title, F4 to the farewell and the end; the shell works afterwards and the farewell stays.
TEST_F(E2eTest, TutorFromTitleToFarewell) {
  if (!std::filesystem::exists(std::string(KAVELO_DISK_DIR) + "/I")) {
    GTEST_SKIP() << "the course files are not built";
  }
  const std::string title = FirstTextLine("TYTUL.TXT"), menu = FirstTextLine("MENU.TXT"),
                    farewell = FirstTextLine("KONIEC2.TXT");
  ASSERT_FALSE(title.empty());
  TmuxSession t(80, 25, kUtf8, KAVELO_DISK_DIR);
  t.Run("./KAVELO.PIC");
  ASSERT_TRUE(t.WaitFor(title)) << t.Screen();
  EXPECT_EQ(t.Row(1).find("╔"), 1u) << t.Row(1);
  {
    // The title's text from row 4, column 47, in light red.
    const auto cells = t.Cells();
    ASSERT_GT(cells.size(), 3u);
    std::size_t col = 46;
    while (col < cells[3].size() && cells[3][col].ch == " ") ++col;
    ASSERT_LT(col, cells[3].size());
    EXPECT_EQ(cells[3][col].fg, "5:203");
  }
  t.Keys("F3");
  ASSERT_TRUE(t.WaitFor(menu)) << t.Screen();
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor(title)) << t.Screen();
  EXPECT_EQ(t.Screen().find(menu), std::string::npos);
  t.Keys("F4");
  ASSERT_TRUE(t.WaitFor(farewell)) << t.Screen();
  EXPECT_EQ(t.Format("#{alternate_on}"), "1");
  ASSERT_TRUE(t.WaitUntil([&] { return t.ProgramPid() == 0; }, 20 * kSecond));
  t.Run("echo status=$?");
  ASSERT_TRUE(t.WaitFor("status=0")) << t.Screen();
  EXPECT_EQ(t.Format("#{alternate_on}"), "0");
  EXPECT_NE(t.Screen().find(farewell), std::string::npos) << t.Screen();
}
// The main menu's W in the real program: the first task's screen, a command that solves it,
// the success text from the task file, and Enter to the second task.
TEST_F(E2eTest, TheFirstTaskSolvedAtTheSimulatorsPrompt) {
  if (!std::filesystem::exists(std::string(KAVELO_DISK_DIR) + "/ZADANIA.TXT")) {
    GTEST_SKIP() << "the course files are not built";
  }
  TmuxSession t(80, 25, kUtf8, KAVELO_DISK_DIR);
  t.Run("./KAVELO.PIC");
  ASSERT_TRUE(t.WaitFor(FirstTextLine("TYTUL.TXT"))) << t.Screen();
  t.Keys("F3");
  ASSERT_TRUE(t.WaitFor(FirstTextLine("MENU.TXT"))) << t.Screen();
  t.Text("W");
  ASSERT_TRUE(t.WaitFor("Zadanie 1 z ")) << t.Screen();
  EXPECT_EQ(t.Row(1).rfind("A>", 0), 0u) << t.Row(1);
  t.Text("dir");
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Cel osiagniety", 10 * kSecond)) << t.Screen();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Zadanie 2 z ")) << t.Screen();
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor(FirstTextLine("TYTUL.TXT"))) << t.Screen();
}
// The simulator's prompt as a learner meets it: a Polish letter typed by mistake (AltGr+o)
// does not end the line, and a paste of many commands runs every one of them, whole.
TEST_F(E2eTest, SimulatorPromptTakesPolishLettersAndPastes) {
  if (!std::filesystem::exists(std::string(KAVELO_DISK_DIR) + "/I")) {
    GTEST_SKIP() << "the course files are not built";
  }
  const std::string title = FirstTextLine("TYTUL.TXT"), menu = FirstTextLine("MENU.TXT");
  TmuxSession t(80, 25, kUtf8, KAVELO_DISK_DIR);
  t.Run("./KAVELO.PIC --mute");
  ASSERT_TRUE(t.WaitFor(title)) << t.Screen();
  t.Keys("F3");
  ASSERT_TRUE(t.WaitFor(menu)) << t.Screen();
  t.Keys("F2");
  ASSERT_TRUE(t.WaitFor("A>")) << t.Screen();
  t.Text("dir");
  t.Text("ó");
  t.Text(" b:");
  ASSERT_TRUE(t.WaitFor("A>dir b:")) << t.Screen();
  t.Keys("BSpace BSpace BSpace");
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("26 plik(ow)", 20 * kSecond)) << t.Screen();

  const std::vector<std::string> commands = {"B:",
                                             "A:",
                                             "B:",
                                             "A:",
                                             "COPY A:NOTATKI.TXT B:",
                                             "COPY A:LIST.TXT B:",
                                             "DIR A:*.BAS",
                                             "B:",
                                             "DIR NOTATKI.TXT",
                                             "A:",
                                             "COPY A:AUTOEXEC.BAT B:",
                                             "COPY A:CONFIG.SYS B:",
                                             "COPY A:PROGRAM.BAS B:",
                                             "DIR B:NOTATKI.TXT",
                                             "CHKDSK B:",
                                             "DIR A:LIST.TXT",
                                             "B:",
                                             "DIR *.TXT"};
  std::string paste;
  for (const std::string& c : commands) paste += c + "\n";
  ASSERT_GE(paste.size(), 200u);
  t.Paste(paste);
  ASSERT_TRUE(t.WaitFor("B>DIR *.TXT", 30 * kSecond)) << t.Screen();
  ASSERT_TRUE(t.WaitUntil(
      [&] {
        const std::string screen = t.Screen();
        const auto at = screen.rfind("B>DIR *.TXT");
        return screen.find("LIST     TXT", at) != std::string::npos &&
               screen.find("NOTATKI  TXT", at) != std::string::npos &&
               screen.find("2 plik(ow)", at) != std::string::npos;
      },
      20 * kSecond))
      << t.Screen();
  EXPECT_EQ(t.Screen().find("Bad command"), std::string::npos) << t.Screen();
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor(title)) << t.Screen();
  t.Keys("F4");
  ASSERT_TRUE(t.WaitUntil([&] { return t.ProgramPid() == 0; }, 20 * kSecond));
}
#endif

}  // namespace
}  // namespace kavelo::e2e
