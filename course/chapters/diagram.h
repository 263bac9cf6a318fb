// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram of the chapters' opening pages: a picture on top with two drive lamps and one
// picture on each side, labels written into them, and the trail, a band of shades that flows
// from one picture to the next while a lamp is lit. Also chapter F7's trail along row 6.
#pragma once

#include <array>
#include <span>

#include "course/shell/tutor.h"

namespace kavelo {

// One two-column cell of a trail.
struct TrailCell {
  int row;
  int col;
};

// The cells of path 1 (left picture to top), 2 (top to right) and 3 (top back to left), in
// the order the trail runs along them.
std::span<const TrailCell> TrailPathCells(int path);

// Row 6 of chapter F7: the cells whose pattern advances, then those that share one pattern.
constexpr std::array<int, 5> kRow6FlowColumns{54, 52, 50, 48, 46};
constexpr std::array<int, 4> kRow6SteadyColumns{43, 41, 39, 37};

// LineStore 3-6: the top picture (entry::kTopPicture); 7-15: the side picture
// (entry::kSidePicture).
void LoadDiagramLines(Tutor& t);
// A fresh frame with the three pictures, cursor hidden.
void DrawDiagram(Tutor& t);

// Lamp 1 (drive A, paths 1 and 3) or 2 (drive B, path 2) shows "*"; LampsOff dots both.
void LampOn(Tutor& t, int lamp);
void LampsOff(Tutor& t);

// DiagramLabel, cut or padded to 12 columns, in the label's place; empty clears it.
void ShowLabelLeft(Tutor& t);
void ShowLabelRight(Tutor& t);
void ShowLabelTop(Tutor& t);

// Fifty frames of the trail on `path` with its lamp lit, then the path blanked.
void AnimateTrail(Tutor& t, int path);

// The steps of the animations.
void DrawTrailPath(Tutor& t);
void NextTrailPattern(Tutor& t);
void SetTrailPatterns(Tutor& t);
void BlankTrailPatterns(Tutor& t);

// Chapter F7's opening: its picture (entry::kF7Picture) with a trail along row 6, then the
// diagram pictures loaded for the stages.
void Row6Trail(Tutor& t);

}  // namespace kavelo
