// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/activities.h"

#include "course/chapters/chapters.h"
#include "course/exercise/exercise_v.h"
#include "course/lessons/lesson_player.h"
#include "course/simulator/simulator.h"
#include "course/tasks/tasks.h"

namespace kavelo {

Activities CourseActivities() {
  Activities a;
  a.chapter = RunChapter;
  a.dosSimulator = DosSimulatorChapter;
  a.lesson = PlayChosenLesson;
  a.exercise = ExerciseV;
  a.tasks = RunTasks;
  a.allLessons = PlayAllLessons;
  a.chapterTour = ChapterTour;
  return a;
}

}  // namespace kavelo
