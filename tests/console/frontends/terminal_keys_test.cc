// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/terminal_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "tests/support/harness.h"

namespace kavelo {

// A key as a failure shows it: its codes, or Break.
void PrintTo(const TerminalKey& k, std::ostream* os) {
  if (k.isBreak) *os << "Break";
  for (const unsigned char c : k.text) *os << '<' << int{c} << '>';
}

namespace {

std::vector<TerminalKey> Decode(std::string_view bytes, bool utf8 = true) {
  KeyDecoder d(utf8);
  std::vector<TerminalKey> out;
  d.Feed(bytes, 0, out);
  d.Flush(out);
  return out;
}

TerminalKey Ch(char c) {
  return {std::string(1, c)};
}
TerminalKey Ext(int scan) {
  return {ExtendedKey(scan)};
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<TerminalKey> keys;
};
// The case's name where a test prints its parameter (the ctest list, a failure).
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class KeyDecoderTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTable, GivesThePcKeyTexts) {
  const Case& c = GetParam();
  EXPECT_EQ(Decode(c.bytes), c.keys) << c.name;
}

// The forms of xterm, VTE, tmux/screen, rxvt and the Linux console for the keys the course uses.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDecoderTable,
    ::testing::Values(
        Case{"F1 SS3", "\x1bOP", {Ext(kScanF1)}}, Case{"F4 SS3", "\x1bOS", {Ext(kScanF4)}},
        Case{"F1 rxvt", "\x1b[11~", {Ext(kScanF1)}}, Case{"F5", "\x1b[15~", {Ext(kScanF5)}},
        Case{"F6", "\x1b[17~", {Ext(kScanF6)}}, Case{"F10", "\x1b[21~", {Ext(kScanF10)}},
        Case{"F1 linux", "\x1b[[A", {Ext(kScanF1)}}, Case{"F5 linux", "\x1b[[E", {Ext(kScanF5)}},
        Case{"F11 is not on the XT", "\x1b[23~", {}}, Case{"Shift+F1", "\x1b[1;2P", {Ext(84)}},
        Case{"Ctrl+F5", "\x1b[15;5~", {Ext(98)}}, Case{"Alt+F10", "\x1b[21;3~", {Ext(113)}},
        Case{"Up", "\x1b[A", {Ext(kScanUp)}}, Case{"Up application", "\x1bOA", {Ext(kScanUp)}},
        Case{"Down", "\x1b[B", {Ext(kScanDown)}}, Case{"Right", "\x1b[C", {Ext(kScanRight)}},
        Case{"Left", "\x1bOD", {Ext(kScanLeft)}}, Case{"Shift+Up", "\x1b[1;2A", {Ext(kScanUp)}},
        Case{"Ctrl+Left", "\x1b[1;5D", {Ext(115)}}, Case{"Ctrl+Right rxvt", "\x1bOc", {Ext(116)}},
        Case{"Home xterm", "\x1b[H", {Ext(kScanHome)}},
        Case{"Home tmux", "\x1b[1~", {Ext(kScanHome)}},
        Case{"Home rxvt", "\x1b[7~", {Ext(kScanHome)}}, Case{"End SS3", "\x1bOF", {Ext(kScanEnd)}},
        Case{"End tmux", "\x1b[4~", {Ext(kScanEnd)}}, Case{"End rxvt", "\x1b[8~", {Ext(kScanEnd)}},
        Case{"PgUp", "\x1b[5~", {Ext(kScanPgUp)}}, Case{"PgDn", "\x1b[6~", {Ext(kScanPgDn)}},
        Case{"Ctrl+PgUp", "\x1b[5;5~", {Ext(132)}}, Case{"Ins", "\x1b[2~", {Ext(kScanIns)}},
        Case{"Del", "\x1b[3~", {Ext(kScanDel)}}, Case{"Del st", "\x1b[P", {Ext(kScanDel)}},
        Case{"Ins st", "\x1b[4h", {Ext(kScanIns)}},
        Case{"Shift+Ins st", "\x1b[4l", {Ext(kScanIns)}},
        Case{"Ctrl+Ins st", "\x1b[L", {Ext(kScanIns)}},
        Case{"Ctrl+Del st", "\x1b[M", {Ext(kScanDel)}},
        Case{"Shift+Del st", "\x1b[2K", {Ext(kScanDel)}},
        Case{"other modes are no key", "\x1b[20h\x1b[K", {}},
        Case{"Shift+Del rxvt", "\x1b[3$", {Ext(kScanDel)}}, Case{"Shift+Tab", "\x1b[Z", {Ext(15)}},
        Case{"Alt+R as Esc r", "\x1br", {Ext(kScanAltR)}},
        Case{"Alt+S as Esc s", "\x1bs", {Ext(kScanAltS)}},
        Case{"Alt+Shift+R", "\x1bR", {Ext(kScanAltR)}}, Case{"Alt+Q", "\x1bq", {Ext(16)}},
        Case{"Alt+M", "\x1bm", {Ext(50)}},
        Case{"Alt+1",
             "\x1b"
             "1",
             {Ext(120)}},
        Case{"Alt+0",
             "\x1b"
             "0",
             {Ext(129)}},
        Case{"Alt+O (SS3 alone)", "\x1bO", {Ext(24)}},
        Case{"Polish o with acute is a letter, not Alt+S", "\xc3\xb3", {Ch('\xa2')}},
        Case{"o with grave is a letter, not Alt+R", "\xc3\xb2", {Ch('\x95')}},
        Case{"a Polish letter the PC lacks is no key", "\xc4\x85\xc5\x82", {}},
        Case{"Alt+s with Esc", "\x1b\xc3\xb3", {Ch('\xa2')}},
        Case{"bare Esc", "\x1b", {Ch(kKeyEsc)}},
        Case{"Esc Esc", "\x1b\x1b", {Ch(kKeyEsc), Ch(kKeyEsc)}},
        Case{"Esc then a sequence", "\x1b\x1b[A", {Ch(kKeyEsc), Ext(kScanUp)}},
        Case{"Backspace DEL", "\x7f", {Ch(kKeyBackspace)}},
        Case{"Backspace ^H", "\x08", {Ch(kKeyBackspace)}}, Case{"Enter", "\r", {Ch(kKeyEnter)}},
        Case{"lone LF is Enter", "\n", {Ch(kKeyEnter)}},
        Case{"CR LF is one Enter", "a\r\nb", {Ch('a'), Ch(kKeyEnter), Ch('b')}},
        Case{"LF LF", "\n\n", {Ch(kKeyEnter), Ch(kKeyEnter)}},
        Case{"CR CR LF", "\r\r\n", {Ch(kKeyEnter), Ch(kKeyEnter)}},
        Case{"Tab", "\t", {Ch(kKeyTab)}}, Case{"Ctrl+A", "\x01", {Ch(1)}},
        Case{"Ctrl+Z", "\x1a", {Ch(26)}}, Case{"Ctrl+@", std::string(1, '\0'), {Ext(3)}},
        Case{"Ctrl+C is Ctrl-Break", "\x03", {{"", true}}},
        Case{
            "keypad digits in application mode", "\x1bOq\x1bOp\x1bOy", {Ch('1'), Ch('0'), Ch('9')}},
        Case{"keypad Enter", "\x1bOM", {Ch(kKeyEnter)}},
        Case{"letters", "dir", {Ch('d'), Ch('i'), Ch('r')}},
        Case{"a letter of code page 437", "\xc3\xa9", {Ch('\x82')}},
        Case{"a character code page 437 lacks", "\xe2\x82\xac", {}},
        Case{"a broken character",
             "\xc3"
             "a",
             {Ch('a')}},
        Case{"a mouse report is no key", "\x1b[<0;10;5M", {}}, Case{"focus report", "\x1b[I", {}},
        Case{"keypad 5 with Num Lock off is no key", "\x1b[E\x1bOE\x1b[OE", {}},
        Case{"keypad 5 and a letter", "\x1b[OEx", {Ch('x')}}),
    [](const ::testing::TestParamInfo<Case>& p) {
      std::string n = p.param.name;
      for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

// A bare Esc is held back until it is clear that nothing follows; a sequence that arrives in
// pieces is put together.
TEST(KeyDecoderTest, WaitsForTheRestOfASequence) {
  KeyDecoder d(true);
  std::vector<TerminalKey> out;
  d.Feed("\x1b", 0, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.Pending());
  d.Feed("[", 0, out);
  d.Feed("1", 0, out);
  EXPECT_TRUE(d.Pending());
  d.Feed("5~x", 0, out);
  EXPECT_EQ(out, (std::vector<TerminalKey>{Ext(kScanF5), Ch('x')}));
  EXPECT_FALSE(d.Pending());

  out.clear();
  d.Feed("\xe2\x96", 0, out);  // half of a UTF-8 character
  EXPECT_TRUE(d.Pending());
  d.Feed("\x88", 0, out);  // U+2588, the full block
  EXPECT_EQ(out, (std::vector<TerminalKey>{Ch('\xdb')}));

  out.clear();
  d.Feed("\x1b", 0, out);
  d.Flush(out);
  EXPECT_EQ(out, (std::vector<TerminalKey>{Ch(kKeyEsc)}));
  EXPECT_FALSE(d.Pending());
}

// A CR and the LF of the same Enter may come in two reads, but together; an LF that comes
// later is an Enter of its own (alacritty's keypad Enter after Return).
TEST(KeyDecoderTest, CrLfIsOneEnterOnlyWhenTheyComeTogether) {
  const struct {
    const char* name;
    Nanos lfAfter;
    std::size_t enters;
  } cases[] = {
      {"one read", 0, 1},
      {"split read", kMillisecond, 1},
      {"keypad Enter soon after", 60 * kMillisecond, 2},
      {"keypad Enter a second after", kSecond, 2},
  };
  for (const auto& c : cases) {
    KeyDecoder d(true);
    std::vector<TerminalKey> out;
    const Nanos start = 7 * kSecond;
    d.Feed("\r", start, out);
    d.Feed("\n", start + c.lfAfter, out);
    EXPECT_EQ(out, std::vector<TerminalKey>(c.enters, Ch(kKeyEnter))) << c.name;
  }
  KeyDecoder d(true);
  std::vector<TerminalKey> out;
  d.Feed("\r", 0, out);
  d.Feed("\n", 0, out);
  d.Feed("\n", 0, out);
  EXPECT_EQ(out, (std::vector<TerminalKey>{Ch(kKeyEnter), Ch(kKeyEnter)})) << "CR LF LF";
}

// Discarding what was typed ahead while a key's bytes are half read: that key goes whole when
// the rest comes, and the keys after it count.
TEST(KeyDecoderTest, AKeyHalfReadAtADiscardGoesWhole) {
  for (const std::string& rest : {std::string("[A"), std::string("\x96\x88")}) {
    KeyDecoder d(true);
    std::vector<TerminalKey> out;
    d.Feed(rest == "[A" ? "x\x1b" : "x\xe2", 0, out);
    d.DropWaiting();
    out.clear();
    d.Feed(rest + "y", kMillisecond, out);
    EXPECT_EQ(out, (std::vector<TerminalKey>{Ch('y')})) << rest;
  }
  KeyDecoder d(true);
  std::vector<TerminalKey> out;
  d.Feed("\x1b", 0, out);
  d.DropWaiting();
  d.Flush(out);  // a lone Esc, typed before the discard
  d.Feed("z", kSecond, out);
  EXPECT_EQ(out, (std::vector<TerminalKey>{Ch('z')}));
}

// A sequence longer than the decoder holds is dropped whole, in one read or wherever a read
// ends inside it: none of its bytes becomes a key, and the key after it comes through.
TEST(KeyDecoderTest, AnOverlongSequenceIsDroppedHoweverItIsSplit) {
  for (const std::string& bytes :
       {"\x1b[<" + std::string(40, '1') + ";2Mx", "\x1b[" + std::string(40, '7') + "Qx"}) {
    for (const std::size_t at :
         {std::size_t{10}, std::size_t{33}, std::size_t{40}, bytes.size() - 2, bytes.size()}) {
      KeyDecoder d(true);
      std::vector<TerminalKey> out;
      d.Feed(bytes.substr(0, at), 0, out);
      d.Feed(bytes.substr(at), 0, out);
      d.Flush(out);
      EXPECT_EQ(out, (std::vector<TerminalKey>{Ch('x')})) << bytes << " split at " << at;
    }
  }
}

// The terminal sends UTF-8 whatever the locale says (LANG unset over ssh, in a container): a
// well-formed character is typed text in any locale, and only bytes that are no UTF-8 go by it.
TEST(KeyDecoderTest, Utf8IsTextInAnyLocale) {
  EightBitCharset latin2{};
  latin2[0xF3 - 0x80] = U'\u00f3';
  const struct {
    const char* name;
    std::string bytes;
    std::vector<TerminalKey> keys;
  } cases[] = {
      {"o with acute",
       "dir b\xc3\xb3\r",
       {Ch('d'), Ch('i'), Ch('r'), Ch(' '), Ch('b'), Ch('\xa2'), Ch(kKeyEnter)}},
      {"e with acute, then a letter the PC lacks", "\xc3\xa9\xc5\x82", {Ch('\x82')}},
      {"the full block, three bytes", "\xe2\x96\x88", {Ch('\xdb')}},
      {"a lead byte and no more", "\xf3", {Ext(kScanAltS)}},
      {"a lead byte and a letter", "\xf2x", {Ext(kScanAltR), Ch('x')}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.bytes, false), c.keys) << c.name << " in the C locale";
    KeyDecoder d(false, latin2);
    std::vector<TerminalKey> out;
    d.Feed(c.bytes, 0, out);
    d.Flush(out);
    if (c.bytes == "\xf3") {
      EXPECT_EQ(out, (std::vector<TerminalKey>{Ch('\xa2')})) << "the locale's letter";
    } else {
      EXPECT_EQ(out, c.keys) << c.name << " in Latin-2";
    }
  }
}

TEST(KeyDecoderTest, WithoutUtf8TheEighthBitIsAlt) {
  EXPECT_EQ(Decode("\xf2", false), (std::vector<TerminalKey>{Ext(kScanAltR)}));
  EXPECT_EQ(Decode("\xf3", false), (std::vector<TerminalKey>{Ext(kScanAltS)}));
  EXPECT_EQ(Decode("\xe1", false), (std::vector<TerminalKey>{Ext(30)}));  // Alt+A
  EXPECT_EQ(Decode("\xa0", false), (std::vector<TerminalKey>{}));
}

// In an eight-bit locale its letters are typed text: only a byte that is no character there is
// xterm's eight-bit Alt.
TEST(KeyDecoderTest, InAnEightBitLocaleItsLettersAreNoAltKeys) {
  EightBitCharset latin2{};
  latin2[0xF3 - 0x80] = U'\u00f3';  // o with acute
  latin2[0xB1 - 0x80] = U'\u0105';  // a with ogonek, not in code page 437
  latin2[0xE9 - 0x80] = U'\u00e9';
  KeyDecoder d(false, latin2);
  std::vector<TerminalKey> out;
  d.Feed("\xf3\xb1\xe9\xf2", 0, out);
  d.Flush(out);  // the last byte could begin a UTF-8 character
  EXPECT_EQ(out, (std::vector<TerminalKey>{Ch('\xa2'), Ch('\x82'), Ext(kScanAltR)}));
}

// A burst of keys (a paste) fills the PC's buffer of 15; the rest waits and follows as the
// program reads, none lost and in order. Ctrl-Break behind the burst is seen at once.
TEST(KeyQueueTest, ABurstArrivesWholeAndCtrlBreakAtOnce) {
  testing::TestPc t;
  TextConsole& con = t.con();
  KeyQueue queue;
  std::string paste;
  for (int i = 0; i < 200; ++i) paste += static_cast<char>('a' + i % 26);
  std::vector<TerminalKey> keys = Decode(paste + "\x03");
  EXPECT_TRUE(queue.Add(keys, 0, con, false));
  EXPECT_EQ(con.PendingKeys(), TextConsole::kKeyBufferSize);
  EXPECT_EQ(con.ReadKeyNoWait(), "\x03");  // past the full buffer
  std::string got;
  for (;;) {
    if (con.PendingKeys() == 0 && !queue.Deliver(con)) break;
    got += con.ReadKeyNoWait();
  }
  EXPECT_EQ(got, paste);
  EXPECT_EQ(t.speaker.bufferFullBeeps, 0);  // nothing was dropped
}

// Esc behind a flood (a paste the program works through for minutes): the keys before it go,
// in the buffer as beyond it, and the Esc is read next; the keys after it keep their order.
TEST(KeyQueueTest, EscBehindAFloodGoesFirst) {
  testing::TestPc t;
  TextConsole& con = t.con();
  KeyQueue queue;
  queue.Add(Decode(std::string(400, 'd')), 0, con, false);
  queue.Add(Decode("\x1b"), 0, con, false);
  queue.Add(Decode("xy"), 0, con, false);
  std::string got;
  for (;;) {
    if (con.PendingKeys() == 0 && !queue.Deliver(con)) break;
    got += con.ReadKeyNoWait();
  }
  EXPECT_EQ(got, "\x1bxy");

  // Without a flood an Esc waits its turn.
  queue.Add(Decode("ab"), 0, con, false);
  queue.Add(Decode("\x1b"), 0, con, false);
  EXPECT_EQ(con.ReadKeyNoWait(), "a");
  EXPECT_EQ(con.ReadKeyNoWait(), "b");
  EXPECT_EQ(con.ReadKeyNoWait(), "\x1b");
  EXPECT_EQ(queue.size(), 0u);
}

}  // namespace
}  // namespace kavelo
