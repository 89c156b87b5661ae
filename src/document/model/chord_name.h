// Naming the chord a track sounds, as lead sheets write it above the staff:
// the root, the kind (major, m, 7, maj7, m7, dim, aug, sus2, sus4, add9, 6,
// 9, 5 for a power chord) and, when the lowest note is not the root, a slash
// and the bass ("Am7/G"). The note names are the program's own (sharps
// written as flats: Db, Eb, Gb, Ab, Bb).
#pragma once

#include <string>

#include "document/model/sounding_notes.h"
#include "document/model/tab_document.h"

constexpr size_t kLongestChordName = 11;

// The name of the chord the notes make, or "" when they make none: fewer than
// three pitch classes (unless two make a power chord), or a set of pitch
// classes no kind matches. The lowest note is tried as the root first; 7,
// maj7, m7 and 9 may lack their fifth.
std::string ChordName(const SoundingNotes& notes);

// The chord track t sounds at column with the capo on capo_fret, as playback
// has it (see NotesSoundingAt).
std::string ChordAtColumn(const TabDocument& doc, int t, int column, int capo_fret);
