// The playback clock: readings of std::chrono::steady_clock in nanoseconds,
// a mark, and the correction for the cost of a reading.
#include "sound/system_timer.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int kCalibrationPairs = 10;
// Larger than any difference of two back-to-back readings: one second.
constexpr int64_t kNoPairYet = 1'000'000'000;

}  // namespace

int64_t ReadClock() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SystemTimer::TimerCalibrate() {
  correction_ = 0;
  int64_t smallest = kNoPairYet;
  mode_ = TimerMode::kRateGenerator;
  for (int i = 0; i < kCalibrationPairs; ++i) {
    TimerMark();
    const int64_t again = source_();
    smallest = std::min(smallest, again - mark_time_);
  }
  correction_ = std::max<int64_t>(smallest, 0);
}

void SystemTimer::TimerStart() {
  mode_ = TimerMode::kRateGenerator;
  TimerMark();
}

void SystemTimer::TimerMark() {
  mark_time_ = source_();
}

double SystemTimer::TimerElapsed() const {
  const int64_t elapsed = source_() - mark_time_ - correction_;
  return static_cast<double>(std::max<int64_t>(elapsed, 0)) / 1e9;
}

void SystemTimer::TimerRestore() {
  mode_ = TimerMode::kSquareWave;
}
