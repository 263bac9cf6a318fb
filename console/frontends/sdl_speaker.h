// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker through SDL2's audio.
#pragma once

#include <memory>
#include <string>

#include "console/clock.h"
#include "console/frontend.h"

namespace kavelo {

// The speaker on the default audio device; null when no device can be opened. The device is
// closed after a few seconds of silence (an idle program costs nothing) and opened again for
// the next sound. `failure` says why there is no sound, in a few words for the user: set when
// this returns null, and later by the speaker if opening the device again fails (it is then
// silent for the rest of the run), so it must outlive the speaker.
std::unique_ptr<Speaker> OpenSdlSpeaker(SystemClock& clock, std::string& failure);

}  // namespace kavelo
