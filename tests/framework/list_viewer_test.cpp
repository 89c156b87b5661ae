// The list viewer: focus movement by key and mouse, keeping the focused item
// in view, the scroll bar tie-in both ways, choosing an item, and drawing.
#include "framework/list_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/input_line.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"
#include "screen/key_codes.h"
#include "support/screen_picture.h"
#include "support/scripted_backend.h"

namespace kordex_test {
namespace {

class NumberList : public TListViewer {
 public:
  NumberList(const TRect& bounds, int cols, TScrollBar* bar, int count)
      : TListViewer(bounds, cols, nullptr, bar) {
    // The range must be set before the list can focus anything; it also sets the bar's maximum,
    // count - 1.
    SetRange(count);
  }
  // The text comes from the index alone, so a drawn row tells which item it shows. It respects
  // max_chars, as the caller may have less room than the text needs.
  std::string GetText(int item, int max_chars) override {
    return ("Item " + std::to_string(item)).substr(0, static_cast<size_t>(max_chars));
  }
};

// A dialog at the desktop's top-left corner (screen row 1) holding a list of
// 20 items in 5 rows at (2, 2) with its scroll bar, and a recorder of the
// "item chosen" broadcasts.
class ListFixture : public ::testing::Test {
 protected:
  class ChoiceRecorder : public TView {
   public:
    // The empty rectangle keeps this view off the screen and out of reach of the mouse; it exists
    // to hear broadcasts.
    explicit ChoiceRecorder(std::vector<void*>* log) : TView(TRect(0, 0, 0, 0)), log_(log) {
      eventMask = evBroadcast;
    }
    void HandleEvent(TEvent& e) override {
      if (e.what == evBroadcast && e.message.command == cmListItemSelected) {
        // Stores the sender, so a test can check which list announced the choice. The event is not
        // cleared and stays available to other views.
        log_->push_back(e.message.infoPtr);
      }
    }

   private:
    std::vector<void*>* log_;
  };

  kordex_test::ScriptedBackend screen;
  TApplication app{&screen};
  TDialog* dialog = new TDialog(TRect(0, 0, 30, 9), "List");
  TScrollBar* bar = new TScrollBar(TRect(25, 2, 26, 7));
  NumberList* list = nullptr;
  std::vector<void*> chosen;

  void SetUp() override {
    list = new NumberList(TRect(2, 2, 25, 7), 1, bar, 20);
    // The list goes in last so that it gets the focus and receives the keys. InsertWindow then
    // hands the dialog to the application, and this fixture does not destroy it.
    dialog->Insert(new ChoiceRecorder(&chosen));
    dialog->Insert(bar);
    dialog->Insert(list);
    app.InsertWindow(dialog);
  }
  // Queues the keys and lets the application work them off without a modal loop, so the dialog
  // stays up and later calls continue from the state left here.
  void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) screen.PushKey(k);
    app.RunUntilQueueEmpty();
  }
  // Screen row of list row r.
  static int RowY(int r) { return 1 + 2 + r; }
};

TEST_F(ListFixture, KeysMoveTheFocusAndScrollItIntoView) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    int focused, top;
  };
  // With five rows, an item passing the bottom gives top = focused - 4: six Downs give 6 and 2.
  // Two PgDn reach item 10 with top 6, and PgUp goes back to 5, which lies above the page and so
  // becomes the top.
  const Case cases[] = {
      {"down within the page", {kb::Down, kb::Down, kb::Down}, 3, 0},
      {"down past the page", {kb::Down, kb::Down, kb::Down, kb::Down, kb::Down, kb::Down}, 6, 2},
      {"up at the first item", {kb::Up}, 0, 0},
      {"page down", {kb::PgDn}, 5, 1},
      {"page down twice, page up", {kb::PgDn, kb::PgDn, kb::PgUp}, 5, 5},
      {"end", {kb::End}, 19, 15},
      {"down at the last item", {kb::End, kb::Down}, 19, 15},
      {"end then home", {kb::End, kb::Home}, 0, 0},
      {"ctrl+page down", {kb::CtrlPgDn}, 19, 15},
      {"page down beyond the end", {kb::End, kb::Up, kb::PgDn}, 19, 15},
  };
  for (const Case& c : cases) {
    // Starts each case from the same place: focusing item 0 also scrolls the top back to 0.
    list->FocusItem(0);
    for (uint16_t k : c.keys) screen.PushKey(k);
    app.RunUntilQueueEmpty();
    EXPECT_EQ(list->focused, c.focused) << c.name;
    EXPECT_EQ(list->topItem, c.top) << c.name;
    EXPECT_EQ(bar->value, c.focused) << c.name;
  }
}

TEST_F(ListFixture, TheScrollBarMovesTheFocus) {
  // Twenty items are numbered 0 to 19, so the bar's value is an item index, not a scroll position.
  EXPECT_EQ(bar->maxVal, 19);
  // Changing the bar moves the focus at once, without running the event loop. Item 12 is brought
  // in at the bottom row, so the top is 12 - 4 = 8.
  bar->SetValue(12);
  EXPECT_EQ(list->focused, 12);
  EXPECT_EQ(list->topItem, 8);
  // A click on the bar's down arrow (screen column 25, row 7).
  screen.PushClick(25, RowY(4));
  app.RunUntilQueueEmpty();
  EXPECT_EQ(list->focused, 13);
}

TEST_F(ListFixture, SpaceAndDoubleClickChooseEnterDoesNot) {
  Keys({kb::Down, kb::Enter});
  EXPECT_TRUE(chosen.empty()) << "Enter is left to the dialog's default button";
  Keys({kb::ForChar(' ')});
  // The list announces itself, not the item; a receiver reads focused to learn which one was
  // chosen.
  EXPECT_EQ(chosen, std::vector<void*>{list});
  screen.PushClick(5, RowY(3));
  screen.PushClick(5, RowY(3));
  app.RunUntilQueueEmpty();
  EXPECT_EQ(list->focused, 3);
  // One entry from the space bar and one from the double click: the pair of clicks must announce a
  // single choice.
  EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(ListFixture, AClickFocusesAndADragScrollsPastTheEdge) {
  screen.PushClick(5, RowY(2));
  app.RunUntilQueueEmpty();
  EXPECT_EQ(list->focused, 2);
  // A single click moves the focus but chooses nothing.
  EXPECT_TRUE(chosen.empty());

  screen.PushMouseDown(5, RowY(0));
  screen.PushMouseMove(5, RowY(4));
  // The drag to row 4 focuses item 4. The two moves below the edge add one each, reaching item 6,
  // and the top follows to 6 - 4 = 2.
  screen.PushMouseMove(5, RowY(5));  // below the list: one more item each move
  screen.PushMouseMove(5, RowY(6));
  screen.PushMouseUp(5, RowY(6));
  app.RunUntilQueueEmpty();
  EXPECT_EQ(list->focused, 6);
  EXPECT_EQ(list->topItem, 2);
}

TEST_F(ListFixture, DrawsTheVisibleItemsWithTheFocusedOneLit) {
  Keys({kb::End});
  const auto& p = screen.Image();
  // After End the top item is 15, so the five rows hold 15 to 19. Each text is drawn one cell in,
  // hence the leading blank.
  EXPECT_EQ(kordex_test::TrimRight(kordex_test::Cells(p, 2, RowY(0), 23)), " Item 15");
  EXPECT_EQ(kordex_test::TrimRight(kordex_test::Cells(p, 2, RowY(4), 23)), " Item 19");
  const uint8_t lit = ThemeAttr(WindowPalette::Gray, ThemeColor::ListFocused);
  const uint8_t normal = ThemeAttr(WindowPalette::Gray, ThemeColor::ListNormal);
  EXPECT_EQ(kordex_test::AttrAt(p, 2, RowY(4)), lit);
  // The list spans columns 2 to 24, as a rectangle's right edge is exclusive, so this is its last
  // cell, far beyond the text.
  EXPECT_EQ(kordex_test::AttrAt(p, 24, RowY(4)), lit) << "the whole row is lit";
  EXPECT_EQ(kordex_test::AttrAt(p, 2, RowY(3)), normal);

  auto* other = new TInputLine(TRect(2, 8, 10, 9), 5);
  dialog->Insert(other);  // takes the focus: the list's focused item changes colour
  app.RunUntilQueueEmpty();
  EXPECT_EQ(kordex_test::AttrAt(screen.Image(), 2, RowY(4)),
            ThemeAttr(WindowPalette::Gray, ThemeColor::ListSelected));
}

TEST_F(ListFixture, ShrinkingTheRangeKeepsTheFocusInside) {
  Keys({kb::End});
  // Focus 19 no longer exists and falls to the last item, 3. Four items fit into five rows, so the
  // top returns to 0.
  list->SetRange(4);
  EXPECT_EQ(list->focused, 3);
  EXPECT_EQ(list->topItem, 0);
  EXPECT_EQ(bar->maxVal, 3);
  list->SetRange(0);
  // With no items the focus rests at 0, not -1, so 0 does not prove that an item exists; code
  // using focused must check the range too.
  EXPECT_EQ(list->focused, 0);
  Keys({kb::Down, kb::ForChar(' ')});
  EXPECT_EQ(list->focused, 0);
  EXPECT_TRUE(chosen.empty()) << "an empty list has nothing to choose";
}

TEST(ListColumns, ColumnsFillTopToBottomAndLeftRightMoveByAColumn) {
  TDialog dialog(TRect(0, 0, 40, 8), "Cols");
  // The dialog is never run or inserted, so it gets its focus states by hand; without them keys
  // would not reach the list.
  dialog.SetState(sfSelected | sfFocused, true);
  auto* list = new NumberList(TRect(1, 1, 31, 4), 2, nullptr, 10);  // 3 rows, 2 columns
  dialog.Insert(list);
  auto key = [&](uint16_t k) {
    TEvent e = KeyEvent(k);
    dialog.HandleEvent(e);
  };
  // Right adds the number of rows, 3. Items 0 to 2 fill the first column and 3 to 5 the second, so
  // item 3 is already visible and nothing scrolls.
  key(kb::Right);
  EXPECT_EQ(list->focused, 3);
  EXPECT_EQ(list->topItem, 0);
  key(kb::Right);
  EXPECT_EQ(list->focused, 6);
  // Item 6 begins a third column, so the view moves on by three items to show columns 3 to 5 and 6
  // to 8.
  EXPECT_EQ(list->topItem, 3) << "scrolled by one whole column";
  key(kb::Left);
  EXPECT_EQ(list->focused, 3);
  // Going left to item 3 does not scroll back, because it is still visible as the top item.
  EXPECT_EQ(list->topItem, 3);
}

}  // namespace
}  // namespace kordex_test
