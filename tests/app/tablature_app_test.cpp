// The application object as constructed and as Idle keeps it: the window on
// the desktop, the clipboard, the commands greyed at start, F10 as the mark
// key rather than the menu key, and Play coming back after playback ends.
#include "app/tablature_app.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "framework/desktop.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

TEST(TablatureApp, ConstructionLeavesStopCopyAndPasteDisabled) {
  HeadlessApp k;
  EXPECT_FALSE(TView::CommandEnabled(cmStop));
  EXPECT_FALSE(TView::CommandEnabled(cmCopyNotes));
  EXPECT_FALSE(TView::CommandEnabled(cmPasteNotes));
  EXPECT_TRUE(TView::CommandEnabled(cmPlay));
  EXPECT_TRUE(TView::CommandEnabled(cmPlayAll));
  EXPECT_EQ(k.App().ProgressBox, nullptr);
  ASSERT_NE(k.App().Window, nullptr);
  EXPECT_EQ(k.App().Window->owner, k.App().deskTop);
  EXPECT_NE(k.Document().Clipboard, nullptr);
  EXPECT_EQ(RunningTablatureApp(), &k.App());
}

TEST(TablatureApp, ConstructionLoadsTheConfigurationFromTheConfigDirectory) {
  HeadlessApp k;
  const std::string bytes = k.ConfigDir().ReadConfigFile();
  ASSERT_EQ(bytes.size(), 256u) << "defaults were written";
  EXPECT_EQ(bytes.substr(0, 5), "Kcfg1");
}

TEST(TablatureApp, F10TogglesTheMarkInsteadOfOpeningTheMenu) {
  HeadlessApp k;
  k.Screen().PushKey(kb::F10);
  k.Screen().Pause();
  k.Run();
  EXPECT_TRUE(k.Document().Marking);
  EXPECT_TRUE(TView::CommandEnabled(cmCopyNotes));
  EXPECT_FALSE(k.Screen().Shot(0).Shows("New")) << "no menu box opened";
  EXPECT_EQ(k.Screen().Shot(0).Row(24),
            " Alt+X Exit  F3 Open  F2 Save  F5 Play  F6 Play all tracks  F8 Stop      F1 Help");
  k.Screen().PushKey(kb::F10);
  k.Run();
  EXPECT_FALSE(k.Document().Marking);
  EXPECT_FALSE(TView::CommandEnabled(cmCopyNotes));
}

TEST(TablatureApp, IdleGivesThePlayCommandsBackOncePlaybackHasEnded) {
  HeadlessApp k;
  // Playback as the sequencer leaves it when the song ends by itself.
  k.PlayState().Playing = true;
  TView::DisableCommands({cmPlay, cmPlayAll});
  TView::EnableCommand(cmStop);
  k.PlayState().Playing = false;
  k.Run();
  EXPECT_TRUE(TView::CommandEnabled(cmPlay));
  EXPECT_TRUE(TView::CommandEnabled(cmPlayAll));
  EXPECT_FALSE(TView::CommandEnabled(cmStop));
}

TEST(TablatureApp, PasteIsIgnoredWhileItIsDisabled) {
  HeadlessApp k;
  k.Screen().PushKey(kb::CtrlV);
  k.Run();
  EXPECT_FALSE(k.Document().Modified) << "nothing was pasted";
}

}  // namespace
}  // namespace kordex_test
