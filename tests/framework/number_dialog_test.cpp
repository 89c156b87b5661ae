// The one-number dialog: its layout, the value it returns, -1 on Esc, and
// the range check keeping it open.
#include "framework/number_dialog.h"

#include <gtest/gtest.h>

#include "framework/program.h"
#include "screen/key_codes.h"
#include "support/screen_picture.h"
#include "support/scripted_backend.h"

namespace kordex_test {
namespace {

// Queues keys first, then runs the dialog modally and checks the value it returned and the
// pictures the screen kept. The keys must be pushed before the run, because the call returns only
// after the dialog has closed. If the queue runs out first, the dialog ends as cancelled with -1.
class NumberDialog : public ::testing::Test {
 protected:
  kordex_test::ScriptedBackend screen{kordex_test::Pauses::kBeforeEveryEvent};
  // Declared after screen, whose address it takes, so it is built second and destroyed first.
  TApplication app{&screen};

  int32_t RunTempo() { return RunNumberDialog(23, "Tempo", "Te~m~po", 30, 250, 120, 3); }
};

TEST_F(NumberDialog, ShowsTheInitialValueSelectedWithTheLabelAndButtons) {
  EXPECT_EQ(RunTempo(), -1);  // the input ends at once: cancelled
  ASSERT_FALSE(screen.Shots().empty());
  const platform::ScreenImage& p = screen.Shots().front().image;
  // 23 x 7 centred on the desktop (rows 1..23): screen columns 28..50, rows 9..15.
  EXPECT_NE(kordex_test::Cells(p, 28, 9, 23).find(" Tempo "), std::string::npos);
  EXPECT_EQ(kordex_test::Cells(p, 31, 11, 6), " Tempo");
  EXPECT_EQ(kordex_test::Cells(p, 31, 12, 5), " 120 ");
  // The field begins with a blank cell at column 31, so column 32 holds the "1" of 120.
  EXPECT_EQ(kordex_test::AttrAt(p, 32, 12),
            ThemeAttr(WindowPalette::Gray, ThemeColor::InputSelected));
  EXPECT_NE(kordex_test::Cells(p, 39, 11, 10).find("OK"), std::string::npos);
  EXPECT_NE(kordex_test::Cells(p, 39, 13, 10).find("Cancel"), std::string::npos);
  EXPECT_TRUE(screen.Cursor().visible) << "the focus is in the input line";
  EXPECT_EQ(screen.Cursor().y, 12);
}

TEST_F(NumberDialog, ReturnsTheValueTyped) {
  // The initial 120 is selected, so the first digit replaces it.
  screen.PushText("200");
  screen.PushKey(kb::Enter);
  EXPECT_EQ(RunTempo(), 200);
}

TEST_F(NumberDialog, EscReturnsMinusOne) {
  // 200 lies within 30 to 250, so the -1 comes from Esc and not from the value.
  screen.PushText("200");
  screen.PushKey(kb::Esc);
  EXPECT_EQ(RunTempo(), -1);
}

TEST_F(NumberDialog, AValueOutOfRangeKeepsItOpenUntilAGoodOne) {
  screen.PushText("300");
  screen.PushKey(kb::Enter);
  screen.PushKey(kb::Enter);  // closes the message
  // The failed check leaves 300 selected, so these digits replace it.
  screen.PushText("250");
  screen.PushKey(kb::Enter);
  EXPECT_EQ(RunTempo(), 250);
  bool captioned = false;
  for (const kordex_test::ScreenShot& shot : screen.Shots()) {
    const platform::ScreenImage& p = shot.image;
    const auto [x, y] = kordex_test::Find(p, "Value not within range 30 to 250");
    if (x >= 0)
      captioned = kordex_test::TrimRight(kordex_test::Cells(p, x, y - 1, 30)) == "\"Tempo\"";
  }
  EXPECT_TRUE(captioned);
}

TEST_F(NumberDialog, TheCancelButtonAlsoReturnsMinusOne) {
  // Tab checks the range too; the initial 1 is within 1 to 15, so the focus moves on.
  screen.PushKey(kb::Tab);  // to OK
  screen.PushKey(kb::Tab);  // to Cancel
  screen.PushKey(kb::Enter);
  EXPECT_EQ(RunNumberDialog(42, "Repeat", "~N~umber of times to repeat", 1, 15, 1, 2), -1);
  EXPECT_EQ(kordex_test::ShotsShowing(screen.Shots(), "Value not within range"), 0);
}

}  // namespace
}  // namespace kordex_test
