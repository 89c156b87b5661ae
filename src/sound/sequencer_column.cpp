// One column of playback: the track effects at the column, the probe for
// sounding strings, the strum passes, and striking one string with its rules
// for ringing notes, muted and stop strings, hammer-ons and duplicate pitches.
#include "document/model/tab_document.h"
#include "sound/sequencer.h"

#include <algorithm>

#include "document/model/pitch.h"

namespace sound {
namespace {

// Playback of a column runs in two stages that share the per-track state. BeginColumn applies the
// effects, fixes the column's timing, probes each playing track for a string that will sound and
// puts its string cursor at the end where the stroke starts. PlayPass then runs once per due time,
// sounds at most one string per track and moves next_due_ on, until no string is left and the
// column closes. StrikeString serves both stages, and sounding_note_ records what rings on each
// string, with kNoNote for silence.
const TTabCell kEmptyCell{};

const TTabCell& CellOf(const TabDocument& doc, int t, int column) {
  // A track without cells reads as empty everywhere; the shared constant gives the returned
  // reference something lasting to refer to.
  if (doc.Cells[t] == nullptr) return kEmptyCell;
  return doc.CellAt(t, std::clamp(column, 1, ColumnLimit));
}

// The first string a track has: a track of n strings uses 7 - n to 6.
int FirstString(const TabDocument& doc, int t) {
  // Six strings give 1 and four give 3; a count of 0 gives 7, so loops up to string 6 do nothing.
  return std::clamp(7 - doc.Strings[t], 1, 7);
}

// The note a fret sounds, the track's capo raising it.
uint8_t PitchOf(const TabDocument& doc, int t, int s, int fret) {
  return FretPitch(doc, t, s, fret, doc.Capo[t]);
}

// volume x percent / 100, rounded to the nearest integer, halves upwards.
uint8_t Scaled(uint8_t volume, int percent) {
  // The product is computed as int, so it cannot overflow a byte: 127 at 85 percent is 10845 / 100
  // = 108.
  return static_cast<uint8_t>((volume * percent + 50) / 100);
}

constexpr uint8_t kHammerOn = 'h';
constexpr uint8_t kSoft = '(';
constexpr int kSoftMutedPercent = 85;
constexpr int kSoftFretPercent = 80;

}  // namespace

uint8_t Sequencer::MainChannel(int t) const {
  // With muted strings played, each track owns a pair of channels: track 3 gets 4 here and 5 for
  // its muted notes. Otherwise it gets just channel 2.
  return static_cast<uint8_t>(Options.PlayMutedStrings ? 2 * (t - 1) : t - 1);
}

uint8_t Sequencer::MutedChannel(int t) const {
  // Valid only while Options.PlayMutedStrings is on; without it, track 1's result here would be
  // track 2's main channel.
  return static_cast<uint8_t>(2 * (t - 1) + 1);
}

int Sequencer::FirstPlayingTrack(const TabDocument& doc) const {
  // A played track beyond the track count falls back to the last track.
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
      stroke_dir_[t] = -1;
      break;
    case 'U':
      stroke_dir_[t] = +1;
      break;
    case 'T':
      SetTempo(value);
      break;
    case 'V':
      play_volume_[t] = std::min<uint8_t>(value, 127);
      break;
    case 'I':
      // The low seven bits are the program and a set top bit turns let-ring off: 0x99 selects
      // program 25 without let-ring. When program changes are not sent, the let-ring part is
      // skipped too.
      if (Options.ProgramChangesSent()) {
        play_program_[t] = value & 0x7F;
        sound_.SoundProgramChange(MainChannel(t), play_program_[t]);
        play_let_ring_[t] = (value & 0x80) == 0;
      }
      break;
    default:
      break;
  }
}

void Sequencer::BeginColumn(const TabDocument& doc) {
  const int column = std::clamp<int>(doc.CurColumn, 1, ColumnLimit);
  // Set before the effects, so that a program change is stamped with the column's start.
  sound_.SoundSetEventTime(column_start_);
  const int track_count = std::clamp<int>(doc.TrackCount, 1, MaxTracks);
  // Runs over all tracks, even when one plays alone, so a tempo change on a silent track still
  // counts.
  for (int t = 1; t <= track_count; ++t) ApplyTrackEffect(doc, t, column);
  // The speed and tempo as the column starts hold for all of it.
  column_ns_ = TakeColumnNs();
  strum_ns_ = StrumDelayNs();
  next_column_time_ = column_start_ + column_ns_;
  ClickForColumn(doc, column);

  for (int t = LastPlayingTrack(doc); t >= FirstPlayingTrack(doc); --t) {
    has_note_[t] = false;
    // The probe stops at the first string that will sound; StrikeString needs the answer before
    // the first real strike.
    for (int s = 1; s <= 6 && !has_note_[t]; ++s)
      has_note_[t] = StrikeString(doc, t, s, false, true);
    next_string_[t] = static_cast<int8_t>(stroke_dir_[t] < 0 ? 6 : 1);
  }
  strum_passes_ = 0;
  column_open_ = true;
}

void Sequencer::PlayPass(const TabDocument& doc) {
  sound_.SoundSetEventTime(next_due_);
  bool sounded = false;
  bool more = false;
  for (int t = LastPlayingTrack(doc); t >= FirstPlayingTrack(doc); --t) {
    bool track_sounded = false;
    // Strings that make no sound are passed over within the same pass, so they cost no strum
    // delay.
    while (!track_sounded && next_string_[t] >= 1 && next_string_[t] <= 6) {
      track_sounded = StrikeString(doc, t, next_string_[t], has_note_[t], false);
      next_string_[t] = static_cast<int8_t>(next_string_[t] + (stroke_dir_[t] < 0 ? -1 : 1));
    }
    sounded = sounded || track_sounded;
    more = more || (next_string_[t] >= 1 && next_string_[t] <= 6);
  }
  if (sounded) ++strum_passes_;
  if (sounded && more) {
    // Counted from the column's start: with a 10 ms delay the passes fall at 0, 10 and 20 ms. If
    // only silent strings remain, the next pass sounds nothing and closes the column.
    next_due_ = column_start_ + strum_passes_ * strum_ns_;
  } else {
    column_open_ = false;
    next_due_ = next_column_time_;
  }
}

void Sequencer::SilenceString(int t, int s) {
  const uint8_t note = sounding_note_[t][s];
  if (note == kNoNote) return;
  sound_.SoundNoteOff(MainChannel(t), note, 0);
  // The record does not tell which of the two channels the note was struck on, so both are
  // released.
  if (Options.PlayMutedStrings) sound_.SoundNoteOff(MutedChannel(t), note, 0);
  sounding_note_[t][s] = kNoNote;
}

// Call it after the new pitch is stored for s and before its note-on: the duplicate shares the
// channel and note number, so a later note-off would cut the new note as well.
void Sequencer::CutDuplicates(const TabDocument& doc, int t, int s) {
  const uint8_t note = sounding_note_[t][s];
  for (int i = FirstString(doc, t); i <= 6; ++i) {
    if (i == s || sounding_note_[t][i] != note) continue;
    sound_.SoundNoteOff(MainChannel(t), note, 0);
    if (Options.PlayMutedStrings) sound_.SoundNoteOff(MutedChannel(t), note, 0);
    sounding_note_[t][i] = kNoNote;
  }
}

// Returns true when the string sounds, or would sound in a probe.
bool Sequencer::StrikeString(const TabDocument& doc, int t, int s, bool track_has_note,
                             bool probe) {
  if (s < FirstString(doc, t)) return false;
  const TTabCell& cell = CellOf(doc, t, doc.CurColumn);
  const uint8_t effect = cell.Effect[s - 1];
  // Without let-ring, a note anywhere in the track's column ends the old notes, even on strings
  // whose own cell is empty. A hammer-on is exempt because it needs the note still ringing.
  if (!probe && track_has_note && !play_let_ring_[t] && effect != kHammerOn) SilenceString(t, s);

  const uint8_t fret = cell.Fret[s - 1];
  if (fret == kFretMuted && Options.PlayMutedStrings) {
    if (probe) return true;
    SilenceString(t, s);
    // A muted string takes the pitch of the last fret struck on it: after fret 5 it sounds fret
    // 5's pitch on the muted channel.
    sounding_note_[t][s] = PitchOf(doc, t, s, last_fret_[t][s]);
    CutDuplicates(doc, t, s);
    const uint8_t velocity =
        effect == kSoft ? Scaled(play_volume_[t], kSoftMutedPercent) : play_volume_[t];
    sound_.SoundNoteOn(MutedChannel(t), sounding_note_[t][s], velocity);
    return true;
  }
  // A probe gets here too, so a stop met before the track's first note silences its string at the
  // column's start. Returning false keeps it from using up a strum step.
  if (fret == kFretMuted || fret == kFretStop) {
    SilenceString(t, s);
    return false;
  }
  // Anything that is not a fret leaves the string as it is, so an earlier note may ring on.
  if (!IsFretValue(fret)) return false;
  if (probe) return true;

  const uint8_t f = static_cast<uint8_t>(fret - kFretBase);
  const uint8_t note = PitchOf(doc, t, s, f);
  if (effect != kHammerOn) {
    SilenceString(t, s);
    sounding_note_[t][s] = note;
    CutDuplicates(doc, t, s);
    const uint8_t velocity =
        effect == kSoft ? Scaled(play_volume_[t], kSoftFretPercent) : play_volume_[t];
    sound_.SoundNoteOn(MainChannel(t), note, velocity);
  } else {
    // With nothing ringing there is no old note to name, so 127 is passed in its place.
    const uint8_t old = sounding_note_[t][s] != kNoNote ? sounding_note_[t][s] : 127;
    sounding_note_[t][s] = note;
    sound_.SoundNoteChange(MainChannel(t), old, note, play_volume_[t]);
  }
  last_fret_[t][s] = f;
  return true;
}

}  // namespace sound
