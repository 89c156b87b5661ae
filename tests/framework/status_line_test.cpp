// The status line: item sets by help-context range, hints, greyed items and
// clickable commands.
#include "framework/status_line.h"

#include <gtest/gtest.h>

#include "framework/dialog.h"
#include "framework/window.h"
#include "support/scripted_backend.h"
#include "test_app.h"

namespace kordex_test {
namespace {

class StatusLineTest : public testing::Test {
 protected:
  ScriptedBackend fake;
  TestApp app{&fake};
  TWindow* window = nullptr;

  void SetUp() override {
    window = new TWindow(TRect(0, 0, 80, 23), "Song", wnNoNumber);
    // Set before the window is inserted. 0xF800 is the lower bound of the item set with Play and
    // Stop in TestApp::InitStatusLine.
    window->helpCtx = 0xF800;
    app.InsertWindow(window);
  }
};

TEST_F(StatusLineTest, TheActiveViewsHelpContextChoosesTheItemSet) {
  app.RunUntilQueueEmpty();
  EXPECT_EQ(Pic(fake.Image(), 24), " Alt+X Exit  F5 Play  F8 Stop");
  EXPECT_EQ(AttrAt(fake.Image(), 1, 24), 0x74) << "the marked part is highlighted";
  EXPECT_EQ(AttrAt(fake.Image(), 7, 24), 0x70);

  // The pause and the Esc are queued before the modal call, since ExecuteDialog returns only after
  // the dialog has ended. Shot 0 is the screen at the pause, with the dialog still open.
  fake.Pause();
  fake.PushKey(kb::Esc);
  app.ExecuteDialog(new TDialog(TRect(0, 0, 30, 8), "D"), nullptr);
  EXPECT_EQ(Pic(fake.Shot(0).image, 24), " Alt+X Exit") << "a dialog has help context 0";

  // Context 1 also lies inside the range 0 to 0xEFFF, but the set for 1 alone stands first in the
  // list and wins.
  window->SetState(sfDragging, true);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(Pic(fake.Image(), 24), " Esc Cancel") << "dragging has help context 1";
}

// Column 0 is blank, "Alt+X Exit" covers columns 1 to 10, "F5 Play" 13 to 19 and "F8 Stop" 22 to
// 28. Four clicks therefore leave two commands, in click order: the grey item and the empty cell
// issue none.
TEST_F(StatusLineTest, DisabledCommandsAreGreyAndTheirItemsDoNothing) {
  TView::DisableCommand(cmPlay);
  fake.PushClick(14, 24);  // F5 Play
  fake.PushClick(23, 24);  // F8 Stop
  fake.PushClick(3, 24);   // Alt+X Exit
  fake.PushClick(60, 24);  // empty
  app.RunUntilQueueEmpty();
  EXPECT_EQ(AttrAt(fake.Image(), 14, 24), 0x78);
  EXPECT_EQ(AttrAt(fake.Image(), 13, 24), 0x78) << "no highlight on a grey item";
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmStop, cmExit}));
}

// The pause lies between press and move, so shot 0 shows the item while the button is down on it.
// Column 16 is the "P" of "Play".
TEST_F(StatusLineTest, HeldItemIsLitAndReleasingElsewhereIssuesNothing) {
  fake.PushMouseDown(14, 24);
  fake.Pause();
  fake.PushMouseMove(40, 10);
  fake.PushMouseUp(40, 10);
  RunScript(app, fake);
  EXPECT_EQ(AttrAt(fake.Shot(0).image, 16, 24), 0x20);
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(StatusLineTest, HintFollowsTheItemsAfterABar) {
  // 1301 falls in the range 0 to 0xEFFF, so Exit is the one item shown; the text after the bar
  // comes from HintLine::Hint.
  window->helpCtx = 1301;
  app.RunUntilQueueEmpty();
  EXPECT_EQ(Pic(fake.Image(), 24), " Alt+X Exit │ Play it");
}

TEST(StatusLine, FirstMatchingRangeWinsAndNoMatchShowsOnlyTheHint) {
  // The ranges overlap from 15 to 20 and include both ends: 20 still gives the first set, 21 the
  // second, and 31 none. This line is never inserted; it supplies the definitions for the probe
  // below.
  TStatusLine line(TRect(0, 24, 80, 25),
                   {TStatusDef{10, 20, {{"~A~", 0, 0}}}, TStatusDef{15, 30, {{"~B~", 0, 0}}}});
  EXPECT_EQ(line.Items(), nullptr) << "before the first update: context 0";
  ScriptedBackend fake;
  TestApp app(&fake);
  auto* w = new TWindow(TRect(0, 0, 10, 10), "w", wnNoNumber);
  app.InsertWindow(w);
  auto* probe = new TStatusLine(TRect(0, 0, 80, 1), line.defs);
  app.Insert(probe);
  for (const auto& [ctx, expected] : std::vector<std::pair<uint16_t, const char*>>{
           {15, "~A~"}, {20, "~A~"}, {21, "~B~"}, {30, "~B~"}}) {
    w->helpCtx = ctx;
    probe->Update();
    // Items returns null when no range matches, so the test must stop here before front() is used.
    ASSERT_NE(probe->Items(), nullptr) << ctx;
    EXPECT_EQ(probe->Items()->front().text, expected) << ctx;
  }
  w->helpCtx = 31;
  probe->Update();
  EXPECT_EQ(probe->Items(), nullptr);
}

}  // namespace
}  // namespace kordex_test
