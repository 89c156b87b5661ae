// Key moves of the cursor: columns with their scrolling, strings and text
// lines, bars, first and last note, tracks.
#include "document/cursor_moves.h"
#include "document/model/tab_document.h"

#include <gtest/gtest.h>

#include <vector>

namespace kordex_test {
namespace {

// Track 1 comes from InitFreshDocument, so the loop starts at 2. TrackCount is raised before each
// InitTrack call, so the new track is already within the count when it is set up.
TabDocument FreshDocument(int tracks = 1) {
  TabDocument doc;
  InitFreshDocument(doc);
  for (int t = 2; t <= tracks; ++t) {
    doc.TrackCount = static_cast<int16_t>(t);
    doc.InitTrack(t, 0, false);
  }
  return doc;
}

// A drawing of a fresh document from column 1 ends at column 73.
constexpr uint16_t kFreshLastVisible = 73;

// The consumed field is the value the move returns, not whether the cursor moved: Right at column
// 4000 stays put and still expects true, while Left at column 1 expects false.
struct ColumnCase {
  const char* name;
  bool (*move)(TabDocument&, ViewDrawState&);
  int cur_column;
  int left_column;
  bool consumed;
  int want_column;
  int want_left;
  int want_last_visible;
};

// These wrappers give all moves one signature so that they fit the table. The moves that take no
// draw state cannot change LastVisibleColumn, so their rows expect the 73 that was set beforehand.
bool Left(TabDocument& doc, ViewDrawState&) {
  return MoveColumnLeft(doc);
}
bool Right(TabDocument& doc, ViewDrawState& state) {
  return MoveColumnRight(doc, state);
}
bool PrevBar(TabDocument& doc, ViewDrawState&) {
  return MovePrevBar(doc);
}
bool NextBar(TabDocument& doc, ViewDrawState& state) {
  return MoveNextBar(doc, state);
}
bool FirstBar(TabDocument& doc, ViewDrawState&) {
  return MoveFirstBar(doc);
}

TEST(CursorMovesTest, ColumnAndBarMovesOnAFreshDocument) {
  // Bars here are 16 columns long and start at 1, 17, 65, 81 and so on. Right to column 66 needs
  // 66 + 8 = 74 visible, one more than 73, so the view scrolls by one. Ctrl+Right to 65 needs
  // exactly 73 and does not scroll. From 66 to 81 it scrolls by the distance the cursor moved, 15,
  // which makes LeftColumn 16 and leaves LastVisibleColumn as it was.
  const ColumnCase cases[] = {
      {"Left at column 1", Left, 1, 1, false, 1, 1, 73},
      {"Left follows with LeftColumn", Left, 10, 10, true, 9, 9, 73},
      {"Left inside the view", Left, 10, 1, true, 9, 1, 73},
      {"Right inside the view", Right, 10, 1, true, 11, 1, 73},
      {"Right keeps eight columns free", Right, 65, 1, true, 66, 2, 74},
      {"Right at the last column", Right, 4000, 3950, true, 4000, 3950, 73},
      {"Ctrl+Left mid-bar", PrevBar, 20, 1, true, 17, 1, 73},
      {"Ctrl+Left at a bar start", PrevBar, 17, 1, true, 1, 1, 73},
      {"Ctrl+Left scrolls left", PrevBar, 20, 18, true, 17, 17, 73},
      {"Ctrl+Left at column 1", PrevBar, 1, 1, false, 1, 1, 73},
      {"Ctrl+Right from column 1", NextBar, 1, 1, true, 17, 1, 73},
      {"Ctrl+Right on a bar line column", NextBar, 16, 1, true, 17, 1, 73},
      {"Ctrl+Right landing at the margin", NextBar, 60, 1, true, 65, 1, 73},
      {"Ctrl+Right beyond the margin scrolls", NextBar, 66, 1, true, 81, 16, 73},
      {"Ctrl+Right at the last column", NextBar, 4000, 3950, false, 4000, 3950, 73},
      {"Ctrl+Home", FirstBar, 500, 480, true, 1, 1, 73},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.name);
    TabDocument doc = FreshDocument();
    ViewDrawState state;
    // Nothing is drawn in this test, so the right edge that the moves compare with has to be set
    // by hand.
    state.LastVisibleColumn = kFreshLastVisible;
    doc.CurColumn = static_cast<int16_t>(c.cur_column);
    doc.LeftColumn = static_cast<int16_t>(c.left_column);
    EXPECT_EQ(c.move(doc, state), c.consumed);
    EXPECT_EQ(doc.CurColumn, c.want_column);
    EXPECT_EQ(doc.LeftColumn, c.want_left);
    EXPECT_EQ(state.LastVisibleColumn, c.want_last_visible);
  }
}

TEST(CursorMovesTest, CtrlRightWithNoBarEndAheadGoesToTheLastColumn) {
  TabDocument doc = FreshDocument();
  // Clearing the flags removes every bar end, so the search runs through to the limit. The view
  // again shifts by the cursor's own distance: with a limit of 4000, LeftColumn becomes 1 + 4000 -
  // 5 = 3996.
  doc.ColumnFlags.fill(0);
  ViewDrawState state;
  state.LastVisibleColumn = kFreshLastVisible;
  doc.CurColumn = 5;
  EXPECT_TRUE(MoveNextBar(doc, state));
  EXPECT_EQ(doc.CurColumn, ColumnLimit);
  EXPECT_EQ(doc.LeftColumn, 1 + ColumnLimit - 5);
}

TEST(CursorMovesTest, CtrlEndGoesToTheLastUsedColumnOfTheCurrentTrack) {
  TabDocument doc = FreshDocument(2);
  ViewDrawState state;
  state.LastVisibleColumn = kFreshLastVisible;

  doc.CurColumn = 30;
  EXPECT_TRUE(MoveLastNote(doc, state));  // empty track
  EXPECT_EQ(doc.CurColumn, 1);
  EXPECT_EQ(doc.LeftColumn, 1);

  doc.CellAt(2, 300).Fret[0] = kFretBase + 1;  // another track's note does not count
  // A character in the top text line is enough to make a column count as used; no fret is needed.
  doc.CellAt(1, 100).TopLineChar = 'a';
  EXPECT_TRUE(MoveLastNote(doc, state));
  EXPECT_EQ(doc.CurColumn, 100);
  EXPECT_EQ(doc.LeftColumn, 36);  // scrolled so that 100 is eight columns from the edge
  // Column 100 needs 108 visible, 35 more than 73, so LeftColumn goes from 1 to 36 and
  // LastVisibleColumn rises by the same 35 without a new drawing.
  EXPECT_EQ(state.LastVisibleColumn, 108);

  // Now the target lies left of the view, so LeftColumn lands on the target column itself.
  doc.LeftColumn = 200;
  doc.CurColumn = 210;
  EXPECT_TRUE(MoveLastNote(doc, state));
  EXPECT_EQ(doc.CurColumn, 100);
  EXPECT_EQ(doc.LeftColumn, 100);
}

// Row 0 is the top text line, rows 1 to 6 are strings and row 7 is the bottom text line. A track
// with fewer strings uses the lower rows: 4 strings take rows 3 to 6, 5 strings take rows 2 to 6.
struct RowCase {
  const char* name;
  int strings;
  bool blank_top;
  bool blank_bottom;
  bool up;
  int from_row;
  int want_row;
};

TEST(CursorMovesTest, RowMovesStayOnTheTracksRows) {
  // Moves must skip rows the track lacks. With 4 strings and a top line, Up from row 3 goes
  // straight to 0 and Down from 0 straight back to 3; without the text line the cursor stays on
  // row 3.
  const RowCase cases[] = {
      {"4 strings: Up on string 3 stays", 4, false, false, true, 3, 3},
      {"4 strings: Down on string 6 stays", 4, false, false, false, 6, 6},
      {"4 strings: Up on string 5", 4, false, false, true, 5, 4},
      {"4 strings, top line: Up on string 3", 4, true, false, true, 3, 0},
      {"4 strings, top line: Down from row 0", 4, true, false, false, 0, 3},
      {"4 strings, top line: Up on row 0 stays", 4, true, false, true, 0, 0},
      {"6 strings: Up on string 1 stays", 6, false, false, true, 1, 1},
      {"6 strings, top line: Up on string 1", 6, true, false, true, 1, 0},
      {"6 strings, top line: Down from row 0", 6, true, false, false, 0, 1},
      {"6 strings, bottom line: Down on string 6", 6, false, true, false, 6, 7},
      {"6 strings, bottom line: Down on row 7 stays", 6, false, true, false, 7, 7},
      {"6 strings, bottom line: Up from row 7", 6, false, true, true, 7, 6},
      {"5 strings: Down on string 2", 5, false, false, false, 2, 3},
      {"5 strings, both lines: Up on string 2", 5, true, true, true, 2, 0},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    TabDocument doc = FreshDocument();
    doc.Strings[1] = static_cast<uint8_t>(c.strings);
    doc.BlankTop[1] = c.blank_top;
    doc.BlankBottom[1] = c.blank_bottom;
    doc.CurRow = static_cast<int16_t>(c.from_row);
    // Both moves return true even where the cursor has nowhere to go.
    EXPECT_TRUE(c.up ? MoveRowUp(doc) : MoveRowDown(doc));
    EXPECT_EQ(doc.CurRow, c.want_row);
  }
}

// The top track is the one drawn in the upper area, with the next track below it, so the current
// track is expected to be either the top track or the one after it.
struct TrackCase {
  const char* name;
  int tracks;
  bool down;
  int cur_track;
  int top_track;
  int want_track;
  int want_top;
};

TEST(CursorMovesTest, TrackMovesStopPlaybackOnTheOldTrackFirst) {
  // PgDn from track 2 to 3 with track 1 on top would leave the two visible tracks, so the top
  // becomes 2. PgUp from 3 to 2 needs no scroll, as 2 is already on top; the next PgUp, to 1,
  // does.
  const TrackCase cases[] = {
      {"2 tracks: PgDn into the lower area", 2, true, 1, 1, 2, 1},
      {"3 tracks: second PgDn scrolls", 3, true, 2, 1, 3, 2},
      {"PgDn on the last track", 2, true, 2, 1, 2, 1},
      {"3 tracks: PgUp into the upper area", 3, false, 3, 2, 2, 2},
      {"3 tracks: PgUp scrolls back", 3, false, 2, 2, 1, 1},
      {"PgUp on track 1", 2, false, 1, 1, 1, 1},
  };
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.name);
    TabDocument doc = FreshDocument(c.tracks);
    doc.CurTrack = static_cast<int16_t>(c.cur_track);
    doc.TopTrack = static_cast<int16_t>(c.top_track);
    doc.CurRow = 3;
    doc.CurColumn = 40;
    std::vector<int> stopped_on;
    // The callback records the current track at the moment it is called, so finding the old number
    // proves that playback stops before CurTrack changes. It is expected exactly once per move,
    // even on the first or last track, where the track stays the same.
    auto stop = [&] { stopped_on.push_back(doc.CurTrack); };
    EXPECT_TRUE(c.down ? MoveNextTrack(doc, stop) : MovePrevTrack(doc, stop));
    EXPECT_EQ(stopped_on, std::vector<int>{c.cur_track});
    EXPECT_EQ(doc.CurTrack, c.want_track);
    EXPECT_EQ(doc.TopTrack, c.want_top);
    // The row goes from 3 to the bottom string in every case, including those where the track does
    // not change.
    EXPECT_EQ(doc.CurRow, 6);
    EXPECT_EQ(doc.CurColumn, 40);  // all tracks share the column grid
  }
}

}  // namespace
}  // namespace kordex_test
