// Frets, note effects and their extra positions, the marked range and the
// played column in the tablature picture.
#include <gtest/gtest.h>

#include "document/model/tab_document.h"
#include "document/tab_renderer.h"
#include "renderer_picture.h"

namespace kordex_test {
namespace {

class RendererEffectsTest : public ::testing::Test {
 protected:
  RendererEffectsTest() {
    InitFreshDocument(doc);
    doc.TrackCount = 2;
    doc.InitTrack(2, 0, false);
  }

  void Draw(bool playing = false) { DrawTablature(doc, playing, image, state); }

  TabDocument doc;
  TabImage image;
  ViewDrawState state;
};

TEST_F(RendererEffectsTest, EffectOnTheOtherTrackOpensAPositionInBothStaffs) {
  doc.CellAt(2, 10).Effect[2] = 'h';  // string 3 of track 2
  doc.CellAt(1, 10).Fret[0] = kFretBase + 5;
  Draw();
  // Upper staff, track 1: its strings are interrupted at the extra position.
  EXPECT_EQ(Text(image, 2, 1, 22), "  |.:.|.:.| .:.|.:.│|.");
  EXPECT_EQ(Text(image, 3, 1, 22), "E --------- 5------│--");
  EXPECT_EQ(Text(image, 5, 1, 22), "G --------- -------│--");
  EXPECT_EQ(Attrs(image, 3, 1, 22), "..ggggggggg.Ggggggg.gg");
  // Lower staff, track 2: the hammer-on stands in front of column 10.
  EXPECT_EQ(Text(image, 14, 1, 22), "E --------- -------│--");
  EXPECT_EQ(Text(image, 16, 1, 22), "G ---------h-------│--");
  EXPECT_EQ(Attrs(image, 16, 1, 22), "..gggggggggCggggggg.gg");
  EXPECT_EQ(state.ColumnAtX[12], 10);
  EXPECT_EQ(state.ColumnAtX[13], 10);
  EXPECT_EQ(state.ColumnAtX[14], 11);
}

TEST_F(RendererEffectsTest, SoftNoteIsDrawnBetweenParentheses) {
  doc.CellAt(1, 3).Fret[1] = kFretBase + 5;
  doc.CellAt(1, 3).Effect[1] = '(';
  Draw();
  EXPECT_EQ(Text(image, 3, 1, 10), "E -- - ---");
  EXPECT_EQ(Text(image, 4, 1, 10), "B --(5)---");
  EXPECT_EQ(Attrs(image, 4, 1, 10), "..ggCGCggg");
  EXPECT_EQ(Text(image, 2, 1, 10), "  |. : .|.");
  EXPECT_EQ(Text(image, 15, 1, 10), "B -- - ---");  // track 2 gains both positions too
  EXPECT_EQ(state.ColumnAtX[5], 3);
  EXPECT_EQ(state.ColumnAtX[6], 3);
  EXPECT_EQ(state.ColumnAtX[7], 3);
  EXPECT_EQ(state.ColumnAtX[8], 4);
}

TEST_F(RendererEffectsTest, BackEffectsAndTheirClosingCharacters) {
  const uint8_t codes[6] = {'^', '~', 'v', '<', '{', 'b'};
  for (int s = 0; s < 6; ++s) {
    doc.CellAt(1, 1).Effect[s] = codes[s];
    doc.CellAt(1, 1).Fret[s] = kFretBase + 7;
  }
  Draw();
  // Front position, column, back position; "b" is drawn in front only.
  EXPECT_EQ(Text(image, 3, 1, 6), "E  7^-");
  EXPECT_EQ(Text(image, 4, 1, 6), "B  7~-");
  EXPECT_EQ(Text(image, 5, 1, 6), "G  7v-");
  EXPECT_EQ(Text(image, 6, 1, 6), "D <7>-");
  EXPECT_EQ(Text(image, 7, 1, 6), "A {7}-");
  EXPECT_EQ(Text(image, 8, 1, 6), "E b7 -");
}

TEST_F(RendererEffectsTest, EffectsOnStringsATrackLacksAreIgnored) {
  doc.Strings[2] = 4;
  doc.CellAt(2, 2).Effect[0] = 'h';  // string 1 does not exist on a 4-string track
  Draw();
  EXPECT_EQ(Text(image, 3, 1, 8), "E ------");
  EXPECT_EQ(state.ColumnAtX[4], 2);
  EXPECT_EQ(state.ColumnAtX[5], 3);
}

TEST_F(RendererEffectsTest, FretValuesAndTheirColours) {
  TTabCell& cell = doc.CellAt(1, 1);
  cell.Fret[0] = kFretBase + 12;
  cell.Fret[1] = kFretMuted;
  cell.Fret[2] = kFretStop;
  cell.Fret[3] = 200;  // only a damaged file holds this
  cell.Fret[4] = kFretBase + 24;
  cell.Fret[5] = kFretBase + 0;
  Draw();
  EXPECT_EQ(Text(image, 3, 3, 4), "⑫-");
  EXPECT_EQ(Text(image, 4, 3, 4), "x-");
  EXPECT_EQ(Text(image, 5, 3, 4), "*-");
  EXPECT_EQ(Text(image, 6, 3, 4), "?-");
  EXPECT_EQ(Text(image, 7, 3, 4), "㉔-");
  EXPECT_EQ(Text(image, 8, 3, 4), "0-");
  const char* attrs[] = {"Gg", "Cg", "Cg", "Rg", "Gg", "Gg"};
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(Attrs(image, 2 + s, 3, 4), attrs[s - 1]) << s;
  EXPECT_EQ(image.At(6, 3).ch, '?');
  EXPECT_EQ(image.At(6, 3).attr, 0x4F);
}

TEST_F(RendererEffectsTest, PlayedColumnUsesTheDarkerColours) {
  for (int column : {2, 3}) {
    doc.CellAt(1, column).Fret[0] = kFretBase + 3;
    doc.CellAt(1, column).Fret[1] = kFretMuted;
    doc.CellAt(1, column).Fret[2] = 200;
  }
  doc.CurColumn = 2;
  Draw(/*playing=*/true);
  EXPECT_EQ(Attrs(image, 3, 3, 5), "gnG");
  EXPECT_EQ(Attrs(image, 4, 3, 5), "gcC");
  EXPECT_EQ(Attrs(image, 5, 3, 5), "gRR");
  EXPECT_EQ(Attrs(image, 6, 3, 5), "ggg");

  Draw(/*playing=*/false);
  EXPECT_EQ(Attrs(image, 3, 3, 5), "gGG");
  EXPECT_EQ(Attrs(image, 4, 3, 5), "gCC");
}

TEST_F(RendererEffectsTest, MarkedRangeCoversItsNotesAndEffectPositions) {
  doc.CellAt(1, 4).Effect[1] = '(';
  doc.Marking = true;
  doc.MarkColumn = 5;
  doc.CurColumn = 3;  // marked backwards: columns 3..5
  Draw();
  // Columns 1, 2, 3 at 3..5; column 4 with front, note and back at 6..8; 5 at 9.
  for (int row = 3; row <= 8; ++row) {
    EXPECT_EQ(Attrs(image, row, 1, 11), "..ggMMMMMgg") << row;
  }
  EXPECT_EQ(Attrs(image, 2, 1, 11), "..gg..g.ggg");  // the ruler is not marked
  EXPECT_EQ(Text(image, 4, 1, 11), "B ---(-)---");
  EXPECT_EQ(Attrs(image, 9, 5, 9), "b.b.b");  // nor the track-effect row
  // The other track's staff is not marked.
  for (int row = 14; row <= 19; ++row) EXPECT_EQ(Attrs(image, row, 1, 11), "..ggg.g.ggg") << row;
}

TEST_F(RendererEffectsTest, MarkedRangeFollowsTheCursorTrack) {
  doc.Marking = true;
  doc.MarkColumn = 1;
  doc.CurColumn = 2;
  doc.CurTrack = 2;
  Draw();
  EXPECT_EQ(Attrs(image, 3, 1, 5), "..ggg");
  EXPECT_EQ(Attrs(image, 14, 1, 5), "..MMg");
}

TEST_F(RendererEffectsTest, EffectsOnEveryColumnFillTheImageEarly) {
  for (int column = 1; column <= 40; ++column) doc.CellAt(2, column).Effect[5] = '(';
  doc.CurColumn = 26;
  Draw();
  // Each column takes three positions; column 25 ends at 78, column 26 would
  // need 79..81 and is the last one counted.
  EXPECT_EQ(state.ColumnAtX[76], 25);
  EXPECT_EQ(state.ColumnAtX[78], 25);
  EXPECT_EQ(state.ColumnAtX[79], 26);
  EXPECT_EQ(state.ColumnAtX[81], 26);
  EXPECT_EQ(state.ColumnAtX[82], 0);
  EXPECT_EQ(state.LastVisibleColumn, 26);
  EXPECT_FALSE(state.CursorPlaced);  // the cursor column lies beyond the view
  EXPECT_EQ(Text(image, 19, 73, 78), "(-)(-)");
  EXPECT_EQ(Text(image, 19, 79, 80), "  ");  // nothing is written past position 78
}

}  // namespace
}  // namespace kordex_test
