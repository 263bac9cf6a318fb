// The bytes a terminal sends for its keys, turned into the PC's key texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

struct TerminalKey {
  std::string text;  // one character, or 0 and a scan code; empty for Ctrl-Break
  bool isBreak = false;
  bool operator==(const TerminalKey&) const = default;
};

// Understands the sequences of xterm and its kin (VTE, tmux, screen, rxvt, the Linux console):
// cursor and function keys in their CSI and SS3 forms with xterm's modifier numbers, Alt as an
// Esc prefix or (xterm's eightBitInput) as the eighth bit, and UTF-8 characters, which become
// their code page 437 codes.
class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  // Decodes every key the bytes complete; the start of an unfinished sequence stays pending.
  void Feed(std::string_view bytes, std::vector<TerminalKey>& out);
  // Bytes wait that a longer sequence may follow (a lone Esc, half a sequence).
  bool Pending() const { return !pending_.empty() || skipping_; }
  // Nothing more came in time: the waiting bytes are what was typed (a lone Esc is Esc).
  void Flush(std::vector<TerminalKey>& out);

 private:
  // Decodes the key at the front of `s`; returns the bytes it took, 0 when more must come.
  // With `complete` no more bytes will come.
  std::size_t DecodeOne(std::string_view s, bool complete, std::vector<TerminalKey>& out) const;
  std::size_t DecodeEscape(std::string_view s, bool complete, std::vector<TerminalKey>& out) const;
  std::size_t DecodeHigh(std::string_view s, bool complete, std::vector<TerminalKey>& out) const;
  void Drain(bool complete, std::vector<TerminalKey>& out);

  bool utf8_;
  std::string pending_;
  bool skipping_ = false;  // inside a sequence cut off as too long
};

}  // namespace kavelo
