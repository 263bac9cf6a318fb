// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Lessons A to U: seven lines of text each over the computer picture (A-C) or the keyboard
// picture (D-U), with the lesson's keys lit and an action after the text.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "course/shell/lesson_index.h"
#include "course/shell/tutor.h"

namespace kavelo {

// What Backdrop holds while each lesson backdrop is on the screen.
constexpr int kComputerBackdrop = -1;
constexpr int kKeyboardBackdrop = 43;

// The keys a lesson lights before its text: labels, the positions searched and the
// HighlightMode (1 blinking, -1 steady).
struct KeyLight {
  std::string labels;
  int first = 0, last = 0;
  int mode = 1;
};
// Lesson `lesson`'s request, labels taken from the index; none for lessons A, B, C and E.
std::optional<KeyLight> LessonKeyLight(const LessonIndexTable& index, int lesson);
// The keypad's arrows on the 4, 6 and 2 keys of the loaded keyboard picture; a picture line
// too short for one is an illegal function call.
void WriteKeypadArrows(LineStoreTable& store);

// Loads the computer and keyboard pictures into LineStore, writes the keypad arrows into the
// keyboard picture and opens the lesson text file at its first line.
void LoadLessonPictures(Tutor& t);
// Makes the next ReadLessonLine give the first line of lesson StepNumber.
void PositionLessonText(Tutor& t);
// Plays lesson StepNumber (1 to 21) once; KeyCode and StepNumber are left as its last key
// poll left them.
void PlayLesson(Tutor& t);
void DrawComputerBackdrop(Tutor& t);
void DrawKeyboardBackdrop(Tutor& t);
// Moves the keyboard picture down (TextHalf 1) or back up (0) for the next lesson's text.
void ToggleTextHalf(Tutor& t);
// Title key F1: lessons 1 to 21 in turn, then the restart.
[[noreturn]] void PlayAllLessons(Tutor& t);
// A lesson chosen from the main menu (StepNumber set); F10 there plays the one before.
void PlayChosenLesson(Tutor& t);

}  // namespace kavelo
