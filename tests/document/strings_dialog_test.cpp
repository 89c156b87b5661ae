// The Strings dialog: the chosen layout reaches the current track; Cancel
// leaves it alone.
#include "document/strings_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "document/model/string_presets.h"
#include "document/tablature_view.h"
#include "support/dialog_harness.h"

namespace kordex_test {
namespace {

using kordex_test::DialogHarness;
using kordex_test::MarkedRadio;

// The view refers to doc and playback, so both are declared before it and outlive it.
struct Session {
  DialogHarness ui;
  PlaybackState playback;
  EditorDocument doc;
  TTablatureView view{TRect(1, 1, 79, 22), doc, playback};

  // Open-string notes of the used strings, string 6 first.
  std::vector<int> OpenNotes() const {
    std::vector<int> notes;
    const int t = doc.CurTrack;
    // The lower bound is 7 minus the string count, so 4 strings visit 6, 5, 4 and 3. Each note is
    // the standard note plus the track's offset: string 6 of the four-string bass gives 40 - 12 =
    // 28.
    for (int s = 6; s >= 7 - doc.Strings[t]; --s) {
      notes.push_back(StandardTuning[s] + doc.Tuning[t][s]);
    }
    return notes;
  }
};

TEST(StringsDialog, OkWritesTheChosenLayoutAndPutsTheCursorOnStringSix) {
  struct Case {
    const char* what;
    int ups;  // from "6 Guitar"
    int strings;
    bool banjo;
    int instrument;
    bool let_ring;
    std::vector<int> open_notes;
  };
  // Up walks from 6 Guitar over 5 Banjo and 5 Bass to 4 Bass. The last case confirms the layout
  // the track already has and still expects Modified to be set.
  const Case cases[] = {
      {"5 Banjo", 1, 5, true, 105, true, {67, 50, 55, 59, 62}},
      {"5 Bass", 2, 5, false, 33, false, {23, 28, 33, 38, 43}},
      {"4 Bass", 3, 4, false, 33, false, {28, 33, 38, 43}},
      {"6 Guitar", 0, 6, false, 27, true, {40, 45, 50, 55, 59, 64}},
  };
  for (const Case& c : cases) {
    Session run;
    // Starting on row 2 makes the jump to row 6 visible, and 99 is no layout's instrument, so an
    // overwritten muted instrument would show.
    run.doc.CurRow = 2;
    run.doc.MutedInstrument[1] = 99;
    run.ui.Repeat(kb::Up, c.ups);
    run.ui.Keys({kb::Enter});
    RunStringsDialog(run.view);

    EXPECT_EQ(run.doc.Strings[1], c.strings) << c.what;
    EXPECT_EQ(run.doc.Banjo[1], c.banjo) << c.what;
    EXPECT_EQ(run.doc.Instrument[1], c.instrument) << c.what;
    EXPECT_EQ(run.doc.LetRing[1], c.let_ring) << c.what;
    EXPECT_EQ(run.OpenNotes(), c.open_notes) << c.what;
    EXPECT_EQ(run.doc.MutedInstrument[1], 99) << c.what;
    EXPECT_EQ(run.doc.CurRow, 6) << c.what;
    EXPECT_TRUE(run.doc.Modified) << c.what;
  }
}

TEST(StringsDialog, OpensOnTheTracksLayoutTitledWithTheTrack) {
  Session run;
  // Choice 2 is 5 Banjo. No keys are queued, so the dialog closes as cancelled and the checks read
  // the screen it left.
  ApplyStringsChoice(run.doc, 2);
  RunStringsDialog(run.view);

  EXPECT_TRUE(run.ui.Shows("Track 1 - Strings"));
  EXPECT_TRUE(run.ui.Shows("Number of strings"));
  EXPECT_TRUE(run.ui.Shows(MarkedRadio("5 Banjo")));
}

TEST(StringsDialog, CancelChangesNothing) {
  for (uint16_t closing : {kb::Esc, uint16_t{0}}) {  // Esc, or the keys running out
    Session run;
    run.doc.CurRow = 2;
    // Three steps up reach 4 Bass, so a leaked choice would show as 4 strings and instrument 33.
    run.ui.Keys({kb::Up, kb::Up, kb::Up});
    if (closing != 0) run.ui.Keys({closing});
    RunStringsDialog(run.view);

    EXPECT_EQ(run.doc.Strings[1], 6);
    EXPECT_EQ(run.doc.Instrument[1], 27);
    EXPECT_EQ(run.doc.CurRow, 2);
    EXPECT_FALSE(run.doc.Modified);
  }
}

}  // namespace
}  // namespace kordex_test
