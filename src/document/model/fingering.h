// The fingering rule: strings and frets for notes known only by their pitch
// (a MIDI file, a standard staff), chosen for the whole passage at once. In
// each column the notes sit on distinct strings at frets 0..24, the fretted
// ones at most kFingeringSpan frets apart (open strings count for nothing),
// and the hand moves as little as possible from column to column: a dynamic
// programme over the columns, whose cost per column prefers a narrow grip,
// a low position and open strings, and whose cost between columns is how far
// the hand (the lowest fretted note) moves. A banjo's drone string takes only
// its open note. Notes no string can take are dropped and counted.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "document/model/string_set.h"

// The widest grip: the highest fretted note of a column at most this many
// frets above the lowest.
constexpr int kFingeringSpan = 5;

// Where one note went: a string of the track (1..6) and a fret, or string 0
// when it was dropped.
struct NotePlacement {
  int string = 0;
  int fret = 0;
  bool Dropped() const { return string == 0; }
  bool operator==(const NotePlacement&) const = default;
};

struct Fingering {
  // For each column, a placement for each of its pitches, in their order.
  std::vector<std::vector<NotePlacement>> columns;
  int dropped = 0;  // notes no string could take
};

// Fingers the columns' pitches (MIDI notes) on the strings. A column may be
// empty; it neither moves the hand nor breaks the passage.
Fingering FingerColumns(std::span<const std::vector<uint8_t>> columns, const StringSet& strings);
