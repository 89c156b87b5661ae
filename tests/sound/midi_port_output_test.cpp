// "MPU-401 MIDI Out" end to end on JACK, which runs here without a sound
// card: the test starts its own jackd (dummy driver, a server name of its
// own) and records what reaches a JACK MIDI port with jack_midi_dump. Also the
// bad cases: no port, no server, a port that goes away while playing; none
// of them writes anything on the terminal, and the next start tries again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "document/model/playback_state.h"
#include "sound/device_worker.h"
#include "sound/midi_outputs.h"
#include "sound/sound_operations.h"
#include "support/sound/midi_test_song.h"
#include "support/sound/midi_test_tools.h"
#include "support/temp_dir.h"

namespace kordex_test {
namespace {

using kordex_test::ScopedEnv;
using kordex_test::TempDir;

constexpr int64_t kMs = 1'000'000;
constexpr char kMonitorPort[] = "midi-monitor";

class JackMidiTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!JackServer::Installed()) GTEST_SKIP() << "jackd2's programs are not installed";
    jackd_ = std::make_unique<JackServer>(dir_.path());
    ASSERT_TRUE(jackd_->Running()) << "jackd did not start: " << dir_.Read("jackd-errors.txt");
  }
  void TearDown() override {
    layer_.SoundEndPlayback();
    if (jackd_) jackd_->Signal(SIGCONT);  // a stopped server holds its clients' end up
    // jack_midi_dump leaves the server cleanly on SIGINT; killed otherwise,
    // the server waits seconds for it before it quits itself.
    if (monitor_) monitor_->Stop(SIGINT);
    jackd_.reset();
  }

  void StartMonitor() {
    monitor_ = StartJackMonitor(dir_.path());
    ASSERT_TRUE(monitor_ != nullptr)
        << "jack_midi_dump's port did not appear: " << dir_.Read("dump-errors.txt");
  }
  std::vector<Recorded> StopMonitor() {
    if (!monitor_) return {};
    monitor_->Stop(SIGINT);  // it writes out what it holds on the way out
    return ParseDump(dir_.Read("dump.txt"));
  }

  TempDir dir_;
  ScopedEnv port_{"KORDEX_MIDI_PORT", std::string(kMonitorPort)};
  std::unique_ptr<JackServer> jackd_;
  std::unique_ptr<ChildProcess> monitor_;
  sound::MidiOutputs outputs_;
  SoundLayer layer_{nullptr, &outputs_};
  sound::SoundLayerClock clock_{layer_};
};

TEST_F(JackMidiTest, TheSongReachesTheJackPortAndTheStopSwitchesEveryNoteOff) {
#ifdef KORDEX_THREAD_SANITIZED
  // ThreadSanitizer's first look at libjack's ring buffer (suppressed) holds
  // JACK's process thread long enough for the server to drop that cycle's
  // messages; the plain and ASan builds check every message arrives.
  GTEST_SKIP() << "real-time JACK delivery is checked without ThreadSanitizer";
#endif
  StartMonitor();
  TabDocument doc;
  BuildTwoTrackSong(doc);
  PlaybackState state;
  sound::Sequencer seq(state, layer_, clock_);
  seq.Options = TwoTrackSongOptions();
  seq.Options.MpuPort = 0x300;  // a port text chooses no device
  state.PlayAllTracks = true;

  StderrCapture stderr_text;
  PlayInRealTime(seq, doc, 200 * kMs);
  EXPECT_EQ(stderr_text.Text(), "");
  EXPECT_FALSE(state.Playing);
  EXPECT_EQ(layer_.NoteBitmap(), NoteBits{});

  const std::vector<Recorded> recorded = StopMonitor();
  const std::vector<TimedBytes> expected = TwoTrackSongMessages();
  ASSERT_EQ(recorded.size(), expected.size()) << dir_.Read("dump.txt");
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(recorded[i].bytes, expected[i].bytes) << i;
    // In the server's frames, in order, the second column later than the
    // first (how late each arrives is the benchmark's business).
    if (i > 0) {
      EXPECT_GE(recorded[i].frame, recorded[i - 1].frame) << i;
    }
  }
  EXPECT_GT(recorded[5].frame, recorded[4].frame);
  EXPECT_NE(outputs_.Port().PortName().find("JACK"), std::string::npos);
}

TEST_F(JackMidiTest, NoMatchingPortFailsQuietlyAndTheNextStartTriesAgain) {
  StderrCapture stderr_text;
  {
    const ScopedEnv other("KORDEX_MIDI_PORT", std::string("no such port"));
    EXPECT_FALSE(layer_.SoundInit(sdMPU401, 0));
  }
  EXPECT_FALSE(layer_.SoundInit(sdMPU401, 0))
      << "nothing but Midi Through-free ports counts; none yet";
  StartMonitor();
  EXPECT_TRUE(layer_.SoundInit(sdMPU401, 0));
  layer_.SoundEndPlayback();
  EXPECT_EQ(stderr_text.Text(), "");
}

TEST_F(JackMidiTest, APortThatGoesAwayWhilePlayingStopsPlayback) {
  StartMonitor();
  TabDocument doc;
  BuildTwoTrackSong(doc);
  for (int column = 3; column <= 40; ++column) {
    doc.CellAt(1, column).Fret[2] = static_cast<uint8_t>(kFretBase + column % 5);
  }
  PlaybackState state;
  sound::Sequencer seq(state, layer_, clock_);
  seq.Options = TwoTrackSongOptions();
  state.PlayAllTracks = true;
  ASSERT_EQ(seq.Start(), sound::StartOutcome::kArmed);
  uint16_t last_visible = 78;
  ASSERT_EQ(seq.Step(doc, sound::FollowInView(doc.LeftColumn, last_visible)).outcome,
            sound::StepOutcome::kPlayed);

  StderrCapture stderr_text;
  monitor_->Stop(SIGTERM);
  sound::StepOutcome outcome = sound::StepOutcome::kPlayed;
  for (int i = 0; i < 200 && state.Playing; ++i) {
    outcome = seq.Step(doc, sound::FollowInView(doc.LeftColumn, last_visible)).outcome;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(outcome, sound::StepOutcome::kSoundFailed);
  EXPECT_FALSE(state.Playing);
  EXPECT_EQ(stderr_text.Text(), "");
}

// A server that dies (kill -9) or stops answering (SIGSTOP) while a song
// plays: playback ends within a second with the reason, no step waits for
// the server, closing the port on the worker gives up on it, and the next
// start says why without hanging.
struct ServerTrouble {
  int signal;
  const char* reason;
};

class JackServerTroubleTest : public JackMidiTest,
                              public testing::WithParamInterface<ServerTrouble> {};

TEST_P(JackServerTroubleTest, PlaybackStopsWithinASecondAndNothingWaitsForTheServer) {
  using Clock = std::chrono::steady_clock;
  using namespace std::chrono_literals;
  StartMonitor();
  TabDocument doc;
  BuildTwoTrackSong(doc);
  for (int column = 3; column <= 200; ++column) {
    doc.CellAt(1, column).Fret[2] = static_cast<uint8_t>(kFretBase + column % 5);
  }
  sound::DeviceWorker closer;
  outputs_.SetCloser(&closer);
  PlaybackState state;
  sound::Sequencer seq(state, layer_, clock_);
  seq.Options = TwoTrackSongOptions();
  state.PlayAllTracks = true;
  ASSERT_EQ(seq.Start(), sound::StartOutcome::kArmed);
  uint16_t last_visible = 78;
  ASSERT_EQ(seq.Step(doc, sound::FollowInView(doc.LeftColumn, last_visible)).outcome,
            sound::StepOutcome::kPlayed);

  StderrCapture stderr_text;
  jackd_->Signal(GetParam().signal);
  const Clock::time_point signalled = Clock::now();
  Clock::duration longest_step{};
  sound::StepOutcome outcome = sound::StepOutcome::kPlayed;
  for (int i = 0; i < 300 && state.Playing; ++i) {
    const Clock::time_point before = Clock::now();
    outcome = seq.Step(doc, sound::FollowInView(doc.LeftColumn, last_visible)).outcome;
    longest_step = std::max(longest_step, Clock::now() - before);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(outcome, sound::StepOutcome::kSoundFailed);
  EXPECT_FALSE(state.Playing);
  EXPECT_LT(Clock::now() - signalled, 1s);
  EXPECT_LT(longest_step, 100ms) << "a step never waits for the server";
  EXPECT_EQ(layer_.SoundFailure().text, GetParam().reason);

  const Clock::time_point closing = Clock::now();
  closer.WaitUntilIdle();
  EXPECT_LT(Clock::now() - closing, 2s) << "closing gives up on the server";
  const Clock::time_point opening = Clock::now();
  EXPECT_FALSE(layer_.SoundInit(sdMPU401, 0));
  EXPECT_LT(Clock::now() - opening, 3s) << "opening gives up on the server";
  EXPECT_NE(layer_.SoundFailure().text.find("JACK server"), std::string::npos)
      << layer_.SoundFailure().text;
  EXPECT_EQ(stderr_text.Text(), "");
  outputs_.SetCloser(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Signals, JackServerTroubleTest,
                         testing::Values(ServerTrouble{SIGKILL, "The JACK server has stopped."},
                                         ServerTrouble{SIGSTOP,
                                                       "The JACK server does not answer."}),
                         [](const testing::TestParamInfo<ServerTrouble>& trouble) {
                           return std::string(trouble.param.signal == SIGKILL ? "Killed"
                                                                              : "Stopped");
                         });

TEST(MidiPortOutputTest, WithoutAJackServerOrAlsaSequencerSoundInitFailsQuietly) {
  const ScopedEnv server("JACK_DEFAULT_SERVER", "kordex-test-none-" + std::to_string(getpid()));
  sound::MidiOutputs outputs;
  SoundLayer layer(nullptr, &outputs);
  StderrCapture stderr_text;
  const bool answered = layer.SoundInit(sdMPU401, 0);
  const std::string printed = stderr_text.Text();
  layer.SoundEndPlayback();
  if (access("/dev/snd/seq", R_OK | W_OK) == 0) GTEST_SKIP() << "this machine has ALSA MIDI";
  EXPECT_FALSE(answered);
  EXPECT_EQ(printed, "");
  EXPECT_NE(outputs.Port().OpenFailure().text.find("JACK server not running"), std::string::npos)
      << outputs.Port().OpenFailure().text;
  EXPECT_EQ(layer.SoundFailure(), outputs.Port().OpenFailure());
}

}  // namespace
}  // namespace kordex_test
