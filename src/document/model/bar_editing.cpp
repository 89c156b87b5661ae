// Placing and removing column flags, and moving columns of cells right or left
// with block moves inside the track's fixed block.
#include "document/model/bar_editing.h"
#include "document/model/tab_document.h"

#include <algorithm>

void ToggleColumnFlag(TabDocument& doc, uint8_t kind) {
  // FlagKind leaves the repeat count out of the comparison, so a count in the byte does not affect
  // which kind is recognised.
  uint8_t& flag = doc.ColumnFlags[doc.CurColumn];
  flag = FlagKind(flag) == kind ? uint8_t{cfNone} : kind;
  doc.Modified = true;
}

bool RemoveRepeatSign(TabDocument& doc) {
  uint8_t& flag = doc.ColumnFlags[doc.CurColumn];
  if (FlagKind(flag) != cfRepeat) return false;
  flag = cfNone;
  doc.Modified = true;
  return true;
}

void SetRepeatSign(TabDocument& doc, int count) {
  // The count sits above the kind in the same byte: 3 stores 48 + cfRepeat. 15 is the most that
  // fits, since 16 would wrap to a bare cfRepeat.
  doc.ColumnFlags[doc.CurColumn] = static_cast<uint8_t>(count * 16 + cfRepeat);
  doc.Modified = true;
}

void InsertSpace(TabDocument& doc, int Track, bool MoveFlags) {
  TrackCells& cells = *doc.Cells[Track];
  // The copy runs from the back because the ranges overlap; running forwards would smear the
  // cursor's cell over all that follow. At column 5, index 4 moves to 5 and is then blanked.
  const int from = doc.CurColumn;
  // Column c lives at index c - 1 of the cells and at index c of the flags.
  std::copy_backward(cells.begin() + (from - 1), cells.end() - 1, cells.end());
  cells[from - 1] = TTabCell{};
  if (MoveFlags) {
    auto& flags = doc.ColumnFlags;
    std::copy_backward(flags.begin() + from, flags.end() - 1, flags.end());
    flags[from] = cfNone;
  }
}

void DeleteSpace(TabDocument& doc, int Track, bool MoveFlags) {
  TrackCells& cells = *doc.Cells[Track];
  const int from = doc.CurColumn;
  // Here the target lies before the source, so a forward copy is the right one. At ColumnLimit it
  // copies nothing and only the last cell is blanked.
  std::copy(cells.begin() + from, cells.end(), cells.begin() + (from - 1));
  cells[ColumnLimit - 1] = TTabCell{};
  if (MoveFlags) {
    auto& flags = doc.ColumnFlags;
    std::copy(flags.begin() + from + 1, flags.end(), flags.begin() + from);
    flags[ColumnLimit] = cfNone;
  }
}

void InsertSpaceAllTracks(TabDocument& doc) {
  // Passing true for every track would push the shared bar lines along once per track, three
  // columns in a three-track song.
  for (int t = 1; t <= doc.TrackCount; ++t) InsertSpace(doc, t, t == 1);
  doc.Modified = true;
}

void DeleteSpaceAllTracks(TabDocument& doc) {
  for (int t = 1; t <= doc.TrackCount; ++t) DeleteSpace(doc, t, t == 1);
  doc.Modified = true;
}

void ShiftRight(TabDocument& doc) {
  InsertSpace(doc, doc.CurTrack, false);
  doc.Modified = true;
}

void ShiftLeft(TabDocument& doc) {
  DeleteSpace(doc, doc.CurTrack, false);
  doc.Modified = true;
}
