#include "course/shell/lesson_files.h"

#include <string>

#include "course/shell/counted_reader.h"
#include "course/shell/lesson_index.h"

namespace kavelo {

void OpenLessonFile(Tutor& t) {
  OpenCountedFile(t.pc.file, t.st);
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
