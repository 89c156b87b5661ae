// The staff layout of the tablature picture: note names, string lines, ruler,
// bar lines, text lines, the two staff areas and where the columns end.
#include <gtest/gtest.h>

#include "document/model/tab_document.h"
#include "document/tab_renderer.h"
#include "renderer_picture.h"

namespace kordex_test {
namespace {

// What an untouched row of the view looks like, as text and as attributes, over its 78 positions.
const std::string kBlankRow(78, ' ');
const std::string kBackgroundRow(78, '.');

// Each test starts from a fresh one-track document, changes it and calls Draw, which fills both
// the picture and the draw state that the checks read.
class RendererLayoutTest : public ::testing::Test {
 protected:
  RendererLayoutTest() { InitFreshDocument(doc); }

  void Draw(bool playing = false) { DrawTablature(doc, playing, image, state); }

  TabDocument doc;
  TabImage image;
  ViewDrawState state;
};

TEST_F(RendererLayoutTest, FreshDocumentShowsSixEmptyStringsWithBarsEvery16Columns) {
  Draw();
  EXPECT_EQ(Text(image, 1), kBlankRow);
  // Positions 1 and 2 belong to the note name, so column 1 stands at position 3. A bar line takes
  // a position of its own: the first one follows column 16 at 2 + 16 + 1 = 19.
  EXPECT_EQ(Text(image, 2),
            "  |.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.");
  // The third dot is the tick of column 1, which has another colour because the cursor is there.
  EXPECT_EQ(Attrs(image, 2),
            "...ggggggggggggggg.gggggggggggggggg.gggggggggggggggg.gggggggggggggggg.gggggggg");
  const char* names[] = {"E ", "B ", "G ", "D ", "A ", "E "};
  for (int s = 1; s <= 6; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(Text(image, 2 + s), std::string(names[s - 1]) +
                                      "----------------│----------------│----------------│"
                                      "----------------│--------");
    EXPECT_EQ(Attrs(image, 2 + s),
              "..gggggggggggggggg.gggggggggggggggg.gggggggggggggggg.gggggggggggggggg.gggggggg");
  }
  EXPECT_EQ(Text(image, 9), kBlankRow);
  // The row for track effects has its own colour, left out where a bar line passes.
  EXPECT_EQ(Attrs(image, 9),
            "..bbbbbbbbbbbbbbbb.bbbbbbbbbbbbbbbb.bbbbbbbbbbbbbbbb.bbbbbbbbbbbbbbbb.bbbbbbbb");
  EXPECT_EQ(Text(image, 10), kBlankRow);
  EXPECT_EQ(Text(image, 11), Repeat("─", 78));
  EXPECT_EQ(Attrs(image, 11), std::string(78, 'b'));
  for (int row = 12; row <= 25; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Text(image, row), kBlankRow);
    EXPECT_EQ(Attrs(image, row), kBackgroundRow);
  }
  // Positions 79 and 80 are outside the view and stay untouched background.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Text(image, row, 79, 80), "  ");
}

TEST_F(RendererLayoutTest, FreshDocumentRecordsColumnsAndCursor) {
  Draw();
  EXPECT_EQ(state.ColumnAtX[1], 0);
  EXPECT_EQ(state.ColumnAtX[2], 0);
  EXPECT_EQ(state.ColumnAtX[3], 1);
  EXPECT_EQ(state.ColumnAtX[18], 16);
  EXPECT_EQ(state.ColumnAtX[19], 16);  // the bar line belongs to the column before it
  EXPECT_EQ(state.ColumnAtX[20], 17);
  // Of the 76 positions from 3 to 78, four are bar lines, which leaves 72 columns.
  EXPECT_EQ(state.ColumnAtX[78], 72);
  // Column 73 is still recorded at position 79, one past the view, and counts as the last visible
  // column although nothing of it is drawn.
  EXPECT_EQ(state.ColumnAtX[79], 73);
  EXPECT_EQ(state.ColumnAtX[80], 0);
  EXPECT_EQ(state.LastVisibleColumn, 73);
  EXPECT_TRUE(state.CursorPlaced);
  EXPECT_EQ(state.CursorRow, 8);  // string 6 of the upper staff
  EXPECT_EQ(state.CursorPos, 3);
}

TEST_F(RendererLayoutTest, RulerCountRestartsAfterEveryBarEnd) {
  doc.ColumnFlags.fill(0);
  // Columns 1 to 3 stand at positions 3 to 5 and the bar line at 6, so column 4 starts a new count
  // at 7. The staff break after column 9 starts another at column 10. If the repeat start ended a
  // bar too, column 11 would show a bar tick at position 16, not a dot.
  doc.ColumnFlags[3] = cfBarLine;
  doc.ColumnFlags[9] = cfStaffBreak;
  doc.ColumnFlags[10] = cfRepeatStart;  // does not end a bar
  doc.CurColumn = 20;
  Draw();
  EXPECT_EQ(Text(image, 2, 1, 20), "  |.:│|.:.|.║[|.:.|.");
  EXPECT_EQ(Text(image, 3, 1, 20), "E ---│------║[------");
}

TEST_F(RendererLayoutTest, LeftColumnMidBarStartsTheRulerAtTheBarStart) {
  doc.LeftColumn = 6;
  doc.CurColumn = 6;
  Draw();
  // Column 6 is the sixth column of the bar 1..16: a quarter tick.
  EXPECT_EQ(Text(image, 2, 1, 16), "  .:.|.:.|.:.│|.");
  EXPECT_EQ(state.ColumnAtX[3], 6);
}

TEST_F(RendererLayoutTest, CursorColumnTickIsWhiteInBothStaffs) {
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  doc.CurColumn = 3;
  doc.CurTrack = 2;
  doc.CurRow = 4;
  Draw();
  // Column 3 stands at position 5. The lower ruler is 11 rows below the upper one, and both mark
  // the column although the cursor is in the lower staff only.
  EXPECT_EQ(Attrs(image, 2, 3, 6), "gg.g");
  EXPECT_EQ(Attrs(image, 13, 3, 6), "gg.g");
  EXPECT_EQ(state.CursorRow, 17);  // string 4 of the lower staff
  EXPECT_EQ(state.CursorPos, 5);
}

TEST_F(RendererLayoutTest, LowerStaffShowsTheNextTrack) {
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  doc.Strings[2] = 5;
  // Tuning is indexed by the string number itself, while Fret starts at 0: the last entry here and
  // Fret[5] below both mean string 6. Two semitones down turn its name from E into D.
  doc.Tuning[2] = {0, 0, 0, 0, 0, 0, -2};  // drop D on string 6
  doc.CellAt(2, 1).Fret[5] = kFretBase + 3;
  Draw();
  EXPECT_EQ(Text(image, 12), kBlankRow);
  EXPECT_EQ(Text(image, 13), kBlankRow);  // the ruler of five strings is one row lower
  EXPECT_EQ(Text(image, 14, 1, 22), "  |.:.|.:.|.:.|.:.│|.:");
  // With five strings, string 1 is the one left out. Strings 2 to 6 keep rows 15 to 19, so the
  // lowest string stays in place.
  EXPECT_EQ(Text(image, 15, 1, 22), "B ----------------│---");
  EXPECT_EQ(Text(image, 19, 1, 22), "D 3---------------│---");
  EXPECT_EQ(Attrs(image, 19, 1, 4), "..Gg");
  EXPECT_EQ(Attrs(image, 20, 1, 22), "..bbbbbbbbbbbbbbbb.bbb");
  EXPECT_EQ(Text(image, 21), kBlankRow);
}

TEST_F(RendererLayoutTest, FourStringTrackWithTextLinesAndRepeatSigns) {
  doc.ColumnFlags.fill(0);
  doc.Strings[1] = 4;
  doc.BlankTop[1] = true;
  doc.BlankBottom[1] = true;
  doc.ColumnFlags[2] = cfRepeatStart;
  // The repeat count is kept in the upper four bits and shows up as the 3 in the ruler.
  doc.ColumnFlags[4] = 3 * 16 + cfRepeat;
  doc.CellAt(1, 1).TopLineChar = 'A';
  doc.CellAt(1, 3).BottomLineChar = 'z';
  doc.CellAt(1, 5).TrackEffect = 'T';
  Draw();
  EXPECT_EQ(Text(image, 1, 1, 14), "              ");
  EXPECT_EQ(Text(image, 2, 1, 14), "              ");
  // Signs take positions of their own: the repeat start stands at 4, before column 2, and the
  // repeat end at 8, after column 4. Column 3 is thus at 6 and column 5 at 9, where the "z" and
  // the "T" appear below. The ruler and the top text line move down to stay next to the first of
  // the four strings.
  EXPECT_EQ(Text(image, 3, 1, 14), "  |[.:.3|.:.|.");  // ruler, repeat count in it
  EXPECT_EQ(Attrs(image, 3, 1, 14), "....gggYgggggg");
  EXPECT_EQ(Text(image, 4, 1, 14), "  A[   ]      ");  // top text line
  EXPECT_EQ(Attrs(image, 4, 1, 14), "..Y.YYY.YYYYYY");
  EXPECT_EQ(Text(image, 5, 1, 14), "G -[---]------");
  EXPECT_EQ(Text(image, 6, 1, 14), "D -«---»------");  // repeat dots on the middle strings
  EXPECT_EQ(Text(image, 7, 1, 14), "A -«---»------");
  EXPECT_EQ(Text(image, 8, 1, 14), "E -[---]------");
  EXPECT_EQ(Text(image, 9, 1, 14), "        T     ");
  EXPECT_EQ(Attrs(image, 9, 1, 14), "..b.bbb.bbbbbb");
  EXPECT_EQ(Text(image, 10, 1, 14), "     z        ");  // bottom text line
  EXPECT_EQ(Attrs(image, 10, 1, 14), "..Y.YYY.YYYYYY");
  EXPECT_EQ(state.ColumnAtX[4], 2);  // the repeat start sign belongs to its column
  EXPECT_EQ(state.ColumnAtX[5], 2);
  EXPECT_EQ(state.ColumnAtX[8], 4);
  EXPECT_EQ(state.ColumnAtX[9], 5);
}

TEST_F(RendererLayoutTest, SixStringRepeatDotsSitOnStringsThreeAndFour) {
  // Replaces the bar line of column 16, so the repeat end stands at position 19 in its place. The
  // repeat start of column 17 follows at 20, and the column itself at 21.
  doc.ColumnFlags[16] = 2 * 16 + cfRepeat;
  doc.ColumnFlags[17] = cfRepeatStart;
  Draw();
  EXPECT_EQ(Text(image, 2, 18, 22), ".2[|.");
  EXPECT_EQ(Text(image, 3, 18, 22), "-][--");
  EXPECT_EQ(Text(image, 4, 18, 22), "-][--");
  EXPECT_EQ(Text(image, 5, 18, 22), "-»«--");
  EXPECT_EQ(Text(image, 6, 18, 22), "-»«--");
  EXPECT_EQ(Text(image, 7, 18, 22), "-][--");
  EXPECT_EQ(Text(image, 8, 18, 22), "-][--");
  EXPECT_EQ(Attrs(image, 2, 18, 22), "gY.gg");
  EXPECT_EQ(Attrs(image, 5, 18, 22), "g..gg");
}

TEST_F(RendererLayoutTest, TextLinesOfASixStringTrackAndTheTextCursor) {
  doc.BlankTop[1] = true;
  doc.BlankBottom[1] = true;
  doc.CellAt(1, 1).TopLineChar = 'H';
  doc.CellAt(1, 2).TopLineChar = 'i';
  doc.CellAt(1, 16).TopLineChar = '!';
  doc.CellAt(1, 3).BottomLineChar = 'L';
  doc.CurColumn = 2;
  // Row 0 is the top text line and row 7 the bottom one, around strings 1 to 6; they lie on
  // picture rows 2 and 10.
  doc.CurRow = 0;
  Draw();
  // Six strings leave no free row above them, so the top text line takes the ruler's usual row 2
  // and the ruler moves up to row 1.
  EXPECT_EQ(Text(image, 1, 1, 22), "  |.:.|.:.|.:.|.:.│|.:");  // ruler on the top row
  EXPECT_EQ(Text(image, 2, 1, 22), "  Hi             !│   ");  // the bar line crosses it
  EXPECT_EQ(Attrs(image, 2, 1, 22), "..YYYYYYYYYYYYYYYY.YYY");
  EXPECT_EQ(Text(image, 10, 1, 22), "    L                 ");
  EXPECT_TRUE(state.CursorPlaced);
  EXPECT_EQ(state.CursorRow, 2);
  EXPECT_EQ(state.CursorPos, 4);

  doc.CurRow = 7;
  Draw();
  EXPECT_EQ(state.CursorRow, 10);
}

TEST_F(RendererLayoutTest, OnlyTheTextLinesATrackHasAreShown) {
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  doc.Strings[2] = 5;
  doc.BlankTop[2] = true;
  doc.CellAt(2, 1).TopLineChar = 'Q';
  doc.CellAt(2, 2).BottomLineChar = 'w';  // kept in the cell, but the track shows no bottom line
  doc.CellAt(1, 3).TopLineChar = 'e';     // track 1 shows neither line
  Draw();
  EXPECT_EQ(Text(image, 13, 1, 8), "  |.:.|.");  // ruler two rows above string 2
  EXPECT_EQ(Text(image, 14, 1, 8), "  Q     ");
  EXPECT_EQ(Text(image, 15, 1, 8), "B ------");
  // Row 21 is where the lower staff's bottom text line would be, as row 10 is for the upper staff.
  // Both must keep the background colour too, not just show no text.
  EXPECT_EQ(Text(image, 21), kBlankRow);
  EXPECT_EQ(Attrs(image, 21), kBackgroundRow);
  EXPECT_EQ(Text(image, 1), kBlankRow);
  EXPECT_EQ(Text(image, 10), kBlankRow);
  EXPECT_EQ(Attrs(image, 10), kBackgroundRow);
}

// A capo shows as "C" and its fret where the note names stand, on the ruler
// row; without one the row starts blank (FreshDocumentShowsSixEmptyStrings...).
TEST_F(RendererLayoutTest, TheCapoStandsInTheNoteNameColumnOfTheRulerRow) {
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  doc.Capo[1] = 2;
  doc.Capo[2] = 12;
  doc.BlankTop[2] = true;
  Draw();
  EXPECT_EQ(Text(image, 1, 1, 8), "        ");
  EXPECT_EQ(Text(image, 2, 1, 8), "C2|.:.|.");
  EXPECT_EQ(Attrs(image, 2, 1, 8), ".G.ggggg");
  EXPECT_EQ(Text(image, 3, 1, 8), "E ------");
  EXPECT_EQ(Text(image, 12, 1, 8), "C⑫|.:.|.");  // fret 12 in one position, as frets show
  EXPECT_EQ(Text(image, 13, 1, 8), "        ");  // the top text line
  EXPECT_EQ(Text(image, 14, 1, 8), "E ------");
}

TEST_F(RendererLayoutTest, ColumnsEndingAtTheLastColumnCountTheFreePositions) {
  doc.LeftColumn = 3950;
  doc.CurColumn = 4000;
  Draw();
  // Columns 3950..4000 with bar lines after 3952, 3968, 3984 and 4000 end at
  // position 57; positions 58..79 count as 22 further columns.
  EXPECT_EQ(state.LastVisibleColumn, ColumnLimit + 22);
  // 51 columns and the three bar lines before the last column fill positions 3 to 56. The fourth
  // bar line, at 57, belongs to column 4000 as well.
  EXPECT_EQ(state.ColumnAtX[56], 4000);
  EXPECT_EQ(state.ColumnAtX[57], 4000);
  EXPECT_EQ(state.ColumnAtX[58], 0);
  EXPECT_EQ(Text(image, 3, 50, 60), "-------│   ");
  EXPECT_EQ(state.CursorPos, 56);
}

TEST_F(RendererLayoutTest, CursorColumnBeyondTheViewPlacesNoCursor) {
  // Drawing does not scroll to the cursor: the view still ends at column 73, and the state says
  // that no cursor was placed.
  doc.CurColumn = 100;
  Draw();
  EXPECT_FALSE(state.CursorPlaced);
  EXPECT_EQ(state.LastVisibleColumn, 73);
}

TEST(RendererIndicatorTest, TrackAndBarTexts) {
  EXPECT_EQ(TrackIndicatorText(1), "Track: 1");
  EXPECT_EQ(TrackIndicatorText(4), "Track: 4");
  // The bar number is padded to three places so that the text keeps its length up to 999; a longer
  // number widens it. The track number is not padded.
  EXPECT_EQ(BarIndicatorText(1), "Bar:   1");
  EXPECT_EQ(BarIndicatorText(42), "Bar:  42");
  EXPECT_EQ(BarIndicatorText(251), "Bar: 251");
  EXPECT_EQ(BarIndicatorText(1234), "Bar: 1234");
}

TEST(RendererIndicatorTest, BarTextFollowsTheCursorColumn) {
  TabDocument doc;
  InitFreshDocument(doc);
  EXPECT_EQ(BarIndicatorText(doc), "Bar:   1");
  // Removes the bar lines that the fresh document has after every 16th column, so that only those
  // of the 12-column bars are counted: 3000 / 12 = 250 ends before column 3001, which makes it bar
  // 251.
  doc.ColumnFlags.fill(0);
  doc.InitTrack(1, 3, false);  // bar lines after every 12th column
  doc.CurColumn = 3001;        // 250 bar ends lie before it
  EXPECT_EQ(BarIndicatorText(doc), "Bar: 251");
}

TEST(RendererIndicatorTest, FrameUpdatesOnlyWhatChanged) {
  TabDocument doc;
  InitFreshDocument(doc);
  ViewDrawState state;
  // A new state has shown nothing yet, so all four parts are reported. The call also stores the
  // values in the state, which is why the same call right after it reports none.
  FrameUpdates first = TakeFrameUpdates(doc, state);
  EXPECT_TRUE(first.TrackRangeChanged && first.TrackChanged && first.ColumnRangeChanged &&
              first.ColumnChanged);

  FrameUpdates again = TakeFrameUpdates(doc, state);
  EXPECT_FALSE(again.TrackRangeChanged || again.TrackChanged || again.ColumnRangeChanged ||
               again.ColumnChanged);

  doc.CurColumn = 7;
  FrameUpdates moved = TakeFrameUpdates(doc, state);
  EXPECT_TRUE(moved.ColumnChanged);
  EXPECT_FALSE(moved.TrackChanged || moved.TrackRangeChanged || moved.ColumnRangeChanged);

  // Both track parts change together here, while column 7 was already taken by the call before and
  // is not reported again.
  doc.TrackCount = 2;
  doc.CurTrack = 2;
  FrameUpdates tracks = TakeFrameUpdates(doc, state);
  EXPECT_TRUE(tracks.TrackRangeChanged && tracks.TrackChanged);
  EXPECT_FALSE(tracks.ColumnChanged);
}

}  // namespace
}  // namespace kordex_test
