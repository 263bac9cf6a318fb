// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/shell/lesson_files.h"

#include <string>

#include "console/run_time_error.h"
#include "course/shell/counted_reader.h"
#include "course/shell/lesson_index.h"

namespace kavelo {

// An empty or broken name tells a course author nothing by itself: the line of the index
// that gave it does.
void OpenLessonFile(Tutor& t) {
  try {
    OpenCountedFile(t.pc.file, t.st);
  } catch (const RunTimeError& e) {
    if (!t.st.FileName.empty() && e.code() != kBadFileNumber) throw;
    const auto& index = t.st.LessonIndex;
    for (std::size_t i = 0; i < index.size(); ++i) {
      if (index[i] == t.st.FileName) {
        throw e.WithNote("line " + std::to_string(i + 1) + " of " + std::string(kIndexFileName));
      }
    }
    throw;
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
  OpenLessonFile(t);
  for (auto& entry : t.st.LessonIndex) {
    ReadLessonLine(t);
    entry = t.st.TextLine;
  }
}

void LoadLineStore(Tutor& t, int entry, int first, int last) {
  t.st.FileName = t.st.LessonIndex[entry];
  OpenLessonFile(t);
  for (int i = first; i <= last; ++i) {
    ReadLessonLine(t);
    t.st.LineStore[i] = t.st.TextLine;
  }
  CloseLessonFile(t);
}

}  // namespace kavelo
