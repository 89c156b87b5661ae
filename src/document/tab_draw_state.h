// What the last drawing of the tablature view found out about the layout: how
// far the columns reached, which column each screen position shows and where
// the text cursor went. Scrolling and mouse placement read it back, and the
// view remembers what it last handed to its indicators and scroll bars.
#pragma once

#include <cstdint>
#include <vector>

struct ViewDrawState {
  // ColumnAtX covers positions 1..85 at 80 x 25; a drawing sizes it to the
  // view's width and seven positions more.
  static constexpr int kColumnPositions = 85;

  // The view's height in rows, which decides its staff areas
  // (staff_layout.h); the view sets it before it draws.
  int VisibleRows = 21;

  // The last column drawn; beyond ColumnLimit when the grid ends with room to
  // spare. The scroll rules move it along with LeftColumn between drawings.
  uint16_t LastVisibleColumn = 0;

  // ColumnAtX[x]: the column shown at position x (1..85 at 80 x 25) of a
  // staff, 0 where no column is shown. Slot 0 is unused. On a page of
  // systems, system i's positions follow at ColumnAtX[i * ColumnAtXStride + x].
  std::vector<uint16_t> ColumnAtX = std::vector<uint16_t>(kColumnPositions + 1);
  int ColumnAtXStride = kColumnPositions + 1;

  // The first column of the page of systems last drawn; 0 when the view
  // showed one system. The page moves from here by whole systems.
  int PageFirstColumn = 0;
  // The last column the page of systems last drawn showed (0 for one system).
  int PageLastColumn = 0;

  // Text cursor in image coordinates (row 1..25, position 1..80), the view's
  // cursor being (CursorPos - 1, CursorRow - 1). CursorPlaced tells whether
  // the last drawing placed it; when it did not, the cursor stays where an
  // earlier drawing put it.
  bool CursorPlaced = false;
  int CursorRow = 1;
  int CursorPos = 1;

  // The values last handed to the scroll bars and indicators, so that they are
  // only touched when something changed (0 = never handed over).
  int DrawnTrackCount = 0;
  int DrawnTrack = 0;
  int DrawnColumnLimit = 0;
  int DrawnColumn = 0;
};
