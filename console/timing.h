// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The real length of every pause unit the programs count in, in one place. The programs
// were paced on a 4.77 MHz PC by busy loops; here each loop step is a sleep on the Clock.
#pragma once

#include "console/clock.h"

namespace kavelo::timing {

// One Delay unit (the tutor) and one Pause unit (the intro): about a millisecond, which is
// what one such unit took on the original machine. The farewell screen's 6000 units are then
// six seconds and the disk access pause of 300 units a third of a second, as the course felt.
constexpr Nanos kDelayUnit = kMillisecond;
constexpr Nanos kPauseUnit = kMillisecond;
// The intro's busy counts are counted in steps of a Pause (a Pause unit is a count of 20).
constexpr Nanos kPauseCountStep = kPauseUnit / 20;

// One frame of the chapters' trail animations. Their 50 frames were drawn as fast as the screen
// allowed, a blur on today's machines; 20 ms a frame makes a run last about a second: long
// enough to follow the shades from one picture to the next, short enough not to drag.
constexpr Nanos kTrailFrame = 20 * kMillisecond;

// The key poll's short wait for input when the program is not idle.
constexpr Nanos kPollWait = kMillisecond;

// A lone Esc byte is the Esc key when nothing follows it this soon: terminals send the rest of
// a key's sequence in one go, and two separate key presses hardly ever come this close.
constexpr Nanos kEscapeWait = 25 * kMillisecond;

// Keys read this close together came in one go (one write of the terminal, a paste, a burst
// over a slow link), not one by one from the keyboard: nobody presses two keys 5 ms apart, and
// the fastest auto-repeat people set sends a key every 10 ms or so.
constexpr Nanos kKeysTogether = 5 * kMillisecond;
// A hand presses one key again some 120 ms later at the soonest; a held key's auto-repeat comes
// faster (25 to 30 copies a second by default, 10 at the slowest usual setting).
constexpr Nanos kHandPress = 100 * kMillisecond;

// Blinking characters change every 16 frames of the colour adapter's 59.92 Hz picture (its
// frame counter blinks text at 1/32 of the frame rate): 267 ms on, 267 ms off, 1.87 Hz.
constexpr Nanos kBlinkHalfPeriod = 16 * kSecond * 100 / 5992;

// The road-crossing exercise has no pause of its own; it ticks at the PC timer's 18.2 Hz. The
// fastest objects then cross the 41-column road in about two seconds: slow enough for a
// learner to judge a gap, quick enough to be a game.
constexpr Nanos kGameTick = 65536 * kSecond / 1193180;
// Each move of the lessons' moving marker takes one 10 ms frame besides its own Delay of 0
// (fast) or 8 (slow) units. Without it the fast face would cross the frame in a blur; so it
// crosses in about 0.7 s fast and 1.3 s slow, both plainly moving and plainly different.
constexpr Nanos kMarkerFrame = 10 * kMillisecond;

}  // namespace kavelo::timing
