// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/shell/lesson_files.h"

#include <string>

#include "console/run_time_error.h"
#include "course/shell/counted_reader.h"
#include "course/shell/lesson_index.h"

namespace kavelo {

namespace {

// The line of I that gave entry `line` - 1: a short index repeats its last line in every
// entry after it, so a name there comes from no line of its own.
std::string IndexLineNote(const TutorState& st) {
  const std::string index(kIndexFileName);
  if (st.IndexLines == 0) return index + " is empty";
  std::string note = "line " + std::to_string(st.FileIndexLine) + " of " + index;
  if (st.FileIndexLine > st.IndexLines) {
    note += ", past its end at line " + std::to_string(st.IndexLines);
  }
  return note;
}

}  // namespace

void SetFileFromIndex(Tutor& t, int entry) {
  t.st.FileName = t.st.LessonIndex[static_cast<std::size_t>(entry)];
  t.st.FileIndexLine = entry + 1;
}

// An empty or broken name tells a course author nothing by itself: the line of the index
// that gave it does.
void OpenLessonFile(Tutor& t) {
  try {
    OpenCountedFile(t.pc.file, t.st);
  } catch (const RunTimeError& e) {
    if (!t.st.FileName.empty() && e.code() != kBadFileNumber) throw;
    const int line = t.st.FileIndexLine;
    // A name set some other way since (the index's own) comes from no line of it.
    if (line < 1 || line > kIndexEntries ||
        t.st.LessonIndex[static_cast<std::size_t>(line - 1)] != t.st.FileName) {
      throw;
    }
    throw e.WithNote(IndexLineNote(t.st));
  }
}

void ReadLessonLine(Tutor& t) {
  ReadCountedLine(t.pc.file, t.st);
}

void CloseLessonFile(Tutor& t) {
  CloseCountedFile(t.pc.file, t.st);
}

void ReadLessonIndex(Tutor& t) {
  t.st.FileName = std::string(kIndexFileName);
  t.st.FileIndexLine = 0;
  OpenLessonFile(t);
  for (auto& entry : t.st.LessonIndex) {
    ReadLessonLine(t);
    entry = t.st.TextLine;
  }
  t.st.IndexLines = t.st.LinesRead;
}

void LoadLineStore(Tutor& t, int entry, int first, int last) {
  SetFileFromIndex(t, entry);
  OpenLessonFile(t);
  for (int i = first; i <= last; ++i) {
    ReadLessonLine(t);
    t.st.LineStore[i] = t.st.TextLine;
  }
  CloseLessonFile(t);
}

}  // namespace kavelo
