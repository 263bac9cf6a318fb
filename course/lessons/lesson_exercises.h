// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The two small exercises that end lessons F (the Enter key) and K, L (the moving marker).
#pragma once

#include "course/shell/tutor.h"

namespace kavelo {

// Lesson F: correct the answer "X" and press Enter; F1 shows the hint.
void EnterKeyExercise(Tutor& t);
// Lessons K and L: a face runs along the frame's top line until Enter or F1-F10; Alt+S makes
// it fast, Alt+R slow again.
void MovingMarker(Tutor& t);
// Paints the lesson's lit keys back in the picture's colour.
void RestoreKeys(Tutor& t);

}  // namespace kavelo
