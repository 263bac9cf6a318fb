// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/shell/tutor.h"

#include "console/keys.h"
#include "course/shell/frames.h"
#include "course/shell/key_input.h"
#include "course/shell/lesson_files.h"

namespace kavelo {

namespace {

// Reads the next line of the open file and prints it at (row, col) with the cursor hidden.
void PrintFileLine(Tutor& t, int row, int col) {
  ReadLessonLine(t);
  t.con.Locate(row, col, 0);
  t.con.Print(t.st.TextLine);
}

void ShowFarewell(Tutor& t) {
  DrawFrame(t);
  SetFileFromIndex(t, entry::kFarewellFirst);
  OpenLessonFile(t);
  t.con.SetColour(12, 0);
  for (int row = 2; row <= 13; ++row) PrintFileLine(t, row, 14);
  CloseLessonFile(t);
  SetFileFromIndex(t, entry::kFarewellSecond);
  OpenLessonFile(t);
  t.con.SetColour(11, 0);
  for (int row = 16; row <= 22; ++row) PrintFileLine(t, row, 4);
  CloseLessonFile(t);
  t.st.DelayCount = 6000;
  Delay(t);
}

// The menu never regains control: every activity ends in a restart.
[[noreturn]] void MainMenu(Tutor& t) {
  FlushKeys(t);
  DrawFrame(t);
  SetFileFromIndex(t, entry::kMainMenu);
  OpenLessonFile(t);
  for (int row = 3; row <= 22; ++row) {
    t.con.SetColour(row <= 9 ? 13 : 11, 0);
    PrintFileLine(t, row, 4);
  }
  CloseLessonFile(t);
  for (;;) {
    do {
      PollKey(t);
    } while (t.st.KeyCode == 0 && t.st.KeyText.empty());
    if (t.st.KeyCode >= kScanF1 && t.st.KeyCode <= kScanF8) {
      if (t.st.KeyCode == kScanF2) {
        t.activities.dosSimulator(t);
      } else {
        t.activities.chapter(t, t.st.KeyCode);
      }
      RestartTutor(t);
    }
    // An extended key leaves a blank here and is ignored with the other non-letters.
    t.st.InputLine = t.st.KeyText;
    UpperCaseInput(t);
    const int c = static_cast<unsigned char>(t.st.InputLine[0]);
    if (c < 'A' || c > 'W') continue;
    if (c == 'V') {
      t.activities.exercise(t);
      RestartTutor(t);
    }
    if (c == 'W') {
      t.activities.tasks(t);
      RestartTutor(t);
    }
    t.st.StepNumber = c - 64;
    t.activities.lesson(t);
    RestartTutor(t);
  }
}

// Returns only after the farewell screen; every other way out is a restart.
void TitleScreen(Tutor& t) {
  for (;;) {
    ShowTitleBlock(t);
    SetFileFromIndex(t, entry::kTitleTexts);
    OpenLessonFile(t);
    t.con.SetColour(12, 0);
    for (int row = 4; row <= 6; ++row) {
      ReadLessonLine(t);
      t.con.Locate(row, 47);
      t.con.Print(t.st.TextLine);
    }
    t.con.SetColour(9, 0);
    for (int row = 18; row <= 23; ++row) PrintFileLine(t, row, 20);
    CloseLessonFile(t);
    t.con.Locate(25, 28, 0);
    t.con.SetColour(10);
    t.con.Print(t.st.LessonIndex[entry::kTitlePrompt]);
    do {
      PollKey(t);
    } while (t.st.KeyCode == 0);
    switch (t.st.KeyCode) {
      case kScanF1:
        t.activities.allLessons(t);
        RestartTutor(t);
      case kScanF2:
        t.activities.chapterTour(t);
        RestartTutor(t);
      case kScanF3:
        MainMenu(t);
      case kScanF4:
        ShowFarewell(t);
        return;
      default:
        break;  // any other extended key shows the title again, keys typed ahead kept
    }
  }
}

void StartUp(Tutor& t) {
  t.con.SetTextMode();
  t.st.RightMargin = 78;
  ReadLessonIndex(t);
  FlushKeys(t);
}

}  // namespace

void RestartTutor(Tutor& t) {
  t.pc.file.CloseTextFile();
  throw TutorRestart();
}

void RunTutor(Tutor& t) {
  for (;;) {
    try {
      StartUp(t);
      TitleScreen(t);
      return;
    } catch (const TutorRestart&) {
      // Whatever the abandoned activity left: no file open, every field back to its start.
      t.pc.file.CloseTextFile();
      t.st = TutorState{};
    }
  }
}

}  // namespace kavelo
