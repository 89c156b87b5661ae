// Windows and frames: the frame picture, a rewritten title buffer, active
// and inactive looks, shadows, closing, zooming and moving with the mouse.
#include "framework/window.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/frame.h"
#include "support/scripted_backend.h"
#include "test_app.h"

namespace kordex_test {
namespace {

class WindowTest : public testing::Test {
 protected:
  ScriptedBackend fake;
  TestApp app{&fake};
};

// Desktop row 1 is screen row 2, so the window covers rows 2 to 5 and columns 2 to 21. The shadow
// is read just outside, at column 22 and row 6. It begins at column 4 there, which leaves column 3
// in the desktop's colour.
TEST_F(WindowTest, ActiveFramePictureWithIconsAndShadow) {
  auto* w = new TWindow(TRect(2, 1, 22, 5), "Song", 3);
  app.InsertWindow(w);
  EXPECT_EQ(Pic(fake.Image(), 2, 2, 20), "╔═[■]══ Song 3═[↑]═╗");
  EXPECT_EQ(Pic(fake.Image(), 3, 2, 20), "║                  ║");
  EXPECT_EQ(Pic(fake.Image(), 5, 2, 20), "╚══════════════════┘");
  EXPECT_EQ(AttrAt(fake.Image(), 3, 2), 0x1F);
  EXPECT_EQ(AttrAt(fake.Image(), 5, 2), 0x1A) << "close mark";
  EXPECT_EQ(AttrAt(fake.Image(), 22, 3), 0x08) << "shadow right";
  EXPECT_EQ(AttrAt(fake.Image(), 4, 6), 0x08) << "shadow below";
  EXPECT_EQ(AttrAt(fake.Image(), 3, 6), 0x17) << "the shadow starts two columns in";
}

TEST_F(WindowTest, InactiveWindowHasASingleFrameWithoutIcons) {
  auto* back = new TWindow(TRect(2, 1, 22, 5), "Back", wnNoNumber);
  app.InsertWindow(back);
  // Inserting a second window makes it the active one; "Back" is never changed directly, yet loses
  // its double lines and icons.
  app.InsertWindow(new TWindow(TRect(40, 1, 60, 5), "Front", wnNoNumber));
  EXPECT_EQ(Pic(fake.Image(), 2, 2, 20), "┌────── Back ──────┐");
  EXPECT_EQ(AttrAt(fake.Image(), 3, 2), 0x17);
}

TEST_F(WindowTest, RewrittenTitleBufferShowsAfterARedraw) {
  char buffer[256] = "Untitled";
  auto* w = new TWindow(TRect(0, 0, 80, 23), "", wnNoNumber);
  w->flags = wfMove;
  // The window keeps the pointer, not a copy, so the strcpy below changes its title without any
  // call to it. The frame still has to be redrawn for the screen to follow.
  w->title = buffer;
  app.InsertWindow(w);
  EXPECT_EQ(Pic(fake.Image(), 1),
            "╔══════════════════════════════════ Untitled ══════════════════════════════════╗");
  std::strcpy(buffer, "Blues - BLUES.KDX");
  w->frame->DrawView();
  app.RunUntilQueueEmpty();
  // The new title has 17 characters, so it starts at column (80 - 17) / 2 = 31; the picture from
  // column 28 includes two line cells and a blank before it.
  EXPECT_EQ(Pic(fake.Image(), 1, 28, 24), "══ Blues - BLUES.KDX ═══");
}

// Of the 20 columns, 10 go to the title, which ends in mid-word. Flags of 0 keep the icons out of
// the picture.
TEST_F(WindowTest, LongTitleIsCutToTheFrame) {
  auto* w = new TWindow(TRect(0, 0, 20, 5), "A very long title indeed", wnNoNumber);
  w->flags = 0;
  app.InsertWindow(w);
  EXPECT_EQ(Pic(fake.Image(), 1, 0, 20), "╔═══ A very lon ═══╗");
}

TEST_F(WindowTest, ClickingTheCloseMarkClosesTheWindow) {
  auto* w = new TWindow(TRect(2, 1, 22, 5), "Song", wnNoNumber);
  app.InsertWindow(w);
  // Counted after the insertion and compared as a difference, so other views on the desktop do not
  // matter. The test does not touch w once the click has been handled.
  const size_t before = app.deskTop->SubViews().size();
  fake.PushClick(5, 2);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(app.deskTop->SubViews().size(), before - 1);
}

TEST_F(WindowTest, ZoomMarkTogglesBetweenTheDesktopAndTheOldBounds) {
  auto* w = new TWindow(TRect(2, 1, 22, 8), "Song", wnNoNumber);
  app.InsertWindow(w);
  // Column 19 is the closing bracket of "[↑]" and column 76 below is the arrow itself, so both
  // cells act as the mark. The second click uses row 1 because the zoomed window starts at the top
  // of the desktop.
  fake.PushClick(19, 2);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
  fake.PushClick(76, 1);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(w->GetBounds(), TRect(2, 1, 22, 8));
}

// The grab point is 8 columns from the window's left edge, and that distance is kept: column 20
// puts the edge at 12, column 30 at 22. Row 30 lies below the screen, so the top stops at 22, the
// last desktop row, and the title line stays in reach. The size remains 20 by 7.
TEST_F(WindowTest, DraggingTheTopLineMovesTheWindowWithTheDraggingHelpContext) {
  auto* w = new TWindow(TRect(2, 1, 22, 8), "Song", wnNoNumber);
  w->flags = wfMove;
  app.InsertWindow(w);
  fake.PushMouseDown(10, 2);
  fake.PushMouseMove(20, 6);
  fake.Pause();
  fake.PushMouseMove(30, 30);  // kept on the desktop
  fake.PushMouseUp(30, 30);
  RunScript(app, fake);
  EXPECT_EQ(Pic(fake.Shot(0).image, 24), " Esc Cancel");
  EXPECT_EQ(Pic(fake.Shot(0).image, 6, 12, 20), "┌────── Song ──────┐")
      << "single line while moved";
  EXPECT_EQ(w->GetBounds(), TRect(22, 22, 42, 29));
  EXPECT_FALSE(w->GetState(sfDragging));
  EXPECT_EQ(Pic(fake.Image(), 24), " Alt+X Exit");
}

}  // namespace
}  // namespace kordex_test
