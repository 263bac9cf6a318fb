// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The course's number reading over any text: never a NaN, and the date, time and directory
// checks built on it answer for every text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "course/chapters/date_time.h"
#include "course/shell/number_reading.h"
#include "course/simulator/diskettes.h"
#include "fuzz/fuzz_pc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const float v = kavelo::ReadNumber(text);
  if (std::isnan(v)) kavelo::fuzz::Fail("NaN");
  const double w = kavelo::ReadWholeNumber(text);
  if (std::isnan(w) || (std::isfinite(v) && std::fabs(w - v) > 0.5 + std::fabs(v) * 1e-6)) {
    kavelo::fuzz::Fail("whole number far from the number");
  }
  if (std::isnan(kavelo::DirectoryLineSize(text))) kavelo::fuzz::Fail("NaN size");
  (void)kavelo::DateIsValid(text);
  (void)kavelo::TimeIsValid(text);
  const auto pattern = kavelo::BuildNamePattern(text, "         ");  // the shipped fill
  if (pattern.size() != 12) kavelo::fuzz::Fail("pattern not 12 characters", pattern);
  (void)kavelo::NameMatches(pattern, text);
  return 0;
}
