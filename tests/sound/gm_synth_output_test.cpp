// "SB MIDI Out" as the built-in GM synthesiser: offline, a song's notes start
// within one 64-frame block of their ideal frames; live, on SDL's disk audio
// driver, the song plays into the same stream as the FM chip; a soundfont
// that is missing, empty or not a soundfont fails SoundInit without a word on
// the terminal, and the next start tries again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "audio/audio_output.h"
#include "audio/gm_synth.h"
#include "document/model/playback_state.h"
#include "sound/gm_render_output.h"
#include "sound/midi_outputs.h"
#include "sound/sound_operations.h"
#include "support/sound/midi_test_song.h"
#include "support/sound/midi_test_tools.h"
#include "support/sound/note_onsets.h"
#include "support/sound/recording_sound.h"
#include "support/temp_dir.h"

namespace kordex_test {
namespace {

using kordex_test::ScopedEnv;
using kordex_test::TempDir;

constexpr int64_t kMs = 1'000'000;

bool HaveDefaultSoundfont() {
  return access(platform::GmSoundfontPath().c_str(), R_OK) == 0;
}

class GmSynthTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDefaultSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
  }
  TempDir dir_;
};

TEST_F(GmSynthTest, OfflineNotesStartWithinOneBlockOfTheirIdealFrames) {
  // One note every eight columns at tempo 120 (a second apart), each cut by
  // a stop string in the next column, so every onset follows silence.
  TabDocument doc;
  InitFreshDocument(doc);
  doc.Tempo = 120;
  doc.Instrument[1] = 24;  // nylon guitar
  const std::vector<int> columns = {1, 9, 17, 25};
  for (int column : columns) {
    doc.CellAt(1, column).Fret[4] = static_cast<uint8_t>(kFretBase + 3);
    doc.CellAt(1, column + 1).Fret[4] = kFretStop;
  }
  sound::GmRenderOutput render;
  SoundLayer layer(nullptr, &render);
  VirtualClock clock;
  PlaybackState state;
  sound::Sequencer seq(state, layer, clock);
  seq.Options.CardKind = sound::SoundCard::kSbMidi;  // SB MIDI Out
  seq.Options.SendProgramChanges = true;
  ASSERT_EQ(seq.Start(), sound::StartOutcome::kArmed);
  uint16_t last_visible = 78;
  std::vector<int16_t> audio;
  // Stepping and rendering in turn, as the WAV writer does: render up to each
  // due time, then let the sequencer play what is due there.
  while (state.Playing && clock.now < 4 * sound::kNsPerSecond + 100 * kMs) {
    const sound::StepResult result =
        seq.Step(doc, sound::FollowInView(doc.LeftColumn, last_visible));
    ASSERT_NE(result.outcome, sound::StepOutcome::kSoundFailed) << render.OpenFailure().text;
    if (!result.next_due) break;
    clock.now = *result.next_due;
    render.RenderUntil(platform::AudioOutput::FramesAt(clock.now), audio);
  }
  seq.Stop(doc);
  render.RenderUntil(render.position() + 4800, audio);

  kordex_test::ExpectOnsetsWithinOneBlock(audio, columns, 6000);  // 125 ms columns
  render.Unload();
}

// Notes after silence, rendered by a synthesiser whose stream is cut into
// calls of the given sizes (repeated), every message `shift` frames later.
std::vector<int16_t> RenderCut(const std::vector<size_t>& cuts, int64_t shift) {
  platform::GmSynth synth;
  EXPECT_TRUE(synth.Load(platform::GmSoundfontPath()));
  const uint8_t program[2] = {0xC0, 24};
  synth.Queue(shift, program, 2);
  for (const int64_t on : {1000, 150'037, 300'001, 450'555}) {
    const uint8_t note_on[3] = {0x90, 52, 100};
    const uint8_t note_off[3] = {0x80, 52, 0};
    synth.Queue(on + shift, note_on, 3);
    synth.Queue(on + 4000 + shift, note_off, 3);
  }
  std::vector<int16_t> audio;
  for (size_t i = 0; synth.position() < 600'000 + shift; ++i) {
    const std::vector<int16_t> piece = synth.Render(cuts[i % cuts.size()]);
    audio.insert(audio.end(), piece.begin(), piece.end());
  }
  audio.erase(audio.begin(), audio.begin() + 2 * shift);
  audio.resize(2 * 600'000);
  return audio;
}

// The synthesiser is not run while no voice sounds, but keeps its 64-frame
// block phase: the live stream's 512-frame calls, an offline render's
// pieces between messages and any other cut sound sample for sample alike,
// and so does a timeline starting 192 frames on (where a live playback's
// starts, on a block boundary).
TEST_F(GmSynthTest, HoweverTheStreamIsCutTheNotesSoundSampleForSampleAlike) {
  const std::vector<int16_t> live = RenderCut({512}, 0);
  int peak = 0;
  for (const int16_t value : live) peak = std::max(peak, std::abs(static_cast<int>(value)));
  ASSERT_GT(peak, 1000);
  EXPECT_EQ(RenderCut({4800}, 0), live);
  EXPECT_EQ(RenderCut({777, 1, 33, 4096, 250}, 0), live);
  EXPECT_EQ(RenderCut({512}, 192 * 7), live);
  EXPECT_EQ(RenderCut({333, 4800}, 192 * 3), live);
}

TEST_F(GmSynthTest, TheSongPlaysLiveInTheAudioStreamOfTheDiskDriver) {
  const std::string stream_file = dir_.path() + "stream.raw";
  const ScopedEnv driver("SDL_AUDIODRIVER", std::string("disk"));
  const ScopedEnv file("SDL_DISKAUDIOFILE", stream_file);
  sound::MidiOutputs outputs;
  SoundLayer layer(nullptr, &outputs);
  TabDocument doc;
  BuildTwoTrackSong(doc);
  sound::SoundLayerClock clock(layer);
  PlaybackState state;
  sound::Sequencer seq(state, layer, clock);
  seq.Options = TwoTrackSongOptions();
  seq.Options.CardKind = sound::SoundCard::kSbMidi;  // SB MIDI Out
  state.PlayAllTracks = true;

  StderrCapture stderr_text;
  const sound::StepOutcome outcome = PlayInRealTime(seq, doc, 300 * kMs);
  EXPECT_EQ(stderr_text.Text(), "");
  EXPECT_NE(outcome, sound::StepOutcome::kSoundFailed) << outputs.Synth().OpenFailure().text;
  EXPECT_FALSE(state.Playing);
  EXPECT_EQ(layer.NoteBitmap(), NoteBits{});

  // The raw stream: 48,000 Hz stereo 16-bit; the notes are in it.
  std::ifstream in(stream_file, std::ios::binary);
  std::vector<int16_t> audio;
  for (int16_t value; in.read(reinterpret_cast<char*>(&value), sizeof value);) {
    audio.push_back(value);
  }
  int peak = 0;
  for (int16_t value : audio) peak = std::max(peak, std::abs(static_cast<int>(value)));
  EXPECT_GT(peak, 1000) << audio.size() / 2 << " frames";
}

TEST_F(GmSynthTest, ASoundfontThatIsMissingEmptyOrNoneFailsQuietlyAndTheNextStartTriesAgain) {
  const ScopedEnv driver("SDL_AUDIODRIVER", std::string("dummy"));
  sound::MidiOutputs outputs;
  SoundLayer layer(nullptr, &outputs);
  const std::string good = platform::GmSoundfontPath();
  const std::vector<std::string> bad = {
      dir_.path() + "missing.sf2",
      dir_.Write("empty.sf2", ""),
      dir_.Write("text.sf2", "RIFF this is no soundfont at all"),
      dir_.path(),
  };
  StderrCapture stderr_text;
  for (const std::string& path : bad) {
    const ScopedEnv font("KORDEX_SOUNDFONT", path);
    EXPECT_FALSE(layer.SoundInit(sdSBMidi, 0)) << path;
    EXPECT_EQ(layer.SoundKind(), sdNone);
    EXPECT_FALSE(layer.SoundFailure().Empty()) << path;
    EXPECT_EQ(layer.SoundFailure(), outputs.Synth().OpenFailure()) << path;
    sound::GmRenderOutput render;
    EXPECT_FALSE(render.Open(sdSBMidi, 0).Empty()) << path;
  }
  {
    const ScopedEnv font("KORDEX_SOUNDFONT", good);
    EXPECT_TRUE(layer.SoundInit(sdSBMidi, 0)) << outputs.Synth().OpenFailure().text;
  }
  layer.SoundEndPlayback();
  EXPECT_EQ(stderr_text.Text(), "");
}

}  // namespace
}  // namespace kordex_test
