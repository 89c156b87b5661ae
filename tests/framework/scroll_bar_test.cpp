// Scroll bars: the change broadcast (also for programmatic changes), the
// pictures of both shapes, arrows and page areas with auto-repeat, dragging
// the thumb, and keys when focused.
#include "framework/scroll_bar.h"

#include <gtest/gtest.h>

#include "framework/window.h"
#include "support/scripted_backend.h"
#include "test_app.h"

namespace kordex_test {
namespace {

// A window that logs the value of each scroll-bar broadcast.
class Listener : public TWindow {
 public:
  Listener() : TWindow(TRect(0, 0, 60, 23), "L", wnNoNumber) {}
  std::vector<int> values;
  // The base class handles the event first. The cast of infoPtr relies on the sending bar putting
  // its own address there, and the value is read at the moment of the broadcast, so the log keeps
  // intermediate values too.
  void HandleEvent(TEvent& e) override {
    TWindow::HandleEvent(e);
    if (e.what == evBroadcast && e.message.command == cmScrollBarChanged) {
      values.push_back(static_cast<TScrollBar*>(e.message.infoPtr)->value);
    }
  }
};

class ScrollBarTest : public testing::Test {
 protected:
  // Stands before app, which takes its address: members are built in this order and destroyed in
  // reverse, so the back end outlives the application.
  ScriptedBackend fake;
  TestApp app{&fake};
  Listener* window = nullptr;
  TScrollBar* across = nullptr;  // screen row 22, columns 10..49
  TScrollBar* down = nullptr;    // screen column 59, rows 2..11

  // The window starts at desktop row 0, which is screen row 1 below the menu bar. Local row 21 of
  // the horizontal bar is therefore screen row 22, the row the mouse events use.
  void SetUp() override {
    window = new Listener;
    across = new TScrollBar(TRect(10, 21, 50, 22));
    down = new TScrollBar(TRect(59, 1, 60, 11));
    window->Insert(across);
    window->Insert(down);
    app.InsertWindow(window);
  }
};

TEST_F(ScrollBarTest, ShapeDecidesTheDirection) {
  EXPECT_FALSE(across->IsVertical());
  EXPECT_TRUE(down->IsVertical());
}

TEST_F(ScrollBarTest, EveryValueChangeIsBroadcastToTheOwnerAlsoFromCode) {
  // The arguments are value, minimum, maximum, page step and arrow step. The log starts with 1, so
  // this call already counts as a change. SetStep adds no entry, and -5 is clamped to the minimum
  // 1.
  across->SetParams(1, 1, 4000, 16, 1);
  across->SetValue(30);
  across->SetValue(30);     // no change: no notice
  across->SetRange(1, 20);  // clamps the value to 20
  across->SetStep(8);
  across->SetValue(-5);
  EXPECT_EQ(window->values, (std::vector<int>{1, 30, 20, 1}));
  EXPECT_EQ(across->pgStep, 8);
  EXPECT_EQ(across->arStep, 1);
}

// Of the 40 cells across, two are arrows, which leaves 38 for the thumb; the 10 cells down leave
// 8. Pic takes the row before the column, while AttrAt takes the column before the row.
TEST_F(ScrollBarTest, PicturesPlaceTheThumbByValue) {
  down->SetParams(1, 1, 4, 1, 1);
  across->SetParams(4000, 1, 4000, 16, 1);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(Pic(fake.Image(), 22, 10, 40), "◄▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒■►");
  std::string column;
  for (int y = 2; y < 12; ++y) column += Pic(fake.Image(), y, 59, 1);
  EXPECT_EQ(column, "▲■▒▒▒▒▒▒▒▼");
  EXPECT_EQ(AttrAt(fake.Image(), 20, 22), 0x31);
  down->SetValue(4);
  app.RunUntilQueueEmpty();
  column.clear();
  for (int y = 2; y < 12; ++y) column += Pic(fake.Image(), y, 59, 1);
  EXPECT_EQ(column, "▲▒▒▒▒▒▒▒■▼");
}

// The press steps at once (1 to 2), each timeout repeats it (3, 4), and the release adds nothing.
// The click on the up arrow then gives 3. The two waits belong to the two timeouts, and their
// deadlines must lie 100 ms apart.
TEST_F(ScrollBarTest, HeldArrowRepeatsUntilReleased) {
  down->SetParams(1, 1, 10, 3, 1);
  window->values.clear();
  fake.PushMouseDown(59, 11);  // down arrow
  fake.PushTimeout();
  fake.PushTimeout();
  fake.PushMouseUp(59, 11);
  fake.PushClick(59, 2);  // up arrow once
  app.RunUntilQueueEmpty();
  EXPECT_EQ(window->values, (std::vector<int>{2, 3, 4, 3}));
  ASSERT_EQ(fake.BlockingWaits().size(), 2u);
  EXPECT_EQ(*fake.BlockingWaits()[1] - *fake.BlockingWaits()[0], std::chrono::milliseconds(100));
}

// Pages of 16 from 1 give 17, 33 and so on, with 193 and 209 as the values inside the accepted
// limits. Twenty timeouts are more than that needs: without the stop at the mouse, 21 steps would
// reach 337.
TEST_F(ScrollBarTest, HeldPageAreaStepsByPageUntilTheThumbPassesTheMouse) {
  across->SetParams(1, 1, 381, 16, 1);  // thumb cells 1..38 cover 380 values
  window->values.clear();
  fake.PushMouseDown(30, 22);  // page right, near value 191
  for (int i = 0; i < 20; ++i) fake.PushTimeout();
  fake.PushMouseUp(30, 22);
  app.RunUntilQueueEmpty();
  ASSERT_FALSE(window->values.empty());
  EXPECT_EQ(window->values.front(), 17);
  for (size_t i = 1; i < window->values.size(); ++i) {
    EXPECT_EQ(window->values[i] - window->values[i - 1], 16);
  }
  EXPECT_GE(window->values.back(), 181);
  EXPECT_LE(window->values.back(), 211);
}

// Column 30 is cell 20 of the bar, 19 steps from the first thumb cell out of 37, so the value is 1
// + 19 * 380 / 37, about 196. Column 80 is held at the last cell, which gives 381. Press and
// release log nothing by themselves.
TEST_F(ScrollBarTest, DraggingTheThumbFollowsTheMouse) {
  across->SetParams(1, 1, 381, 16, 1);
  window->values.clear();
  fake.PushMouseDown(11, 22);  // the thumb at value 1
  fake.PushMouseMove(30, 22);
  fake.PushMouseMove(80, 22);  // past the end
  fake.PushMouseUp(80, 22);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(window->values, (std::vector<int>{196, 381})) << "cell 20 of 1..38";
}

TEST_F(ScrollBarTest, FocusedBarTakesKeys) {
  across->options |= ofSelectable;
  across->Select();
  across->SetParams(50, 1, 100, 10, 1);
  // SetParams has broadcast its own change to 50, so the log is emptied before the keys run.
  window->values.clear();
  for (uint16_t k : {kb::Right, kb::CtrlRight, kb::Left, kb::Home, kb::End}) fake.PushKey(k);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(window->values, (std::vector<int>{51, 61, 60, 1, 100}));
}

}  // namespace
}  // namespace kordex_test
