// The tablature view's key handling: which keys are text, notes, track
// effects, bar signs, space or moves, and what each does to the document.
#include "document/view_keys.h"
#include "document/model/tab_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/model/editing.h"
#include "screen/key_codes.h"

namespace kordex_test {
namespace {

// Feeds keys to the handler one by one and looks at the document afterwards. The document, view
// state and digit run live as long as the test, so a key can depend on the keys before it;
// googletest builds a new fixture for each test.
class ViewKeysTest : public ::testing::Test {
 protected:
  ViewKeysTest() {
    InitFreshDocument(doc);
    state.LastVisibleColumn = 73;
  }

  ViewKeyOutcome Key(uint16_t code) {
    // The callback notes which track was current at the moment it ran, so a test can check both
    // how often playback was stopped and whether that came before the track changed.
    return HandleViewKey(doc, state, digits, code, [&] { stopped_on.push_back(doc.CurTrack); });
  }

  // Types each character as a key with no scan code, as the menus send them.
  void Type(const std::string& keys) {
    // The cast to uint8_t comes first so that a negative char cannot sign-extend into the high
    // byte, where it would look like a scan code.
    for (char ch : keys)
      EXPECT_NE(Key(static_cast<uint8_t>(ch)), ViewKeyOutcome::NotConsumed) << ch;
  }

  // Looks the cell up anew on each call, so after a cursor move it means a different cell.
  TTabCell& Cell() { return doc.CellAt(doc.CurTrack, doc.CurColumn); }
  // Valid only on string rows 1 to 6, which map to indexes 0 to 5. Rows 0 and 7 are the text lines
  // and would index outside the strings.
  uint8_t Fret() { return Cell().Fret[doc.CurRow - 1]; }
  uint8_t Effect() { return Cell().Effect[doc.CurRow - 1]; }

  TabDocument doc;
  ViewDrawState state;
  // Remembers what was typed just before, which the cell alone cannot tell: a fret of 2 may be a
  // fresh digit or an old note.
  FretDigitRun digits;
  std::vector<int> stopped_on;
};

// want_fret is the number as played; the cell stores it with kFretBase added.
struct FretCase {
  const char* keys;
  int want_fret;
};

TEST_F(ViewKeysTest, FretDigitsMakeOneOrTwoDigitFrets) {
  // Two digits join up to 24. In "25" the 5 replaces the 2, since 25 is too high, and in "191" the
  // third digit starts over after 19.
  const FretCase cases[] = {
      {"5", 5},  {"12", 12}, {"19", 19}, {"191", 1}, {"24", 24},
      {"25", 5}, {"07", 7},  {"20", 20}, {"38", 8},  {"x3", 3},
  };
  for (const FretCase& c : cases) {
    SCOPED_TRACE(c.keys);
    // Only the cell is cleared, not the digit run. The row after "191" therefore needs the old 1
    // to be forgotten: joined with the 2 it would make 12, and the 4 would then stand alone
    // instead of completing 24.
    Cell() = TTabCell{};
    Type(c.keys);
    EXPECT_EQ(Fret(), kFretBase + c.want_fret);
    EXPECT_EQ(doc.CurColumn, 1);  // typing a fret never moves the cursor
  }
  EXPECT_TRUE(doc.Modified);
}

// Digits join only when typed one straight after the other on one cell;
// otherwise a digit replaces the fret, whatever it was.
TEST_F(ViewKeysTest, ADigitJoinsOnlyTheDigitTypedJustBeforeOnTheSameCell) {
  struct KeysCase {
    const char* name;
    std::vector<uint16_t> keys;
    int want_fret;
  };
  const uint16_t left = kb::Left;
  const uint16_t right = kb::Right;
  const uint16_t down = kb::Down;
  const uint16_t up = kb::Up;
  // Coming back to the same cell is not enough to join: a move, an effect or a mute in between
  // ends the run. All sequences finish on the starting cell, so one check serves them all.
  const KeysCase cases[] = {
      {"1 2", {'1', '2'}, 12},
      {"2 3", {'2', '3'}, 23},
      {"2 5 starts anew", {'2', '5'}, 5},
      {"2 Right Left 3", {'2', right, left, '3'}, 3},
      {"1 Down Up 2", {'1', down, up, '2'}, 2},
      {"1 h 2", {'1', 'h', '2'}, 2},
      {"1 x 2", {'1', 'x', '2'}, 2},
      {"1 Right 2 Left 3", {'1', right, '2', left, '3'}, 3},
  };
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.name);
    InitFreshDocument(doc);
    // The run is reset along with the document, so that a digit from the last case cannot join the
    // first one of this case.
    digits = FretDigitRun{};
    for (uint16_t key : c.keys) Key(key);
    EXPECT_EQ(doc.CurColumn, 1);
    EXPECT_EQ(Fret(), kFretBase + c.want_fret);
  }
}

TEST_F(ViewKeysTest, TypingOnAFretLeftEarlierReplacesIt) {
  // Written straight into the cell, so no digit run knows of it. The values 2 and 3 are chosen
  // because 23 would be a valid fret if they were wrongly joined.
  Cell().Fret[doc.CurRow - 1] = kFretBase + 2;
  Type("3");
  EXPECT_EQ(Fret(), kFretBase + 3) << "a fret of 2 from before is no digit typed just now";
}

TEST_F(ViewKeysTest, MutedStoppedAndEffectKeysInEitherCase) {
  Type("x");
  EXPECT_EQ(Fret(), kFretMuted);
  Cell() = TTabCell{};
  Type("X");
  EXPECT_EQ(Fret(), kFretMuted);
  Type("*");
  EXPECT_EQ(Fret(), kFretStop);

  // Fret and effect are separate fields of one cell, so the effect key must leave the fret at 5.
  Type("5h");
  EXPECT_EQ(Fret(), kFretBase + 5);
  EXPECT_EQ(Effect(), 'h');
  Type("H");
  EXPECT_EQ(Effect(), 'h');
  // The two strings run in parallel: the key at index i must store the character at index i.
  // Letters are stored in lower case, signs as they are, and each effect replaces the one before.
  const std::string effect_keys = "HP/\\^BR~TS(<{W";
  const std::string stored = "hp/\\^br~ts(<{w";
  for (size_t i = 0; i < effect_keys.size(); ++i) {
    Type(std::string(1, effect_keys[i]));
    EXPECT_EQ(Effect(), stored[i]) << effect_keys[i];
    EXPECT_EQ(Fret(), kFretBase + 5);
  }
}

TEST_F(ViewKeysTest, SpaceOrMinusClearsTheEffectFirstThenTheFret) {
  Type("5h");
  Type(" ");
  EXPECT_EQ(Effect(), 0);
  EXPECT_EQ(Fret(), kFretBase + 5);
  Type(" ");
  EXPECT_EQ(Fret(), kFretNone);
  // Fret 7 and effect '(' are set, then the minus takes off the effect; only the next minus
  // removes the fret.
  Type("7(-");
  EXPECT_EQ(Effect(), 0);
  Type("-");
  EXPECT_EQ(Fret(), kFretNone);
}

TEST_F(ViewKeysTest, KeysThatMeanNothingAreLeftAlone) {
  // Backspace means nothing on a string row, though it erases on a text line. The explicit
  // uint16_t gives the list the single element type the loop needs.
  for (uint16_t code : {uint16_t{'q'}, uint16_t{'Z'}, kb::Enter, kb::F1, kb::Back, kb::Esc}) {
    EXPECT_EQ(Key(code), ViewKeyOutcome::NotConsumed) << std::hex << code;
  }
  EXPECT_FALSE(doc.Modified);
}

TEST_F(ViewKeysTest, TextLineTakesPrintableCharactersAndMovesRight) {
  // Row 0 is a text line for track 1 because its BlankTop flag is set.
  doc.BlankTop[1] = true;
  doc.CurRow = 0;
  Type("Hi |");  // letters, effect and bar-line keys are text here
  EXPECT_EQ(doc.CellAt(1, 1).TopLineChar, 'H');
  EXPECT_EQ(doc.CellAt(1, 2).TopLineChar, 'i');
  EXPECT_EQ(doc.CellAt(1, 3).TopLineChar, 0);  // a space is stored as empty
  EXPECT_EQ(doc.CellAt(1, 4).TopLineChar, '|');
  EXPECT_EQ(doc.ColumnFlags[1], cfNone);
  EXPECT_EQ(doc.CellAt(1, 1).Effect[5], 0);
  EXPECT_EQ(doc.CurColumn, 5);
  EXPECT_TRUE(doc.Modified);

  // Backspace steps left first and then clears the cell it lands on: from 5 to 4, which erases the
  // '|'.
  EXPECT_EQ(Key(kb::Back), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.CurColumn, 4);
  EXPECT_EQ(doc.CellAt(1, 4).TopLineChar, 0);
  EXPECT_EQ(doc.CellAt(1, 2).TopLineChar, 'i');
}

TEST_F(ViewKeysTest, TextLineAtTheGridEnds) {
  doc.BlankBottom[1] = true;
  doc.CurRow = 7;
  // At the last column the character is stored but the cursor has nowhere to go. Assigning the
  // column does not scroll, so the view is set by hand too.
  doc.CurColumn = ColumnLimit;
  doc.LeftColumn = 3950;
  Type("z");
  EXPECT_EQ(doc.CellAt(1, ColumnLimit).BottomLineChar, 'z');
  EXPECT_EQ(doc.CurColumn, ColumnLimit);

  doc.CurColumn = 1;
  doc.LeftColumn = 1;
  doc.CellAt(1, 1).BottomLineChar = 'a';
  // In column 1 there is no step to the left, so Backspace clears the current cell and still
  // counts as consumed.
  EXPECT_EQ(Key(kb::Back), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.CurColumn, 1);
  EXPECT_EQ(doc.CellAt(1, 1).BottomLineChar, 0);
}

TEST_F(ViewKeysTest, TextLineTypingScrollsLikeRight) {
  doc.BlankTop[1] = true;
  doc.CurRow = 0;
  // The step from 65 to 66 must pull the view along by one column.
  doc.CurColumn = 65;
  Type("a");
  EXPECT_EQ(doc.CurColumn, 66);
  EXPECT_EQ(doc.LeftColumn, 2);
}

TEST_F(ViewKeysTest, OnATextLineOtherKeysFallThrough) {
  doc.BlankTop[1] = true;
  doc.CurRow = 0;
  EXPECT_EQ(Key(kb::Tab), ViewKeyOutcome::NeedsInstrumentDialog);
  // A track effect belongs to the column, not to a string, so its keys work from a text row as
  // well.
  EXPECT_EQ(Key(kb::CtrlD), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.CellAt(1, 1).TrackEffect, 'D');
  EXPECT_EQ(Key(kb::CtrlBack), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.CellAt(1, 1).TrackEffect, 0);
  EXPECT_EQ(Key(kb::Character(0xE9)), ViewKeyOutcome::NotConsumed);  // above 126: not text
  EXPECT_EQ(Key(kb::Down), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.CurRow, 1);
}

TEST_F(ViewKeysTest, TrackEffectKeys) {
  // Starts with a value of 90 so that the next key has to reset it to 0 and not merely swap the
  // letter.
  SetTrackEffect(doc, 'T', 90);
  EXPECT_EQ(Key(kb::CtrlD), ViewKeyOutcome::Consumed);
  EXPECT_EQ(Cell().TrackEffect, 'D');
  EXPECT_EQ(Cell().TrackEffectValue, 0);
  EXPECT_EQ(Key(kb::CtrlU), ViewKeyOutcome::Consumed);
  EXPECT_EQ(Cell().TrackEffect, 'U');

  doc.Modified = false;
  doc.CurColumn = 2;
  EXPECT_EQ(Key(kb::CtrlBack), ViewKeyOutcome::Consumed);  // nothing to clear, still modified
  EXPECT_EQ(Cell().TrackEffect, 0);
  EXPECT_TRUE(doc.Modified);
}

// One dialog round: the key returns a request, the dialog opens with initial, and answer is stored
// under code.
struct DialogCase {
  uint16_t key;
  ViewKeyOutcome request;
  int initial;
  int answer;
  uint8_t code;
};

TEST_F(ViewKeysTest, TrackEffectDialogsStartFromTheSongOrTrack) {
  // The answer 27 + 128 = 155 must reach the cell whole, not cut to 127.
  const DialogCase cases[] = {
      {kb::CtrlT, ViewKeyOutcome::NeedsTempoDialog, 120, 90, 'T'},
      {kb::CtrlO, ViewKeyOutcome::NeedsVolumeDialog, 96, 100, 'V'},
      {kb::CtrlI, ViewKeyOutcome::NeedsInstrumentDialog, 27, 27 + 128, 'I'},
      {kb::Tab, ViewKeyOutcome::NeedsInstrumentDialog, 27, 33, 'I'},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.code);
    Cell() = TTabCell{};
    doc.Modified = false;
    EXPECT_EQ(Key(c.key), c.request);
    EXPECT_FALSE(doc.Modified);  // nothing changes before the dialog is confirmed
    EXPECT_EQ(KeyDialogInitialValue(doc, c.request), c.initial);
    ApplyKeyDialogValue(doc, c.request, c.answer);
    EXPECT_EQ(Cell().TrackEffect, c.code);
    EXPECT_EQ(Cell().TrackEffectValue, c.answer);
    EXPECT_TRUE(doc.Modified);
    // Asked again on the same cell, the dialog offers the cell's own value.
    EXPECT_EQ(KeyDialogInitialValue(doc, c.request), c.answer);
  }
}

// A column holds one sign at a time: a different key replaces it, and the same key again removes
// it.
TEST_F(ViewKeysTest, BarSignKeys) {
  doc.CurColumn = 5;
  EXPECT_EQ(Key('|'), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.ColumnFlags[5], cfBarLine);
  EXPECT_EQ(Key(kb::CtrlK), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.ColumnFlags[5], cfStaffBreak);
  EXPECT_EQ(Key(kb::CtrlK), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.ColumnFlags[5], cfNone);
  EXPECT_EQ(Key(kb::CtrlS), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.ColumnFlags[5], cfRepeatStart);

  doc.CurColumn = 16;  // a bar line
  doc.Modified = false;
  EXPECT_EQ(Key(kb::CtrlR), ViewKeyOutcome::NeedsRepeatDialog);
  EXPECT_EQ(doc.ColumnFlags[16], cfBarLine);
  EXPECT_FALSE(doc.Modified);
  EXPECT_EQ(KeyDialogInitialValue(doc, ViewKeyOutcome::NeedsRepeatDialog), 1);
  // The count of 3 is kept inside the column flag itself, which becomes 50 and takes the place of
  // the bar line. Removing the repeat later leaves the column empty and does not bring the bar
  // line back.
  ApplyKeyDialogValue(doc, ViewKeyOutcome::NeedsRepeatDialog, 3);
  EXPECT_EQ(doc.ColumnFlags[16], 50);
  EXPECT_EQ(Key(kb::CtrlR), ViewKeyOutcome::Consumed);  // removed without asking
  EXPECT_EQ(doc.ColumnFlags[16], cfNone);
}

TEST_F(ViewKeysTest, SpaceKeysMoveColumnsButNotTheCursor) {
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  // Different frets tell the tracks apart after the shifts.
  doc.CellAt(1, 1).Fret[5] = kFretBase + 1;
  doc.CellAt(2, 1).Fret[5] = kFretBase + 2;

  EXPECT_EQ(Key(kb::CtrlIns), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.CellAt(1, 2).Fret[5], kFretBase + 1);
  EXPECT_EQ(doc.CellAt(2, 2).Fret[5], kFretBase + 2);
  // Inserting in all tracks moves the signs too, from 16 to 17. Inserting in one track must leave
  // them, since the other tracks share them.
  EXPECT_EQ(doc.ColumnFlags[17], cfBarLine);
  EXPECT_EQ(doc.ColumnFlags[16], cfNone);

  EXPECT_EQ(Key(kb::CtrlDel), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.CellAt(2, 1).Fret[5], kFretBase + 2);
  EXPECT_EQ(doc.ColumnFlags[16], cfBarLine);

  doc.CurTrack = 2;
  EXPECT_EQ(Key(kb::Ins), ViewKeyOutcome::Consumed);  // the current track only
  EXPECT_EQ(doc.CellAt(2, 2).Fret[5], kFretBase + 2);
  EXPECT_EQ(doc.CellAt(1, 1).Fret[5], kFretBase + 1);
  EXPECT_EQ(doc.ColumnFlags[16], cfBarLine);
  EXPECT_EQ(Key(kb::Del), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.CellAt(2, 1).Fret[5], kFretBase + 2);
  EXPECT_EQ(doc.CurColumn, 1);
}

struct MoveCase {
  const char* name;
  uint16_t key;
  int cur_column;
  ViewKeyOutcome want;
  int want_column;
};

TEST_F(ViewKeysTest, NavigationKeysAndWhenTheyAreNotConsumed) {
  // Left and the Ctrl jumps report NotConsumed when they cannot move, but Right at the last column
  // is still consumed. From 20, the jumps land just after the bar lines at 16 and 32, on 17 and
  // 33.
  const MoveCase cases[] = {
      {"Left at column 1", kb::Left, 1, ViewKeyOutcome::NotConsumed, 1},
      {"Left", kb::Left, 5, ViewKeyOutcome::Consumed, 4},
      {"Right at the last column", kb::Right, ColumnLimit, ViewKeyOutcome::Consumed, ColumnLimit},
      {"Ctrl+Left at column 1", kb::CtrlLeft, 1, ViewKeyOutcome::NotConsumed, 1},
      {"Ctrl+Left", kb::CtrlLeft, 20, ViewKeyOutcome::Consumed, 17},
      {"Ctrl+Right", kb::CtrlRight, 20, ViewKeyOutcome::Consumed, 33},
      {"Ctrl+Right at the last column", kb::CtrlRight, ColumnLimit, ViewKeyOutcome::NotConsumed,
       ColumnLimit},
      {"Ctrl+Home", kb::CtrlHome, 50, ViewKeyOutcome::Consumed, 1},
      {"Ctrl+End on an empty track", kb::CtrlEnd, 50, ViewKeyOutcome::Consumed, 1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    doc.CurColumn = static_cast<int16_t>(c.cur_column);
    // Keeps the cursor inside the view: column 50 gives a left edge of 10, small columns give 1.
    doc.LeftColumn = static_cast<int16_t>(c.cur_column > 40 ? c.cur_column - 40 : 1);
    EXPECT_EQ(Key(c.key), c.want);
    EXPECT_EQ(doc.CurColumn, c.want_column);
  }
  EXPECT_FALSE(doc.Modified);
}

TEST_F(ViewKeysTest, TrackKeysStopPlayback) {
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  doc.CurRow = 2;
  EXPECT_EQ(Key(kb::PgDn), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.CurTrack, 2);
  EXPECT_EQ(doc.CurRow, 6);
  EXPECT_EQ(Key(kb::PgUp), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.CurTrack, 1);
  // Playback is stopped while the old track is still current: 1 on the way down, 2 on the way
  // back.
  EXPECT_EQ(stopped_on, (std::vector<int>{1, 2}));
  EXPECT_EQ(Key(kb::Up), ViewKeyOutcome::Consumed);
  EXPECT_EQ(doc.CurRow, 5);
}

}  // namespace
}  // namespace kordex_test
