// The file dialog over a temporary directory: what the list shows, entering
// directories (typed, from the list, by double click), wildcards, and the
// full path it closes with.
#include "framework/file_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/file_info_pane.h"
#include "framework/file_list.h"
#include "framework/history_list.h"
#include "framework/input_line.h"
#include "framework/program.h"
#include "screen/key_codes.h"
#include "support/screen_picture.h"
#include "support/scripted_backend.h"
#include "support/temp_dir.h"

namespace kordex_test {
namespace {

namespace fs = std::filesystem;

// song.kdx, SONG.KDX, notes.txt and tabs/inner.kdx in a fresh directory.
class FileDialogTest : public ::testing::Test {
 protected:
  // Members are built in the order declared: the path is read from the directory object, and the
  // application takes the screen's address, so each must follow what it uses. Destruction runs
  // backwards, which ends the application before its screen.
  TempDir temp;
  const std::string dir = temp.path();  // ends with "/"
  kordex_test::ScriptedBackend screen{kordex_test::Pauses::kBeforeEveryEvent};
  TApplication app{&screen};

  // The two song files differ only in case, so the fixture needs a file system that tells cases
  // apart; elsewhere the second would overwrite the first. History is cleared before and after
  // each test because the lists outlive a dialog.
  void SetUp() override {
    for (const char* name : {"song.kdx", "SONG.KDX", "notes.txt"}) std::ofstream(dir + name) << "x";
    fs::create_directory(dir + "tabs");
    std::ofstream(dir + "tabs/inner.kdx") << "x";
    HistoryClear();
  }
  void TearDown() override { HistoryClear(); }

  // Events must be queued before the call, since the dialog consumes them while it runs. The 1 is
  // the history id that the tests later read with HistoryCount(1).
  TFileDialogResult Run(uint16_t options = fdOKButton, std::string_view input = "*.KDX") {
    return RunFileDialog("*.KDX", "Save file as", "~S~ave file as", options, 1, dir, input);
  }
  // Reads the rows through the list's own GetText, so tests compare the displayed text, cut at 40
  // characters, and not the names on disk.
  static std::vector<std::string> Shown(TFileList* list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->range; ++i) texts.push_back(list->GetText(i, 40));
    return texts;
  }
};

TEST_F(FileDialogTest, ListsDirectoriesThenFilesMatchingTheWildcardInAnyCase) {
  TFileDialog dialog("*.KDX", "Open file", "File ~n~ame", fdOpenButton, 1);
  dialog.SetDirectory(dir);
  const std::vector<std::string> shown = Shown(dialog.fileList);
  // Two directories plus two matching songs make four; notes.txt is filtered out. This must be an
  // ASSERT because the lines below index up to shown[3].
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], "../");
  EXPECT_EQ(shown[1], "tabs/");
  // Upper case sorts before lower case here, so the order of the two songs is fixed as well as
  // their presence.
  EXPECT_EQ((std::vector<std::string>{shown[2], shown[3]}),
            (std::vector<std::string>{"SONG.KDX", "song.kdx"}));
  EXPECT_EQ(dialog.Directory(), dir);
  EXPECT_EQ(dialog.infoPane->text, dir + "*.KDX");
  EXPECT_EQ(dialog.fileName->Data, "*.KDX");
  // The default command follows the button option: fdOpenButton gives cmFileOpen, while the tests
  // run with fdOKButton end in cmOK.
  EXPECT_EQ(dialog.DefaultCommand(), cmFileOpen);
}

// A name on disk with ESC and BEL in it shows them as '?' in the list, the
// input line and the folder line, and choosing it still opens the real name.
TEST_F(FileDialogTest, ControlCharactersOfNamesShowAsQuestionMarksAndTheRealFileOpens) {
  // The trailing slash is needed because file names are appended directly to this string, just as
  // with dir.
  const std::string folder = dir + "\x1b[2J/";
  fs::create_directory(folder);
  const std::string crafted = "\x1b]0;x\a.KDX";
  std::ofstream(folder + crafted) << "x";

  TFileDialog dialog("*.KDX", "Open file", "File ~n~ame", fdOpenButton, 1);
  dialog.SetDirectory(folder);
  // Each control character becomes exactly one '?', and the printable characters around it stay:
  // ESC, "]0;x", BEL, ".KDX" shows as "?]0;x?.KDX".
  EXPECT_EQ(Shown(dialog.fileList), (std::vector<std::string>{"../", "?]0;x?.KDX"}));
  EXPECT_EQ(dialog.infoPane->text, dir + "?[2J/*.KDX");
  // This dialog is not running modally, so the test sets the focus by hand and sends the broadcast
  // that makes the dialog copy the focused name into its line. Entry 1 is the file, after "../".
  dialog.fileList->focused = 1;
  TEvent focused{};
  focused.what = evBroadcast;
  focused.message.command = cmFileFocused;
  focused.message.infoPtr = dialog.fileList;
  dialog.HandleEvent(focused);
  EXPECT_EQ(dialog.fileName->Data, "?]0;x?.KDX");
  EXPECT_EQ(dialog.GetFileName(), folder + crafted) << "the shown name stands for the real one";

  // The second half repeats the choice with keys in a fresh dialog that starts in dir. ESC sorts
  // before 't', so the crafted folder stands between "../" and "tabs/" and one Down reaches it.
  screen.PushKey(kb::Tab);    // to the list: "../"
  screen.PushKey(kb::Down);   // the crafted folder
  screen.PushKey(kb::Enter);  // enters it
  screen.PushKey(kb::Down);   // the crafted file
  screen.PushKey(kb::Enter);
  const TFileDialogResult r = Run();
  EXPECT_EQ(r.command, cmOK);
  EXPECT_EQ(r.path, folder + crafted);
}

TEST_F(FileDialogTest, ATypedNameClosesWithItsFullPathAndIsRecorded) {
  // The initial "*.KDX" is selected, so the first typed character replaces it and nothing has to
  // be deleted first.
  screen.PushText("new.kdx");
  screen.PushKey(kb::Enter);
  const TFileDialogResult r = Run();
  EXPECT_EQ(r.command, cmOK);
  EXPECT_EQ(r.path, dir + "new.kdx");
  ASSERT_EQ(HistoryCount(1), 1);
  // History keeps the expanded path, not the bare "new.kdx" that was typed, so a recalled entry
  // does not depend on the current directory.
  EXPECT_EQ(HistoryStr(1, 0), dir + "new.kdx");
}

TEST_F(FileDialogTest, RelativeNamesAreExpandedAgainstTheDialogsDirectory) {
  struct Case {
    const char* typed;
    const char* expected;  // relative to the temporary directory
  };
  // The second case folds "tabs/.." away, leaving y.kdx. The third drops the blanks around the
  // name as well as the "./".
  const Case cases[] = {
      {"tabs/x.kdx", "tabs/x.kdx"},
      {"tabs/../y.kdx", "y.kdx"},
      {"  ./z.kdx ", "z.kdx"},
  };
  // Each pass opens a new dialog on dir, so a path accepted in one case cannot shift the base
  // directory of the next.
  for (const Case& c : cases) {
    screen.PushText(c.typed);
    screen.PushKey(kb::Enter);
    const TFileDialogResult r = Run();
    EXPECT_EQ(r.command, cmOK) << c.typed;
    EXPECT_EQ(r.path, dir + c.expected) << c.typed;
  }
  screen.PushText(dir + "tabs/abs.kdx");
  screen.PushKey(kb::Enter);
  EXPECT_EQ(Run().path, dir + "tabs/abs.kdx") << "an absolute path stays as it is";
}

TEST_F(FileDialogTest, ATypedDirectoryIsEnteredInsteadOfClosing) {
  screen.PushText("tabs");
  screen.PushKey(kb::Enter);  // enters tabs/, the line shows the wildcard selected
  // This works without clearing the line because the wildcard left there after entering tabs/ is
  // selected and gets overwritten.
  screen.PushText("inner.kdx");
  screen.PushKey(kb::Enter);
  const TFileDialogResult r = Run();
  EXPECT_EQ(r.command, cmOK);
  EXPECT_EQ(r.path, dir + "tabs/inner.kdx");
}

TEST_F(FileDialogTest, ADirectoryChosenInTheListIsEntered) {
  screen.PushKey(kb::Tab);    // to the list: the line shows "../*.KDX"
  screen.PushKey(kb::Down);   // "tabs/": the line shows "tabs/*.KDX"
  screen.PushKey(kb::Enter);  // enters it
  // The list keeps the input focus after the directory change and starts again at "../", so a
  // single Down lands on the file.
  screen.PushKey(kb::Down);   // "inner.kdx"
  screen.PushKey(kb::Enter);
  const TFileDialogResult r = Run(fdOpenButton);
  EXPECT_EQ(r.command, cmFileOpen);
  EXPECT_EQ(r.path, dir + "tabs/inner.kdx");
  // The dialog has closed by now, so what it displayed on the way can be checked only in the
  // recorded pictures.
  EXPECT_GT(kordex_test::ShotsShowing(screen.Shots(), "tabs/*.KDX"), 0);
  EXPECT_GT(kordex_test::ShotsShowing(screen.Shots(), dir + "tabs/*.KDX"), 0) << "the info line";
}

TEST_F(FileDialogTest, DoubleClicksEnterADirectoryAndChooseAFile) {
  // The 52 x 20 dialog is centred on the desktop at screen (14, 2); its list
  // starts at (3, 6), so entry i is on screen row 8 + i.
  for (int i = 0; i < 2; ++i) screen.PushClick(20, 9);  // "tabs/"
  // Inside tabs/ the list is "../" and "inner.kdx", so the file is again entry 1, on row 8 + 1 =
  // 9, and the same position serves both double clicks.
  for (int i = 0; i < 2; ++i) screen.PushClick(20, 9);  // then "inner.kdx"
  const TFileDialogResult r = Run();
  EXPECT_EQ(r.command, cmOK);
  EXPECT_EQ(r.path, dir + "tabs/inner.kdx");
}

TEST_F(FileDialogTest, AWildcardReFiltersTheList) {
  TFileDialog* seen = nullptr;
  // The test creates the dialog itself, unlike Run, because it must inspect the list after the
  // modal loop ends. ExecView leaves the dialog alive, so the test has to destroy it.
  auto* dialog = new TFileDialog("*.KDX", "Export to", "~E~xport to", fdOKButton, 1);
  dialog->SetDirectory(dir);
  screen.PushText("*.txt");
  screen.PushKey(kb::Enter);
  // cmCancel proves that Enter on a wildcard did not close the dialog: the loop went on until the
  // queue was empty.
  EXPECT_EQ(app.ExecView(dialog), cmCancel) << "the input then ends";
  seen = dialog;
  EXPECT_EQ(Shown(seen->fileList), (std::vector<std::string>{"../", "tabs/", "notes.txt"}));
  EXPECT_EQ(seen->Wildcard(), "*.txt");
  EXPECT_EQ(seen->fileName->Data, "*.txt");
  Destroy(dialog);
}

TEST_F(FileDialogTest, AnEmptyNameKeepsTheDialogOpen) {
  screen.PushKey(kb::Back);   // deletes the selected "*.KDX"
  screen.PushKey(kb::Enter);  // refused
  // Esc is what ends the dialog. Had the Enter before it been accepted, the command would be cmOK
  // and history list 1 would hold an entry.
  screen.PushKey(kb::Esc);
  const TFileDialogResult r = Run();
  EXPECT_EQ(r.command, cmCancel);
  EXPECT_EQ(r.path, "");
  EXPECT_EQ(HistoryCount(1), 0);
}

TEST_F(FileDialogTest, ValidEntersADirectoryNamedInTheLineAndRefuses) {
  TFileDialog dialog("*.KDX", "Open file", "File ~n~ame", fdOpenButton, 1);
  dialog.SetDirectory(dir);
  dialog.SetInputText("tabs/");
  // Valid does more than answer: for a directory it changes the dialog's directory, refills the
  // list and returns false, which keeps a modal dialog open.
  EXPECT_FALSE(dialog.Valid(cmFileOpen));
  EXPECT_EQ(dialog.Directory(), dir + "tabs/");
  EXPECT_EQ(Shown(dialog.fileList), (std::vector<std::string>{"../", "inner.kdx"}));
  // A directory is recognised without a trailing slash too; from dir + "tabs/" the two dots lead
  // back to dir.
  dialog.SetInputText("..");
  EXPECT_FALSE(dialog.Valid(cmFileOpen));
  EXPECT_EQ(dialog.Directory(), dir);
  dialog.SetInputText("missing/");
  EXPECT_FALSE(dialog.Valid(cmFileOpen)) << "a directory that does not exist";
  EXPECT_EQ(dialog.Directory(), dir);
  // Cancelling skips the name check: "missing/" is still in the line and was refused for
  // cmFileOpen just above.
  EXPECT_TRUE(dialog.Valid(cmCancel));
  dialog.SetInputText("SONG.KDX");
  EXPECT_TRUE(dialog.Valid(cmFileOpen));
  EXPECT_EQ(dialog.GetFileName(), dir + "SONG.KDX");
}

TEST_F(FileDialogTest, TheStartingTextIsWhatTheCallerGives) {
  screen.PushKey(kb::Enter);
  const TFileDialogResult r = Run(fdOKButton, "UNTITLED.KDX");
  EXPECT_EQ(r.command, cmOK);
  EXPECT_EQ(r.path, dir + "UNTITLED.KDX");
  ASSERT_FALSE(screen.Shots().empty());
  // Only the first picture counts, so the title and the given name must be there before Enter is
  // handled.
  EXPECT_EQ(kordex_test::ShotsShowing({screen.Shots().front()}, " Save file as "), 1);
  EXPECT_EQ(kordex_test::ShotsShowing({screen.Shots().front()}, "UNTITLED.KDX"), 1);
}

}  // namespace
}  // namespace kordex_test
