// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fields of the tutor's record that only the lessons use.
#pragma once

namespace kavelo {

struct LessonState {
  // Wrong answers in lesson F since the last restart; replaying the lesson keeps them.
  int ExerciseFailures = 0;
  // The moving marker of lessons K and L: its left cell, its direction (+1 or -1) and the
  // DelayCount of each move (8 slow, 0 fast).
  int FaceColumn = 0;
  int FaceStep = 0;
  int FaceSpeed = 0;
};

}  // namespace kavelo
