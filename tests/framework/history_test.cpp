// History lists: recording order and limits, recording when a dialog closes
// with OK (not with Cancel), and the pop-up that puts an entry back.
#include "framework/history.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/history_list.h"
#include "framework/input_line.h"
#include "framework/program.h"
#include "screen/key_codes.h"
#include "support/screen_picture.h"
#include "support/scripted_backend.h"

namespace kordex_test {
namespace {

TEST(HistoryList, NewestFirstWithoutDuplicatesOrEmptiesUpToTheLimit) {
  HistoryClear();
  HistoryAdd(3, "a");
  HistoryAdd(3, "b");
  HistoryAdd(3, "");
  HistoryAdd(3, "a");  // moves to the front
  ASSERT_EQ(HistoryCount(3), 2);
  EXPECT_EQ(HistoryStr(3, 0), "a");
  EXPECT_EQ(HistoryStr(3, 1), "b");
  EXPECT_EQ(HistoryStr(3, 2), "");
  EXPECT_EQ(HistoryCount(4), 0) << "lists are kept apart by id";

  for (int i = 0; i < kHistoryLimit + 5; ++i) HistoryAdd(4, std::to_string(i));
  EXPECT_EQ(HistoryCount(4), kHistoryLimit);
  EXPECT_EQ(HistoryStr(4, 0), std::to_string(kHistoryLimit + 4));
  HistoryClear();
  EXPECT_EQ(HistoryCount(3), 0);
}

// A dialog at the desktop's top-left with a name line at (3, 2), its history
// button beside it, and OK / Cancel.
class HistoryDialog : public ::testing::Test {
 protected:
  static constexpr uint8_t kId = 9;
  kordex_test::ScriptedBackend screen{kordex_test::Pauses::kBeforeEveryEvent};
  TApplication app{&screen};
  TDialog* dialog = new TDialog(TRect(0, 0, 40, 9), "Name");
  TInputLine* line = new TInputLine(TRect(3, 2, 23, 3), 30);
  THistory* history = new THistory(TRect(23, 2, 26, 3), line, kId);

  void SetUp() override {
    HistoryClear();
    dialog->Insert(line);
    dialog->Insert(history);
    dialog->Insert(new TButton(TRect(28, 2, 38, 4), "O~K~", cmOK, bfDefault));
    dialog->Insert(new TButton(TRect(28, 5, 38, 7), "Cancel", cmCancel, bfNormal));
    line->Select();
  }
  void TearDown() override {
    Destroy(dialog);
    HistoryClear();
  }
  uint16_t Run() { return app.ExecView(dialog); }
};

TEST_F(HistoryDialog, OkRecordsTheTextAndCancelDoesNot) {
  screen.PushText("first");
  screen.PushKey(kb::Enter);
  EXPECT_EQ(Run(), cmOK);
  screen.PushText("second");
  screen.PushKey(kb::Esc);
  EXPECT_EQ(Run(), cmCancel);
  screen.PushText("third");
  screen.PushKey(kb::Tab);
  screen.PushKey(kb::Tab);
  screen.PushKey(kb::Enter);  // the Cancel button
  EXPECT_EQ(Run(), cmCancel);
  ASSERT_EQ(HistoryCount(kId), 1);
  EXPECT_EQ(HistoryStr(kId, 0), "first");
}

TEST_F(HistoryDialog, DownOpensTheListAndEnterPutsTheEntryIntoTheLine) {
  HistoryAdd(kId, "alpha");
  HistoryAdd(kId, "beta");
  screen.PushKey(kb::Down);   // opens the pop-up, "beta" focused
  screen.PushKey(kb::Down);   // to "alpha"
  screen.PushKey(kb::Enter);  // chooses it
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(line->Data, "alpha");

  // The pop-up's frame covers the line; the entries follow in the rows below
  // (screen rows 4 and 5 under the desktop's top row), newest first.
  bool seen = false;
  for (const kordex_test::ScreenShot& shot : screen.Shots()) {
    const platform::ScreenImage& p = shot.image;
    if (kordex_test::TrimRight(kordex_test::Cells(p, 4, 4, 10)) == "beta" &&
        kordex_test::TrimRight(kordex_test::Cells(p, 4, 5, 10)) == "alpha") {
      seen = true;
    }
  }
  EXPECT_TRUE(seen);
}

TEST_F(HistoryDialog, EscClosesTheListLeavingTheLineAlone) {
  HistoryAdd(kId, "alpha");
  line->SetText("typed");
  screen.PushKey(kb::Down);
  screen.PushKey(kb::Esc);    // only the pop-up
  screen.PushKey(kb::Enter);  // then OK
  EXPECT_EQ(Run(), cmOK);
  EXPECT_EQ(line->Data, "typed");
  EXPECT_EQ(HistoryStr(kId, 0), "typed");
}

TEST_F(HistoryDialog, AClickOnTheArrowOpensTheListAndADoubleClickChooses) {
  HistoryAdd(kId, "older");
  HistoryAdd(kId, "newer");
  screen.PushClick(24, 3);  // the arrow, screen row 3
  screen.PushClick(5, 5);   // "older" in the pop-up
  screen.PushClick(5, 5);
  screen.PushKey(kb::Enter);
  EXPECT_EQ(Run(), cmOK);
  EXPECT_EQ(line->Data, "older");
  EXPECT_EQ(HistoryStr(kId, 0), "older");
}

}  // namespace
}  // namespace kordex_test
