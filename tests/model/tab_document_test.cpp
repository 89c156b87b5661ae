// The document's model operations: track creation, bar and extent queries.
#include "document/model/tab_document.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/model/exhausted_memory.h"

namespace kordex_test {
namespace {

// Lists the flagged columns in ascending order, so the tests can take front() and back() as the
// first and last flag. Columns count from 1, and element 0 of ColumnFlags is not looked at.
std::vector<int> FlaggedColumns(const TabDocument& doc) {
  std::vector<int> columns;
  for (int c = 1; c <= ColumnLimit; ++c) {
    if (doc.ColumnFlags[c] != 0) columns.push_back(c);
  }
  return columns;
}

TEST(FreshDocument, OneEmptySixStringTrackWithBarLinesEvery16Columns) {
  TabDocument doc;
  InitFreshDocument(doc);
  EXPECT_EQ(doc.TrackCount, 1);
  ASSERT_TRUE(doc.Cells[1]);
  EXPECT_FALSE(doc.Cells[2]);
  const std::vector<int> flagged = FlaggedColumns(doc);
  // Sixteen columns to a bar over 4000 columns give 250 bar lines, the last one on column 4000
  // itself.
  ASSERT_EQ(flagged.size(), 250u);
  for (size_t i = 0; i < flagged.size(); ++i) {
    EXPECT_EQ(flagged[i], 16 * static_cast<int>(i + 1));
    EXPECT_EQ(doc.ColumnFlags[flagged[i]], cfBarLine);
  }
  EXPECT_EQ(doc.Strings[1], 6);
  EXPECT_EQ(doc.Instrument[1], 27);
  EXPECT_EQ(doc.MutedInstrument[1], 28);
  EXPECT_EQ(doc.Volume[1], 96);
  EXPECT_TRUE(doc.LetRing[1]);
  EXPECT_FALSE(doc.Banjo[1] || doc.BlankTop[1] || doc.BlankBottom[1]);
  // An empty document reports column 1, not 0, so the result is always a valid column.
  EXPECT_EQ(doc.LastUsedColumn(true), 1);
}

// Initialising a document already in use must leave nothing of the old state: the stray flag, the
// track count and the cursor all go back to their starting values.
TEST(FreshDocument, ClearsEveryOtherFlagAndResetsTheCursor) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.ColumnFlags[5] = cfStaffBreak;
  doc.TrackCount = 3;
  doc.CurColumn = 77;
  doc.CurRow = 2;
  InitFreshDocument(doc);
  EXPECT_EQ(doc.ColumnFlags[5], 0);
  EXPECT_EQ(doc.TrackCount, 1);
  EXPECT_EQ(doc.CurColumn, 1);
  EXPECT_EQ(doc.CurRow, 6);
}

// A beat takes four columns, so a bar line falls on each multiple of 4 * beats. Three beats give
// 12 columns and 333 lines up to 3996; 255 beats give 1020, and the line after 3060 would fall
// past column 4000. Zero beats write no lines.
TEST(InitTrack, BarLinesFollowBeatsPerBar) {
  struct Case {
    int beats;
    size_t count;
    int first;
    int last;
  };
  for (const Case& c : {Case{3, 333, 12, 3996}, Case{4, 250, 16, 4000}, Case{0, 0, 0, 0},
                        Case{255, 3, 1020, 3060}}) {
    TabDocument doc;
    // The document has not been through InitFreshDocument, which would add its own lines every 16
    // columns and spoil the count.
    doc.InitTrack(1, c.beats, false);
    const std::vector<int> flagged = FlaggedColumns(doc);
    ASSERT_EQ(flagged.size(), c.count) << "beats " << c.beats;
    // front() and back() are undefined on an empty vector, which is what zero beats give.
    if (c.count > 0) {
      EXPECT_EQ(flagged.front(), c.first) << "beats " << c.beats;
      EXPECT_EQ(flagged.back(), c.last) << "beats " << c.beats;
    }
  }
}

// Flags belong to the whole document and cells to one track. Setting up track 1 again therefore
// wipes its notes and settings and sends the cursor home, but keeps the repeat flag on column 7
// and the bar line on column 16.
TEST(InitTrack, LeavesOtherFlagsAndClearsCellsAndSettings) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.ColumnFlags[7] = 50;
  doc.CellAt(1, 3).Fret[2] = 133;
  doc.Strings[1] = 4;
  doc.Tuning[1][6] = -12;
  doc.LetRing[1] = false;
  doc.TopTrack = 2;
  doc.CurTrack = 2;
  doc.LeftColumn = 30;
  doc.CurColumn = 40;
  doc.CurRow = 3;
  // The result is true on failure, so false here means that the track was set up.
  EXPECT_FALSE(doc.InitTrack(1, 0, false));
  EXPECT_EQ(doc.ColumnFlags[7], 50);
  EXPECT_EQ(doc.ColumnFlags[16], cfBarLine);
  EXPECT_EQ(doc.CellAt(1, 3).Fret[2], 0);
  EXPECT_EQ(doc.Strings[1], 6);
  EXPECT_EQ(doc.Tuning[1][6], 0);
  EXPECT_TRUE(doc.LetRing[1]);
  EXPECT_EQ(doc.TopTrack, 1);
  EXPECT_EQ(doc.CurTrack, 1);
  EXPECT_EQ(doc.LeftColumn, 1);
  EXPECT_EQ(doc.CurColumn, 1);
  EXPECT_EQ(doc.CurRow, 6);
}

// The memory check has to come before the first write. On failure track 2 has no cell block, its
// string count is still 0 and the cursor has not moved, so a caller can carry on with the old
// document.
TEST(InitTrack, MemoryCheckFailsBeforeChangingAnything) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.CurColumn = 50;
  ExhaustedMemory exhausted;
  EXPECT_TRUE(doc.InitTrack(2, 4, true));
  EXPECT_EQ(doc.InitTrackChecked(2, 4), Allocation::OutOfMemory);
  EXPECT_FALSE(doc.Cells[2]);
  EXPECT_EQ(doc.CurColumn, 50);
  EXPECT_EQ(doc.Strings[2], 0);
}

// A track that already has its block needs no allocation, so it succeeds without memory. The block
// is cleared in place: the pointer stays the same while the old contents are gone.
TEST(InitTrack, ExistingBlockIsReusedEvenWhenMemoryIsExhausted) {
  TabDocument doc;
  InitFreshDocument(doc);
  const TrackCells* block = doc.Cells[1].get();
  doc.CellAt(1, 9).TopLineChar = 'a';
  ExhaustedMemory exhausted;
  EXPECT_EQ(doc.InitTrackChecked(1, 0), Allocation::Done);
  EXPECT_EQ(doc.Cells[1].get(), block);
  EXPECT_EQ(doc.CellAt(1, 9).TopLineChar, 0);
}

TEST(InitTrack, WithoutTheCheckAFailedAllocationThrows) {
  // Track 1 has no block yet, so InitTrack really has to allocate.
  TabDocument doc;
  ExhaustedMemory exhausted;
  EXPECT_THROW(doc.InitTrack(1, 4, false), std::bad_alloc);
}

// Bars end at columns 4, 10 and 20, which gives the bars 1 to 4, 5 to 10, 11 to 20 and 21 to the
// end. The repeat start on column 8 lies inside the second bar and does not divide it.
class BarQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    // Zero beats per bar keep automatic bar lines out, so the flags set below are the only ones.
    doc.InitTrack(1, 0, false);
    doc.ColumnFlags[4] = cfBarLine;
    doc.ColumnFlags[8] = cfRepeatStart;
    doc.ColumnFlags[10] = 3 * 16 + cfRepeat;
    doc.ColumnFlags[20] = cfStaffBreak;
  }
  TabDocument doc;
};

// The column carrying the bar end still belongs to the bar it closes: column 4 gives start 1 and
// column 5 gives 5.
TEST_F(BarQueries, BarStart) {
  struct Case {
    int column;
    int start;
  };
  for (const Case& c : {Case{1, 1}, Case{4, 1}, Case{5, 5}, Case{9, 5}, Case{10, 5}, Case{11, 11},
                        Case{20, 11}, Case{21, 21}, Case{4000, 21}}) {
    EXPECT_EQ(doc.BarStart(c.column), c.start) << "column " << c.column;
  }
}

// The next bar starts one column after the next bar end, counting an end on the given column
// itself. From column 21 on there is no further end, and the answer is the last column.
TEST_F(BarQueries, NextBarStart) {
  struct Case {
    int column;
    int next;
  };
  for (const Case& c : {Case{1, 5}, Case{4, 5}, Case{5, 11}, Case{8, 11}, Case{11, 21},
                        Case{21, 4000}, Case{4000, 4000}}) {
    EXPECT_EQ(doc.NextBarStart(c.column), c.next) << "column " << c.column;
  }
}

// One past this bar end would be column 4001, so the result is held at ColumnLimit.
TEST_F(BarQueries, NextBarStartWithTheOnlyBarEndAtTheLastColumn) {
  doc.ColumnFlags.fill(0);
  doc.ColumnFlags[ColumnLimit] = cfBarLine;
  EXPECT_EQ(doc.NextBarStart(100), ColumnLimit);
  EXPECT_EQ(doc.NextBarStart(ColumnLimit), ColumnLimit);
}

// The number is one more than the bar ends strictly before the column: column 10 has one before it
// and is in bar 2, column 11 has two and is in bar 3.
TEST_F(BarQueries, BarNumberCountsBarEndsBeforeTheColumn) {
  struct Case {
    int column;
    int number;
  };
  for (const Case& c :
       {Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{10, 2}, Case{11, 3}, Case{21, 4}, Case{4000, 4}}) {
    EXPECT_EQ(doc.BarNumber(c.column), c.number) << "column " << c.column;
  }
}

// A repeat flag packs its count into the byte as count * 16 on top of the kind, so FlagKind has to
// strip the count before kinds are compared.
TEST(RepeatFlag, CountThreeIsByte50) {
  EXPECT_EQ(3 * 16 + cfRepeat, 50);
  EXPECT_EQ(FlagKind(50), cfRepeat);
  EXPECT_TRUE(EndsBar(50));
  EXPECT_FALSE(EndsBar(cfRepeatStart));
}

class ExtentQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFreshDocument(doc);
    doc.TrackCount = 2;
    // Zero beats add no flags, so the bar lines every 16 columns from InitFreshDocument are what
    // the tests below meet.
    doc.InitTrack(2, 0, false);
  }
  TabDocument doc;
};

// Each write lies further right than the one before, so a field that was not looked at would leave
// the previous column as the answer.
TEST_F(ExtentQueries, LastUsedColumnCountsEveryByteOfACell) {
  EXPECT_EQ(doc.LastUsedColumn(false), 1);
  doc.CellAt(1, 900).TopLineChar = 'x';
  EXPECT_EQ(doc.LastUsedColumn(false), 900);
  doc.CellAt(1, 950).TrackEffectValue = 1;
  EXPECT_EQ(doc.LastUsedColumn(false), 950);
  doc.CellAt(1, ColumnLimit).Effect[5] = 'h';
  EXPECT_EQ(doc.LastUsedColumn(false), ColumnLimit);
}

// With false the current track alone is measured, with true the tracks up to TrackCount. Once the
// count drops to 1, the note on column 70 of track 2 no longer counts, though its cells are still
// there.
TEST_F(ExtentQueries, LastUsedColumnOfOneOrAllTracks) {
  doc.CellAt(1, 30).Fret[0] = 133;
  doc.CellAt(2, 70).Fret[5] = 128;
  EXPECT_EQ(doc.LastUsedColumn(false), 30);
  doc.CurTrack = 2;
  EXPECT_EQ(doc.LastUsedColumn(false), 70);
  doc.CurTrack = 1;
  EXPECT_EQ(doc.LastUsedColumn(true), 70);
  doc.TrackCount = 1;
  EXPECT_EQ(doc.LastUsedColumn(true), 30);
}

// The last used column is 30, and the search for a flag starts on that column itself. It finds the
// bar line on 32, then the repeat start on 31, then the repeat on 30; with no flag left, the last
// used column is the end.
TEST_F(ExtentQueries, EndColumnRunsOnToTheNextFlag) {
  doc.CellAt(1, 30).Fret[0] = 133;
  EXPECT_EQ(doc.EndColumn(true), 32);
  doc.ColumnFlags[32] = 0;
  doc.ColumnFlags[31] = cfRepeatStart;
  EXPECT_EQ(doc.EndColumn(true), 31);
  doc.ColumnFlags[30] = 5 * 16 + cfRepeat;
  EXPECT_EQ(doc.EndColumn(true), 30);
  doc.ColumnFlags.fill(0);
  EXPECT_EQ(doc.EndColumn(true), 30);
}

TEST(Clipboard, AllocatedOnceAndKeptAcrossCalls) {
  TabDocument doc;
  ASSERT_EQ(AllocateClipboard(doc), Allocation::Done);
  ASSERT_TRUE(doc.Clipboard);
  (*doc.Clipboard)[5].Fret[0] = 140;
  // The raw pointer is kept for comparison only; the document goes on owning the block.
  ClipboardCells* block = doc.Clipboard.get();
  ASSERT_EQ(AllocateClipboard(doc), Allocation::Done);
  EXPECT_EQ(doc.Clipboard.get(), block);
  EXPECT_EQ((*doc.Clipboard)[5].Fret[0], 140);
  EXPECT_EQ((*doc.Clipboard)[0].Fret[0], 0);
}

}  // namespace
}  // namespace kordex_test
