// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A small program on the real console and terminal frontend for the end-to-end tests: it shows
// every glyph and colour, prints the codes of each key it reads, and ends in each of the ways a
// program can end.
//   q  ends normally          !  ends with a run-time error
//   #  waits on the tone queue (Ctrl-C there is Ctrl-Break: "*Break")
//   @  starts drive A's motor, & stops it
//   %  shows or hides the cursor
//   *  changes one cell (row 20, column 40) and nothing else: glyph and colour (the benchmark)
//   +  reads no key for a second (keys typed meanwhile pile up)
//   ~  reads no key for half a second, then discards every key typed ahead
#include <string>

#include "console/clock.h"
#include "console/frontends/platform.h"
#include "console/run_time_error.h"
#include "console/text_console.h"

namespace {

void DrawCharts(kavelo::TextConsole& con) {
  // Every code in its cell: row 1 codes 0-31, row 2 codes 32-63 ... The codes that Print acts
  // on instead of writing (bell, tab, line feed, form feed, return, cursor right and left)
  // cannot stand in a cell and show as ".".
  for (int code = 0; code < 256; ++code) {
    con.Locate(code / 32 + 1, code % 32 + 1);
    const bool acts = kavelo::PrintActsOn(static_cast<std::uint8_t>(code));
    con.Print(std::string(1, acts ? '.' : static_cast<char>(code)));
  }
  // Row 10: the 16 foregrounds on black; row 11: white on the 8 backgrounds, then a blinking
  // yellow Z on blue in column 20.
  for (int i = 0; i < 16; ++i) {
    con.SetColour(i, 0);
    con.Locate(10, i + 1);
    con.Print("X");
  }
  for (int i = 0; i < 8; ++i) {
    con.SetColour(15, i);
    con.Locate(11, i + 1);
    con.Print("Y");
  }
  con.SetColour(16 + 14, 1);
  con.Locate(11, 20);
  con.Print("Z");
  con.SetColour(7, 0);
  con.Locate(13, 1);
  con.Print("keys:");
}

}  // namespace

int main(int argc, char** argv) {
  return kavelo::RunOnPlatform(
      argc, argv, "keyecho", [](kavelo::Pc& pc, const kavelo::PlatformOptions&) {
        kavelo::TextConsole& con = pc.console;
        con.SetTextMode();
        con.SetColour(7, 0);
        con.ClearScreen();
        con.Locate(1, 1, 0);
        DrawCharts(con);
        int count = 0;
        bool cursor = false;
        bool toggled = false;
        for (;;) {
          const std::string key = con.ReadKeyNoWait();
          if (key.empty()) continue;
          if (key == "*") {
            toggled = !toggled;
            con.SetColour(toggled ? 14 : 11, 0);
            con.Locate(20, 40);
            con.Print(toggled ? "\xce" : "\xdb");  // a double cross or a full block
            con.SetColour(7, 0);
            continue;
          }
          std::string codes;
          for (unsigned char c : key) codes += (codes.empty() ? "" : " ") + std::to_string(c);
          const std::string line = "LAST #" + std::to_string(++count) + ": " + codes;
          con.Locate(14, 1);
          con.Print(line + std::string(40 - line.size(), ' '));
          if (key == "q") {
            con.Locate(16, 1);
            con.Print("bye");
            return;
          }
          if (key == "!") throw kavelo::RunTimeError(kavelo::kIllegalFunctionCall);
          if (key == "#") {
            con.Tone(440, 1000);
            con.Tone(440, 1000);  // waits for the first, about 55 s
          }
          if (key == "@") {
            pc.hardware.OutPort(kavelo::PcHardware::kDiskettePort, 0x1C);  // drive A, motor on
          }
          if (key == "&")
            pc.hardware.OutPort(kavelo::PcHardware::kDiskettePort, kavelo::PcHardware::kMotorsOff);
          if (key == "+") con.Sleep(kavelo::kSecond);
          if (key == "~") {
            con.Sleep(kavelo::kSecond / 2);
            con.DropTypedAhead();
          }
          if (key == "%") {
            cursor = !cursor;
            con.Locate(20, 10, cursor ? 1 : 0);
          }
        }
      });
}
