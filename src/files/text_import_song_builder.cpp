// The song an imported tab is read into, column by column.
#include "files/text_import_song_builder.h"

#include <algorithm>

namespace files::text_import {

// Numbers the song's columns from 1 and keeps one flag byte for each, with a repeat count in its
// upper four bits; a repeat start waits for the next new column, while bar ends and counts go onto
// the column given.
int SongBuilder::NewColumn() {
  if (used_ >= ColumnLimit) {
    columns_cut = true;
    return 0;
  }
  ++used_;
  if (repeat_start_pending_) {
    song_.column_flags[used_] = cfRepeatStart;
    repeat_start_pending_ = false;
  }
  return used_;
}

void SongBuilder::BarEnd(int column, uint8_t kind, int count) {
  if (column <= 0) return;
  uint8_t& flag = song_.column_flags[column];
  const uint8_t now = FlagKind(flag);
  if (kind == cfRepeat) {
    if (count > 15) repeats_cut = true;
    // Four bits hold the count, so 20 is stored as 15, and the default 0 becomes 1.
    flag = static_cast<uint8_t>(std::clamp(count, 1, 15) << 4 | cfRepeat);
  } else if (kind == cfStaffBreak) {
    if (now == cfNone || now == cfBarLine) flag = cfStaffBreak;
  } else if (now == cfNone) {
    flag = cfBarLine;
  }
  // Noted even when the flag kept its earlier sign.
  last_bar_column_ = column;
}

void SongBuilder::RepeatTimes(int column, int times) {
  if (column <= 0) return;
  if (times > 16) {
    times = 16;
    repeats_cut = true;
  }
  uint8_t& flag = song_.column_flags[column];
  if (times <= 1) {
    // This also takes back a repeat sign set earlier on the column.
    if (FlagKind(flag) != cfRepeatStart) flag = cfBarLine;
  } else {
    flag = static_cast<uint8_t>((times - 1) << 4 | cfRepeat);
  }
}

}  // namespace files::text_import
