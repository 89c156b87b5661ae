// The notes a track sounds at a column, as playback has them once it has
// struck that column: a note rings until its string is struck again, stopped
// or muted, or, while the track does not let notes ring, until the track next
// strikes anything (a hammer-on's string is not cut). A note also ends when
// its pitch is struck on another string; that leaves the same pitches
// sounding, so it is not followed here. Instrument changes set the let-ring
// state as the MIDI export has it; muted strings count as silent.
#pragma once

#include <array>
#include <cstdint>

#include "document/model/tab_document.h"

constexpr uint8_t kNoSoundingNote = 255;

// The MIDI note sounding on each string 1..6 (index 0 unused), or
// kNoSoundingNote.
using SoundingNotes = std::array<uint8_t, 7>;

// What track t sounds at column with the capo on capo_fret. Reads the song
// backwards from column only as far as it must.
SoundingNotes NotesSoundingAt(const TabDocument& doc, int t, int column, int capo_fret);
