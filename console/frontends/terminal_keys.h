// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes a terminal sends for its keys, turned into the PC's key texts.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/frontend.h"

namespace kavelo {

struct TerminalKey {
  std::string text;  // one character, or 0 and a scan code; empty for Ctrl-Break
  bool isBreak = false;
  bool operator==(const TerminalKey&) const = default;
};

// The characters of an eight-bit locale: for each byte 0x80-0xFF its Unicode code point, or 0
// where the byte is no character (every byte in the C locale).
using EightBitCharset = std::array<char32_t, 128>;

// The eight-bit character set of the current locale (LC_CTYPE).
EightBitCharset LocaleCharset();

// Understands the sequences of xterm and its kin (VTE, tmux, screen, rxvt, st, the Linux
// console): cursor and function keys in their CSI and SS3 forms with xterm's modifier numbers,
// Alt as an Esc prefix, and typed characters, which become their code page 437 codes (a letter
// the PC lacks is no key). Well-formed UTF-8 is typed text in any locale (terminals send it
// whatever LANG says); another byte above 127 is a character of an eight-bit locale, or else
// xterm's eight-bit Alt.
class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8) : utf8_(utf8), charset_{} {}
  KeyDecoder(bool utf8, const EightBitCharset& charset) : utf8_(utf8), charset_(charset) {}

  // Decodes every key the bytes, read at `arrived`, complete; the start of an unfinished
  // sequence stays pending.
  void Feed(std::string_view bytes, Nanos arrived, std::vector<TerminalKey>& out);
  // Bytes wait that a longer sequence may follow (a lone Esc, half a sequence).
  bool Pending() const { return !pending_.empty() || skipping_; }
  // Nothing more came in time: the waiting bytes are what was typed (a lone Esc is Esc).
  void Flush(std::vector<TerminalKey>& out);
  // What was typed ahead is discarded: the key the waiting bytes begin is dropped once the rest
  // of it comes, so no part of it turns up as keys of its own.
  void DropWaiting() { dropNext_ = !pending_.empty(); }

 private:
  // Decodes the key at the front of `s`; returns the bytes it took, 0 when more must come.
  // With `complete` no more bytes will come.
  std::size_t DecodeOne(std::string_view s, bool complete, std::vector<TerminalKey>& out);
  std::size_t DecodeEscape(std::string_view s, bool complete, std::vector<TerminalKey>& out) const;
  std::size_t DecodeHigh(std::string_view s, bool complete, std::vector<TerminalKey>& out) const;
  void Drain(bool complete, std::vector<TerminalKey>& out);

  bool utf8_;
  EightBitCharset charset_;
  std::string pending_;
  Nanos now_ = 0;          // when the bytes being decoded arrived
  bool afterCr_ = false;   // the last key was a CR: an LF that comes with it belongs to it
  Nanos crAt_ = 0;         // when that CR came
  bool skipping_ = false;  // inside a sequence cut off as too long
  bool dropNext_ = false;  // the key the pending bytes begin was typed before a discard
};

// Keys on their way from the terminal into the PC's buffer of 15: what does not fit yet waits
// here and goes in as the program reads, so a paste arrives whole and in order. Ctrl-Break
// goes past the waiting keys at once, as the PC's interrupt did. So does Esc when keys wait
// beyond the buffer: it restarts the course, whose start discards them anyway, and must not
// wait behind a flood that takes minutes to work through; the keys before it go.
class KeyQueue {
 public:
  // Takes decoded keys that arrived at `arrived` (all but Ctrl-Break dropped with `discard`)
  // and hands on what fits; true when anything was handed on.
  bool Add(const std::vector<TerminalKey>& keys, Nanos arrived, KeyInput& to, bool discard);
  // Hands waiting keys on while `to` has room; true when one went.
  bool Deliver(KeyInput& to);
  void Clear() { waiting_.clear(); }
  std::size_t size() const { return waiting_.size(); }

 private:
  struct Waiting {
    std::string text;
    Nanos arrived;
  };
  std::deque<Waiting> waiting_;
};

}  // namespace kavelo
