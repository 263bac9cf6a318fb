// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/shell/key_input.h"

#include "console/keys.h"
#include "console/text_console.h"

namespace kavelo {

void PollKey(Tutor& t) {
  t.st.KeyCode = 0;
  t.st.KeyText = t.con.ReadKeyNoWait();
  if (t.st.KeyText.size() == 1 && t.st.KeyText[0] == kKeyEsc) RestartTutor(t);
  if (t.st.KeyText.size() < 2) return;
  t.st.KeyCode = static_cast<unsigned char>(t.st.KeyText.back());
  t.st.KeyText = " ";
  // The loops that play lessons and pages add one after each step, so two back is the
  // previous one; nothing goes below 0.
  if (t.st.KeyCode == kScanF10) {
    if (t.st.StepNumber > 1) {
      t.st.StepNumber -= 2;
    } else if (t.st.StepNumber == 1) {
      t.st.StepNumber = 0;
    }
  }
}

// Not through PollKey: an Esc or F10 typed ahead is dropped, not obeyed. Every key typed so far
// goes, in the buffer or still on its way (a paste beyond the buffer's 15), and a pending
// Ctrl-Break; a key typed afterwards counts.
void FlushKeys(Tutor& t) {
  t.con.DropTypedAhead();
}

void WaitAnyKey(Tutor& t) {
  do {
    PollKey(t);
  } while (t.st.KeyText.empty() && t.st.KeyCode == 0);
}

void WaitEnterOrExtended(Tutor& t) {
  do {
    PollKey(t);
  } while (t.st.KeyText != std::string(1, kKeyEnter) && t.st.KeyCode == 0);
}

void EditLine(Tutor& t) {
  t.st.InputLine.clear();
  t.st.FieldColumn = t.con.CursorCol();
  t.st.FieldRow = t.con.CursorRow();
  t.st.EditColumn = t.st.FieldColumn;
  t.st.EditRow = t.st.FieldRow;
  t.con.Print(RepeatChar(t.st.RightMargin - t.st.FieldColumn + 1, ' '));
  ResumeEditLine(t);
}

namespace {

// The field's text always reaches the cell before the cursor; moving right past its end
// adds blanks.
void AdvanceEditCursor(Tutor& t) {
  ++t.st.EditColumn;
  if (t.st.EditColumn - t.st.FieldColumn + 1 > static_cast<int>(t.st.InputLine.size())) {
    t.st.InputLine += ' ';
  }
}

}  // namespace

// Typing overwrites, never inserts; Backspace closes the gap in the text but not on the screen.
void ResumeEditLine(Tutor& t) {
  for (;;) {
    t.con.Locate(t.st.EditRow, t.st.EditColumn, 1);
    PollKey(t);
    if (t.st.KeyText.empty()) continue;
    if (t.st.KeyCode == kScanRight) {
      t.st.KeyCode = 0;
      if (t.st.EditColumn < t.st.RightMargin - 2) AdvanceEditCursor(t);
      continue;
    }
    if (t.st.KeyCode == kScanLeft) {
      t.st.KeyCode = 0;
      if (t.st.EditColumn > t.st.FieldColumn) --t.st.EditColumn;
      continue;
    }
    if (t.st.KeyCode != 0) return;
    const int c = static_cast<unsigned char>(t.st.KeyText[0]);
    if (c == kKeyBackspace) {
      if (t.st.EditColumn > t.st.FieldColumn) {
        t.con.Locate(t.st.EditRow, t.st.EditColumn - 1);
        t.con.Print(" ");
        --t.st.EditColumn;
        // A caller may resume with a text shorter than the field shows.
        const int i = t.st.EditColumn - t.st.FieldColumn;
        if (i < static_cast<int>(t.st.InputLine.size())) t.st.InputLine.erase(i, 1);
      }
    } else if (c >= 32 && c <= 126) {
      if (t.st.EditColumn < t.st.RightMargin - 1) {
        t.con.Print(t.st.KeyText);
        AdvanceEditCursor(t);
        const int i = t.st.EditColumn - t.st.FieldColumn - 1;
        if (i >= 0) {
          if (static_cast<int>(t.st.InputLine.size()) <= i) t.st.InputLine.resize(i + 1, ' ');
          t.st.InputLine[i] = t.st.KeyText[0];
        }
      }
    } else if (c == kKeyEnter) {
      return;
    }
  }
}

// Each block of 32 codes moves to block round(0.75 x block): a-z become A-Z, and the other
// printable characters stay or fold as the comparisons of typed commands expect.
void UpperCaseInput(Tutor& t) {
  static constexpr int kNewBlock[8] = {0, 1, 2, 2, 3, 4, 5, 5};
  for (char& ch : t.st.InputLine) {
    const int code = static_cast<unsigned char>(ch);
    ch = static_cast<char>(kNewBlock[code / 32] * 32 + code % 32);
  }
}

}  // namespace kavelo
