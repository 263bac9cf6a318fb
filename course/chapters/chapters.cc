// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/chapters/chapters.h"

#include <string>

#include "console/text_console.h"
#include "course/chapters/chapter_table.h"
#include "course/chapters/date_time.h"
#include "course/chapters/diagram.h"
#include "course/shell/frames.h"
#include "course/shell/key_input.h"
#include "course/shell/lesson_files.h"
#include "course/simulator/simulator.h"

namespace kavelo {

namespace {

using chapters::ChapterSpec;
using chapters::PageKind;
using chapters::PageSpec;

// LineStore entries from `first` on, one a row from `row`, cursor hidden.
void PrintStoredLines(Tutor& t, int first, int count, int row, int col) {
  for (int i = 0; i < count; ++i) {
    t.con.Locate(row + i, col, 0);
    t.con.Print(t.st.LineStore[first + i]);
  }
}

void Label(Tutor& t, const std::string& text) {
  t.st.chapter.DiagramLabel = text;
}

// A label travels from the left picture through the top one to the right picture.
void LeftToRight(Tutor& t) {
  ShowLabelLeft(t);
  AnimateTrail(t, 1);
  ShowLabelTop(t);
  AnimateTrail(t, 2);
  ShowLabelRight(t);
}

void ClearRightAndTop(Tutor& t) {
  Label(t, "");
  ShowLabelRight(t);
  ShowLabelTop(t);
}

// The action after each stage of the opening page, by chapter.
void StageAction(Tutor& t, const ChapterSpec& c, int stage) {
  const auto& index = t.st.LessonIndex;
  switch (c.name) {
    case '1':
      if (stage == 1) DrawDiagram(t);
      if (stage == 2) {
        Label(t, "DOS");
        ShowLabelLeft(t);
        AnimateTrail(t, 1);
        ShowLabelTop(t);
      }
      break;
    case '3':
      if (stage == 1) {
        DrawFrame(t);
        t.con.SetColour(0, 3);
        PrintStoredLines(t, 3, 12, 3, 50);
        t.con.SetColour(2, 0);
        PrintStoredLines(t, 15, 9, 4, 10);
      }
      break;
    case '4':
      if (stage == 1) {
        DrawFrame(t);
        t.con.SetColour(13, 0);
        PrintStoredLines(t, 4, 10, 4, 5);
      }
      break;
    case '5':
      if (stage == 1) DrawDiagram(t);
      if (stage == 2) {
        Label(t, index[entry::kF5FirstLabel]);
        LeftToRight(t);
      }
      if (stage == 3) {
        ClearRightAndTop(t);
        Label(t, index[entry::kF5SecondLabel]);
        LeftToRight(t);
      }
      if (stage == 4) {
        ClearRightAndTop(t);
        Label(t, index[entry::kF5SecondLabel]);
        ShowLabelLeft(t);
        AnimateTrail(t, 1);
        Label(t, index[entry::kF5NewName]);
        ShowLabelTop(t);
        AnimateTrail(t, 3);
        ShowLabelLeft(t);
      }
      break;
    case '6':
      if (stage == 1) DrawDiagram(t);
      if (stage == 2) {
        Label(t, index[entry::kF6Label]);
        LeftToRight(t);
      }
      break;
    case '7':
      if (stage == 1) DrawDiagram(t);
      if (stage == 2) {
        Label(t, index[entry::kF7Label]);
        ShowLabelLeft(t);
        AnimateTrail(t, 1);
        ShowLabelTop(t);
      }
      break;
    default:
      break;
  }
}

// Chapter F8's opening: its picture in two colours, no title block.
void F8Prologue(Tutor& t) {
  LoadSimulatorData(t);
  SetFileFromIndex(t, entry::kF8Picture);
  OpenLessonFile(t);
  DrawFrame(t);
  for (int row = 3; row <= 23; ++row) {
    t.con.SetColour(row <= 13 ? 0 : 2, row <= 13 ? 2 : 0);
    ReadLessonLine(t);
    t.con.Locate(row, 4, 0);
    t.con.Print(t.st.TextLine);
  }
}

// F8's stages: nine lines at rows 15-23 from column 17, beside its picture.
void ShowF8StageText(Tutor& t) {
  t.con.SetColour(10 + t.st.chapter.OpeningStage, 0);
  ScrollWindowUp(t, 9, 15, 17, 24, 78);
  for (int row = 15; row <= 23; ++row) {
    ReadLessonLine(t);
    t.con.Locate(row, 17, 0);
    t.con.Print(t.st.TextLine);
  }
}

void OpeningPage(Tutor& t, const ChapterSpec& c) {
  switch (c.name) {
    case '1':
    case '5':
    case '6':
      ChapterPrologue(t);
      LoadDiagramLines(t);
      break;
    case '3':
      ChapterPrologue(t);
      LoadLineStore(t, entry::kF3Picture, 3, 14);
      LoadLineStore(t, entry::kSidePicture, 15, 23);
      break;
    case '4':
      ChapterPrologue(t);
      LoadLineStore(t, entry::kF4Picture, 4, 13);
      break;
    case '7':
      Row6Trail(t);
      break;
    case '8':
      F8Prologue(t);
      break;
    default:
      break;
  }
  SetFileFromIndex(t, c.fileEntry);
  OpenLessonFile(t);
  if (c.header) ShowChapterHeader(t, c.headerColumn);
  // Where the stage shows a picture, F10 still lets it appear before the page starts over;
  // in F3, F4 and F8 the page starts over at once.
  const bool actionFirst = c.name == '1' || c.name == '5' || c.name == '6' || c.name == '7';
  int& stage = t.st.chapter.OpeningStage;
  for (stage = 1; stage <= c.stages; ++stage) {
    if (c.name == '8') {
      ShowF8StageText(t);
    } else {
      ShowStageText(t);
    }
    ShowKeyHelpLine(t);
    WaitEnterOrExtended(t);
    if (actionFirst) StageAction(t, c, stage);
    if (t.st.StepNumber == 0) return;
    if (!actionFirst) StageAction(t, c, stage);
  }
}

// The first practice or date/time page of a chapter draws the split screen; later ones write
// into it.
bool FirstPromptPage(const ChapterSpec& c, int page) {
  for (int p = 2; p < page; ++p) {
    if (c.page[p - 1].kind != PageKind::kText) return false;
  }
  return true;
}

std::string ExpectedText(Tutor& t, const PageSpec& p) {
  return p.entry >= 0 ? t.st.LessonIndex[p.entry] : std::string(p.literal);
}

// F5's page 2: the command of the demonstration runs at once, its output from row 2, then
// the page's practice follows below it.
void DemonstrationPage(Tutor& t, const PageSpec& p) {
  DrawSplitScreen(t);
  t.con.SetColour(10, 0);
  t.con.Locate(1, 1);
  t.st.KeyCode = 0;  // a code left by an earlier F10 would make the line count as abandoned
  t.st.InputLine = t.st.LessonIndex[p.demoEntry];
  ExecuteCommandLine(t);
  // The learner reads the page next: the drive the demonstration used stops, as DOS stops it.
  MotorsOff(t);
  t.st.sim.PromptRow = t.con.CursorRow();
  t.con.SetColour(12, 0);
  t.con.Locate(2, 43);
  t.st.sim.ExpectedCommand = ExpectedText(t, p);
  ShowPageText(t);
  RunCommandPractice(t);
}

void RunPage(Tutor& t, const ChapterSpec& c, int page) {
  const PageSpec& p = c.page[page - 1];
  switch (p.kind) {
    case PageKind::kOpening:
      OpeningPage(t, c);
      return;
    case PageKind::kDemonstration:
      DemonstrationPage(t, p);
      return;
    case PageKind::kPractice:
    case PageKind::kDateTime:
      if (FirstPromptPage(c, page)) {
        DrawSplitScreen(t);
        t.con.SetColour(12, 0);
      }
      t.st.sim.ExpectedCommand = ExpectedText(t, p);
      ShowPageText(t);
      if (p.kind == PageKind::kPractice) {
        RunCommandPractice(t);
      } else {
        DateTimeDialog(t);
      }
      return;
    case PageKind::kText:
      ShowPageText(t);
      WaitEnterOrExtended(t);
      return;
  }
}

}  // namespace

void RunChapter(Tutor& t, int key) {
  const ChapterSpec* c = chapters::FindChapter(key);
  if (c == nullptr) return;
  t.st.chapter.PageOffset = c->offset;
  // F10 lowers StepNumber by two while a page runs, so the page after it is the previous one;
  // from page 1 it leaves 0, and page 1 starts over.
  for (t.st.StepNumber = 1; t.st.StepNumber <= c->pages; ++t.st.StepNumber) {
    RunPage(t, *c, t.st.StepNumber);
  }
  CloseLessonFile(t);
}

void ChapterTour(Tutor& t) {
  for (int key : chapters::kTourOrder) RunChapter(t, key);
  DosSimulatorChapter(t);
}

void PositionChapterFile(Tutor& t) {
  const int target = t.st.StepNumber <= 1
                         ? 0
                         : t.st.chapter.PageOffset + chapters::kPageLines * (t.st.StepNumber - 1);
  if (t.st.LinesRead == target) return;
  CloseLessonFile(t);
  OpenLessonFile(t);
  for (int i = 0; i < target; ++i) ReadLessonLine(t);
}

void ShowPageText(Tutor& t) {
  PositionChapterFile(t);
  for (int i = 0; i < chapters::kPageLines; ++i) {
    ReadLessonLine(t);
    PrintRightLine(t, t.st.TextLine);
  }
}

void ShowStageText(Tutor& t) {
  ScrollWindowUp(t, 8, 16, 3, 24, 78);
  ScrollWindowUp(t, 1, 16, 3, 24, 78);
  t.con.SetColour(12, 0);
  for (int row = 16; row <= 24; ++row) {
    ReadLessonLine(t);
    t.con.Locate(row, 4, 0);
    t.con.Print(t.st.TextLine);
  }
}

void ShowChapterHeader(Tutor& t, int column) {
  t.con.SetColour(14, 0);
  for (int row = 4; row <= 6; ++row) {
    ReadLessonLine(t);
    t.con.Locate(row, column);
    t.con.Print(t.st.TextLine);
  }
}

void ChapterPrologue(Tutor& t) {
  LoadSimulatorData(t);
  ShowTitleBlock(t);
}

}  // namespace kavelo
