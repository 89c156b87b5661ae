// The staff areas: two fixed ones on a view of the classic height, one per
// track as tall as the track on a taller view.
#include "document/staff_layout.h"

#include <algorithm>

namespace {

// Origin 2 leaves room for the tallest track: with six strings and a top text line the ruler
// stands one row above the origin, on row 1, and the bottom text line on row 10. Origin 13 gives
// rows 12 to 21 in the same way.
constexpr int kUpperOrigin = 2;
constexpr int kLowerOrigin = 13;
constexpr int kClassicSeparator = 11;
// The classic lower area is chosen by clicks down to view row 22.
constexpr int kClassicLowerLastRow = 23;

StaffLayout ClassicLayout(const TabDocument& doc, int top) {
  StaffLayout layout;
  layout.areas.push_back({top, kUpperOrigin, 1, kClassicSeparator - 1});
  // Below the last track the lower area is still added, with track 0, so the classic layout keeps
  // two areas.
  const int lower = top + 1 <= doc.TrackCount ? top + 1 : 0;
  layout.areas.push_back({lower, kLowerOrigin, kClassicSeparator + 1, kClassicLowerLastRow});
  layout.separators.push_back(kClassicSeparator);
  return layout;
}

StaffLayout FittedLayout(const TabDocument& doc, int top, int visible_rows) {
  StaffLayout layout;
  layout.classic = false;
  int row = 1;
  for (int t = top; t <= doc.TrackCount; ++t) {
    const int height = StaffAreaHeight(doc, t);
    if (!layout.areas.empty()) {
      // From the second area on, a separator takes this row and the area ends at row + height. Two
      // tracks of height 8 fill rows 1..8 and 10..17 with the separator on 9, so they need 17
      // rows.
      if (row + height > visible_rows) break;  // the separator row comes first
      layout.separators.push_back(row);
      ++row;
    } else if (row + height - 1 > visible_rows) {
      break;
    }
    // The ruler's distance from the origin, which must agree with the renderer's. Four strings
    // without a top text line give 2, so an area starting at row 1 has origin -1 and its first
    // string, 3, on row 2.
    const int ruler_offset = 6 - doc.Strings[t] - (doc.BlankTop[t] ? 1 : 0);
    layout.areas.push_back({t, row - ruler_offset, row, row + height - 1});
    row += height;
  }
  const int system_rows = row - 1;
  // The rows check keeps a song without tracks from counting as fully shown.
  if (top == 1 && static_cast<int>(layout.areas.size()) == doc.TrackCount && system_rows > 0) {
    layout.system_pitch = system_rows + 1;
    // The last system needs no blank row after it, hence the + 1: 17 system rows make a pitch of
    // 18, and 53 visible rows hold 54 / 18 = 3 systems.
    layout.systems = std::max(1, (visible_rows + 1) / layout.system_pitch);
  }
  return layout;
}

// The image row the cursor's row shows on in area.
int CursorRowIn(const TabDocument& doc, const StaffArea& area) {
  const int strings = doc.Strings[area.track];
  // Row 0 is the top text line, directly above the first used string. Row 7 is the bottom text
  // line, which skips the track-effect row at origin + 7.
  if (doc.CurRow == 0) return area.origin + 6 - strings;
  if (doc.CurRow == 7) return area.origin + 8;
  return area.origin + doc.CurRow;
}

}  // namespace

int StaffAreaHeight(const TabDocument& doc, int track) {
  return doc.Strings[track] + 2 + (doc.BlankTop[track] ? 1 : 0) + (doc.BlankBottom[track] ? 1 : 0);
}

StaffLayout LayOutStaffs(const TabDocument& doc, int top, int visible_rows) {
  if (visible_rows <= tab_layout::kClassicVisibleRows) return ClassicLayout(doc, top);
  return FittedLayout(doc, top, visible_rows);
}

SystemRow FindSystemRow(const StaffLayout& layout, int row) {
  if (layout.systems <= 1 || row < 1) return {0, row};
  // Rows below the last system count as its own. With a pitch of 9, row 10 is row 1 of system 1,
  // while row 9 equals the pitch and is the blank row.
  const int system = std::min((row - 1) / layout.system_pitch, layout.systems - 1);
  const int first_system_row = row - system * layout.system_pitch;
  if (first_system_row == layout.system_pitch) return {-1, 0};
  return {system, first_system_row};
}

// Pass t from 1 up: 0 would match a classic lower area that has no track.
bool TrackShown(const TabDocument& doc, int top, int visible_rows, int t) {
  for (const StaffArea& area : LayOutStaffs(doc, top, visible_rows).areas) {
    if (area.track == t) return true;
  }
  return false;
}

void KeepCursorTrackShown(TabDocument& doc, int visible_rows) {
  const int cur = doc.CurTrack;
  if (cur < doc.TopTrack) doc.TopTrack = static_cast<int16_t>(cur);
  while (doc.TopTrack < cur && !TrackShown(doc, doc.TopTrack, visible_rows, cur)) ++doc.TopTrack;
  if (visible_rows > tab_layout::kClassicVisibleRows) {
    // Areas run on from the top track without gaps, so while the last track is still shown the
    // cursor's track is too.
    while (doc.TopTrack > 1 && TrackShown(doc, doc.TopTrack - 1, visible_rows, doc.TrackCount)) {
      --doc.TopTrack;
    }
    return;
  }
  for (const StaffArea& area : LayOutStaffs(doc, doc.TopTrack, visible_rows).areas) {
    // With 18 visible rows, string 6 in the lower area falls on row 19 and is cut; as top track it
    // moves to row 8.
    if (area.track == cur && CursorRowIn(doc, area) > visible_rows) {
      doc.TopTrack = static_cast<int16_t>(cur);
    }
  }
}
