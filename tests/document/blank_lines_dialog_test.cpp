// The Blank lines dialog: the two boxes set the track's text lines; OK always
// moves the cursor to string 6.
#include "document/blank_lines_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "document/tablature_view.h"
#include "support/dialog_harness.h"

namespace kordex_test {
namespace {

using kordex_test::CheckedBox;
using kordex_test::DialogHarness;
using kordex_test::UncheckedBox;

// The view is built from references to the document and the playback state, so both must be
// declared before it; members are also destroyed in reverse, which lets the view go first.
struct Session {
  DialogHarness ui;
  PlaybackState playback;
  EditorDocument doc;
  TTablatureView view{TRect(1, 1, 79, 22), doc, playback};
};

TEST(BlankLinesDialog, OkStoresBothBoxesAndMovesTheCursorToStringSix) {
  struct Case {
    const char* what;
    bool top_before, bottom_before;
    std::vector<uint16_t> keys;
    bool top, bottom;
  };
  // The top box has the focus at the start, Space toggles a box and Down goes to the bottom one.
  // In "both off", Space clears the top box, Down and Space clear the bottom one, and Enter
  // presses OK.
  const Case cases[] = {
      {"top on", false, false, {kb::ForChar(' '), kb::Enter}, true, false},
      {"bottom on", false, false, {kb::Down, kb::ForChar(' '), kb::Enter}, false, true},
      {"both off",
       true,
       true,
       {kb::ForChar(' '), kb::Down, kb::ForChar(' '), kb::Enter},
       false,
       false},
      {"unchanged", true, false, {kb::Enter}, true, false},
  };
  for (const Case& c : cases) {
    Session run;
    run.doc.BlankTop[1] = c.top_before;
    run.doc.BlankBottom[1] = c.bottom_before;
    // Row 0 differs from the expected row 6, so the check below sees a real move.
    run.doc.CurRow = 0;
    for (uint16_t key : c.keys) run.ui.screen.PushKey(key);
    RunBlankLinesDialog(run.view);

    EXPECT_EQ(run.doc.BlankTop[1], c.top) << c.what;
    EXPECT_EQ(run.doc.BlankBottom[1], c.bottom) << c.what;
    EXPECT_EQ(run.doc.CurRow, 6) << c.what;
    // OK marks the document as modified even in the "unchanged" case, where both boxes keep their
    // values.
    EXPECT_TRUE(run.doc.Modified) << c.what;
  }
}

TEST(BlankLinesDialog, ShowsTheTracksSettingsAndCancelChangesNothing) {
  Session run;
  run.doc.BlankBottom[1] = true;
  run.doc.CurRow = 7;
  // Space checks the top box on the screen only. The bottom box is checked because the document
  // says so, which is why both show as checked while BlankTop stays false.
  run.ui.Keys({kb::ForChar(' ')});
  RunBlankLinesDialog(run.view);  // the keys run out: cancelled

  EXPECT_TRUE(run.ui.Shows("Track 1 - Blank Lines"));
  EXPECT_TRUE(run.ui.Shows(CheckedBox("Blank line on top")));
  EXPECT_TRUE(run.ui.Shows(CheckedBox("Blank line on bottom")));
  EXPECT_FALSE(run.doc.BlankTop[1]);
  EXPECT_TRUE(run.doc.BlankBottom[1]);
  EXPECT_EQ(run.doc.CurRow, 7);
  EXPECT_FALSE(run.doc.Modified);

  // A second session is needed to see the unchecked state, since the first one ends with both
  // boxes checked.
  Session fresh;
  RunBlankLinesDialog(fresh.view);
  EXPECT_TRUE(fresh.ui.Shows(UncheckedBox("Blank line on top")));
  EXPECT_TRUE(fresh.ui.Shows(UncheckedBox("Blank line on bottom")));
}

}  // namespace
}  // namespace kordex_test
