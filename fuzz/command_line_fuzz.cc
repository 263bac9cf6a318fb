// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Command lines typed at the simulator's free prompt over the shipped course: every byte is
// a key (Enter runs the line). Nothing typed ends the course; only Ctrl-Break may.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/simulator_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view keys(reinterpret_cast<const char*>(data), size);
  const int code = kavelo::fuzz::RunSimulator(KAVELO_DISK_DIR, keys);
  if (code != 0 && code != kavelo::kBreak) {
    kavelo::fuzz::Fail("a typed command ended the course with", kavelo::ErrorMessage(code));
  }
  return 0;
}
