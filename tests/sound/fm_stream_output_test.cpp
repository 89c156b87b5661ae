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

#include "sound/sound_layer.h"
#include "sound/sound_operations.h"
#include "support/temp_dir.h"

namespace sound {
using kordex_test::ScopedEnv;
namespace {

TEST(FmStreamOutputTest, TheDiskDriverAnswersAndItsStreamIsTheClock) {
  const std::string file = testing::TempDir() + "fm_stream_output_test.raw";
  const ScopedEnv driver("SDL_AUDIODRIVER", std::string("disk"));
  const ScopedEnv disk_file("SDL_DISKAUDIOFILE", file);
  FmStreamOutput output;
  SoundLayer layer(&output, nullptr);
  ASSERT_TRUE(layer.SoundInit(sdOPL3, 0)) << output.OpenFailure().text;
  EXPECT_EQ(layer.SoundKind(), sdOPL3);
  ASSERT_EQ(layer.SoundStreamClock(), &output);
  SoundLayerClock clock(layer);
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
  EXPECT_FALSE(layer.SoundOutputFailed());

  layer.SoundEndPlayback();
  EXPECT_FALSE(output.IsOpen());
  EXPECT_EQ(layer.SoundStreamClock(), nullptr);
  std::remove(file.c_str());
}

TEST(FmStreamOutputTest, WithoutADriverOrModuleNoCardAnswersAndTheLayerSaysWhy) {
  const ScopedEnv driver("SDL_AUDIODRIVER", std::string("no-such-driver"));
  FmStreamOutput output;
  SoundLayer layer(&output, nullptr);
  EXPECT_FALSE(layer.SoundInit(sdOPL2, 0));
  EXPECT_EQ(layer.SoundKind(), sdNone);
  EXPECT_FALSE(output.IsOpen());
  EXPECT_EQ(layer.SoundFailure().text.rfind("No audio device: ", 0), 0u)
      << layer.SoundFailure().text;

  FmStreamOutput no_module("libkordex_no_such_module.so");
  SoundLayer other(&no_module, nullptr);
  EXPECT_FALSE(other.SoundInit(sdOPL3, 0));
  EXPECT_FALSE(no_module.OpenFailure().Empty());
  EXPECT_EQ(other.SoundFailure(), no_module.OpenFailure());
}

}  // namespace
}  // namespace sound
