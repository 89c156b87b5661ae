// The periodic recovery copy in the editor: written 30 seconds (on the
// loop's clock) after the first change since the last copy, never for an
// unchanged song, and removed once the song is no longer modified.
#include "app/recovery_keeper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/commands.h"
#include "app/recovery_file.h"
#include "file_flow_fixture.h"
#include "files/kdx_file.h"
#include "screen/key_codes.h"

namespace kordex_test {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr uint16_t kCtrlZ = 0x2C1A;

class RecoveryKeeperTest : public FileFlowTest {
 protected:
  // Lets the loop wait with the script used up: the clock moves to the
  // earliest timer, which fires.
  void WaitForTimer() {
    TEvent event;
    editor.App().GetEvent(event);
  }
  bool Armed() { return editor.App().TimerArmed(kTimerRecoveryCopy); }
  Clock::time_point Now() { return editor.App().Now(); }
  // The low E string's fret at a column of the copy at path, or -1.
  static int CopiedFret(const std::string& path, int column) {
    TabDocument copy;
    if (LoadDocumentFile(copy, path).status != OpenStatus::Opened) return -1;
    return copy.CellAt(1, column).Fret[5] - kFretBase;
  }
  std::string UntitledCopy() { return editor.ConfigDir().KordexDir() + "KORDEX-RECOVERED.KDX"; }
};

TEST_F(RecoveryKeeperTest, TheCopyFollowsThirtySecondsAfterTheFirstChangeHoweverTypingGoesOn) {
  const Clock::time_point changed = Now();
  Type("5");
  editor.Run();
  EXPECT_TRUE(Armed());
  EXPECT_FALSE(fs::exists(UntitledCopy()));

  // More typing 20 s later does not put the copy off.
  editor.Screen().Clock().Advance(seconds(20));
  Keys({kb::Right});
  Type("7");
  editor.Run();
  EXPECT_FALSE(fs::exists(UntitledCopy()));

  WaitForTimer();
  EXPECT_EQ(Now(), changed + kRecoveryCopyDelay) << "not before 30 s, and not later";
  EXPECT_EQ(CopiedFret(UntitledCopy(), 1), 5);
  EXPECT_EQ(CopiedFret(UntitledCopy(), 2), 7);
  EXPECT_EQ(editor.App().Recovery().CopyPath(), UntitledCopy());
  EXPECT_TRUE(Document().Modified) << "a copy is not a save";
}

TEST_F(RecoveryKeeperTest, AnUnchangedSongIsNotCopiedAgain) {
  Type("5");
  editor.Run();
  WaitForTimer();
  ASSERT_TRUE(fs::exists(UntitledCopy()));
  const auto written = fs::last_write_time(UntitledCopy());

  Keys({kb::Right, kb::Left});  // moves, no change
  editor.Run();
  EXPECT_FALSE(Armed());
  EXPECT_EQ(fs::last_write_time(UntitledCopy()), written);

  Keys({kb::Right});
  Type("9");
  editor.Run();
  EXPECT_TRUE(Armed()) << "a new change";
  WaitForTimer();
  EXPECT_EQ(CopiedFret(UntitledCopy(), 2), 9);
}

// How the song stops being modified, with the keys that do it.
struct Ending {
  const char* name;
  bool titled;
  uint16_t command;     // 0: none
  const char* answers;  // typed into the question the command asks
  uint16_t key;         // then pressed (0: none)
  bool ends_the_run;
};

class CopyRemovalTest : public RecoveryKeeperTest, public testing::WithParamInterface<Ending> {};

TEST_P(CopyRemovalTest, TheCopyGoesWhenTheSongIsNoLongerModified) {
  const Ending& ending = GetParam();
  if (ending.titled) {
    Document().FileName = Songs() + "SONG.KDX";
    ASSERT_TRUE(SaveDocumentFile(Document(), Document().FileName).saved);
  }
  Type("5");
  editor.Run();
  WaitForTimer();
  const std::string copy = RecoveryFilePath(Document().FileName);
  ASSERT_TRUE(fs::exists(copy)) << copy;

  Type(ending.answers);
  if (ending.key != 0) Keys({ending.key});
  if (ending.command != 0) editor.Command(ending.command);
  editor.Run();
  EXPECT_FALSE(fs::exists(copy)) << ending.name;
  if (!ending.ends_the_run) {
    EXPECT_FALSE(Armed()) << ending.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, CopyRemovalTest,
                         testing::Values(Ending{"Saved", true, cmSave, "", 0, false},
                                         Ending{"UndoneToTheSavedState", false, 0, "", kCtrlZ,
                                                false},
                                         Ending{"NoBeforeNew", false, cmNew, "n", kb::Enter, false},
                                         Ending{"NoBeforeExit", true, cmExit, "n", 0, true}),
                         CaseName());

TEST_F(RecoveryKeeperTest, NoBeforeOpenThatIsCancelledCopiesTheSongAgain) {
  Type("5");
  editor.Run();
  WaitForTimer();
  ASSERT_TRUE(fs::exists(UntitledCopy()));
  Type("n");
  Keys({kb::Esc});  // the file dialog
  editor.Command(cmOpen);
  editor.Run();
  EXPECT_FALSE(fs::exists(UntitledCopy())) << "No throws the changes away";
  ASSERT_TRUE(Document().Modified) << "but the song is still there";
  Keys({kb::Right});
  editor.Run();
  EXPECT_TRUE(Armed()) << "so its copy comes back";
}

}  // namespace
}  // namespace kordex_test
