// Where the event loop reads the time: the machine's steady clock in the
// program, a clock a test moves by hand in tests. Input events, timers and the
// deadlines handed to a back end all count in the same Clock::time_point.
#pragma once

#include <chrono>

namespace platform {

using Clock = std::chrono::steady_clock;

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual Clock::time_point Now() const = 0;
};

// The machine's steady clock.
class SteadyTimeSource : public TimeSource {
 public:
  Clock::time_point Now() const override { return Clock::now(); }
};

// The one steady clock the program shares.
const TimeSource& SteadyTime();

// A clock that stands still until it is moved; starts at an arbitrary fixed time.
class ManualTimeSource : public TimeSource {
 public:
  Clock::time_point Now() const override { return now_; }
  void Advance(Clock::duration by) { now_ += by; }
  // Moves to `when` unless that lies in the past; time never runs backwards.
  void AdvanceTo(Clock::time_point when) {
    if (when > now_) now_ = when;
  }

 private:
  Clock::time_point now_ = Clock::time_point{} + std::chrono::hours(1);
};

}  // namespace platform
