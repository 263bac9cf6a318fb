// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/shell/frames.h"

#include <string>

#include "console/text_console.h"
#include "console/timing.h"
#include "course/shell/lesson_files.h"

namespace kavelo {

namespace {

std::string Ch(int code) {
  return std::string(1, static_cast<char>(code));
}

constexpr int kVertical = 186, kHorizontal = 205, kBlock = 219;

constexpr int kRightPaneWidth = 37;  // columns 43 to 79

}  // namespace

void DrawFrame(Tutor& t) {
  DrawFrame(t.con);
}

void DrawFrameBottom(Tutor& t) {
  DrawFrameBottom(t.con);
}

void ShowTitleBlock(Tutor& t) {
  CloseLessonFile(t);
  LoadLineStore(t, entry::kTitlePicture, 3, 14);
  DrawFrame(t);
  t.con.SetColour(2, 0);
  for (int row = 3; row <= 14; ++row) {
    t.con.Locate(row, 18);
    t.con.Print(t.st.LineStore[row]);
  }
}

void DrawSplitScreen(Tutor& t) {
  t.con.SetColour(7, 0);
  t.con.ClearScreen();
  t.st.sim.PromptRow = 1;
  t.con.SetColour(6, 0);
  for (int row = 1; row <= 25; ++row) {
    t.con.Locate(row, 41);
    t.con.Print(Ch(kVertical));
  }
  t.con.SetColour(0, 6);
  t.con.Locate(25, 42);
  t.con.Print(t.st.LessonIndex[entry::kFooter1]);
  t.con.Print(Ch(kBlock));
  t.con.Print(t.st.LessonIndex[entry::kFooter2]);
  t.con.Print(Ch(kBlock));
  t.con.Print(t.st.LessonIndex[entry::kFooter3]);
  t.con.Locate(2, 43);
}

void ShowKeyHelpLine(Tutor& t) {
  t.con.SetColour(0, 6);
  t.con.Locate(25, 5, 0);
  t.con.Print(t.st.LessonIndex[entry::kKeyHelp1]);
  t.con.Print(RepeatChar(6, kHorizontal));
  t.con.Print(t.st.LessonIndex[entry::kKeyHelp2]);
  t.con.Print(Ch(17) + Ch(196) + Ch(196) + Ch(217));  // the Enter key
  t.con.Print(t.st.LessonIndex[entry::kKeyHelp3]);
  t.con.Print(RepeatChar(6, kHorizontal));
  t.con.Print(t.st.LessonIndex[entry::kKeyHelp4]);
}

// Always the pane's full width, so a shorter line erases what stood there before.
void PrintRightLine(Tutor& t, std::string_view text) {
  std::string line(text.substr(0, kRightPaneWidth));
  line.resize(kRightPaneWidth, ' ');
  t.con.Print(line);
  NextRightRow(t);
}

void NextRightRow(Tutor& t) {
  if (t.con.CursorRow() > 23) {
    ScrollWindowUp(t, 1, 2, 43, 24, 79);
    t.con.Locate(24, 43);
  } else {
    t.con.Locate(t.con.CursorRow() + 1, 43);
  }
}

void ScrollWindowUp(Tutor& t, int lines, int top, int left, int bottom, int right) {
  t.con.ScrollWindow(ScrollDirection::kUp, lines, top, left, bottom, right, 0);
}

void ScrollWindowDown(Tutor& t, int lines, int top, int left, int bottom, int right) {
  t.con.ScrollWindow(ScrollDirection::kDown, lines, top, left, bottom, right, 0);
}

void ClearLessonText(Tutor& t) {
  ScrollWindowUp(t, 6, 18, 3, 24, 78);
  ScrollWindowUp(t, 1, 18, 3, 24, 78);
}

// A sleep on the console's clock; the keyboard is not read, keys typed meanwhile wait.
void Delay(Tutor& t) {
  if (t.st.DelayCount <= 0) return;
  t.con.Sleep(static_cast<Nanos>(t.st.DelayCount) * timing::kDelayUnit);
}

}  // namespace kavelo
