// Text tabs in the editor: Open asks before importing a file that reads as
// text tab, the file named at start is imported at once, an imported song is
// untitled and modified and Save proposes the tab's name with .KDX; a file
// named at start that does not exist becomes the new song's name.
#include "app/text_tab_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/commands.h"
#include "app/document_files.h"
#include "document/tablature_view.h"
#include "file_flow_fixture.h"
#include "files/kdx_file.h"
#include "files/kdx_format.h"
#include "os/notice_pipe.h"
#include "screen/key_codes.h"

namespace kordex_test {
namespace {

const std::string kRiff =
    "Little riff\n"
    "\n"
    "e|-----0-----3--|\n"
    "B|---1----------|\n"
    "G|-0------------|\n"
    "D|--------------|\n"
    "A|--------------|\n"
    "E|--------------|\n";
// Played twenty times: cut to sixteen with a notice.
const std::string kLongRepeat = "e|--5--| x20\nB|-----|\nG|-----|\nD|-----|\nA|-----|\nE|-----|\n";

class TextTabOpenTest : public FileFlowTest {
 protected:
  TextTabOpenTest() {
    Document().Title = "Keep";
    PutFret(Document(), 1, 2, 1, 5);
    Document().FileName = Songs() + "KEEP.KDX";
    Window().UpdateTitle();
    before_ = EncodeDocument(Document());
  }
  std::string WriteTab(const std::string& name, const std::string& text) {
    WriteBytes(Songs() + name, Bytes(text.begin(), text.end()));
    return Songs() + name;
  }
  // The song the reader makes of the file, as the document holds it.
  static Bytes Imported(const std::string& path) {
    const files::TextImportResult result = ImportTextTabFile(path);
    EXPECT_TRUE(result.imported);
    TabDocument doc;
    InitFreshDocument(doc);
    ApplyLoadedSong(doc, result.song);
    return EncodeDocument(doc);
  }
  void ExpectUntitledImport(const std::string& path) {
    EXPECT_EQ(EncodeDocument(Document()), Imported(path));
    EXPECT_EQ(Document().FileName, "");
    EXPECT_EQ(Document().ImportedFrom, path);
    EXPECT_TRUE(Document().Modified);
    EXPECT_NE(TitleRow().find(" Little riff - Untitled "), std::string::npos) << TitleRow();
  }
  void ExpectKept() {
    EXPECT_EQ(EncodeDocument(Document()), before_);
    EXPECT_EQ(Document().FileName, Songs() + "KEEP.KDX");
    EXPECT_FALSE(Document().Modified);
  }
  void Open(const std::string& name) {
    Type(name);
    Keys({kb::Enter});
  }

  Bytes before_;
};

TEST_F(TextTabOpenTest, OpenAsksAndYesImportsAnUntitledModifiedSong) {
  const std::string path = WriteTab("riff.txt", kRiff);
  Open("*.*");
  Open("riff.txt");
  Pause();  // the question
  Type("y");
  RunCommand(cmOpen);
  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsBox(Shot(0), "Confirm", "riff.txt is a text tab. Import it?"));
  ExpectUntitledImport(path);

  // Save proposes the tab's name with .KDX in the tab's directory.
  Pause();
  Keys({kb::Esc});
  RunCommand(cmSave);
  ASSERT_EQ(ShotCount(), 2u);
  EXPECT_TRUE(ShowsFileDialog(Shot(1), "Save file as", "riff.KDX", Songs(), "*.KDX"));
  EXPECT_TRUE(Document().Modified);
}

TEST_F(TextTabOpenTest, NoToTheQuestionKeepsTheDocument) {
  WriteTab("riff.txt", kRiff);
  Open("*.*");
  Open("riff.txt");
  Pause();
  Type("n");
  RunCommand(cmOpen);
  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsBox(Shot(0), "Confirm", "riff.txt is a text tab. Import it?"));
  ExpectKept();
}

TEST_F(TextTabOpenTest, AFileThatIsNeitherKeepsTheUnrecognizedMessage) {
  WriteTab("README.TXT", "Kordex\n\nA tablature editor.\n------\n");
  Open("*.*");
  Open("README.TXT");
  Pause();
  Keys({kb::Enter});
  RunCommand(cmOpen);
  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsBox(Shot(0), "Information", "Unrecognized format. File is not a Kordex file."));
  ExpectKept();
}

TEST_F(TextTabOpenTest, TheNoticesAreShownAndUndoNeverReachesASavedState) {
  const std::string path = WriteTab("LONG.TAB", kLongRepeat);
  Pause();  // the notice
  Keys({kb::Enter});
  OpenStartFile(editor.App(), path);
  editor.Run();
  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsBox(Shot(0), "Warning", files::kImportRepeatsCutNotice));
  EXPECT_EQ(Document().FileName, "");
  EXPECT_TRUE(Document().Modified);

  PutFret(Document(), 1, 3, 1, 7);
  Document().History.Record(Document());
  RunCommand(cmUndo);
  EXPECT_EQ(EncodeDocument(Document()), Imported(path));
  EXPECT_TRUE(Document().Modified) << "the imported song is on no disk";
}

TEST_F(TextTabOpenTest, TheStartFileIsOpenedImportedOrNamesTheNewSong) {
  // A text tab: imported without a question.
  const std::string tab = WriteTab("riff.tab", kRiff);
  OpenStartFile(editor.App(), "riff.tab");
  editor.Run();
  EXPECT_EQ(ShotCount(), 0u);
  ExpectUntitledImport(tab);

  // A song: opened as Open does, under its full path.
  TabDocument song;
  InitFreshDocument(song);
  song.Title = "Opened";
  ASSERT_TRUE(SaveDocumentFile(song, Songs() + "SONG.KDX").saved);
  OpenStartFile(editor.App(), "SONG.KDX");
  EXPECT_EQ(Document().FileName, Songs() + "SONG.KDX");
  EXPECT_EQ(Document().Title, "Opened");
  EXPECT_FALSE(Document().Modified);
}

// A terminate request that arrives while a tab is read stops the import; the
// request stays on the notice pipe for the event loop, which writes the
// recovery copy and ends the editor.
TEST_F(TextTabOpenTest, ATerminateRequestStopsTheImportAndStaysForTheEventLoop) {
  std::string many;
  for (int i = 0; i < 40; ++i) many += kRiff;
  const std::string path = WriteTab("many.tab", many);
  ASSERT_EQ(platform::notice_pipe::ReadFd(), -1);
  ASSERT_TRUE(platform::notice_pipe::Open());
  platform::notice_pipe::Notify(platform::notice_pipe::kResizeByte);
  EXPECT_FALSE(TerminateRequestPending());
  EXPECT_TRUE(ImportTextTabFile(path).imported) << "a resize notice stops nothing";

  platform::notice_pipe::Notify(platform::notice_pipe::kTerminateByte);
  const files::TextImportResult result = ImportTextTabFile(path);
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.imported);
  EXPECT_TRUE(result.message.Empty());
  char pending[8] = {};
  EXPECT_EQ(read(platform::notice_pipe::ReadFd(), pending, sizeof pending), 2);
  EXPECT_EQ(std::string(pending), "WT");
  platform::notice_pipe::Close();
}

using StartFileTest = FileFlowTest;

TEST_F(StartFileTest, AMissingStartFileNamesTheEmptySongAndSaveWritesThereWithoutAsking) {
  TabDocument fresh;
  InitFreshDocument(fresh);
  OpenStartFile(editor.App(), "new.kdx");
  editor.Run();
  EXPECT_EQ(Document().FileName, Songs() + "new.kdx");
  EXPECT_EQ(EncodeDocument(Document()), EncodeDocument(fresh));
  EXPECT_FALSE(Document().Modified);
  EXPECT_NE(TitleRow().find(" new.kdx "), std::string::npos) << TitleRow();
  EXPECT_FALSE(std::filesystem::exists(Songs() + "new.kdx"));

  PutFret(Document(), 1, 1, 6, 3);
  RunCommand(cmSave);
  EXPECT_EQ(ShotCount(), 0u) << "no dialog";
  EXPECT_EQ(ReadBytes(Songs() + "new.kdx"), EncodeDocument(Document()));
}

}  // namespace
}  // namespace kordex_test
