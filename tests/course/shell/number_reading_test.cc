// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/shell/number_reading.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

namespace kavelo {
namespace {

TEST(NumberReading, ReadNumberTakesBlanksSignDigitsAndOnePoint) {
  const struct {
    std::string text;
    float value;
  } numbers[] = {{"  25307  ", 25307},
                 {"1 2 3", 123},
                 {"-5x", -5},
                 {"1.5", 1.5f},
                 {"abc", 0},
                 {"", 0},
                 {"+7", 7},
                 {"12-3", 12},
                 {"1.5.5", 1.5f},
                 // Odd lines of a data file: more decimals than any real, more digits than
                 // a float holds.
                 {"0." + std::string(400, '0') + "5.5", 0},
                 {"1" + std::string(50, '0'), std::numeric_limits<float>::infinity()},
                 {"-1" + std::string(50, '0'), -std::numeric_limits<float>::infinity()}};
  for (const auto& n : numbers) EXPECT_EQ(ReadNumber(n.text), n.value) << n.text;
}

TEST(NumberReading, ReadWholeNumberRoundsHalvesAwayFromZero) {
  const std::pair<const char*, double> cases[] = {
      {"12", 12}, {" 1 2 ", 12}, {"2.5", 3}, {"-2.5", -3}, {"2.49", 2}, {"- 4", -4},
      {"+7x", 7}, {"1.2.3", 1},  {"", 0},    {".", 0},     {"-", 0},    {"99999", 99999},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadWholeNumber(text), value) << text;
}

}  // namespace
}  // namespace kavelo
