// Drawing the song as tablature: a staff per shown track (two on the view of
// an 80 x 25 screen, staff_layout.h) into the view's private screen image,
// plus the texts and values the window frame shows.
// Nothing here touches the screen; the view copies the image out afterwards.
#pragma once

#include <string>

#include "document/model/tab_cell.h"
#include "document/tab_draw_image.h"
#include "document/tab_draw_state.h"

struct TabDocument;

namespace tab_layout {
constexpr int kNoteNamePos = 1;  // note names at positions 1 and 2, columns from 3 on
}  // namespace tab_layout

// Redraws the whole picture of doc into image, as wide and as high as the
// image's visible part: the staff areas of staff_layout.h from TopTrack on. While playing, the
// cursor column's frets use the darker "played" colours. Records LastVisibleColumn, ColumnAtX and
// the text cursor in state; reads no state of its own.
void DrawTablature(const TabDocument& doc, bool playing, TabImage& image, ViewDrawState& state);

// What the window frame needs after a drawing, decided by comparing the
// document with the values last handed over.
struct FrameUpdates {
  bool TrackRangeChanged = false;   // vertical scroll bar range becomes 1..TrackCount
  bool TrackChanged = false;        // track indicator text, vertical value CurTrack
  bool ColumnRangeChanged = false;  // horizontal scroll bar range becomes 1..ColumnLimit
  bool ColumnChanged = false;       // bar indicator text, horizontal value CurColumn
};

// Compares doc with the values remembered in state, remembers the new ones and
// says which of the frame's indicators and scroll bars must be set.
FrameUpdates TakeFrameUpdates(const TabDocument& doc, ViewDrawState& state);

// "Track: " and the track number without padding, e.g. "Track: 2".
std::string TrackIndicatorText(int track);

// "Bar: " and the bar number right-aligned in 3 characters ("Bar:   1",
// "Bar: 251"); wider numbers are written whole.
std::string BarIndicatorText(int bar_number);

// The bar indicator text for the cursor column of doc.
std::string BarIndicatorText(const TabDocument& doc);
