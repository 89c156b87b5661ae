// Moving the notes of a cell to other frets while each string keeps its notes
// where it can: the ground of transposing with the strings kept, retuning
// with the notes kept and changing the capo with the sound kept.
#pragma once

#include "document/model/string_set.h"
#include "document/model/tab_document.h"

// Every note of the cell on the strings `from` has (sounds) is given the note
// `semitones` higher on the strings `to`: on its own string when that string
// is one of `to` and the fret lies in 0..24, otherwise on the nearest string
// of `to` that is free in the column and where it fits (never onto a banjo's
// drone), the lower fret first between two strings equally near; notes that
// leave their strings the same way move across together, each taking the
// string the one before it left. Its note effect goes with it. A note no
// string can take stays as it was and is counted. Muted and stop strings, and
// bytes of strings `from` lacks, stay.
FretMoveCounts MoveCellNotes(TTabCell& cell, const StringSet& from, const StringSet& to,
                             int semitones);
