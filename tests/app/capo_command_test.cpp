// The capo as the user meets it: the Track menu item below Tuning with its
// hint, the one-number dialog, the capo on the screen, one undo step, and
// the values the dialog refuses or that Cancel leaves.
#include "app/capo_command.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "document/model/editor_document.h"
#include "document/model/track_editing.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

class CapoCommandTest : public testing::Test {
 protected:
  // Chooses Capo from the Track menu, looks at the dialog, types text and last_key.
  void Answer(const std::string& text, uint16_t last_key = kb::Enter) {
    k.Screen().PushKey(kb::AltT);
    k.Screen().PushText("p");
    k.Screen().Pause();
    k.Screen().PushText(text);
    k.Screen().PushKey(last_key);
    k.Screen().Pause();
    k.Run();
  }
  const ScreenShot& Dialog() { return k.Screen().Shot(k.Screen().Shots().size() - 2); }
  const ScreenShot& After() { return k.Screen().Shots().back(); }

  HeadlessApp k;
};

TEST_F(CapoCommandTest, TheTrackMenuOffersCapoBelowTuningWithItsHint) {
  k.Screen().PushKey(kb::AltT);
  k.Screen().PushKey(kb::Down);
  k.Screen().PushKey(kb::Down);
  k.Screen().Pause();
  k.Screen().PushKey(kb::Esc);
  k.Screen().PushKey(kb::Esc);
  k.Run();
  const ScreenShot& menu = k.Screen().Shot(0);
  const int tuning = menu.RowOf(" Tuning... ");
  ASSERT_GE(tuning, 0);
  EXPECT_EQ(menu.RowOf(" Capo... "), tuning + 1);
  EXPECT_EQ(menu.RowOf(" Retune keeping the notes... "), tuning + 2);
  EXPECT_EQ(menu.RowOf(" Instrument... "), tuning + 3);
  EXPECT_EQ(menu.Row(24),
            " Alt+X Exit │ Put a capo on the track: frets count from it and sound higher");
}

TEST_F(CapoCommandTest, OkSetsTheCapoShowsItAndIsOneUndoStep) {
  AddTrack(k.Document());
  k.Document().CurTrack = 2;
  k.Document().Modified = false;
  k.Document().History.Reset(k.Document(), true);
  Answer("3");
  EXPECT_TRUE(Dialog().Shows("Track 2 - Capo"));
  EXPECT_TRUE(Dialog().Shows("Capo (0-12)"));
  EXPECT_TRUE(Dialog().Shows(" 0 ")) << "a new track has no capo";
  EXPECT_EQ(k.Document().Capo[2], 3);
  EXPECT_EQ(k.Document().Capo[1], 0);
  EXPECT_TRUE(k.Document().Modified);
  EXPECT_TRUE(After().Shows("C3")) << "drawn at once";

  k.Command(cmUndo);
  k.Run();
  EXPECT_EQ(k.Document().Capo[2], 0);
  EXPECT_FALSE(k.Document().Modified);
  k.Command(cmRedo);
  k.Run();
  EXPECT_EQ(k.Document().Capo[2], 3);
}

TEST_F(CapoCommandTest, ThirteenIsRefusedAndCancelLeavesTheCapo) {
  k.Document().Capo[1] = 5;
  k.Document().Modified = false;
  Answer("13");
  EXPECT_TRUE(Dialog().Shows(" 5 ")) << "the track's capo";
  EXPECT_TRUE(After().Shows("0 to 12")) << "the range message is up";
  EXPECT_EQ(k.Document().Capo[1], 5);

  HeadlessApp fresh;
  fresh.Document().Capo[1] = 5;
  fresh.Screen().PushKey(kb::AltT);
  fresh.Screen().PushText("p7");
  fresh.Screen().PushKey(kb::Esc);
  fresh.Screen().Pause();
  fresh.Run();
  EXPECT_EQ(fresh.Document().Capo[1], 5);
  EXPECT_FALSE(fresh.Document().Modified);
}

// On a track holding notes OK asks "Keep the sound?": Yes moves each fret by
// the capo's change the other way (the pitch stays), No keeps the frets,
// Cancel leaves the capo and the frets as they were; each choice one undo step.
TEST_F(CapoCommandTest, OnATrackWithNotesOkAsksWhetherToKeepTheSound) {
  struct Case {
    const char* what;
    char answer;
    int capo;
    int fret;
  };
  const Case cases[] = {
      {"yes keeps the sound", 'y', 2, 3},
      {"no keeps the frets", 'n', 2, 5},
      {"cancel changes nothing", 0, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessApp app;
    app.Document().CellAt(1, 1).Fret[5] = kFretBase + 5;
    app.Document().History.Reset(app.Document(), true);
    app.Screen().PushKey(kb::AltT);
    app.Screen().PushText("p2");
    app.Screen().PushKey(kb::Enter);
    app.Screen().Pause();
    if (c.answer != 0) {
      app.Screen().PushText(std::string(1, c.answer));
    } else {
      app.Screen().PushKey(kb::Esc);
    }
    app.Run();
    EXPECT_TRUE(app.Screen().Shot(0).Shows("Keep the sound?"));
    EXPECT_EQ(app.Document().Capo[1], c.capo);
    EXPECT_EQ(app.Document().CellAt(1, 1).Fret[5], kFretBase + c.fret);
    if (c.answer == 'y') {
      app.Command(cmUndo);
      app.Run();
      EXPECT_EQ(app.Document().Capo[1], 0);
      EXPECT_EQ(app.Document().CellAt(1, 1).Fret[5], kFretBase + 5) << "one step";
    }
  }
}

}  // namespace
}  // namespace kordex_test
