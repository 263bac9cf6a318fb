// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Lighting the keys a lesson talks about on the keyboard picture, found by their labels.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "course/shell/lesson_index.h"
#include "course/shell/tutor.h"

namespace kavelo {

// The first and last picture lines (LineStore entries) and the lines searched for labels.
constexpr int kPictureFirstLine = 2;
constexpr int kPictureLastLine = 17;
constexpr int kLabelFirstLine = 3;
constexpr int kLabelLastLine = 16;

// The inside of one key's box on the picture: LineStore lines top..bottom, string positions
// left..right. `paint` is false for a box wider than eight cells, which is not a key.
struct KeyBox {
  int top = 0, bottom = 0, left = 0, right = 0;
  bool paint = true;
  bool operator==(const KeyBox&) const = default;
};

// Every box that a request lights, in the order HighlightKeys paints them: for each label in
// `labels` (separated by single blanks), each line where it is found between the two
// positions; the right Shift follows the left one.
std::vector<KeyBox> FindKeyBoxes(const LineStoreTable& store, std::string_view labels, int firstPos,
                                 int lastPos);

// Lights (HighlightMode 1: blinking black on green; other non-zero: light green on black) or
// paints back (0) the keys named by KeyLabels between LabelFirstPos and LabelLastPos.
void HighlightKeys(Tutor& t);

// The keyboard picture's colour: black on white on a monochrome display, else black on green.
void SetPictureColour(Tutor& t);

}  // namespace kavelo
