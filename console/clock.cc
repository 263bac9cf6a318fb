// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/clock.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>

namespace kavelo {

namespace {

Nanos MonotonicNow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return Nanos{ts.tv_sec} * kSecond + ts.tv_nsec;
}

// Without descriptors a plain sleep, finer than poll's milliseconds.
bool Sleep(Nanos deadline) {
  for (;;) {
    const Nanos now = MonotonicNow();
    if (deadline != kForever && now >= deadline) return false;
    if (deadline == kForever) {
      pause();
      return true;
    }
    const Nanos left = deadline - now;
    timespec ts{static_cast<time_t>(left / kSecond), static_cast<long>(left % kSecond)};
    if (nanosleep(&ts, nullptr) != 0 && errno == EINTR) return true;
  }
}

}  // namespace

Nanos SystemClock::Now() {
  return MonotonicNow();
}

bool SystemClock::WaitUntil(Nanos deadline, std::span<const int> wakeFds) {
  if (wakeFds.empty()) return Sleep(deadline);
  std::array<pollfd, 4> fds{};
  const std::size_t n = std::min(wakeFds.size(), fds.size());
  for (std::size_t i = 0; i < n; ++i) fds[i] = {wakeFds[i], POLLIN, 0};
  for (;;) {
    const Nanos now = Now();
    if (deadline != kForever && now >= deadline) return false;
    int timeoutMs = -1;
    if (deadline != kForever) {
      const Nanos left = deadline - now;
      timeoutMs =
          static_cast<int>(std::min<Nanos>((left + kMillisecond - 1) / kMillisecond, 1 << 30));
    }
    const int r = poll(fds.data(), static_cast<nfds_t>(n), timeoutMs);
    if (r > 0) return true;
    if (r < 0 && errno == EINTR) return true;  // a signal: let the caller look at it
  }
}

}  // namespace kavelo
