// The status line: item sets by help-context range, hints, greyed items and
// clickable commands.
#include "framework/status_line.h"

#include <gtest/gtest.h>

#include "fake_backend.h"
#include "framework/dialog.h"
#include "framework/window.h"
#include "test_app.h"

namespace fwtest {
namespace {

class StatusLineTest : public testing::Test {
 protected:
  FakeBackend fake;
  TestApp app{&fake};
  TWindow* window = nullptr;

  void SetUp() override {
    window = new TWindow(TRect(0, 0, 80, 23), "Song", wnNoNumber);
    window->helpCtx = 0xF800;
    app.InsertWindow(window);
  }
};

TEST_F(StatusLineTest, TheActiveViewsHelpContextChoosesTheItemSet) {
  app.RunUntilQueueEmpty();
  EXPECT_EQ(Pic(fake.last, 24), " Alt+X Exit  F5 Play  F8 Stop");
  EXPECT_EQ(AttrAt(fake.last, 1, 24), 0x74) << "the marked part is highlighted";
  EXPECT_EQ(AttrAt(fake.last, 7, 24), 0x70);

  fake.Pause();
  fake.Key(kb::Esc);
  app.ExecuteDialog(new TDialog(TRect(0, 0, 30, 8), "D"), nullptr);
  EXPECT_EQ(Pic(fake.paused.at(0), 24), " Alt+X Exit") << "a dialog has help context 0";

  window->SetState(sfDragging, true);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(Pic(fake.last, 24), " Esc Cancel") << "dragging has help context 1";
}

TEST_F(StatusLineTest, DisabledCommandsAreGreyAndTheirItemsDoNothing) {
  TView::DisableCommand(cmPlay);
  fake.Click(14, 24);  // F5 Play
  fake.Click(23, 24);  // F8 Stop
  fake.Click(3, 24);   // Alt+X Exit
  fake.Click(60, 24);  // empty
  app.RunUntilQueueEmpty();
  EXPECT_EQ(AttrAt(fake.last, 14, 24), 0x78);
  EXPECT_EQ(AttrAt(fake.last, 13, 24), 0x78) << "no highlight on a grey item";
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmStop, cmExit}));
}

TEST_F(StatusLineTest, HeldItemIsLitAndReleasingElsewhereIssuesNothing) {
  fake.Down(14, 24);
  fake.Pause();
  fake.Move(40, 10);
  fake.Up(40, 10);
  RunScript(app, fake);
  EXPECT_EQ(AttrAt(fake.paused.at(0), 16, 24), 0x20);
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(StatusLineTest, HintFollowsTheItemsAfterABar) {
  window->helpCtx = 1301;
  app.RunUntilQueueEmpty();
  EXPECT_EQ(Pic(fake.last, 24), " Alt+X Exit │ Play it");
}

TEST(StatusLine, FirstMatchingRangeWinsAndNoMatchShowsOnlyTheHint) {
  TStatusLine line(TRect(0, 24, 80, 25),
                   {TStatusDef{10, 20, {{"~A~", 0, 0}}}, TStatusDef{15, 30, {{"~B~", 0, 0}}}});
  EXPECT_EQ(line.Items(), nullptr) << "before the first update: context 0";
  FakeBackend fake;
  TestApp app(&fake);
  auto* w = new TWindow(TRect(0, 0, 10, 10), "w", wnNoNumber);
  app.InsertWindow(w);
  auto* probe = new TStatusLine(TRect(0, 0, 80, 1), line.defs);
  app.Insert(probe);
  for (const auto& [ctx, expected] : std::vector<std::pair<uint16_t, const char*>>{
           {15, "~A~"}, {20, "~A~"}, {21, "~B~"}, {30, "~B~"}}) {
    w->helpCtx = ctx;
    probe->Update();
    ASSERT_NE(probe->Items(), nullptr) << ctx;
    EXPECT_EQ(probe->Items()->front().text, expected) << ctx;
  }
  w->helpCtx = 31;
  probe->Update();
  EXPECT_EQ(probe->Items(), nullptr);
}

}  // namespace
}  // namespace fwtest
