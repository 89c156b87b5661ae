// One column of playback: the track effects at the column, the probe for
// sounding strings, the strum passes, and striking one string with its rules
// for ringing notes, muted and stop strings, hammer-ons and duplicate pitches.
#include "sound/sequencer.h"

#include <algorithm>

#include "document/model/sounding_pitch.h"

namespace sound {
namespace {

const TTabCell kEmptyCell{};

const TTabCell& CellOf(const TabDocument& doc, int t, int column) {
  if (doc.Cells[t] == nullptr) return kEmptyCell;
  return doc.CellAt(t, std::clamp(column, 1, ColumnLimit));
}

// The first string a track has: a track of n strings uses 7 - n to 6.
int FirstString(const TabDocument& doc, int t) {
  return std::clamp(7 - doc.Strings[t], 1, 7);
}

uint8_t PitchOf(const TabDocument& doc, int t, int s, int fret) {
  return SoundingPitch(doc, t, s, fret);
}

// volume x percent / 100, rounded to the nearest integer, halves upwards.
uint8_t Scaled(uint8_t volume, int percent) {
  return static_cast<uint8_t>((volume * percent + 50) / 100);
}

constexpr uint8_t kHammerOn = 'h';
constexpr uint8_t kSoft = '(';
constexpr int kSoftMutedPercent = 85;
constexpr int kSoftFretPercent = 80;

}  // namespace

uint8_t Sequencer::MainChannel(int t) const {
  return static_cast<uint8_t>(Options.PlayMutedStrings ? 2 * (t - 1) : t - 1);
}

uint8_t Sequencer::MutedChannel(int t) const {
  return static_cast<uint8_t>(2 * (t - 1) + 1);
}

int Sequencer::FirstPlayingTrack(const TabDocument& doc) const {
  return play_all_ ? 1
                   : std::min<int>(played_track_, std::clamp<int>(doc.TrackCount, 1, MaxTracks));
}

int Sequencer::LastPlayingTrack(const TabDocument& doc) const {
  return play_all_ ? std::clamp<int>(doc.TrackCount, 1, MaxTracks) : FirstPlayingTrack(doc);
}

void Sequencer::ApplyTrackEffect(const TabDocument& doc, int t, int column) {
  const TTabCell& cell = CellOf(doc, t, column);
  const uint8_t value = cell.TrackEffectValue;
  switch (cell.TrackEffect) {
    case 'D':
      StrokeDir[t] = -1;
      break;
    case 'U':
      StrokeDir[t] = +1;
      break;
    case 'T':
      SetTempo(value);
      break;
    case 'V':
      PlayVolume[t] = std::min<uint8_t>(value, 127);
      break;
    case 'I':
      if (Options.ProgramChangesSent()) {
        sound_.ProgramChange(MainChannel(t), value & 0x7F);
        PlayLetRing[t] = (value & 0x80) == 0;
      }
      break;
    default:
      break;
  }
}

void Sequencer::BeginColumn(const TabDocument& doc) {
  const int column = std::clamp<int>(doc.CurColumn, 1, ColumnLimit);
  sound_.SetEventTime(ColumnStart);
  const int track_count = std::clamp<int>(doc.TrackCount, 1, MaxTracks);
  for (int t = 1; t <= track_count; ++t) ApplyTrackEffect(doc, t, column);
  NextColumnTime = ColumnStart + ColumnNs();

  for (int t = LastPlayingTrack(doc); t >= FirstPlayingTrack(doc); --t) {
    HasNote[t] = false;
    for (int s = 1; s <= 6 && !HasNote[t]; ++s) HasNote[t] = StrikeString(doc, t, s, false, true);
    NextString[t] = static_cast<int8_t>(StrokeDir[t] < 0 ? 6 : 1);
  }
  StrumPasses = 0;
  column_open_ = true;
}

void Sequencer::PlayPass(const TabDocument& doc) {
  sound_.SetEventTime(next_due_);
  bool sounded = false;
  bool more = false;
  for (int t = LastPlayingTrack(doc); t >= FirstPlayingTrack(doc); --t) {
    bool track_sounded = false;
    while (!track_sounded && NextString[t] >= 1 && NextString[t] <= 6) {
      track_sounded = StrikeString(doc, t, NextString[t], HasNote[t], false);
      NextString[t] = static_cast<int8_t>(NextString[t] + (StrokeDir[t] < 0 ? -1 : 1));
    }
    sounded = sounded || track_sounded;
    more = more || (NextString[t] >= 1 && NextString[t] <= 6);
  }
  if (sounded) ++StrumPasses;
  if (sounded && more) {
    next_due_ = ColumnStart + StrumPasses * StrumDelayNs();
  } else {
    column_open_ = false;
    next_due_ = NextColumnTime;
  }
}

void Sequencer::SilenceString(int t, int s) {
  const uint8_t note = SoundingNote[t][s];
  if (note == kNoNote) return;
  sound_.NoteOff(MainChannel(t), note, 0);
  if (Options.PlayMutedStrings) sound_.NoteOff(MutedChannel(t), note, 0);
  SoundingNote[t][s] = kNoNote;
}

void Sequencer::CutDuplicates(const TabDocument& doc, int t, int s) {
  const uint8_t note = SoundingNote[t][s];
  for (int i = FirstString(doc, t); i <= 6; ++i) {
    if (i == s || SoundingNote[t][i] != note) continue;
    sound_.NoteOff(MainChannel(t), note, 0);
    if (Options.PlayMutedStrings) sound_.NoteOff(MutedChannel(t), note, 0);
    SoundingNote[t][i] = kNoNote;
  }
}

bool Sequencer::StrikeString(const TabDocument& doc, int t, int s, bool track_has_note,
                             bool probe) {
  if (s < FirstString(doc, t)) return false;
  const TTabCell& cell = CellOf(doc, t, doc.CurColumn);
  const uint8_t effect = cell.Effect[s - 1];
  if (!probe && track_has_note && !PlayLetRing[t] && effect != kHammerOn) SilenceString(t, s);

  const uint8_t fret = cell.Fret[s - 1];
  if (fret == kFretMuted && Options.PlayMutedStrings) {
    if (probe) return true;
    SilenceString(t, s);
    SoundingNote[t][s] = PitchOf(doc, t, s, LastFret[t][s]);
    CutDuplicates(doc, t, s);
    const uint8_t velocity =
        effect == kSoft ? Scaled(PlayVolume[t], kSoftMutedPercent) : PlayVolume[t];
    sound_.NoteOn(MutedChannel(t), SoundingNote[t][s], velocity);
    return true;
  }
  if (fret == kFretMuted || fret == kFretStop) {
    SilenceString(t, s);
    return false;
  }
  if (!IsFretValue(fret)) return false;
  if (probe) return true;

  const uint8_t f = static_cast<uint8_t>(fret - kFretBase);
  const uint8_t note = PitchOf(doc, t, s, f);
  if (effect != kHammerOn) {
    SilenceString(t, s);
    SoundingNote[t][s] = note;
    CutDuplicates(doc, t, s);
    const uint8_t velocity =
        effect == kSoft ? Scaled(PlayVolume[t], kSoftFretPercent) : PlayVolume[t];
    sound_.NoteOn(MainChannel(t), note, velocity);
  } else {
    const uint8_t old = SoundingNote[t][s] != kNoNote ? SoundingNote[t][s] : 127;
    SoundingNote[t][s] = note;
    sound_.NoteChange(MainChannel(t), old, note, PlayVolume[t]);
  }
  LastFret[t][s] = f;
  return true;
}

}  // namespace sound
