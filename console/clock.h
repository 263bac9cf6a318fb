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
  // Sleeps until `deadline`. With `wakeFd` >= 0 it returns early (true) as soon as that file
  // descriptor has input, so a frontend can wait for keys and time in one call.
  virtual bool SleepUntil(Nanos deadline, int wakeFd = -1) = 0;
  // The same, waking when any of `wakeFds` has input.
  virtual bool SleepUntil(Nanos deadline, std::span<const int> wakeFds) {
    return SleepUntil(deadline, wakeFds.empty() ? -1 : wakeFds.front());
  }
  void SleepFor(Nanos d) { SleepUntil(Now() + d); }
};

class SystemClock final : public Clock {
 public:
  Nanos Now() override;
  bool SleepUntil(Nanos deadline, int wakeFd = -1) override;
  bool SleepUntil(Nanos deadline, std::span<const int> wakeFds) override;
};

// Tests: sleeping only moves the time on, so a whole run takes no real time.
class VirtualClock final : public Clock {
 public:
  using Clock::SleepUntil;
  Nanos Now() override { return now_; }
  bool SleepUntil(Nanos deadline, int /*wakeFd*/ = -1) override {
    if (deadline != kForever && deadline > now_) now_ = deadline;
    return false;
  }
  void Advance(Nanos d) { now_ += d; }

 private:
  Nanos now_ = 0;
};

}  // namespace kavelo
