// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/shell/frame_drawing.h"

#include <string>

namespace kavelo {

namespace {

std::string Ch(int code) {
  return std::string(1, static_cast<char>(code));
}

constexpr int kVertical = 186, kTopRight = 187, kBottomRight = 188, kBottomLeft = 200,
              kTopLeft = 201, kHorizontal = 205;

}  // namespace

// The frame never writes column 80 of rows 24 and 25, which would scroll the screen.
void DrawFrame(TextConsole& con) {
  con.SetColour(7, 0);
  con.ClearScreen();
  con.SetColour(0, 6);
  con.Locate(1, 2);
  con.Print(Ch(kTopLeft));
  con.Print(RepeatChar(76, kHorizontal));
  con.Print(Ch(kTopRight));
  con.Locate(2, 2);
  con.Print(Ch(kVertical));
  con.Locate(2, 79);
  con.Print(Ch(kVertical));
  con.Locate(3, 1);
  con.Print(Ch(kTopLeft) + Ch(kBottomRight));
  con.Locate(3, 79);
  con.Print(Ch(kBottomLeft) + Ch(kTopRight));
  for (int row = 4; row <= 22; ++row) {
    con.Locate(row, 1);
    con.Print(Ch(kVertical));
    con.Locate(row, 80);
    con.Print(Ch(kVertical));
  }
  con.Locate(23, 79);
  con.Print(Ch(kTopLeft) + Ch(kBottomRight));
  con.Locate(23, 1);
  con.Print(Ch(kBottomLeft) + Ch(kTopRight));
  con.Locate(24, 79);
  con.Print(Ch(kVertical));
  con.Locate(24, 2);
  con.Print(Ch(kVertical));
  DrawFrameBottom(con);
}

void DrawFrameBottom(TextConsole& con) {
  con.SetColour(0, 6);
  con.Locate(25, 2);
  con.Print(Ch(kBottomLeft));
  con.Print(RepeatChar(76, kHorizontal));
  con.Print(Ch(kBottomRight));
  con.Locate(2, 1);
}

}  // namespace kavelo
