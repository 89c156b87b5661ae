// The Tuning dialog: presets follow the note selectors and the selectors
// follow the presets; OK writes all six offsets of the track.
#include "document/tuning_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "document/model/string_presets.h"
#include "document/note_selector.h"
#include "document/tablature_view.h"
#include "support/dialog_harness.h"

namespace kordex_test {
namespace {

using kordex_test::DialogHarness;
using kordex_test::MarkedRadio;
using kordex_test::UnmarkedRadio;

// A note selector's nine characters: arrows around name and octave mark.
std::string Selector(const char* name, const char* mark) {
  // Name and mark must be two characters each, padded with spaces, to make nine: arrow, space,
  // name, space, mark, space, arrow. The down arrow 0x19 is on the left, the up arrow 0x18 on the
  // right.
  return std::string("\x19 ") + name + " " + mark + " \x18";
}

const std::vector<std::string> kSixStringPresets = {"Standard", "Dropped D", "Open A", "Open C",
                                                    "Open D",   "Open E",    "Open G"};

// One program and one default guitar track per case.
struct Session {
  DialogHarness ui;
  PlaybackState playback;
  EditorDocument doc;
  TTablatureView view{TRect(1, 1, 79, 22), doc, playback};

  // Selectors are recognised by the down arrow they start with and are nine cells wide, the same
  // shape Selector() builds.
  std::vector<std::string> SelectorsTopToBottom() const { return ui.Fields('\x19', 9); }
  // Returns the marked names in the order given; the result is empty when the notes match no
  // preset.
  std::vector<std::string> MarkedPresets(const std::vector<std::string>& names) const {
    std::vector<std::string> marked;
    for (const std::string& name : names) {
      if (ui.Shows(MarkedRadio(name))) marked.push_back(name);
    }
    return marked;
  }
  // Offsets of strings 6, 5, 4, 3, 2, 1.
  std::array<int, 6> OffsetsSixToOne() const {
    std::array<int, 6> offsets{};
    // String 6 lands at index 0 and string 1 at index 5. Element 0 of the track's tuning belongs
    // to no string and is not read.
    for (int s = 6; s >= 1; --s) offsets[static_cast<size_t>(6 - s)] = doc.Tuning[1][s];
    return offsets;
  }
};

TEST(TuningDialog, GuitarTrackOpensWithStandardMarkedAndItsSixNotes) {
  Session run;
  RunTuningDialog(run.view);

  EXPECT_TRUE(run.ui.Shows("Track 1 - Tuning"));
  EXPECT_TRUE(run.ui.Shows(" Preset"));
  EXPECT_EQ(run.MarkedPresets(kSixStringPresets), std::vector<std::string>{"Standard"});
  for (const std::string& name : kSixStringPresets) {
    EXPECT_TRUE(run.ui.Shows(MarkedRadio(name)) || run.ui.Shows(UnmarkedRadio(name))) << name;
  }
  // The top selector is string 1 and the bottom one string 6. The mark counts octaves above the
  // lowest one used here: note 40 is E with a blank mark, 50 is D +1 and 64 is E +2.
  EXPECT_EQ(
      run.SelectorsTopToBottom(),
      (std::vector<std::string>{Selector("E ", "+2"), Selector("B ", "+1"), Selector("G ", "+1"),
                                Selector("D ", "+1"), Selector("A ", "  "), Selector("E ", "  ")}));

  // x is the cell of the left arrow. Checking offsets 0, 1, 7 and 8 pins both borders between the
  // arrows' colour and that of the text.
  const int y = run.ui.FindRow(Selector("E ", "+2"));
  const int x = run.ui.FindColumn(y, Selector("E ", "+2"));
  EXPECT_EQ(run.ui.screen.AttrAt(x, y), 0x20);
  EXPECT_EQ(run.ui.screen.AttrAt(x + 1, y), 0x1F);
  EXPECT_EQ(run.ui.screen.AttrAt(x + 7, y), 0x1F);
  EXPECT_EQ(run.ui.screen.AttrAt(x + 8, y), 0x20);
}

TEST(TuningDialog, ChangingANoteMarksTheMatchingPresetAndCancelKeepsTheTrack) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;  // the focus starts on the presets; Tab goes to string 6
    std::vector<std::string> marked;
  };
  // String 6 starts at note 40. Two steps down give 38, the Dropped D note, while 39 fits no
  // preset and must leave every radio button unmarked.
  const Case cases[] = {
      {"two down is Dropped D", {kb::Tab, kb::Down, kb::Down}, {"Dropped D"}},
      {"one down matches nothing", {kb::Tab, kb::Down}, {}},
      {"down and up again is Standard", {kb::Tab, kb::Down, kb::Up}, {"Standard"}},
  };
  for (const Case& c : cases) {
    Session run;
    for (uint16_t key : c.keys) run.ui.screen.PushKey(key);
    RunTuningDialog(run.view);  // the keys run out: cancelled

    EXPECT_EQ(run.MarkedPresets(kSixStringPresets), c.marked) << c.what;
    EXPECT_EQ(run.doc.Tuning[1], (std::array<int8_t, 7>{})) << c.what;
    EXPECT_FALSE(run.doc.Modified) << c.what;
  }
}

TEST(TuningDialog, ClickingTheDownArrowTwiceDropsStringSixToD) {
  Session run;
  RunTuningDialog(run.view);  // a first run shows where the selectors are
  // Only string 6 shows E with a blank mark, since string 1 is E +2. The column found is the
  // selector's first cell, which is its down arrow.
  const int y = run.ui.FindRow(Selector("E ", "  "));
  const int x = run.ui.FindColumn(y, Selector("E ", "  "));
  ASSERT_GE(x, 0);

  // Both clicks and Enter are queued before the second run because the dialog takes its input from
  // that queue. Two semitones down give the offset -2.
  run.ui.screen.PushClick(x, y);
  run.ui.screen.PushClick(x, y);
  run.ui.Keys({kb::Enter});
  RunTuningDialog(run.view);

  EXPECT_EQ(run.OffsetsSixToOne(), (std::array<int, 6>{-2, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(run.doc.Modified);
}

TEST(TuningDialog, OkWritesAllSixOffsets) {
  struct Case {
    const char* what;
    int strings_choice;  // layout set up first
    std::vector<uint16_t> keys;
    std::array<int, 6> offsets;  // strings 6..1
  };
  // Choice 3 is 6 Guitar and choice 0 is 4 Bass. Offsets count from the guitar's standard notes:
  // bass string 6 in Dropped D is 26, and 26 - 40 = -14. The filler 255 on string 2 gives 255 - 59
  // = 196, which wraps to -60 in the signed byte; string 1 gives 191, which wraps to -65. Changing
  // a single note brings in no filler, so those two strings stay at 0.
  const Case cases[] = {
      {"Open G by its hot letter", 3, {kb::ForChar('g'), kb::Enter}, {-2, -2, 0, 0, 0, -2}},
      {"arrow onto Dropped D applies it", 3, {kb::Down, kb::Enter}, {-2, 0, 0, 0, 0, 0}},
      {"OK unchanged keeps standard", 3, {kb::Enter}, {0, 0, 0, 0, 0, 0}},
      // A preset gives the strings a bass lacks its filler note 255.
      {"bass Dropped D",
       0,
       {kb::Down, kb::Enter},
       {-14, -12, -12, -12, 255 - 59 - 256, 255 - 64 - 256}},
      {"bass note change leaves unused strings",
       0,
       {kb::Tab, kb::Up, kb::Enter},
       {-11, -12, -12, -12, 0, 0}},
  };
  for (const Case& c : cases) {
    Session run;
    ApplyStringsChoice(run.doc, c.strings_choice);
    // Cleared after the layout is set up, so that only the dialog can account for Modified being
    // set. OK sets it even when no offset changes.
    run.doc.Modified = false;
    for (uint16_t key : c.keys) run.ui.screen.PushKey(key);
    RunTuningDialog(run.view);

    EXPECT_EQ(run.OffsetsSixToOne(), c.offsets) << c.what;
    EXPECT_TRUE(run.doc.Modified) << c.what;
  }
}

TEST(TuningDialog, BanjoTrackShowsItsThreePresetsAndFiveSelectors) {
  Session run;
  ApplyStringsChoice(run.doc, 2);
  RunTuningDialog(run.view);

  EXPECT_TRUE(run.ui.Shows(MarkedRadio("G Tuning")));
  EXPECT_TRUE(run.ui.Shows(UnmarkedRadio("C Tuning")));
  EXPECT_TRUE(run.ui.Shows(UnmarkedRadio("D Tuning")));
  EXPECT_FALSE(run.ui.Shows("Standard"));
  // Five strings are numbered 6 to 2, so string 2 is on top. The bottom selector is string 6,
  // whose note 67 (G +2) is higher than the 62 (D +2) at the top.
  EXPECT_EQ(
      run.SelectorsTopToBottom(),
      (std::vector<std::string>{Selector("D ", "+2"), Selector("B ", "+1"), Selector("G ", "+1"),
                                Selector("D ", "+1"), Selector("G ", "+2")}));
}

TEST(TuningDialog, FiveStringBassOffersStandardAlone) {
  Session run;
  // Choice 1 is 5 Bass.
  ApplyStringsChoice(run.doc, 1);
  RunTuningDialog(run.view);

  EXPECT_TRUE(run.ui.Shows(MarkedRadio("Standard")));
  EXPECT_FALSE(run.ui.Shows("Dropped D"));
  EXPECT_EQ(run.SelectorsTopToBottom().size(), 5u);
}

TEST(NoteSelector, KeysStepOneSemitoneWithinZeroTo127) {
  struct Case {
    uint8_t note;
    uint16_t key;
    uint8_t expected;
    bool handled;
  };
  // At 127 and 0 the note stays put but the key still counts as handled. Home is not a selector
  // key, so its event must be left for others.
  const Case cases[] = {
      {40, kb::Up, 41, true},    {40, kb::Right, 41, true}, {40, kb::Down, 39, true},
      {40, kb::Left, 39, true},  {127, kb::Up, 127, true},  {0, kb::Down, 0, true},
      {40, kb::Home, 40, false},
  };
  for (const Case& c : cases) {
    TNoteSelector selector(TRect(0, 0, 9, 1));
    // The selector's data is a single byte holding the note, passed in and read back through the
    // same untyped pointer interface.
    selector.SetData(&c.note);
    TEvent event = KeyEvent(c.key);
    selector.HandleEvent(event);
    uint8_t note = 0;
    selector.GetData(&note);
    // The braces turn the byte into an int, because a stream would print a uint8_t as a character.
    EXPECT_EQ(note, c.expected) << "note " << int{c.note} << " key " << c.key;
    // A handled key is recognised by its event having been cleared to evNothing.
    EXPECT_EQ(event.what == evNothing, c.handled) << "note " << int{c.note} << " key " << c.key;
  }
}

}  // namespace
}  // namespace kordex_test
