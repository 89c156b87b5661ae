// The FM output as it sounds, measured in offline renders: every note of the
// guitar, bass and banjo layouts in tune, note ends without a click, no DC
// in the chip's output, and four tracks of full chords at full volume
// without a clipped sample.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "document/model/string_presets.h"
#include "document/model/tab_document.h"
#include "sound/song_renderer.h"
#include "support/sound/fm_note_player.h"
#include "support/sound/sound_measures.h"

namespace kordex_test {
namespace {

constexpr int kHighestFret = 24;

// Every note a layout's strings reach from the open string to fret 24.
std::set<int> LayoutNotes(const StringsChoice& layout) {
  std::set<int> notes;
  for (int s = 7 - layout.strings; s <= 6; ++s) {
    const int open = StandardTuning[s] + layout.tuning[s];
    for (int fret = 0; fret <= kHighestFret; ++fret) notes.insert(open + fret);
  }
  return notes;
}

TEST(FmSoundTest, EveryNoteOfTheGuitarBassAndBanjoLayoutsIsWithinTwoCents) {
  int measured = 0;
  for (const StringsChoice& layout : StringsChoices) {
    for (const int note : LayoutNotes(layout)) {
      FmNotePlayer player;
      ASSERT_TRUE(player.Ready());
      player.Note(layout.instrument, static_cast<uint8_t>(note), 96, 0, 24'000, 0);
      const double cents = CentsOff(LeftChannel(player.audio), 2400, EqualTemperedHz(note));
      EXPECT_LT(std::abs(cents), 2.0) << layout.text << " note " << note << ": " << cents;
      ++measured;
    }
  }
  EXPECT_GT(measured, 150);
}

// A note-off leaves no step: above 8 kHz the 2 ms just after it are no louder
// (by 3 dB) than the loudest 2 ms of the 20 ms before.
TEST(FmSoundTest, NoteOffsFadeWithoutAClick) {
  for (const int program : {24, 25, 27, 29, 30, 33, 34, 105, 0}) {
    for (const int note : {28, 40, 52, 64, 76, 88}) {
      FmNotePlayer player;
      ASSERT_TRUE(player.Ready());
      player.Note(static_cast<uint8_t>(program), static_cast<uint8_t>(note), 127, 0, 12'000, 2400);
      const std::vector<double> high = HighPass(LeftChannel(player.audio), 8000);
      EXPECT_LT(NoteOffBurstDb(high, 12'000), 3.0) << "program " << program << " note " << note;
    }
  }
}

std::vector<int16_t> RenderDoc(TabDocument& doc, sound::RenderCard card) {
  std::vector<int16_t> samples;
  const sound::RenderResult result = sound::RenderSong(
      doc, card,
      [&samples](const int16_t* s, size_t frames) {
        samples.insert(samples.end(), s, s + 2 * frames);
        return true;
      },
      sound::PlaybackOptions{.SendProgramChanges = true, .PlayMutedStrings = true});
  EXPECT_TRUE(result.rendered) << result.error;
  return samples;
}

// Four tracks strumming six-string chords at volume 127, a chord a column.
void FourLoudTracks(TabDocument& doc, int columns) {
  InitFreshDocument(doc);
  for (int t = 2; t <= 4; ++t) doc.InitTrack(t, 4, false);
  doc.TrackCount = 4;
  doc.Tempo = 120;
  const int frets[7] = {0, 0, 1, 0, 2, 3, 0};
  for (int t = 1; t <= 4; ++t) {
    doc.Strings[t] = 6;
    doc.Instrument[t] = 27;
    doc.Volume[t] = 127;
    for (int column = 1; column <= columns; ++column) {
      for (int s = 1; s <= 6; ++s) {
        doc.CellAt(t, column).Fret[s - 1] = static_cast<uint8_t>(kFretBase + frets[s]);
      }
    }
  }
}

TEST(FmSoundTest, FourTracksOfFullChordsAtFullVolumeNeverClip) {
  TabDocument doc;
  FourLoudTracks(doc, 32);
  for (const auto card : {sound::RenderCard::kSbPro, sound::RenderCard::kAdlib}) {
    const std::vector<int16_t> audio = RenderDoc(doc, card);
    EXPECT_EQ(ClippedSamples(audio), 0);
    EXPECT_GT(PeakDbfs(audio, 0, static_cast<int64_t>(audio.size() / 2)), -12.0);
  }
}

TEST(FmSoundTest, ALongSongCarriesNoDc) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.Tempo = 120;
  // The default guitar (its waveform is not centred on zero), a bar of
  // notes that ring on for 8 seconds.
  for (int column = 1; column <= 64; column += 4) {
    doc.CellAt(1, column).Fret[5 - (column / 4) % 6] = static_cast<uint8_t>(kFretBase + 3);
  }
  const std::vector<double> left = LeftChannel(RenderDoc(doc, sound::RenderCard::kSbPro));
  for (int64_t from = 0; from + 48'000 <= 8 * 48'000; from += 24'000) {
    EXPECT_LT(DcDbfs(left, from, 48'000), -60.0) << "second from frame " << from;
  }
}

}  // namespace
}  // namespace kordex_test
