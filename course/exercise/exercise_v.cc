// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/exercise/exercise_v.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/timing.h"
#include "course/shell/lesson_files.h"
#include "course/shell/number_reading.h"

namespace kavelo {

namespace {

constexpr int kStartRow = 18;
constexpr int kStartColumn = 27;
constexpr int kGoalRow = 7;
constexpr int kFirstLaneRow = 8;
constexpr int kLanes = 12;
constexpr int kCountLimit = 32767;  // the counters are 16-bit: they stop at the top

enum class Outcome { kLeave, kReplay };

void Count(int& n) {
  if (n < kCountLimit) ++n;
}

bool IsWall(int code) {
  return code == 176 || code == 178;
}
bool IsObject(int code) {
  return code > 178;
}

void PrintAt(Tutor& t, int row, int col, std::string_view text) {
  t.con.Locate(row, col);
  t.con.Print(text);
}

void PrintNumberAt(Tutor& t, int row, int col, int n) {
  t.con.Locate(row, col);
  t.con.PrintNumber(n);
}

void PlaceMarker(Tutor& t) {
  ExerciseState& x = t.st.exercise;
  t.con.SetColour(14, 0);
  x.UnderMarker.assign(1, ' ');
  x.MarkerColumn = kStartColumn;
  x.MarkerRow = kStartRow;
  PrintAt(t, kStartRow, kStartColumn, "*");
}

// The exercise file from its start: object, lane columns, playfield and instructions.
void StartExercise(Tutor& t) {
  ExerciseState& x = t.st.exercise;
  t.st.Backdrop = kExerciseBackdrop;
  t.con.SetColour(7, 0);
  t.con.ClearScreen();
  SetFileFromIndex(t, entry::kGameData);
  OpenLessonFile(t);
  ReadLessonLine(t);
  x.LaneObject = t.st.TextLine;
  for (int& c : x.LaneColumn) {
    ReadLessonLine(t);
    const double v = ReadWholeNumber(t.st.TextLine);
    c = static_cast<int>(std::clamp(v, -32768.0, 32767.0));
  }
  for (int row = 1; row <= 25; ++row) {
    t.con.SetColour(row <= 5 ? 12 : 2, 0);
    ReadLessonLine(t);
    PrintAt(t, row, 1, t.st.TextLine);
  }
  for (int row = 20; row <= 24; ++row) {
    ReadLessonLine(t);
    t.con.SetColour(11, 0);
    PrintAt(t, row, 4, t.st.TextLine);
  }
  x.MoveCount = 0;
  x.BumpCount = 0;
  PlaceMarker(t);
  x.TickCount = 0;
}

// Lanes 0-1 and 10-11 move on one tick in three, 2-3 and 8-9 on two, 4-7 on every tick.
bool LaneMoves(int lane, int phase) {
  if (lane <= 1 || lane >= 10) return phase == 2;
  if (lane <= 3 || lane >= 8) return phase >= 1;
  return true;
}

// The character an object leaves behind: the road's markings.
char Trailing(int lane, int column) {
  if (lane == 4 || lane == 5) return '_';
  if (lane >= 10) return ' ';
  return column % 3 == 0 ? '_' : ' ';
}

// Objects show between columns 20 and 60 only.
void DrawLane(Tutor& t, int lane, const std::string& text) {
  ExerciseState& x = t.st.exercise;
  int& c = x.LaneColumn[lane];
  const int row = kFirstLaneRow + lane / 2;
  const int len = static_cast<int>(text.size());
  if (c > 19) {
    const int n = std::min(61 - c, len);
    if (n > 0 && c <= 80) PrintAt(t, row, c, text.substr(0, n));
  } else {
    const int n = std::min(c - 13, len);
    if (n > 0) PrintAt(t, row, 20, text.substr(len - n));
  }
  if (lane >= 6) {
    if (++c > 60) c = 14;
  } else {
    if (--c < 14) c = 59;
  }
}

void Tick(Tutor& t) {
  ExerciseState& x = t.st.exercise;
  t.con.SetColour(15, 0);
  Count(x.TickCount);
  PrintNumberAt(t, 14, 5, x.TickCount);
  for (int lane = 0; lane < kLanes; ++lane) {
    if (!LaneMoves(lane, x.LanePhase)) continue;
    const std::string trail(1, Trailing(lane, x.LaneColumn[lane]));
    DrawLane(t, lane, lane < 6 ? x.LaneObject + trail : trail + x.LaneObject);
  }
  x.LanePhase = (x.LanePhase + 1) % 3;
}

void Collision(Tutor& t) {
  for (int f = 3000; f >= 100; f -= 100) {
    t.con.Tone(f, 0.1);
    t.con.Tone(40, 0.1);
  }
  PlaceMarker(t);
}

bool OnScreen(int row, int col) {
  return row >= 1 && row <= 25 && col >= 1 && col <= 80;
}

enum class StepResult { kPlaying, kCollision, kGoal };

// One accepted move; a wall sends the marker back where it stood.
StepResult Step(Tutor& t) {
  ExerciseState& x = t.st.exercise;
  for (;;) {
    t.con.Tone(2500, 0.1);
    if (OnScreen(x.MarkerRow, x.MarkerColumn))
      PrintAt(t, x.MarkerRow, x.MarkerColumn, x.UnderMarker);
    x.MarkerRow += x.MoveRow;
    x.MarkerColumn += x.MoveColumn;
    // Off the screen counts as a wall: a playfield that lacks one cannot lose the marker.
    const int code =
        OnScreen(x.MarkerRow, x.MarkerColumn) ? t.con.CharAt(x.MarkerRow, x.MarkerColumn) : 178;
    x.UnderMarker = std::string(1, static_cast<char>(code));
    if (IsWall(code)) {
      Count(x.BumpCount);
      PrintNumberAt(t, 8, 70, x.BumpCount);
      x.MoveRow = -x.MoveRow;
      x.MoveColumn = -x.MoveColumn;
      t.con.SetColour(2, 0);
      continue;
    }
    if (IsObject(code)) return StepResult::kCollision;
    t.con.SetColour(14, 0);
    PrintAt(t, x.MarkerRow, x.MarkerColumn, "*");
    t.con.Tone(80, 1);
    if (x.MarkerRow == kGoalRow && code < '|') return StepResult::kGoal;
    return StepResult::kPlaying;
  }
}

Outcome Goal(Tutor& t) {
  const int score = t.st.exercise.Score;
  t.con.Tone(2000, 1);
  t.con.SetColour(11, 0);
  ReadLessonLine(t);
  PrintAt(t, 20, 4, t.st.TextLine);
  // Lines 45 to 47: one remark for each band of the score.
  const int band = score < 100 ? 0 : score < 200 ? 1 : 2;
  for (int i = 0; i < 3; ++i) {
    ReadLessonLine(t);
    if (i == band) PrintAt(t, 21, 4, t.st.TextLine);
  }
  for (int row = 22; row <= 24; ++row) {
    ReadLessonLine(t);
    PrintAt(t, row, 4, t.st.TextLine);
  }
  for (;;) {
    const std::string key = t.con.ReadKeyNoWait();
    if (key == "Y" || key == "y") return Outcome::kReplay;
    if (key == "N" || key == "n") return Outcome::kLeave;
  }
}

// A held key repeats faster than the marker moves; of the repeats that have piled up behind
// the one taken, only the next move is kept, so the marker stops soon after the key is let go.
// Presses of the key's own (at a hand's pace, or several that came together) each count.
void DropRepeats(Tutor& t, const std::string& key) {
  while (!t.con.BreakPending() && t.con.PendingKey(0) == key && t.con.PendingKeyRepeats(0) &&
         t.con.PendingKey(1) == key && t.con.PendingKeyRepeats(1)) {
    t.con.ReadKeyNoWait();
  }
}

// Until the space bar (leave) or the goal (Y replays, N leaves).
Outcome Play(Tutor& t) {
  ExerciseState& x = t.st.exercise;
  // A fixed tick rate: the objects' speeds are counted in ticks. A tick that falls behind
  // (the tones of a move or a crash) is not made up for.
  Nanos nextTick = t.con.clock().Now();
  for (;;) {
    t.con.SleepUntil(nextTick);
    nextTick = std::max(nextTick + timing::kGameTick, t.con.clock().Now());
    Tick(t);
    // The key is read after a crash too: a marker run over on every tick can still leave.
    if (t.con.CharAt(x.MarkerRow, x.MarkerColumn) != '*') Collision(t);
    const std::string key = t.con.ReadKeyNoWait();
    if (key == " ") return Outcome::kLeave;
    x.MoveRow = 0;
    x.MoveColumn = 0;
    const char k = key.empty() ? '\0' : key.back();
    if (k == 'H' || k == '8') {
      x.MoveRow = -1;
    } else if (k == 'P' || k == '2') {
      x.MoveRow = 1;
    } else if (k == 'M' || k == '6') {
      x.MoveColumn = 2;
    } else if (k == 'K' || k == '4') {
      x.MoveColumn = -2;
    } else {
      continue;
    }
    DropRepeats(t, key);
    Count(x.MoveCount);
    PrintNumberAt(t, 14, 70, x.MoveCount);
    x.Score = std::min(x.TickCount / 10 + x.MoveCount + x.BumpCount, kCountLimit);
    PrintNumberAt(t, 8, 5, x.Score);
    switch (Step(t)) {
      case StepResult::kPlaying:
        break;
      case StepResult::kCollision:
        Collision(t);
        break;
      case StepResult::kGoal:
        return Goal(t);
    }
  }
}

}  // namespace

void ExerciseV(Tutor& t) {
  do {
    StartExercise(t);
  } while (Play(t) == Outcome::kReplay);
}

}  // namespace kavelo
