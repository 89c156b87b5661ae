// The undo history on its own: what a step takes back and puts back, the
// saved state, the cursor, the memory bound and the cost of a keystroke.
#include "document/model/tab_document.h"
#include "document/model/undo_history.h"

#include <gtest/gtest.h>

#include <cstring>

#include "document/model/editing.h"

namespace {

// Each test starts from a fresh song that the history takes as its saved state. The tests edit doc
// directly and then call Record, which compares the song with what the history last saw; whatever
// changed between two calls becomes one step.
class UndoHistoryTest : public testing::Test {
 protected:
  UndoHistoryTest() {
    InitFreshDocument(doc);
    history.Reset(doc, true);
  }
  // Whether two songs hold the same data (cells, flags, settings, texts).
  static bool SameSong(const TabDocument& a, const TabDocument& b) {
    // The track count is compared first, so the loop below reads the same tracks in both songs.
    // Cursor and Modified are left out, because they may differ between equal songs.
    if (a.TrackCount != b.TrackCount || a.ColumnFlags != b.ColumnFlags || a.Tempo != b.Tempo ||
        a.Title != b.Title || a.Author != b.Author || a.Comments != b.Comments ||
        a.Strings != b.Strings || a.Tuning != b.Tuning || a.Instrument != b.Instrument ||
        a.Volume != b.Volume || a.BlankTop != b.BlankTop) {
      return false;
    }
    for (int t = 1; t <= a.TrackCount; ++t) {
      if (std::memcmp(a.Cells[t]->data(), b.Cells[t]->data(), sizeof(TrackCells)) != 0) {
        return false;
      }
    }
    return true;
  }
  void Copy(const TabDocument& from, TabDocument& to) {
    to.TrackCount = from.TrackCount;
    to.ColumnFlags = from.ColumnFlags;
    to.Tempo = from.Tempo;
    to.Title = from.Title;
    to.Author = from.Author;
    to.Comments = from.Comments;
    to.Strings = from.Strings;
    to.Tuning = from.Tuning;
    to.Instrument = from.Instrument;
    to.Volume = from.Volume;
    to.BlankTop = from.BlankTop;
    for (int t = 1; t <= MaxTracks; ++t) {
      // The copy gets cells of its own; later edits and undo steps in the source must not reach
      // the snapshot.
      if (from.Cells[t]) to.Cells[t] = std::make_unique<TrackCells>(*from.Cells[t]);
    }
  }

  TabDocument doc;
  UndoHistory history;
};

TEST_F(UndoHistoryTest, AFretIsTakenBackAndPutBack) {
  doc.CurColumn = 3;
  EXPECT_FALSE(history.Record(doc)) << "a cursor move is no step";
  TypeFretDigit(doc, 5);
  ASSERT_TRUE(history.Record(doc));
  doc.CurColumn = 9;  // the user moved on

  ASSERT_TRUE(history.Undo(doc));
  EXPECT_EQ(doc.CellAt(1, 3).Fret[5], kFretNone);
  EXPECT_FALSE(doc.Modified) << "back at the saved state";
  EXPECT_EQ(doc.CurColumn, 3) << "the cursor returns to the change";
  EXPECT_FALSE(history.CanUndo());

  ASSERT_TRUE(history.Redo(doc));
  EXPECT_EQ(doc.CellAt(1, 3).Fret[5], kFretBase + 5);
  EXPECT_TRUE(doc.Modified);
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoHistoryTest, NothingChangedRecordsNothing) {
  doc.CurColumn = 40;
  // Setting the flag by hand does not make a step: Record goes by the song's data, and the cursor
  // move does not count either.
  doc.Modified = true;
  EXPECT_FALSE(history.Record(doc));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Undo(doc));
}

TEST_F(UndoHistoryTest, EveryKindOfChangeComesBackInOneStep) {
  TabDocument before;
  Copy(doc, before);
  // One step that touches all that a song holds.
  AddTrack(doc);
  doc.CellAt(2, 4000).Fret[0] = kFretBase + 24;
  doc.CurColumn = 1;
  InsertSpaceAllTracks(doc);
  doc.Strings[1] = 4;
  doc.Tuning[1][3] = -2;
  doc.Title = "Song";
  doc.Comments = "line\r\nline";
  doc.Tempo = 200;
  // A single Record after all the edits makes them one step, so one Undo has to restore
  // everything.
  ASSERT_TRUE(history.Record(doc));
  TabDocument after;
  Copy(doc, after);

  history.Undo(doc);
  EXPECT_TRUE(SameSong(doc, before));
  history.Redo(doc);
  EXPECT_TRUE(SameSong(doc, after));
  // Undoing a second time shows that Redo left the step usable in both directions.
  history.Undo(doc);
  EXPECT_TRUE(SameSong(doc, before));
}

TEST_F(UndoHistoryTest, DeleteTrackComesBackWithItsCellsAndCursor) {
  AddTrack(doc);
  AddTrack(doc);
  doc.CellAt(2, 10).Fret[2] = kFretBase + 7;
  doc.CellAt(3, 11).Fret[2] = kFretBase + 8;
  history.Record(doc);
  doc.CurTrack = 2;
  doc.CurColumn = 10;
  // No step comes of this call, but it notes the cursor. Undo of the deletion below returns to
  // that place, track 2 and column 10.
  history.Record(doc);
  DeleteTrack(doc);
  history.Record(doc);
  // Track 3 has moved up to number 2. The two notes differ in column and fret, so a moved track
  // cannot pass for a restored one.
  EXPECT_EQ(doc.CellAt(2, 11).Fret[2], kFretBase + 8);

  history.Undo(doc);
  EXPECT_EQ(doc.TrackCount, 3);
  EXPECT_EQ(doc.CellAt(2, 10).Fret[2], kFretBase + 7);
  EXPECT_EQ(doc.CellAt(3, 11).Fret[2], kFretBase + 8);
  EXPECT_EQ(doc.CurTrack, 2);
  EXPECT_EQ(doc.CurColumn, 10);
}

TEST_F(UndoHistoryTest, RedoIsGoneAfterANewChangeAndSoIsASavedStateInIt) {
  TypeFretDigit(doc, 1);
  history.Record(doc);
  history.MarkSaved(doc);
  doc.Modified = false;
  history.Undo(doc);
  EXPECT_TRUE(doc.Modified) << "the saved state holds the 1";
  TypeFretDigit(doc, 2);
  // Recording after an Undo discards the undone step, and the saved state lay behind that step.
  history.Record(doc);
  EXPECT_FALSE(history.CanRedo());
  history.Undo(doc);
  EXPECT_TRUE(doc.Modified) << "the saved state can no longer be reached";
}

TEST_F(UndoHistoryTest, ASongThatArrivedModifiedStaysModified) {
  // With false the starting point does not count as saved, so undoing every step still leaves the
  // song modified.
  history.Reset(doc, false);
  TypeFretDigit(doc, 3);
  history.Record(doc);
  history.Undo(doc);
  EXPECT_TRUE(doc.Modified);
}

TEST_F(UndoHistoryTest, UndoPutsTheCursorOnARowTheTrackHas) {
  doc.CurRow = 1;
  // This notes row 1 as the cursor before the change; without the call, Undo would not know to
  // return there.
  history.Record(doc);
  doc.Strings[1] = 4;  // the Strings dialog: strings 1 and 2 go
  doc.CurRow = 6;
  history.Record(doc);
  history.Undo(doc);
  EXPECT_EQ(doc.CurRow, 1) << "six strings again: back on string 1";
  history.Redo(doc);
  EXPECT_EQ(doc.CurRow, 6) << "string 1 is gone again";
}

TEST_F(UndoHistoryTest, TheOldestStepsGoWhenTheLimitIsReached) {
  for (int c = 1; c <= 100; ++c) {
    doc.CurColumn = static_cast<int16_t>(c);
    TypeFretDigit(doc, 4);
    history.Record(doc);
  }
  const size_t per_step = history.Bytes() / 100;
  // Lowering the limit drops old steps at once, as the next check shows. The steps need not be
  // equally large and the average is rounded down, so either nine or ten of the hundred may
  // remain.
  history.SetByteLimit(per_step * 10);
  EXPECT_LE(history.Bytes(), per_step * 10);
  int undone = 0;
  while (history.Undo(doc)) ++undone;
  EXPECT_GE(undone, 9);
  EXPECT_LE(undone, 10);
  EXPECT_EQ(doc.CellAt(1, 1).Fret[5], kFretBase + 4) << "the oldest change stays";
  EXPECT_TRUE(doc.Modified) << "the saved state was dropped";
}

TEST_F(UndoHistoryTest, AKeystrokeCostsWellUnderAHundredBytes) {
  for (int c = 1; c <= 1000; ++c) {
    doc.CurColumn = static_cast<int16_t>(c);
    TypeFretDigit(doc, 7);
    history.Record(doc);
  }
  // An average over 1000 steps. Storing a track's cells for every key would take far more: 4000
  // columns with six frets and six effects are at least 48,000 bytes.
  EXPECT_LT(history.Bytes() / 1000, 100u);
}

TEST_F(UndoHistoryTest, InsertSpaceOverFourFullTracksIsOneStep) {
  for (int t = 2; t <= 4; ++t) AddTrack(doc);
  for (int t = 1; t <= 4; ++t) {
    // The frets run through 0 to 24, so neighbouring columns differ and a shift by one column
    // shows everywhere.
    for (int c = 1; c <= ColumnLimit; ++c)
      doc.CellAt(t, c).Fret[5] = static_cast<uint8_t>(kFretBase + (c % 25));
  }
  // Makes the filled song the new starting point. Otherwise the step would include the filling,
  // and Undo would go back to empty tracks.
  history.Reset(doc, true);
  TabDocument before;
  Copy(doc, before);
  doc.CurColumn = 1;
  InsertSpaceAllTracks(doc);
  history.Record(doc);
  // One step covers all four tracks, and the memory limit has not dropped it despite its size.
  EXPECT_EQ(history.StepCount(), 1u);
  history.Undo(doc);
  EXPECT_TRUE(SameSong(doc, before));
  EXPECT_FALSE(doc.Modified);
}

}  // namespace
