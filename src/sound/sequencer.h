// The playback sequencer: plays the song from the cursor, one track or all
// tracks, strumming the strings of each column one after the other, and moves
// the cursor along. It never waits: every strum pass and every column has an
// ideal time on a timeline that starts at the first step. A column lasts
// 15 / PlayTempo seconds from the start of the one before, and its n-th
// sounding pass (from 0) is due n x StrumDelay after its start. Each Step
// plays what is due (one pass, or the start of a column) and says when the
// next thing is due; the caller sleeps until then.
//
// For practising (sound/practice.h) every column is scaled by a speed, a
// range of columns can loop pass after pass (each pass starting from the
// state at its first column), the metronome clicks on the beats, a count-in
// bar can come first, and playback can end 2 s after the last used column.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "document/model/playback_state.h"
#include "document/model/song_walk.h"
#include "document/model/tab_cell.h"
#include "sound/column_follow.h"
#include "sound/practice.h"
#include "sound/sound_card.h"
#include "sound/sound_events.h"
#include "sound/sound_operations.h"
#include "sound/system_timer.h"

struct TabDocument;

namespace sound {

// Playback's settings from the configuration, taken when playback starts.
struct PlaybackOptions {
  // The configured card; a number beyond the cards never answers.
  SoundCard CardKind = SoundCard::kNone;
  uint16_t SbMidiPort = 0;  // the port numbers, 0 for the driver's default
  uint16_t MpuPort = 0;
  bool SendProgramChanges = false;
  bool PlayMutedStrings = false;

  // FM output always needs its programs; MIDI only when asked for.
  bool ProgramChangesSent() const { return IsFmCard(CardKind) || SendProgramChanges; }
};

enum class StartOutcome : uint8_t {
  kAlreadyPlaying,  // nothing happens
  kNoSoundCard,     // the card is "None": say so, nothing starts
  kArmed,           // Playing is set; the next Step plays
};

enum class StepOutcome : uint8_t {
  kNothingDue,   // not playing, or nothing was due yet
  kPlayed,       // a strum pass or the start of a column sounded
  kSoundFailed,  // the output did not answer or stopped working: playback has stopped
  kEnded,        // the end of the grid, of the song or of the loop's passes: playback has stopped
};

struct StepResult {
  StepOutcome outcome = StepOutcome::kNothingDue;
  // The cursor stands on a newly started column: the view redraws.
  bool column_started = false;
  // When Step wants to run again, on the clock's timeline; none once stopped.
  std::optional<TimelineNs> next_due;
};

// The whole playback state. Playing and PlayAllTracks stay in the
// PlaybackState the editor reads (document/model/playback_state.h), which
// the sequencer is given; everything else lives here.
class Sequencer {
 public:
  // state, sound and clock must outlive the sequencer.
  Sequencer(PlaybackState& state, SoundOperations& sound, PlaybackClock& clock)
      : state_(state), sound_(sound), clock_(clock) {}

  PlaybackClock& Clock() { return clock_; }
  PlaybackState& State() { return state_; }

  // The settings the next first step uses; the owner sets them before Start.
  PlaybackOptions Options;

  // The loop, speed, metronome and count-in the next playback uses; the
  // owner sets them before Start. While playing, SetSpeed and SetMetronome
  // change them.
  PracticeOptions Practice;

  // Arms playback of the tracks PlayAllTracks asks for.
  StartOutcome Start();
  // Plays what is due at the clock's now. The cursor moves along in doc; a
  // view that draws it is told each new column through follow.
  StepResult Step(TabDocument& doc, const ColumnFollower& follow = {});
  // Ends playback at once, silencing the playing tracks; false when nothing
  // played.
  bool Stop(const TabDocument& doc);
  // When the next pass or column is due while playing.
  std::optional<TimelineNs> NextDue() const;

  // The speed from the next column on, clamped to 25..200 %.
  void SetSpeed(int percent);
  int SpeedPercent() const { return Practice.speed_percent; }
  // Clicks from the next column on.
  void SetMetronome(bool on) { Practice.metronome = on; }
  // The loop's pass under way, from 1; 0 when no loop plays.
  int LoopPass() const { return state_.Playing && Practice.loop.Active() ? loop_pass_ : 0; }
  // Count-in columns still to come before the first note.
  int CountInLeft() const { return count_in_left_; }

  // The state of the playback under way, tracks and strings counted from 1.
  bool SoundReady() const { return sound_ready_; }
  uint8_t PlayTempo() const { return play_tempo_; }   // quarter notes per minute, 30..250
  double StrumDelay() const { return strum_delay_; }  // seconds between two strings of one stroke
  bool PlayLetRing(int t) const { return play_let_ring_[t]; }
  // The MIDI note sounding on a track's string; kNoNote for none.
  uint8_t SoundingNote(int t, int s) const { return sounding_note_[t][s]; }
  // The fret last struck on a track's string: 0 at first and never reset,
  // so it carries over from one playback and one song to the next.
  uint8_t LastFret(int t, int s) const { return last_fret_[t][s]; }
  // How many strum passes of the column being played have sounded so far.
  int StrumPasses() const { return strum_passes_; }
  TimelineNs ColumnStart() const { return column_start_; }  // when the column being played started
  TimelineNs NextColumnTime() const { return next_column_time_; }  // when the next column is due
  // The playback clock's timer (its mode shows whether playback runs).
  const SystemTimer& Timer() const { return timer_; }

  static constexpr uint8_t kNoNote = 255;

  // The strum delay for a tempo: 12 ms, less 1 ms while six delays would
  // exceed one column (12 ms up to 208, 11 ms to 227, 10 ms to 250).
  static int StrumDelayMs(int tempo);
  // The same for the tempo scaled by a speed: less than 10 ms above a
  // scaled tempo of 250, never six of them longer than a column.
  static int StrumDelayMs(int tempo, int speed_percent);

 private:
  StepResult FirstStep(TabDocument& doc);
  // Past the column just played: a repeat jump or the next column; false at
  // the column limit.
  bool MoveOn(TabDocument& doc, const ColumnFollower& follow);
  void SetTempo(int tempo);
  TimelineNs ColumnNs() const;
  // The length of the column starting now, with the carried remainder.
  TimelineNs TakeColumnNs();
  TimelineNs StrumDelayNs() const;
  void StopAt(const TabDocument& doc, TimelineNs when);
  // The loop's end: back to its first column with the state that stood
  // there, no note left sounding; false once its passes are played.
  bool JumpToLoopStart(TabDocument& doc, const ColumnFollower& follow);
  void SilenceAll(const TabDocument& doc);
  void KeepLoopStartState();
  void RestoreLoopStartState(const TabDocument& doc);
  // Past the last play of the last used column: playback ends after the tail.
  bool PastTheSong(const TabDocument& doc, int column) const;

  // The metronome (sequencer_click.cpp).
  void BeginCountIn(const TabDocument& doc, int column);
  void PlayCountInColumn();
  void ClickForColumn(const TabDocument& doc, int column);
  void Click(bool accent);
  void EndClick();

  // The column itself (sequencer_column.cpp).
  void ApplyTrackEffect(const TabDocument& doc, int t, int column);
  void BeginColumn(const TabDocument& doc);
  void PlayPass(const TabDocument& doc);
  bool StrikeString(const TabDocument& doc, int t, int s, bool track_has_note, bool probe);
  void SilenceString(int t, int s);
  void CutDuplicates(const TabDocument& doc, int t, int s);
  uint8_t MainChannel(int t) const;
  uint8_t MutedChannel(int t) const;
  int FirstPlayingTrack(const TabDocument& doc) const;
  int LastPlayingTrack(const TabDocument& doc) const;

  PlaybackState& state_;
  SoundOperations& sound_;
  PlaybackClock& clock_;
  SystemTimer timer_;

  bool sound_ready_ = false;
  uint8_t play_tempo_ = 120;
  double strum_delay_ = 0.012;
  RepeatWalk repeats_{ZeroCountRepeat::kJumpsBack};
  std::array<int8_t, MaxTracks + 1> stroke_dir_{};  // -1 down (6 to 1), +1 up
  std::array<bool, MaxTracks + 1> play_let_ring_{};
  std::array<uint8_t, MaxTracks + 1> play_volume_{};
  std::array<std::array<uint8_t, 7>, MaxTracks + 1> sounding_note_{};
  std::array<std::array<uint8_t, 7>, MaxTracks + 1> last_fret_{};
  // The column being strummed: whether each track sounds in it, the next
  // string its stroke reaches, and how many passes sounded so far.
  std::array<bool, MaxTracks + 1> has_note_{};
  std::array<int8_t, MaxTracks + 1> next_string_{};
  int strum_passes_ = 0;
  TimelineNs column_start_ = 0;
  TimelineNs next_column_time_ = 0;
  bool play_all_ = false;     // PlayAllTracks as playback started
  int played_track_ = 1;      // CurTrack as playback started
  bool column_open_ = false;  // strum passes of the column are still to come
  TimelineNs next_due_ = 0;
  // The column's length and strum delay, fixed as it starts.
  TimelineNs column_ns_ = 0;
  TimelineNs strum_ns_ = 0;
  int64_t column_carry_ = 0;  // left over of a nanosecond, in 1 / carry_unit_
  int64_t carry_unit_ = 1;    // tempo x speed as the carry was measured
  std::array<uint8_t, MaxTracks + 1> play_program_{};  // the main channel's program

  // Practice: the loop's pass, the state at its first column, the count-in,
  // the click sounding, and the tail after the song's end.
  struct LoopStartState {
    uint8_t tempo = 120;
    std::array<int8_t, MaxTracks + 1> stroke_dir{};
    std::array<bool, MaxTracks + 1> let_ring{};
    std::array<uint8_t, MaxTracks + 1> volume{};
    std::array<uint8_t, MaxTracks + 1> program{};
  };
  int loop_pass_ = 1;
  LoopStartState loop_start_;
  int count_in_left_ = 0;
  int count_in_length_ = 0;
  bool first_column_pending_ = false;  // the cursor column waits for the count-in
  uint8_t click_note_ = kNoNote;
  bool in_tail_ = false;
};

}  // namespace sound
