// The live FM device through SDL's disk driver: the layer detects the chip
// through it, its stream is the clock, and releasing closes it; without a
// driver or without the module nothing answers.
#include "sound/fm_stream_output.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "sound/sound_operations.h"
#include "support/temp_dir.h"

namespace sound {
using kordex_test::ScopedEnv;
namespace {

class FmStreamOutputTest : public testing::Test {
 protected:
  ~FmStreamOutputTest() override {
    SoundRelease();
    SoundAttachFmOutput(nullptr);
  }
};

TEST_F(FmStreamOutputTest, TheDiskDriverAnswersAndItsStreamIsTheClock) {
  const std::string file = testing::TempDir() + "fm_stream_output_test.raw";
  const ScopedEnv driver("SDL_AUDIODRIVER", std::string("disk"));
  const ScopedEnv disk_file("SDL_DISKAUDIOFILE", file);
  FmStreamOutput output;
  SoundAttachFmOutput(&output);
  ASSERT_TRUE(SoundInit(sdOPL3, 0)) << output.OpenError();
  EXPECT_EQ(SoundKind, sdOPL3);
  ASSERT_EQ(SoundStreamClock(), &output);
  SoundLayerClock clock;
  const TimelineNs start = clock.Now();
  EXPECT_GE(start, 0);
  EXPECT_LT(start, 50'000'000) << "the timeline starts when the device opens";
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  const TimelineNs later = clock.Now();
  EXPECT_GT(later, start + 20'000'000);
  // What is due now is produced now; it is heard about a buffer later.
  const auto now = std::chrono::steady_clock::now();
  EXPECT_LE(clock.WakeUpAt(later), now + std::chrono::milliseconds(2));
  EXPECT_GT(clock.HeardAt(later), now);
  EXPECT_LT(clock.HeardAt(later), now + std::chrono::milliseconds(40));
  EXPECT_FALSE(SoundOutputFailed());

  SoundRelease();
  EXPECT_FALSE(output.IsOpen());
  EXPECT_EQ(SoundStreamClock(), nullptr);
  std::remove(file.c_str());
}

TEST_F(FmStreamOutputTest, WithoutADriverOrModuleNoCardAnswers) {
  const ScopedEnv driver("SDL_AUDIODRIVER", std::string("no-such-driver"));
  FmStreamOutput output;
  SoundAttachFmOutput(&output);
  EXPECT_FALSE(SoundInit(sdOPL2, 0));
  EXPECT_EQ(SoundKind, sdNone);
  EXPECT_FALSE(output.IsOpen());

  FmStreamOutput no_module("libkordex_no_such_module.so");
  SoundAttachFmOutput(&no_module);
  EXPECT_FALSE(SoundInit(sdOPL3, 0));
  EXPECT_FALSE(no_module.OpenError().empty());
}

}  // namespace
}  // namespace sound
