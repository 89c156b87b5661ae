// The high-resolution clock of playback, on the system's monotonic clock. The
// timer chip's two modes are kept as a recorded state, so start-up, the first
// playback step, the end of playback and the exit routine still switch them
// where they always did, and a test can see that they did.
#pragma once

#include <cstdint>

// The timer chip's channel-0 modes: rate generator while the clock is read,
// square wave as the system leaves it.
enum class TimerMode : uint8_t { kSquareWave, kRateGenerator };

// The mode the last timer operation left.
TimerMode CurrentTimerMode();

// The smallest time between two back-to-back clock readings, measured by
// TimerCalibrate and taken off every elapsed time, in nanoseconds.
extern int64_t ClockCorrection;

// One reading of the clock, in nanoseconds of an arbitrary origin.
int64_t ReadClock();

// Measures ClockCorrection: ten times TimerMark, one more reading and their
// difference; the smallest difference wins. Leaves the rate-generator mode.
void TimerCalibrate();
// Rate-generator mode, then TimerMark.
void TimerStart();
// Remembers now as the mark.
void TimerMark();
// Seconds since the mark, less ClockCorrection; never below 0.
double TimerElapsed();
// Square-wave mode, as the system expects it (end of playback, exit).
void TimerRestore();

// Where readings come from: the steady clock by default; a test installs a
// scripted source (nullptr restores the default).
using ClockSource = int64_t (*)();
void SetClockSource(ClockSource source);
