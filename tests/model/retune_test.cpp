// Retuning and moving the capo with every note kept at its pitch.
#include "document/model/retune.h"

#include <gtest/gtest.h>

#include "fret_diagram.h"

namespace kordex_test {
namespace {

// Offsets of strings 1..6 from standard tuning.
constexpr StringTuning kStandard = {0, 0, 0, 0, 0, 0, 0};
// Index 0 is a filler so that the string number is the index. The -2 at index 6 takes the open low
// string from note 40 to 38.
constexpr StringTuning kDropD = {0, 0, 0, 0, 0, 0, -2};
constexpr StringTuning kOpenG = {0, -2, 0, 0, 0, -2, -2};
// Strings 3 to 6 sound an octave below the guitar's. The zeros for strings 1 and 2 have no use, as
// kBass has four strings.
constexpr StringTuning kFourStringBass = {0, 0, 0, -12, -12, -12, -12};

const StringSet kGuitar{kStandard, 6, false, 0};
const StringSet kGuitarDropD{kDropD, 6, false, 0};
const StringSet kGuitarOpenG{kOpenG, 6, false, 0};
const StringSet kBass{kFourStringBass, 4, false, 0};

// One column before and after a retune. A note that finds no place keeps its old fret number in
// the after diagram and is counted in the second number of counts.
struct Case {
  const char* name;
  StringSet from;
  StringSet to;
  const char* before;  // strings 6..1
  const char* after;
  FretMoveCounts counts;  // notes moved to another string, notes not placed
};

// Each expected fret follows from the sounding note. The guitar's open string 1 is note 64; on the
// bass, string 3 is open at 55 - 12 = 43, so the note lands there on fret 21. Fret 12 on string 1
// is note 76, above the 67 that fret 24 of that bass string reaches, so it stays unplaced. A note
// prefers its own string and moves when the new fret would leave 0 to 24 or the string is gone.
TEST(RetuneKeepingNotes, Table) {
  const Case cases[] = {
      {"standard to drop D", kGuitar, kGuitarDropD, "3 2 0 0 0 3", "5 2 0 0 0 3", {0, 0}},
      {"standard to drop D", kGuitar, kGuitarDropD, "0 2 2 1 0 0", "2 2 2 1 0 0", {0, 0}},
      {"drop D to standard: no string below",
       kGuitarDropD,
       kGuitar,
       "0 0 0 2 3 2",
       "0 0 0 2 3 2",
       {0, 1}},
      {"drop D to standard", kGuitarDropD, kGuitar, "5 - 0 0 0 3", "3 - 0 0 0 3", {0, 0}},
      {"standard to open G", kGuitar, kGuitarOpenG, "- 3 2 0 1 0", "- 5 2 0 1 2", {0, 0}},
      {"open G to standard: to the string below",
       kGuitarOpenG,
       kGuitar,
       "- - - - - 0",
       "- - - - 3 -",
       {1, 0}},
      {"open G to standard: the nearest free string",
       kGuitarOpenG,
       kGuitar,
       "- - - - 0 0",
       "- - - 7 0 -",
       {1, 0}},
      {"guitar to bass: two strings too many",
       kGuitar,
       kBass,
       "0 2 2 1 0 0",
       "12 14 14 13 0 0",
       {0, 2}},
      {"guitar to bass: the top string's note goes down",
       kGuitar,
       kBass,
       "- - - - - 0",
       "- - - 21 - -",
       {1, 0}},
      {"guitar to bass: too high for every string",
       kGuitar,
       kBass,
       "- - - - - 12",
       "- - - - - 12",
       {0, 1}},
      {"bass to guitar: below the low E", kBass, kGuitar, "0 - - -", "0 - - - - -", {0, 1}},
      {"bass to guitar: two strings down", kBass, kGuitar, "- - 5 -", "3 - - - - -", {1, 0}},
  };
  for (const Case& c : cases) {
    TabDocument doc;
    InitFreshDocument(doc);
    SetFrets(doc.CellAt(1, 7), c.before);
    // The function gets the cells alone, so both tunings come from the arguments and not from the
    // document's own settings.
    const FretMoveCounts counts = RetuneCellsKeepingNotes(*doc.Cells[1], c.from, c.to);
    // All six strings are read even for the bass, because unplaced notes remain on the strings it
    // lacks.
    EXPECT_EQ(FretsOf(doc.CellAt(1, 7), 6), c.after) << c.name << ": " << c.before;
    EXPECT_EQ(counts, c.counts) << c.name << ": " << c.before;
  }
}

TEST(RetuneKeepingNotes, WritesTheTuningAndMovesEveryColumn) {
  TabDocument doc;
  InitFreshDocument(doc);
  SetFrets(doc.CellAt(1, 1), "3 - - - - -");
  // The first and the last column are used so that a loop stopping one short at either end is
  // caught.
  SetFrets(doc.CellAt(1, ColumnLimit), "1 - - - - -");
  doc.CellAt(1, 1).Effect[5] = '~';
  // Cleared so that the flag checked below can have been set by the retune alone.
  doc.Modified = false;
  // A note that changes its fret but stays on its string counts neither as moved nor as unplaced,
  // so both counts are zero.
  EXPECT_EQ(RetuneTrackKeepingNotes(doc, 1, kDropD, 0), (FretMoveCounts{}));
  EXPECT_EQ(doc.Tuning[1], kDropD);
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(FretsOf(doc.CellAt(1, 1), 6), "5 - - - - -");
  EXPECT_EQ(doc.CellAt(1, 1).Effect[5], '~');
  EXPECT_EQ(FretsOf(doc.CellAt(1, ColumnLimit), 6), "3 - - - - -");
}

// Frets count from the capo, so raising it by 2 takes 2 off a fret. With the capo going from 0 to
// 3, the open string 5 (note 45) would need fret -3; string 6 then sounds 40 + 3 = 43 when open,
// so the note goes there on fret 2.
TEST(CapoKeepingTheSound, FretsMoveTheOtherWay) {
  struct CapoCase {
    int old_capo;
    int new_capo;
    const char* before;
    const char* after;
    FretMoveCounts counts;
  };
  const CapoCase cases[] = {
      {0, 2, "3 - - - - -", "1 - - - - -", {0, 0}},
      {2, 0, "0 2 2 1 0 0", "2 4 4 3 2 2", {0, 0}},
      {0, 3, "- 0 - - - -", "2 - - - - -", {1, 0}},    // below the capo: the string beneath
      {0, 5, "0 - - - - -", "0 - - - - -", {0, 1}},    // the low E below a capo has no home
      {0, 40, "- - - - - 12", "- - - - - 0", {0, 0}},  // a capo past 12 is 12
      {12, 0, "- - - - - 12", "- - - - - 24", {0, 0}},
      {12, 0, "- - - - - 13", "- - - - - 13", {0, 1}},  // 25: above every string
  };
  for (const CapoCase& c : cases) {
    TabDocument doc;
    InitFreshDocument(doc);
    SetFrets(doc.CellAt(1, 2), c.before);
    EXPECT_EQ(ChangeCapoKeepingSound(doc, 1, c.old_capo, c.new_capo), c.counts)
        << c.old_capo << " to " << c.new_capo << ": " << c.before;
    EXPECT_EQ(FretsOf(doc.CellAt(1, 2), 6), c.after)
        << c.old_capo << " to " << c.new_capo << ": " << c.before;
  }
}

}  // namespace
}  // namespace kordex_test
