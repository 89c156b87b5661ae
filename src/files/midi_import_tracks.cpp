// From a candidate's note-ons to a track: the notes are gathered column by
// column, the layout is picked by the program, and the fingering rule puts
// the whole track on strings and frets at once.
#include "files/midi_import_tracks.h"

#include <algorithm>
#include <array>
#include <optional>

#include "document/model/fingering.h"
#include "document/model/string_presets.h"
#include "document/model/string_set.h"

namespace files::midi_import {

namespace {

// Finds the channels that can become tracks and builds a LoadedTrack from one of them.
// FindCandidates counts note-ons by chunk and channel; BuildTrack then takes a candidate through
// Gather, LayoutFor, ApplyLayout, PlaceFrets and PlaceProgramChanges. Each step needs the one
// before: the lowest gathered note helps to pick the layout, the layout's tuning decides the
// frets, and its let-ring setting goes into the instrument changes. NearestColumn is the one rule
// from ticks to columns, used here and for the tempos and bar lines, so they agree on the grid.
// The kLayout values are positions in StringsChoices and must follow its order.
constexpr int kLayoutFourBass = 0;
constexpr int kLayoutFiveBass = 1;
constexpr int kLayoutBanjo = 2;
constexpr int kLayoutGuitar = 3;
constexpr uint8_t kFirstBassProgram = 32;
constexpr uint8_t kLastBassProgram = 39;
constexpr uint8_t kBanjoProgram = 105;
constexpr uint8_t kNotRingingBit = 0x80;
// Ticks so far beyond any song that their columns need not be computed.
constexpr uint64_t kFarTick = uint64_t{1} << 56;

int LayoutFor(std::optional<uint8_t> program, int lowest_note) {
  if (program && *program >= kFirstBassProgram && *program <= kLastBassProgram) {
    const StringsChoice& four = StringsChoices[kLayoutFourBass];
    // A choice's tuning holds offsets from StandardTuning, so the sum is the pitch of open string
    // 6. A note equal to it still fits the four-string bass.
    const int lowest_open = StandardTuning[6] + four.tuning[6];
    return lowest_note < lowest_open ? kLayoutFiveBass : kLayoutFourBass;
  }
  if (program && *program == kBanjoProgram) return kLayoutBanjo;
  return kLayoutGuitar;
}

// The program the candidate starts with: the channel's last program change
// at or before its first note, in its own chunk, else in any chunk (a
// format-1 file may set programs in its first chunk).
std::optional<uint8_t> StartingProgram(const MidiFileContents& contents,
                                       const MidiTrackCandidate& candidate, uint64_t first_tick) {
  const auto last_in = [&](const MidiTrackChunk& chunk) -> std::optional<uint8_t> {
    std::optional<uint8_t> found;
    for (const MidiProgramChange& change : chunk.programs) {
      // Changes are stored in tick order, so the last match is the latest one. With changes at
      // ticks 0 and 96 and the first note at 96, the second wins.
      if (change.channel == candidate.channel && change.tick <= first_tick) found = change.program;
    }
    return found;
  };
  if (auto own = last_in(contents.chunks[candidate.chunk])) return own;
  // The first chunk in file order with a match decides, even if a later chunk has a change nearer
  // the note.
  for (const MidiTrackChunk& chunk : contents.chunks) {
    if (auto other = last_in(chunk)) return other;
  }
  return std::nullopt;
}

struct GatheredNotes {
  std::vector<std::vector<uint8_t>> columns;  // column c at index c - 1
  uint64_t first_tick = 0;
  uint8_t first_velocity = 96;
  // Starts at the highest key so that the first kept note replaces it; it stays 127 when every
  // note lies beyond the last column.
  int lowest = 127;
};

GatheredNotes Gather(const MidiFileContents& contents, const MidiTrackCandidate& candidate,
                     NoteCounts& counts) {
  GatheredNotes gathered;
  gathered.columns.resize(ColumnLimit);
  bool first = true;
  for (const MidiNoteOn& note : contents.chunks[candidate.chunk].notes) {
    if (note.channel != candidate.channel) continue;
    if (first) {
      // Taken before the column check, so a first note beyond the last column still sets the
      // starting tick and the volume.
      gathered.first_tick = note.tick;
      gathered.first_velocity = note.velocity;
      first = false;
    }
    const ColumnOfTick at = NearestColumn(note.tick, contents.ticks_per_quarter);
    if (at.column > static_cast<uint64_t>(ColumnLimit)) {
      ++counts.beyond_end;
      continue;
    }
    std::vector<uint8_t>& pitches = gathered.columns[at.column - 1];
    // Checked before the grid test, so a merged note is not counted as moved as well: one note
    // adds to a single count here.
    if (std::find(pitches.begin(), pitches.end(), note.key) != pitches.end()) {
      ++counts.merged;
      continue;
    }
    if (!at.exact) ++counts.moved;
    pitches.push_back(note.key);
    gathered.lowest = std::min<int>(gathered.lowest, note.key);
  }
  return gathered;
}

void ApplyLayout(LoadedTrack& track, int layout, std::optional<uint8_t> program) {
  const StringsChoice& choice = StringsChoices[layout];
  track.strings = choice.strings;
  track.banjo = choice.banjo;
  track.let_ring = choice.let_ring;
  // Without a program the layout's own instrument stands, which is why program stays optional
  // instead of falling back to 0.
  track.instrument = program.value_or(choice.instrument);
  for (int s = FirstString(choice.strings); s <= 6; ++s) track.tuning[s] = choice.tuning[s];
}

void PlaceFrets(LoadedTrack& track, const GatheredNotes& gathered, NoteCounts& counts) {
  // Reads the strings and tuning that ApplyLayout set, so it must run after it.
  const StringSet strings{track.tuning, track.strings, track.banjo, 0};
  const Fingering fingering = FingerColumns(gathered.columns, strings);
  counts.unplayable += static_cast<size_t>(fingering.dropped);
  for (size_t c = 0; c < fingering.columns.size(); ++c) {
    for (const NotePlacement& placement : fingering.columns[c]) {
      if (placement.Dropped()) continue;
      // Strings count from 1 and Fret from 0. Dropped placements were skipped above, so they write
      // no fret and show up only in counts.unplayable.
      track.cells[c].Fret[placement.string - 1] = static_cast<uint8_t>(kFretBase + placement.fret);
    }
  }
}

// The channel's program changes after its first note, as instrument-change
// effects; a second change in one column replaces nothing and is counted.
void PlaceProgramChanges(LoadedTrack& track, const MidiFileContents& contents,
                         const MidiTrackCandidate& candidate, uint64_t first_tick,
                         NoteCounts& counts) {
  for (const MidiProgramChange& change : contents.chunks[candidate.chunk].programs) {
    // Changes at or before the first note are already covered by the track's instrument. Only the
    // candidate's own chunk is searched here, unlike in StartingProgram.
    if (change.channel != candidate.channel || change.tick <= first_tick) continue;
    const ColumnOfTick at = NearestColumn(change.tick, contents.ticks_per_quarter);
    if (at.column > static_cast<uint64_t>(ColumnLimit)) continue;
    TTabCell& cell = track.cells[at.column - 1];
    if (cell.TrackEffect != 0) {
      ++counts.effects_dropped;
      continue;
    }
    cell.TrackEffect = 'I';
    // Programs stop at 127, which leaves bit 7 free for the ringing flag: program 25 is stored as
    // 25 on a let-ring track and as 25 + 128 = 153 otherwise.
    cell.TrackEffectValue =
        static_cast<uint8_t>(change.program | (track.let_ring ? 0 : kNotRingingBit));
  }
}

}  // namespace

ColumnOfTick NearestColumn(uint64_t tick, uint32_t ticks_per_quarter) {
  // Returning the column just past the limit lets callers treat it like any other late tick, and
  // it keeps tick * 4 below from overflowing.
  if (tick >= kFarTick) return {static_cast<uint64_t>(ColumnLimit) + 1, false};
  const uint64_t quarter_ticks = ticks_per_quarter;
  // Scaling the tick by 4 instead of dividing the quarter keeps resolutions not divisible by 4
  // accurate. At 96 ticks to the quarter, tick 30 gives (120 + 48) / 96 + 1 = column 2, not exact,
  // and tick 36, halfway, rounds up to column 3. ticks_per_quarter must not be 0, which the reader
  // ensures.
  const uint64_t sixteenths = tick * 4;
  return {(sixteenths + quarter_ticks / 2) / quarter_ticks + 1, sixteenths % quarter_ticks == 0};
}

std::vector<MidiTrackCandidate> FindCandidates(const MidiFileContents& contents,
                                               size_t& drum_notes) {
  std::vector<MidiTrackCandidate> candidates;
  drum_notes = 0;
  for (size_t chunk = 0; chunk < contents.chunks.size(); ++chunk) {
    std::array<int, 16> notes{};
    // The reader masks channels to 0..15, so the index stays inside the array.
    for (const MidiNoteOn& note : contents.chunks[chunk].notes) ++notes[note.channel];
    drum_notes += static_cast<size_t>(notes[kDrumChannel]);
    for (int channel = 0; channel < 16; ++channel) {
      if (channel == kDrumChannel || notes[channel] == 0) continue;
      MidiTrackCandidate candidate;
      candidate.name = contents.chunks[chunk].name;
      candidate.chunk = static_cast<int>(chunk);
      candidate.channel = channel;
      candidate.notes = notes[channel];
      candidates.push_back(std::move(candidate));
    }
  }
  for (MidiTrackCandidate& candidate : candidates) {
    uint64_t first_tick = 0;
    for (const MidiNoteOn& note : contents.chunks[candidate.chunk].notes) {
      if (note.channel == candidate.channel) {
        first_tick = note.tick;
        break;
      }
    }
    // A listing shows 0 both for program 0 and for no program at all; BuildTrack therefore looks
    // the program up again rather than using this field.
    candidate.program = StartingProgram(contents, candidate, first_tick).value_or(0);
  }
  return candidates;
}

LoadedTrack BuildTrack(const MidiFileContents& contents, const MidiTrackCandidate& candidate,
                       NoteCounts& counts) {
  LoadedTrack track;
  track.cells.assign(ColumnLimit, TTabCell{});
  const GatheredNotes gathered = Gather(contents, candidate, counts);
  const std::optional<uint8_t> program = StartingProgram(contents, candidate, gathered.first_tick);
  ApplyLayout(track, LayoutFor(program, gathered.lowest), program);
  // The track's volume is the velocity of its first note; the velocities of later notes are not
  // used.
  track.volume = gathered.first_velocity;
  PlaceFrets(track, gathered, counts);
  PlaceProgramChanges(track, contents, candidate, gathered.first_tick, counts);
  return track;
}

}  // namespace files::midi_import
