// The Strings dialog: the chosen layout reaches the current track; Cancel
// leaves it alone.
#include "document/strings_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/model/string_presets.h"
#include "document/tablature_view.h"
#include "support/dialog_harness.h"

namespace kordex_test {
namespace {

using kordex_test::DialogHarness;
using kordex_test::MarkedRadio;

// Keys are queued in ui before RunStringsDialog is called, because the dialog runs to its close
// inside that call. playback is declared ahead of view, so it exists when view is constructed with
// it and outlives it.
struct Session {
  DialogHarness ui;
  PlaybackState playback;
  TTablatureView view{TRect(1, 1, 79, 22), playback};

  // Open-string notes of the used strings, string 6 first.
  std::vector<int> OpenNotes() const {
    std::vector<int> notes;
    const int t = view.CurTrack;
    // Strings are dropped from the low numbers: with 5 strings the loop runs from 6 down to 2 and
    // string 1 is left out.
    for (int s = 6; s >= 7 - view.Strings[t]; --s) {
      // Tuning is an offset from the standard note, so only the sum gives the pitch.
      notes.push_back(StandardTuning[s] + view.Tuning[t][s]);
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
  const Case cases[] = {
      {"5 Banjo", 1, 5, true, 105, true, {67, 50, 55, 59, 62}},
      {"5 Bass", 2, 5, false, 33, false, {23, 28, 33, 38, 43}},
      {"4 Bass", 3, 4, false, 33, false, {28, 33, 38, 43}},
      {"6 Guitar", 0, 6, false, 27, true, {40, 45, 50, 55, 59, 64}},
  };
  for (const Case& c : cases) {
    Session run;
    // Starting off string 6 makes the final check on CurRow meaningful.
    run.view.CurRow = 2;
    // An arbitrary marker value, there to show that OK leaves this field alone.
    run.view.MutedInstrument[1] = 99;
    run.ui.Repeat(kb::Up, c.ups);
    run.ui.Keys({kb::Enter});
    RunStringsDialog(run.view);

    EXPECT_EQ(run.view.Strings[1], c.strings) << c.what;
    EXPECT_EQ(run.view.Banjo[1], c.banjo) << c.what;
    EXPECT_EQ(run.view.Instrument[1], c.instrument) << c.what;
    EXPECT_EQ(run.view.LetRing[1], c.let_ring) << c.what;
    EXPECT_EQ(run.OpenNotes(), c.open_notes) << c.what;
    EXPECT_EQ(run.view.MutedInstrument[1], 99) << c.what;
    EXPECT_EQ(run.view.CurRow, 6) << c.what;
    // Holds for "6 Guitar" too, where OK confirms the string count and instrument a fresh track
    // already has.
    EXPECT_TRUE(run.view.Modified) << c.what;
  }
}

TEST(StringsDialog, OpensOnTheTracksLayoutTitledWithTheTrack) {
  Session run;
  // Choice 2 is the layout the dialog must then show as "5 Banjo"; with no keys queued, it closes
  // by itself.
  ApplyStringsChoice(run.view, 2);
  RunStringsDialog(run.view);

  EXPECT_TRUE(run.ui.Shows("Track 1 - Strings"));
  EXPECT_TRUE(run.ui.Shows("Number of strings"));
  EXPECT_TRUE(run.ui.Shows(MarkedRadio("5 Banjo")));
}

TEST(StringsDialog, CancelChangesNothing) {
  for (uint16_t closing : {kb::Esc, uint16_t{0}}) {  // Esc, or the keys running out
    Session run;
    run.view.CurRow = 2;
    // Three steps up reach "4 Bass", so a leaked choice would show as 4 strings and instrument 33.
    run.ui.Keys({kb::Up, kb::Up, kb::Up});
    if (closing != 0) run.ui.Keys({closing});
    RunStringsDialog(run.view);

    EXPECT_EQ(run.view.Strings[1], 6);
    EXPECT_EQ(run.view.Instrument[1], 27);
    EXPECT_EQ(run.view.CurRow, 2);
    EXPECT_FALSE(run.view.Modified);
  }
}

}  // namespace
}  // namespace kordex_test
