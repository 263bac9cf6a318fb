// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen double-line frame on a bare console: the tutor's frame layout, and the
// frame the intro draws around its welcome pages.
#pragma once

#include "console/text_console.h"

namespace kavelo {

// Clears the screen and draws the frame with its bottom row; the cursor ends at (2, 1).
void DrawFrame(TextConsole& con);
// Row 25 of the frame.
void DrawFrameBottom(TextConsole& con);

}  // namespace kavelo
