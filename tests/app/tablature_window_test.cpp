// The tablature window: its parts and where they sit, the title built from
// song title and file name, and the scroll bars turned into cursor moves
// (with the guard against the view's own changes while it draws).
#include "app/tablature_window.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "document/indicator_view.h"
#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "document/model/track_editing.h"
#include "document/tablature_view.h"
#include "framework/scroll_bar.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

// Builds the application through HeadlessApp and checks the tablature window by its rectangles,
// its title buffer and the drawn screen rows. The scroll tests change the bars in two ways: with
// mouse events from the queue, and with Notify, which sets a value and broadcasts
// cmScrollBarChanged by hand. Their fixture first adds a second track and draws, since drawing
// gives the vertical bar its range. It also puts a recorder in place of the stop action, which
// shows whether playback stopped before the track changed.
TEST(TablatureWindow, PartsSitInTheFrameAsLaidOut) {
  HeadlessApp k;
  TTablatureWindow& w = k.Window();
  EXPECT_EQ(w.GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(w.flags, wfMove);
  EXPECT_EQ(w.number, wnNoNumber);
  EXPECT_EQ(w.palette, WindowPalette::Blue);
  EXPECT_EQ(w.helpCtx, hcTablature);
  EXPECT_TRUE(w.Document.FileName.empty());
  // Compares addresses, not text: the title points into the buffer, so rewriting the buffer
  // changes what the frame shows.
  EXPECT_EQ(w.title, w.TitleBuffer.data()) << "the frame reads the title buffer";

  TTablatureView& v = k.View();
  EXPECT_EQ(v.GetBounds(), TRect(1, 1, 79, 22));
  // Right and bottom edges are exclusive, so this part is one row high, on the window's last row.
  // That row 22 is screen row 23, as the window starts one row down the screen.
  EXPECT_EQ(v.TrackIndicator->GetBounds(), TRect(2, 22, 12, 23));
  EXPECT_EQ(v.BarIndicator->GetBounds(), TRect(14, 22, 24, 23));
  EXPECT_EQ(v.HScrollBar->GetBounds(), TRect(26, 22, 78, 23));
  EXPECT_EQ(v.HScrollBar->pgStep, 16);
  EXPECT_EQ(v.VScrollBar->GetBounds(), TRect(79, 1, 80, 22));
  EXPECT_EQ(w.current, &v) << "the view has the focus";

  const std::string top = k.Row(1);
  EXPECT_NE(top.find(" Untitled "), std::string::npos) << top;
  EXPECT_EQ(k.Row(23).find("╚═ Track: 1 ══ Bar:   1 ══◄"), 0u) << "indicators in the frame";
}

TEST(TablatureWindow, UpdateTitleJoinsSongTitleAndFileName) {
  HeadlessApp k;
  TTablatureWindow& w = k.Window();
  struct Case {
    std::string title;
    std::string file_name;
    std::string shown;
  };
  // An empty title drops the dash as well, and a path is cut to its last part. A missing file name
  // shows as Untitled, with or without a title.
  const Case cases[] = {
      {"", "", "Untitled"},
      {"Blues", "", "Blues - Untitled"},
      {"Blues", "/tmp/tabs/BLUES.KDX", "Blues - BLUES.KDX"},
      {"", "/tmp/tabs/BLUES.KDX", "BLUES.KDX"},
  };
  for (const Case& c : cases) {
    k.Document().Title = c.title;
    w.Document.FileName = c.file_name;
    w.UpdateTitle();
    // The row is read from the screen, so the new title has to be drawn first.
    k.Run();
    EXPECT_STREQ(w.TitleBuffer.data(), c.shown.c_str());
    EXPECT_NE(k.Row(1).find(" " + c.shown + " "), std::string::npos) << k.Row(1);
  }
}

TEST(TablatureWindow, ALongTitleIsCutToTheBuffer) {
  HeadlessApp k;
  k.Document().Title = std::string(300, 'a');
  k.Window().UpdateTitle();
  // The full text would have 300 + 11 = 311 characters with " - Untitled" behind the title.
  EXPECT_EQ(std::string(k.Window().TitleBuffer.data()).size(), 255u);
}

// Records the track that is current when playback is asked to stop.
int g_track_at_stop = 0;
// Clears Playing, so the tests can see from the state that a stop took place.
void RecordStop(PlaybackState& state, TabDocument& doc) {
  g_track_at_stop = doc.CurTrack;
  state.Playing = false;
}

class WindowScrollTest : public testing::Test {
 protected:
  void SetUp() override {
    AddTrack(k.Document());
    k.View().Redraw();
    k.Run();  // draws: the vertical bar now runs over tracks 1..2
    PlaybackState& state = k.PlayState();
    // The lambda holds a reference to the state, which belongs to k and lives as long as the
    // fixture does.
    state.StopAction = [&state](TabDocument& doc) { RecordStop(state, doc); };
    // No track has number 0, so 0 means that no stop was asked for.
    g_track_at_stop = 0;
  }
  // Some tests end with Playing still set; it is cleared before k is destroyed.
  void TearDown() override { k.PlayState().Playing = false; }

  // A change of the bar's value by some other hand than the bar's own.
  void Notify(TScrollBar* bar, int value) {
    // Written straight to the field, so the window hears of it through the broadcast below.
    bar->value = value;
    Message(&k.Window(), evBroadcast, cmScrollBarChanged, bar);
  }

  HeadlessApp k;
};

TEST_F(WindowScrollTest, ClickingTheDownArrowMovesToTrackTwoAndStopsPlayback) {
  k.PlayState().Playing = true;
  k.Screen().PushClick(79, 22);  // the vertical bar's down arrow (screen row 22)
  k.Run();
  EXPECT_EQ(k.Document().CurTrack, 2);
  EXPECT_FALSE(k.PlayState().Playing);
  // The order matters: a stop after the move would have recorded 2.
  EXPECT_EQ(g_track_at_stop, 1) << "stopped while the old track was current";
  EXPECT_EQ(k.View().VScrollBar->value, 2);
}

TEST_F(WindowScrollTest, DraggingTheHorizontalThumbRightScrollsTheCursorIntoView) {
  k.PlayState().Playing = true;
  // The bar starts at column 26 with its arrow, so at the lowest value the thumb is in column 27.
  k.Screen().PushMouseDown(27, 23);
  k.Screen().PushMouseMove(70, 23);
  k.Screen().PushMouseUp(70, 23);
  k.Run();
  TTablatureView& v = k.View();
  EditorDocument& doc = k.Document();
  EXPECT_GT(doc.CurColumn, 3000);
  EXPECT_EQ(v.HScrollBar->value, doc.CurColumn);
  // The cursor has to lie inside the shown columns, so the view must have scrolled along with it.
  EXPECT_GE(doc.CurColumn, doc.LeftColumn);
  EXPECT_LE(doc.CurColumn, v.LastVisibleColumn - 8) << "at least 8 columns from the last one";
  EXPECT_TRUE(k.PlayState().Playing) << "the horizontal bar does not stop playback";
}

TEST_F(WindowScrollTest, ValueZeroAndTheCurrentValuesAreIgnored) {
  TTablatureView& v = k.View();
  EditorDocument& doc = k.Document();
  k.PlayState().Playing = true;
  // Tracks and columns count from 1, so a value of 0 names no place to move to.
  Notify(v.VScrollBar, 0);
  Notify(v.HScrollBar, 0);
  EXPECT_EQ(doc.CurTrack, 1);
  EXPECT_EQ(doc.CurColumn, 1);
  // The cursor is already on track 1. Treating this notice as a move would stop playback for
  // nothing.
  Notify(v.VScrollBar, 1);
  EXPECT_TRUE(k.PlayState().Playing) << "no stop when the track stays";
}

TEST_F(WindowScrollTest, ChangesMadeWhileTheViewDrawsAreNotFollowed) {
  TTablatureView& v = k.View();
  EditorDocument& doc = k.Document();
  // While this is set, the window takes a bar's change as the view's own doing. Following it would
  // move the cursor in the middle of a draw.
  v.Drawing = true;
  Notify(v.VScrollBar, 2);
  Notify(v.HScrollBar, 40);
  v.Drawing = false;
  EXPECT_EQ(doc.CurTrack, 1);
  EXPECT_EQ(doc.CurColumn, 1);
}

TEST_F(WindowScrollTest, BothBarsAreReadWhicheverSentTheNotice) {
  TTablatureView& v = k.View();
  EditorDocument& doc = k.Document();
  // The notice below names the vertical bar, yet the cursor must reach column 40 too: the window
  // reads both values on either notice.
  v.HScrollBar->value = 40;  // changed without a notice of its own
  Notify(v.VScrollBar, 2);
  EXPECT_EQ(doc.CurTrack, 2);
  EXPECT_EQ(doc.CurColumn, 40);
  EXPECT_EQ(doc.TopTrack, 1) << "both tracks still shown";
}

}  // namespace
}  // namespace kordex_test
