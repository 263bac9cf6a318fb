// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The readers both programs put over TextFile: at most one file open, lines counted, and past
// the end the last line kept, so that a screen asking for more lines than its file holds
// repeats that line instead of failing. `S` is the program's record, with the fields FileName,
// TextLine, EndOfText and LinesRead.
#pragma once

#include "console/text_file.h"

namespace kavelo {

template <class S>
void OpenCountedFile(TextFile& file, S& s) {
  file.CloseTextFile();
  file.OpenTextFile(s.FileName);
  s.EndOfText = 0;
  s.LinesRead = 0;
}

template <class S>
void ReadCountedLine(TextFile& file, S& s) {
  if (s.EndOfText) return;
  if (file.TextFileAtEnd()) {
    file.CloseTextFile();
    s.EndOfText = -1;
    return;
  }
  s.TextLine = file.ReadTextLine();
  ++s.LinesRead;
}

template <class S>
void CloseCountedFile(TextFile& file, S& s) {
  s.LinesRead = 0;
  file.CloseTextFile();
}

}  // namespace kavelo
