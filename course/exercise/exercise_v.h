// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise V: steer a marker with the cursor keys across six lanes of moving objects.
#pragma once

#include "course/shell/tutor.h"

namespace kavelo {

// What Backdrop holds while the exercise's screen stands: no lesson backdrop.
constexpr int kExerciseBackdrop = 99;

// Plays until the space bar (during play) or N (after the goal). Keys are read straight from
// the console: Esc and F10 mean nothing here.
void ExerciseV(Tutor& t);

}  // namespace kavelo
