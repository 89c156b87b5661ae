// Column flags at the cursor and the column-moving operations.
#include "document/model/bar_editing.h"
#include "document/model/tab_document.h"

#include <gtest/gtest.h>

namespace kordex_test {
namespace {

// Tests the operations that toggle column flags and that open or close columns, on a document of
// three tracks. The fixture starts from a fresh document, creates tracks 2 and 3 and then raises
// TrackCount. The tests plant frets with Mark, set the cursor, call an operation and follow where
// frets and flags end up. The flags are one row shared by the tracks, so the all-track operations
// move them while the shifts of a single track leave them alone. Expected flags rest on the bar
// lines a fresh document has at columns 16, 32, 3984 and 4000.
class BarEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFreshDocument(doc);
    for (int t = 2; t <= 3; ++t) doc.InitTrack(t, 0, false);
    doc.TrackCount = 3;
  }
  // Marks column c of track t with a fret so that moves can be followed.
  void Mark(int t, int c, uint8_t fret) { doc.CellAt(t, c).Fret[5] = fret; }
  uint8_t MarkAt(int t, int c) { return doc.CellAt(t, c).Fret[5]; }
  TabDocument doc;
};

TEST_F(BarEditing, ToggleTable) {
  struct Case {
    uint8_t before;
    uint8_t key_kind;
    uint8_t after;
  };
  // A key of the kind already there clears the flag, and a key of another kind overwrites it. A
  // repeat sign loses its count together with its kind: 50 turns into plain cfBarLine, with
  // nothing left in the high four bits.
  const Case cases[] = {
      {cfNone, cfBarLine, cfBarLine},
      {cfBarLine, cfBarLine, cfNone},
      {cfStaffBreak, cfBarLine, cfBarLine},
      {50, cfBarLine, cfBarLine},
      {cfNone, cfRepeatStart, cfRepeatStart},
      {cfRepeatStart, cfRepeatStart, cfNone},
      {cfBarLine, cfRepeatStart, cfRepeatStart},
      {cfNone, cfStaffBreak, cfStaffBreak},
      {cfStaffBreak, cfStaffBreak, cfNone},
      {7 * 16 + cfRepeat, cfStaffBreak, cfStaffBreak},
  };
  doc.CurColumn = 5;
  for (const Case& c : cases) {
    doc.ColumnFlags[5] = c.before;
    // Reset for each row, or the first toggle would satisfy the check for the rows after it.
    doc.Modified = false;
    ToggleColumnFlag(doc, c.key_kind);
    EXPECT_EQ(doc.ColumnFlags[5], c.after)
        << "before " << int(c.before) << " key kind " << int(c.key_kind);
    EXPECT_TRUE(doc.Modified);
  }
}

TEST_F(BarEditing, RepeatSignIsSetWithItsCountAndRemovedWithoutAsking) {
  // Column 16 already holds a bar line, so the refused removal has a flag that it must leave
  // untouched.
  doc.CurColumn = 16;
  EXPECT_FALSE(RemoveRepeatSign(doc)) << "a bar line is no repeat sign: the view asks";
  EXPECT_EQ(doc.ColumnFlags[16], cfBarLine);
  EXPECT_FALSE(doc.Modified);
  // The count goes into the high four bits and the kind into the low ones: 3 * 16 + 2 = 50.
  SetRepeatSign(doc, 3);
  EXPECT_EQ(doc.ColumnFlags[16], 50);
  EXPECT_TRUE(doc.Modified);
  doc.Modified = false;
  EXPECT_TRUE(RemoveRepeatSign(doc));
  EXPECT_EQ(doc.ColumnFlags[16], 0);
  EXPECT_TRUE(doc.Modified);
  // 15 is the largest count four bits can hold: 15 * 16 + 2 = 0xF2.
  SetRepeatSign(doc, 15);
  EXPECT_EQ(doc.ColumnFlags[16], 0xF2);
}

TEST_F(BarEditing, InsertSpaceAtColumnOneMovesEveryTrackAndFlag) {
  for (int t = 1; t <= 3; ++t) {
    // Each track gets its own value, 131 to 133, so a cell that landed on the wrong track would
    // show. The 99 in the last column has nowhere to go and must vanish.
    Mark(t, 1, static_cast<uint8_t>(130 + t));
    Mark(t, ColumnLimit, 99);
  }
  // A text character and a track effect in the same cell show that whole cells move, not just
  // frets.
  doc.CellAt(2, 1).TopLineChar = 'a';
  doc.CellAt(2, 1).TrackEffect = 'T';
  doc.CellAt(2, 1).TrackEffectValue = 90;
  doc.ColumnFlags[1] = cfRepeatStart;
  doc.CurColumn = 1;
  InsertSpaceAllTracks(doc);
  EXPECT_TRUE(doc.Modified);
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(MarkAt(t, 1), 0) << "track " << t;
    EXPECT_EQ(MarkAt(t, 2), 130 + t) << "track " << t;
    EXPECT_EQ(MarkAt(t, ColumnLimit), 0) << "column 4,000 fell off, track " << t;
  }
  EXPECT_EQ(doc.CellAt(2, 2).TopLineChar, 'a');
  EXPECT_EQ(doc.CellAt(2, 2).TrackEffectValue, 90);
  EXPECT_EQ(doc.ColumnFlags[1], 0);
  EXPECT_EQ(doc.ColumnFlags[2], cfRepeatStart);
  // Column 16 takes over the empty flag of 15, and 17 the bar line of 16.
  EXPECT_EQ(doc.ColumnFlags[16], 0);
  EXPECT_EQ(doc.ColumnFlags[17], cfBarLine);
  EXPECT_EQ(doc.ColumnFlags[ColumnLimit], 0) << "the bar line at 4,000 fell off";
  EXPECT_EQ(doc.CurColumn, 1);
}

TEST_F(BarEditing, DeleteSpaceClosesTheCursorColumnOnEveryTrack) {
  for (int t = 1; t <= 3; ++t) {
    Mark(t, 20, 140);
    Mark(t, 21, 141);
    Mark(t, ColumnLimit, 142);
  }
  doc.CurColumn = 20;
  DeleteSpaceAllTracks(doc);
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(MarkAt(t, 20), 141) << "track " << t;
    EXPECT_EQ(MarkAt(t, ColumnLimit - 1), 142) << "track " << t;
    EXPECT_EQ(MarkAt(t, ColumnLimit), 0) << "track " << t;
  }
  // The bar line of column 32 steps left to 31 and that of 4000 to 3999, just as the cells do.
  EXPECT_EQ(doc.ColumnFlags[31], cfBarLine);
  EXPECT_EQ(doc.ColumnFlags[32], 0);
  EXPECT_EQ(doc.ColumnFlags[ColumnLimit - 1], cfBarLine);
  EXPECT_EQ(doc.ColumnFlags[ColumnLimit], 0);
  EXPECT_EQ(doc.ColumnFlags[16], cfBarLine) << "flags before the cursor stay";
}

TEST_F(BarEditing, DeleteSpaceAtTheLastColumnOnlyEmptiesIt) {
  for (int t = 1; t <= 3; ++t) {
    Mark(t, ColumnLimit, 150);
    Mark(t, ColumnLimit - 1, 151);
  }
  // No column lies to the right that could be pulled in, so closing this one can only leave it
  // empty.
  doc.CurColumn = ColumnLimit;
  DeleteSpaceAllTracks(doc);
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(MarkAt(t, ColumnLimit), 0);
    EXPECT_EQ(MarkAt(t, ColumnLimit - 1), 151);
  }
  EXPECT_EQ(doc.ColumnFlags[ColumnLimit], 0);
  EXPECT_EQ(doc.ColumnFlags[ColumnLimit - 16], cfBarLine);
}

TEST_F(BarEditing, InsertSpaceAtTheLastColumnEmptiesIt) {
  Mark(1, ColumnLimit, 150);
  Mark(1, ColumnLimit - 1, 151);
  // The cell under the cursor would have to move past the last column, so it is lost, while column
  // 3999 lies before the cursor and stays.
  doc.CurColumn = ColumnLimit;
  InsertSpaceAllTracks(doc);
  EXPECT_EQ(MarkAt(1, ColumnLimit), 0);
  EXPECT_EQ(MarkAt(1, ColumnLimit - 1), 151);
  EXPECT_EQ(doc.ColumnFlags[ColumnLimit], 0);
}

TEST_F(BarEditing, ShiftRightMovesTheCurrentTrackOnlyAndFlagsStay) {
  // The same fret stands at column 16 on all three tracks, so afterwards only the track that moved
  // differs.
  for (int t = 1; t <= 3; ++t) Mark(t, 16, 133);
  doc.CurTrack = 2;
  doc.CurColumn = 10;
  ShiftRight(doc);
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(MarkAt(2, 16), 0);
  EXPECT_EQ(MarkAt(2, 17), 133) << "the note left of the bar line moves right of it";
  for (int t : {1, 3}) EXPECT_EQ(MarkAt(t, 16), 133) << "track " << t;
  EXPECT_EQ(doc.ColumnFlags[16], cfBarLine);
  EXPECT_EQ(doc.ColumnFlags[17], 0);
}

TEST_F(BarEditing, ShiftLeftRemovesTheWholeCursorCellOfTheCurrentTrack) {
  TTabCell& cell = doc.CellAt(3, 8);
  // Column 9 holds nothing but a fret in Fret[5]. Any of these other fields still set after the
  // shift would mean that the two cells were merged instead of one replacing the other.
  cell.Fret[0] = 135;
  cell.Effect[0] = 'h';
  cell.TrackEffect = 'D';
  cell.TopLineChar = 'A';
  cell.BottomLineChar = 'B';
  Mark(3, 9, 160);
  Mark(1, 8, 161);
  doc.CurTrack = 3;
  doc.CurColumn = 8;
  ShiftLeft(doc);
  const TTabCell& now = doc.CellAt(3, 8);
  EXPECT_EQ(now.Fret[5], 160);
  EXPECT_EQ(now.Fret[0], 0);
  EXPECT_EQ(now.Effect[0], 0);
  EXPECT_EQ(now.TrackEffect, 0);
  EXPECT_EQ(now.TopLineChar, 0);
  EXPECT_EQ(now.BottomLineChar, 0);
  EXPECT_EQ(MarkAt(1, 8), 161);
  EXPECT_EQ(doc.ColumnFlags[16], cfBarLine);
}

TEST_F(BarEditing, PrimitivesMoveFlagsOnlyWhenAsked) {
  doc.CurColumn = 1;
  // The bar line is traced through four steps: it stays at 16, moves to 17 with the flagged
  // insert, stays at 17, and comes back to 16 with the flagged delete.
  InsertSpace(doc, 1, false);
  EXPECT_EQ(doc.ColumnFlags[16], cfBarLine);
  InsertSpace(doc, 1, true);
  EXPECT_EQ(doc.ColumnFlags[17], cfBarLine);
  DeleteSpace(doc, 1, false);
  EXPECT_EQ(doc.ColumnFlags[17], cfBarLine);
  DeleteSpace(doc, 1, true);
  EXPECT_EQ(doc.ColumnFlags[16], cfBarLine);
  EXPECT_FALSE(doc.Modified) << "the primitives leave Modified to their callers";
}

TEST_F(BarEditing, InsertThenDeleteRestoresEverythingButTheLastColumn) {
  // The values run from 1 to 200 and are never 0, so an emptied column cannot pass for a marked
  // one, and neighbours differ, so a slip by one column shows.
  for (int c = 1; c <= ColumnLimit; ++c) Mark(2, c, static_cast<uint8_t>(c % 200 + 1));
  const TrackCells before = *doc.Cells[2];
  const auto flags_before = doc.ColumnFlags;
  doc.CurColumn = 1234;
  InsertSpace(doc, 2, true);
  DeleteSpace(doc, 2, true);
  // The saved cells count from 0 and CellAt from 1, hence c - 1. The loop stops before the last
  // column, whose old content the insert pushed out.
  for (int c = 1; c < ColumnLimit; ++c) ASSERT_EQ(MarkAt(2, c), before[c - 1].Fret[5]) << c;
  EXPECT_EQ(MarkAt(2, ColumnLimit), 0);
  for (int c = 1; c < ColumnLimit; ++c) ASSERT_EQ(doc.ColumnFlags[c], flags_before[c]) << c;
}

}  // namespace
}  // namespace kordex_test
