// The high-resolution clock of playback, on the system's monotonic clock. The
// timer chip's two modes are kept as a recorded state, so start-up, the first
// playback step, the end of playback and the exit routine still switch them
// where they always did, and a test can see that they did.
#pragma once

#include <cstdint>

// One reading of the system's steady clock, in nanoseconds of an arbitrary
// origin.
int64_t ReadClock();

// The timer chip's channel-0 modes: rate generator while the clock is read,
// square wave as the system leaves it.
enum class TimerMode : uint8_t { kSquareWave, kRateGenerator };

class SystemTimer {
 public:
  // Where readings come from: the steady clock, or a test's scripted source.
  using ClockSource = int64_t (*)();
  explicit SystemTimer(ClockSource source = &ReadClock) : source_(source) {}

  // Measures ClockCorrection: ten times TimerMark, one more reading and their
  // difference; the smallest difference wins. Leaves the rate-generator mode.
  void TimerCalibrate();
  // Rate-generator mode, then TimerMark.
  void TimerStart();
  // Remembers now as the mark.
  void TimerMark();
  // Seconds since the mark, less ClockCorrection; never below 0.
  double TimerElapsed() const;
  // Square-wave mode, as the system expects it (end of playback, exit).
  void TimerRestore();

  // The smallest time between two back-to-back clock readings, measured by
  // TimerCalibrate and taken off every elapsed time, in nanoseconds.
  int64_t ClockCorrection() const { return correction_; }
  void SetClockCorrection(int64_t ns) { correction_ = ns; }
  // The mode the last timer operation left.
  TimerMode Mode() const { return mode_; }

 private:
  ClockSource source_;
  int64_t correction_ = 0;
  int64_t mark_time_ = 0;
  TimerMode mode_ = TimerMode::kSquareWave;
};
