// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker through SDL2's audio.
#pragma once

#include <memory>

#include "console/clock.h"
#include "console/frontend.h"

namespace kavelo {

// The speaker on the default audio device; null when no device can be opened.
std::unique_ptr<Speaker> OpenSdlSpeaker(Clock& clock);

}  // namespace kavelo
