// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The calls between the program and its web page (web/page.js). Only the web frontend, clock
// and speaker use them.
#pragma once

#include <cstdint>
#include <string>

namespace kavelo::web {

// Waits until `ms` milliseconds have passed (a negative value: no time limit) or the page has
// new input, whichever comes first; true for input. The program is suspended meanwhile.
bool WaitForPage(double ms);
// The page's clock in ms: it stands still while the page is hidden, so the PC does too.
double Now();
// The oldest key the page holds, as the PC reports it; empty when there is none.
std::string TakeKey();
// Whether Ctrl-Break was pressed since the last call.
bool TakeBreak();
// Forgets every key and Ctrl-Break the page holds.
void DropKeys();
// The presented screen changed (its text twin for screen readers follows).
void ScreenChanged();
// Puts the rectangle (x, y, w, h) of the 640x400 RGBA image `rgba` on the canvas.
void PutImage(const std::uint8_t* rgba, int x, int y, int w, int h);
void ShowLamps(bool driveA, bool driveB);
// The tone queue's sound: start time on the clock in ms, the PC's frequency in Hz, length in s.
void PlayTone(double startMs, double hz, double seconds);
void SilenceFrom(double atMs);
void MotorHum(bool running);
void KeyBeep();
// `?mute` in the address.
bool StartsMuted();
// The start screen: waits for its key or click.
void WaitForStart();
// The program has ended (`fault` empty) or failed; waits until the learner asks to start again.
void WaitForRestart(const std::string& fault);

}  // namespace kavelo::web
