// The MIDI import's tracks: which channels of which chunks are candidates,
// and how one candidate's note-ons become a track's cells (columns, layout,
// fingering), with the counts the notices report.
#pragma once

#include <cstdint>
#include <vector>

#include "files/kdx_song.h"
#include "files/midi_file_reader.h"
#include "files/midi_import.h"

namespace files::midi_import {

constexpr uint8_t kDrumChannel = 9;  // channel 10 as players count

// What placing notes came to, summed over the imported tracks.
struct NoteCounts {
  size_t moved = 0;            // off the sixteenth grid, put on the nearest column
  size_t merged = 0;           // the same pitch again in one column of one track
  size_t unplayable = 0;       // no string could take them
  size_t beyond_end = 0;       // past the last column
  size_t effects_dropped = 0;  // instrument changes that found their cell taken
};

// The column (1-based) a tick falls nearest to, or a value above
// ColumnLimit for ticks beyond the song; exact tells whether the tick lay on
// a column.
struct ColumnOfTick {
  uint64_t column;
  bool exact;
};
ColumnOfTick NearestColumn(uint64_t tick, uint32_t ticks_per_quarter);

// The candidates of the file, and how many drum notes were passed over.
std::vector<MidiTrackCandidate> FindCandidates(const MidiFileContents& contents,
                                               size_t& drum_notes);

// Builds the track of candidate: its layout from the program, its volume
// from the first note's velocity, its notes fingered, later programs as
// instrument-change effects.
LoadedTrack BuildTrack(const MidiFileContents& contents, const MidiTrackCandidate& candidate,
                       NoteCounts& counts);

}  // namespace files::midi_import
