// The editor on screens of other sizes than 80 x 25: the menu bar, desktop and
// status line span the screen, the tablature window fills the desktop, the
// staffs fill the view's width, a taller view shows a staff area per track,
// dialogs keep their size and stay centred, and a resize lays it all out
// again keeping the song, the cursor and an open dialog.
#include <gtest/gtest.h>
#include <malloc.h>

#include "app/tablature_window.h"
#include "document/indicator_view.h"
#include "document/model/editor_document.h"
#include "document/tablature_view.h"
#include "framework/menu_bar.h"
#include "framework/scroll_bar.h"
#include "framework/status_line.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"
#include "support/screen_picture.h"

namespace kordex_test {
namespace {

using platform::ScreenSize;

// A guitar, a four-string bass, a banjo with a bottom text line and a guitar
// with a top text line, a few frets on each.
void MakeFourTrackSong(EditorDocument& doc) {
  doc.TrackCount = 4;
  for (int t = 2; t <= 4; ++t) doc.InitTrack(t, 4, false);
  doc.Strings[2] = 4;
  doc.Strings[3] = 5;
  doc.Banjo[3] = true;
  doc.BlankBottom[3] = true;
  doc.BlankTop[4] = true;
  for (int t = 1; t <= 4; ++t) {
    for (int c = 1; c <= 8; ++c) {
      doc.CellAt(t, c).Fret[5] = static_cast<uint8_t>(kFretBase + t + c);
    }
  }
  doc.CellAt(3, 2).BottomLineChar = 'A';
  doc.CellAt(4, 3).TopLineChar = 'C';
}

// The editor on a screen of size showing the four-track song.
class FourTracks {
 public:
  explicit FourTracks(ScreenSize size) : k(size) {
    MakeFourTrackSong(k.Document());
    k.View().Redraw();
    k.Run();
  }
  void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) k.Screen().PushKey(key);
    k.Run();
  }
  HeadlessApp k;
};

// Areas of 8, 6, 8 and 9 rows and three separators: 34 of the view's 36 rows.
TEST(WholeTerminal, At120x40EveryTrackHasAnAreaAsTallAsItNeeds) {
  FourTracks f(ScreenSize{120, 40});
  EXPECT_EQ(f.k.Screen().ScreenText(), R"(  File  Edit  Move  Effect  Track  Play
╔══════════════════════════════════════════════════════ Untitled ══════════════════════════════════════════════════════╗
║  |.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.▲
║E ----------------│----------------│----------------│----------------│----------------│----------------│--------------■
║B ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║G ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║D ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║A ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║E 23456789--------│----------------│----------------│----------------│----------------│----------------│--------------▒
║                                                                                                                      ▒
║──────────────────────────────────────────────────────────────────────────────────────────────────────────────────────▒
║  |.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.▒
║G ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║D ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║A ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║E 3456789⑩--------│----------------│----------------│----------------│----------------│----------------│--------------▒
║                                                                                                                      ▒
║──────────────────────────────────────────────────────────────────────────────────────────────────────────────────────▒
║  |.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.▒
║B ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║G ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║D ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║A ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║E 456789⑩⑪--------│----------------│----------------│----------------│----------------│----------------│--------------▒
║                                                                                                                      ▒
║   A                                                                                                                  ▒
║──────────────────────────────────────────────────────────────────────────────────────────────────────────────────────▒
║  |.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.▒
║    C             │                │                │                │                │                │              ▒
║E ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║B ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║G ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║D ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║A ----------------│----------------│----------------│----------------│----------------│----------------│--------------▒
║E 56789⑩⑪⑫--------│----------------│----------------│----------------│----------------│----------------│--------------▒
║                                                                                                                      ▒
║                                                                                                                      ▒
║                                                                                                                      ▼
╚═ Track: 1 ══ Bar:   1 ══◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►═╝
 Alt+X Exit  F3 Open  F2 Save  F5 Play  F6 Play all tracks  F8 Stop                                              F1 Help)");
}

TEST(WholeTerminal, TheScreenPartsSpanTheScreenAndTheWindowFillsTheDesktop) {
  for (const ScreenSize size : {ScreenSize{80, 24}, ScreenSize{120, 40}, ScreenSize{200, 60}}) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    FourTracks f(size);  // one system: the tracks do not fit twice
    HeadlessApp& k = f.k;
    const int w = size.width;
    const int h = size.height;
    EXPECT_EQ(k.App().menuBar->GetBounds(), TRect(0, 0, w, 1));
    EXPECT_EQ(k.App().statusLine->GetBounds(), TRect(0, h - 1, w, h));
    EXPECT_EQ(k.Window().GetBounds(), TRect(0, 0, w, h - 2));
    TTablatureView& v = k.View();
    EXPECT_EQ(v.GetBounds(), TRect(1, 1, w - 1, h - 3));
    EXPECT_EQ(v.TrackIndicator->GetBounds(), TRect(2, h - 3, 12, h - 2));
    EXPECT_EQ(v.BarIndicator->GetBounds(), TRect(14, h - 3, 24, h - 2));
    EXPECT_EQ(v.HScrollBar->GetBounds(), TRect(26, h - 3, w - 2, h - 2));
    EXPECT_EQ(v.VScrollBar->GetBounds(), TRect(w - 1, 1, w, h - 3));
    // String 6 reaches the view's right edge, the scroll bar beside it. The
    // classic areas leave a row above the ruler, a taller view does not.
    const int string6_y = h <= 25 ? 9 : 8;
    EXPECT_EQ(k.Screen().RowBytes(string6_y).substr(0, 3),
              "\xBA"
              "E ");
    EXPECT_EQ(k.Screen().CharAt(w - 2, string6_y), '-');
    EXPECT_EQ(k.Screen().CharAt(w - 1, string6_y), 0xB1);
    // The last column counted is the one at the position after the view's
    // edge; each bar takes 16 columns and its bar line.
    const int positions = w - 3;  // screen x 3 to w - 1
    EXPECT_EQ(v.LastVisibleColumn, positions - positions / 17);
  }
}

// The cursor keeps eight columns from the right edge of the wider image
// (four tracks: one system).
TEST(WholeTerminal, ScrollingKeepsTheCursorEightColumnsFromTheWideEdge) {
  FourTracks f(ScreenSize{200, 60});
  HeadlessApp& k = f.k;
  const int last = k.View().LastVisibleColumn;
  for (int i = 1; i < last - 8; ++i) k.Screen().PushKey(kb::Right);
  k.Run();
  EXPECT_EQ(k.Document().LeftColumn, 1) << "no scrolling while eight columns stay free";
  EXPECT_EQ(k.Document().CurColumn, last - 8);
  k.Screen().PushKey(kb::Right);
  k.Run();
  EXPECT_EQ(k.Document().CurColumn, last - 7);
  EXPECT_EQ(k.Document().LeftColumn, 2);
  k.Screen().PushKey(kb::CtrlHome);
  k.Screen().PushKey(kb::CtrlRight);
  k.Run();
  EXPECT_EQ(k.Document().CurColumn, 17);
  EXPECT_EQ(k.Document().LeftColumn, 1) << "the next bar is far from the wide edge";
}

TEST(WholeTerminal, PgDnScrollsOnlyWhenTheCursorsTrackIsNotShown) {
  struct Case {
    ScreenSize size;
    int top_after_each_pgdn[3];
  };
  const Case cases[] = {
      {ScreenSize{120, 40}, {1, 1, 1}},  // all four shown
      {ScreenSize{120, 30}, {1, 1, 2}},  // tracks 1 to 3, then 2 to 4
      {ScreenSize{80, 25}, {1, 2, 3}},   // two areas
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.height);
    FourTracks f(c.size);
    for (int i = 0; i < 3; ++i) {
      f.Keys({kb::PgDn});
      EXPECT_EQ(f.k.Document().CurTrack, i + 2);
      EXPECT_EQ(f.k.Document().TopTrack, c.top_after_each_pgdn[i]);
    }
  }
}

// The fourth area starts at image row 26 (screen row 27): its ruler, its top
// text line, then strings 1 to 6.
TEST(WholeTerminal, AClickInTheFourthAreaPlacesTheCursorThere) {
  FourTracks f(ScreenSize{120, 40});
  const int string3_y = 1 + 30;     // image row r is screen row r + 1
  const int column5_x = 1 + 2 + 4;  // screen x: the frame, the note names, columns 1 to 4
  f.k.Screen().PushClick(column5_x, string3_y);
  f.k.Run();
  EXPECT_EQ(f.k.Document().CurTrack, 4);
  EXPECT_EQ(f.k.Document().CurRow, 3);
  EXPECT_EQ(f.k.Document().CurColumn, 5);
  f.k.Screen().PushClick(column5_x, string3_y - 3);  // the top text line
  f.k.Run();
  EXPECT_EQ(f.k.Document().CurRow, 0);
}

// At 80 x 24 the lower area loses its bottom text line; the cursor moving
// onto it brings that track into the upper area.
TEST(WholeTerminal, At80x24TheCursorOnACutRowBringsItsTrackUp) {
  HeadlessApp k(ScreenSize{80, 24});
  EditorDocument& doc = k.Document();
  doc.TrackCount = 2;
  doc.InitTrack(2, 4, false);
  doc.BlankBottom[2] = true;
  doc.CellAt(2, 1).BottomLineChar = 'Z';
  k.View().Redraw();
  k.Run();
  EXPECT_EQ(k.Screen().RowBytes(20).substr(0, 4),
            "\xBA"
            "E -")
      << "the lower area's string 6";
  EXPECT_EQ(k.Screen().RowBytes(22).substr(0, 3), "\xC8\xCD ") << "its bottom text line is cut";
  k.Screen().PushKey(kb::PgDn);
  k.Run();
  EXPECT_EQ(doc.TopTrack, 1);
  k.Screen().PushKey(kb::Down);
  k.Run();
  EXPECT_EQ(doc.CurRow, 7);
  EXPECT_EQ(doc.TopTrack, 2);
  EXPECT_EQ(k.Screen().RowBytes(11).substr(0, 4), "\xBA  Z") << "shown in the upper area";
  EXPECT_TRUE(k.Screen().Cursor().visible);
  EXPECT_EQ(k.Screen().Cursor().y, 11);
}

TEST(WholeTerminal, At80x24TheHelpWindowAndTheTallestDialogFit) {
  HeadlessApp k(ScreenSize{80, 24});
  for (uint16_t key : {kb::F1, kb::AltI}) {
    k.Screen().PushKey(key);
    k.Screen().Pause();
    k.Screen().PushKey(kb::Esc);
  }
  k.Run();
  const ScreenShot& help = k.Screen().Shot(0);
  EXPECT_NE(help.Row(1).find(" Help "), std::string::npos) << help.Row(1);
  EXPECT_EQ(help.Row(22).find("╚══"), 0u) << "one row shorter: its bottom edge on row 22";
  EXPECT_NE(help.Row(23).find("Alt+X"), std::string::npos);
  const ScreenShot& instrument = k.Screen().Shot(1);
  const int top = instrument.RowOf("Instrument");
  EXPECT_EQ(top, 1 + (22 - 21) / 2);
  EXPECT_NE(instrument.Row(top + 20).find("╚"), std::string::npos) << "inside the desktop";
}

// Open with a title typed in, the dialog is centred again after each resize
// and keeps the text; the song and the cursor stay.
TEST(WholeTerminal, AResizeKeepsTheSongTheCursorAndAnOpenDialog) {
  HeadlessApp k(ScreenSize{200, 60});
  ScriptedBackend& s = k.Screen();
  s.PushText("5");
  s.PushKey(kb::Right);
  s.PushText("7");
  s.PushKey(kb::AltL);
  s.PushText("Blues");
  const ScreenSize sizes[] = {{100, 30}, {80, 25}, {200, 60}};
  for (const ScreenSize size : sizes) {
    s.PushResize(size);
    s.Pause();
  }
  s.PushKey(kb::Enter);
  k.Run();
  for (size_t i = 0; i < std::size(sizes); ++i) {
    SCOPED_TRACE(i);
    const ScreenShot& shot = s.Shot(i);
    EXPECT_EQ(shot.image.Width(), sizes[i].width);
    EXPECT_EQ(shot.image.Height(), sizes[i].height);
    const int top = 1 + (sizes[i].height - 2 - 16) / 2;
    const int left = (sizes[i].width - 48) / 2;
    EXPECT_EQ(shot.RowOf("Title / Comments"), top);
    EXPECT_EQ(shot.AttrAt(left - 1, top + 3) == shot.AttrAt(left, top + 3), false)
        << "the dialog's left edge";
    EXPECT_TRUE(shot.Shows("Blues"));
    EXPECT_NE(shot.Row(sizes[i].height - 1).find("Alt+X Exit"), std::string::npos);
  }
  EXPECT_EQ(k.Document().Title, "Blues");
  EXPECT_EQ(k.Document().CellAt(1, 1).Fret[5], kFretBase + 5);
  EXPECT_EQ(k.Document().CellAt(1, 2).Fret[5], kFretBase + 7);
  EXPECT_EQ(k.Document().CurColumn, 2);
  EXPECT_EQ(k.Window().GetBounds(), TRect(0, 0, 200, 58));
}

// A thousand resizes with keys between: the last size is the one laid out,
// and the memory in use afterwards is what it was at that size before.
TEST(WholeTerminal, AResizeStormEndsLaidOutForTheLastSize) {
  HeadlessApp k;
  ScriptedBackend& s = k.Screen();
  s.KeepFrames(false);
  s.PushResize(ScreenSize{300, 100});
  k.Run();
  const size_t in_use_before = mallinfo2().uordblks;
  for (int i = 0; i < 1000; ++i) {
    s.PushResize(ScreenSize{80 + (i * 37) % 221, 25 + (i * 13) % 76});
    s.PushKey(i % 2 == 0 ? kb::Right : kb::PgDn);
    k.App().RunUntilQueueEmpty();  // drawn at each size
  }
  s.PushResize(ScreenSize{300, 100});
  k.Run();
  EXPECT_EQ(s.Image().Width(), 300);
  EXPECT_EQ(s.Image().Height(), 100);
  EXPECT_EQ(k.Window().GetBounds(), TRect(0, 0, 300, 98));
  EXPECT_EQ(k.View().ScreenBuf.Positions, 300);
  EXPECT_EQ(k.Document().CurColumn, 501);
  const size_t in_use_after = mallinfo2().uordblks;
  EXPECT_LT(in_use_after, in_use_before + 16 * 1024) << "the storm left memory behind";
}

}  // namespace
}  // namespace kordex_test
