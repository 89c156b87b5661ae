// The tablature view on a headless screen: what typing and moving shows, the
// frame's indicators and scroll bars, and the guard that keeps the view's own
// scroll-bar updates from moving the cursor.
#include "document/tablature_view.h"

#include <gtest/gtest.h>

#include "document/indicator_view.h"
#include "document/model/playback_state.h"
#include "framework/scroll_bar.h"
#include "tablature_view_fixture.h"

namespace kordex_test {
namespace {

constexpr uint8_t kFretAttr = 0x1A;
constexpr uint8_t kIndicatorAttr = 0x1A;
constexpr int kIndicatorRow = 23;

TEST_F(TabScreen, FreshViewShowsTheCursorAndTheFrameReadouts) {
  EXPECT_EQ(Row(kIndicatorRow, 2, 10), " Track: 1 ");
  EXPECT_EQ(Row(kIndicatorRow, 14, 10), " Bar:   1 ");
  for (int x = 2; x < 12; ++x) EXPECT_EQ(Attr(x, kIndicatorRow), kIndicatorAttr) << x;
  EXPECT_EQ(view_->VScrollBar->minVal, 1);
  EXPECT_EQ(view_->VScrollBar->maxVal, 1);
  EXPECT_EQ(view_->HScrollBar->maxVal, ColumnLimit);
  EXPECT_EQ(view_->HScrollBar->value, 1);
  EXPECT_EQ(view_->HScrollBar->pgStep, 16);  // the window's page step survives the range update
  EXPECT_EQ(backend_.Cursor(), (platform::CursorState{kFirstColumnX, kUpperString0 + 6, true}));
  EXPECT_FALSE(doc_.Modified);
}

TEST_F(TabScreen, AnIndicatorIsPaddedOrCutToItsWidthInItsOwnColour) {
  view_->TrackIndicator->SetText("ab");
  view_->BarIndicator->SetText("Bar: 12345678");
  program_.RunUntilQueueEmpty();
  EXPECT_EQ(Row(kIndicatorRow, 2, 10), " ab       ");
  EXPECT_EQ(Row(kIndicatorRow, 14, 10), " Bar: 1234");
  for (int x = 2; x < 12; ++x) EXPECT_EQ(Attr(x, kIndicatorRow), kIndicatorAttr) << x;
}

struct FretCase {
  const char* typed;
  uint8_t glyph;
};

TEST_F(TabScreen, TypedDigitsShowOneFretGlyphOnTheString) {
  const FretCase cases[] = {{"5", 133}, {"12", 140}, {"24", 152}, {"25", 133}, {"19", 147}};
  for (const FretCase& c : cases) {
    SCOPED_TRACE(c.typed);
    doc_.InitTrack(1, 4, false);
    Keys({kb::Up, kb::Up, kb::Up});  // string 6 -> string 3
    Type(c.typed);
    EXPECT_EQ(Ch(kFirstColumnX, kUpperString0 + 3), c.glyph);
    EXPECT_EQ(Attr(kFirstColumnX, kUpperString0 + 3), kFretAttr);
    EXPECT_EQ(backend_.Cursor(), (platform::CursorState{kFirstColumnX, kUpperString0 + 3, true}));
    EXPECT_TRUE(doc_.Modified);
  }
}

TEST_F(TabScreen, ThePlayedColumnShowsItsFretsDarker) {
  Type("7");
  playback_.Playing = true;
  Redraw();
  playback_.Playing = false;
  EXPECT_EQ(Attr(kFirstColumnX, kUpperString0 + 6), 0x12);
}

TEST_F(TabScreen, AFrontEffectOpensAPositionInEveryStaff) {
  doc_.TrackCount = 2;
  doc_.InitTrack(2, 0, false);
  Type("5h");
  // Upper staff (track 1): "h", then the fret; lower staff: a gap, then the string line.
  EXPECT_EQ(Row(kUpperString0 + 6, kFirstColumnX, 3), std::string("h\x85-"));
  EXPECT_EQ(Attr(kFirstColumnX, kUpperString0 + 6), 0x1B);
  EXPECT_EQ(Row(kLowerString0 + 6, kFirstColumnX, 3), " --");
  EXPECT_EQ(backend_.Cursor().x, kFirstColumnX + 1);
}

TEST_F(TabScreen, MovingRightScrollsToKeepEightColumnsAhead) {
  for (int i = 0; i < 100; ++i) backend_.PushKey(kb::Right);
  program_.RunUntilQueueEmpty();
  EXPECT_EQ(doc_.CurColumn, 101);
  EXPECT_GT(doc_.LeftColumn, 1);
  EXPECT_EQ(view_->LastVisibleColumn - doc_.CurColumn, 8);
  const platform::CursorState cursor = backend_.Cursor();
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(view_->ColumnAtX[cursor.x], 101);  // screen x equals the staff position
}

struct MoveCase {
  const char* name;
  std::initializer_list<uint16_t> keys;
  int column;
  int track;
  const char* bar_indicator;
};

TEST_F(TabScreen, BarAndTrackKeysMoveTheCursorAndTheReadouts) {
  const MoveCase cases[] = {
      {"next bar", {kb::CtrlRight}, 17, 1, " Bar:   2 "},
      {"two bars on", {kb::CtrlRight, kb::CtrlRight}, 33, 1, " Bar:   3 "},
      {"back from a bar start", {kb::CtrlRight, kb::CtrlRight, kb::CtrlLeft}, 17, 1, " Bar:   2 "},
      {"back to the bar start",
       {kb::CtrlRight, kb::Right, kb::Right, kb::CtrlLeft},
       17,
       1,
       " Bar:   2 "},
      {"last note", {kb::CtrlEnd}, 50, 1, " Bar:   4 "},
      {"first bar", {kb::CtrlEnd, kb::CtrlHome}, 1, 1, " Bar:   1 "},
      {"next track", {kb::PgDn}, 1, 2, " Bar:   1 "},
      {"next track stops at the last", {kb::PgDn, kb::PgDn}, 1, 2, " Bar:   1 "},
      {"previous track", {kb::PgDn, kb::PgUp}, 1, 1, " Bar:   1 "},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    doc_.TrackCount = 2;
    doc_.InitTrack(2, 0, false);
    doc_.InitTrack(1, 4, false);
    doc_.CellAt(1, 50).Fret[5] = kFretBase + 3;
    Redraw();
    Keys(c.keys);
    EXPECT_EQ(doc_.CurColumn, c.column);
    EXPECT_EQ(doc_.CurTrack, c.track);
    EXPECT_EQ(view_->HScrollBar->value, c.column);
    EXPECT_EQ(view_->VScrollBar->value, c.track);
    EXPECT_EQ(view_->VScrollBar->maxVal, 2);
    EXPECT_EQ(Row(kIndicatorRow, 14, 10), c.bar_indicator);
    EXPECT_EQ(Row(kIndicatorRow, 2, 10), " Track: " + std::to_string(c.track) + " ");
  }
}

// Records which track was current each time playback was asked to stop.
std::vector<int> stopped_on_track;
void RecordStop(TabDocument& doc) {
  stopped_on_track.push_back(doc.CurTrack);
}

class TabScreenPlayback : public TabScreen {
 protected:
  TabScreenPlayback() {
    stopped_on_track.clear();
    playback_.StopAction = RecordStop;
  }
};

TEST_F(TabScreenPlayback, ChangingTrackStopsPlaybackOnTheTrackBeingLeft) {
  doc_.TrackCount = 2;
  doc_.InitTrack(2, 0, false);
  Redraw();
  Keys({kb::PgDn});
  Click(10, kUpperString0 + 2);  // back to track 1 with the mouse
  Keys({kb::Right});             // no track change, no stop
  EXPECT_EQ(stopped_on_track, (std::vector<int>{1, 2}));
  EXPECT_EQ(doc_.CurTrack, 1);
}

TEST_F(TabScreen, ClicksPickTheColumnOfAnyOfItsPositions) {
  doc_.TrackCount = 2;
  doc_.InitTrack(2, 0, false);
  doc_.CellAt(2, 5).Effect[5] = 'h';  // column 5 takes positions 7 (effect) and 8 (notes)
  Redraw();
  struct ClickCase {
    int x, y;
    int column, track, row;
  } const cases[] = {
      {kFirstColumnX + 1, kUpperString0 + 2, 2, 1, 2},  // column 2, string 2
      {7, kUpperString0 + 4, 5, 1, 4},                  // the effect position of column 5
      {8, kLowerString0 + 6, 5, 2, 6},                  // the notes of column 5, lower staff
      {9, kLowerString0 + 7, 6, 2, 6},                  // the track-effect row keeps the row
      {1, kUpperString0 + 3, 6, 1, 6},                  // note names: only the track changes
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    Click(c.x, c.y);
    EXPECT_EQ(doc_.CurColumn, c.column);
    EXPECT_EQ(doc_.CurTrack, c.track);
    EXPECT_EQ(doc_.CurRow, c.row);
  }
  EXPECT_EQ(backend_.Cursor(), (platform::CursorState{9, kUpperString0 + 6, true}));  // column 6
}

TEST_F(TabScreen, AClickBelowTheOnlyTrackChangesNothing) {
  Keys({kb::Right, kb::Up});
  Click(10, kLowerString0 + 3);
  EXPECT_EQ(doc_.CurColumn, 2);
  EXPECT_EQ(doc_.CurTrack, 1);
  EXPECT_EQ(doc_.CurRow, 5);
}

TEST_F(TabScreen, TheScrollBarsMoveTheCursor) {
  doc_.TrackCount = 2;
  doc_.InitTrack(2, 0, false);
  Redraw();
  Click(77, kIndicatorRow);  // right arrow of the horizontal bar
  EXPECT_EQ(doc_.CurColumn, 2);
  Click(79, 22);  // down arrow of the vertical bar
  EXPECT_EQ(doc_.CurTrack, 2);
  EXPECT_EQ(Row(kIndicatorRow, 14, 10), " Bar:   1 ");
  EXPECT_EQ(Row(kIndicatorRow, 2, 10), " Track: 2 ");
}

TEST_F(TabScreen, TheViewsOwnScrollBarUpdatesDoNotMoveTheCursor) {
  // Three tracks, cursor on track 3; then the last track goes away and the
  // cursor returns to track 1. Shrinking the bar's range pulls its value from
  // 3 to 2 while the view draws; that change must not select track 2.
  doc_.TrackCount = 3;
  doc_.InitTrack(2, 0, false);
  doc_.InitTrack(3, 0, false);
  Redraw();
  Keys({kb::PgDn, kb::PgDn});
  ASSERT_EQ(view_->VScrollBar->value, 3);
  doc_.TrackCount = 2;
  doc_.InitTrack(3, 0, false);
  Redraw();
  EXPECT_EQ(doc_.CurTrack, 1);
  EXPECT_EQ(view_->VScrollBar->value, 1);
  EXPECT_EQ(view_->VScrollBar->maxVal, 2);
  EXPECT_FALSE(view_->Drawing);
}

TEST_F(TabScreen, ACursorColumnPushedOffTheEdgeLeavesTheTextCursorWhereItWas) {
  for (int c = 1; c <= 40; ++c) doc_.CellAt(1, c).Effect[5] = '(';  // three positions each
  Redraw();
  const platform::CursorState before = backend_.Cursor();
  doc_.CurColumn = 30;
  Redraw();
  EXPECT_EQ(backend_.Cursor(), before);
  Keys({kb::Right});  // scrolls the cursor back into view
  EXPECT_EQ(view_->ColumnAtX[backend_.Cursor().x], 31);
}

}  // namespace
}  // namespace kordex_test
