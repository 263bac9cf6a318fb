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

// The key poll's short wait for input when the program is not idle.
constexpr Nanos kPollWait = kMillisecond;

}  // namespace kavelo::timing
