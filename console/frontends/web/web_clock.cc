// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/web/web_clock.h"

#include "console/frontends/web/web_page.h"

namespace kavelo {

Nanos WebClock::Now() {
  return static_cast<Nanos>(web::Now() * 1e6);
}

bool WebClock::WaitUntil(Nanos deadline) {
  if (deadline == kForever) return web::WaitForPage(-1);
  const Nanos now = Now();
  if (now >= deadline) return false;
  return web::WaitForPage(static_cast<double>(deadline - now) / 1e6);
}

void WebClock::SleepUntil(Nanos deadline) {
  if (deadline == kForever) return;
  while (Now() < deadline) WaitUntil(deadline);
}

}  // namespace kavelo
