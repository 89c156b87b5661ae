// The offline render of a song: note and string onsets on the frames their
// times name, the song's length with its tail and the fading of its last
// notes, repeats that never end, a missing module, and values editing never
// writes.
//
// An onset is found without guessing at envelopes: the song is rendered once
// whole and once with one note taken out, and the first frame where the two
// streams differ is where that note starts.
#include "sound/song_renderer.h"
#include "document/model/tab_document.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "audio/gm_synth.h"
#include "sound/sound_layer.h"
#include "support/sound/note_onsets.h"
#include "support/sound/sound_measures.h"
#include "support/temp_dir.h"

namespace sound {
namespace {

std::vector<int16_t> Render(TabDocument& doc, RenderCard card = RenderCard::kSbPro,
                            RenderResult* result = nullptr, RenderLimits limits = {}) {
  std::vector<int16_t> samples;
  const RenderResult rendered = RenderSong(
      doc, card,
      [&samples](const int16_t* s, size_t frames) {
        samples.insert(samples.end(), s, s + 2 * frames);
        return true;
      },
      PlaybackOptions{.SendProgramChanges = true, .PlayMutedStrings = true}, limits);
  EXPECT_TRUE(rendered.rendered) << rendered.error;
  EXPECT_EQ(static_cast<int64_t>(samples.size()), 2 * rendered.frames);
  if (result != nullptr) *result = rendered;
  return samples;
}

int64_t FirstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<int64_t>(i / 2);
  }
  return -1;
}

class SongRendererTest : public testing::Test {
 protected:
  SongRendererTest() { InitFreshDocument(doc); }

  void SetFret(int column, int s, int fret) {
    doc.CellAt(1, column).Fret[s - 1] = static_cast<uint8_t>(kFretBase + fret);
  }
  void Clear(int column, int s) { doc.CellAt(1, column).Fret[s - 1] = 0; }
  void Chord(int column) {
    const std::array<int, 7> frets = {0, 0, 1, 0, 2, 3, 0};  // C major, string 6 open
    for (int s = 1; s <= 6; ++s) SetFret(column, s, frets[s]);
  }

  TabDocument doc;
};

TEST_F(SongRendererTest, OneNotePerColumnAtTempo120StartsEvery6000Frames) {
  doc.Tempo = 120;
  for (int column = 1; column <= 8; ++column) SetFret(column, 3, column);
  const std::vector<int16_t> whole = Render(doc);
  std::vector<int64_t> offsets;
  for (int column = 2; column <= 8; ++column) {
    TabDocument without;
    InitFreshDocument(without);
    for (int c = 1; c <= 8; ++c) {
      if (c != column) without.CellAt(1, c).Fret[2] = static_cast<uint8_t>(kFretBase + c);
    }
    without.Tempo = 120;
    const int64_t onset = FirstDifference(whole, Render(without));
    offsets.push_back(onset - (column - 1) * 6000);
  }
  // The first difference is where the note before it starts to fade: the
  // chip's envelope steps every other frame, so that lands a frame apart.
  for (const int64_t offset : offsets) {
    EXPECT_NEAR(static_cast<double>(offset), static_cast<double>(offsets.front()), 1)
        << "every note has the same delay";
    EXPECT_GE(offset, 0);
    EXPECT_LE(offset, 4);
  }
}

struct StrumCase {
  int tempo;
  int64_t column_frames;
  int64_t strum_frames;
};

class StrumRenderTest : public SongRendererTest, public testing::WithParamInterface<StrumCase> {};

TEST_P(StrumRenderTest, AChordStrokedDownStartsOnStringSixAndEndsOnStringOne) {
  const StrumCase c = GetParam();
  doc.Tempo = static_cast<uint8_t>(c.tempo);
  Chord(1);
  Chord(2);
  const std::vector<int16_t> whole = Render(doc);
  std::array<int64_t, 7> onset{};
  for (int s = 1; s <= 6; ++s) {
    Clear(2, s);
    onset[s] = FirstDifference(whole, Render(doc));
    Chord(2);
  }
  const int64_t delay = onset[6] - c.column_frames;
  EXPECT_GE(delay, 0);
  EXPECT_LE(delay, 4);
  for (int s = 5; s >= 1; --s) {
    EXPECT_EQ(onset[s] - onset[s + 1], c.strum_frames) << "string " << s;
  }
  EXPECT_EQ(onset[1] - onset[6], 5 * c.strum_frames);
}

INSTANTIATE_TEST_SUITE_P(Tempos, StrumRenderTest,
                         testing::Values(StrumCase{120, 6000, 576}, StrumCase{250, 2880, 480}));

bool HaveSoundfont() {
  return access(platform::GmSoundfontPath().c_str(), R_OK) == 0;
}

// The stop comes two seconds after the last column; the released notes then
// fade, and the render ends once they are below -90 dBFS.
TEST_F(SongRendererTest, TheSongEndsTwoSecondsAfterItsLastColumnOnceItsNotesHaveFaded) {
  doc.Tempo = 120;
  SetFret(3, 1, 5);  // the first bar (16 columns) is the song
  RenderResult result;
  const std::vector<int16_t> audio = Render(doc, RenderCard::kAdlib, &result);
  EXPECT_GE(result.frames, 16 * 6000 + 2 * 48'000);
  EXPECT_LT(result.frames, 16 * 6000 + 2 * 48'000 + 24'000);
  EXPECT_LT(kordex_test::PeakDbfs(audio, result.frames - 480, result.frames), -60.0);
  EXPECT_FALSE(result.cut_off);
}

TEST_F(SongRendererTest, EveryRenderEndsInSilence) {
  doc.Tempo = 120;
  doc.Instrument[1] = 30;  // a guitar that sustains
  Chord(1);
  for (const RenderCard card : {RenderCard::kAdlib, RenderCard::kSbPro, RenderCard::kGeneralMidi}) {
    if (card == RenderCard::kGeneralMidi && !HaveSoundfont()) continue;
    RenderResult result;
    const std::vector<int16_t> audio = Render(doc, card, &result);
    // Still sounding when the stop came.
    EXPECT_GT(kordex_test::PeakDbfs(audio, 16 * 6000 + 2 * 48'000 - 480, 16 * 6000 + 2 * 48'000),
              -55.0);
    EXPECT_LT(kordex_test::PeakDbfs(audio, result.frames - 480, result.frames), -60.0)
        << "card " << static_cast<int>(card);
  }
}

// A sound still heard when the ring-out ends fades over its last 10 ms.
TEST_F(SongRendererTest, ASoundStillHeardAtTheEndOfTheRingOutFadesOut) {
  if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
  doc.Tempo = 120;
  doc.Instrument[1] = 48;  // strings: a long release
  Chord(1);
  RenderResult result;
  const std::vector<int16_t> audio = Render(
      doc, RenderCard::kGeneralMidi, &result,
      {.tail = 2 * kNsPerSecond, .longest = 60 * kNsPerSecond, .ring_out = 2 * kNsPerSecond});
  EXPECT_EQ(result.frames, 16 * 6000 + 2 * 48'000 + 480);
  EXPECT_GT(kordex_test::PeakDbfs(audio, result.frames - 480, result.frames - 400), -60.0);
  EXPECT_LT(kordex_test::PeakDbfs(audio, result.frames - 8, result.frames), -60.0);
}

TEST_F(SongRendererTest, ARepeatWithoutEndStopsAtTheLongestRender) {
  SetFret(1, 1, 5);
  doc.ColumnFlags[16] = cfRepeat;  // count 0: for ever
  RenderResult result;
  Render(doc, RenderCard::kSbPro, &result, {.tail = 2 * kNsPerSecond, .longest = 5 * kNsPerSecond});
  EXPECT_TRUE(result.cut_off);
  EXPECT_GE(result.frames, 5 * 48'000);
  EXPECT_LT(result.frames, 5 * 48'000 + 24'000);  // and its notes faded
}

TEST_F(SongRendererTest, ValuesEditingNeverWritesPlayAndLeaveNoKeyDown) {
  doc.Instrument[1] = 200;
  doc.MutedInstrument[1] = 255;
  doc.Volume[1] = 255;
  doc.CellAt(1, 1).TrackEffect = 'T';
  doc.CellAt(1, 1).TrackEffectValue = 0;
  doc.CellAt(1, 3).TrackEffect = 'T';
  doc.CellAt(1, 3).TrackEffectValue = 255;
  doc.CellAt(1, 5).TrackEffect = 'I';
  doc.CellAt(1, 5).TrackEffectValue = 250;
  doc.CellAt(1, 6).TrackEffect = 'V';
  doc.CellAt(1, 6).TrackEffectValue = 200;
  for (int column = 1; column <= 8; ++column) {
    SetFret(column, 1, 31);
    SetFret(column, 6, 25 + column % 7);
    doc.CellAt(1, column).Fret[2] = kFretMuted;
  }
  std::array<bool, 0x200> key_down{};
  int key_ons = 0;
  const RenderResult result = RenderSong(
      doc, RenderCard::kSbPro, [](const int16_t*, size_t) { return true; },
      PlaybackOptions{.SendProgramChanges = true, .PlayMutedStrings = true}, {},
      [&](int64_t, uint16_t reg, uint8_t value) {
        if ((reg & 0xFF) >= 0xB0 && (reg & 0xFF) <= 0xB8) {
          key_ons += (value & 0x20) != 0 && !key_down[reg];
          key_down[reg] = (value & 0x20) != 0;
        }
      });
  EXPECT_TRUE(result.rendered);
  EXPECT_GT(key_ons, 8);
  for (size_t reg = 0; reg < key_down.size(); ++reg) EXPECT_FALSE(key_down[reg]) << reg;
}

// Bar 2 (columns 17 to 32) looped at 75 % of tempo 120: a column lasts
// 15 / 90 s, 8,000 frames, and a pass 128,000.
class LoopRenderTest : public SongRendererTest {
 protected:
  LoopRenderTest() {
    doc.Tempo = 120;
    for (int column : {17, 21, 25, 29}) SetFret(column, 3, column - 16);
    practice.speed_percent = 75;
    practice.metronome = true;
    practice.loop = {17, 32, 3};
  }

  RenderResult RenderLooped(std::vector<int16_t>* samples,
                            FmChipOutput::WriteObserver observer = {}) {
    return RenderSong(
        doc, RenderCard::kSbPro,
        [samples](const int16_t* s, size_t frames) {
          if (samples != nullptr) samples->insert(samples->end(), s, s + 2 * frames);
          return true;
        },
        PlaybackOptions{.SendProgramChanges = true, .PlayMutedStrings = true}, {},
        std::move(observer), practice);
  }

  PracticeOptions practice;
  static constexpr int64_t kColumnFrames = 8000;
};

TEST_F(LoopRenderTest, EveryClickAndNoteOfEveryPassIsKeyedOnItsIdealFrame) {
  std::vector<int64_t> key_ons;
  const RenderResult result =
      RenderLooped(nullptr, [&](int64_t frame, uint16_t reg, uint8_t value) {
        if ((reg & 0xFF) >= 0xB0 && (reg & 0xFF) <= 0xB8 && (value & 0x20) != 0)
          key_ons.push_back(frame);
      });
  ASSERT_TRUE(result.rendered) << result.error;
  std::vector<int64_t> ideal;
  for (int pass = 0; pass < 3; ++pass) {
    for (int beat = 0; beat < 4; ++beat) {
      const int64_t frame = (16 * pass + 4 * beat) * kColumnFrames;
      ideal.insert(ideal.end(), {frame, frame});  // the click and the note
    }
  }
  EXPECT_EQ(key_ons, ideal);
  // The passes, then the tail until the notes have faded.
  EXPECT_GE(result.frames, 3 * 16 * kColumnFrames + 2 * 48'000);
  EXPECT_LT(result.frames, 3 * 16 * kColumnFrames + 2 * 48'000 + 24'000);
}

TEST_F(LoopRenderTest, TheJumpBackSoundsOnTheFrameThePassEnds) {
  std::vector<int16_t> three;
  std::vector<int16_t> one;
  RenderLooped(&three);
  practice.loop.passes = 1;
  RenderLooped(&one);
  const int64_t jump = FirstDifference(three, one);
  EXPECT_GE(jump, 16 * kColumnFrames);
  EXPECT_LE(jump, 16 * kColumnFrames + 4);
}

TEST_F(SongRendererTest, GeneralMidiNotesStartWithinOneBlockOfTheirIdealFrames) {
  if (!HaveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
  // One note every eight columns at tempo 120 (a second apart), each cut by
  // a stop string in the next column, so every onset follows silence.
  doc.Tempo = 120;
  doc.Instrument[1] = 24;  // nylon guitar
  const std::vector<int> columns = {1, 9, 17, 25};
  for (int column : columns) {
    SetFret(column, 5, 3);
    doc.CellAt(1, column + 1).Fret[4] = kFretStop;
  }
  const std::vector<int16_t> audio = Render(doc, RenderCard::kGeneralMidi);
  kordex_test::ExpectOnsetsWithinOneBlock(audio, columns, 6000);  // 125 ms columns
}

TEST_F(SongRendererTest, GeneralMidiWithoutASoundfontSaysWhy) {
  const kordex_test::ScopedEnv missing("KORDEX_SOUNDFONT", std::string("/nonexistent/none.sf2"));
  const RenderResult result =
      RenderSong(doc, RenderCard::kGeneralMidi, [](const int16_t*, size_t) { return true; });
  EXPECT_FALSE(result.rendered);
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace sound
