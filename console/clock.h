// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The one source of time. Nothing else in the programs reads the time or sleeps.
#pragma once

#include <cstdint>
#include <span>

namespace kavelo {

using Nanos = std::int64_t;
constexpr Nanos kForever = INT64_MAX;
constexpr Nanos kMillisecond = 1'000'000;
constexpr Nanos kSecond = 1'000'000'000;

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic time since an arbitrary start.
  virtual Nanos Now() = 0;
  // Sleeps until `deadline`.
  virtual void SleepUntil(Nanos deadline) = 0;
  void SleepFor(Nanos d) { SleepUntil(Now() + d); }
};

class SystemClock final : public Clock {
 public:
  Nanos Now() override;
  void SleepUntil(Nanos deadline) override { WaitUntil(deadline, std::span<const int>{}); }
  // Sleeps until `deadline`, but returns early (true) when a signal comes or as soon as one of
  // `wakeFds` has input: so a frontend waits for keys and time in one call.
  bool WaitUntil(Nanos deadline, std::span<const int> wakeFds);
  bool WaitUntil(Nanos deadline, int wakeFd) {
    return wakeFd >= 0 ? WaitUntil(deadline, std::span<const int>(&wakeFd, 1))
                       : WaitUntil(deadline, std::span<const int>{});
  }
};

// Tests: sleeping only moves the time on, so a whole run takes no real time.
class VirtualClock final : public Clock {
 public:
  Nanos Now() override { return now_; }
  void SleepUntil(Nanos deadline) override {
    if (deadline != kForever && deadline > now_) now_ = deadline;
  }
  void Advance(Nanos d) { now_ += d; }

 private:
  Nanos now_ = 0;
};

}  // namespace kavelo
