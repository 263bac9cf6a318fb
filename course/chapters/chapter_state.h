// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fields of the tutor's record that only the chapters (their pages, the date and time dialog
// and the diagram animations) use.
#pragma once

#include <string>

namespace kavelo {

struct ChapterState {
  // Chapter pages.
  int OpeningStage = 0;  // stage of the opening page being shown
  int PageOffset = 0;    // the chapter's K: page p > 1 starts after K + 14 * (p - 1) lines

  // Diagram and trail animations.
  std::string DiagramLabel;  // the text the next label shows
  int TrailPath = 0;         // 1, 2 or 3
  int TrailPattern = 0;      // LineStore entry 20 to 24 of the next trail cell
};

}  // namespace kavelo
