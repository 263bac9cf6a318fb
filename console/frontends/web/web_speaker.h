// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker on a web page: the tone queue's entries as square waves through Web Audio,
// each starting at its time on the clock, and the hum of a running diskette motor. Without
// audio (muted, refused, closed) the page simply stays silent.
#pragma once

#include "console/frontend.h"

namespace kavelo {

class WebSpeaker final : public Speaker {
 public:
  void Schedule(const ToneEntry& entry) override;
  void Silence(Nanos at) override;
  void MotorsChanged(bool driveA, bool driveB) override;
  void BufferFullBeep() override;
};

}  // namespace kavelo
