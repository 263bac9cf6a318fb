// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/chapters/date_time.h"

#include <string>

#include "console/keys.h"
#include "console/text_console.h"
#include "course/chapters/chapter_table.h"
#include "course/shell/key_input.h"
#include "course/shell/number_reading.h"
#include "course/simulator/simulator.h"

namespace kavelo {

namespace {

using std::string_view;

bool InRange(double v, int lo, int hi) {
  return v >= lo && v <= hi;
}

// The first `a`, or else the first `b`, at or after `from`; npos when neither is there.
std::size_t FindSeparator(string_view s, char a, char b, std::size_t from) {
  std::size_t p = s.find(a, from);
  return p != string_view::npos ? p : s.find(b, from);
}

// A text with a line break in the left pane: the break scrolls only the left pane, so a dialog
// that has reached the bottom row leaves the explanations on the right where they are.
void PrintLeftLine(Tutor& t, string_view text) {
  PrintLeft(t, text);
  NewLineLeft(t);
}

struct DialogTexts {
  const std::string& current;
  const std::string& prompt;
  const std::string& error;
  bool time;
};

void HandleAnswer(Tutor& t, const DialogTexts& d) {
  auto& sim = t.st.sim;
  if (t.st.KeyCode == kScanF1 && !sim.ExpectedCommand.empty()) {
    // The sample replaces the whole field from its start: written on after a full field it
    // would run into the divider and the explanations.
    t.st.InputLine = sim.ExpectedCommand + " ";
    ShowInField(t, t.st.InputLine);
    NewLineLeft(t);
    return;  // the sample is taken as it is
  }
  NewLineLeft(t);
  if (t.st.KeyCode == kScanF10) return;  // the page is left
  if (t.st.InputLine == " ") return;     // Enter alone keeps the current value
  const bool valid = d.time ? TimeIsValid(t.st.InputLine) : DateIsValid(t.st.InputLine);
  if (valid) return;
  NewLineLeft(t);
  PrintLeftLine(t, d.error);
  ++sim.PracticeErrors;
}

}  // namespace

bool DateIsValid(string_view s) {
  const std::size_t s1 = FindSeparator(s, '-', '/', 0);
  if (s1 == string_view::npos) return false;
  if (!InRange(ReadWholeNumber(s.substr(0, s1)), 1, 12)) return false;
  if (!InRange(ReadWholeNumber(s.substr(s1 + 1)), 1, 31)) return false;
  const std::size_t s2 = FindSeparator(s, '-', '/', s1 + 1);
  if (s2 == string_view::npos) return false;
  return InRange(ReadWholeNumber(s.substr(s2 + 1)), 80, 99);
}

bool TimeIsValid(string_view s) {
  const std::size_t c = s.find(':');
  if (c == string_view::npos) return false;
  if (!InRange(ReadWholeNumber(s.substr(0, c)), 0, 23)) return false;
  return InRange(ReadWholeNumber(s.substr(c + 1)), 0, 59);
}

void DateTimeDialog(Tutor& t) {
  auto& sim = t.st.sim;
  const auto& index = t.st.LessonIndex;
  const bool time = sim.ExpectedCommand == index[entry::kTimeSample];
  const DialogTexts d{index[time ? entry::kTimeCurrent : entry::kDateCurrent],
                      index[time ? entry::kTimePrompt : entry::kDatePrompt],
                      index[time ? entry::kTimeError : entry::kDateError], time};

  sim.PracticeErrors = 0;
  sim.RightPaneColumn = t.con.CursorCol();
  sim.RightPaneRow = t.con.CursorRow();
  t.con.SetColour(10, 0);
  t.con.Locate(sim.PromptRow, 1);
  PrintLeftLine(t, d.current);
  for (;;) {
    sim.AttemptStartErrors = sim.PracticeErrors;
    PrintLeft(t, d.prompt);
    EditLine(t);
    t.st.InputLine += " ";
    HandleAnswer(t, d);
    if (sim.PracticeErrors >= 2 && !sim.ExpectedCommand.empty()) {
      t.st.InputLine = sim.ExpectedCommand + " ";
      PrintLeft(t, d.prompt);
      PrintLeftLine(t, t.st.InputLine);
      HandleAnswer(t, d);
      break;
    }
    if (sim.PracticeErrors == sim.AttemptStartErrors) break;
  }
  sim.PromptRow = t.con.CursorRow();
  t.con.SetColour(12, 0);
  t.con.Locate(sim.RightPaneRow, sim.RightPaneColumn);
}

}  // namespace kavelo
