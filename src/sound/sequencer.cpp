// The sequencer's steps on the playback timeline: arming, the first step
// (output, programs, state, catch-up of the track effects before the cursor),
// the strum passes and columns as they fall due, repeats, the cursor moving
// along (the view is told), and stopping.
#include "sound/sequencer.h"
#include "document/model/tab_document.h"

#include <algorithm>

namespace sound {
namespace {

constexpr int kMinTempo = 30;
constexpr int kMaxTempo = 250;
constexpr int kFirstStrumDelayMs = 12;

}  // namespace

int Sequencer::StrumDelayMs(int tempo) {
  return StrumDelayMs(tempo, kNormalSpeedPercent);
}

int Sequencer::StrumDelayMs(int tempo, int speed_percent) {
  int delay_ms = kFirstStrumDelayMs;
  // 6 x delay > 15 / (tempo x speed) seconds, in whole numbers.
  while (delay_ms > 1 && 6 * delay_ms * tempo * speed_percent > 15'000 * 100) --delay_ms;
  return delay_ms;
}

void Sequencer::SetTempo(int tempo) {
  play_tempo_ = static_cast<uint8_t>(std::clamp(tempo, kMinTempo, kMaxTempo));
  strum_delay_ = StrumDelayMs(play_tempo_, Practice.speed_percent) / 1000.0;
}

void Sequencer::SetSpeed(int percent) {
  Practice.speed_percent = ClampSpeed(percent);
  strum_delay_ = StrumDelayMs(play_tempo_, Practice.speed_percent) / 1000.0;
}

// 15 / (tempo x speed) seconds.
TimelineNs Sequencer::ColumnNs() const {
  return 15 * kNsPerSecond * 100 / (play_tempo_ * Practice.speed_percent);
}

TimelineNs Sequencer::TakeColumnNs() {
  // The part of a nanosecond each column leaves over is carried into the
  // next, so that columns keep their ideal times pass after pass; a tempo
  // or speed change measures it in its new unit.
  const int64_t per_column = play_tempo_ * Practice.speed_percent;
  if (per_column != carry_unit_) {
    column_carry_ = column_carry_ * per_column / carry_unit_;
    carry_unit_ = per_column;
  }
  const int64_t total = 15 * kNsPerSecond * 100 + column_carry_;
  column_carry_ = std::min(total % per_column, per_column - 1);
  return total / per_column;
}

TimelineNs Sequencer::StrumDelayNs() const {
  return static_cast<TimelineNs>(StrumDelayMs(play_tempo_, Practice.speed_percent)) * 1'000'000;
}

StartOutcome Sequencer::Start() {
  if (state_.Playing) return StartOutcome::kAlreadyPlaying;
  if (Options.CardKind == SoundCard::kNone) return StartOutcome::kNoSoundCard;
  sound_ready_ = false;
  column_open_ = false;
  in_tail_ = false;
  count_in_left_ = 0;
  first_column_pending_ = false;
  loop_pass_ = 1;
  column_carry_ = 0;
  carry_unit_ = 1;
  Practice.speed_percent = ClampSpeed(Practice.speed_percent);
  if (Practice.loop.Active() && Practice.trainer.Active())
    Practice.speed_percent = Practice.trainer.SpeedOfPass(1);
  state_.Playing = true;
  return StartOutcome::kArmed;
}

std::optional<TimelineNs> Sequencer::NextDue() const {
  if (!state_.Playing || !sound_ready_) return std::nullopt;
  return next_due_;
}

StepResult Sequencer::Step(TabDocument& doc, const ColumnFollower& follow) {
  if (!state_.Playing) return {};
  if (!sound_ready_) return FirstStep(doc);

  // A device that stopped working ends playback like one that never
  // answered; the played channels are still switched off.
  if (sound_.SoundOutputFailed()) {
    Stop(doc);
    return {StepOutcome::kSoundFailed, false, std::nullopt};
  }
  const TimelineNs now = clock_.Now();
  if (now < next_due_) return {StepOutcome::kNothingDue, false, next_due_};
  // Fallen behind by more than a column (a suspended machine, a long
  // operation): the timeline starts again now instead of playing the missed
  // passes and columns in a burst.
  if (now - next_due_ > ColumnNs()) {
    const TimelineNs shift = now - next_due_;
    column_start_ += shift;
    next_column_time_ += shift;
    next_due_ = now;
  }

  if (in_tail_) {
    StopAt(doc, next_due_);
    return {StepOutcome::kEnded, false, std::nullopt};
  }
  if (count_in_left_ > 0) {
    PlayCountInColumn();
    return {StepOutcome::kPlayed, false, next_due_};
  }
  bool column_started = false;
  if (!column_open_) {
    if (first_column_pending_) {
      first_column_pending_ = false;
    } else if (!MoveOn(doc, follow)) {
      if (in_tail_) return {StepOutcome::kPlayed, false, next_due_};
      StopAt(doc, next_due_);
      return {StepOutcome::kEnded, false, std::nullopt};
    }
    column_start_ = next_due_;
    BeginColumn(doc);
    column_started = true;
  }
  PlayPass(doc);
  return {StepOutcome::kPlayed, column_started, next_due_};
}

StepResult Sequencer::FirstStep(TabDocument& doc) {
  if (Options.CardKind == SoundCard::kNone) return {};  // never armed without a card
  const uint8_t kind = DriverKindOf(Options.CardKind);
  uint16_t port = 0;
  if (Options.CardKind == SoundCard::kSbMidi) port = Options.SbMidiPort;
  if (Options.CardKind == SoundCard::kMpu401) port = Options.MpuPort;
  sound_ready_ = kind != sdNone && sound_.SoundInit(kind, port);
  if (!sound_ready_) {
    Stop(doc);
    return {StepOutcome::kSoundFailed, false, std::nullopt};
  }

  play_all_ = state_.PlayAllTracks;
  played_track_ = std::clamp<int>(doc.CurTrack, 1, MaxTracks);
  const TimelineNs origin = clock_.Now();
  sound_.SoundSetEventTime(origin);
  const int track_count = std::clamp<int>(doc.TrackCount, 1, MaxTracks);
  if (Options.ProgramChangesSent()) {
    for (int t = 1; t <= track_count; ++t) {
      play_program_[t] = doc.Instrument[t] & 0x7F;
      sound_.SoundProgramChange(MainChannel(t), play_program_[t]);
      if (Options.PlayMutedStrings)
        sound_.SoundProgramChange(MutedChannel(t), doc.MutedInstrument[t] & 0x7F);
    }
  }

  repeats_.RepeatsLeft = 0;
  for (int t = 1; t <= track_count; ++t) {
    stroke_dir_[t] = -1;
    play_let_ring_[t] = doc.LetRing[t];
    play_volume_[t] = std::min<uint8_t>(doc.Volume[t], 127);
  }
  for (auto& strings : sounding_note_) strings.fill(kNoNote);
  SetTempo(doc.Tempo);

  // A loop starts at its first column.
  LoopRange& loop = Practice.loop;
  if (loop.Active()) {
    loop.first = std::clamp(loop.first, 1, ColumnLimit);
    loop.last = std::clamp(loop.last, loop.first, ColumnLimit);
    doc.CurColumn = static_cast<int16_t>(loop.first);
  }
  const int cursor = std::clamp<int>(doc.CurColumn, 1, ColumnLimit);
  for (int k = 1; k < cursor; ++k) {
    for (int t = 1; t <= track_count; ++t) ApplyTrackEffect(doc, t, k);
  }
  if (loop.Active()) KeepLoopStartState();

  timer_.TimerStart();
  column_start_ = origin;
  next_due_ = origin;
  click_note_ = kNoNote;
  // Just under a nanosecond carried from the start puts every column's end
  // on the first nanosecond at or after its ideal time, so that a column
  // ideally starting on a frame is stamped within that frame.
  carry_unit_ = play_tempo_ * Practice.speed_percent;
  column_carry_ = carry_unit_ - 1;
  if (Practice.count_in) {
    BeginCountIn(doc, cursor);
    first_column_pending_ = true;
    PlayCountInColumn();
    return {StepOutcome::kPlayed, false, next_due_};
  }
  BeginColumn(doc);
  PlayPass(doc);
  return {StepOutcome::kPlayed, true, next_due_};
}

bool Sequencer::MoveOn(TabDocument& doc, const ColumnFollower& follow) {
  const int column = std::clamp<int>(doc.CurColumn, 1, ColumnLimit);
  const LoopRange& loop = Practice.loop;
  const bool in_loop = loop.Active() && column >= loop.first && column <= loop.last;
  const int start = repeats_.JumpAfter(doc, column);
  if (start != 0 && (!loop.Active() || in_loop)) {
    // A repeat inside the loop plays as usual, never leaving it.
    doc.CurColumn = static_cast<int16_t>(loop.Active() ? std::max(start, loop.first) : start);
    if (follow) follow(doc.CurColumn, ColumnMove::kJumpedBack);
    return true;
  }
  if (loop.Active() && (column >= loop.last || !in_loop)) return JumpToLoopStart(doc, follow);
  if (!loop.Active() && PastTheSong(doc, column)) {
    // The last used column has had its length; its notes ring on a while.
    in_tail_ = true;
    next_due_ += kEndTail;
    return false;
  }
  if (column >= ColumnLimit) return false;
  doc.CurColumn = static_cast<int16_t>(column + 1);
  if (follow) follow(doc.CurColumn, ColumnMove::kAdvanced);
  return true;
}

bool Sequencer::Stop(const TabDocument& doc) {
  if (!state_.Playing) return false;
  StopAt(doc, clock_.Now());
  return true;
}

void Sequencer::StopAt(const TabDocument& doc, TimelineNs when) {
  if (!state_.Playing) return;
  state_.Playing = false;
  timer_.TimerRestore();
  if (!sound_ready_) {
    // Stopped while armed or when the output did not answer: nothing played
    // yet, the tracks are the ones asked for.
    play_all_ = state_.PlayAllTracks;
    played_track_ = std::clamp<int>(doc.CurTrack, 1, MaxTracks);
  }
  sound_.SoundSetEventTime(when);
  for (int t = FirstPlayingTrack(doc); t <= LastPlayingTrack(doc); ++t) {
    sound_.SoundAllNotesOff(MainChannel(t));
    if (Options.PlayMutedStrings) sound_.SoundAllNotesOff(MutedChannel(t));
  }
  EndClick();
  sound_.SoundEndPlayback();
  column_open_ = false;
  in_tail_ = false;
  count_in_left_ = 0;
  first_column_pending_ = false;
}

bool Sequencer::PastTheSong(const TabDocument& doc, int column) const {
  return Practice.stop_after_last_column && column >= doc.EndColumn(play_all_);
}

bool Sequencer::JumpToLoopStart(TabDocument& doc, const ColumnFollower& follow) {
  const LoopRange& loop = Practice.loop;
  if (loop.passes > 0 && loop_pass_ >= loop.passes) return false;
  ++loop_pass_;
  sound_.SoundSetEventTime(next_due_);
  SilenceAll(doc);
  RestoreLoopStartState(doc);
  if (Practice.trainer.Active()) SetSpeed(Practice.trainer.SpeedOfPass(loop_pass_));
  repeats_.RepeatsLeft = 0;
  doc.CurColumn = static_cast<int16_t>(loop.first);
  if (follow) follow(doc.CurColumn, ColumnMove::kJumpedBack);
  return true;
}

void Sequencer::SilenceAll(const TabDocument& doc) {
  for (int t = FirstPlayingTrack(doc); t <= LastPlayingTrack(doc); ++t) {
    for (int s = 1; s <= 6; ++s) SilenceString(t, s);
  }
  EndClick();
}

void Sequencer::KeepLoopStartState() {
  loop_start_.tempo = play_tempo_;
  loop_start_.stroke_dir = stroke_dir_;
  loop_start_.let_ring = play_let_ring_;
  loop_start_.volume = play_volume_;
  loop_start_.program = play_program_;
}

void Sequencer::RestoreLoopStartState(const TabDocument& doc) {
  SetTempo(loop_start_.tempo);
  stroke_dir_ = loop_start_.stroke_dir;
  play_let_ring_ = loop_start_.let_ring;
  play_volume_ = loop_start_.volume;
  if (!Options.ProgramChangesSent()) return;
  const int track_count = std::clamp<int>(doc.TrackCount, 1, MaxTracks);
  for (int t = 1; t <= track_count; ++t) {
    if (play_program_[t] == loop_start_.program[t]) continue;
    play_program_[t] = loop_start_.program[t];
    sound_.SoundProgramChange(MainChannel(t), play_program_[t]);
  }
}

}  // namespace sound
