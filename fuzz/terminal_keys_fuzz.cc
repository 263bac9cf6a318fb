// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's key decoder over any bytes, in a UTF-8 locale or not (the first byte's low
// bit): every key is a PC key text, and the bytes decode the same however the reads split
// them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/frontends/terminal_keys.h"
#include "fuzz/fuzz_pc.h"

namespace {

using kavelo::KeyDecoder;
using kavelo::TerminalKey;

std::vector<TerminalKey> Decode(bool utf8, const std::vector<std::string_view>& reads) {
  KeyDecoder d(utf8);
  std::vector<TerminalKey> out;
  for (const auto r : reads) d.Feed(r, 0, out);  // all read at once
  d.Flush(out);
  if (d.Pending()) kavelo::fuzz::Fail("bytes still pending after the flush");
  return out;
}

std::string Show(const std::vector<TerminalKey>& keys) {
  std::string s;
  for (const auto& k : keys) {
    s += k.isBreak ? "[break]" : "[";
    for (const unsigned char c : k.text) s += std::to_string(c) + " ";
    s += "]";
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool utf8 = data[0] & 1;
  const std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto whole = Decode(utf8, {in});
  for (const auto& k : whole) {
    const bool character = k.text.size() == 1 && !k.isBreak;
    const bool extended = k.text.size() == 2 && k.text[0] == '\0' && !k.isBreak;
    const bool brk = k.text.empty() && k.isBreak;
    if (!character && !extended && !brk) kavelo::fuzz::Fail("not a key text", Show({k}));
  }
  // Every split point of a short input, a spread of them in a long one, and byte by byte.
  const std::size_t step = in.size() <= 64 ? 1 : in.size() / 64;
  for (std::size_t at = 1; at < in.size(); at += step) {
    const auto split = Decode(utf8, {in.substr(0, at), in.substr(at)});
    if (split != whole) {
      kavelo::fuzz::Fail("a split read decodes otherwise",
                         "at " + std::to_string(at) + ": " + Show(split) + " / " + Show(whole));
    }
  }
  std::vector<std::string_view> bytes;
  for (std::size_t i = 0; i < in.size(); ++i) bytes.push_back(in.substr(i, 1));
  if (Decode(utf8, bytes) != whole) kavelo::fuzz::Fail("byte by byte decodes otherwise");
  return 0;
}
