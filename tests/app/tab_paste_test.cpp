// A text pasted into the grid: read as a tab and written over the tracks from
// the cursor on as one undo step, or left alone with a message when it is no
// tab; the staffs and string lines without a place counted.
#include "app/tab_paste.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/commands.h"
#include "document/model/editor_document.h"
#include "document/model/track_editing.h"
#include "files/text_import.h"
#include "framework/view.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

// Pastes literal tabs into a document with PasteTextTab and checks the cells, the counts, the
// message, Modified and MarkColumn it leaves. Where whole cells matter, the expected values come
// from running the same text through files::ImportTextTab, so paste and import are held to one
// reading of a tab. The model tests call PasteTextTab directly; the last test sends a paste event
// through HeadlessApp, which adds undo and the message box.
const std::string kWebTab =
    "e|---0-----3-|\r\n"
    "B|-1---1-----|\r\n"
    "G|-----------|\r\n"
    "D|-2---------|\r\n"
    "A|-3-------2-|\r\n"
    "E|---------3-|\r\n";

// Two tracks in Kordex's own export shape: one staff each, one system.
const std::string kTwoTrackTab =
    "SONG.TAB\n\n[This was created with Kordex version 1.2]\n\n"
    "E :--1--|\nB :-----|\nG :-----|\nD :-----|\nA :-----|\nE :-----|\n\n"
    "E :-----|\nB :-----|\nG :-----|\nD :-----|\nA :--2--|\nE :-----|\n\n" +
    std::string(77, '=') + "\n";

// A failed read is recorded but does not stop the caller, because the ASSERT macros need a
// function returning void. The song comes back either way.
LoadedSong Read(const std::string& text) {
  const files::TextImportResult read =
      files::ImportTextTab({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "");
  EXPECT_TRUE(read.imported);
  return read.song;
}

// Compares the raw bytes, so a field added to TTabCell is covered without a change here.
bool SameCell(const TTabCell& a, const TTabCell& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

class TabPasteTest : public ::testing::Test {
 protected:
  TabPasteTest() {
    doc.CurColumn = 5;
    // Fret[0] is the top line of a staff and Fret[5] the bottom one. This note sits one column
    // left of the cursor, where a paste starting too early would overwrite it.
    doc.CellAt(1, 4).Fret[5] = kFretBase + 9;  // before the cursor: stays
  }
  EditorDocument doc;
};

TEST_F(TabPasteTest, ATabOverwritesTheCellsFromTheCursorAsTheReaderReadsThem) {
  const LoadedSong song = Read(kWebTab);
  const TabPasteResult result = PasteTextTab(doc, kWebTab);
  ASSERT_TRUE(result.pasted);
  EXPECT_TRUE(result.message.Empty()) << result.message.text;
  EXPECT_EQ(result.tracks, 1);
  // Keeps the loop below from passing with nothing, or next to nothing, to compare.
  ASSERT_GT(result.columns, 4);
  for (int i = 0; i < result.columns; ++i) {
    // Tracks of the read song count from 1 but their cells from 0, so cell 0 belongs in column 5,
    // cell 1 in column 6.
    EXPECT_TRUE(SameCell(doc.CellAt(1, 5 + i), song.tracks[1].cells[static_cast<size_t>(i)]))
        << "column " << 5 + i;
  }
  EXPECT_EQ(doc.CellAt(1, 4).Fret[5], kFretBase + 9);
  int notes = 0;
  // Counts over the whole track, so a note written past the pasted columns would show up as well.
  for (int c = 1; c <= ColumnLimit; ++c) {
    for (uint8_t fret : doc.CellAt(1, c).Fret) notes += IsFretValue(fret) ? 1 : 0;
  }
  EXPECT_EQ(notes, 8 + 1) << "the tab's eight notes and the one before the cursor";
  EXPECT_TRUE(doc.Modified);
  // The mark ends on the last pasted column: ten columns from column 5 would give 14.
  EXPECT_EQ(doc.MarkColumn, 5 + result.columns - 1);
}

TEST_F(TabPasteTest, ProseChangesNothingAndSaysItIsNoTab) {
  doc.Modified = false;
  const TabPasteResult result = PasteTextTab(doc, "Dear friends,\nthe gig is on Friday.\n");
  EXPECT_FALSE(result.pasted);
  EXPECT_EQ(result.message.kind, platform::MessageKind::kInformation);
  EXPECT_EQ(result.message.text, kPasteIsNoTabMessage);
  EXPECT_FALSE(doc.Modified);
  // The fixture's note in column 4 is still the last thing in the song.
  EXPECT_EQ(doc.LastUsedColumn(true), 4);
}

TEST_F(TabPasteTest, AFourStringTrackTakesTheBottomFourLinesAndCountsTheOthers) {
  // Six lines onto four strings leaves 6 - 4 = 2 without a place, and these are the top two.
  doc.Strings[1] = 4;
  const LoadedSong song = Read(kWebTab);
  const TabPasteResult result = PasteTextTab(doc, kWebTab);
  ASSERT_TRUE(result.pasted);
  EXPECT_EQ(result.lines_left_out, 2);
  EXPECT_EQ(result.message.text,
            "2 string lines of the pasted tab had no place in the song and were left out.");
  for (int i = 0; i < result.columns; ++i) {
    const TTabCell& cell = doc.CellAt(1, 5 + i);
    const TTabCell& read = song.tracks[1].cells[static_cast<size_t>(i)];
    // The tab has notes on both of its top lines, so empty cells here mean they were dropped, not
    // moved to another string.
    EXPECT_EQ(cell.Fret[0], kFretNone);
    EXPECT_EQ(cell.Fret[1], kFretNone);
    // The remaining lines keep their index: the D line is Fret[2] in the read song and in the
    // track.
    for (int s = 2; s < 6; ++s) EXPECT_EQ(cell.Fret[s], read.Fret[s]) << "string " << s + 1;
  }
}

TEST_F(TabPasteTest, StaffsGoOntoTheCurrentTrackAndTheOnesBelowWithoutAddingAny) {
  ASSERT_EQ(Read(kTwoTrackTab).track_count, 2);
  struct Case {
    int track_count;
    int cursor_track;
    int written;
    int left_out;
  };
  // With two tracks and the cursor on track 2, the first staff lands on track 2 and the second has
  // nowhere to go. With a single track the second staff is left out too, since a paste adds no
  // track.
  for (const Case c : {Case{2, 1, 2, 0}, Case{2, 2, 1, 1}, Case{1, 1, 1, 1}}) {
    EditorDocument song;
    for (int t = 2; t <= c.track_count; ++t) AddTrack(song);
    song.CurTrack = static_cast<int16_t>(c.cursor_track);
    const TabPasteResult result = PasteTextTab(song, kTwoTrackTab);
    EXPECT_EQ(song.TrackCount, c.track_count);
    EXPECT_EQ(result.tracks, c.written);
    EXPECT_EQ(result.staffs_left_out, c.left_out);
    // The fret is the third character of its line and the cursor was not moved, hence column 3.
    EXPECT_EQ(song.CellAt(c.cursor_track, 3).Fret[0], kFretBase + 1);
    if (c.left_out > 0) {
      EXPECT_EQ(result.message.text,
                "1 staff of the pasted tab had no place in the song and was left out.");
    } else {
      // The second staff's note is on its fifth line, which is Fret[4].
      EXPECT_EQ(song.CellAt(2, 3).Fret[4], kFretBase + 2);
    }
  }
}

// Through the editor: the paste arrives as one event, Ctrl+Z takes all of it
// back at once; prose shows the message and leaves the song alone.
TEST(TabPasteInTheEditor, OnePasteIsOneUndoStepAndProseOnlyAMessage) {
  HeadlessApp k;
  platform::InputEvent paste;
  paste.kind = platform::InputKind::kPaste;
  paste.text = kWebTab;
  k.Screen().Push(paste);
  k.Run();
  EXPECT_GT(k.Document().LastUsedColumn(false), 5);
  EXPECT_TRUE(k.Document().Modified);
  k.Screen().PushKey(kb::CtrlZ);
  k.Run();
  // 1 is what a song without notes reports here, not 0.
  EXPECT_EQ(k.Document().LastUsedColumn(false), 1) << "one Ctrl+Z takes the whole paste back";
  EXPECT_FALSE(k.Document().Modified);

  paste.text = "Hello darkness, my old friend\r";
  k.Screen().Push(paste);
  // The pause takes the screen shot while the message box is up; Enter then closes it.
  k.Screen().Pause();
  k.Screen().PushKey(kb::Enter);
  k.Run();
  EXPECT_TRUE(k.Screen().Shot(0).Shows("The pasted text is not a tab"));
  EXPECT_FALSE(k.Document().Modified);
}

}  // namespace
}  // namespace kordex_test
