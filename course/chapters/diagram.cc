// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/chapters/diagram.h"

#include <string>

#include "console/text_console.h"
#include "console/timing.h"
#include "course/chapters/chapter_table.h"
#include "course/shell/frames.h"
#include "course/shell/lesson_files.h"
#include "course/simulator/simulator.h"

namespace kavelo {

namespace {

constexpr std::array<TrailCell, 9> kPath1{
    {{12, 27}, {12, 29}, {12, 31}, {12, 33}, {11, 33}, {10, 33}, {9, 33}, {8, 33}, {7, 33}}};
constexpr std::array<TrailCell, 13> kPath2{{{7, 37},
                                            {8, 37},
                                            {9, 37},
                                            {10, 37},
                                            {11, 37},
                                            {12, 37},
                                            {12, 39},
                                            {12, 41},
                                            {12, 43},
                                            {12, 45},
                                            {12, 47},
                                            {12, 49},
                                            {12, 51}}};
constexpr std::array<TrailCell, 9> kPath3{
    {{7, 33}, {8, 33}, {9, 33}, {10, 33}, {11, 33}, {12, 33}, {12, 31}, {12, 29}, {12, 27}}};

constexpr int kFirstPattern = 20, kLastPattern = 24;
constexpr int kRounds = 10;

constexpr TrailCell kLamp1{5, 43}, kLamp2{5, 52};
constexpr int kLabelWidth = 12;

// Top picture at rows 3-6, the side picture at rows 7-15 on both sides.
constexpr int kTopFirst = 3, kTopLast = 6, kTopColumn = 28;
constexpr int kSideFirst = 7, kSideLast = 15, kLeftColumn = 7, kRightColumn = 53;
constexpr int kTopStore = 3, kSideStore = 7;

void ShowLabel(Tutor& t, int row, int col, int fg, int bg) {
  std::string label = t.st.chapter.DiagramLabel.substr(0, kLabelWidth);
  label.resize(kLabelWidth, ' ');
  t.con.SetColour(fg, bg);
  t.con.Locate(row, col);
  t.con.Print(label);
}

void PrintAt(Tutor& t, TrailCell cell, const std::string& text) {
  t.con.Locate(cell.row, cell.col);
  t.con.Print(text);
}

// The colour of round k: light cyan, light red, light magenta, yellow, light green, again.
void RoundColour(Tutor& t, int round) {
  t.con.SetColour(round % 5 + 10, 0);
}

// Each frame is shown for a moment, so that the shades are seen to flow.
void FramePause(Tutor& t) {
  t.con.Sleep(timing::kTrailFrame);
}

void Row6Frame(Tutor& t) {
  const std::string* const store = t.st.LineStore.data();
  for (int col : kRow6FlowColumns) {
    PrintAt(t, {6, col}, store[t.st.chapter.TrailPattern]);
    NextTrailPattern(t);
  }
  for (int col : kRow6SteadyColumns) PrintAt(t, {6, col}, store[t.st.chapter.TrailPattern]);
}

}  // namespace

std::span<const TrailCell> TrailPathCells(int path) {
  switch (path) {
    case 1:
      return kPath1;
    case 2:
      return kPath2;
    case 3:
      return kPath3;
    default:
      return {};
  }
}

void LoadDiagramLines(Tutor& t) {
  LoadLineStore(t, entry::kTopPicture, kTopStore, kTopStore + kTopLast - kTopFirst);
  LoadLineStore(t, entry::kSidePicture, kSideStore, kSideStore + kSideLast - kSideFirst);
}

void DrawDiagram(Tutor& t) {
  DrawFrame(t);
  t.con.SetColour(7, 0);
  for (int row = kTopFirst; row <= kTopLast; ++row) {
    t.con.Locate(row, kTopColumn, 0);
    t.con.Print(t.st.LineStore[kTopStore + row - kTopFirst]);
  }
  t.con.SetColour(2, 0);
  for (int row = kSideFirst; row <= kSideLast; ++row) {
    const std::string& line = t.st.LineStore[kSideStore + row - kSideFirst];
    t.con.Locate(row, kLeftColumn, 0);
    t.con.Print(line);
    t.con.PrintTab(kRightColumn);
    t.con.Print(line);
  }
}

void LampOn(Tutor& t, int lamp) {
  t.con.SetColour(12, 0);
  PrintAt(t, lamp == 2 ? kLamp2 : kLamp1, "*");
}

void LampsOff(Tutor& t) {
  t.con.SetColour(7, 0);
  const std::string dot(1, static_cast<char>(249));
  PrintAt(t, kLamp1, dot);
  PrintAt(t, kLamp2, dot);
}

void ShowLabelLeft(Tutor& t) {
  ShowLabel(t, 12, 9, 11, 0);
}
void ShowLabelRight(Tutor& t) {
  ShowLabel(t, 12, 55, 11, 0);
}
void ShowLabelTop(Tutor& t) {
  ShowLabel(t, 4, 29, 0, 7);
}

void NextTrailPattern(Tutor& t) {
  int& p = t.st.chapter.TrailPattern;
  p = p >= kLastPattern ? kFirstPattern : p + 1;
}

void DrawTrailPath(Tutor& t) {
  for (const TrailCell& cell : TrailPathCells(t.st.chapter.TrailPath)) {
    PrintAt(t, cell, t.st.LineStore[t.st.chapter.TrailPattern]);
    NextTrailPattern(t);
  }
}

void SetTrailPatterns(Tutor& t) {
  t.st.LineStore[20] = "  ";
  t.st.LineStore[21] = std::string(2, static_cast<char>(176));
  t.st.LineStore[22] = std::string(2, static_cast<char>(177));
  t.st.LineStore[23] = std::string(2, static_cast<char>(178));
  t.st.LineStore[24] = std::string(2, static_cast<char>(219));
}

void BlankTrailPatterns(Tutor& t) {
  for (int i = kFirstPattern; i <= kLastPattern; ++i) t.st.LineStore[i] = "  ";
}

void AnimateTrail(Tutor& t, int path) {
  t.st.chapter.TrailPath = path;
  LampOn(t, path == 2 ? 2 : 1);
  SetTrailPatterns(t);
  for (int k = 1; k <= kRounds; ++k) {
    RoundColour(t, k);
    for (int p = kLastPattern; p >= kFirstPattern; --p) {
      t.st.chapter.TrailPattern = p;
      DrawTrailPath(t);
      FramePause(t);
    }
  }
  BlankTrailPatterns(t);
  DrawTrailPath(t);
  LampsOff(t);
}

void Row6Trail(Tutor& t) {
  LoadSimulatorData(t);
  DrawFrame(t);
  t.con.SetColour(6, 0);
  SetFileFromIndex(t, entry::kF7Picture);
  OpenLessonFile(t);
  for (int row = 3; row <= 14; ++row) {
    ReadLessonLine(t);
    t.con.Locate(row, 30, 0);
    t.con.Print(t.st.TextLine);
  }
  SetTrailPatterns(t);
  for (int k = 1; k <= kRounds; ++k) {
    RoundColour(t, k);
    for (int p = kLastPattern; p >= kFirstPattern; --p) {
      t.st.chapter.TrailPattern = p;
      Row6Frame(t);
      FramePause(t);
    }
  }
  BlankTrailPatterns(t);
  Row6Frame(t);
  t.con.SetColour(6, 0);
  PrintAt(t, {6, 43}, std::string(1, static_cast<char>(186)));
  LoadDiagramLines(t);
}

}  // namespace kavelo
