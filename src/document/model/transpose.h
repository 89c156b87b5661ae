// Transposing a passage by up to an octave either way, over a range of
// columns of one track or of every track. Frets are read relative to the capo
// and stay so: the capo moves every string alike, so it plays no part here.
#pragma once

#include <cstdint>

#include "document/model/string_set.h"
#include "document/model/tab_document.h"

constexpr int kTransposeLimit = 12;  // semitones either way

enum class TransposeWay : uint8_t {
  // Every fret moves by the interval; a note leaving frets 0..24 goes to the
  // nearest string where it fits.
  kKeepStrings,
  // Every column is fingered afresh near the position the passage holds.
  kKeepPlayable,
};

// The columns first_column..last_column (either order, clamped to the song)
// of track `track`, or of every track when track is 0.
struct TransposeSpan {
  int track = 0;
  int first_column = 1;
  int last_column = ColumnLimit;
};

// Transposes the span by semitones (clamped to -12..+12) the chosen way and
// says how many notes changed string and how many could not be placed (those
// stay as they were). Sets Modified when a cell changed.
FretMoveCounts Transpose(TabDocument& doc, const TransposeSpan& span, int semitones,
                         TransposeWay way);
