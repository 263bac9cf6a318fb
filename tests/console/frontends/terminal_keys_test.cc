#include "console/frontends/terminal_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "console/keys.h"

namespace kavelo {
namespace {

std::vector<TerminalKey> Decode(std::string_view bytes, bool utf8 = true) {
  KeyDecoder d(utf8);
  std::vector<TerminalKey> out;
  d.Feed(bytes, out);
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
        Case{"Del", "\x1b[3~", {Ext(kScanDel)}}, Case{"Shift+Del rxvt", "\x1b[3$", {Ext(kScanDel)}},
        Case{"Shift+Tab", "\x1b[Z", {Ext(15)}}, Case{"Alt+R as Esc r", "\x1br", {Ext(kScanAltR)}},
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
        Case{"Alt+R eight-bit", "\xc3\xb2", {Ext(kScanAltR)}},
        Case{"Alt+S eight-bit", "\xc3\xb3", {Ext(kScanAltS)}},
        Case{"bare Esc", "\x1b", {Ch(kKeyEsc)}},
        Case{"Esc Esc", "\x1b\x1b", {Ch(kKeyEsc), Ch(kKeyEsc)}},
        Case{"Esc then a sequence", "\x1b\x1b[A", {Ch(kKeyEsc), Ext(kScanUp)}},
        Case{"Backspace DEL", "\x7f", {Ch(kKeyBackspace)}},
        Case{"Backspace ^H", "\x08", {Ch(kKeyBackspace)}}, Case{"Enter", "\r", {Ch(kKeyEnter)}},
        Case{"Ctrl+J", "\n", {Ch(10)}}, Case{"Tab", "\t", {Ch(kKeyTab)}},
        Case{"Ctrl+A", "\x01", {Ch(1)}}, Case{"Ctrl+Z", "\x1a", {Ch(26)}},
        Case{"Ctrl+@", std::string(1, '\0'), {Ext(3)}},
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
        Case{"a mouse report is no key", "\x1b[<0;10;5M", {}}, Case{"focus report", "\x1b[I", {}}),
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
  d.Feed("\x1b", out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.Pending());
  d.Feed("[", out);
  d.Feed("1", out);
  EXPECT_TRUE(d.Pending());
  d.Feed("5~x", out);
  EXPECT_EQ(out, (std::vector<TerminalKey>{Ext(kScanF5), Ch('x')}));
  EXPECT_FALSE(d.Pending());

  out.clear();
  d.Feed("\xe2\x96", out);  // half of a UTF-8 character
  EXPECT_TRUE(d.Pending());
  d.Feed("\x88", out);  // U+2588, the full block
  EXPECT_EQ(out, (std::vector<TerminalKey>{Ch('\xdb')}));

  out.clear();
  d.Feed("\x1b", out);
  d.Flush(out);
  EXPECT_EQ(out, (std::vector<TerminalKey>{Ch(kKeyEsc)}));
  EXPECT_FALSE(d.Pending());
}

// A sequence longer than the decoder holds is dropped whole, in one read or wherever a read
// ends inside it: none of its bytes becomes a key, and the key after it comes through.
TEST(KeyDecoderTest, AnOverlongSequenceIsDroppedHoweverItIsSplit) {
  for (const std::string& bytes :
       {"\x1b[<" + std::string(40, '1') + ";2Mx", "\x1b[" + std::string(40, '7') + "Qx"}) {
    for (const std::size_t at : {std::size_t{10}, std::size_t{33}, std::size_t{40},
                                 bytes.size() - 2, bytes.size()}) {
      KeyDecoder d(true);
      std::vector<TerminalKey> out;
      d.Feed(bytes.substr(0, at), out);
      d.Feed(bytes.substr(at), out);
      d.Flush(out);
      EXPECT_EQ(out, (std::vector<TerminalKey>{Ch('x')})) << bytes << " split at " << at;
    }
  }
}

TEST(KeyDecoderTest, WithoutUtf8TheEighthBitIsAlt) {
  EXPECT_EQ(Decode("\xf2", false), (std::vector<TerminalKey>{Ext(kScanAltR)}));
  EXPECT_EQ(Decode("\xf3", false), (std::vector<TerminalKey>{Ext(kScanAltS)}));
  EXPECT_EQ(Decode("\xe1", false), (std::vector<TerminalKey>{Ext(30)}));  // Alt+A
  EXPECT_EQ(Decode("\xa0", false), (std::vector<TerminalKey>{}));
}

}  // namespace
}  // namespace kavelo
