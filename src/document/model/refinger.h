// Re-fingering a column for a transposition that keeps the passage playable:
// the column's notes, each moved by the same number of semitones, are laid
// out afresh on the track's strings near the fret the hand already holds.
#pragma once

#include "document/model/string_set.h"
#include "document/model/tab_document.h"

// The hand's position for a column: the rounded mean of its fretted notes
// (frets above 0 on the strings the track has), or -1 when it has none (open
// strings only, or no notes).
int HandPosition(const TTabCell& cell, const StringSet& strings);

// Moves every note of the cell `semitones` and gives each a string of the
// track (never a muted or stopped one, nor the banjo's drone unless the note
// was on it) so that, in this order of importance: as many notes as possible
// fit in frets 0..24; the span of the fretted notes together with
// hand_position (a fret) is smallest, open strings counting for nothing; the
// fewest notes change string; the fretted notes lie nearest hand_position.
// A note that cannot be placed stays as it was and is counted. Note effects
// go with their notes; an effect standing alone on a string that receives a
// note moves to a string a note left.
FretMoveCounts RefingerCell(TTabCell& cell, const StringSet& strings, int semitones,
                            int hand_position);
