// Title / Comments: the song's texts go in and come back unchanged, and OK
// always marks the song modified.
#include "app/title_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "app/tablature_window.h"
#include "document/tablature_view.h"
#include "framework/hot_key.h"
#include "support/app/window_harness.h"

namespace kordex_test {
namespace {

using Session = kordex_test::WindowHarness;

// Queues the keystrokes first and then calls EditTitleComments, which runs the dialog on them and
// returns once it is closed, so the checks read the finished document. When the queue runs out,
// the dialog ends as cancelled.
TEST(TitleDialog, TypedTitleReachesTheSongAndTheFrame) {
  Session run;
  run.doc.FileName = "/tmp/songs/BLUES.KDX";
  run.ui.Type("Blues");
  run.ui.Keys({kb::Enter});
  EditTitleComments(*run.window);

  EXPECT_EQ(run.doc.Title, "Blues");
  EXPECT_EQ(run.doc.Author, "");
  EXPECT_STREQ(run.window->TitleBuffer.data(), "Blues - BLUES.KDX");
  EXPECT_TRUE(run.doc.Modified);
}

TEST(TitleDialog, ThreeLineCommentComesBackIdentically) {
  Session run;
  run.ui.Keys({kb::Tab});
  run.ui.Type("Ann");
  run.ui.Keys({kb::Tab});
  run.ui.Type("one\rtwo\rthree");  // Enter breaks the memo's line
  // Enter would only add a line in the memo, so OK is reached by its Alt key.
  run.ui.Keys({AltCodeOf('K')});
  EditTitleComments(*run.window);
  // Stops here on a mismatch, because the next pass is about keeping exactly this text.
  ASSERT_EQ(run.doc.Comments, "one\r\ntwo\r\nthree");
  EXPECT_EQ(run.doc.Author, "Ann");

  run.ui.Keys({kb::Enter});  // OK from the title line
  EditTitleComments(*run.window);
  // The line breaks stay CR LF; a second conversion on the way in or out would show here.
  EXPECT_EQ(run.doc.Comments, "one\r\ntwo\r\nthree");
  EXPECT_EQ(run.doc.Author, "Ann");

  // No keys are queued, so this call just puts the stored texts on the screen.
  EditTitleComments(*run.window);  // shown, then cancelled
  EXPECT_TRUE(run.ui.Shows("Title / Comments"));
  for (const char* line : {"one", "two", "three"}) EXPECT_TRUE(run.ui.Shows(line)) << line;
}

TEST(TitleDialog, TitleStopsAtSixtyThreeCharacters) {
  Session run;
  // Seven characters more than fit: the first 63 stay and the rest are dropped.
  run.ui.Type(std::string(70, 'x'));
  run.ui.Keys({kb::Enter});
  EditTitleComments(*run.window);

  EXPECT_EQ(run.doc.Title, std::string(63, 'x'));
}

TEST(TitleDialog, OkWithoutChangeMarksModifiedAndCancelDoesNot) {
  struct Case {
    const char* what;
    const char* typed;
    uint16_t key;
    const char* title;
    bool modified;
  };
  // The first case types nothing and still expects Modified; the second types a title that must
  // not reach the song.
  const Case cases[] = {
      {"OK unchanged", "", kb::Enter, "Kept", true},
      {"Esc after typing", "Other", kb::Esc, "Kept", false},
  };
  for (const Case& c : cases) {
    Session run;
    run.doc.Title = "Kept";
    run.ui.Type(c.typed);
    run.ui.Keys({c.key});
    EditTitleComments(*run.window);

    EXPECT_EQ(run.doc.Title, c.title) << c.what;
    EXPECT_EQ(run.doc.Modified, c.modified) << c.what;
  }
}

}  // namespace
}  // namespace kordex_test
