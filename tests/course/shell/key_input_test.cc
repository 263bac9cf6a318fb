// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/shell/key_input.h"

#include <functional>
#include <initializer_list>

#include "console/keys.h"
#include "console/run_time_error.h"
#include "tests/course/shell/shell_fixture.h"

namespace kavelo::testing {
namespace {

// A key script: runs of ordinary characters, or one extended key (a text starting with 0).
std::vector<std::string> Seq(std::initializer_list<std::string> parts) {
  std::vector<std::string> v;
  for (const auto& p : parts) {
    if (!p.empty() && p[0] == '\0') {
      v.push_back(p);
    } else {
      for (char c : p) v.emplace_back(1, c);
    }
  }
  return v;
}

class KeysTest : public ShellTest {
 protected:
  KeysTest() {
    con().SetTextMode();
    t.st.RightMargin = 78;
  }
  void Script(const std::vector<std::string>& ks) {
    for (const auto& k : ks) keys().Key(k);
  }
};

const std::string kLeft = ExtendedKey(kScanLeft), kRight = ExtendedKey(kScanRight),
                  kF5 = ExtendedKey(kScanF5);

TEST_F(KeysTest, F10StepsBackTwoButNotBelowZero) {
  const struct { int before, after; } cases[] = {{5, 3}, {2, 0}, {1, 0}, {0, 0}, {-3, -3}};
  for (const auto& c : cases) {
    t.st.StepNumber = c.before;
    keys().Extended(kScanF10);
    WaitAnyKey(t);
    EXPECT_EQ(t.st.StepNumber, c.after) << "from " << c.before;
    EXPECT_EQ(t.st.KeyCode, kScanF10);
    EXPECT_EQ(t.st.KeyText, " ");
  }
}

TEST_F(KeysTest, PollKeyReportsOrdinaryAndExtendedKeys) {
  keys().Type("a");
  keys().Extended(kScanAltR);
  WaitAnyKey(t);
  EXPECT_EQ(t.st.KeyText, "a");
  EXPECT_EQ(t.st.KeyCode, 0);
  t.st.StepNumber = 4;
  WaitAnyKey(t);
  EXPECT_EQ(t.st.KeyText, " ");
  EXPECT_EQ(t.st.KeyCode, kScanAltR);
  EXPECT_EQ(t.st.StepNumber, 4);  // only F10 steps back
  PollKey(t);
  EXPECT_EQ(t.st.KeyText, "");
  EXPECT_EQ(t.st.KeyCode, 0);
}

TEST_F(KeysTest, EscRestartsFromEveryWait) {
  const std::pair<const char*, std::function<void(Tutor&)>> waits[] = {
      {"WaitAnyKey", WaitAnyKey},
      {"WaitEnterOrExtended", WaitEnterOrExtended},
      {"EditLine", EditLine}};
  for (const auto& [name, wait] : waits) {
    keys().Type("\x1bz");
    con().Locate(10, 5);
    EXPECT_THROW(wait(t), TutorRestart) << name;
    // The key after the Esc was never read.
    EXPECT_FALSE(keys().ScriptDone()) << name;
    WaitAnyKey(t);
    EXPECT_EQ(t.st.KeyText, "z");
  }
}

TEST_F(KeysTest, WaitEnterOrExtendedSkipsOrdinaryKeys) {
  keys().Type("ab\r");
  WaitEnterOrExtended(t);
  EXPECT_EQ(t.st.KeyText, "\r");
  EXPECT_TRUE(keys().ScriptDone());
  keys().Type("x ");
  keys().Extended(kScanF5);
  WaitEnterOrExtended(t);
  EXPECT_EQ(t.st.KeyCode, kScanF5);
  keys().Type("ab");
  EXPECT_THROW(WaitEnterOrExtended(t), ScriptEnded);
}

TEST_F(KeysTest, FlushKeysDropsTheBufferWithoutObeyingIt) {
  con().PushKey("\x1b");
  con().PushKey(ExtendedKey(kScanF10));
  con().PushKey("a");
  keys().Type("z");  // typed after the flush
  t.st.StepNumber = 5;
  FlushKeys(t);
  EXPECT_EQ(con().PendingKeys(), 0u);
  EXPECT_EQ(t.st.StepNumber, 5);
  WaitAnyKey(t);
  EXPECT_EQ(t.st.KeyText, "z");

  // Keys waiting beyond the buffer's 15 go as well; a key typed afterwards counts.
  keys().TypeAhead(std::string(40, 'a'));
  keys().Type("z");
  WaitAnyKey(t);
  EXPECT_EQ(con().PendingKeys(), TextConsole::kKeyBufferSize - 1);
  FlushKeys(t);
  EXPECT_EQ(con().PendingKeys(), 0u);
  WaitAnyKey(t);
  EXPECT_EQ(t.st.KeyText, "z");

  // A Ctrl-Break waiting alone, or with keys, goes too.
  for (const bool withKey : {false, true}) {
    if (withKey) con().PushKey("a");
    con().PressBreak();
    FlushKeys(t);
    EXPECT_FALSE(con().BreakPending()) << withKey;
    EXPECT_EQ(con().PendingKeys(), 0u) << withKey;
  }
}

TEST_F(KeysTest, EditLineCases) {
  std::vector<std::string> right80(80, kRight);
  right80.push_back("\r");
  const struct {
    const char* name;
    int col, margin;
    std::vector<std::string> script;
    std::string input;
    int keyCode, editCol;
  } cases[] = {
      {"overwrite", 10, 78, Seq({"ab", kLeft, kLeft, "x\r"}), "xb", 0, 11},
      {"right adds blanks", 10, 78, Seq({kRight, kRight, kRight, "\r"}), "   ", 0, 13},
      {"backspace", 10, 78, Seq({"abc\b\b\r"}), "a", 0, 11},
      {"backspace mid-line", 10, 78, Seq({"abc", kLeft, "\b\r"}), "ac", 0, 11},
      {"backspace at start", 10, 78, Seq({"\b", kLeft, "a\r"}), "a", 0, 11},
      {"controls ignored", 10, 78, Seq({"\t\x01\x7f" + Ch(200) + "k\r"}), "k", 0, 11},
      {"extended key ends", 10, 78, Seq({"d", kF5}), "d", kScanF5, 11},
      {"67 characters at most", 10, 78, Seq({std::string(70, 'x') + "\r"}), std::string(67, 'x'), 0,
       77},
      {"right stops at 76", 10, 78, right80, std::string(66, ' '), 0, 76},
      {"field at margin + 1", 41, 40, Seq({"a", kRight, "\r"}), "", 0, 41},
  };
  for (const auto& c : cases) {
    t.st.RightMargin = c.margin;
    Script(c.script);
    con().Locate(12, c.col);
    EditLine(t);
    EXPECT_EQ(t.st.InputLine, c.input) << c.name;
    EXPECT_EQ(t.st.KeyCode, c.keyCode) << c.name;
    EXPECT_EQ(t.st.EditColumn, c.editCol) << c.name;
    EXPECT_EQ(t.st.FieldColumn, c.col) << c.name;
    EXPECT_EQ(t.st.FieldRow, 12) << c.name;
    EXPECT_TRUE(keys().ScriptDone()) << c.name;
  }
}

TEST_F(KeysTest, BackspaceInsideTheLineLeavesTheScreenAsTyped) {
  Script(Seq({"abc", kLeft, "\b\r"}));
  con().Locate(12, 10);
  EditLine(t);
  EXPECT_EQ(t.st.InputLine, "ac");
  EXPECT_EQ(Row(12, 10, 12), "a c");
  EXPECT_TRUE(con().CursorVisible());
}

TEST_F(KeysTest, EditLineClearsTheFieldInTheCurrentColours) {
  con().Locate(20, 1);
  con().Print(std::string(79, 'Z'));
  con().SetColour(14, 1);
  t.st.RightMargin = 40;
  keys().Type("\r");
  con().Locate(20, 10);
  EditLine(t);
  EXPECT_EQ(Row(20, 9, 41), "Z" + std::string(31, ' ') + "Z");
  EXPECT_EQ(Attr(20, 10), 0x1E);
  EXPECT_EQ(Attr(20, 40), 0x1E);
  EXPECT_EQ(Attr(20, 41), 7);
}

TEST_F(KeysTest, EditLineRightOfTheFieldIsAnError) {
  t.st.RightMargin = 40;
  con().Locate(5, 42);
  try {
    EditLine(t);
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code(), kIllegalFunctionCall);
  }
}

TEST_F(KeysTest, ResumeEditLineContinuesAPreparedField) {
  con().Locate(3, 5);
  con().Print("DIR");
  t.st.InputLine = "DIR";
  t.st.FieldColumn = 5;
  t.st.FieldRow = t.st.EditRow = 3;
  t.st.EditColumn = 8;
  keys().Type(" a:\b\b\r");
  ResumeEditLine(t);
  EXPECT_EQ(t.st.InputLine, "DIR ");
  EXPECT_EQ(Row(3, 5, 8), "DIR ");
  EXPECT_EQ(t.st.EditColumn, 9);
}

TEST_F(KeysTest, UpperCaseInputFoldsBlocksOf32) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"dir", "DIR"},
      {"a:*./ 19", "A:*./ 19"},
      {"`{|}~", "@[\\]^"},
      {"ABZ@[", "ABZ@["},
      {Ch(1) + Ch(31), Ch(1) + Ch(31)},
      {Ch(128) + Ch(160) + Ch(192) + Ch(224) + Ch(255),
       Ch(96) + Ch(128) + Ch(160) + Ch(160) + Ch(191)},
  };
  for (const auto& c : cases) {
    t.st.InputLine = c.in;
    UpperCaseInput(t);
    EXPECT_EQ(t.st.InputLine, c.out) << c.in;
  }
}

}  // namespace
}  // namespace kavelo::testing
