#include "course/shell/lesson_files.h"

#include "console/counted_reader.h"

namespace kavelo {

void OpenLessonFile(Tutor& t) { OpenCountedFile(t.pc.file, t.st); }

void ReadLessonLine(Tutor& t) { ReadCountedLine(t.pc.file, t.st); }

void CloseLessonFile(Tutor& t) { CloseCountedFile(t.pc.file, t.st); }

}  // namespace kavelo
