// Open, Save and Save as through the editor on a headless screen: the
// dialogs and what they propose, the overwrite question, the file written,
// the refusals of the reader, and a save that fails leaving the old file.
#include "app/document_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/commands.h"
#include "app/tablature_app.h"
#include "document/model/track_editing.h"
#include "file_flow_fixture.h"
#include "files/kdx_format.h"
#include "screen/key_codes.h"

namespace kordex_test {
namespace {

// A file size limit for this process, as a full disk would impose it; the
// signal the kernel sends at the limit is ignored so the write just fails.
class FileSizeLimit {
 public:
  // The limit applies to the whole process, so an instance should live just around the save under
  // test. Only the soft limit is lowered; the hard limit is kept, which lets the destructor raise
  // the soft one again without privileges.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    // By default SIGXFSZ ends the process. Once it is ignored, a write that starts at the limit
    // fails with EFBIG, whose text "File too large" is the reason the disk-full case expects.
    saved_handler_ = signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so no write can meet the low limit while the signal
    // is deadly again.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, saved_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t saved_handler_ = SIG_DFL;
};

using DocumentFilesTest = FileFlowTest;

// Keys and pauses are queued before the command runs, in the order the screens will ask for them:
// the pause shoots the dialog as it opens, then Enter accepts the proposed name.
TEST_F(DocumentFilesTest, SavingANewDocumentProposesUntitledAndWritesTheEmptySong) {
  Pause();
  Keys({kb::Enter});
  RunCommand(cmSave);

  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsFileDialog(Shot(0), "Save file as", "UNTITLED.KDX", Songs(), "*.KDX"));
  const std::string path = Songs() + "UNTITLED.KDX";
  const Bytes written = ReadBytes(path);
  // An empty new song encodes to 1586 bytes. Other tests here use the same number to tell an empty
  // song from an edited one or from the bytes that were there before.
  ASSERT_EQ(written.size(), 1586u);
  EXPECT_EQ(written, EncodeDocument(Document()));
  EXPECT_EQ(Document().FileName, path);
  EXPECT_FALSE(Document().Modified);
  EXPECT_NE(TitleRow().find(" UNTITLED.KDX "), std::string::npos);
  EXPECT_EQ(editor.App().ProgressBox, nullptr);
  // The listing is compared whole, so a temporary file left beside the song would fail the test.
  EXPECT_EQ(Entries(Songs()), std::vector<std::string>{"UNTITLED.KDX"});
}

TEST_F(DocumentFilesTest, SaveWritesBackToTheDocumentsFileWithoutAsking) {
  Type("SONG.KDX");
  Keys({kb::Enter});
  RunCommand(cmSaveAs);
  const std::string path = Songs() + "SONG.KDX";
  ASSERT_EQ(Document().FileName, path);

  // PutFret writes the cell directly (fret 12 on string 2 becomes kFretBase + 12 in Fret[1]) and
  // leaves Modified alone, so the mark is set by hand below.
  PutFret(Document(), 1, 3, 2, 12);
  Document().Title = "Blues";
  Document().Modified = true;
  RunCommand(cmSave);  // no keys: a dialog or a question would be cancelled

  EXPECT_EQ(ReadBytes(path), EncodeDocument(Document()));
  EXPECT_NE(ReadBytes(path).size(), 1586u);
  EXPECT_FALSE(Document().Modified);
  EXPECT_EQ(Document().FileName, path);
  EXPECT_NE(TitleRow().find(" Blues - SONG.KDX "), std::string::npos);
}

TEST_F(DocumentFilesTest, SaveAsStartsFromTheDocumentsOwnName) {
  std::filesystem::create_directory(Songs() + "sub");
  Type("sub/TUNE.KDX");
  Keys({kb::Enter});
  RunCommand(cmSave);
  ASSERT_EQ(Document().FileName, Songs() + "sub/TUNE.KDX");

  Pause();
  Keys({kb::Esc});
  RunCommand(cmSaveAs);

  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsFileDialog(Shot(0), "Save file as", "TUNE.KDX", Songs() + "sub/", "*.KDX"));
}

TEST_F(DocumentFilesTest, NoToOverwriteReturnsToTheDialogAtTheRefusedPathAndCancelSavesNothing) {
  std::filesystem::create_directory(Songs() + "sub");
  const std::string existing = Songs() + "sub/EXIST.KDX";
  WriteBytes(existing, {'o', 'l', 'd'});
  Document().Modified = true;

  // The queue follows the flow: the name, the overwrite question (first shot), "n", the dialog
  // again (second shot), and Esc to give up.
  Type("sub/EXIST.KDX");
  Keys({kb::Enter});
  Pause();
  Type("n");
  Pause();
  Keys({kb::Esc});
  RunCommand(cmSaveAs);

  ASSERT_EQ(ShotCount(), 2u);
  EXPECT_TRUE(ShowsBox(Shot(0), "Confirm", existing + " already exists. Overwrite?"));
  EXPECT_TRUE(ShowsFileDialog(Shot(1), "Save file as", "EXIST.KDX", Songs() + "sub/", "*.KDX"));
  EXPECT_EQ(ReadBytes(existing), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(Document().FileName, "");
  EXPECT_TRUE(Document().Modified);
  EXPECT_EQ(Entries(Songs() + "sub"), std::vector<std::string>{"EXIST.KDX"});
}

TEST_F(DocumentFilesTest, YesToOverwriteReplacesTheFile) {
  const std::string existing = Songs() + "EXIST.KDX";
  WriteBytes(existing, {'o', 'l', 'd'});

  Type("EXIST.KDX");
  Keys({kb::Enter});
  Type("y");
  RunCommand(cmSaveAs);

  EXPECT_EQ(ReadBytes(existing).size(), 1586u);
  EXPECT_EQ(Document().FileName, existing);
}

// Saves that cannot be carried out; each leaves everything as it was.
struct FailedSaveCase {
  const char* name;
  const char* typed;  // the Save as name; nullptr saves under the document's own file
  bool disk_full;
  const char* reason;      // the box's second line
  bool read_only = false;  // the old file is made read-only (mode 0444) first
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// failure reports instead of the struct's raw bytes.
void PrintTo(const FailedSaveCase& c, std::ostream* os) {
  *os << c.name;
}

class FailedSaveTest : public FileFlowTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSaveTest, ShowsTheErrorAndKeepsTheOldFileTheNameAndTheModifiedMark) {
  const FailedSaveCase& c = GetParam();
  Type("SONG.KDX");
  Keys({kb::Enter});
  RunCommand(cmSave);
  const std::string old_path = Songs() + "SONG.KDX";
  ASSERT_EQ(Document().FileName, old_path);
  const Bytes old_bytes = ReadBytes(old_path);
  // One case uses this ordinary file as if it were a directory. It is made in all cases so that
  // the listing expected at the end is the same.
  WriteBytes(Songs() + "plain", {'x'});
  // Renaming a new file over a read-only one needs write permission on the directory only, so this
  // case pins that the mode of the old file counts as well.
  if (c.read_only) chmod(old_path.c_str(), 0444);

  // Without a change, a save that did go through would write the same bytes, and the comparison
  // with old_bytes could not reveal it.
  PutFret(Document(), 1, 1, 6, 3);
  Document().Modified = true;
  const std::string target = c.typed ? Songs() + c.typed : old_path;
  // A case without a typed name runs Save, which opens no dialog here, so the first key queued
  // must already be the one for the error box.
  if (c.typed) {
    Type(c.typed);
    Keys({kb::Enter});
  }
  Pause();
  Keys({kb::Enter});
  {
    // The optional holds a limit in the disk-full case alone, and the block ends it before the
    // checks, so that the test's own later output is not cut.
    std::optional<FileSizeLimit> limit;
    // 1000 bytes is less than the 1586 an empty song takes, so the new file cannot be written to
    // its end.
    if (c.disk_full) limit.emplace(1000);
    RunCommand(c.typed ? cmSaveAs : cmSave);
  }

  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsBox(Shot(0), "Error", "Error creating file: " + target + "\r" + c.reason));
  EXPECT_FALSE(Shot(0).Shows("Saving"));
  EXPECT_EQ(editor.App().ProgressBox, nullptr);
  EXPECT_EQ(ReadBytes(old_path), old_bytes);
  EXPECT_EQ(Document().FileName, old_path);
  EXPECT_TRUE(Document().Modified);
  // Neither a partial file nor a temporary one may remain. Entries sorts by byte value, which puts
  // "SONG.KDX" before "plain".
  EXPECT_EQ(Entries(Songs()), (std::vector<std::string>{"SONG.KDX", "plain"}));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, FailedSaveTest,
    ::testing::Values(
        FailedSaveCase{"DiskFullOverTheOldFile", nullptr, true, "File too large"},
        FailedSaveCase{"IntoAMissingDirectory", "missing/SONG.KDX", false,
                       "No such file or directory"},
        FailedSaveCase{"IntoAFileNamedAsADirectory", "plain/SONG.KDX", false, "Not a directory"},
        FailedSaveCase{"OverAReadOnlyFile", nullptr, false, "Permission denied", true}),
    CaseName());

TEST_F(DocumentFilesTest, ALongPathIsSavedWhole) {
  // Three directories of 95 characters and the name: over 300 characters
  // typed into the file name line, far more than it shows at once.
  std::string typed;
  // Each pass nests one directory in the last, and the test creates them itself because a save
  // into a missing directory fails. Three times 96 characters plus the 25 of the name makes 313.
  for (char letter : {'a', 'b', 'c'}) {
    typed += std::string(95, letter) + "/";
    std::filesystem::create_directory(Songs() + typed);
  }
  typed += "A-SONG-OF-SOME-LENGTH.KDX";
  ASSERT_GE(typed.size(), 300u);
  Type(typed);
  Keys({kb::Enter});
  RunCommand(cmSaveAs);
  EXPECT_EQ(Document().FileName, Songs() + typed);
  EXPECT_EQ(ReadBytes(Songs() + typed), EncodeDocument(Document()));
}

TEST_F(DocumentFilesTest, OpenReadsBackWhatWasSavedFromTheDocumentsDirectory) {
  std::filesystem::create_directory(Songs() + "sub");
  TTablatureView& view = View();
  EditorDocument& doc = Document();
  doc.Title = "Blues";
  doc.Author = "Someone";
  doc.Comments = "first\r\nsecond";
  doc.Tempo = 90;
  ASSERT_EQ(AddTrack(view.Document).status, AddTrackStatus::Added);
  doc.LetRing[2] = false;
  doc.Strings[2] = 4;
  doc.ColumnFlags[8] = cfStaffBreak;
  PutFret(view.Document, 1, 1, 6, 0);
  PutFret(view.Document, 2, 5, 3, 24);
  doc.CellAt(2, 5).Effect[2] = 'h';
  Type("sub/ROUND.KDX");
  Keys({kb::Enter});
  RunCommand(cmSaveAs);
  const std::string path = Songs() + "sub/ROUND.KDX";
  const Bytes saved = EncodeDocument(view.Document);
  ASSERT_EQ(ReadBytes(path), saved);

  // A different four-track song with the cursor elsewhere takes its place.
  InitFreshDocument(view.Document);
  doc.Title = "Other";
  Window().UpdateTitle();
  for (int t = 2; t <= 4; ++t) ASSERT_EQ(AddTrack(view.Document).status, AddTrackStatus::Added);
  // The file about to be opened has two tracks, so a cursor left on track 3 would point past the
  // last one. Opening must put it back to track 1, column 1, row 6.
  doc.CurTrack = 3;
  doc.CurColumn = 40;
  doc.Modified = true;

  Pause();  // "has been modified!"
  Type("n");
  Pause();  // the Open dialog
  // No "sub/" is typed: the name is found only if Open starts in the directory of the file last
  // saved.
  Type("ROUND.KDX");
  Keys({kb::Enter});
  RunCommand(cmOpen);

  ASSERT_EQ(ShotCount(), 2u);
  EXPECT_TRUE(ShowsFileDialog(Shot(1), "Open file", "*.KDX", Songs() + "sub/", "*.KDX"));
  EXPECT_TRUE(Shot(1).Shows("File name"));
  EXPECT_TRUE(Shot(1).Shows("Open"));
  EXPECT_EQ(EncodeDocument(view.Document), saved);
  EXPECT_EQ(doc.TrackCount, 2);
  EXPECT_FALSE(doc.LetRing[2]);
  EXPECT_EQ(doc.Comments, "first\r\nsecond");
  EXPECT_EQ(doc.CurTrack, 1);
  EXPECT_EQ(doc.CurColumn, 1);
  EXPECT_EQ(doc.CurRow, 6);
  EXPECT_EQ(Document().FileName, path);
  EXPECT_FALSE(doc.Modified);
  EXPECT_NE(TitleRow().find(" Blues - ROUND.KDX "), std::string::npos);
  EXPECT_EQ(editor.App().ProgressBox, nullptr);
}

TEST_F(DocumentFilesTest, CancellingTheOpenDialogChangesNothing) {
  Document().Title = "Keep";
  const Bytes before = EncodeDocument(Document());
  Pause();
  Keys({kb::Esc});
  RunCommand(cmOpen);

  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsFileDialog(Shot(0), "Open file", "*.KDX", Songs(), "*.KDX"));
  EXPECT_EQ(EncodeDocument(Document()), before);
  EXPECT_EQ(Document().FileName, "");
}

// Files the reader refuses; the document must stay exactly as it was.
struct RefusedFileCase {
  const char* name;
  void (*spoil)(Bytes& file);  // nullptr: no file at all
  const char* box_title;
  const char* message;  // "@" stands for the file's path
};

void PrintTo(const RefusedFileCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedFileTest : public FileFlowTest,
                        public ::testing::WithParamInterface<RefusedFileCase> {};

TEST_P(RefusedFileTest, ShowsTheRefusalAndLeavesTheDocumentAlone) {
  const RefusedFileCase& c = GetParam();
  const std::string path = Songs() + "BAD.KDX";
  if (c.spoil != nullptr) {
    // The file starts as a complete song, so what spoil changes is the sole cause of the refusal,
    // and a partly loaded "Intruder" would show up in the comparison with before.
    TabDocument other;
    InitFreshDocument(other);
    other.Title = "Intruder";
    Bytes file = EncodeDocument(other);
    c.spoil(file);
    WriteBytes(path, file);
  }
  TTablatureView& view = View();
  EditorDocument& doc = Document();
  doc.Title = "Keep";
  PutFret(view.Document, 1, 2, 1, 5);
  // KEEP.KDX is not written to disk; the test needs just its name. Modified stays false, so Open
  // goes straight to its dialog without a question.
  Document().FileName = Songs() + "KEEP.KDX";
  Window().UpdateTitle();
  const Bytes before = EncodeDocument(view.Document);

  Type("BAD.KDX");
  Keys({kb::Enter});
  Pause();
  Keys({kb::Enter});
  RunCommand(cmOpen);

  std::string message = c.message;
  if (const size_t at = message.find('@'); at != std::string::npos) message.replace(at, 1, path);
  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsBox(Shot(0), c.box_title, message));
  EXPECT_EQ(EncodeDocument(view.Document), before);
  EXPECT_EQ(Document().FileName, Songs() + "KEEP.KDX");
  EXPECT_NE(TitleRow().find(" Keep - KEEP.KDX "), std::string::npos);
  EXPECT_FALSE(doc.Modified);
  EXPECT_EQ(editor.App().ProgressBox, nullptr);
}

// CutShort drops the last 10 bytes and leaves the start of the file intact, so its refusal comes
// from the content that follows and not from the magic or the version.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedFileCase{"LowerCaseMagic", [](Bytes& f) { f[0] = 'k', f[1] = 'd', f[2] = 'x'; },
                        "Information", "Unrecognized format. File is not a Kordex file."},
        RefusedFileCase{"LaterVersion",
                        [](Bytes& f) {
                          // Byte 3 is the version code and byte 6 the length of the version text
                          // after it: 3, then '1', '.', '5', which the refusal quotes as "version
                          // 1.5".
                          f[3] = 104;
                          f[6] = 3, f[7] = '1', f[8] = '.', f[9] = '5', f[10] = 0;
                        },
                        "Information",
                        "File was created with a later version of Kordex. You'll need to "
                        "upgrade to Kordex version 1.5 or later in order to use this file."},
        RefusedFileCase{"CodeBelowTheFirstVersion", [](Bytes& f) { f[3] = 100; }, "Information",
                        "File was created with a later version of Kordex. You'll need to "
                        "upgrade to Kordex version 1.0 or later in order to use this file."},
        RefusedFileCase{"CutShort", [](Bytes& f) { f.resize(f.size() - 10); }, "Information",
                        "File is damaged and cannot be opened: @"},
        RefusedFileCase{"ControlBytesInTheVersion",
                        [](Bytes& f) {
                          // The text has four characters, of which 0x1B and 0xF9 are not printable
                          // ASCII. Each of these two is shown as '?', which gives "8?E?" and keeps
                          // raw control bytes off the screen.
                          f[3] = 104;
                          f[6] = 4, f[7] = '8', f[8] = 0x1B, f[9] = 'E', f[10] = 0xF9;
                        },
                        "Information",
                        "File was created with a later version of Kordex. You'll need to "
                        "upgrade to Kordex version 8?E? or later in order to use this file."},
        RefusedFileCase{"Missing", nullptr, "Error",
                        "Error opening file: @\rNo such file or directory"}),
    CaseName());

TEST_F(DocumentFilesTest, AFifoIsRefusedAtOnceWithTheReason) {
  const std::string path = Songs() + "PIPE.KDX";
  // Mode 0600 gives the owner both rights, so the refusal comes from the kind of file and not from
  // its permissions.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  Type("PIPE.KDX");
  Keys({kb::Enter});
  Pause();
  Keys({kb::Enter});
  RunCommand(cmOpen);  // would block for ever in open() if it waited for a writer

  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsBox(Shot(0), "Error", "Error opening file: " + path + "\rNot a regular file"));
  EXPECT_EQ(Document().FileName, "");
}

TrackCells* NoTrackBlock() {
  return nullptr;
}

TEST_F(DocumentFilesTest, ATrackThatFindsNoMemoryIsLeftOutWithAWarning) {
  TabDocument three;
  InitFreshDocument(three);
  for (int t = 2; t <= 3; ++t) ASSERT_FALSE(three.InitTrack(t, 0, false));
  three.TrackCount = 3;
  three.Title = "Trio";
  PutFret(three, 1, 1, 6, 7);
  const std::string path = Songs() + "TRIO.KDX";
  WriteBytes(path, EncodeDocument(three));

  Type("TRIO.KDX");
  Keys({kb::Enter});
  Pause();
  Keys({kb::Enter});
  // The source is switched after the three-track file has been built, and put back before the
  // first ASSERT that follows: a failing ASSERT returns at once and would leave the null source in
  // place for later tests.
  const TrackBlockAllocator saved = TrackBlockSource;
  TrackBlockSource = NoTrackBlock;
  RunCommand(cmOpen);
  TrackBlockSource = saved;

  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsBox(Shot(0), "Warning", "Not enough memory to load all tracks!"));
  // Track 1 loads even though no new block can be had, while tracks 2 and 3 are dropped. Fret[5]
  // is string 6, where PutFret placed fret 7.
  EXPECT_EQ(Document().TrackCount, 1);
  EXPECT_EQ(Document().CellAt(1, 1).Fret[5], kFretBase + 7);
  EXPECT_EQ(Document().Title, "Trio");
  EXPECT_EQ(Document().FileName, path);
  EXPECT_FALSE(Document().Modified);
}

}  // namespace
}  // namespace kordex_test
