// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Time in the browser: the page's monotonic clock, which stands still while the page is
// hidden; sleeping suspends the program (ASYNCIFY) and gives the page back to the browser, so a
// sleep costs no CPU.
#pragma once

#include "console/clock.h"

namespace kavelo {

class WebClock final : public Clock {
 public:
  Nanos Now() override;
  // Sleeps until `deadline` whatever the page does meanwhile.
  void SleepUntil(Nanos deadline) override;
  // Sleeps until `deadline` (kForever: no limit) or until the page has input; true for input.
  bool WaitUntil(Nanos deadline);
};

}  // namespace kavelo
