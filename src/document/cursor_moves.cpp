// The cursor rules of the tablature view. The cursor stays at least eight
// columns left of the last drawn column when it moves right, and LeftColumn
// follows it when it moves left; all tracks share the column grid, so changing
// track never changes the column.
#include "document/cursor_moves.h"
#include "document/model/tab_document.h"

#include <algorithm>

#include "document/staff_layout.h"

namespace {

constexpr int kScrollMargin = 8;  // columns kept free right of the cursor

constexpr int kFirstColumnX = 2;  // view x of the first column position (after the note names)

int StringCount(const TabDocument& doc) {
  return doc.Strings[doc.CurTrack];
}

// Makes track t current, letting playback stop while the old track is still
// current, and scrolls the staffs so that t is shown (only when it is not).
void SwitchTrack(TabDocument& doc, int t, const StopPlaybackRequest& stop_playback,
                 int visible_rows) {
  if (stop_playback) stop_playback();
  doc.CurTrack = static_cast<int16_t>(t);
  KeepCursorTrackShown(doc, visible_rows);
}

// After a change of track the row may name a string or text line the new
// track does not have; typing there would write into hidden cell bytes, so
// the cursor falls back to the bottom string, which every track has.
void KeepRowOnTrack(TabDocument& doc) {
  const int row = doc.CurRow;
  const bool valid = (row >= 7 - StringCount(doc) && row <= 6) ||
                     (row == 0 && doc.BlankTop[doc.CurTrack]) ||
                     (row == 7 && doc.BlankBottom[doc.CurTrack]);
  if (!valid) doc.CurRow = 6;
}

}  // namespace

void ScrollCursorIntoView(TabDocument& doc, ViewDrawState& state) {
  int shortfall = doc.CurColumn - (state.LastVisibleColumn - kScrollMargin);
  if (shortfall <= 0) return;
  doc.LeftColumn = static_cast<int16_t>(doc.LeftColumn + shortfall);
  state.LastVisibleColumn = static_cast<uint16_t>(state.LastVisibleColumn + shortfall);
}

bool MoveColumnLeft(TabDocument& doc) {
  if (doc.CurColumn <= 1) return false;
  --doc.CurColumn;
  if (doc.CurColumn < doc.LeftColumn) --doc.LeftColumn;
  return true;
}

bool MoveColumnRight(TabDocument& doc, ViewDrawState& state) {
  if (doc.CurColumn < ColumnLimit) {
    ++doc.CurColumn;
    ScrollCursorIntoView(doc, state);
  }
  return true;
}

bool MoveRowUp(TabDocument& doc) {
  const int strings = StringCount(doc);
  const int lowest_row = 7 - strings - (doc.BlankTop[doc.CurTrack] ? 1 : 0);
  --doc.CurRow;
  if (doc.CurRow < lowest_row) ++doc.CurRow;
  if (6 - strings >= doc.CurRow) doc.CurRow = 0;
  return true;
}

bool MoveRowDown(TabDocument& doc) {
  const int strings = StringCount(doc);
  const int highest_row = 6 + (doc.BlankBottom[doc.CurTrack] ? 1 : 0);
  ++doc.CurRow;
  if (doc.CurRow > highest_row) --doc.CurRow;
  while (6 - strings >= doc.CurRow) ++doc.CurRow;
  return true;
}

bool MovePrevBar(TabDocument& doc) {
  if (doc.CurColumn <= 1) return false;
  int start = doc.BarStart(doc.CurColumn);
  if (start == doc.CurColumn) {
    --doc.CurColumn;
    start = doc.BarStart(doc.CurColumn);
  }
  doc.CurColumn = static_cast<int16_t>(start);
  if (doc.CurColumn < doc.LeftColumn) doc.LeftColumn = doc.CurColumn;
  return true;
}

bool MoveNextBar(TabDocument& doc, const ViewDrawState& state) {
  if (doc.CurColumn >= ColumnLimit) return false;
  const int next = doc.NextBarStart(doc.CurColumn);
  if (next > state.LastVisibleColumn - kScrollMargin) {
    doc.LeftColumn = static_cast<int16_t>(doc.LeftColumn + next - doc.CurColumn);
  }
  doc.CurColumn = static_cast<int16_t>(next);
  return true;
}

bool MoveFirstBar(TabDocument& doc) {
  doc.LeftColumn = 1;
  doc.CurColumn = 1;
  return true;
}

bool MoveLastNote(TabDocument& doc, ViewDrawState& state) {
  doc.CurColumn = static_cast<int16_t>(doc.LastUsedColumn(false));
  if (doc.CurColumn < doc.LeftColumn) {
    doc.LeftColumn = doc.CurColumn;
  } else {
    ScrollCursorIntoView(doc, state);
  }
  return true;
}

bool MovePrevTrack(TabDocument& doc, const StopPlaybackRequest& stop_playback, int visible_rows) {
  SwitchTrack(doc, doc.CurTrack > 1 ? doc.CurTrack - 1 : 1, stop_playback, visible_rows);
  doc.CurRow = 6;
  return true;
}

bool MoveNextTrack(TabDocument& doc, const StopPlaybackRequest& stop_playback, int visible_rows) {
  SwitchTrack(doc, doc.CurTrack < doc.TrackCount ? doc.CurTrack + 1 : doc.TrackCount, stop_playback,
              visible_rows);
  doc.CurRow = 6;
  return true;
}

bool PlaceCursorAtClick(TabDocument& doc, const ViewDrawState& state, int x, int y,
                        const StopPlaybackRequest& stop_playback) {
  const int old_track = doc.CurTrack;
  bool in_staff = false;
  int r = 0;  // row relative to the staff origin: s on string s, 7 on the track-effect row
  const StaffLayout layout = LayOutStaffs(doc, doc.TopTrack, state.VisibleRows);
  const SystemRow at = FindSystemRow(layout, y + 1);  // view row y shows image row y + 1
  for (const StaffArea& area : layout.areas) {
    if (at.system < 0) break;
    if (at.row < area.first_row || at.row > area.last_row) continue;
    if (area.track == 0) return false;
    doc.CurTrack = static_cast<int16_t>(area.track);
    r = at.row - area.origin;
    in_staff = true;
    break;
  }

  const int pos = x + 1;
  const size_t slot = static_cast<size_t>(std::max(at.system, 0) * state.ColumnAtXStride + pos);
  if (in_staff && x >= kFirstColumnX && pos < state.ColumnAtXStride &&
      slot < state.ColumnAtX.size() && state.ColumnAtX[slot] != 0) {
    const int strings = StringCount(doc);
    doc.CurColumn = static_cast<int16_t>(state.ColumnAtX[slot]);
    if (r <= 6 - strings) {
      if (doc.BlankTop[doc.CurTrack]) doc.CurRow = 0;
    } else if (r > 6) {
      if (doc.BlankBottom[doc.CurTrack]) doc.CurRow = 7;
    } else {
      doc.CurRow = static_cast<int16_t>(r);
    }
  }

  if (doc.CurTrack != old_track) {
    const int16_t new_track = doc.CurTrack;
    doc.CurTrack = static_cast<int16_t>(old_track);
    if (stop_playback) stop_playback();
    doc.CurTrack = new_track;
    KeepRowOnTrack(doc);
  }
  return true;
}

bool ApplyTrackScrollValue(TabDocument& doc, int v, const StopPlaybackRequest& stop_playback,
                           int visible_rows) {
  if (v == 0 || v == doc.CurTrack) return false;
  SwitchTrack(doc, v, stop_playback, visible_rows);
  KeepRowOnTrack(doc);
  return true;
}

bool ApplyColumnScrollValue(TabDocument& doc, ViewDrawState& state, int h) {
  if (h == 0 || h == doc.CurColumn) return false;
  doc.CurColumn = static_cast<int16_t>(h);
  if (h < doc.LeftColumn) {
    doc.LeftColumn = doc.CurColumn;
  } else {
    ScrollCursorIntoView(doc, state);
  }
  return true;
}
