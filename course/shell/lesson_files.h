// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the course's text files: at most one open, lines counted, the last line kept.
#pragma once

#include "course/shell/tutor.h"

namespace kavelo {

void OpenLessonFile(Tutor& t);
// FileName = LessonIndex(entry), noting the entry, so that an error in opening it can name
// the line of I that gave the name.
void SetFileFromIndex(Tutor& t, int entry);
void ReadLessonLine(Tutor& t);
void CloseLessonFile(Tutor& t);
// The start-up's reading of the index file into LessonIndex, a short index's last line
// repeated. The file stays open; the next OpenLessonFile closes it.
void ReadLessonIndex(Tutor& t);
// Lines 1 onwards of the file named by LessonIndex(entry) into LineStore(first) to
// LineStore(last); the file is closed again.
void LoadLineStore(Tutor& t, int entry, int first, int last);

}  // namespace kavelo
