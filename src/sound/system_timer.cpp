// The playback clock: readings of std::chrono::steady_clock in nanoseconds,
// a mark, and the correction for the cost of a reading.
#include "sound/system_timer.h"

#include <algorithm>
#include <chrono>

int64_t ClockCorrection = 0;

namespace {

int64_t SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

ClockSource g_source = &SteadyNow;
int64_t g_mark_time = 0;
TimerMode g_mode = TimerMode::kSquareWave;

constexpr int kCalibrationPairs = 10;
// Larger than any difference of two back-to-back readings: one second.
constexpr int64_t kNoPairYet = 1'000'000'000;

}  // namespace

TimerMode CurrentTimerMode() {
  return g_mode;
}

int64_t ReadClock() {
  return g_source();
}

void SetClockSource(ClockSource source) {
  g_source = source != nullptr ? source : &SteadyNow;
}

void TimerCalibrate() {
  ClockCorrection = 0;
  int64_t smallest = kNoPairYet;
  g_mode = TimerMode::kRateGenerator;
  for (int i = 0; i < kCalibrationPairs; ++i) {
    TimerMark();
    const int64_t again = ReadClock();
    smallest = std::min(smallest, again - g_mark_time);
  }
  ClockCorrection = std::max<int64_t>(smallest, 0);
}

void TimerStart() {
  g_mode = TimerMode::kRateGenerator;
  TimerMark();
}

void TimerMark() {
  g_mark_time = ReadClock();
}

double TimerElapsed() {
  const int64_t elapsed = ReadClock() - g_mark_time - ClockCorrection;
  return static_cast<double>(std::max<int64_t>(elapsed, 0)) / 1e9;
}

void TimerRestore() {
  g_mode = TimerMode::kSquareWave;
}
