// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Chapters F1 and F3 to F8: fixed sequences of pages read from their chapter files. The
// opening page shows staged text with pictures and animations; later pages put explanations
// in the right pane of the split screen and a guided practice or the date and time dialog in
// the left. Enter goes on, F10 goes back a page, Esc leaves the course's activity.
#pragma once

#include "course/shell/tutor.h"

namespace kavelo {

// Plays the chapter of function key `key` (scan code 59 or 61 to 66) from its first page to
// its last, then closes its file and returns. Any other key returns at once.
void RunChapter(Tutor& t, int key);

// Title F2: the seven chapters in the course's order, then the free simulator, which only Esc
// leaves.
[[noreturn]] void ChapterTour(Tutor& t);

// The page routines. PositionChapterFile brings the open chapter file to the first line of
// page StepNumber, reopening it only when the reader is not already there; ShowPageText
// prints that page's 14 lines in the right pane; ShowStageText the next nine lines of an
// opening stage at rows 16-24; ShowChapterHeader the three header lines at rows 4-6 from
// `column`; ChapterPrologue resets the simulator and shows the title picture in a fresh frame.
void PositionChapterFile(Tutor& t);
void ShowPageText(Tutor& t);
void ShowStageText(Tutor& t);
void ShowChapterHeader(Tutor& t, int column);
void ChapterPrologue(Tutor& t);

}  // namespace kavelo
