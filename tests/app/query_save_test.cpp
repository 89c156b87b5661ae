// The "Save first?" question: when it is asked, its text, and what each
// answer returns.
#include "app/query_save.h"

#include <gtest/gtest.h>

#include "document/model/editor_document.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

TEST(QuerySaveModified, AnUnmodifiedDocumentIsNotAskedAbout) {
  HeadlessApp k;
  const int presents = k.Screen().PresentCount();
  // False tells the caller to go on; true, as after Esc below, tells it to give up what it was
  // about to do.
  EXPECT_FALSE(QuerySaveModified(k.App()));
  EXPECT_EQ(k.Screen().PresentCount(), presents) << "no box was shown";
}

TEST(QuerySaveModified, AnUntitledDocumentIsCalledFileOnTwoLines) {
  HeadlessApp k;
  k.Document().Modified = true;
  // Pause and the key are queued first because the question runs inside the call. The pause comes
  // before the key, so shot 0 holds the box while it is still open.
  k.Screen().Pause();
  k.Screen().PushKey(kb::Esc);
  EXPECT_TRUE(QuerySaveModified(k.App()));
  const ScreenShot& box = k.Screen().Shot(0);
  const int first = box.RowOf("File has been modified!");
  ASSERT_GT(first, 0);
  EXPECT_EQ(box.RowOf("Save first?"), first + 1);
  EXPECT_TRUE(box.Shows("Confirm"));
  for (const char* button : {"Yes", "No", "Cancel"}) EXPECT_TRUE(box.Shows(button)) << button;
}

TEST(QuerySaveModified, ANamedDocumentIsCalledByItsPath) {
  HeadlessApp k;
  k.Document().Modified = true;
  k.Document().FileName = "/t/SONG.KDX";
  k.Screen().Pause();
  k.Screen().PushText("n");
  // No gives the same false as an unmodified document, so the caller cannot tell the two apart by
  // the result; Modified still can.
  EXPECT_FALSE(QuerySaveModified(k.App()));
  EXPECT_TRUE(k.Screen().Shot(0).Shows("/t/SONG.KDX has been modified!"));
  EXPECT_TRUE(k.Document().Modified) << "No keeps the changes unsaved";
}

TEST(QuerySaveModified, YesSavesAskingForANameWhenUntitled) {
  HeadlessApp k;
  k.Document().Modified = true;
  // The "y" comes before the only pause, so shot 0 shows what follows the question, the save
  // dialog, and not the question itself.
  k.Screen().PushText("y");
  k.Screen().Pause();  // the save dialog, cancelled by the end of the script
  EXPECT_FALSE(QuerySaveModified(k.App())) << "the caller goes on after an abandoned save";
  EXPECT_FALSE(k.Screen().Shot(0).Shows("has been modified!"));
  EXPECT_TRUE(k.Screen().Shot(0).Shows("Save file as"));
}

}  // namespace
}  // namespace kordex_test
