#include "console/clock.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace kavelo {

Nanos SystemClock::Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return Nanos{ts.tv_sec} * kSecond + ts.tv_nsec;
}

bool SystemClock::WaitUntil(Nanos deadline, int wakeFd) {
  for (;;) {
    const Nanos now = Now();
    if (deadline != kForever && now >= deadline) return false;
    int timeoutMs = -1;
    if (deadline != kForever) {
      const Nanos left = deadline - now;
      timeoutMs = static_cast<int>((left + kMillisecond - 1) / kMillisecond);
    }
    if (wakeFd >= 0) {
      pollfd p{wakeFd, POLLIN, 0};
      const int r = poll(&p, 1, timeoutMs);
      if (r > 0) return true;
      if (r < 0 && errno == EINTR) return true;  // a signal: let the caller look at it
      continue;
    }
    if (deadline == kForever) {
      pause();
      return true;
    }
    const Nanos left = deadline - now;
    timespec ts{static_cast<time_t>(left / kSecond), static_cast<long>(left % kSecond)};
    if (nanosleep(&ts, nullptr) != 0 && errno == EINTR) return true;
  }
}

}  // namespace kavelo
