// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/lessons/lesson_player.h"

#include <string>

#include "console/keys.h"
#include "console/run_time_error.h"
#include "course/exercise/exercise_v.h"
#include "course/lessons/key_highlight.h"
#include "course/lessons/lesson_exercises.h"
#include "course/shell/frames.h"
#include "course/shell/key_input.h"
#include "course/shell/lesson_files.h"

namespace kavelo {

namespace {

constexpr int kLessonLines = 7;
constexpr int kLastLesson = 21;
constexpr int kRoadGameLesson = 15;  // lesson O ends in the road-crossing exercise

// A picture line too short for the character is an illegal function call, as on the PC; the
// message says which line of the picture (LineStore 2 holds its line 1).
void PutChar(std::string& line, int pos, int ch, int store) {
  if (pos < 1 || pos > static_cast<int>(line.size())) {
    throw RunTimeError(
        kIllegalFunctionCall, {},
        "line " + std::to_string(store - 1) + " shorter than " + std::to_string(pos));
  }
  line[pos - 1] = static_cast<char>(ch);
}

void BeforeText(Tutor& t, int lesson) {
  const std::optional<KeyLight> light = LessonKeyLight(t.st.LessonIndex, lesson);
  if (!light) return;
  t.st.KeyLabels = light->labels;
  t.st.LabelFirstPos = light->first;
  t.st.LabelLastPos = light->last;
  t.st.HighlightMode = light->mode;
  HighlightKeys(t);
}

// The typing practice opens its field three columns after the seventh line.
void TypingPractice(Tutor& t) {
  t.con.Print("   ");
  EditLine(t);
}

void AfterText(Tutor& t, int lesson) {
  switch (lesson) {
    case 5:
      TypingPractice(t);
      break;
    case 6:
      EnterKeyExercise(t);
      break;
    case 8:
    case 9:
    case 10:
      TypingPractice(t);
      RestoreKeys(t);
      break;
    case 11:
    case 12:
      MovingMarker(t);
      break;
    default:  // D, G and M to U
      WaitEnterOrExtended(t);
      RestoreKeys(t);
      break;
  }
}

void ComputerLesson(Tutor& t) {
  if (t.st.Backdrop != kComputerBackdrop) DrawComputerBackdrop(t);
  DrawFrameBottom(t);
  t.con.SetColour(t.st.StepNumber + 10, 0);
  for (int i = 1; i <= kLessonLines; ++i) {
    ReadLessonLine(t);
    t.con.Locate(17 + i, 4, 0);
    t.con.Print(t.st.TextLine);
  }
  // The system unit's left seven columns stand two columns further left, then a black gap.
  for (int row = 6; row <= 13; ++row) {
    t.con.SetColour(0, 15);
    t.con.Locate(row, 26);
    t.con.Print(std::string_view(t.st.LineStore[row + 12]).substr(0, 7));
    t.con.SetColour(7, 0);
    t.con.Print("  ");
  }
  const std::string line4 = RepeatChar(4, 205);
  t.con.SetColour(16, 6);
  switch (t.st.StepNumber) {
    case 1:
      t.con.Locate(25, 28, 0);
      t.con.Print(t.st.LessonIndex[entry::kLessonRequest]);
      break;
    case 2:
      t.con.Locate(25, 5, 0);
      t.con.Print(t.st.LessonIndex[entry::kKeyHelp1]);
      t.con.Print(line4);
      t.con.Print(t.st.LessonIndex[entry::kLessonRequest]);
      break;
    default:
      t.con.Locate(25, 5, 0);
      t.con.Print(t.st.LessonIndex[entry::kKeyHelp1]);
      t.con.Print(line4);
      t.con.Print(t.st.LessonIndex[entry::kLessonRequest]);
      t.con.Print(line4);
      t.con.Print(t.st.LessonIndex[entry::kKeyHelp4]);
      break;
  }
  WaitAnyKey(t);
  ClearLessonText(t);
}

int KeyboardTextColour(const Tutor& t) {
  return 15 - t.st.StepNumber / 5 - t.st.TextHalf;
}

void KeyboardLesson(Tutor& t) {
  // F10 lowers StepNumber during the lesson's waits; the lesson still ends as the one it began.
  const int lesson = t.st.StepNumber;
  if (t.st.Backdrop != kKeyboardBackdrop) DrawKeyboardBackdrop(t);
  DrawFrameBottom(t);
  BeforeText(t, lesson);
  t.con.SetColour(KeyboardTextColour(t), 0);
  for (int i = 1; i <= kLessonLines; ++i) {
    ReadLessonLine(t);
    t.con.Locate(17 - 16 * t.st.TextHalf + i, 4, 0);
    t.con.Print(t.st.TextLine);
  }
  t.st.FieldColumn = t.con.CursorCol();
  t.st.FieldRow = t.con.CursorRow();
  ShowKeyHelpLine(t);
  t.con.Locate(t.st.FieldRow, t.st.FieldColumn);
  t.con.SetColour(KeyboardTextColour(t), 0);
  AfterText(t, lesson);
  if (lesson == kRoadGameLesson) {
    ExerciseV(t);
  } else {
    ToggleTextHalf(t);
  }
}

}  // namespace

std::optional<KeyLight> LessonKeyLight(const LessonIndexTable& index, int lesson) {
  switch (lesson) {
    case 4:
      return KeyLight{"T", 56, 74};
    case 6:
      return KeyLight{std::string(1, '\x11'), 51, 74};  // the Enter key's arrowhead
    case 7:
      return KeyLight{"Esc", 1, 30};
    case 8:
      return KeyLight{index[entry::kLessonHLabels], 41, 61};
    case 9:
      return KeyLight{"Sh", 1, 71};
    case 10:
      return KeyLight{index[entry::kLessonJLabels], 1, 74, -1};
    case 11:
      return KeyLight{index[entry::kLessonKLabels], 1, 74};
    case 12:
      return KeyLight{index[entry::kLessonLLabels], 3, 44};
    case 13:
      return KeyLight{index[entry::kLessonMLabels], 53, 74};
    case 14:
      return KeyLight{"Num", 59, 74};
    case 15:
      return KeyLight{index[entry::kLessonOLabels], 59, 74};
    case 16:
      return KeyLight{index[entry::kLessonPLabels], 59, 74};
    case 17:
      return KeyLight{"0", 57, 74};
    case 18:
      return KeyLight{"el", 57, 74};
    case 19:
      return KeyLight{"*", 57, 74};
    case 20:
      return KeyLight{index[entry::kLessonTLabels], 57, 74};
    case 21:
      return KeyLight{index[entry::kLessonULabels], 1, 74};
    default:
      return std::nullopt;
  }
}

// The right arrow is the end-of-text mark and cannot stand in a file.
void WriteKeypadArrows(LineStoreTable& store) {
  PutChar(store[13], 65, 25, 13);
  PutChar(store[10], 69, 26, 10);
  PutChar(store[10], 61, 27, 10);
}

void LoadLessonPictures(Tutor& t) {
  LoadLineStore(t, entry::kComputerPicture1, 26, 36);
  LoadLineStore(t, entry::kComputerPicture2, 18, 25);
  LoadLineStore(t, entry::kKeyboardPicture, 2, 17);
  try {
    WriteKeypadArrows(t.st.LineStore);
  } catch (const RunTimeError& e) {
    // The file is closed by now; the message still names the picture that is too short.
    throw RunTimeError(e.code(), t.st.LessonIndex[entry::kKeyboardPicture], e.note());
  }
  SetFileFromIndex(t, entry::kLessonTexts);
  OpenLessonFile(t);
}

void PositionLessonText(Tutor& t) {
  const int start = kLessonLines * t.st.StepNumber - kLessonLines;
  if (start == t.st.LinesRead) return;  // already there, as after the lesson before
  CloseLessonFile(t);
  SetFileFromIndex(t, entry::kLessonTexts);
  OpenLessonFile(t);
  for (int i = 0; i < start; ++i) ReadLessonLine(t);
}

void PlayLesson(Tutor& t) {
  FlushKeys(t);
  PositionLessonText(t);
  if (t.st.StepNumber <= 3) {
    ComputerLesson(t);
  } else {
    KeyboardLesson(t);
  }
}

void DrawComputerBackdrop(Tutor& t) {
  DrawFrame(t);
  t.con.SetColour(0, 2);
  t.st.Backdrop = kComputerBackdrop;
  for (int row = 4; row <= 14; ++row) {
    t.con.Locate(row, 6, 0);
    t.con.PrintLine(t.st.LineStore[row + 22]);
  }
  t.con.SetColour(0, 7);
  for (int row = 6; row <= 13; ++row) {
    t.con.Locate(row, 28);
    t.con.Print(t.st.LineStore[row + 12]);
  }
}

void DrawKeyboardBackdrop(Tutor& t) {
  DrawFrame(t);
  SetPictureColour(t);
  for (int row = 2; row <= 17; ++row) {
    t.con.Locate(row, 4, 0);
    t.con.Print(t.st.LineStore[row]);
  }
  t.st.Backdrop = kKeyboardBackdrop;
  t.st.TextHalf = 0;
}

void ToggleTextHalf(Tutor& t) {
  t.st.TextHalf = 1 - t.st.TextHalf;
  if (t.st.TextHalf == 1) {
    ScrollWindowDown(t, 7, 2, 3, 24, 78);
  } else {
    ScrollWindowUp(t, 7, 2, 3, 24, 78);
  }
}

void PlayAllLessons(Tutor& t) {
  LoadLessonPictures(t);
  t.st.StepNumber = 1;
  do {
    PlayLesson(t);
    ++t.st.StepNumber;
  } while (t.st.StepNumber <= kLastLesson);
  RestartTutor(t);
}

void PlayChosenLesson(Tutor& t) {
  LoadLessonPictures(t);
  PlayLesson(t);
  // The exercise after lesson O reads its keys directly and leaves KeyCode as lesson O did.
  while (t.st.KeyCode == kScanF10) {
    ++t.st.StepNumber;
    PlayLesson(t);
  }
}

}  // namespace kavelo
