// Collecting the columns an imported tab is read into: at most ColumnLimit
// of them, with the bar ends, repeat starts and repeat counts in the song's
// column flags.
#pragma once

#include <cstdint>

#include "files/kdx_song.h"

namespace files::text_import {

// Appends columns to a song and keeps the column flags: at most ColumnLimit
// columns; a bar end never replaces a repeat sign, a bar line never replaces
// a staff break or a repeat start.
class SongBuilder {
 public:
  explicit SongBuilder(LoadedSong& song) : song_(song) {}

  // The next column's number, or 0 when the song is full (cut is noted). A
  // pending repeat start goes onto it.
  int NewColumn();
  int LastColumn() const { return used_; }
  bool Full() const { return used_ >= ColumnLimit; }

  TTabCell& Cell(int track, int column) {
    return song_.tracks[track].cells[static_cast<size_t>(column - 1)];
  }

  // kind is cfBarLine, cfRepeat (with count) or cfStaffBreak; column 0 is none.
  void BarEnd(int column, uint8_t kind, int count = 0);
  // "xN" after the bar that ended column: N times in all, so count N - 1;
  // x1 (or x0) a plain bar line; N above 16 is cut to 16.
  void RepeatTimes(int column, int times);
  void RepeatStartNext() { repeat_start_pending_ = true; }
  int LastBarColumn() const { return last_bar_column_; }

  bool columns_cut = false;
  bool repeats_cut = false;

 private:
  LoadedSong& song_;
  int used_ = 0;
  int last_bar_column_ = 0;
  bool repeat_start_pending_ = false;
};

}  // namespace files::text_import
