// Moving the cursor through the tablature: columns, strings and text lines,
// bars, tracks, mouse clicks and scroll-bar values, with the scrolling that
// keeps the cursor in view. Each move works on the document and on what the
// last drawing recorded; none of them draws.
#pragma once

#include <functional>

#include "document/model/tab_cell.h"
#include "document/staff_layout.h"
#include "document/tab_draw_state.h"

struct TabDocument;

// Called before the current track changes, while CurTrack still names the old
// track, so that playback stops and silences the track being left.
using StopPlaybackRequest = std::function<void()>;

// Scrolls right until the cursor is at least eight columns away from the last
// drawn column (LeftColumn and LastVisibleColumn move together).
void ScrollCursorIntoView(TabDocument& doc, ViewDrawState& state);

// Left: one column left, LeftColumn following; false (not consumed) at column 1.
bool MoveColumnLeft(TabDocument& doc);

// Right: one column right and scroll; at ColumnLimit consumed without change.
bool MoveColumnRight(TabDocument& doc, ViewDrawState& state);

// Up: to the string above, or to the top text line from the top string when
// the track has one; always consumed.
bool MoveRowUp(TabDocument& doc);

// Down: to the string below, or to the bottom text line from string 6 when the
// track has one; from the top text line to the top string; always consumed.
bool MoveRowDown(TabDocument& doc);

// Ctrl+Left: to the start of the bar, or of the previous bar when already
// there; false at column 1.
bool MovePrevBar(TabDocument& doc);

// Ctrl+Right: to the start of the next bar; false at ColumnLimit.
bool MoveNextBar(TabDocument& doc, const ViewDrawState& state);

// Ctrl+Home: column 1, scrolled fully left; always consumed.
bool MoveFirstBar(TabDocument& doc);

// Ctrl+End: the last used column of the current track; always consumed.
bool MoveLastNote(TabDocument& doc, ViewDrawState& state);

// PgUp: the previous track (not below 1), cursor on string 6; stops playback
// first; always consumed. The staffs scroll only when the track is not shown
// in the view of visible_rows.
bool MovePrevTrack(TabDocument& doc, const StopPlaybackRequest& stop_playback,
                   int visible_rows = tab_layout::kClassicVisibleRows);

// PgDn: the next track (not above TrackCount), cursor on string 6; stops
// playback first; always consumed.
bool MoveNextTrack(TabDocument& doc, const StopPlaybackRequest& stop_playback,
                   int visible_rows = tab_layout::kClassicVisibleRows);

// A mouse press at (x, y) in view coordinates counted from 0: picks the staff
// area's track (the areas of a view state.VisibleRows high) and, through
// ColumnAtX, the column and row. Returns false only for a click on the
// classic lower area while it shows no track (then nothing changes).
// When the track changes, stop_playback runs with the old track current.
bool PlaceCursorAtClick(TabDocument& doc, const ViewDrawState& state, int x, int y,
                        const StopPlaybackRequest& stop_playback);

// The vertical scroll bar was set to track v by the user. Ignored (false) when
// v is 0 or already the current track; otherwise stops playback on the old
// track and makes v current, scrolling the staffs to show it.
bool ApplyTrackScrollValue(TabDocument& doc, int v, const StopPlaybackRequest& stop_playback,
                           int visible_rows = tab_layout::kClassicVisibleRows);

// The horizontal scroll bar was set to column h by the user. Ignored (false)
// when h is 0 or already the cursor column; otherwise moves the cursor there,
// scrolling left or right as needed. Playback keeps running.
bool ApplyColumnScrollValue(TabDocument& doc, ViewDrawState& state, int h);
