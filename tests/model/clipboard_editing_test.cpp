// Marking, copying into the clipboard and pasting over the current track.
#include "document/model/clipboard_editing.h"
#include "document/model/tab_document.h"

#include <gtest/gtest.h>

namespace kordex_test {
namespace {

// Tests marking a range, copying it and pasting it over a track. The fixture makes two tracks,
// allocates the clipboard, which the copies need, and tags the columns of track 1, leaving track 2
// empty as a target. A mark is anchored at the cursor and reaches to wherever the cursor stands
// when CopyMarked runs; PasteClipboard then writes from the cursor onward. Tag values run from 1
// to 250 and are never 0, so a pasted column cannot be mistaken for an empty one.
class ClipboardEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFreshDocument(doc);
    doc.InitTrack(2, 0, false);
    doc.TrackCount = 2;
    ASSERT_EQ(AllocateClipboard(doc), Allocation::Done);
    for (int c = 1; c <= ColumnLimit; ++c) doc.CellAt(1, c).Fret[0] = Tag(c);
  }
  static uint8_t Tag(int c) { return static_cast<uint8_t>(c % 250 + 1); }
  // Marks from column `from` and moves the cursor to `to`.
  void MarkRange(int from, int to) {
    doc.CurColumn = static_cast<int16_t>(from);
    // No mark may be on when this is called: the toggle would then end it and return false.
    ASSERT_TRUE(ToggleMark(doc));
    doc.CurColumn = static_cast<int16_t>(to);
  }
  TabDocument doc;
};

TEST_F(ClipboardEditing, MarkToggleAnchorsAtTheCursor) {
  doc.CurColumn = 10;
  EXPECT_TRUE(ToggleMark(doc));
  EXPECT_EQ(doc.MarkColumn, 10);
  doc.CurColumn = 20;
  EXPECT_FALSE(ToggleMark(doc));
  EXPECT_EQ(doc.MarkColumn, 10);
  EXPECT_EQ(doc.ClipLength, 0) << "ending a mark copies nothing";
  EXPECT_FALSE(doc.Modified);
}

TEST_F(ClipboardEditing, CopyTakesTheRangeInEitherOrder) {
  MarkRange(10, 3);
  const CopyResult result = CopyMarked(doc);
  EXPECT_EQ(result.status, CopyStatus::Copied);
  // Both ends count: columns 3 to 10 are eight.
  EXPECT_EQ(result.count, 8);
  EXPECT_EQ(doc.ClipLength, 8);
  EXPECT_FALSE(doc.Marking);
  // The clipboard counts from 0 and starts with the lower column, although the mark was set at the
  // higher one.
  for (int i = 0; i < 8; ++i) EXPECT_EQ((*doc.Clipboard)[i].Fret[0], Tag(3 + i));
  EXPECT_FALSE(doc.Modified) << "copying does not change the song";
}

TEST_F(ClipboardEditing, SizeLimitOfTwoThousandColumns) {
  MarkRange(1, 2000);
  EXPECT_EQ(CopyMarked(doc).status, CopyStatus::Copied);
  EXPECT_EQ(doc.ClipLength, 2000);

  // One column more than fits. The mark was ended by the successful copy above, so a new one can
  // be set.
  MarkRange(2001, 1);
  const CopyResult refused = CopyMarked(doc);
  EXPECT_EQ(refused.status, CopyStatus::TooLarge);
  EXPECT_EQ(refused.message.kind, platform::MessageKind::kError);
  EXPECT_EQ(refused.message.text,
            "Selected area is too large to fit in clipboard. Try copying smaller portions of the "
            "same block.");
  EXPECT_TRUE(doc.Marking) << "the mark stays on";
  EXPECT_EQ(doc.ClipLength, 2000) << "the clipboard keeps what it held";
  EXPECT_EQ((*doc.Clipboard)[0].Fret[0], Tag(1));
}

TEST_F(ClipboardEditing, CopyReadsTheTrackThatHoldsTheCursor) {
  doc.CellAt(2, 5).Effect[1] = 'h';
  MarkRange(5, 6);
  // The mark was set while track 1 was current. The copy takes its columns from the track current
  // at the time of copying, so the h of track 2 arrives and the tags of track 1 do not.
  doc.CurTrack = 2;
  CopyMarked(doc);
  EXPECT_EQ((*doc.Clipboard)[0].Effect[1], 'h');
  EXPECT_EQ((*doc.Clipboard)[0].Fret[0], 0);
}

TEST_F(ClipboardEditing, PasteOverwritesTheCurrentTrackOnly) {
  MarkRange(100, 115);
  CopyMarked(doc);
  doc.CurTrack = 2;
  doc.CurColumn = 50;
  const auto flags = doc.ColumnFlags;
  EXPECT_EQ(PasteClipboard(doc), 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(doc.CellAt(2, 50 + i).Fret[0], Tag(100 + i));
  // Sixteen columns from 50 end at 65, so 66 is the first that must stay empty.
  EXPECT_EQ(doc.CellAt(2, 66).Fret[0], 0);
  EXPECT_EQ(doc.CellAt(1, 50).Fret[0], Tag(50));
  EXPECT_EQ(doc.ColumnFlags, flags);
  EXPECT_EQ(doc.MarkColumn, 65) << "the pasted range ends at MarkColumn";
  EXPECT_FALSE(doc.Marking);
  EXPECT_EQ(doc.CurColumn, 50);
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(doc.ClipLength, 16) << "the clipboard can be pasted again";
}

TEST_F(ClipboardEditing, PasteNearTheEndIsCut) {
  MarkRange(1, 16);
  CopyMarked(doc);
  doc.CurTrack = 2;
  doc.CurColumn = 3990;
  // Only columns 3990 to 4000 are left, so 11 of the 16 are written and the last five are dropped.
  EXPECT_EQ(PasteClipboard(doc), 11);
  EXPECT_EQ(doc.CellAt(2, 3990).Fret[0], Tag(1));
  EXPECT_EQ(doc.CellAt(2, ColumnLimit).Fret[0], Tag(11));
  EXPECT_EQ(doc.MarkColumn, ColumnLimit);
}

TEST_F(ClipboardEditing, PasteCarriesAllSixStringsIntoAFourStringTrack) {
  doc.CellAt(1, 7).Fret[1] = 140;
  MarkRange(7, 7);
  CopyMarked(doc);
  doc.CurTrack = 2;
  // Strings 1 and 2, at indexes 0 and 1, do not exist on a track of four strings, yet their frets
  // are pasted unchanged.
  doc.Strings[2] = 4;
  doc.CurColumn = 7;
  PasteClipboard(doc);
  EXPECT_EQ(doc.CellAt(2, 7).Fret[0], Tag(7));
  EXPECT_EQ(doc.CellAt(2, 7).Fret[1], 140);
}

TEST_F(ClipboardEditing, PasteOfAnEmptyClipboardWritesNothing) {
  doc.CurColumn = 5;
  // Nothing was copied, so the length is 0 and the tag under the cursor must survive.
  EXPECT_EQ(PasteClipboard(doc), 0);
  EXPECT_EQ(doc.CellAt(1, 5).Fret[0], Tag(5));
}

}  // namespace
}  // namespace kordex_test
