// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The CP437 converter over any bytes: either faults, one per line, or CP437 lines each ended
// by CR LF and a Ctrl-Z at the end; and any name gets a yes or no as a diskette name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_pc.h"
#include "tools/cp437conv/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const auto r = kavelo::tools::ConvertToCp437(in);
  if (r.errors.empty()) {
    if (r.bytes.empty() || r.bytes.back() != '\x1a') kavelo::fuzz::Fail("no Ctrl-Z at the end");
    const std::string_view lines(r.bytes.data(), r.bytes.size() - 1);
    if (!lines.empty() && (lines.size() < 2 || lines.substr(lines.size() - 2) != "\r\n")) {
      kavelo::fuzz::Fail("last line not ended");
    }
  }
  (void)kavelo::tools::BadDiskName(in.substr(0, 64));
  return 0;
}
