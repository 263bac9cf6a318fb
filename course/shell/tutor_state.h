// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The tutor's one record of shared variables. Every field starts at 0 or empty, and
// RestartTutor puts it back that way.
#pragma once

#include <array>
#include <string>

#include "course/chapters/chapter_state.h"
#include "course/exercise/exercise_state.h"
#include "course/lessons/lesson_state.h"
#include "course/shell/lesson_index.h"
#include "course/simulator/simulator_state.h"
#include "course/tasks/task_state.h"

namespace kavelo {

constexpr int kTrue = -1;  // flags hold -1 for true and 0 for false
constexpr int kFalse = 0;

struct TutorState {
  // Lesson files.
  std::string FileName;
  std::string TextLine;
  int EndOfText = 0;
  int LinesRead = 0;
  // Where FileName came from, for the error line: the line of I whose entry named it (0 for
  // a name of the program's own), and how many lines I itself gave.
  int FileIndexLine = 0;
  int IndexLines = 0;
  // Key input.
  std::string KeyText;
  int KeyCode = 0;
  int StepNumber = 0;
  std::string InputLine;
  int RightMargin = 0;
  int FieldColumn = 0, FieldRow = 0;
  int EditColumn = 0, EditRow = 0;
  // Frames and pauses.
  int DelayCount = 0;
  // Lessons.
  int Backdrop = 0;
  int TextHalf = 0;
  int HighlightMode = 0;
  std::string KeyLabels;
  int LabelFirstPos = 0, LabelLastPos = 0;
  // Loaded texts.
  LessonIndexTable LessonIndex{};
  LineStoreTable LineStore{};
  // The subsystems' own fields.
  SimulatorState sim;
  LessonState lesson;
  ChapterState chapter;
  ExerciseState exercise;
  TaskState tasks;
};

}  // namespace kavelo
