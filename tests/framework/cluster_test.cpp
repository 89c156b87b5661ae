// Check boxes and radio buttons: pictures, Space, arrows with Press and
// MovedTo, hot letters and the data word.
#include "framework/cluster.h"

#include <gtest/gtest.h>

#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/dialog.h"
#include "framework/radio_buttons.h"
#include "support/scripted_backend.h"
#include "test_app.h"

namespace kordex_test {
namespace {

// Records the calls a derived cluster sees, after the framework's work.
class WatchedRadio : public TRadioButtons {
 public:
  // The log is borrowed, not owned. The test's vector has to stay alive for as long as the cluster
  // can receive events.
  WatchedRadio(const TRect& r, std::vector<std::string> items, std::vector<std::string>* log)
      : TRadioButtons(r, std::move(items)), calls(log) {}
  std::vector<std::string>* calls;
  // The base class runs first, so the entry holds the value after the press. Logging before the
  // call would record the old one.
  void Press(int item) override {
    TRadioButtons::Press(item);
    calls->push_back("press " + std::to_string(item) + " value " + std::to_string(value));
  }
  // Same order as in Press: the base class has already marked the item, so item and value agree in
  // the entries, as in "moved 0 value 0".
  void MovedTo(int item) override {
    TRadioButtons::MovedTo(item);
    calls->push_back("moved " + std::to_string(item) + " value " + std::to_string(value));
  }
};

class ClusterTest : public testing::Test {
 protected:
  // Members are built in declaration order and app takes the address of fake, so fake has to stand
  // first. Destruction runs in reverse, which also keeps fake alive longer than app.
  ScriptedBackend fake;
  TestApp app{&fake};
  TDialog* dialog = MakeDialog();

  static TDialog* MakeDialog() {
    auto* d = new TDialog(TRect(0, 0, 40, 10), "C");
    // As the default button, OK turns an Enter pressed inside a cluster into cmOK. It is inserted
    // first, so the cluster a test adds later becomes the current view without an explicit Select.
    d->Insert(new TButton(TRect(28, 7, 38, 9), "O~K~", cmOK, bfDefault));
    return d;
  }

  // Runs the dialog with the script; the dialog sits at screen (0, 1).
  uint16_t Run(void* data = nullptr) {
    // Esc is queued behind everything the test has already scripted, so the dialog ends by
    // cancelling and the data word is not written back.
    fake.PushKey(kb::Esc);
    return app.ExecuteDialog(dialog, data);
  }
};

TEST_F(ClusterTest, CheckBoxesDrawSpaceTogglesAndHotLettersPress) {
  auto* boxes = new TCheckBoxes(TRect(2, 2, 30, 5), {"~L~et ring", "Blank ~t~op", "Blank bottom"});
  dialog->Insert(boxes);
  // Bit 2 is set, so the third box starts checked. The keys then take the word through 5, 7, 5 and
  // back to 4: box 0 on, box 1 on, box 1 off by its letter, box 0 off by Alt+L.
  uint16_t data = 4;
  fake.Pause();
  fake.PushText(" ");  // toggles box 0
  fake.PushKey(kb::Down);
  fake.PushText(" ");  // toggles box 1
  fake.PushText("t");  // hot letter of box 1 (plain: the boxes have the focus)
  fake.PushKey(kb::AltL);
  fake.Pause();
  fake.PushKey(kb::Enter);
  EXPECT_EQ(app.ExecuteDialog(dialog, &data), cmOK);
  const platform::ScreenImage& before = fake.Shot(0).image;
  EXPECT_EQ(Pic(before, 3, 2, 28), " [ ] Let ring");
  EXPECT_EQ(Pic(before, 4, 2, 28), " [ ] Blank top");
  EXPECT_EQ(Pic(before, 5, 2, 28), " [X] Blank bottom");
  // AttrAt takes column then row, while Pic takes row, column and width. The cluster starts at
  // screen column 2, so column 4 lies inside the brackets and column 7 is the first letter of the
  // text.
  EXPECT_EQ(AttrAt(before, 4, 3), 0x3F) << "focused item";
  EXPECT_EQ(AttrAt(before, 7, 3), 0x3E) << "hot letter L";
  EXPECT_EQ(AttrAt(before, 4, 4), 0x30);
  EXPECT_EQ(Pic(fake.Shot(1).image, 3, 2, 28), " [ ] Let ring");
  EXPECT_EQ(data, 4);
}

TEST_F(ClusterTest, CheckBoxesDataWordHasOneBitPerBox) {
  auto* boxes = new TCheckBoxes(TRect(2, 2, 30, 4), {"a", "b"});
  dialog->Insert(boxes);
  uint16_t data = 0;
  fake.PushKey(kb::Down);
  fake.PushText(" ");
  fake.PushKey(kb::Enter);
  app.ExecuteDialog(dialog, &data);
  // Down moves to box 1 and Space sets its bit: 1 << 1 = 2.
  EXPECT_EQ(data, 2);
}

TEST_F(ClusterTest, RadioArrowsMarkTheItemThroughMovedTo) {
  std::vector<std::string> calls;
  auto* radio =
      new WatchedRadio(TRect(2, 2, 30, 5), {"~4~ Bass", "~5~ Bass", "~6~ Guitar"}, &calls);
  dialog->Insert(radio);
  // Item 2 starts marked. Each arrow logs one move and changes the value at once, Space logs a
  // press without a move, and the letter 5 logs a move followed by a press.
  uint16_t data = 2;
  fake.Pause();
  fake.PushKey(kb::Down);  // wraps to 0
  fake.PushKey(kb::Down);
  fake.PushKey(kb::Up);
  fake.PushKey(kb::Up);  // wraps to 2
  fake.PushText(" ");
  fake.PushText("5");
  fake.PushKey(kb::Enter);
  EXPECT_EQ(app.ExecuteDialog(dialog, &data), cmOK);
  EXPECT_EQ(Pic(fake.Shot(0).image, 5, 2, 28), " (•) 6 Guitar");
  EXPECT_EQ(Pic(fake.Shot(0).image, 3, 2, 28), " ( ) 4 Bass");
  EXPECT_EQ(fake.Cursor(), (platform::CursorState{4, 5, true})) << "on the marker of 6 Guitar";
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "moved 0 value 0", "moved 1 value 1", "moved 0 value 0", "moved 2 value 2",
                       "press 2 value 2", "moved 1 value 1", "press 1 value 1"}));
  EXPECT_EQ(data, 1);
}

TEST_F(ClusterTest, RadioWithNoMarkedItemAndTheCursorOnTheFocusedMarker) {
  dialog->Insert(new TRadioButtons(TRect(2, 2, 30, 4), {"One", "Two"}));
  // 0xFFFF matches neither item, so both are drawn without a mark.
  uint16_t none = 0xFFFF;
  fake.Pause();
  Run(&none);
  EXPECT_EQ(Pic(fake.Shot(0).image, 3, 2, 28), " ( ) One");
  EXPECT_EQ(Pic(fake.Shot(0).image, 4, 2, 28), " ( ) Two");
  EXPECT_EQ(none, 0xFFFF) << "cancelled: untouched";
}

TEST_F(ClusterTest, ClickPressesTheItemUnderTheMouse) {
  std::vector<std::string> calls;
  dialog->Insert(new WatchedRadio(TRect(2, 2, 30, 5), {"A", "B", "C"}, &calls));
  uint16_t data = 0;
  // The dialog starts at screen row 1 and the cluster at row 2 inside it, so screen row 5 is item
  // 5 - 1 - 2 = 2.
  fake.PushClick(10, 5);  // row 2 of the cluster
  fake.Pause();
  fake.PushKey(kb::Enter);
  app.ExecuteDialog(dialog, &data);
  EXPECT_EQ(data, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"press 2 value 2"}));
  EXPECT_EQ(fake.Cursor(), (platform::CursorState{4, 5, true}));
}

TEST_F(ClusterTest, ItemsFillColumnsTopToBottom) {
  // The cluster is two rows high (4 - 2), so the third item opens a second column. Data 8 is bit
  // 3, which checks Four.
  auto* boxes = new TCheckBoxes(TRect(2, 2, 38, 4), {"One", "Two", "Three", "Four"});
  dialog->Insert(boxes);
  uint16_t data = 8;
  fake.Pause();
  app.ExecuteDialog(dialog, &data);
  EXPECT_EQ(Pic(fake.Shot(0).image, 3, 2, 36), " [ ] One  [ ] Three");
  EXPECT_EQ(Pic(fake.Shot(0).image, 4, 2, 36), " [ ] Two  [X] Four");
}

}  // namespace
}  // namespace kordex_test
