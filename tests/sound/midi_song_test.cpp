// What a song sends through a MIDI card, byte for byte: the sequencer driving
// the real sound layer on a virtual clock, with a MIDI device that records.
// Also: a device that stops working ends playback with its notes switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/model/playback_state.h"
#include "sound/sequencer.h"
#include "sound/sound_layer.h"
#include "sound/sound_operations.h"
#include "support/sound/midi_test_song.h"
#include "support/sound/recording_sound.h"

namespace kordex_test {
namespace {

constexpr sound::TimelineNs kMs = 1'000'000;

// Stands in for both ends of the MIDI path: the sound layer opens and closes it as its output, and
// MidiSink hands back the same object, so the messages the layer sends land in the list the tests
// compare. Setting fails makes the card report a breakdown at a moment the test picks.
class RecordingMidiCard : public SoundOutput, public sound::MidiMessageSink {
 public:
  platform::UserMessage Open(uint8_t, uint16_t) override { return {}; }
  void Close() override { ++closes; }
  sound::MidiMessageSink* MidiSink() override { return this; }
  bool Failed() override { return fails; }
  void SendMessage(sound::TimelineNs when, const uint8_t* bytes, size_t count) override {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", bytes[i]);
      text += hex;
    }
    // Division drops the part below a millisecond, so a message at 12.9 ms is kept as 12.
    messages.push_back({static_cast<int>(when / kMs), text});
  }
  std::vector<TimedBytes> messages;
  bool fails = false;
  int closes = 0;
};

class MidiSongTest : public testing::Test {
 protected:
  MidiSongTest() {
    BuildTwoTrackSong(doc);
    seq.Options = TwoTrackSongOptions();
    state.PlayAllTracks = true;
  }
  // Steps at every due time up to `until`.
  void PlayUntil(sound::TimelineNs until) {
    // A song already playing goes on from where it is; only a stopped one is started.
    if (!state.Playing) {
      ASSERT_EQ(seq.Start(), sound::StartOutcome::kArmed);
    }
    while (state.Playing) {
      const sound::StepResult result =
          seq.Step(doc, sound::FollowInView(doc.LeftColumn, last_visible));
      outcome = result.outcome;
      // The clock stays at the last step's time here, not at until, so tests move it themselves
      // before they stop or fail the card.
      if (!result.next_due || *result.next_due > until) break;
      // A due time already past must not turn the clock back.
      clock.now = std::max(clock.now, *result.next_due);
    }
  }

  RecordingMidiCard card;
  TabDocument doc;
  VirtualClock clock;
  SoundLayer layer{nullptr, &card};
  PlaybackState state;
  sound::Sequencer seq{state, layer, clock};
  uint16_t last_visible = 78;
  sound::StepOutcome outcome = sound::StepOutcome::kNothingDue;
};

// A negative time in want stands for the moment playback stopped: with stop_ms 30, {-1, "80 39
// 00"} matches only a message at 30 ms. Order counts too.
bool SameMessages(const std::vector<TimedBytes>& got, const std::vector<TimedBytes>& want,
                  int stop_ms) {
  if (got.size() != want.size()) return false;
  for (size_t i = 0; i < got.size(); ++i) {
    const int ms = want[i].ms < 0 ? stop_ms : want[i].ms;
    if (got[i].bytes != want[i].bytes || got[i].ms != ms) return false;
  }
  return true;
}

std::string Show(const std::vector<TimedBytes>& messages) {
  std::string text;
  for (const TimedBytes& m : messages) text += "@" + std::to_string(m.ms) + " " + m.bytes + "\n";
  return text;
}

TEST_F(MidiSongTest, TwoTracksSendProgramsThenStrummedNotesCutsAndHammerOns) {
  PlayUntil(200 * kMs);
  clock.now = 200 * kMs;
  ASSERT_TRUE(seq.Stop(doc));  // F8
  EXPECT_TRUE(SameMessages(card.messages, TwoTrackSongMessages(), 200)) << Show(card.messages);
  EXPECT_EQ(layer.NoteBitmap(), NoteBits{}) << "nothing is left sounding";
  EXPECT_EQ(card.closes, 1);
}

TEST_F(MidiSongTest, ACardThatStopsWorkingEndsPlaybackWithItsNotesSwitchedOff) {
  PlayUntil(20 * kMs);
  ASSERT_TRUE(state.Playing);
  card.fails = true;
  // Keeps only what the failing step itself sends: note-offs for the notes still sounding, two on
  // the first channel and one on the second.
  card.messages.clear();
  clock.now = 30 * kMs;
  const sound::StepResult result = seq.Step(doc, sound::FollowInView(doc.LeftColumn, last_visible));
  EXPECT_EQ(result.outcome, sound::StepOutcome::kSoundFailed);
  EXPECT_FALSE(state.Playing);
  EXPECT_FALSE(result.next_due.has_value());
  EXPECT_TRUE(
      SameMessages(card.messages, {{-1, "80 39 00"}, {-1, "80 3C 00"}, {-1, "81 28 00"}}, 30))
      << Show(card.messages);
  EXPECT_EQ(card.closes, 1);

  // The next start tries the card again.
  card.fails = false;
  // Playback has ended, so this starts it anew; with until at 0 the loop leaves after the first
  // step.
  PlayUntil(0);
  EXPECT_TRUE(state.Playing);
  EXPECT_EQ(outcome, sound::StepOutcome::kPlayed);
}

}  // namespace
}  // namespace kordex_test
