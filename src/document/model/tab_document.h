// The song and its editing state, as plain data that files, exports and
// playback can use without a screen. The tablature view draws it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "document/model/tab_cell.h"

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
