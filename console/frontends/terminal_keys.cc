// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/terminal_keys.h"

#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <optional>

#include "console/ascii.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "console/timing.h"

namespace kavelo {

namespace {

constexpr char kEsc = 0x1B;

// xterm's modifier parameter is 1 + these bits.
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

enum class Named { kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kF1 };

TerminalKey Text(char c) {
  return {std::string(1, c)};
}
TerminalKey Extended(int scan) {
  return {ExtendedKey(scan)};
}

// What the PC/XT keyboard service reports for a named key with Shift, Ctrl or Alt held: the
// function keys have a code for each; of the cursor keys only some have a Ctrl code, and the
// others report the key itself.
TerminalKey NamedKey(Named key, int fn, int mods) {
  const bool alt = mods & (kAlt | kMeta), ctrl = mods & kCtrl, shift = mods & kShift;
  if (key == Named::kF1) {
    if (alt) return Extended(104 + fn);
    if (ctrl) return Extended(94 + fn);
    if (shift) return Extended(84 + fn);
    return Extended(kScanF1 + fn);
  }
  struct Codes {
    int plain, ctrl;
  };
  Codes c{};
  switch (key) {
    case Named::kUp:
      c = {kScanUp, kScanUp};
      break;
    case Named::kDown:
      c = {kScanDown, kScanDown};
      break;
    case Named::kLeft:
      c = {kScanLeft, 115};
      break;
    case Named::kRight:
      c = {kScanRight, 116};
      break;
    case Named::kHome:
      c = {kScanHome, 119};
      break;
    case Named::kEnd:
      c = {kScanEnd, 117};
      break;
    case Named::kPgUp:
      c = {kScanPgUp, 132};
      break;
    case Named::kPgDn:
      c = {kScanPgDn, 118};
      break;
    case Named::kIns:
      c = {kScanIns, kScanIns};
      break;
    case Named::kDel:
      c = {kScanDel, kScanDel};
      break;
    case Named::kF1:
      break;
  }
  return Extended(ctrl && !alt ? c.ctrl : c.plain);
}

// Alt with a letter, digit, "-" or "=": the key's scan code, as the PC reports it.
std::optional<int> AltScanCode(char c) {
  static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr int kFirst[] = {16, 30, 44};
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (int r = 0; r < 3; ++r) {
    const auto i = kRows[r].find(c);
    if (i != std::string_view::npos) return kFirst[r] + static_cast<int>(i);
  }
  if (c >= '1' && c <= '9') return 120 + (c - '1');
  if (c == '0') return 129;
  if (c == '-') return 130;
  if (c == '=') return 131;
  return std::nullopt;
}

// A control character or a printable ASCII character typed on its own.
TerminalKey PlainKey(char c) {
  switch (c) {
    case 0x03:
      return {"", true};  // Ctrl-C is Ctrl-Break
    case 0x7F:
      return Text(kKeyBackspace);  // terminals send DEL for Backspace, some ^H
    case 0x00:
      return Extended(3);  // Ctrl-2 (Ctrl-@) reports the NUL key
    case '\n':
      return Text(kKeyEnter);  // some terminals send the keypad's Enter as LF
    default:
      return Text(c);
  }
}

// The final bytes that CSI and SS3 sequences share: the cursor keys, Home, End and F1-F4.
struct FinalByte {
  char final;
  Named key;
  int fn;  // F1 to F4: 0 to 3
};
constexpr FinalByte kFinalBytes[] = {
    {'A', Named::kUp, 0},   {'B', Named::kDown, 0}, {'C', Named::kRight, 0}, {'D', Named::kLeft, 0},
    {'H', Named::kHome, 0}, {'F', Named::kEnd, 0},  {'P', Named::kF1, 0},    {'Q', Named::kF1, 1},
    {'R', Named::kF1, 2},   {'S', Named::kF1, 3},
};

std::optional<TerminalKey> FinalByteKey(char final, int mods) {
  for (const FinalByte& f : kFinalBytes) {
    if (f.final == final) return NamedKey(f.key, f.fn, mods);
  }
  return std::nullopt;
}

// The key of a CSI sequence's final byte, with its first and second numbers.
std::optional<TerminalKey> CsiKey(char final, int p1, int p2, char rxvtMod) {
  int mods = p2 > 1 ? p2 - 1 : 0;
  if (rxvtMod == '$') mods |= kShift;
  if (rxvtMod == '^') mods |= kCtrl;
  if (rxvtMod == '@') mods |= kCtrl | kShift;
  if (final == '~' || rxvtMod) {
    switch (p1) {
      case 1:
      case 7:
        return NamedKey(Named::kHome, 0, mods);
      case 2:
        return NamedKey(Named::kIns, 0, mods);
      case 3:
        return NamedKey(Named::kDel, 0, mods);
      case 4:
      case 8:
        return NamedKey(Named::kEnd, 0, mods);
      case 5:
        return NamedKey(Named::kPgUp, 0, mods);
      case 6:
        return NamedKey(Named::kPgDn, 0, mods);
      case 11:
      case 12:
      case 13:
      case 14:
      case 15:
        return NamedKey(Named::kF1, p1 - 11, mods);
      case 17:
      case 18:
      case 19:
      case 20:
      case 21:
        return NamedKey(Named::kF1, p1 - 12, mods);
      default:
        return std::nullopt;  // F11 and F12 are not on the PC/XT keyboard
    }
  }
  switch (final) {
    case 'P':
      // Without numbers st's Delete (outside keypad transmit mode); with them a modified F1.
      if (p1 == 0) return NamedKey(Named::kDel, 0, mods);
      break;
    case 'Z':
      return Extended(15);  // Shift-Tab
    // st outside keypad transmit mode: Insert as "set insert mode", Shift+Insert as "reset",
    // Ctrl+Insert and Ctrl+Delete as "insert line" and "delete line", Shift+Delete as "erase
    // line". The PC/XT reports these keys alone.
    case 'h':
    case 'l':
      if (p1 == 4) return NamedKey(Named::kIns, 0, 0);
      return std::nullopt;
    case 'L':
      return NamedKey(Named::kIns, 0, 0);
    case 'M':
      return NamedKey(Named::kDel, 0, 0);
    case 'K':
      if (p1 == 2) return NamedKey(Named::kDel, 0, 0);
      return std::nullopt;
    default:
      break;
  }
  // a-d: rxvt's Shift+cursor keys.
  return FinalByteKey(final >= 'a' && final <= 'd' ? AsciiUpper(final) : final, mods);
}

// SS3 sequences: cursor keys in application mode, F1-F4, and the keypad in application mode,
// whose digits stay digits.
std::optional<TerminalKey> Ss3Key(char final, int mods) {
  // a-d: rxvt's Ctrl+cursor keys.
  if (final >= 'a' && final <= 'd') return FinalByteKey(AsciiUpper(final), mods | kCtrl);
  if (auto key = FinalByteKey(final, mods)) return key;
  switch (final) {
    case 'M':
      return Text(kKeyEnter);
    case 'j':
      return Text('*');
    case 'k':
      return Text('+');
    case 'l':
      return Text(',');
    case 'm':
      return Text('-');
    case 'n':
      return Text('.');
    case 'o':
      return Text('/');
    case 'X':
      return Text('=');
    default:
      if (final >= 'p' && final <= 'y') return Text(static_cast<char>('0' + (final - 'p')));
      return std::nullopt;
  }
}

constexpr std::size_t kMaxSequence = 32;

}  // namespace

EightBitCharset LocaleCharset() {
  EightBitCharset set{};
  // wchar_t holds Unicode where the C library says so (glibc, musl, the BSDs in UTF-8 and
  // Latin locales); elsewhere no byte counts as a character and all are Alt.
#if defined(__STDC_ISO_10646__)
  for (int b = 0x80; b <= 0xFF; ++b) {
    const wint_t w = std::btowc(b);
    if (w != WEOF && std::iswprint(w))
      set[static_cast<std::size_t>(b - 0x80)] = static_cast<char32_t>(w);
  }
#endif
  return set;
}

void KeyDecoder::Feed(std::string_view bytes, Nanos arrived, std::vector<TerminalKey>& out) {
  now_ = arrived;
  pending_.append(bytes);
  Drain(false, out);
}

void KeyDecoder::Flush(std::vector<TerminalKey>& out) {
  Drain(true, out);
  skipping_ = false;
}

void KeyDecoder::Drain(bool complete, std::vector<TerminalKey>& out) {
  std::size_t at = 0;
  // The rest of a sequence cut off as too long: its parameter bytes and its final byte.
  while (skipping_ && at < pending_.size()) {
    const auto b = static_cast<unsigned char>(pending_[at]);
    if (b >= 0x30 && b <= 0x3F) {
      ++at;
      continue;
    }
    skipping_ = false;
    if (b >= 0x20 && b <= 0x7E) ++at;
  }
  while (at < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(at);
    const std::size_t keys = out.size();
    const std::size_t used = DecodeOne(rest, complete, out);
    if (used == 0) break;
    if (dropNext_) {
      out.resize(keys);
      dropNext_ = false;
    }
    at += used;
    // A sequence dropped unfinished (it ends in a parameter byte): what follows of it is
    // dropped too, however the reads split it.
    const auto last = static_cast<unsigned char>(rest[used - 1]);
    if (!complete && used == rest.size() && used >= kMaxSequence && rest[0] == kEsc &&
        last >= 0x30 && last <= 0x3F) {
      skipping_ = true;
    }
  }
  pending_.erase(0, at);
}

std::size_t KeyDecoder::DecodeOne(std::string_view s, bool complete,
                                  std::vector<TerminalKey>& out) {
  const char c = s[0];
  std::size_t used = 1;
  if (c == kEsc) {
    used = DecodeEscape(s, complete, out);
  } else if (static_cast<unsigned char>(c) >= 0x80) {
    used = DecodeHigh(s, complete, out);
  } else if (c != '\n' || !afterCr_ || now_ - crAt_ >= timing::kKeysTogether) {
    // CR LF that come together are one Enter; an LF on its own is Enter too (alacritty's
    // keypad Enter, however soon after Return it is pressed).
    out.push_back(PlainKey(c));
  }
  if (used != 0) {
    afterCr_ = c == '\r';
    if (afterCr_) crAt_ = now_;
  }
  return used;
}

std::size_t KeyDecoder::DecodeEscape(std::string_view s, bool complete,
                                     std::vector<TerminalKey>& out) const {
  if (s.size() == 1) {
    if (!complete) return 0;
    out.push_back(Text(kKeyEsc));
    return 1;
  }
  const char second = s[1];
  if (second == kEsc) {  // the first Esc had nothing of its own after it
    out.push_back(Text(kKeyEsc));
    return 1;
  }
  if (second == '[' || second == 'O') {
    const bool csi = second == '[';
    // The Linux console's F1-F5: Esc [ [ A to E.
    if (csi && s.size() >= 3 && s[2] == '[') {
      if (s.size() < 4) return complete ? s.size() : 0;
      if (s[3] >= 'A' && s[3] <= 'E') out.push_back(NamedKey(Named::kF1, s[3] - 'A', 0));
      return 4;
    }
    // A keypad key as Esc [ O and its SS3 final byte (qterminal's and cool-retro-term's
    // keypad 5 is Esc [ O E); alone, Esc [ O is a report that the window lost the focus.
    if (csi && s.size() >= 3 && s[2] == 'O') {
      if (s.size() < 4) return complete ? 3 : 0;
      const auto final = static_cast<unsigned char>(s[3]);
      if (final < 0x40 || final > 0x7E) return 3;
      if (const auto key = Ss3Key(s[3], 0)) out.push_back(*key);
      return 4;
    }
    // Parameters (digits and separators), then a final byte.
    std::size_t i = 2;
    int params[2] = {0, 0};
    int count = 0;
    bool privateMarker = false;
    while (i < s.size()) {
      const char b = s[i];
      if (b >= '0' && b <= '9') {
        if (count < 2) params[count] = params[count] * 10 + (b - '0');
        if (params[0] > 9999 || params[1] > 9999) params[0] = params[1] = 9999;
      } else if (b == ';' || b == ':') {
        ++count;
      } else if (b >= '<' && b <= '?') {
        privateMarker = true;  // a report (mouse, focus), not a key
      } else {
        break;
      }
      ++i;
    }
    if (i >= s.size()) {
      if (!complete && s.size() < kMaxSequence) return 0;
      // Esc [ or Esc O and nothing after it in time: Alt with that key.
      if (s.size() == 2 && !csi) out.push_back(Extended(*AltScanCode('o')));
      return s.size();
    }
    const char final = s[i];
    if (static_cast<unsigned char>(final) < 0x20 || static_cast<unsigned char>(final) > 0x7E) {
      return i;  // broken off: drop what came so far, the byte begins something new
    }
    // A report, or a sequence longer than a split read could hold: no key.
    if (privateMarker || i >= kMaxSequence) return i + 1;
    std::optional<TerminalKey> key;
    if (csi) {
      const bool rxvt = final == '$' || final == '^' || (final == '@' && count == 0 && i > 2);
      key = CsiKey(final, params[0], params[1], rxvt ? final : 0);
    } else {
      // SS3 may carry a modifier as its only number (old xterm: Esc O 5 P).
      const int mods = count > 0 ? params[1] : params[0];
      key = Ss3Key(final, mods > 1 ? mods - 1 : 0);
    }
    if (key) out.push_back(*key);
    return i + 1;
  }
  // Esc before another key: that key with Alt.
  if (static_cast<unsigned char>(second) < 0x80) {
    if (const auto scan = AltScanCode(second)) {
      out.push_back(Extended(*scan));
    } else if (static_cast<unsigned char>(second) < 0x20 || second == 0x7F) {
      out.push_back(PlainKey(second));  // Alt with a control key: the key alone
    }                                   // Alt with punctuation has no code on the PC: nothing
    return 2;
  }
  // Esc before a character beyond ASCII: the character, Alt has no code for it.
  const std::size_t used = DecodeHigh(s.substr(1), complete, out);
  return used == 0 ? 0 : used + 1;
}

std::size_t KeyDecoder::DecodeHigh(std::string_view s, bool complete,
                                   std::vector<TerminalKey>& out) const {
  const auto lead = static_cast<unsigned char>(s[0]);
  // A well-formed UTF-8 character (no overlong form, no surrogate, nothing beyond U+10FFFF).
  std::size_t len = 0;
  char32_t cp = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3, cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4, cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  std::size_t k = 1;
  for (; k < len; ++k) {
    if (k >= s.size()) {
      if (!complete) return 0;  // the rest may follow
      break;
    }
    const auto b = static_cast<unsigned char>(s[k]);
    if (k == 1 ? (b < low || b > high) : (b & 0xC0) != 0x80) break;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (len != 0 && k == len) {
    // Typed text: "\u00f3" is a Polish letter, not xterm's eight-bit Alt+S (the frontend asks
    // xterm to send Alt as an Esc prefix instead).
    if (const auto code = cp437::FromUnicode(cp); code && *code >= 0x80) {
      out.push_back(Text(static_cast<char>(*code)));
    }
    return len;
  }
  // No UTF-8. In a UTF-8 locale the byte is dropped (the rest of a broken character too).
  if (utf8_) return k;
  // Else a character of the locale is typed text, and any other byte xterm's eight-bit Alt: the
  // eighth bit on the key.
  if (const char32_t c = charset_[lead - 0x80]; c != 0) {
    if (const auto code = cp437::FromUnicode(c); code && *code >= 0x80) {
      out.push_back(Text(static_cast<char>(*code)));
    }
  } else if (const auto scan = AltScanCode(static_cast<char>(lead & 0x7F))) {
    out.push_back(Extended(*scan));
  }
  return 1;
}

bool KeyQueue::Add(const std::vector<TerminalKey>& keys, Nanos arrived, KeyInput& to,
                   bool discard) {
  bool any = false;
  for (const TerminalKey& k : keys) {
    if (k.isBreak) {
      to.PressBreak();
      any = true;
      continue;
    }
    if (discard || k.text.empty()) continue;
    if (k.text.size() == 1 && k.text[0] == kKeyEsc) {
      any |= Deliver(to);
      if (!waiting_.empty() || !to.HasRoom()) {
        waiting_.clear();
        to.DropKeys();
      }
    }
    waiting_.push_back({k.text, arrived});
  }
  return Deliver(to) || any;
}

bool KeyQueue::Deliver(KeyInput& to) {
  bool any = false;
  while (!waiting_.empty() && to.HasRoom()) {
    to.PushKeyArrived(waiting_.front().text, waiting_.front().arrived);
    waiting_.pop_front();
    any = true;
  }
  return any;
}

}  // namespace kavelo
