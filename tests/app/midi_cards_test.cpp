// The MIDI cards in the editor, with the real sound layer and module, as the
// editor attaches them at start-up: "MPU-401 MIDI Out" plays F6 to a JACK
// MIDI port (a server the test starts) and F8 switches every sounding note
// off; "SB MIDI Out" plays the GM synthesiser into the audio stream of SDL's
// disk driver; a card that does not answer (no MIDI port, no JACK server; a
// soundfont that is not one) is reported each time F5 is pressed, the editor
// goes on, and nothing is written onto the terminal.
//
// The ports and the audio stream run in real time, so the tests that play run
// the editor's loop for a fraction of a second of the wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/config_file.h"
#include "app/playback_commands.h"
#include "audio/gm_synth.h"
#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "screen/key_codes.h"
#include "sound/midi_outputs.h"
#include "support/app/headless_app.h"
#include "support/screen_picture.h"
#include "support/sound/midi_test_song.h"
#include "support/sound/midi_test_tools.h"
#include "support/temp_dir.h"

namespace kordex_test {
namespace {

using kordex_test::ScopedEnv;
using kordex_test::TempDir;

// A card and the reason its message gives on the second line.
struct SilentCard {
  uint16_t card;
  const char* reason;
};

class MidiCardsTest : public testing::TestWithParam<SilentCard> {
 protected:
  MidiCardsTest() { k.Document().CellAt(1, 1).Fret[5] = static_cast<uint8_t>(kFretBase + 3); }

  TempDir dir;
  const ScopedEnv server{"JACK_DEFAULT_SERVER", "kordex-test-none-" + std::to_string(getpid())};
  const ScopedEnv font{"KORDEX_SOUNDFONT", dir.Write("text.sf2", "no soundfont")};
  const ScopedEnv driver{"SDL_AUDIODRIVER", std::string("dummy")};
  HeadlessApp k;
};

TEST_P(MidiCardsTest, ACardThatDoesNotAnswerIsReportedEachF5QuietlyWithItsReason) {
  if (access("/dev/snd/seq", R_OK | W_OK) == 0) GTEST_SKIP() << "this machine has ALSA MIDI";
  Config.SetCardKind(GetParam().card);
  StderrCapture stderr_text;
  for (int attempt = 0; attempt < 2; ++attempt) {
    k.Screen().PushKey(kb::F5);
    k.Screen().Pause();
    k.Screen().PushKey(kb::Enter);
    k.Run();
  }
  EXPECT_EQ(stderr_text.Text(), "");
  ASSERT_EQ(k.Screen().Shots().size(), 2u);
  for (const ScreenShot& shot : k.Screen().Shots()) {
    EXPECT_TRUE(shot.Shows("Sound card is not responding!"));
    EXPECT_TRUE(shot.Shows(GetParam().reason));
  }
  EXPECT_FALSE(k.PlayState().Playing);
  EXPECT_EQ(k.App().Playback().Sound()->Layer().SoundKind(), sdNone);
}

INSTANTIATE_TEST_SUITE_P(Cards, MidiCardsTest,
                         testing::Values(SilentCard{ckSbMidi, "not a soundfont"},
                                         SilentCard{ckMpu401, "JACK server not running"}));

using Clock = std::chrono::steady_clock;

// Runs the editor's loop until `done` or `how_long` of the wall clock.
template <typename Done>
void RunUntil(HeadlessApp& k, std::chrono::milliseconds how_long, Done done) {
  const auto end = Clock::now() + how_long;
  while (Clock::now() < end && !done()) {
    k.App().RunUntilQueueEmpty();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void RunFor(HeadlessApp& k, std::chrono::milliseconds how_long) {
  RunUntil(k, how_long, [] { return false; });
}

TEST(MidiCardsInTheEditor, F6PlaysToTheJackPortAndF8SwitchesEverySoundingNoteOff) {
  if (!JackServer::Installed()) GTEST_SKIP() << "jackd2's programs are not installed";
#ifdef KORDEX_SANITIZED
  // The editor runs several times slower under the sanitizers while the
  // dummy JACK server keeps real time, and its last cycles then come too
  // late for the monitor; the plain build checks this, the sound tests
  // check the same messages under the sanitizers.
  GTEST_SKIP() << "real-time JACK delivery is checked in the plain build";
#endif
  TempDir dir;
  std::unique_ptr<JackServer> jack = std::make_unique<JackServer>(dir.path());
  ASSERT_TRUE(jack->Running()) << "jackd did not start: " << dir.Read("jackd-errors.txt");
  const ScopedEnv port("KORDEX_MIDI_PORT", std::string("midi-monitor"));
  std::unique_ptr<ChildProcess> monitor = StartJackMonitor(dir.path());
  ASSERT_TRUE(monitor != nullptr) << dir.Read("dump-errors.txt");
  StderrCapture stderr_text;
  {
    HeadlessApp k;
    Config.SetCardKind(ckMpu401);
    Config.SetSendProgramChanges(1);
    Config.SetPlayMutedStrings(0);
    BuildTwoTrackSong(k.Document());
    k.App().RunUntilQueueEmpty();

    k.Screen().PushKey(kb::F6);
    // Column 2 (from 125 ms) has started and its notes are sounding.
    RunUntil(k, std::chrono::milliseconds(3000), [&] { return k.Document().CurColumn >= 2; });
    RunFor(k, std::chrono::milliseconds(60));
    EXPECT_TRUE(k.PlayState().Playing);
    const SoundLayer& layer = k.App().Playback().Sound()->Layer();
    EXPECT_EQ(layer.SoundKind(), sdMPU401);
    k.Screen().PushKey(kb::F8);
    k.App().RunUntilQueueEmpty();
    EXPECT_FALSE(k.PlayState().Playing);
    EXPECT_EQ(layer.SoundKind(), sdNone) << "the port is closed once playback stops";
    EXPECT_EQ(layer.NoteBitmap(), NoteBits{});
  }
  EXPECT_EQ(stderr_text.Text(), "");
  monitor->Stop(SIGINT);  // it writes out what it holds on the way out
  const std::vector<Recorded> recorded = ParseDump(dir.Read("dump.txt"));
  const std::vector<TimedBytes> expected = TwoTrackSongMessages();
  ASSERT_EQ(recorded.size(), expected.size()) << dir.Read("dump.txt");
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(recorded[i].bytes, expected[i].bytes) << i;
  jack.reset();
}

// True when any screen the editor presented shows `text`.
bool AnyFrameShows(const HeadlessApp& k, const std::string& text) {
  for (const platform::ScreenImage& image : const_cast<HeadlessApp&>(k).Screen().Frames()) {
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      if (RowCells(image, y).find(text) != std::string::npos) return true;
    }
  }
  return false;
}

// The editor playing a long modified song to a JACK port of the test's own
// server; the server's trouble comes once the second column sounds.
class JackTroubleInTheEditor : public testing::Test {
 protected:
  void SetUp() override {
    if (!JackServer::Installed()) GTEST_SKIP() << "jackd2's programs are not installed";
    jack_ = std::make_unique<JackServer>(dir_.path());
    ASSERT_TRUE(jack_->Running()) << "jackd did not start: " << dir_.Read("jackd-errors.txt");
    monitor_ = StartJackMonitor(dir_.path());
    ASSERT_TRUE(monitor_ != nullptr) << dir_.Read("dump-errors.txt");
    k_ = std::make_unique<HeadlessApp>();
    Config.SetCardKind(ckMpu401);
    for (int column = 1; column <= 200; ++column) {
      k_->Document().CellAt(1, column).Fret[5] = static_cast<uint8_t>(kFretBase + column % 12);
    }
    k_->Document().Modified = true;
    k_->App().RunUntilQueueEmpty();
    k_->Screen().PushKey(kb::F6);
    RunUntil(*k_, std::chrono::milliseconds(3000), [&] { return k_->Document().CurColumn >= 2; });
    ASSERT_TRUE(k_->PlayState().Playing);
    ASSERT_EQ(k_->App().Playback().Sound()->Layer().SoundKind(), sdMPU401);
  }
  void TearDown() override {
    if (jack_) jack_->Signal(SIGCONT);
    k_.reset();
    if (monitor_) monitor_->Stop(SIGINT);
    jack_.reset();
  }

  TempDir dir_;
  const ScopedEnv port_{"KORDEX_MIDI_PORT", std::string("midi-monitor")};
  std::unique_ptr<JackServer> jack_;
  std::unique_ptr<ChildProcess> monitor_;
  std::unique_ptr<HeadlessApp> k_;
};

TEST_F(JackTroubleInTheEditor, AKilledServerIsReportedWithinASecond) {
  // The message box's wait would otherwise wait for the port's closing on
  // the worker, which the editor itself never does.
  k_->Screen().SetSettle(nullptr);
  jack_->Signal(SIGKILL);
  const Clock::time_point killed = Clock::now();
  RunUntil(*k_, std::chrono::milliseconds(3000), [&] { return !k_->PlayState().Playing; });
  EXPECT_LT(Clock::now() - killed, std::chrono::seconds(1));
  EXPECT_FALSE(k_->PlayState().Playing);
  EXPECT_TRUE(AnyFrameShows(*k_, "Sound card is not responding!"));
  EXPECT_TRUE(AnyFrameShows(*k_, "The JACK server has stopped."));
}

TEST_F(JackTroubleInTheEditor, AStoppedServerHoldsUpNeitherF8NorTheEndOfATerminateRequest) {
  jack_->Signal(SIGSTOP);
  const Clock::time_point stop = Clock::now();
  k_->Screen().PushKey(kb::F8);
  k_->App().RunUntilQueueEmpty();
  EXPECT_LT(Clock::now() - stop, std::chrono::milliseconds(200)) << "F8 returns at once";
  EXPECT_FALSE(k_->PlayState().Playing);
  const int16_t column = k_->Document().CurColumn;
  k_->Screen().PushKey(kb::Right);
  k_->App().RunUntilQueueEmpty();
  EXPECT_EQ(k_->Document().CurColumn, column + 1) << "the editor goes on";

  const Clock::time_point asked = Clock::now();
  k_->Screen().PushTerminate();
  k_->App().RunUntilQueueEmpty();
  const std::string copy = k_->ConfigDir().KordexDir() + "KORDEX-RECOVERED.KDX";
  EXPECT_TRUE(std::filesystem::exists(copy)) << "the song is kept at once";
  k_.reset();  // the program's end: the sound's worker finishes closing the port
  EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(2500));
}

TEST(MidiCardsInTheEditor, SbMidiOutPlaysTheGmSynthesiserIntoTheAudioStream) {
  if (access(platform::GmSoundfontPath().c_str(), R_OK) != 0) {
    GTEST_SKIP() << "no General MIDI soundfont installed";
  }
  TempDir dir;
  const std::string stream = dir.path() + "stream.raw";
  const ScopedEnv driver("SDL_AUDIODRIVER", std::string("disk"));
  const ScopedEnv file("SDL_DISKAUDIOFILE", stream);
  HeadlessApp k;
  Config.SetCardKind(ckSbMidi);
  Config.SetSendProgramChanges(1);
  EditorDocument& doc = k.Document();
  doc.Tempo = 250;
  for (int column = 1; column <= 60; ++column) {
    doc.CellAt(1, column).Fret[5] = static_cast<uint8_t>(kFretBase + column % 12);
  }
  k.App().RunUntilQueueEmpty();
  k.Screen().PushKey(kb::F6);
  RunFor(k, std::chrono::milliseconds(600));
  EXPECT_TRUE(k.PlayState().Playing);
  const SoundLayer& layer = k.App().Playback().Sound()->Layer();
  EXPECT_EQ(layer.SoundKind(), sdSBMidi);
  EXPECT_GT(doc.CurColumn, 4);
  k.Screen().PushKey(kb::F8);
  k.App().RunUntilQueueEmpty();
  EXPECT_FALSE(k.PlayState().Playing);
  EXPECT_EQ(layer.SoundKind(), sdNone);
  EXPECT_EQ(layer.NoteBitmap(), NoteBits{});

  k.App().Playback().Sound()->Worker().WaitUntilIdle();  // the device has closed
  const std::string raw = dir.Read("stream.raw");
  ASSERT_GT(raw.size(), 12'000u * 4);
  std::vector<int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  size_t loud = 0;
  for (const int16_t sample : samples) loud += std::abs(sample) > 500;
  EXPECT_GT(loud, samples.size() / 20) << "the stream holds the notes";
}

// Loading the soundfont and opening the stream, and after F8 letting the
// last notes sound and closing, run on the sound's worker: the loop goes on
// meanwhile, and the first step takes the opened device when it is there.
TEST(MidiCardsInTheEditor, F6AndF8LeaveTheSynthesisersOpeningAndClosingToTheWorker) {
  if (access(platform::GmSoundfontPath().c_str(), R_OK) != 0) {
    GTEST_SKIP() << "no General MIDI soundfont installed";
  }
  const ScopedEnv driver("SDL_AUDIODRIVER", std::string("disk"));
  const ScopedEnv file("SDL_DISKAUDIOFILE", std::string("/dev/null"));
  HeadlessApp k;
  Config.SetCardKind(ckSbMidi);
  k.Document().CellAt(1, 1).Fret[5] = static_cast<uint8_t>(kFretBase + 3);
  const SoundLayer& layer = k.App().Playback().Sound()->Layer();
  sound::DeviceWorker& worker = k.App().Playback().Sound()->Worker();

  k.Screen().PushKey(kb::F6);
  k.App().RunUntilQueueEmpty();
  EXPECT_TRUE(k.PlayState().Playing);
  EXPECT_TRUE(k.App().Playback().WaitsForDevice()) << "the soundfont loads on the worker";
  EXPECT_EQ(layer.SoundKind(), sdNone);
  worker.WaitUntilIdle();
  k.App().RunUntilQueueEmpty();
  EXPECT_FALSE(k.App().Playback().WaitsForDevice());
  EXPECT_EQ(layer.SoundKind(), sdSBMidi) << layer.SoundFailure().text;

  k.Screen().PushKey(kb::F8);
  k.App().RunUntilQueueEmpty();
  EXPECT_FALSE(k.PlayState().Playing);
  EXPECT_EQ(layer.SoundKind(), sdNone);
  EXPECT_TRUE(worker.Busy()) << "the last notes sound and the stream closes behind the stop";
  worker.WaitUntilIdle();
  EXPECT_FALSE(k.App().Playback().Sound()->Midi().Synth().Audio().IsOpen());
}

}  // namespace
}  // namespace kordex_test
