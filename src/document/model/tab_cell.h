// The grid's numbers and one cell of it: columns, tracks, fret bytes,
// column flags and the 16 bytes of a cell, as everything that reads or
// writes cells uses them. The song itself is TabDocument (tab_document.h).
#pragma once

#include <array>
#include <cstdint>

constexpr int ColumnLimit = 4000;       // columns 1..ColumnLimit
constexpr int MaxTracks = 4;            // tracks 1..MaxTracks
constexpr int ClipboardColumns = 2000;  // cells the clipboard holds

// Column flag kinds: the low four bits of a ColumnFlags byte. A repeat sign
// keeps its count (1..15) in the high four bits.
enum : uint8_t {
  cfNone = 0,
  cfBarLine = 1,      // bar line to the right of the column; ends a bar
  cfRepeat = 2,       // repeat sign to the right; ends a bar
  cfRepeatStart = 3,  // repeat start sign to the left; does not end a bar
  cfStaffBreak = 4,   // staff break to the right; ends a bar
};

// Fret byte values.
constexpr uint8_t kFretNone = 0;
constexpr uint8_t kFretMuted = 17;  // "x"
constexpr uint8_t kFretStop = 18;   // "*"
constexpr uint8_t kFretBase = 128;  // fret n is kFretBase + n (n = 0..24 typed, 25..31 from files)

// Whether a fret byte holds a fret number (0..31); playback and exports sound all of them.
constexpr bool IsFretValue(uint8_t fret) {
  return fret >= kFretBase && fret <= kFretBase + 31;
}

// One column of one track, 16 bytes, stored in files in this order:
//   bytes 0..5   Fret[0..5]         strings 1..6 (index = string - 1)
//   bytes 6..11  Effect[0..5]       note-effect character per string, 0 = none
//   byte 12      TrackEffect        'D' 'U' 'T' 'I' 'V' or 0
//   byte 13      TopLineChar        text line above the strings, 0 = empty
//   byte 14      BottomLineChar     text line below the strings, 0 = empty
//   byte 15      TrackEffectValue   parameter of TrackEffect
struct TTabCell {
  uint8_t Fret[6];
  uint8_t Effect[6];
  uint8_t TrackEffect;
  uint8_t TopLineChar;
  uint8_t BottomLineChar;
  uint8_t TrackEffectValue;
};
static_assert(sizeof(TTabCell) == 16);

// The highest fret a capo is put on.
constexpr uint8_t kMaxCapo = 12;

// MIDI note of each open string in standard tuning, index = string 1..6.
inline constexpr std::array<uint8_t, 7> StandardTuning = {0, 64, 59, 55, 50, 45, 40};

// Two-character note names indexed by note modulo 12.
inline constexpr const char* NoteNames[12] = {"C ", "Db", "D ", "Eb", "E ", "F ",
                                              "Gb", "G ", "Ab", "A ", "Bb", "B "};

// A track's cells, column c at index c - 1 (64,000 bytes).
using TrackCells = std::array<TTabCell, ColumnLimit>;
using ClipboardCells = std::array<TTabCell, ClipboardColumns>;

// Whether a block of cells (a track, the clipboard) could be had.
enum class Allocation { Done, OutOfMemory };

// The kind part of a column flag byte.
inline uint8_t FlagKind(uint8_t flag) {
  return flag & 0x0F;
}
// Whether a flag byte ends a bar (bar line, repeat sign or staff break).
inline bool EndsBar(uint8_t flag) {
  uint8_t k = FlagKind(flag);
  return k == cfBarLine || k == cfRepeat || k == cfStaffBreak;
}
