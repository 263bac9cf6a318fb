// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/web/web_speaker.h"

#include "console/frontends/web/web_page.h"
#include "console/tones.h"

namespace kavelo {

void WebSpeaker::Schedule(const ToneEntry& entry) {
  if (entry.frequency <= 0 || entry.units <= 0) return;  // a silence: nothing to play
  web::PlayTone(static_cast<double>(entry.start) / 1e6, PcFrequency(entry.frequency),
                static_cast<double>(UnitsToNanos(entry.units)) / kSecond);
}

void WebSpeaker::Silence(Nanos at) {
  web::SilenceFrom(static_cast<double>(at) / 1e6);
}

void WebSpeaker::MotorsChanged(bool driveA, bool driveB) {
  web::MotorHum(driveA || driveB);
}

void WebSpeaker::BufferFullBeep() {
  web::KeyBeep();
}

}  // namespace kavelo
