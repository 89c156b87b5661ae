// The sequencer's steps on the playback timeline: arming, the first step
// (output, programs, state, catch-up of the track effects before the cursor),
// the strum passes and columns as they fall due, repeats, the cursor and the
// view moving along, and stopping.
#include "sound/sequencer.h"

#include <algorithm>

#include "sound/sound_layer.h"
#include "sound/system_timer.h"

namespace sound {
namespace {

constexpr int kMinTempo = 30;
constexpr int kMaxTempo = 250;
constexpr int kFirstStrumDelayMs = 12;
// The view keeps the played column at least this many columns from its
// right edge.
constexpr int kScrollMargin = 8;

}  // namespace

int Sequencer::StrumDelayMs(int tempo) {
  int delay_ms = kFirstStrumDelayMs;
  // 6 x delay > 15 / tempo seconds, in whole numbers.
  while (delay_ms > 1 && 6 * delay_ms * tempo > 15'000) --delay_ms;
  return delay_ms;
}

void Sequencer::SetTempo(int tempo) {
  PlayTempo = static_cast<uint8_t>(std::clamp(tempo, kMinTempo, kMaxTempo));
  StrumDelay = StrumDelayMs(PlayTempo) / 1000.0;
}

TimelineNs Sequencer::ColumnNs() const {
  return 15 * kNsPerSecond / PlayTempo;
}

TimelineNs Sequencer::StrumDelayNs() const {
  return static_cast<TimelineNs>(StrumDelayMs(PlayTempo)) * 1'000'000;
}

StartOutcome Sequencer::Start() {
  if (state_.Playing) return StartOutcome::kAlreadyPlaying;
  if (Options.CardKind == 0) return StartOutcome::kNoSoundCard;
  SoundReady = false;
  column_open_ = false;
  state_.Playing = true;
  return StartOutcome::kArmed;
}

std::optional<TimelineNs> Sequencer::NextDue() const {
  if (!state_.Playing || !SoundReady) return std::nullopt;
  return next_due_;
}

StepResult Sequencer::Step(TabDocument& doc, uint16_t& last_visible_column) {
  if (!state_.Playing) return {};
  if (!SoundReady) return FirstStep(doc);

  // A device that stopped working ends playback like one that never
  // answered; the played channels are still switched off.
  if (sound_.OutputFailed()) {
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
    ColumnStart += shift;
    NextColumnTime += shift;
    next_due_ = now;
  }

  bool column_started = false;
  if (!column_open_) {
    if (!MoveOn(doc, last_visible_column)) {
      StopAt(doc, next_due_);
      return {StepOutcome::kEnded, false, std::nullopt};
    }
    ColumnStart = next_due_;
    BeginColumn(doc);
    column_started = true;
  }
  PlayPass(doc);
  return {StepOutcome::kPlayed, column_started, next_due_};
}

StepResult Sequencer::FirstStep(TabDocument& doc) {
  uint8_t kind = sdNone;
  uint16_t port = 0;
  switch (Options.CardKind) {
    case 0:
      return {};  // never armed without a card
    case 1:
      kind = sdOPL2;
      break;
    case 2:
      kind = sdOPL3;
      break;
    case 3:
      kind = sdSBMidi;
      port = Options.SbMidiPort;
      break;
    case 4:
      kind = sdMPU401;
      port = Options.MpuPort;
      break;
    default:
      break;
  }
  SoundReady = kind != sdNone && sound_.Init(kind, port);
  if (!SoundReady) {
    Stop(doc);
    return {StepOutcome::kSoundFailed, false, std::nullopt};
  }

  play_all_ = state_.PlayAllTracks;
  played_track_ = std::clamp<int>(doc.CurTrack, 1, MaxTracks);
  const TimelineNs origin = clock_.Now();
  sound_.SetEventTime(origin);
  const int track_count = std::clamp<int>(doc.TrackCount, 1, MaxTracks);
  if (Options.ProgramChangesSent()) {
    for (int t = 1; t <= track_count; ++t) {
      sound_.ProgramChange(MainChannel(t), doc.Instrument[t] & 0x7F);
      if (Options.PlayMutedStrings)
        sound_.ProgramChange(MutedChannel(t), doc.MutedInstrument[t] & 0x7F);
    }
  }

  Repeats.RepeatsLeft = 0;
  for (int t = 1; t <= track_count; ++t) {
    StrokeDir[t] = -1;
    PlayLetRing[t] = doc.LetRing[t];
    PlayVolume[t] = std::min<uint8_t>(doc.Volume[t], 127);
  }
  for (auto& strings : SoundingNote) strings.fill(kNoNote);
  SetTempo(doc.Tempo);

  const int cursor = std::clamp<int>(doc.CurColumn, 1, ColumnLimit);
  for (int k = 1; k < cursor; ++k) {
    for (int t = 1; t <= track_count; ++t) ApplyTrackEffect(doc, t, k);
  }

  TimerStart();
  ColumnStart = origin;
  next_due_ = origin;
  BeginColumn(doc);
  PlayPass(doc);
  return {StepOutcome::kPlayed, true, next_due_};
}

bool Sequencer::MoveOn(TabDocument& doc, uint16_t& last_visible_column) {
  const int column = std::clamp<int>(doc.CurColumn, 1, ColumnLimit);
  const int start = Repeats.JumpAfter(doc, column);
  if (start != 0) {
    doc.CurColumn = static_cast<int16_t>(start);
    if (doc.CurColumn < doc.LeftColumn) doc.LeftColumn = doc.CurColumn;
    return true;
  }
  if (column >= ColumnLimit) return false;
  doc.CurColumn = static_cast<int16_t>(column + 1);
  if (last_visible_column > 0) {
    while (last_visible_column - kScrollMargin < doc.CurColumn && doc.LeftColumn < ColumnLimit) {
      ++doc.LeftColumn;
      ++last_visible_column;
    }
  }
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
  TimerRestore();
  if (!SoundReady) {
    // Stopped while armed or when the output did not answer: nothing played
    // yet, the tracks are the ones asked for.
    play_all_ = state_.PlayAllTracks;
    played_track_ = std::clamp<int>(doc.CurTrack, 1, MaxTracks);
  }
  sound_.SetEventTime(when);
  for (int t = FirstPlayingTrack(doc); t <= LastPlayingTrack(doc); ++t) {
    sound_.AllNotesOff(MainChannel(t));
    if (Options.PlayMutedStrings) sound_.AllNotesOff(MutedChannel(t));
  }
  sound_.Release();
  column_open_ = false;
}

}  // namespace sound
