// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as the course reads them from a typed answer or a stored text: the game's lanes,
// the date and time dialog's answers and the sizes in the simulator's directory lines.
#pragma once

#include <string_view>

namespace kavelo {

// The value of a text: blanks skipped anywhere, an optional sign, digits with at most one
// decimal point, up to the first other character; 0 without digits.
float ReadNumber(std::string_view text);

// The same rounded to the nearest whole number, halves away from zero. Kept as a double so
// that a number too large for 16 bits simply falls outside every range it is checked against.
double ReadWholeNumber(std::string_view text);

}  // namespace kavelo
