// Where the staff areas of the tablature view stand. A view of the classic
// height (21 rows, or fewer) has two areas of ten rows with a separator line
// between them, whatever the tracks: track TopTrack from row 1 (origin 2),
// track TopTrack + 1 from row 12 (origin 13), the separator on row 11. A
// taller view shows as many tracks as it holds, from TopTrack on, each in an
// area as tall as the track needs (its ruler, its text lines, its strings
// and its track-effect row), with a separator line between two areas.
//
// Rows are image rows counted from 1 (view row y is image row y + 1). The
// origin R of an area is the row its string 0 would have: string s is on row
// R + s, the track-effect row R + 7, the bottom text line R + 8.
#pragma once

#include <vector>

#include "document/model/tab_document.h"

namespace tab_layout {
constexpr int kClassicVisibleRows = 21;  // the view of an 80 x 25 screen
}  // namespace tab_layout

struct StaffArea {
  int track = 0;      // 0: the classic lower area while it has no track
  int origin = 0;     // row R
  int first_row = 0;  // the rows a click selects this area by
  int last_row = 0;
};

// The areas and separators are those of the first system. When every track
// has an area and rows remain for the tracks once more, the view shows
// further systems below (page_systems.h), each system_pitch rows below the
// one above: its rows and one blank row.
struct StaffLayout {
  std::vector<StaffArea> areas;
  std::vector<int> separators;  // rows of the separator lines
  bool classic = true;
  int systems = 1;
  int system_pitch = 0;
};

// The rows track t needs: ruler, top text line, strings, track-effect row,
// bottom text line.
int StaffAreaHeight(const TabDocument& doc, int track);

// The areas of a view visible_rows high, the first showing track top.
StaffLayout LayOutStaffs(const TabDocument& doc, int top, int visible_rows);

// Which system image row row lies in, and the row of the first system it
// stands for; -1 on the blank row between two systems.
struct SystemRow {
  int system = 0;
  int row = 0;
};
SystemRow FindSystemRow(const StaffLayout& layout, int row);

// Whether track t has an area when track top is in the first.
bool TrackShown(const TabDocument& doc, int top, int visible_rows, int t);

// Keeps the cursor's track and row shown: TopTrack moves up to a track above
// the first area, down until the cursor's track has an area, and, on a view
// lower than the classic one, to the cursor's track when the cursor's row is
// cut at the view's bottom. On a taller view TopTrack comes back up as far
// as the tracks below still fit.
void KeepCursorTrackShown(TabDocument& doc, int visible_rows);
