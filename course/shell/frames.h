// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The two screen layouts (the frame, the split screen), row 25's help line, the window
// scrolls and the pause.
#pragma once

#include <string_view>

#include "course/shell/frame_drawing.h"
#include "course/shell/tutor.h"

namespace kavelo {

void DrawFrame(Tutor& t);
void DrawFrameBottom(Tutor& t);
// The title picture in its frame, as the title screen and the chapters show it.
void ShowTitleBlock(Tutor& t);
void DrawSplitScreen(Tutor& t);
void ShowKeyHelpLine(Tutor& t);
void PrintRightLine(Tutor& t, std::string_view text);
void NextRightRow(Tutor& t);
void ScrollWindowUp(Tutor& t, int lines, int top, int left, int bottom, int right);
void ScrollWindowDown(Tutor& t, int lines, int top, int left, int bottom, int right);
void ClearLessonText(Tutor& t);
void Delay(Tutor& t);

}  // namespace kavelo
