#include "audio/audio_output.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/fm_renderer.h"
#include "fm_test_tone.h"
#include "support/temp_dir.h"

namespace {

using kordex_test::ScopedEnv;
using platform::AudioOutput;
using Clock = std::chrono::steady_clock;

// The device runs in real time; wait for its stream, giving up after a while.
template <typename Condition>
bool WaitFor(Condition condition) {
  const auto give_up = Clock::now() + std::chrono::seconds(3);
  while (!condition()) {
    if (Clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

int ThreadCount() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
    closedir(dir);
  }
  return count;
}

// SDL's disk driver writes the stream to a file in real time, 512 frames
// every 10 ms: a device without a sound card.
class DiskAudioTest : public ::testing::Test {
 protected:
  kordex_test::TempDir dir_;
  std::string stream_file_ = dir_.path() + "stream.raw";
  ScopedEnv driver_{"SDL_AUDIODRIVER", std::string("disk")};
  ScopedEnv file_{"SDL_DISKAUDIOFILE", stream_file_};
};

TEST_F(DiskAudioTest, NotesKeepTheirFramesInTheLiveStream) {
  AudioOutput output;
  std::string why;
  ASSERT_TRUE(output.Open(&why)) << why;
  // 50 ms ahead, so that a busy machine does not make the first writes late.
  const int64_t setup = output.WritableSample(Clock::now()) + 2400;
  for (const auto& write : kordex_test::ToneSetup(setup)) {
    ASSERT_TRUE(output.QueueWrite(write.sample, write.reg, write.value));
  }
  // Two notes a chord's string apart, the third one column at tempo 250 on.
  const std::vector<int64_t> starts = {setup + 300, setup + 300 + 480, setup + 300 + 2880};
  for (const int64_t start : starts) {
    for (const auto& write : kordex_test::NoteOn(start)) {
      ASSERT_TRUE(output.QueueWrite(write.sample, write.reg, write.value));
    }
    for (const auto& write : kordex_test::NoteOff(start + 240)) {
      ASSERT_TRUE(output.QueueWrite(write.sample, write.reg, write.value));
    }
  }
  const int64_t end = starts.back() + 1000;
  ASSERT_TRUE(WaitFor([&] { return output.Position().sample >= end; }));
  EXPECT_EQ(output.Stats().late_writes, 0);
  EXPECT_EQ(output.Stats().dropped_writes, 0);
  output.Close();

  const std::string raw = dir_.Read("stream.raw");
  ASSERT_GE(raw.size(), static_cast<size_t>(end) * 4);
  const auto* stream = reinterpret_cast<const int16_t*>(raw.data());
  // The chip's DC blocker leaves a small tail after each burst of the full
  // level tone: onsets are looked for above it.
  const std::vector<int64_t> onsets = kordex_test::Onsets(stream, raw.size() / 4, 400);
  ASSERT_EQ(onsets.size(), starts.size());
  // SDL may write whole silent buffers before the first callback of ours (the
  // device starts paused), so the file is ahead of the stream by a multiple
  // of 512 frames; within that, every note sits on its frame, give or take
  // the chip's own delay of a frame or two (see FmRendererTest).
  const int64_t lead_in = (onsets[0] - starts[0] + 256) / 512 * 512;
  for (size_t i = 0; i < starts.size(); ++i) {
    EXPECT_GE(onsets[i] - lead_in - starts[i], 0) << "note " << i;
    EXPECT_LE(onsets[i] - lead_in - starts[i], 2) << "note " << i;
  }
  EXPECT_NEAR(static_cast<double>(onsets[1] - onsets[0]), 480, 1);
  EXPECT_NEAR(static_cast<double>(onsets[2] - onsets[0]), 2880, 1);
}

TEST_F(DiskAudioTest, StreamPositionAdvancesAndClosingEndsTheAudioThread) {
  const int threads_before = ThreadCount();
  AudioOutput output;
  std::string why;
  ASSERT_TRUE(output.Open(&why)) << why;
  EXPECT_TRUE(output.IsOpen());
  const platform::StreamPosition first = output.Position();
  EXPECT_GE(first.sample, AudioOutput::kBufferFrames);
  ASSERT_TRUE(WaitFor([&] { return output.Position().sample >= first.sample + 4 * 512; }));
  const platform::StreamPosition later = output.Position();
  EXPECT_EQ(later.sample % AudioOutput::kBufferFrames, 0);
  EXPECT_GT(later.reported_at, first.reported_at);

  // The played frame lies within the buffer before the reported position,
  // never goes back, and WhenPlayed answers for it.
  int64_t previous = 0;
  for (int i = 0; i < 20; ++i) {
    const auto now = Clock::now();
    const platform::StreamPosition position = output.Position();
    const int64_t played = output.PlayedSample(now);
    EXPECT_GE(played, previous);
    EXPECT_GE(played, position.sample - AudioOutput::kBufferFrames);
    EXPECT_LE(played, position.sample + AudioOutput::kBufferFrames);
    EXPECT_LE(output.WhenPlayed(played), now + std::chrono::milliseconds(1));
    EXPECT_EQ(output.WritableSample(now), played + AudioOutput::kLeadFrames);
    previous = played;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A deadline reached means the frame is writable; one the stream has not
  // reached yet is at least 1 ms away, so a caller never spins on it.
  // (Read between two callbacks, so that all answers come from one report.)
  auto now = Clock::now();
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int64_t reported = output.Position().sample;
    now = Clock::now();
    const int64_t writable = output.WritableSample(now);
    std::vector<std::pair<int64_t, Clock::time_point>> deadlines;
    for (const int64_t frame : {writable - 100, writable, writable + 1, writable + 5000}) {
      deadlines.emplace_back(frame, output.WriteDeadline(frame, now));
    }
    if (output.Position().sample != reported) continue;
    for (const auto& [frame, deadline] : deadlines) {
      if (frame <= writable) {
        EXPECT_LE(deadline, now) << frame;
      } else {
        EXPECT_GE(deadline, now + std::chrono::milliseconds(1)) << frame;
      }
    }
    break;
  }
  const platform::StreamPosition position = output.Position();
  for (int64_t frame = position.sample - 512; frame <= position.sample; frame += 37) {
    EXPECT_GE(output.PlayedSample(output.WhenPlayed(frame)), frame);
  }

  EXPECT_FALSE(output.Failed(Clock::now()));
  EXPECT_TRUE(output.Failed(Clock::now() + std::chrono::seconds(1)));

  output.Close();
  EXPECT_FALSE(output.IsOpen());
  EXPECT_FALSE(output.QueueWrite(0, 0xB0, 0));
  EXPECT_EQ(ThreadCount(), threads_before);
  // Open again: a new stream from frame 0.
  ASSERT_TRUE(output.Open(&why)) << why;
  EXPECT_LT(output.Position().sample, 20 * 512);
}

// The timeline in nanoseconds meets the stream in frames without a gap: a
// moment belongs to frame f exactly up to LatestNsOfFrame(f).
TEST(AudioOutputTest, FramesAndNanosecondsRoundTrip) {
  for (const int64_t frame : {int64_t{0}, int64_t{1}, int64_t{2}, int64_t{47}, int64_t{48},
                              int64_t{6000}, int64_t{123'457}, int64_t{48'000} * 3600 * 24}) {
    const int64_t latest = AudioOutput::LatestNsOfFrame(frame);
    EXPECT_EQ(AudioOutput::FramesAt(latest), frame);
    EXPECT_EQ(AudioOutput::FramesAt(latest + 1), frame + 1);
  }
  EXPECT_EQ(AudioOutput::FramesAt(125'000'000), 6000);  // a column at tempo 120
}

TEST(AudioOutputTest, DummyDriverRunsTheStream) {
  ScopedEnv driver("SDL_AUDIODRIVER", std::string("dummy"));
  AudioOutput output;
  std::string why;
  ASSERT_TRUE(output.Open(&why)) << why;
  const int64_t first = output.Position().sample;
  EXPECT_TRUE(WaitFor([&] { return output.Position().sample > first; }));
}

TEST(AudioOutputTest, UnknownDriverFailsOpenWithAReasonAndLeavesNoThread) {
  const int threads_before = ThreadCount();
  AudioOutput output;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", std::string("no_such_driver"));
    std::string why;
    EXPECT_FALSE(output.Open(&why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(output.IsOpen());
    EXPECT_FALSE(output.QueueWrite(0, 0xB0, 0));
    EXPECT_EQ(ThreadCount(), threads_before);
  }
  // A later open with a working driver succeeds.
  kordex_test::TempDir dir;
  ScopedEnv driver("SDL_AUDIODRIVER", std::string("disk"));
  ScopedEnv file("SDL_DISKAUDIOFILE", dir.path() + "stream.raw");
  std::string why;
  EXPECT_TRUE(output.Open(&why)) << why;
}

TEST(AudioOutputTest, MissingModuleFailsOpenLikeAMissingCard) {
  ScopedEnv driver("SDL_AUDIODRIVER", std::string("dummy"));
  AudioOutput output("libkordex_no_such_module.so");
  std::string why;
  EXPECT_FALSE(output.Open(&why));
  EXPECT_NE(why.find("libkordex_no_such_module.so"), std::string::npos) << why;
  EXPECT_FALSE(output.IsOpen());
  EXPECT_FALSE(output.Failed(Clock::now()));
}

}  // namespace
