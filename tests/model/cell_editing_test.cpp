// Note entry at the cursor: fret digits, effects, clearing, text lines and
// track effects.
#include "document/model/cell_editing.h"
#include "document/model/tab_document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kordex_test {
namespace {

// Tests what a key or a dialog does to the cell at the cursor: frets and string effects, the two
// text lines, and the track effect. The fixture puts the cursor on column 10, row 3 of a fresh
// document, and rows count from 1 for the strings, so Fret() and Effect() look at index 2. Type
// sends keys one by one through ApplyStringKey, and since the cell remembers the last fret, a
// key's result depends on the keys before it. Tests of the text lines move the cursor to row 0 or
// 7.
class CellEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFreshDocument(doc);
    doc.CurColumn = 10;
    doc.CurRow = 3;
  }
  TTabCell& Cell() { return doc.CellAt(1, 10); }
  uint8_t Fret() { return Cell().Fret[2]; }
  uint8_t Effect() { return Cell().Effect[2]; }
  void Type(const std::string& keys) {
    for (char key : keys) ASSERT_TRUE(ApplyStringKey(doc, key)) << "key " << key;
  }
  TabDocument doc;
};

TEST_F(CellEditing, FretDigitSequences) {
  struct Case {
    const char* keys;
    int fret;  // the fret number shown, or -1 for none
  };
  // A digit joins the fret already there if the number made is at most 24, and otherwise starts
  // afresh. So "24" gives 24, "25" gives 5, and "191" goes 1, 19, then 1. After a muted or stopped
  // string there is no number to join, so "x7" gives 7.
  const Case cases[] = {
      {"5", 5},  {"12", 12}, {"19", 19}, {"191", 1}, {"24", 24}, {"25", 5},  {"07", 7},
      {"00", 0}, {"20", 20}, {"10", 10}, {"103", 3}, {"34", 4},  {"x7", 7},  {"*1", 1},
      {"9", 9},  {"222", 2}, {"2", 2},   {"1-", -1}, {"h", -1},  {"123", 3},
  };
  for (const Case& c : cases) {
    // Each case needs an empty cell, or its first digit could join the fret left by the case
    // before.
    Cell() = TTabCell{};
    Type(c.keys);
    // Frets are stored with kFretBase added, which keeps the open string (fret 0) apart from 0,
    // the mark of an empty string.
    const int expected = c.fret < 0 ? 0 : kFretBase + c.fret;
    EXPECT_EQ(Fret(), expected) << "keys " << c.keys;
  }
}

TEST_F(CellEditing, EffectKeysStoreLowerCaseCodes) {
  // The two strings run in parallel: the key at one index must store the code at the same index.
  // Signs without a case map to themselves.
  const std::string upper = "HP/\\^BR~TS(<{W";
  const std::string stored = "hp/\\^br~ts(<{w";
  for (size_t i = 0; i < upper.size(); ++i) {
    Type(std::string(1, upper[i]));
    EXPECT_EQ(Effect(), stored[i]) << "key " << upper[i];
    Type(std::string(1, stored[i]));
    EXPECT_EQ(Effect(), stored[i]) << "key " << stored[i];
  }
  EXPECT_EQ(Fret(), 0) << "an effect may stand on a string without a note";
}

TEST_F(CellEditing, EffectLeavesTheFretAndReplacesTheOldEffect) {
  // The capital B replaces the h and is stored in lower case, while the 7 typed first stays.
  Type("7hB");
  EXPECT_EQ(Fret(), kFretBase + 7);
  EXPECT_EQ(Effect(), 'b');
}

TEST_F(CellEditing, MutedAndStopStrings) {
  Type("x");
  EXPECT_EQ(Fret(), kFretMuted);
  Type("5X");
  EXPECT_EQ(Fret(), kFretMuted);
  Type("*");
  EXPECT_EQ(Fret(), kFretStop);
}

TEST_F(CellEditing, ClearTakesTheEffectFirstThenTheFret) {
  // With both a fret and an effect present it takes two clearing keys to empty the string. A third
  // one is still accepted and changes nothing.
  Type("5h");
  Type(" ");
  EXPECT_EQ(Effect(), 0);
  EXPECT_EQ(Fret(), kFretBase + 5);
  Type("-");
  EXPECT_EQ(Fret(), 0);
  Type(" ");
  EXPECT_EQ(Fret(), 0);
}

TEST_F(CellEditing, KeysOnlyTouchTheCursorString) {
  Type("12h");
  TTabCell expected{};
  expected.Fret[2] = kFretBase + 12;
  expected.Effect[2] = 'h';
  // Comparing the whole cell also catches a stray write to another string, a text character or the
  // track effect.
  EXPECT_EQ(0, std::memcmp(&Cell(), &expected, sizeof(TTabCell)));
  EXPECT_EQ(doc.LastUsedColumn(false), 10);
}

TEST_F(CellEditing, OtherKeysAreNotTaken) {
  for (char key : std::string("aAcCgzZ|!?.\t\x7f")) {
    EXPECT_FALSE(ApplyStringKey(doc, key)) << "key " << int(key);
  }
  EXPECT_FALSE(doc.Modified);
  // A document with nothing entered reports column 1, so a key that had written at column 10 would
  // show here.
  EXPECT_EQ(doc.LastUsedColumn(false), 1);
}

TEST_F(CellEditing, EveryChangeSetsModified) {
  for (char key : std::string("1hx* -")) {
    doc.Modified = false;
    Type(std::string(1, key));
    EXPECT_TRUE(doc.Modified) << "key " << key;
  }
}

TEST_F(CellEditing, TextLinesStoreCharactersAsTyped) {
  doc.CurRow = 0;
  StoreTextLineChar(doc, 'H');
  EXPECT_EQ(Cell().TopLineChar, 'H');
  EXPECT_EQ(Cell().BottomLineChar, 0);
  doc.CurRow = 7;
  StoreTextLineChar(doc, '|');
  // The bar character is plain text here, though ApplyStringKey refuses it on a string.
  EXPECT_EQ(Cell().BottomLineChar, '|');
  StoreTextLineChar(doc, ' ');
  EXPECT_EQ(Cell().BottomLineChar, 0) << "a space is stored as empty";
  doc.CurRow = 0;
  doc.Modified = false;
  EraseTextLineChar(doc);
  EXPECT_EQ(Cell().TopLineChar, 0);
  EXPECT_TRUE(doc.Modified);
}

TEST_F(CellEditing, TextLineTakesPrintableCharactersOnly) {
  EXPECT_TRUE(IsTextLineChar(' '));
  EXPECT_TRUE(IsTextLineChar('~'));
  // 31 and 127 are the direct neighbours of the accepted range, which runs from the space (32) to
  // the tilde (126).
  EXPECT_FALSE(IsTextLineChar(31));
  EXPECT_FALSE(IsTextLineChar(127));
  EXPECT_FALSE(IsTextLineChar(8));
}

TEST_F(CellEditing, TrackEffectsReplaceEachOther) {
  // A cell has a single slot for a track effect, a letter with its value, so setting a stroke
  // wipes out the tempo, value included.
  SetTrackEffect(doc, kTrackEffectTempo, 90);
  EXPECT_EQ(Cell().TrackEffect, 'T');
  EXPECT_EQ(Cell().TrackEffectValue, 90);
  SetTrackEffect(doc, kTrackEffectStrokeDown, 0);
  EXPECT_EQ(Cell().TrackEffect, 'D');
  EXPECT_EQ(Cell().TrackEffectValue, 0);
  ClearTrackEffect(doc);
  EXPECT_EQ(Cell().TrackEffect, 0);
  doc.Modified = false;
  ClearTrackEffect(doc);
  EXPECT_TRUE(doc.Modified) << "clearing an empty cell still counts as a change";
}

TEST_F(CellEditing, DialogInitialValues) {
  EXPECT_EQ(TempoChangeInitialValue(doc), 120);
  EXPECT_EQ(VolumeChangeInitialValue(doc), 96);
  EXPECT_EQ(InstrumentChangeInitialValue(doc), 27);
  doc.LetRing[1] = false;
  // Instrument and ring share one number: 128 is added when notes do not ring, so 27 becomes 155.
  EXPECT_EQ(InstrumentChangeInitialValue(doc), 27 + 128);

  SetTrackEffect(doc, kTrackEffectTempo, 90);
  EXPECT_EQ(TempoChangeInitialValue(doc), 90);
  EXPECT_EQ(VolumeChangeInitialValue(doc), 96) << "a tempo change is not a volume";
  SetTrackEffect(doc, kTrackEffectVolume, 40);
  EXPECT_EQ(VolumeChangeInitialValue(doc), 40);
  // The volume took the place of the tempo in this cell, so the tempo falls back to the song's
  // 120.
  EXPECT_EQ(TempoChangeInitialValue(doc), 120);
  SetTrackEffect(doc, kTrackEffectInstrument, 155);
  EXPECT_EQ(InstrumentChangeInitialValue(doc), 155);
}

}  // namespace
}  // namespace kordex_test
