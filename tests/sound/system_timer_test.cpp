/*
 * Checks timing arithmetic against scripted clock readings, then the mode switches and calibration
 * on a default timer. Script fills one shared list and rewinds its index, and each clock read by
 * the fixture's timer takes the next entry. The list must therefore hold the readings in the order
 * the timer asks for them.
 */
#include "sound/system_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Clock readings handed out one after the other, in nanoseconds.
std::vector<int64_t> g_readings;
size_t g_next = 0;
int64_t ScriptedReading() {
  // Throws std::out_of_range when the timer reads the clock more often than the test scripted.
  return g_readings.at(g_next++);
}

class SystemTimerTest : public testing::Test {
 protected:
  void Script(std::vector<int64_t> readings) {
    g_readings = std::move(readings);
    g_next = 0;
  }
  SystemTimer timer{&ScriptedReading};
};

TEST_F(SystemTimerTest, TheCorrectionIsTheSmallestOfTenBackToBackPairs) {
  // Pairs differing by 700, 500, 900, 300 (the smallest), then 400 to 800 ns.
  const int64_t gaps[10] = {700, 500, 900, 300, 400, 800, 600, 450, 350, 800};
  std::vector<int64_t> readings;
  int64_t t = 1'000'000;
  for (int64_t gap : gaps) {
    readings.push_back(t);
    readings.push_back(t + gap);
    // The step exceeds the largest gap (900), so readings keep rising and neighbours from
    // different pairs lie at least 9,100 ns apart.
    t += 10'000;
  }
  Script(readings);
  timer.TimerCalibrate();
  EXPECT_EQ(timer.ClockCorrection(), 300);
  EXPECT_EQ(timer.Mode(), TimerMode::kRateGenerator);
}

TEST_F(SystemTimerTest, ElapsedTimeIsInSecondsLessTheCorrectionAndNeverNegative) {
  timer.SetClockCorrection(300);
  // The first reading is the mark. The second gives 12,000,300 - 300 = 12,000,000 ns, or 0.012 s;
  // the third gives 100 - 300 = -200, which must come out as 0.
  Script({5'000'000, 5'000'000 + 12'000'300, 5'000'000 + 100});
  timer.TimerStart();
  EXPECT_DOUBLE_EQ(timer.TimerElapsed(), 0.012);
  EXPECT_EQ(timer.TimerElapsed(), 0.0) << "a reading right after the mark";
}

TEST(SystemTimer, StartAndRestoreSwitchTheTimerMode) {
  SystemTimer timer;
  timer.TimerStart();
  EXPECT_EQ(timer.Mode(), TimerMode::kRateGenerator);
  timer.TimerRestore();
  EXPECT_EQ(timer.Mode(), TimerMode::kSquareWave);
}

TEST(SystemTimer, TheRealClockCalibratesToASmallCorrection) {
  SystemTimer timer;
  timer.TimerCalibrate();
  EXPECT_GE(timer.ClockCorrection(), 0);
  EXPECT_LT(timer.ClockCorrection(), 1'000'000) << "two back-to-back readings lie well within 1 ms";
  timer.TimerMark();
  EXPECT_LT(timer.TimerElapsed(), 1.0);
}

}  // namespace
