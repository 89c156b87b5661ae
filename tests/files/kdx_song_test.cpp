// Moving a loaded song into the editor's document.
#include "files/kdx_song.h"

#include <gtest/gtest.h>

#include "files/kdx_format.h"
#include "kdx_test_songs.h"

namespace kordex_test {
namespace {

using kordex_test::FreshSong;
using kordex_test::RichSong;
using kordex_test::SameSong;

// Takes the song through real file bytes, so the tests here apply what the decoder delivers and
// not a hand-built LoadedSong.
LoadedSong Decoded(const TabDocument& doc) {
  DecodeResult decoded = DecodeDocument(EncodeDocument(doc));
  EXPECT_EQ(decoded.status, DecodeStatus::Ok);
  return decoded.song;
}

// Lets the first `allowed` new track blocks be allocated, then fails.
int blocks_allowed = 0;
// The test is made on the old value: with 2 allowed, calls one and two allocate and the third
// returns null. The counter goes on below zero, so later calls fail too.
TrackCells* RationedBlock() {
  return blocks_allowed-- > 0 ? AllocateTrackBlock() : nullptr;
}

// Swaps in the rationed allocator for one scope. The member saved is initialised before the
// constructor body changes TrackBlockSource, and the destructor puts it back even when a test
// returns early.
struct RationedMemory {
  TrackBlockAllocator saved = TrackBlockSource;
  explicit RationedMemory(int allowed) {
    blocks_allowed = allowed;
    TrackBlockSource = RationedBlock;
  }
  ~RationedMemory() { TrackBlockSource = saved; }
};

TEST(ApplyLoadedSong, ReplacesTheSongAndResetsTheCursor) {
  const TabDocument source = RichSong();
  TabDocument doc = FreshSong();
  // Values far from the start position make the reset visible.
  doc.CurColumn = 300;
  doc.LeftColumn = 290;
  doc.CurRow = 2;
  doc.Modified = true;
  const ApplyResult applied = ApplyLoadedSong(doc, Decoded(source));
  EXPECT_EQ(applied.loaded_tracks, 4);
  EXPECT_TRUE(applied.message.Empty());
  EXPECT_TRUE(SameSong(doc, source));
  EXPECT_EQ(doc.CurTrack, 1);
  EXPECT_EQ(doc.TopTrack, 1);
  EXPECT_EQ(doc.CurColumn, 1);
  EXPECT_EQ(doc.LeftColumn, 1);
  EXPECT_EQ(doc.CurRow, 6);
  EXPECT_FALSE(doc.Modified);
}

// Going from four tracks to one, the count must drop. SameSong then compares track 1 alone, so the
// test says nothing about the blocks of tracks 2 to 4.
TEST(ApplyLoadedSong, OneTrackFileIntoAFourTrackDocument) {
  TabDocument doc = RichSong();
  const TabDocument source = FreshSong();
  ApplyLoadedSong(doc, Decoded(source));
  EXPECT_EQ(doc.TrackCount, 1);
  EXPECT_TRUE(SameSong(doc, source));
}

TEST(ApplyLoadedSong, LeavesTheClipboardAndTheMarkAlone) {
  TabDocument doc = FreshSong();
  // The test writes through the clipboard pointer next, so a failed allocation must end it here.
  ASSERT_EQ(AllocateClipboard(doc), Allocation::Done);
  (*doc.Clipboard)[0].Fret[0] = 140;
  doc.ClipLength = 5;
  doc.Marking = true;
  doc.MarkColumn = 9;
  ApplyLoadedSong(doc, Decoded(RichSong()));
  EXPECT_EQ((*doc.Clipboard)[0].Fret[0], 140);
  EXPECT_EQ(doc.ClipLength, 5);
  EXPECT_TRUE(doc.Marking);
  EXPECT_EQ(doc.MarkColumn, 9);
}

// Track 1 needs no new block, so n allowed blocks give n + 1 tracks. A partial load still counts
// as a load: it reports a message but leaves the document unmodified, with title, flags and
// settings taken over.
TEST(ApplyLoadedSong, ShortOfMemoryLoadsTheTracksThatCouldBeCreated) {
  struct Case {
    int blocks_allowed;
    int loaded;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 4}}) {
    const TabDocument source = RichSong();
    TabDocument doc = FreshSong();  // track 1 exists already
    // Rationing starts after source and doc are built, so their own blocks are not counted.
    // Decoding runs under it, and the expected counts hold only if it draws no track block.
    RationedMemory memory(c.blocks_allowed);
    const ApplyResult applied = ApplyLoadedSong(doc, Decoded(source));
    EXPECT_EQ(applied.loaded_tracks, c.loaded) << "allowed " << c.blocks_allowed;
    EXPECT_EQ(doc.TrackCount, c.loaded) << "allowed " << c.blocks_allowed;
    EXPECT_EQ(applied.message.text, c.loaded < 4 ? "Not enough memory to load all tracks!" : "")
        << "allowed " << c.blocks_allowed;
    // Stops at the loaded count, because the tracks after it have no block to compare.
    for (int t = 1; t <= c.loaded; ++t) {
      EXPECT_EQ(std::memcmp(doc.Cells[t]->data(), source.Cells[t]->data(), sizeof(TrackCells)), 0)
          << "track " << t;
    }
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(doc.Title, source.Title);
    EXPECT_EQ(doc.ColumnFlags, source.ColumnFlags);
    // The settings of every track of the file are taken, created or not.
    EXPECT_EQ(doc.Strings[4], source.Strings[4]);
    EXPECT_EQ(doc.Volume[4], source.Volume[4]);
  }
}

}  // namespace
}  // namespace kordex_test
