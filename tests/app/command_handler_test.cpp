// The application's command handler: which commands stop playback before
// they do anything, Play and Play all, the DOS shell, Exit with and without
// unsaved changes, and the termination request that keeps a modified song.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/commands.h"
#include "app/config_file.h"
#include "app/recovery_file.h"
#include "document/marking.h"
#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "document/tablature_view.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

// A mismatch stops the build here, since both sides are constants compared at compile time and no
// test has to run to find it.
static_assert(kCopyNotesCommand == cmCopyNotes && kPasteNotesCommand == cmPasteNotes,
              "the document layer must use the application's numbers for Copy and Paste");

// When playback was asked to stop: whether it happened, and whether the
// program still stood in its own loop (no box or dialog open yet).
struct StopRecord {
  bool stopped = false;
  bool before_any_dialog = false;
};
// One record serves the whole file: SetUp clears it for each test, and a test that sends several
// stopping commands must clear it again before each one.
StopRecord g_stop;

// Takes the place of the program's stop action, so it has to clear Playing itself. The early
// return keeps the first stop on record: if a command asks again once its dialog is open, Playing
// is already false and before_any_dialog is not overwritten.
void RecordStop(PlaybackState& state) {
  if (!state.Playing) return;
  state.Playing = false;
  g_stop.stopped = true;
  g_stop.before_any_dialog = TView::TopView() == TProgram::application;
}

// Each test gets its own program, because k is a member and is therefore built before SetUp runs
// and hooks the recorder into its playback state.
class CommandHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    // /bin/true exits at once with success, so the shell command returns without anyone typing
    // into a shell.
    setenv("SHELL", "/bin/true", 1);
    PlaybackState& state = k.PlayState();
    state.StopAction = [&state](TabDocument&) { RecordStop(state); };
    g_stop = {};
  }
  void TearDown() override { unsetenv("SHELL"); }

  HeadlessApp k;
};

// All the commands go through one running program, so whatever a command leaves behind must be
// reset at the top of the loop.
TEST_F(CommandHandlerTest, CommandsThatChangeTheSongOrLeaveStopPlaybackFirst) {
  const uint16_t stopping[] = {cmNew,           cmOpen,        cmSave,       cmSaveAs,
                               cmExportText,    cmPrint,       cmExportMidi, cmExportMusicXml,
                               cmConfiguration, cmShell,       cmExit,       cmStrings,
                               cmTuning,        cmInstrument,  cmBlankLines, cmVolume,
                               cmAddTrack,      cmDeleteTrack, cmTempo,      cmStop};
  for (uint16_t command : stopping) {
    g_stop = {};
    k.PlayState().Playing = true;
    // An exit leaves endState at cmQuit. Zeroing it lets the same program go on to the commands
    // listed after cmExit.
    k.App().endState = 0;
    k.Command(command);
    k.Run();  // every dialog is cancelled by the end of the script
    EXPECT_TRUE(g_stop.stopped) << command;
    EXPECT_TRUE(g_stop.before_any_dialog) << command;
  }
}

// The recorder clears Playing when it is called during playback, so a flag that is still set after
// the command shows that no stop was asked for.
TEST_F(CommandHandlerTest, EditingCommandsAndTitleLeavePlaybackRunning) {
  const uint16_t running[] = {cmTitleComments, cmMarkToggle,  cmHammerOn, cmBarLine,
                              cmNextBar,       cmInsertSpace, cmStrokeUp};
  for (uint16_t command : running) {
    k.PlayState().Playing = true;
    k.Command(command);
    k.Run();
    EXPECT_TRUE(k.PlayState().Playing) << command;
  }
  k.PlayState().Playing = false;
}

TEST_F(CommandHandlerTest, PlayWithoutASoundCardSaysSo) {
  Config.SetCardKind(ckNone);
  k.Command(cmPlayAll);
  // The script is queued here and played by Run. The pause has to come before Enter, since it
  // takes the shot while the box is still open.
  k.Screen().Pause();
  k.Screen().PushKey(kb::Enter);
  k.Run();
  const ScreenShot& box = k.Screen().Shot(0);
  EXPECT_TRUE(box.Shows("No sound card has been"));
  EXPECT_TRUE(box.Shows("Select Configuration from"));
  EXPECT_TRUE(box.Shows("Information"));
  // The choice of all tracks stays recorded although playback never starts, while Play stays
  // enabled and Stop disabled.
  EXPECT_TRUE(k.PlayState().PlayAllTracks);
  EXPECT_FALSE(k.PlayState().Playing);
  EXPECT_TRUE(TView::CommandEnabled(cmPlay));
  EXPECT_FALSE(TView::CommandEnabled(cmStop));
}

TEST_F(CommandHandlerTest, PlayWithACardThatDoesNotAnswerSaysSo) {
  for (uint16_t card : {ckAdlib, ckSbPro, ckSbMidi, ckMpu401, uint16_t{9}}) {
    Config.SetCardKind(card);
    k.Command(cmPlay);
    k.Screen().Pause();
    k.Screen().PushKey(kb::Enter);
    k.Run();
    // Every round adds a shot to the same screen, so the newest one is read; Shot(0) would remain
    // the one taken for ckAdlib.
    const ScreenShot& box = k.Screen().Shots().back();
    EXPECT_TRUE(box.Shows("Sound card is not responding!")) << card;
    EXPECT_TRUE(box.Shows("Error")) << card;
    EXPECT_FALSE(k.PlayState().PlayAllTracks);
    EXPECT_FALSE(k.PlayState().Playing) << card;
  }
}

TEST_F(CommandHandlerTest, PlayWhilePlayingDoesNothing) {
  // With no card set, a Play that went ahead would open the "No sound card" box, so its absence
  // from the shot shows the command did nothing.
  Config.SetCardKind(ckNone);
  k.PlayState().Playing = true;
  k.Command(cmPlay);
  k.Screen().Pause();
  k.Run();
  EXPECT_FALSE(k.Screen().Shot(0).Shows("No sound card"));
  EXPECT_TRUE(k.PlayState().Playing);
  k.PlayState().Playing = false;
}

TEST_F(CommandHandlerTest, TheShellRunsWithTheScreenSuspended) {
  k.Command(cmShell);
  k.Run();
  EXPECT_EQ(k.Screen().SuspendCount(), 1);
  EXPECT_EQ(k.Screen().ResumeCount(), 1);
  EXPECT_EQ(k.Row(0), "  File  Edit  Move  Effect  Track  Play") << "redrawn afterwards";
}

TEST_F(CommandHandlerTest, AShellThatCannotStartIsReported) {
  setenv("SHELL", "/nonexistent/kordex-shell", 1);
  k.Command(cmShell);
  k.Screen().Pause();
  k.Screen().PushKey(kb::Enter);
  k.Run();
  EXPECT_TRUE(k.Screen().Shot(0).Shows("The shell could not be"));
  // The screen has to come back on the failing path too, because the error box is drawn on it.
  EXPECT_EQ(k.Screen().ResumeCount(), 1);
}

TEST_F(CommandHandlerTest, ExitWithoutChangesEndsTheLoop) {
  k.Screen().PushKey(kb::AltX);
  k.Run();
  EXPECT_EQ(k.App().endState, cmQuit);
}

TEST_F(CommandHandlerTest, ExitWithChangesAsksAndCancelKeepsRunning) {
  k.Document().Modified = true;
  k.Screen().PushKey(kb::AltX);
  k.Screen().Pause();
  k.Screen().PushKey(kb::Esc);
  k.Run();
  EXPECT_TRUE(k.Screen().Shot(0).Shows("Save first?"));
  // Run returns here because the script is used up, not because the program ended; endState still
  // being 0 tells the two apart.
  EXPECT_EQ(k.App().endState, 0);
  EXPECT_TRUE(k.Document().Modified);
}

TEST_F(CommandHandlerTest, ExitWithChangesAndNoEndsTheLoop) {
  k.Document().Modified = true;
  k.Screen().PushKey(kb::AltX);
  // The letter n answers No in the save question, so the loop ends although the song is still
  // modified.
  k.Screen().PushText("n");
  k.Run();
  EXPECT_EQ(k.App().endState, cmQuit);
}

TEST_F(CommandHandlerTest, TerminationWritesAModifiedUntitledSongToTheConfigDirectory) {
  k.Document().Modified = true;
  k.Document().CellAt(1, 3).Fret[5] = kFretBase + 7;
  k.Screen().PushTerminate();
  k.Run();
  EXPECT_EQ(k.App().endState, cmQuit);
  // The song has no file name to stand beside, so the recovery file goes to the configuration
  // directory, and the exit note must give that same path.
  const std::string path = k.ConfigDir().KordexDir() + "KORDEX-RECOVERED.KDX";
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(k.App().ExitNote(), "The modified song was saved as " + path + ".");
}

TEST_F(CommandHandlerTest, TerminationWritesANamedSongBesideItsFileAndLeavesTheFile) {
  const std::string file = k.ConfigDir().Root() + "BLUES.KDX";
  k.Document().FileName = file;
  k.Document().Modified = true;
  k.Screen().PushKey(kb::AltM);  // the Tempo dialog is open when the request comes
  k.Screen().PushTerminate();
  k.Run();
  EXPECT_EQ(k.App().endState, cmQuit);
  // The suffix follows the full name, extension included: BLUES.KDX becomes
  // BLUES.KDX.recovered.KDX. The named file was never created, so its absence shows that the
  // request did not write to it.
  EXPECT_TRUE(std::filesystem::exists(file + ".recovered.KDX"));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(CommandHandlerTest, TerminationWithoutChangesWritesNothing) {
  k.Screen().PushTerminate();
  k.Run();
  EXPECT_EQ(k.App().endState, cmQuit);
  EXPECT_TRUE(k.App().ExitNote().empty());
  EXPECT_FALSE(std::filesystem::exists(RecoveryFilePath("")));
}

}  // namespace
}  // namespace kordex_test
