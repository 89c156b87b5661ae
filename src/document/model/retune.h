// Retuning a track, or moving its capo, while every note keeps its pitch:
// frets are worked out afresh on the new strings, a note whose fret would
// fall below 0 or above 24 goes to the nearest string where it fits, and a
// note no string can take stays as it was and is counted.
#pragma once

#include "document/model/string_set.h"
#include "document/model/tab_document.h"

// Moves every note of the cells from the strings `from` to the strings `to`
// (tuning, number of strings and capo may all differ), keeping its pitch.
FretMoveCounts RetuneCellsKeepingNotes(TrackCells& cells, const StringSet& from,
                                       const StringSet& to);

// Gives track t the tuning new_tuning with its notes kept (the capo on
// capo_fret stays): moves the notes, writes the tuning, sets Modified.
FretMoveCounts RetuneTrackKeepingNotes(TabDocument& doc, int t, const StringTuning& new_tuning,
                                       int capo_fret);

// Moves the notes of track t for a capo going from old_capo to new_capo with
// the sound kept: each fret moves by the capo's change the other way. The
// caller stores the new capo. Sets Modified when the capo changes.
FretMoveCounts ChangeCapoKeepingSound(TabDocument& doc, int t, int old_capo, int new_capo);
