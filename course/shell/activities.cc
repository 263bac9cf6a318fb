#include "course/shell/activities.h"

#include "course/chapters/chapters.h"
#include "course/exercise/exercise_v.h"
#include "course/lessons/lesson_player.h"
#include "course/shell/tutor.h"
#include "course/simulator/simulator.h"

// One function per subsystem, so that each subsystem wires in its own entry point. An
// activity that does not exist yet returns at once, and the tutor restarts as after its end.

namespace kavelo {

void RunChapterActivity(Tutor& t, int key) { RunChapter(t, key); }

void RunDosSimulatorActivity(Tutor& t) { DosSimulatorChapter(t); }

void RunLessonActivity(Tutor& t) { PlayChosenLesson(t); }

void RunExerciseActivity(Tutor& t) { ExerciseV(t); }

void PlayAllLessonsActivity(Tutor& t) { PlayAllLessons(t); }

void ChapterTourActivity(Tutor& t) { ChapterTour(t); }

}  // namespace kavelo
