// The Instrument dialog: the two programs and the let-ring box of the current
// track go in and, on OK, come back.
#include "document/instrument_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "document/model/string_presets.h"
#include "document/tablature_view.h"
#include "framework/hot_key.h"
#include "support/dialog_harness.h"

namespace kordex_test {
namespace {

using kordex_test::DialogHarness;

// n presses of Down, then the given keys.
std::vector<uint16_t> Downs(int n, std::vector<uint16_t> then) {
  // Parentheses select the constructor that takes a count and a value; braces would treat the two
  // as list elements. With n = 0 only the given keys remain.
  std::vector<uint16_t> keys(static_cast<size_t>(n), kb::Down);
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

// Declaration order matters here: the view holds on to the document and the playback state it is
// given, so they have to exist first.
struct Session {
  DialogHarness ui;
  PlaybackState playback;
  EditorDocument doc;
  TTablatureView view{TRect(1, 1, 79, 22), doc, playback};
};

TEST(InstrumentDialog, ANewTrackShowsItsProgramsAndTheLetRingBox) {
  Session run;
  run.doc.CurTrack = 1;
  // No keys are queued, so the dialog is drawn and ends without OK, which is why Modified must
  // still be false.
  RunInstrumentDialog(run.view);

  EXPECT_TRUE(run.ui.Shows("Track 1 - Instrument"));
  EXPECT_TRUE(run.ui.Shows(" Instrument "));
  EXPECT_TRUE(run.ui.Shows(" Muted Instrument "));
  EXPECT_TRUE(run.ui.Shows("  27 Electric Guitar (clean)"));
  EXPECT_TRUE(run.ui.Shows("  28 Electric Guitar (muted)"));
  EXPECT_TRUE(run.ui.Shows(kordex_test::CheckedBox("Let notes ring")));
  EXPECT_FALSE(run.doc.Modified);
}

TEST(InstrumentDialog, OkStoresTheFocusedProgramsAndTheBox) {
  struct Case {
    const char* what;
    int strings_choice;          // layout set up first
    std::vector<uint16_t> keys;  // the first list has the focus
    int instrument, muted;
    bool let_ring;
  };
  // Tab goes from the first list to the muted list and then to the box. For the banjo, 105 - 27 =
  // 78 presses of Down lead from the focused program to the wanted one. In "muted one down, ring
  // off", Down turns 28 into 29 and Space clears the box.
  const Case cases[] = {
      {"unchanged guitar", 3, {kb::Enter}, 27, 28, true},
      {"unchanged bass", 0, {kb::Enter}, 33, 28, false},
      {"banjo chosen", 3, Downs(105 - 27, {kb::Enter}), 105, 28, true},
      {"muted one down, ring off",
       3,
       {kb::Tab, kb::Down, kb::Tab, kb::ForChar(' '), kb::Enter},
       27,
       29,
       false},
      {"ring on by its hot letter", 0, {AltCodeOf('R'), kb::Enter}, 33, 28, true},
  };
  for (const Case& c : cases) {
    Session run;
    // Choice 3 starts the track on program 27 with ringing on, choice 0 on program 33 with ringing
    // off, so the box is tested from both states.
    ApplyStringsChoice(run.doc, c.strings_choice);
    // Clearing the flag after the layout is set up makes the final check depend on the dialog
    // alone.
    run.doc.Modified = false;
    for (uint16_t key : c.keys) run.ui.screen.PushKey(key);
    RunInstrumentDialog(run.view);

    EXPECT_EQ(run.doc.Instrument[1], c.instrument) << c.what;
    EXPECT_EQ(run.doc.MutedInstrument[1], c.muted) << c.what;
    EXPECT_EQ(run.doc.LetRing[1], c.let_ring) << c.what;
    EXPECT_TRUE(run.doc.Modified) << c.what;
  }
}

TEST(InstrumentDialog, CancelChangesNothing) {
  Session run;
  // Both lists are moved before Esc, so a dialog that stored its choices too early would show 28
  // and 29 here.
  run.ui.Keys({kb::Down, kb::Tab, kb::Down, kb::Esc});
  RunInstrumentDialog(run.view);

  EXPECT_EQ(run.doc.Instrument[1], 27);
  EXPECT_EQ(run.doc.MutedInstrument[1], 28);
  EXPECT_FALSE(run.doc.Modified);
}

}  // namespace
}  // namespace kordex_test
