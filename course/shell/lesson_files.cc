#include "course/shell/lesson_files.h"

namespace kavelo {

void OpenLessonFile(Tutor& t) {
  t.pc.file.CloseTextFile();
  t.pc.file.OpenTextFile(t.st.FileName);
  t.st.EndOfText = kFalse;
  t.st.LinesRead = 0;
}

// Past the end the last line stays in TextLine, so a screen that asks for more lines than the
// file holds repeats that line instead of failing.
void ReadLessonLine(Tutor& t) {
  if (t.st.EndOfText) return;
  if (t.pc.file.TextFileAtEnd()) {
    t.pc.file.CloseTextFile();
    t.st.EndOfText = kTrue;
    return;
  }
  t.st.TextLine = t.pc.file.ReadTextLine();
  ++t.st.LinesRead;
}

void CloseLessonFile(Tutor& t) {
  t.st.LinesRead = 0;
  t.pc.file.CloseTextFile();
}

}  // namespace kavelo
