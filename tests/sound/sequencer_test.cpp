// The sequencer's timeline of sound operations: strum order and times, passes
// of two tracks, repeats, the catch-up before the cursor, ringing and cut
// notes, muted strings, hammer-ons, the end of the grid, falling behind, and
// song values that editing never writes.
#include "sound/sequencer.h"
#include "document/model/tab_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/model/playback_state.h"
#include "sound/system_timer.h"
#include "support/sound/recording_sound.h"

namespace kordex_test {
namespace {

using sound::Sequencer;
using sound::StepOutcome;
using sound::TimelineNs;
using Lines = std::vector<std::string>;

constexpr TimelineNs kMs = 1'000'000;

// A fresh document plays at tempo 120, so a column lasts 15 s / 120 = 125 ms, and the tests below
// count in that unit. Recorded operations read "@<ms> <operation> <channel> ...", with pitch and
// velocity after the channel for a note on. With muted strings enabled each track takes two
// channels: track 1 has 0 and 1, track 2 has 2 and 3, the second of each pair for muted notes.
class SequencerTest : public testing::Test {
 protected:
  SequencerTest() {
    InitFreshDocument(doc);
    seq.Options.CardKind = sound::SoundCard::kSbPro;  // SB Pro/16: program changes are sent
    seq.Options.PlayMutedStrings = true;
  }

  // Strings count from 1 but the cell arrays from 0, hence s - 1. The effect is written on every
  // call, so leaving it out clears an earlier one on that string.
  void Fret(int t, int column, int s, int fret, uint8_t effect = 0) {
    doc.CellAt(t, column).Fret[s - 1] = static_cast<uint8_t>(kFretBase + fret);
    doc.CellAt(t, column).Effect[s - 1] = effect;
  }
  // Writes the byte as it is, without kFretBase, for marks such as kFretMuted and for values no
  // fret has. The string's effect stays untouched.
  void Mark(int t, int column, int s, uint8_t fret_byte) {
    doc.CellAt(t, column).Fret[s - 1] = fret_byte;
  }
  void Effect(int t, int column, uint8_t code, uint8_t value = 0) {
    doc.CellAt(t, column).TrackEffect = code;
    doc.CellAt(t, column).TrackEffectValue = value;
  }
  // The new track is initialised before TrackCount includes it.
  void AddTrack() {
    const int t = doc.TrackCount + 1;
    doc.InitTrack(t, 4, false);
    doc.TrackCount = static_cast<int16_t>(t);
  }

  // Starts playback and steps at every due time up to until (or the end).
  void Play(TimelineNs until, bool all_tracks = false) {
    // The time limit is a reading of the clock, not a duration, and the clock isn't reset here. A
    // test that plays again from 0 must set clock.now itself.
    state.PlayAllTracks = all_tracks;
    ASSERT_EQ(seq.Start(), sound::StartOutcome::kArmed);
    RunUntil(until);
  }
  // Steps once at the present time before looking at the limit, so Play(0) still plays what is due
  // at 0. Whatever falls due exactly at the limit is played too, because only a later due time
  // ends the loop.
  void RunUntil(TimelineNs until) {
    while (state.Playing) {
      const sound::StepResult result =
          seq.Step(doc, sound::FollowInView(doc.LeftColumn, last_visible));
      last_outcome = result.outcome;
      if (result.column_started) columns.push_back(doc.CurColumn);
      if (!result.next_due || *result.next_due > until) break;
      // The clock never runs backwards: when a test has set it past the due time, the step runs
      // late at the clock's own time.
      clock.now = std::max(clock.now, *result.next_due);
    }
  }
  // The recorded note operations, without programs, init and release.
  Lines Notes() const {
    Lines notes;
    for (const std::string& line : sound.ops) {
      // The spaces around each word matter: " off " must not match "alloff 0".
      if (line.find(" on ") != std::string::npos || line.find(" off ") != std::string::npos ||
          line.find(" change ") != std::string::npos)
        notes.push_back(line);
    }
    return notes;
  }

  TabDocument doc;
  VirtualClock clock;
  RecordingSound sound;
  PlaybackState state;
  // Must stay below state, sound and clock, since members are constructed in the order of their
  // declaration and the sequencer is built from these three.
  Sequencer seq{state, sound, clock};
  // Handed to FollowInView along with LeftColumn; a step that scrolls the view changes both.
  uint16_t last_visible = 78;
  std::vector<int> columns;
  StepOutcome last_outcome = StepOutcome::kNothingDue;
};

TEST_F(SequencerTest, AChordStrokedDownStartsOnStringSixOneStrumDelayApart) {
  struct Case {
    int tempo;
    Lines onsets;
    std::string next_column;
  };
  // The open strings 6 to 1 are pitches 40, 45, 50, 55, 59 and 64. Column 2 holds fret 1 on string
  // 6, so its onset at pitch 41 shows the column's length: 15000 / 209 = 71.770 ms, and 15000 /
  // 250 = 60 ms.
  const Case cases[] = {
      {120,
       {"@0.000 on 0 40 96", "@12.000 on 0 45 96", "@24.000 on 0 50 96", "@36.000 on 0 55 96",
        "@48.000 on 0 59 96", "@60.000 on 0 64 96"},
       "@125.000 on 0 41 96"},
      {209,
       {"@0.000 on 0 40 96", "@11.000 on 0 45 96", "@22.000 on 0 50 96", "@33.000 on 0 55 96",
        "@44.000 on 0 59 96", "@55.000 on 0 64 96"},
       "@71.770 on 0 41 96"},
      {250,
       {"@0.000 on 0 40 96", "@10.000 on 0 45 96", "@20.000 on 0 50 96", "@30.000 on 0 55 96",
        "@40.000 on 0 59 96", "@50.000 on 0 64 96"},
       "@60.000 on 0 41 96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tempo);
    TabDocument fresh;
    InitFreshDocument(fresh);
    // Playback moves the cursor, so each tempo gets a new document that starts at column 1 again.
    doc = std::move(fresh);
    sound.ops.clear();
    clock.now = 0;
    doc.Tempo = static_cast<uint8_t>(c.tempo);
    for (int s = 1; s <= 6; ++s) Fret(1, 1, s, 0);
    Fret(1, 2, 6, 1);
    Play(200 * kMs);
    seq.Stop(doc);
    Lines onsets = sound.Only("on");
    ASSERT_GE(onsets.size(), 7u);
    EXPECT_EQ(Lines(onsets.begin(), onsets.begin() + 6), c.onsets);
    EXPECT_EQ(onsets[6], c.next_column);
  }
}

// String 2 is reached first and string 5 one delay later, at 12 ms: the silent strings 3 and 4
// between them add nothing.
TEST_F(SequencerTest, AnUpStrokeStartsOnStringOneAndOnlySoundingStringsTakeTime) {
  Effect(1, 1, 'U');
  Fret(1, 1, 2, 0);
  Fret(1, 1, 5, 0);
  Fret(1, 2, 1, 0);
  Play(130 * kMs);
  EXPECT_EQ(sound.Only("on"),
            (Lines{"@0.000 on 0 59 96", "@12.000 on 0 45 96", "@125.000 on 0 64 96"}));
  // The count belongs to the column played last: column 2 has one note, although column 1 needed
  // two passes.
  EXPECT_EQ(seq.StrumPasses(), 1);
}

// Each pass takes one sounding string from every track that still has one. At 0 ms track 2 plays
// on channel 2 before track 1 on channel 0; the other two strings of track 1 then follow alone.
// The passes therefore number 3, the larger of 3 and 1, not their sum.
TEST_F(SequencerTest, TracksStrumInParallelFromTheHighestTrackDown) {
  AddTrack();
  for (int s : {4, 5, 6}) Fret(1, 1, s, 2);
  Fret(2, 1, 3, 0);
  Play(100 * kMs, true);
  EXPECT_EQ(sound.Only("on"), (Lines{"@0.000 on 2 55 96", "@0.000 on 0 42 96", "@12.000 on 0 47 96",
                                     "@24.000 on 0 52 96"}));
  EXPECT_EQ(seq.StrumPasses(), 3);
}

TEST_F(SequencerTest, StartingAndStoppingSendProgramsAndSilenceThePlayedChannels) {
  AddTrack();
  doc.Instrument[2] = 33;
  Play(0, true);
  seq.Stop(doc);
  EXPECT_EQ(sound.ops,
            (Lines{"@0.000 init 2 0", "@0.000 program 0 27", "@0.000 program 1 28",
                   "@0.000 program 2 33", "@0.000 program 3 28", "@0.000 alloff 0",
                   "@0.000 alloff 1", "@0.000 alloff 2", "@0.000 alloff 3", "@0.000 release"}));
  EXPECT_FALSE(state.Playing);
  EXPECT_EQ(seq.Timer().Mode(), TimerMode::kSquareWave);
}

// Without muted strings track 2 plays on channel 1 rather than 2, and only that channel is
// silenced at the end. The 816 in the init line is port 0x330 in decimal.
TEST_F(SequencerTest, OneTrackWithoutMutedStringsUsesOneChannelPerTrackAndNoProgramsOnMidi) {
  AddTrack();
  doc.CurTrack = 2;
  seq.Options = {};
  seq.Options.CardKind = sound::SoundCard::kMpu401;
  seq.Options.MpuPort = 0x330;
  Fret(2, 1, 6, 0);
  Effect(2, 1, 'I', 0x80 | 40);  // ignored with its let-ring bit
  Play(0);
  seq.Stop(doc);
  EXPECT_EQ(sound.ops,
            (Lines{"@0.000 init 3 816", "@0.000 on 1 40 96", "@0.000 alloff 1", "@0.000 release"}));
  // Bit 7 of an applied 'I' value would turn ringing off, so a true result shows the whole effect
  // was skipped, not just its program change.
  EXPECT_TRUE(seq.PlayLetRing(2));
}

// The count is the number of jumps back, so a count of 2 plays the section three times. In the
// third case the sign at column 4 returns to column 3, just after the earlier sign, and gets its
// own full count once that one is used up.
TEST_F(SequencerTest, RepeatSignsJumpBackWithOneCounter) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, uint8_t>> flags;  // column, flag byte
    int start;
    std::vector<int> columns;
  };
  // The count sits in the upper four bits of the flag byte; the shift binds tighter than the
  // bitwise or.
  const auto repeat = [](int count) { return static_cast<uint8_t>(cfRepeat | count << 4); };
  const Case cases[] = {
      {"section after a repeat start",
       {{3, cfRepeatStart}, {4, repeat(2)}},
       1,
       {1, 2, 3, 4, 3, 4, 3, 4, 5, 6}},
      {"no earlier sign: from column 1",
       {{2, cfBarLine}, {3, repeat(1)}},
       1,
       {1, 2, 3, 1, 2, 3, 4}},
      {"after an earlier repeat sign",
       {{2, repeat(1)}, {4, repeat(1)}},
       1,
       {1, 2, 1, 2, 3, 4, 3, 4, 5}},
      {"a sign at column 1", {{1, repeat(2)}}, 1, {1, 1, 1, 2, 3}},
      {"count 0 goes back every time",
       {{2, cfRepeatStart}, {3, repeat(0)}},
       2,
       {2, 3, 2, 3, 2, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ColumnFlags.fill(cfNone);
    for (auto [column, flag] : c.flags) doc.ColumnFlags[column] = flag;
    doc.CurColumn = static_cast<int16_t>(c.start);
    columns.clear();
    clock.now = 0;
    // The last expected column starts exactly at the limit: ten columns give 9 * 125 = 1125 ms,
    // and the column after them would start too late to be listed.
    Play(static_cast<TimelineNs>(c.columns.size() - 1) * 125 * kMs);
    seq.Stop(doc);
    EXPECT_EQ(columns, c.columns);
  }
}

TEST_F(SequencerTest, AJumpBackLeftOfTheViewMovesTheView) {
  doc.ColumnFlags.fill(cfNone);
  doc.ColumnFlags[100] = cfRepeat | 1 << 4;
  doc.CurColumn = 100;
  doc.LeftColumn = 95;
  Play(125 * kMs);
  EXPECT_EQ(doc.CurColumn, 1);
  EXPECT_EQ(doc.LeftColumn, 1);
}

// Column 200 already lasts 15000 / 90 = 166.667 ms through the effect at column 50. The program
// change to 30, the value without bit 7, goes out after the starting programs and before the first
// note. The fret at column 10 leaves no trace.
TEST_F(SequencerTest, StartingLaterCatchesUpTempoAndInstrumentButPlaysNoEarlierNotes) {
  Fret(1, 10, 6, 3);
  Effect(1, 50, 'T', 90);
  Effect(1, 100, 'I', 0x80 | 30);  // bit 7: notes stop ringing
  Fret(1, 200, 1, 0);
  Fret(1, 201, 1, 2);
  doc.CurColumn = 200;
  Play(170 * kMs);
  EXPECT_EQ(seq.PlayTempo(), 90);
  EXPECT_FALSE(seq.PlayLetRing(1));
  EXPECT_EQ(sound.ops, (Lines{"@0.000 init 2 0", "@0.000 program 0 27", "@0.000 program 1 28",
                              "@0.000 program 0 30", "@0.000 on 0 64 96", "@166.667 off 0 64 0",
                              "@166.667 off 1 64 0", "@166.667 on 0 66 96"}));
}

// Column 2 is empty and cuts nothing. In column 3 the stroke passes strings 6, 5 and 4 on its way
// to string 3 and cuts them in the same pass at 250 ms; strings 2 and 1 lie beyond it and follow
// one strum delay later. Each cut goes to both channels of the track, as either may hold the note.
TEST_F(SequencerTest, WithoutLetRingAChordRingsUntilTheNextStrokeCutsItStringByString) {
  doc.LetRing[1] = false;
  for (int s = 1; s <= 6; ++s) Fret(1, 1, s, 0);
  Fret(1, 3, 3, 2);
  Play(280 * kMs);
  const Lines notes = Notes();
  // The first six entries are the onsets of column 1.
  EXPECT_EQ(Lines(notes.begin() + 6, notes.end()),
            (Lines{"@250.000 off 0 40 0", "@250.000 off 1 40 0", "@250.000 off 0 45 0",
                   "@250.000 off 1 45 0", "@250.000 off 0 50 0", "@250.000 off 1 50 0",
                   "@250.000 off 0 55 0", "@250.000 off 1 55 0", "@250.000 on 0 57 96",
                   "@262.000 off 0 59 0", "@262.000 off 1 59 0", "@262.000 off 0 64 0",
                   "@262.000 off 1 64 0"}));
}

TEST_F(SequencerTest, WithLetRingOnlyTheStruckStringIsCut) {
  for (int s = 1; s <= 6; ++s) Fret(1, 1, s, 0);
  Fret(1, 3, 3, 2);
  Play(280 * kMs);
  const Lines notes = Notes();
  EXPECT_EQ(Lines(notes.begin() + 6, notes.end()),
            (Lines{"@250.000 off 0 55 0", "@250.000 off 1 55 0", "@250.000 on 0 57 96"}));
}

// Both strings would hold the same key of one channel, so the earlier note has to end before the
// new one starts; a later off for string 3 would otherwise silence string 2.
TEST_F(SequencerTest, TheSamePitchOnAnotherStringCutsTheEarlierOne) {
  Fret(1, 1, 3, 4);  // 55 + 4 = 59
  Fret(1, 2, 2, 0);  // 59
  Play(130 * kMs);
  EXPECT_EQ(Notes(), (Lines{"@0.000 on 0 59 96", "@125.000 off 0 59 0", "@125.000 off 1 59 0",
                            "@125.000 on 0 59 96"}));
  EXPECT_EQ(seq.SoundingNote(1, 3), Sequencer::kNoNote);
  EXPECT_EQ(seq.SoundingNote(1, 2), 59);
}

// String 1 repeats 64 + 5 = 69 on channel 1 after its open note is cut on both channels. String 6
// plays its open pitch 40, and its '(' lowers the velocity from 96 to 82.
TEST_F(SequencerTest, MutedStringsStopOrSoundTheLastFretOnTheMutedChannel) {
  Fret(1, 1, 1, 5);
  Mark(1, 2, 1, kFretMuted);
  Mark(1, 2, 6, kFretMuted);  // nothing struck on string 6 yet: the open string
  doc.CellAt(1, 2).Effect[5] = '(';
  Play(140 * kMs);
  seq.Stop(doc);
  EXPECT_EQ(Notes(), (Lines{"@0.000 on 0 69 96", "@125.000 on 1 40 82", "@137.000 off 0 69 0",
                            "@137.000 off 1 69 0", "@137.000 on 1 69 96"}));

  // With the option off, a muted mark just ends the note on its string. The track now has one
  // channel, so a single off is sent, and string 6 has nothing to end.
  seq.Options.PlayMutedStrings = false;
  sound.ops.clear();
  clock.now = 0;
  doc.CurColumn = 1;
  Play(130 * kMs);
  EXPECT_EQ(Notes(), (Lines{"@0.000 on 0 69 96", "@125.000 off 0 69 0"}));
}

// A hammer-on is sent as a change from the old pitch to the new: 55 + 7 = 62, then 55 + 9 = 64.
// When the string is silent the old pitch is given as 127.
TEST_F(SequencerTest, AHammerOnRetunesTheSoundingNoteOrStartsANewOne) {
  Fret(1, 1, 3, 7, 'h');  // nothing sounds on string 3
  Fret(1, 2, 3, 9, 'h');
  Fret(1, 3, 4, 2, '(');
  Play(260 * kMs);
  EXPECT_EQ(Notes(), (Lines{"@0.000 change 0 127 62 96", "@125.000 change 0 62 64 96",
                            "@250.000 on 0 52 77"}));
  EXPECT_EQ(seq.LastFret(1, 3), 9);
}

// The muted mark replaces the fret in the cell, so pitch 59 + 3 = 62 can only come from what the
// sequencer kept across Stop and Start.
TEST_F(SequencerTest, LastFretCarriesOverToTheNextPlayback) {
  Fret(1, 1, 2, 3);
  Play(0);
  seq.Stop(doc);
  Mark(1, 1, 2, kFretMuted);
  sound.ops.clear();
  Play(0);
  EXPECT_EQ(sound.Only("on"), (Lines{"@0.000 on 1 62 96"}));
}

// The end comes at 250 ms, not 125: the last column gets its full length before the channels are
// silenced and the card is released.
TEST_F(SequencerTest, TheLastColumnPlaysOutAndPlaybackStops) {
  doc.CurColumn = ColumnLimit - 1;
  Fret(1, ColumnLimit, 6, 0);
  Play(400 * kMs);
  EXPECT_EQ(columns, (std::vector<int>{ColumnLimit - 1, ColumnLimit}));
  EXPECT_EQ(last_outcome, StepOutcome::kEnded);
  EXPECT_FALSE(state.Playing);
  EXPECT_EQ(
      Lines(sound.ops.end() - 4, sound.ops.end()),
      (Lines{"@125.000 on 0 40 96", "@250.000 alloff 0", "@250.000 alloff 1", "@250.000 release"}));
  EXPECT_TRUE(sound.sounding.empty());
}

// Column 70 has exactly eight columns to its right (78 - 70), so the view stands still at first.
// Each of the next three columns then moves it by one.
TEST_F(SequencerTest, TheViewScrollsToKeepEightColumnsRightOfThePlayedOne) {
  doc.CurColumn = 70;
  doc.LeftColumn = 1;
  last_visible = 78;
  Play(3 * 125 * kMs);
  EXPECT_EQ(doc.CurColumn, 73);
  EXPECT_EQ(doc.LeftColumn, 4);
  EXPECT_EQ(last_visible, 81);
}

// The onset of column 2 is stamped 125 ms although the step runs at 155. Column 3 was due at 250
// and is more than a column late at 1000, so it takes the clock's time, and column 4 follows 125
// ms after that.
TEST_F(SequencerTest, LatenessKeepsIdealTimesAndFallingBehindAColumnRestartsTheTimeline) {
  for (int column = 1; column <= 4; ++column) Fret(1, column, 6, column);
  Play(100 * kMs);
  clock.now = 155 * kMs;  // 30 ms late: the column keeps its time
  RunUntil(155 * kMs);
  clock.now = 1000 * kMs;  // far behind: the next column starts now
  RunUntil(1000 * kMs);
  clock.now = 1125 * kMs;
  RunUntil(1125 * kMs);
  EXPECT_EQ(sound.Only("on"), (Lines{"@0.000 on 0 41 96", "@125.000 on 0 42 96",
                                     "@1000.000 on 0 43 96", "@1125.000 on 0 44 96"}));
}

// String 6 sounds at 0, and string 5 waits for 12 ms. A step at 5 ms must leave it waiting and
// report the same due time.
TEST_F(SequencerTest, AStepBeforeItsTimePlaysNothingAndNamesTheDueTime) {
  Fret(1, 1, 6, 0);
  Fret(1, 1, 5, 0);
  Play(0);
  clock.now = 5 * kMs;
  const sound::StepResult early = seq.Step(doc, sound::FollowInView(doc.LeftColumn, last_visible));
  EXPECT_EQ(early.outcome, StepOutcome::kNothingDue);
  EXPECT_EQ(early.next_due, 12 * kMs);
  EXPECT_EQ(sound.Only("on").size(), 1u);
}

// Start still reports kArmed, as Play asserts: the card is first addressed in the first step, and
// that is where the failure shows.
TEST_F(SequencerTest, ACardThatDoesNotAnswerStopsPlaybackAtTheFirstStep) {
  sound.answers = false;
  Fret(1, 1, 6, 0);
  Play(0);
  EXPECT_EQ(last_outcome, StepOutcome::kSoundFailed);
  EXPECT_FALSE(state.Playing);
  EXPECT_TRUE(sound.Only("on").empty());

  seq.Options.CardKind =
      static_cast<sound::SoundCard>(7);  // from a damaged configuration: no call at all
  sound.ops.clear();
  Play(0);
  EXPECT_EQ(last_outcome, StepOutcome::kSoundFailed);
  // An init would have been recorded ahead of this line, so a first entry of alloff shows that
  // none was made.
  EXPECT_EQ(sound.ops.front(), "@0.000 alloff 0");
}

// The muted note repeats 69 = 64 + 2 + 3: the capo is counted once, not added again to the
// remembered fret.
TEST_F(SequencerTest, ACapoRaisesEveryFretAndTheMutedStringsLastFretByItsSemitones) {
  doc.Capo[1] = 2;
  Fret(1, 1, 6, 0);
  Fret(1, 2, 1, 3);
  Mark(1, 3, 1, kFretMuted);
  Play(300 * kMs);
  EXPECT_EQ(sound.Only("on"),
            (Lines{"@0.000 on 0 42 96", "@125.000 on 0 69 96", "@250.000 on 1 69 96"}));
}

// The capo is limited to 12, giving 40 + 12 = 52 on string 6. The tuning is an offset to the open
// string, so string 1 comes to 64 + 60 + 12 + 24 = 160 and is held at 127.
TEST_F(SequencerTest, ACapoPastTheTopClampsAsEveryPitchDoes) {
  doc.Capo[1] = 200;  // not from a file, which reads it as 12
  doc.Tuning[1][1] = 60;
  Fret(1, 1, 6, 0);
  Fret(1, 2, 1, 24);
  Play(200 * kMs);
  EXPECT_EQ(sound.Only("on"), (Lines{"@0.000 on 0 52 96", "@125.000 on 0 127 96"}));
}

TEST_F(SequencerTest, ValuesEditingNeverWritesPlayClampedAndLeaveNoNoteHanging) {
  AddTrack();
  doc.Instrument[1] = 200;
  doc.MutedInstrument[2] = 255;
  doc.Volume[1] = 250;
  doc.Tempo = 0;
  doc.Tuning[2][1] = 100;
  Effect(1, 1, 'V', 200);
  Effect(1, 2, 'T', 0);
  Effect(2, 3, 'T', 255);
  Effect(2, 4, 'I', 255);
  for (int column = 1; column <= 6; ++column) {
    Fret(1, column, 6, 31);
    Mark(2, column, 1, static_cast<uint8_t>(kFretBase + 31));
    Mark(1, column, 3, 200);
    Mark(2, column, 4, kFretMuted);
  }
  Play(3000 * kMs, true);
  EXPECT_GE(columns.size(), 6u);
  seq.Stop(doc);
  EXPECT_FALSE(sound.bad_byte);
  EXPECT_TRUE(sound.sounding.empty());
  // The tempo effect of 255 in column 3 is the last one played and is held at 250.
  EXPECT_EQ(seq.PlayTempo(), 250);
}

// Six delays must fit in a column of 15000 / tempo ms. At 208 that is 72.1 ms, enough for 6 * 12 =
// 72; at 209 it is 71.8, so the delay drops to 11. At 228 the column of 65.8 ms is shorter than 6
// * 11 = 66, which leaves 10.
TEST(StrumDelay, TwelveMillisecondsUntilSixNoLongerFitAColumn) {
  const std::pair<int, int> cases[] = {{30, 12},  {120, 12}, {208, 12}, {209, 11},
                                       {227, 11}, {228, 10}, {250, 10}};
  for (auto [tempo, delay_ms] : cases) EXPECT_EQ(Sequencer::StrumDelayMs(tempo), delay_ms) << tempo;
}

}  // namespace
}  // namespace kordex_test
