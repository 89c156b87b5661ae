// Adding and deleting tracks, and the Strings dialog's layouts.
#include "document/model/track_editing.h"
#include "document/model/string_presets.h"

#include <gtest/gtest.h>

#include "support/model/exhausted_memory.h"

namespace kordex_test {
namespace {

// Starts each test on a fresh one-track document. Decorate derives its values from the track
// number, so a setting found later tells which track it came from: track 3 gets fret byte 143,
// instrument 13, volume 33 and a tuning offset of -3.
class TrackEditing : public ::testing::Test {
 protected:
  void SetUp() override { InitFreshDocument(doc); }
  // Gives track t recognisable notes and settings.
  void Decorate(int t) {
    doc.CellAt(t, 1).Fret[5] = static_cast<uint8_t>(140 + t);
    doc.Strings[t] = static_cast<uint8_t>(3 + t);
    doc.Instrument[t] = static_cast<uint8_t>(10 + t);
    doc.MutedInstrument[t] = static_cast<uint8_t>(20 + t);
    doc.Volume[t] = static_cast<uint8_t>(30 + t);
    doc.Banjo[t] = t % 2 == 0;
    doc.LetRing[t] = t % 2 == 1;
    doc.BlankTop[t] = true;
    doc.BlankBottom[t] = t == 3;
    doc.Tuning[t][6] = static_cast<int8_t>(-t);
  }
  TabDocument doc;
};

TEST_F(TrackEditing, AddTrackUpToFour) {
  doc.CurColumn = 300;
  for (int expected = 2; expected <= 4; ++expected) {
    // Cleared on each pass, so that every single add has to set it again.
    doc.Modified = false;
    const AddTrackResult added = AddTrack(doc);
    EXPECT_EQ(added.status, AddTrackStatus::Added);
    EXPECT_EQ(added.track, expected);
    EXPECT_EQ(added.message, platform::UserMessage::Information(
                                 "Track " + std::to_string(expected) + " created."));
    EXPECT_EQ(doc.TrackCount, expected);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.Strings[expected], 6);
    EXPECT_EQ(doc.CurColumn, 1) << "the cursor goes to track 1, column 1";
  }
  const auto flags = doc.ColumnFlags;
  doc.Modified = false;
  const AddTrackResult refused = AddTrack(doc);
  EXPECT_EQ(refused.status, AddTrackStatus::TooManyTracks);
  EXPECT_EQ(refused.message,
            platform::UserMessage::Information("You can't have more than 4 tracks!"));
  EXPECT_EQ(doc.TrackCount, 4);
  EXPECT_FALSE(doc.Modified);
  EXPECT_EQ(doc.ColumnFlags, flags) << "tracks share the flags and add none";
}

// The refusal must come before the document is touched. The count, the cursor on column 300 and
// the Modified flag all stay as they were.
TEST_F(TrackEditing, AddTrackWithoutMemoryChangesNothing) {
  doc.CurColumn = 300;
  ExhaustedMemory exhausted;
  const AddTrackResult refused = AddTrack(doc);
  EXPECT_EQ(refused.status, AddTrackStatus::OutOfMemory);
  EXPECT_EQ(refused.message,
            platform::UserMessage::Warning("Not enough memory to create another track!"));
  EXPECT_EQ(doc.TrackCount, 1);
  EXPECT_EQ(doc.CurColumn, 300);
  EXPECT_FALSE(doc.Modified);
}

// Deleting a track keeps its cell block for later use, so the next add finds one ready and works
// even when nothing can be allocated.
TEST_F(TrackEditing, AddTrackReusesAKeptBlockWithoutMemory) {
  AddTrack(doc);
  // DeleteTrack removes the current track, and AddTrack leaves the cursor on track 1, so the track
  // to delete has to be chosen here.
  doc.CurTrack = 2;
  DeleteTrack(doc);
  ExhaustedMemory exhausted;
  EXPECT_EQ(AddTrack(doc).status, AddTrackStatus::Added);
  EXPECT_EQ(doc.TrackCount, 2);
}

// CheckDeleteTrack gives the refusal without changing the document. DeleteTrack makes the same
// check itself, so calling it directly cannot remove the last track either.
TEST_F(TrackEditing, OnlyTrackCannotBeDeleted) {
  const DeleteTrackResult check = CheckDeleteTrack(doc);
  EXPECT_EQ(check.status, DeleteTrackStatus::OnlyTrack);
  EXPECT_EQ(check.message,
            platform::UserMessage::Information("Can't delete the only remaining track!"));
  EXPECT_EQ(DeleteTrack(doc).status, DeleteTrackStatus::OnlyTrack);
  EXPECT_EQ(doc.TrackCount, 1);
  EXPECT_FALSE(doc.Modified);
}

// Track 3 has to move into slot 2 with its cells and all its per-track settings, and slot 3 must
// then look new. A setting left out of the move would leave the deleted track's value in slot 2,
// beside the notes of another track.
TEST_F(TrackEditing, DeletingMovesLaterTracksDownWithAllTheirSettings) {
  AddTrack(doc);
  AddTrack(doc);
  for (int t = 1; t <= 3; ++t) Decorate(t);
  doc.CurTrack = 2;
  // Deleted from the check means that the deletion may go ahead; all three tracks are still there.
  EXPECT_EQ(CheckDeleteTrack(doc).status, DeleteTrackStatus::Deleted);
  doc.Modified = false;
  const DeleteTrackResult deleted = DeleteTrack(doc);
  EXPECT_EQ(deleted.status, DeleteTrackStatus::Deleted);
  EXPECT_EQ(deleted.message, platform::UserMessage::Information("Track 2 deleted!"));
  EXPECT_EQ(doc.TrackCount, 2);
  EXPECT_TRUE(doc.Modified);

  // Track 1 lies before the deleted one and keeps its 141, while slot 2 now holds the 143 that was
  // written for track 3.
  EXPECT_EQ(doc.CellAt(1, 1).Fret[5], 141);
  EXPECT_EQ(doc.CellAt(2, 1).Fret[5], 143);
  EXPECT_EQ(doc.Strings[2], 6);
  EXPECT_EQ(doc.Instrument[2], 13);
  EXPECT_EQ(doc.MutedInstrument[2], 23);
  EXPECT_EQ(doc.Volume[2], 33);
  // Banjo was set for even tracks and LetRing for odd ones, so tracks 2 and 3 differ in both and a
  // missed copy shows.
  EXPECT_FALSE(doc.Banjo[2]);
  EXPECT_TRUE(doc.LetRing[2]);
  EXPECT_TRUE(doc.BlankTop[2]);
  EXPECT_TRUE(doc.BlankBottom[2]);
  EXPECT_EQ(doc.Tuning[2][6], -3);

  // An ASSERT, because the next line reads through this block and must not run if it is null.
  ASSERT_TRUE(doc.Cells[3]) << "the freed block is kept";
  EXPECT_EQ(doc.CellAt(3, 1).Fret[5], 0);
  EXPECT_EQ(doc.Strings[3], 6);
  EXPECT_EQ(doc.Volume[3], 96);
  EXPECT_FALSE(doc.BlankTop[3]);
  EXPECT_EQ(doc.CurTrack, 1);
  EXPECT_EQ(doc.CurRow, 6);
}

// With no later track there is nothing to move down. The message must still name track 3, although
// the cursor is back on track 1 by the time the call returns.
TEST_F(TrackEditing, DeletingTheLastTrackReportsItsNumber) {
  AddTrack(doc);
  AddTrack(doc);
  doc.CurTrack = 3;
  doc.CurColumn = 44;
  // Bar lines and repeats are shared by the tracks, so deleting one must leave them exactly as
  // they were.
  const auto flags = doc.ColumnFlags;
  const DeleteTrackResult deleted = DeleteTrack(doc);
  EXPECT_EQ(deleted.message, platform::UserMessage::Information("Track 3 deleted!"));
  EXPECT_EQ(doc.TrackCount, 2);
  EXPECT_EQ(doc.CurTrack, 1);
  EXPECT_EQ(doc.CurColumn, 1);
  EXPECT_EQ(doc.ColumnFlags, flags);
}

// The layouts are given as open notes and compared as offsets from standard tuning. String 6 of
// the four-string bass is 28 - 40 = -12, and the banjo's string 6 is 67 - 40 = 27, a high string
// in the lowest place.
TEST_F(TrackEditing, StringsChoicesWriteTheirLayout) {
  struct Case {
    int choice;
    uint8_t strings;
    bool banjo;
    uint8_t instrument;
    bool let_ring;
    std::array<int, 7> open_notes;  // strings 1..6, -1 where the offset is kept
  };
  const Case cases[] = {
      {0, 4, false, 33, false, {0, -1, -1, 43, 38, 33, 28}},
      {1, 5, false, 33, false, {0, -1, 43, 38, 33, 28, 23}},
      {2, 5, true, 105, true, {0, -1, 62, 59, 55, 50, 67}},
      {3, 6, false, 27, true, {0, 64, 59, 55, 50, 45, 40}},
  };
  for (const Case& c : cases) {
    InitFreshDocument(doc);
    // Seven is a marker that no layout here writes. Finding it afterwards on string 1 of a bass
    // proves that strings the layout lacks keep their offset.
    doc.Tuning[1].fill(7);
    doc.MutedInstrument[1] = 99;
    doc.CurRow = 1;
    doc.CellAt(1, 2).Fret[0] = 135;
    ApplyStringsChoice(doc, c.choice);
    EXPECT_EQ(doc.Strings[1], c.strings) << StringsChoices[c.choice].text;
    EXPECT_EQ(doc.Banjo[1], c.banjo) << StringsChoices[c.choice].text;
    EXPECT_EQ(doc.Instrument[1], c.instrument) << StringsChoices[c.choice].text;
    EXPECT_EQ(doc.LetRing[1], c.let_ring) << StringsChoices[c.choice].text;
    for (int s = 1; s <= 6; ++s) {
      // A -1 in the table stands for a kept offset, so the marker 7 is expected there.
      const int expected = c.open_notes[s] < 0 ? 7 : c.open_notes[s] - StandardTuning[s];
      EXPECT_EQ(doc.Tuning[1][s], expected) << StringsChoices[c.choice].text << " string " << s;
    }
    EXPECT_EQ(doc.MutedInstrument[1], 99);
    EXPECT_EQ(doc.CellAt(1, 2).Fret[0], 135) << "cells are not touched";
    EXPECT_EQ(doc.CurRow, 6);
    EXPECT_TRUE(doc.Modified);
    // The choice is read back from the document's settings, so the four layouts have to stay
    // distinguishable from one another.
    EXPECT_EQ(CurrentStringsChoice(doc), c.choice);
  }
}

// The position in the table is the choice number that ApplyStringsChoice takes, so reordering the
// entries would change what a number means. A fresh document reads as choice 3, the six-string
// guitar.
TEST_F(TrackEditing, StringsChoiceTexts) {
  EXPECT_STREQ(StringsChoices[0].text, "4 Bass");
  EXPECT_STREQ(StringsChoices[1].text, "5 Bass");
  EXPECT_STREQ(StringsChoices[2].text, "5 Banjo");
  EXPECT_STREQ(StringsChoices[3].text, "6 Guitar");
  EXPECT_EQ(CurrentStringsChoice(doc), 3);
}

}  // namespace
}  // namespace kordex_test
