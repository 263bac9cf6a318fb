// Reading the course's text files: at most one open, lines counted, the last line kept.
#pragma once

#include "course/shell/tutor.h"

namespace kavelo {

void OpenLessonFile(Tutor& t);
void ReadLessonLine(Tutor& t);
void CloseLessonFile(Tutor& t);

}  // namespace kavelo
