// A song as read from a document file, held apart from the editor's document
// until the whole file has been found sound, and the step that moves it into
// the document.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/model/tab_cell.h"
#include "os/user_message.h"

struct TabDocument;

// One track's settings and cells as the file gives them.
struct LoadedTrack {
  uint8_t strings = 6;      // 4..6
  uint8_t instrument = 27;  // 0..127, bit 7 of the file's entry already split off
  uint8_t muted_instrument = 28;
  uint8_t volume = 96;
  bool banjo = false;
  bool let_ring = true;
  bool blank_top = false;
  bool blank_bottom = false;
  std::array<int8_t, 7> tuning{};  // strings 1..6, index 0 unused
  uint8_t capo = 0;                // 0..12
  std::vector<TTabCell> cells;     // ColumnLimit cells, column c at index c - 1

  bool operator==(const LoadedTrack&) const;
};

struct LoadedSong {
  uint8_t version_code = 101;                           // 101, 102 or 103
  uint8_t tempo = 120;                                  // brought into 30..250
  int track_count = 1;                                  // 1..4
  std::array<LoadedTrack, MaxTracks + 1> tracks;        // [1..track_count]
  std::string title;                                    // at most 63 characters
  std::string author;                                   // at most 63 characters
  std::string comments;                                 // at most 255 characters
  std::array<uint8_t, ColumnLimit + 1> column_flags{};  // [1..ColumnLimit]

  bool operator==(const LoadedSong&) const;
};

// What moving a song into the document came to.
struct ApplyResult {
  int loaded_tracks;  // tracks created and filled, 1..track_count
  // A warning "Not enough memory to load all tracks!" when some were left out.
  platform::UserMessage message;
};

inline constexpr const char* kNotEnoughMemoryToLoadMessage =
    "Not enough memory to load all tracks!";

// Replaces the document's song by song: each track is created (memory
// checked, no bar lines) until one fails, the settings of all the file's
// tracks are set, then the texts, tempo, column flags and the cells of the
// created tracks; TrackCount becomes the number created, the cursor goes to
// track 1, column 1, string 6, and Modified is cleared. The clipboard and
// the mark are left alone.
ApplyResult ApplyLoadedSong(TabDocument& doc, const LoadedSong& song);
