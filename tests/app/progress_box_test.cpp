// The progress box: on the screen as soon as it is shown (the file work
// after it handles no events), centred, and gone again with the window back
// in charge.
#include "app/progress_box.h"

#include <gtest/gtest.h>

#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

TEST(ProgressBox, ShowsTheWordCentredAtOnceAndHidesAgain) {
  HeadlessApp k;
  const int presents = k.Screen().PresentCount();
  k.App().ShowProgress("Saving");
  ASSERT_NE(k.App().ProgressBox, nullptr);
  EXPECT_GT(k.Screen().PresentCount(), presents) << "drawn without waiting for the loop";
  EXPECT_EQ(k.App().ProgressBox->GetBounds(), TRect(31, 10, 48, 13));
  EXPECT_EQ(k.App().ProgressBox->flags & (wfMove | wfClose), 0);
  const std::string bytes = k.Screen().RowBytes(12);
  EXPECT_EQ(bytes.substr(32, 15), "    Saving     ") << "centred in the box's text line";
  EXPECT_EQ(k.Screen().RowBytes(11)[31 + 8], '\xCD') << "no title in the top line";

  k.App().HideProgress();
  EXPECT_EQ(k.App().ProgressBox, nullptr);
  EXPECT_EQ(k.Screen().RowBytes(12).find("Saving"), std::string::npos);
  k.Run();
  EXPECT_EQ(k.Row(24),
            " Alt+X Exit  F3 Open  F2 Save  F5 Play  F6 Play all tracks  F8 Stop      F1 Help")
      << "the window is active again";
}

TEST(ProgressBox, ShowingAgainReplacesTheBox) {
  HeadlessApp k;
  k.App().ShowProgress("Loading");
  k.App().ShowProgress("Exporting");
  EXPECT_EQ(k.Screen().RowBytes(12).find("Loading"), std::string::npos);
  EXPECT_NE(k.Screen().RowBytes(12).find("Exporting"), std::string::npos);
  k.App().HideProgress();
  k.App().HideProgress();
  EXPECT_EQ(k.App().ProgressBox, nullptr);
}

}  // namespace
}  // namespace kordex_test
