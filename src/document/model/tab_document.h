// The song and its editing state, as plain data that files, exports and
// playback can use without a screen. The tablature view derives from it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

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

// Arrays indexed by track or column keep slot 0 unused so that the 1-based
// numbers of the song index them directly.
struct TabDocument {
  // Editing state.
  int16_t TrackCount = 1;  // 1..4
  int16_t TopTrack = 1;    // track in the upper staff area
  int16_t CurTrack = 1;    // track holding the cursor
  int16_t LeftColumn = 1;  // first column drawn
  int16_t CurColumn = 1;   // cursor column
  int16_t CurRow = 6;      // 0 top text line, 1..6 strings, 7 bottom text line
  bool Modified = false;
  bool Marking = false;
  int16_t MarkColumn = 0;
  int16_t ClipLength = 0;  // 0..ClipboardColumns

  // Song data.
  std::array<std::unique_ptr<TrackCells>, MaxTracks + 1> Cells;  // [1..4], null until created
  std::array<uint8_t, ColumnLimit + 1> ColumnFlags{};            // [1..4000]
  std::unique_ptr<ClipboardCells> Clipboard;                     // allocated at start-up

  std::array<uint8_t, MaxTracks + 1> Strings{};
  std::array<uint8_t, MaxTracks + 1> Instrument{};
  std::array<uint8_t, MaxTracks + 1> MutedInstrument{};
  std::array<uint8_t, MaxTracks + 1> Volume{};
  std::array<bool, MaxTracks + 1> Banjo{};
  std::array<bool, MaxTracks + 1> LetRing{};
  std::array<bool, MaxTracks + 1> BlankTop{};
  std::array<bool, MaxTracks + 1> BlankBottom{};
  std::array<std::array<int8_t, 7>, MaxTracks + 1> Tuning{};  // [track][string 1..6]
  // The fret the capo clamps, 0 (none) to kMaxCapo: frets are written from
  // the capo and sound this many semitones higher.
  std::array<uint8_t, MaxTracks + 1> Capo{};

  std::string Title;     // at most 63 characters
  std::string Author;    // at most 63 characters
  std::string Comments;  // at most 255 characters, lines separated by CR LF

  uint8_t Tempo = 120;  // quarter notes per minute, 30..250

  // The cell of track t (1..4) at column c (1..ColumnLimit); the track must exist.
  TTabCell& CellAt(int t, int c) { return (*Cells[t])[c - 1]; }
  const TTabCell& CellAt(int t, int c) const { return (*Cells[t])[c - 1]; }

  // Model operations, defined in tab_document.cpp.
  bool InitTrack(int Track, int BeatsPerBar, bool CheckMemory);  // true = failed
  // InitTrack with the memory check, its result read as what happened.
  Allocation InitTrackChecked(int Track, int BeatsPerBar) {
    return InitTrack(Track, BeatsPerBar, true) ? Allocation::OutOfMemory : Allocation::Done;
  }
  int BarStart(int Column) const;
  int NextBarStart(int Column) const;
  int BarNumber(int Column) const;
  int LastUsedColumn(bool AllTracks) const;
  int EndColumn(bool AllTracks) const;
};

// The kind part of a column flag byte.
inline uint8_t FlagKind(uint8_t flag) {
  return flag & 0x0F;
}
// Whether a flag byte ends a bar (bar line, repeat sign or staff break).
inline bool EndsBar(uint8_t flag) {
  uint8_t k = FlagKind(flag);
  return k == cfBarLine || k == cfRepeat || k == cfStaffBreak;
}

// Where InitTrack takes a new track block from: returns null when memory is
// short. The default allocates with std::nothrow; tests point it at a function
// that returns null to play out an exhausted heap.
using TrackBlockAllocator = TrackCells* (*)();
TrackCells* AllocateTrackBlock();
extern TrackBlockAllocator TrackBlockSource;

// Puts a document into the state of a fresh start: one empty six-string track
// with a bar line after every 16th column, all other column flags cleared.
void InitFreshDocument(TabDocument& doc);

// Allocates the 2,000-cell clipboard (zeroed) when it is missing; OutOfMemory
// when memory is short. An existing clipboard keeps its contents.
Allocation AllocateClipboard(TabDocument& doc);
