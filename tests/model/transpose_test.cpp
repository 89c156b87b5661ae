// Transposing: every fret moved on its own string, or every column fingered
// afresh near the hand; what happens to notes leaving frets 0..24.
#include "document/model/transpose.h"

#include <gtest/gtest.h>

#include "document/model/pitch.h"
#include "fret_diagram.h"

namespace kordex_test {
namespace {

struct Case {
  const char* before;
  int semitones;
  const char* after;
  FretMoveCounts counts;  // notes moved to another string, notes not placed
};

class Transposing : public ::testing::Test {
 protected:
  void SetUp() override { InitFreshDocument(doc); }

  // Transposes one column holding the diagram and gives what it becomes.
  std::string TransposedColumn(const Case& c, TransposeWay way, FretMoveCounts& counts) {
    doc.CellAt(1, 5) = TTabCell{};
    SetFrets(doc.CellAt(1, 5), c.before);
    counts = Transpose(doc, {1, 5, 5}, c.semitones, way);
    return FretsOf(doc.CellAt(1, 5), 6);
  }

  void ExpectTable(const std::vector<Case>& cases, TransposeWay way) {
    for (const Case& c : cases) {
      FretMoveCounts counts;
      EXPECT_EQ(TransposedColumn(c, way, counts), c.after) << c.before << " by " << c.semitones;
      EXPECT_EQ(counts, c.counts) << c.before << " by " << c.semitones;
    }
  }

  TabDocument doc;
};

TEST_F(Transposing, KeepingTheStrings) {
  ExpectTable(
      {
          {"- 3 2 0 1 0", +2, "- 5 4 2 3 2", {0, 0}},  // C to D
          {"0 2 2 1 0 0", +5, "5 7 7 6 5 5", {0, 0}},  // E to A, barred
          {"- 0 - - - -", -2, "3 - - - - -", {1, 0}},  // below 0: the string beneath
          {"0 - - - - -", -1, "0 - - - - -", {0, 1}},  // nothing lower than the low E
          {"0 0 - - - -", -2, "0 0 - - - -", {0, 2}},  // the string beneath is taken
          {"13 - - - - -", +12, "- 20 - - - -", {1, 0}},
          {"- - - - 23 -", +3, "- - - - - 21", {1, 0}},  // above 24: the string above
          {"- - - - - 23", +3, "- - - - - 23", {0, 1}},  // nothing higher
          {"- - 0 2 3 2", -3, "- 2 4 8 0 -", {3, 0}},    // D to B: a run moves across
          {"x 3 2 0 1 0", -3, "x 0 2 0 1 0", {0, 4}},    // muted strings take no notes
          {"- - - - - -", +4, "- - - - - -", {0, 0}},
      },
      TransposeWay::kKeepStrings);
}

TEST_F(Transposing, KeepingItPlayable) {
  ExpectTable(
      {
          {"- 3 - - - -", +5, "- - 3 - - -", {1, 0}},  // same fret, next string
          {"- - 5 - - -", +4, "- - - - 0 -", {1, 0}},  // an open string costs no reach
          {"- 3 2 0 1 0", +2, "- 5 4 2 3 2", {0, 0}},  // nothing nearer than the shape
          {"0 2 2 1 0 0", +5, "5 7 7 6 5 5", {0, 0}},
          {"- - 0 2 3 2", -3, "- 2 4 4 4 -", {4, 0}},  // D to B near the second fret
          {"0 - - - - -", -1, "0 - - - - -", {0, 1}},  // nowhere lower than the low E
          {"- 3 2 0 1 0", -3, "5 4 2 2 2 -", {5, 0}},  // C to A, down a string
          {"x 3 2 0 1 0", -3, "x 0 2 0 1 0", {0, 4}},  // the muted string takes no note
      },
      TransposeWay::kKeepPlayable);
}

// Whatever the interval, a placed note sounds exactly that much higher on a
// fret 0..24, and a note that is not placed stays as it was.
TEST_F(Transposing, NeverLeavesFretsZeroTo24AndKeepsEveryPitch) {
  const StringTuning tuning = doc.Tuning[1];
  for (TransposeWay way : {TransposeWay::kKeepStrings, TransposeWay::kKeepPlayable}) {
    for (int n = -kTransposeLimit; n <= kTransposeLimit; ++n) {
      for (int s = 1; s <= 6; ++s) {
        for (int fret = 0; fret <= kHighestFret; ++fret) {
          TTabCell& cell = doc.CellAt(1, 9);
          cell = TTabCell{};
          cell.Fret[s - 1] = static_cast<uint8_t>(kFretBase + fret);
          const FretMoveCounts counts = Transpose(doc, {1, 9, 9}, n, way);
          int found = 0;
          for (int k = 1; k <= 6; ++k) {
            if (cell.Fret[k - 1] == kFretNone) continue;
            ++found;
            const int f = cell.Fret[k - 1] - kFretBase;
            ASSERT_TRUE(f >= 0 && f <= kHighestFret);
            const int expected = counts.not_placed == 1 ? OpenStringNote(tuning, s) + fret
                                                        : OpenStringNote(tuning, s) + fret + n;
            EXPECT_EQ(OpenStringNote(tuning, k) + f, expected)
                << "string " << s << " fret " << fret << " by " << n;
          }
          EXPECT_EQ(found, 1);
        }
      }
    }
  }
}

TEST_F(Transposing, EffectsTravelWithTheirNotes) {
  TTabCell& cell = doc.CellAt(1, 3);
  SetFrets(cell, "- 0 - - - -");
  cell.Effect[4] = 'h';  // on string 5
  cell.Effect[5] = '~';  // standing alone on string 6
  for (TransposeWay way : {TransposeWay::kKeepStrings, TransposeWay::kKeepPlayable}) {
    TabDocument copy;
    InitFreshDocument(copy);
    copy.CellAt(1, 3) = cell;
    EXPECT_EQ(Transpose(copy, {1, 3, 3}, -2, way), (FretMoveCounts{1, 0}));
    const TTabCell& out = copy.CellAt(1, 3);
    EXPECT_EQ(FretsOf(out, 6), "3 - - - - -");
    EXPECT_EQ(out.Effect[5], 'h');
    EXPECT_EQ(out.Effect[4], '~') << "the lone effect takes the place the note left";
  }
}

TEST_F(Transposing, WorksOnTheSpanOnly) {
  ASSERT_FALSE(doc.InitTrack(2, 0, false));
  doc.TrackCount = 2;
  for (int t = 1; t <= 2; ++t) {
    for (int c = 1; c <= 4; ++c) SetFrets(doc.CellAt(t, c), "- - - 2 - -");
  }
  doc.Modified = false;
  // Columns given backwards, and an interval past an octave taken as one.
  Transpose(doc, {2, 3, 2}, 30, TransposeWay::kKeepStrings);
  EXPECT_TRUE(doc.Modified);
  const char* expected[] = {"- - - 2 - -", "- - - 14 - -", "- - - 14 - -", "- - - 2 - -"};
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(FretsOf(doc.CellAt(2, c), 6), expected[c - 1]) << "column " << c;
    EXPECT_EQ(FretsOf(doc.CellAt(1, c), 6), "- - - 2 - -") << "track 1 is not in the span";
  }
  Transpose(doc, {0, 1, ColumnLimit}, -1, TransposeWay::kKeepStrings);
  EXPECT_EQ(FretsOf(doc.CellAt(1, 1), 6), "- - - 1 - -");
  EXPECT_EQ(FretsOf(doc.CellAt(2, 2), 6), "- - - 13 - -");
}

TEST_F(Transposing, LeavesStringsTheTrackLacksAndSetsNothingForNoChange) {
  doc.Strings[1] = 4;  // strings 3..6 only
  SetFrets(doc.CellAt(1, 1), "- - - - 5 5");
  doc.Modified = false;
  EXPECT_EQ(Transpose(doc, {1, 1, 1}, 3, TransposeWay::kKeepPlayable), (FretMoveCounts{}));
  EXPECT_EQ(FretsOf(doc.CellAt(1, 1), 6), "- - - - 5 5");
  EXPECT_FALSE(doc.Modified);
}

TEST_F(Transposing, NeverMovesNotesOntoTheBanjoDrone) {
  doc.Strings[1] = 5;
  doc.Banjo[1] = true;
  doc.Tuning[1] = {0, 0, 3, 4, 5, 5, 27};  // G tuning: drone G4 on string 6
  for (TransposeWay way : {TransposeWay::kKeepStrings, TransposeWay::kKeepPlayable}) {
    SetFrets(doc.CellAt(1, 2), "- 0 - - - -");  // the open D string
    EXPECT_EQ(Transpose(doc, {1, 2, 2}, -2, way), (FretMoveCounts{0, 1}));
    EXPECT_EQ(FretsOf(doc.CellAt(1, 2), 6), "- 0 - - - -");
    SetFrets(doc.CellAt(1, 2), "0 - - - - -");  // the drone's own note stays on it
    Transpose(doc, {1, 2, 2}, 2, way);
    EXPECT_EQ(FretsOf(doc.CellAt(1, 2), 6), "2 - - - - -");
  }
}

}  // namespace
}  // namespace kordex_test
