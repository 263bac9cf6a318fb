// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fields of the tutor's record that only the road-crossing exercise uses.
#pragma once

#include <array>
#include <string>

namespace kavelo {

struct ExerciseState {
  std::string LaneObject;            // the picture of one moving object, 6 characters
  std::array<int, 12> LaneColumn{};  // where each lane's object is drawn next
  int LanePhase = 0;                 // 0, 1, 2; goes on across replays, reset only by a restart
  int MarkerRow = 0, MarkerColumn = 0;
  std::string UnderMarker;  // the one character the marker covers
  int MoveRow = 0, MoveColumn = 0;
  int TickCount = 0;
  int MoveCount = 0;
  int BumpCount = 0;
  int Score = 0;
};

}  // namespace kavelo
