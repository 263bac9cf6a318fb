// The activities the title screen and the main menu start, one function each. Each returns
// when its activity ends; the caller then restarts the tutor.
#pragma once

#include <functional>

namespace kavelo {

struct Tutor;

// Main menu F1, F3 to F8: the chapter of that key; `key` is its scan code (59, 61 to 66).
void RunChapterActivity(Tutor& t, int key);
// Main menu F2: the DOS simulator chapter.
void RunDosSimulatorActivity(Tutor& t);
// Main menu A to U: the lesson StepNumber (1 to 21), as chosen from the menu.
void RunLessonActivity(Tutor& t);
// Main menu V: the road-crossing exercise.
void RunExerciseActivity(Tutor& t);
// Title F1: every lesson in turn.
void PlayAllLessonsActivity(Tutor& t);
// Title F2: every chapter in turn, ending in the simulator chapter.
void ChapterTourActivity(Tutor& t);

// What the title screen and the menu start: the course's own activities, unless a test of the
// shell puts its own in their place to see which one was chosen.
struct Activities {
  std::function<void(Tutor&, int)> chapter = RunChapterActivity;
  std::function<void(Tutor&)> dosSimulator = RunDosSimulatorActivity;
  std::function<void(Tutor&)> lesson = RunLessonActivity;
  std::function<void(Tutor&)> exercise = RunExerciseActivity;
  std::function<void(Tutor&)> allLessons = PlayAllLessonsActivity;
  std::function<void(Tutor&)> chapterTour = ChapterTourActivity;
};

}  // namespace kavelo
