// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The date and time questions with which DOS starts, as chapter F1 asks them in the left pane
// of the split screen: the current value, a prompt, the answer checked as DOS checks it.
#pragma once

#include <string_view>

#include "course/shell/tutor.h"

namespace kavelo {

// Month-day-year with "-" or "/" between: month 1-12, day 1-31, year 80-99.
bool DateIsValid(std::string_view answer);
// Hours:minutes, the rest unexamined: hours 0-23, minutes 0-59.
bool TimeIsValid(std::string_view answer);

// The dialog, in time mode when ExpectedCommand is the sample time (entry::kTimeSample), else in
// date mode. Starts at PromptRow in the left pane; returns with the cursor back in the right
// pane where it stood, colour 12 on 0, PromptRow below the dialog. F1 answers with the sample;
// after two wrong answers the dialog types the sample itself; F10 leaves at once.
void DateTimeDialog(Tutor& t);

}  // namespace kavelo
