// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/lessons/key_highlight.h"

#include <algorithm>

namespace kavelo {

namespace {

// Line-drawing and block characters (and everything above them) are borders; a position
// past the end of a line counts as inside.
bool Inside(const std::string& line, int pos) {
  if (pos < 1 || pos > static_cast<int>(line.size())) return true;
  return static_cast<unsigned char>(line[pos - 1]) < 175;
}

// The position of `label` in `line` at or after `from`, counted from 1; 0 when absent. An
// empty label is found at `from` itself while that lies within the line.
int Find(const std::string& line, std::string_view label, int from) {
  if (from < 1 || from > static_cast<int>(line.size())) return 0;
  const std::size_t at = line.find(label, from - 1);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

void AddBoxes(const LineStoreTable& store, std::string_view label, int firstPos, int lastPos,
              std::vector<KeyBox>& out) {
  for (int k = kLabelFirstLine; k <= kLabelLastLine; ++k) {
    const int p = Find(store[k], label, firstPos);
    if (p == 0 || p > lastPos) continue;
    KeyBox b{k, k, p, p, true};
    // The search stays inside the picture, whatever its drawing.
    while (b.top - 1 >= kPictureFirstLine && Inside(store[b.top - 1], p)) --b.top;
    while (b.bottom + 1 <= kPictureLastLine && Inside(store[b.bottom + 1], p)) ++b.bottom;
    const std::string& line = store[k];
    while (b.left - 1 >= 1 && Inside(line, b.left - 1)) --b.left;
    while (b.right + 1 <= static_cast<int>(line.size()) && Inside(line, b.right + 1)) ++b.right;
    b.paint = b.right - b.left <= 7;
    out.push_back(b);
    // The left Shift's box stands at line 12, position 2; the right one is lit with it.
    if (b.paint && b.top == 12 && b.left == 2) out.push_back(KeyBox{b.top, b.bottom, 51, 54, true});
  }
}

void SetHighlightColour(Tutor& t) {
  if (t.st.HighlightMode == 0) {
    SetPictureColour(t);
  } else if (t.st.HighlightMode == 1) {
    t.con.SetColour(16, 2);
  } else {
    t.con.SetColour(10, 0);
  }
}

}  // namespace

std::vector<KeyBox> FindKeyBoxes(const LineStoreTable& store, std::string_view labels, int firstPos,
                                 int lastPos) {
  std::vector<KeyBox> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t b = start < labels.size() ? labels.find(' ', start) : std::string::npos;
    if (b == std::string_view::npos) {
      AddBoxes(store, start < labels.size() ? labels.substr(start) : std::string_view{}, firstPos,
               lastPos, out);
      return out;
    }
    AddBoxes(store, labels.substr(start, b - start), firstPos, lastPos, out);
    start = b + 1;
  }
}

void HighlightKeys(Tutor& t) {
  const std::vector<KeyBox> boxes =
      FindKeyBoxes(t.st.LineStore, t.st.KeyLabels, t.st.LabelFirstPos, t.st.LabelLastPos);
  for (const KeyBox& b : boxes) {
    SetHighlightColour(t);
    if (!b.paint) continue;
    for (int m = b.top; m <= b.bottom; ++m) {
      t.con.Locate(m + 7 * t.st.TextHalf, b.left + 3);
      const std::string& line = t.st.LineStore[m];
      const auto from = static_cast<std::size_t>(b.left - 1);
      if (from < line.size())
        t.con.Print(std::string_view(line).substr(from, b.right - b.left + 1));
    }
  }
}

void SetPictureColour(Tutor& t) {
  if ((t.pc.hardware.EquipmentByte() & 48) == 48) {
    t.con.SetColour(0, 7);
  } else {
    t.con.SetColour(0, 2);
  }
}

}  // namespace kavelo
