// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/lessons/lesson_exercises.h"

#include "console/keys.h"
#include "console/timing.h"
#include "course/lessons/key_highlight.h"
#include "course/shell/frames.h"
#include "course/shell/key_input.h"

namespace kavelo {

void RestoreKeys(Tutor& t) {
  t.st.HighlightMode = 0;
  HighlightKeys(t);
}

void EnterKeyExercise(Tutor& t) {
  const int promptRow = 23 - 16 * t.st.TextHalf;
  const int messageRow = 24 - 16 * t.st.TextHalf;
  for (;;) {
    t.con.Locate(promptRow, 4);
    t.con.Print(t.st.LessonIndex[entry::kLessonFPrompt]);
    t.con.Print(RepeatChar(50, ' '));
    // The prompt shows the wrong answer "X" in column 21; the cursor stands after it.
    t.st.InputLine = "X";
    t.st.FieldColumn = 21;
    t.st.EditColumn = 22;
    t.st.FieldRow = promptRow;
    t.st.EditRow = promptRow;
    ResumeEditLine(t);
    UpperCaseInput(t);
    bool right = false;
    if (t.st.KeyCode != 0) {
      if (t.st.KeyCode == kScanF1 || t.st.KeyCode == kScanF10) {
        t.con.Locate(promptRow, 4);
        t.con.Print(t.st.LessonIndex[entry::kLessonFHint]);
        t.con.PrintLine(RepeatChar(50, ' '));
        Delay(t);  // whatever DelayCount the last pause left
        t.st.InputLine = "S";
        if (t.st.KeyCode == kScanF10) {
          // StepNumber is already lowered: the previous lesson follows, without a verdict.
          RestoreKeys(t);
          return;
        }
        right = true;
      }
    } else {
      right = !t.st.InputLine.empty() && t.st.InputLine[0] == 'S';
    }
    if (right) {
      t.con.Locate(messageRow, 35);
      t.con.Print(t.st.LessonIndex[entry::kLessonFRight]);
      break;
    }
    ++t.st.lesson.ExerciseFailures;
    if (t.st.lesson.ExerciseFailures >= 3) break;
    t.con.Locate(messageRow, 35);
    t.con.Print(t.st.LessonIndex[entry::kLessonFAgain]);
  }
  t.st.DelayCount = 1000;
  Delay(t);
  RestoreKeys(t);
}

void MovingMarker(Tutor& t) {
  LessonState& m = t.st.lesson;
  m.FaceStep = 1;
  m.FaceColumn = 5;
  m.FaceSpeed = 8;
  t.con.SetColour(0, 6);
  for (;;) {
    m.FaceColumn += m.FaceStep;
    // The turn takes effect from the next move: the left cell ranges over columns 3 to 75.
    if (m.FaceColumn > 74 || m.FaceColumn < 4) m.FaceStep = -m.FaceStep;
    t.st.DelayCount = m.FaceSpeed;
    Delay(t);
    // Even the fast marker is one move per frame, so that it can be seen moving.
    t.con.Sleep(timing::kMarkerFrame);
    PollKey(t);
    if (t.st.KeyCode == kScanAltR) {
      m.FaceSpeed = 8;
      t.st.KeyCode = 0;
    }
    if (t.st.KeyCode == kScanAltS) {
      m.FaceSpeed = 0;
      t.st.KeyCode = 0;
    }
    t.con.Locate(1, m.FaceColumn);
    t.con.SetColour(0, 6);
    t.con.Print(RepeatChar(1, 205));
    t.con.SetColour(12, 0);
    t.con.Print(RepeatChar(1, 2));
    t.con.SetColour(0, 6);
    t.con.Print(RepeatChar(1, 205));
    if (t.st.KeyText == std::string(1, kKeyEnter) ||
        (t.st.KeyCode >= kScanF1 && t.st.KeyCode <= kScanF10)) {
      break;
    }
  }
  t.con.SetColour(0, 6);
  t.con.Locate(1, m.FaceColumn);
  t.con.Print(RepeatChar(3, 205));
  RestoreKeys(t);
}

}  // namespace kavelo
