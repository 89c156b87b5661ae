// Placing the cursor with the mouse on the drawn staffs, and the cursor moves
// the window makes when the user operates a scroll bar.
#include <gtest/gtest.h>

#include <vector>

#include "document/cursor_moves.h"
#include "document/model/tab_document.h"
#include "document/tab_renderer.h"

namespace kordex_test {
namespace {

class CursorMouseTest : public ::testing::Test {
 protected:
  CursorMouseTest() { InitFreshDocument(doc); }

  void AddTrack() {
    doc.TrackCount = static_cast<int16_t>(doc.TrackCount + 1);
    doc.InitTrack(doc.TrackCount, 0, false);
  }

  void Draw() { DrawTablature(doc, false, image, state); }

  bool Click(int x, int y) {
    return PlaceCursorAtClick(doc, state, x, y, [&] { stopped_on.push_back(doc.CurTrack); });
  }

  TabDocument doc;
  TabImage image;
  ViewDrawState state;
  std::vector<int> stopped_on;
};

TEST_F(CursorMouseTest, ClickOnAStringSelectsColumnAndString) {
  Draw();
  EXPECT_TRUE(Click(/*x=*/5, /*y=*/4));  // position 6 shows column 4; view row 4 is string 3
  EXPECT_EQ(doc.CurColumn, 4);
  EXPECT_EQ(doc.CurRow, 3);
  EXPECT_TRUE(stopped_on.empty());
}

TEST_F(CursorMouseTest, ClickInTheLowerAreaWithOneTrackIsIgnored) {
  doc.CurColumn = 7;
  doc.CurRow = 2;
  Draw();
  EXPECT_FALSE(Click(5, 14));
  EXPECT_EQ(doc.CurTrack, 1);
  EXPECT_EQ(doc.CurColumn, 7);
  EXPECT_EQ(doc.CurRow, 2);
}

TEST_F(CursorMouseTest, ClickInTheLowerAreaMovesToTheSecondTrack) {
  AddTrack();
  Draw();
  EXPECT_TRUE(Click(10, 15));  // view row 15 is string 3 of the lower staff
  EXPECT_EQ(doc.CurTrack, 2);
  EXPECT_EQ(doc.CurColumn, 9);
  EXPECT_EQ(doc.CurRow, 3);
  EXPECT_EQ(stopped_on, std::vector<int>{1});  // playback stops while track 1 is current
}

TEST_F(CursorMouseTest, ClickOnAnEffectPositionSelectsItsColumn) {
  AddTrack();
  doc.CellAt(2, 10).Effect[2] = 'h';
  Draw();
  ASSERT_EQ(state.ColumnAtX[12], 10);
  EXPECT_TRUE(Click(11, 3));  // the blank extra position on track 1's string 2
  EXPECT_EQ(doc.CurColumn, 10);
  EXPECT_EQ(doc.CurRow, 2);
  EXPECT_TRUE(Click(19, 4));  // the bar line after column 16, at position 20
  EXPECT_EQ(doc.CurColumn, 16);
}

TEST_F(CursorMouseTest, ClickBelowTheBottomStringLeavesTheRow) {
  Draw();
  doc.CurRow = 4;
  EXPECT_TRUE(Click(7, 8));  // the track-effect row
  EXPECT_EQ(doc.CurColumn, 6);
  EXPECT_EQ(doc.CurRow, 4);
  EXPECT_TRUE(Click(8, 1));  // the ruler above string 1
  EXPECT_EQ(doc.CurColumn, 7);
  EXPECT_EQ(doc.CurRow, 4);
}

TEST_F(CursorMouseTest, ClickNearTextLinesPutsTheCursorOnThem) {
  doc.BlankTop[1] = true;
  doc.BlankBottom[1] = true;
  Draw();
  EXPECT_TRUE(Click(4, 0));  // the ruler, above the top text line
  EXPECT_EQ(doc.CurRow, 0);
  EXPECT_TRUE(Click(4, 6));
  EXPECT_EQ(doc.CurRow, 5);
  EXPECT_TRUE(Click(4, 8));  // the track-effect row
  EXPECT_EQ(doc.CurRow, 7);
  EXPECT_TRUE(Click(4, 5));
  EXPECT_TRUE(Click(4, 9));  // the bottom text line itself
  EXPECT_EQ(doc.CurRow, 7);
}

TEST_F(CursorMouseTest, ClicksThatPickNoColumn) {
  AddTrack();
  doc.LeftColumn = 3990;
  doc.CurColumn = 3995;
  doc.CurRow = 5;
  Draw();
  EXPECT_TRUE(Click(1, 4));   // the note names
  EXPECT_TRUE(Click(60, 4));  // past the last column
  EXPECT_TRUE(Click(5, 10));  // the separator row
  EXPECT_TRUE(Click(5, 23));  // below the lower staff area
  EXPECT_EQ(doc.CurColumn, 3995);
  EXPECT_EQ(doc.CurRow, 5);
  EXPECT_EQ(doc.CurTrack, 1);

  EXPECT_TRUE(Click(0, 15));  // the note names of track 2: only the track changes
  EXPECT_EQ(doc.CurTrack, 2);
  EXPECT_EQ(doc.CurColumn, 3995);
  EXPECT_EQ(stopped_on, std::vector<int>{1});
}

// A row the new track does not have would let keys write into hidden cell
// bytes; the cursor falls back to the bottom string instead.
TEST_F(CursorMouseTest, ChangingTrackNeverLeavesTheCursorOnAMissingString) {
  AddTrack();
  doc.Strings[2] = 4;
  doc.CurRow = 1;
  Draw();
  EXPECT_TRUE(Click(0, 15));  // note names of track 2: the track changes, the row may not stay
  EXPECT_EQ(doc.CurTrack, 2);
  EXPECT_EQ(doc.CurRow, 6);

  doc.CurTrack = 1;
  doc.CurRow = 2;
  EXPECT_TRUE(ApplyTrackScrollValue(doc, 2, nullptr));
  EXPECT_EQ(doc.CurRow, 6);

  doc.CurTrack = 1;
  doc.CurRow = 4;  // string 4 exists on both tracks and stays
  EXPECT_TRUE(ApplyTrackScrollValue(doc, 2, nullptr));
  EXPECT_EQ(doc.CurRow, 4);
}

TEST_F(CursorMouseTest, VerticalScrollValueChangesTrack) {
  AddTrack();
  AddTrack();
  auto stop = [&] { stopped_on.push_back(doc.CurTrack); };
  EXPECT_FALSE(ApplyTrackScrollValue(doc, 0, stop));
  EXPECT_FALSE(ApplyTrackScrollValue(doc, 1, stop));
  EXPECT_TRUE(stopped_on.empty());

  EXPECT_TRUE(ApplyTrackScrollValue(doc, 3, stop));
  EXPECT_EQ(doc.CurTrack, 3);
  EXPECT_EQ(doc.TopTrack, 2);
  EXPECT_TRUE(ApplyTrackScrollValue(doc, 2, stop));
  EXPECT_EQ(doc.TopTrack, 2);
  EXPECT_TRUE(ApplyTrackScrollValue(doc, 1, stop));
  EXPECT_EQ(doc.CurTrack, 1);
  EXPECT_EQ(doc.TopTrack, 1);
  EXPECT_EQ(stopped_on, (std::vector<int>{1, 3, 2}));
}

TEST_F(CursorMouseTest, HorizontalScrollValueMovesTheCursor) {
  Draw();
  EXPECT_FALSE(ApplyColumnScrollValue(doc, state, 0));
  EXPECT_FALSE(ApplyColumnScrollValue(doc, state, 1));

  EXPECT_TRUE(ApplyColumnScrollValue(doc, state, 500));
  EXPECT_EQ(doc.CurColumn, 500);
  EXPECT_EQ(doc.LeftColumn, 1 + 500 - 65);
  EXPECT_EQ(state.LastVisibleColumn, 508);

  EXPECT_TRUE(ApplyColumnScrollValue(doc, state, 470));  // still in view: no scroll
  EXPECT_EQ(doc.LeftColumn, 436);

  EXPECT_TRUE(ApplyColumnScrollValue(doc, state, 20));
  EXPECT_EQ(doc.CurColumn, 20);
  EXPECT_EQ(doc.LeftColumn, 20);
}

}  // namespace
}  // namespace kordex_test
