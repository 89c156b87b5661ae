// Add track, Delete track, Volume and Tempo as the user meets them: the
// messages and questions, the dialogs with their titles and starting values,
// and what each leaves in the song.
#include "app/track_commands.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "document/model/editor_document.h"
#include "document/model/track_editing.h"
#include "document/tablature_view.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

// Runs the track, volume and tempo commands in a HeadlessApp and checks both the boxes shown and
// the song left behind. Answer queues a command, a screen shot, the reply and a second shot, then
// runs the queue; First() is the box as it came up and Second() the screen after the reply.
// NoBlock takes the allocator's place through TrackBlockSource to bring about the case without
// memory.
TrackCells* NoBlock() {
  return nullptr;
}

class TrackCommandsTest : public testing::Test {
 protected:
  // TrackBlockSource is global, so a test that swaps it would otherwise make later tests fail to
  // add tracks.
  void TearDown() override { TrackBlockSource = &AllocateTrackBlock; }

  // Issues the command, looks at the screen when its first box or dialog is
  // up, then types the answer.
  void Answer(uint16_t command, const std::string& text, uint16_t last_key = kb::Enter) {
    // Everything is queued before Run, and the order here is the order in which the application
    // meets it.
    k.Command(command);
    k.Screen().Pause();
    k.Screen().PushText(text);
    // A question box closes on its letter alone. The callers pass 0 there, so that no stray Enter
    // reaches what comes next.
    if (last_key != 0) k.Screen().PushKey(last_key);
    k.Screen().Pause();
    k.Run();
  }
  // Counts back from the end, since Answer adds two shots at a time. It holds right after Answer;
  // a further pause would shift it.
  const ScreenShot& First() { return k.Screen().Shot(k.Screen().Shots().size() - 2); }
  const ScreenShot& Second() { return k.Screen().Shots().back(); }

  HeadlessApp k;
};

TEST_F(TrackCommandsTest, AddTrackReportsTheNewTrack) {
  Answer(cmAddTrack, "");
  EXPECT_TRUE(First().Shows("Track 2 created."));
  EXPECT_TRUE(First().Shows("Information"));
  EXPECT_EQ(k.Document().TrackCount, 2);
  EXPECT_TRUE(k.Document().Modified);
  EXPECT_FALSE(Second().Shows("created.")) << "OK closed the box";
}

TEST_F(TrackCommandsTest, AddTrackRefusesAFifthTrack) {
  // One track at the start and three more make four, the limit.
  for (int i = 0; i < 3; ++i) AddTrack(k.Document());
  // Cleared after the setup, so a set flag could only come from the refused command.
  k.Document().Modified = false;
  Answer(cmAddTrack, "");
  EXPECT_TRUE(First().Shows("You can't have more than 4 tracks!"));
  EXPECT_EQ(k.Document().TrackCount, 4);
  EXPECT_FALSE(k.Document().Modified);
}

TEST_F(TrackCommandsTest, AddTrackWithoutMemoryWarnsAndChangesNothing) {
  TrackBlockSource = &NoBlock;
  Answer(cmAddTrack, "");
  EXPECT_TRUE(First().Shows("Not enough memory to create"));
  EXPECT_TRUE(First().Shows("Warning"));
  EXPECT_EQ(k.Document().TrackCount, 1);
  // A failed allocation must leave the song as it was, with neither the count nor the flag
  // changed.
  EXPECT_FALSE(k.Document().Modified);
}

TEST_F(TrackCommandsTest, TheOnlyTrackCannotBeDeleted) {
  Answer(cmDeleteTrack, "");
  EXPECT_TRUE(First().Shows("Can't delete the only remaining"));
  EXPECT_EQ(k.Document().TrackCount, 1);
}

TEST_F(TrackCommandsTest, DeleteAsksAndNoKeepsTheTrack) {
  AddTrack(k.Document());
  k.Document().CurTrack = 2;
  k.Document().Modified = false;
  Answer(cmDeleteTrack, "n", 0);
  EXPECT_TRUE(First().Shows("ALL CONTENTS WILL BE LOST!"));
  EXPECT_TRUE(First().Shows("Warning"));
  EXPECT_EQ(k.Document().TrackCount, 2);
  EXPECT_FALSE(k.Document().Modified);
}

TEST_F(TrackCommandsTest, DeletingTrackTwoOfThreeMovesTrackThreeDown) {
  TTablatureView& v = k.View();
  EditorDocument& doc = k.Document();
  AddTrack(v.Document);
  AddTrack(v.Document);
  // Gives track 3 a value of its own in each property checked below, so one left behind in the
  // move to position 2 would be noticed.
  doc.CellAt(3, 7).Fret[5] = kFretBase + 9;
  doc.Strings[3] = 4;
  doc.Volume[3] = 50;
  doc.Instrument[3] = 33;
  doc.Tuning[3][6] = -2;
  doc.Capo[3] = 4;
  doc.CurTrack = 2;
  // Shot 0 is the question and shot 1 the message that follows the "y". Shot 2 comes from the run
  // after that, when the message is gone.
  Answer(cmDeleteTrack, "y", 0);
  k.Screen().Pause();
  k.Screen().PushKey(kb::Enter);
  k.Run();
  EXPECT_TRUE(k.Screen().Shot(1).Shows("Track 2 deleted!"));
  EXPECT_FALSE(k.Screen().Shot(2).Shows("deleted!"));
  EXPECT_EQ(doc.TrackCount, 2);
  // Track 3 is now track 2, with its note still in column 7.
  EXPECT_EQ(doc.CellAt(2, 7).Fret[5], kFretBase + 9);
  EXPECT_EQ(doc.Strings[2], 4);
  EXPECT_EQ(doc.Volume[2], 50);
  EXPECT_EQ(doc.Instrument[2], 33);
  EXPECT_EQ(doc.Tuning[2][6], -2);
  EXPECT_EQ(doc.Capo[2], 4);
  EXPECT_EQ(doc.Capo[3], 0) << "the freed track has no capo";
  // Without clearing, a track added later at this position could start with the old notes.
  EXPECT_EQ(doc.CellAt(3, 7).Fret[5], kFretNone) << "the freed position is cleared";
  // The cursor was on the deleted track 2 and goes to the track above it.
  EXPECT_EQ(doc.CurTrack, 1);
  EXPECT_TRUE(doc.Modified);
}

TEST_F(TrackCommandsTest, VolumeDialogIsTitledByTrackAndOffersTheTracksVolume) {
  AddTrack(k.Document());
  k.Document().CurTrack = 2;
  k.Document().Modified = false;
  Answer(cmVolume, "100");
  EXPECT_TRUE(First().Shows("Track 2 - Volume"));
  EXPECT_TRUE(First().Shows("Volume (0-127)"));
  // The spaces keep 96 from matching inside a longer number.
  EXPECT_TRUE(First().Shows(" 96 ")) << "a new track's volume";
  EXPECT_EQ(k.Document().Volume[2], 100);
  // Track 1 keeps its 96, so the value went to the current track.
  EXPECT_EQ(k.Document().Volume[1], 96);
  EXPECT_TRUE(k.Document().Modified);
}

TEST_F(TrackCommandsTest, CancelledVolumeChangesNothing) {
  Answer(cmVolume, "5", kb::Esc);
  EXPECT_EQ(k.Document().Volume[1], 96);
  EXPECT_FALSE(k.Document().Modified);
}

TEST_F(TrackCommandsTest, TempoDialogOffers120AndRefuses251) {
  // One above the upper limit of 250.
  Answer(cmTempo, "251");
  EXPECT_TRUE(First().Shows("Tempo"));
  EXPECT_TRUE(First().Shows(" 120 "));
  EXPECT_EQ(k.Document().Tempo, 120) << "251 is out of range";
  EXPECT_FALSE(k.Document().Modified);
  // Enter did not close the dialog with the bad value; the message came up instead and the tempo
  // stayed at 120.
  EXPECT_TRUE(Second().Shows("30 to 250")) << "the range message is up";
}

TEST_F(TrackCommandsTest, TempoWithinRangeIsStored) {
  // The upper limit itself is accepted.
  Answer(cmTempo, "250");
  EXPECT_EQ(k.Document().Tempo, 250);
  EXPECT_TRUE(k.Document().Modified);
}

}  // namespace
}  // namespace kordex_test
