// What every imported song a fuzz target makes must satisfy: it holds only
// what the document allows (the targets then load it into FuzzEditor()).
#pragma once

#include <cstdint>
#include <cstring>

#include "document/model/tab_document.h"
#include "files/kdx_song.h"

namespace kordex_fuzz {

// Returns false at the first rule the song breaks. The track count is checked first because it
// bounds the later loop over tracks. Columns and tracks count from 1, cells from 0.
inline bool Sound(const LoadedSong& song) {
  if (song.track_count < 1 || song.track_count > MaxTracks) return false;
  if (song.title.size() > 63 || song.author.size() > 63 || song.comments.size() > 255) {
    return false;
  }
  if (song.tempo < 30 || song.tempo > 250) return false;
  for (int c = 1; c <= ColumnLimit; ++c) {
    const uint8_t flag = song.column_flags[c];
    const uint8_t kind = FlagKind(flag);
    // The upper four bits hold a number that belongs to repeats: it must be non-zero there and
    // zero for the other kinds.
    if (kind > cfStaffBreak || (kind != cfRepeat && (flag >> 4) != 0)) return false;
    if (kind == cfRepeat && (flag >> 4) == 0) return false;
  }
  for (int t = 1; t <= song.track_count; ++t) {
    const LoadedTrack& track = song.tracks[t];
    if (track.strings < 4 || track.strings > 6 || track.instrument > 127) return false;
    if (track.cells.size() != static_cast<size_t>(ColumnLimit)) return false;
    static const TTabCell kEmpty{};
    // Drops trailing empty cells to shorten the fret scan: if the last filled cell is at index 4,
    // used ends as 5, and a blank track gives 0.
    size_t used = track.cells.size();
    while (used > 0 && std::memcmp(&track.cells[used - 1], &kEmpty, sizeof kEmpty) == 0) --used;
    for (size_t c = 0; c < used; ++c) {
      for (const uint8_t fret : track.cells[c].Fret) {
        if (fret != 0 && fret != kFretMuted && !IsFretValue(fret)) return false;
      }
    }
  }
  return true;
}

}  // namespace kordex_fuzz
