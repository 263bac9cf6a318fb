// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/shell/number_reading.h"

#include <cmath>
#include <limits>

namespace kavelo {

float ReadNumber(std::string_view text) {
  double value = 0, scale = 0.1;
  bool negative = false, any = false, signSeen = false, point = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (!any && !signSeen && !point && (c == '+' || c == '-')) {
      negative = c == '-';
      signSeen = true;
    } else if (c >= '0' && c <= '9') {
      any = true;
      if (!point) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // Beyond the range of a float the value is infinite (converting it would be undefined).
  if (value > std::numeric_limits<float>::max()) value = std::numeric_limits<float>::infinity();
  return static_cast<float>(negative ? -value : value);
}

double ReadWholeNumber(std::string_view text) {
  return std::round(double{ReadNumber(text)});
}

}  // namespace kavelo
