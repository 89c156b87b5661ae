// Text export, printing and MIDI export through the editor on a headless
// screen: the settings and file dialogs and what they propose, the overwrite
// question, the bytes written or piped to the printer, and the failures.
#include "app/export_commands.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/commands.h"
#include "app/tablature_app.h"
#include "file_flow_fixture.h"
#include "files/kdx_format.h"
#include "files/musicxml_export.h"
#include "screen/key_codes.h"

namespace kordex_test {
namespace {

// The string lines of an empty new document: sixteen empty columns, then the
// bar line after column 16, which is also the last column written.
const std::string kEmptyStaff =
    "E :----------------|\r\n"
    "B :----------------|\r\n"
    "G :----------------|\r\n"
    "D :----------------|\r\n"
    "A :----------------|\r\n"
    "E :----------------|\r\n";
// The text export and the print tests both expect this line with the version spelled out, so it
// has to change along with the version the program writes.
const std::string kCreatedWith = "[This was created with Kordex version 1.2]\r\n";

// Sets PATH for one test and puts it back afterwards.
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& path) {
    // The value is copied because setenv may invalidate the pointer getenv returned. If PATH was
    // not set, saved_ stays empty.
    if (const char* old = getenv("PATH")) saved_ = old;
    setenv("PATH", path.c_str(), 1);
  }
  ~ScopedPath() {
    if (saved_) {
      setenv("PATH", saved_->c_str(), 1);
    } else {
      // An unset PATH is not the same as an empty one, so it is removed again rather than set to
      // "".
      unsetenv("PATH");
    }
  }
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  std::optional<std::string> saved_;
};

class ExportCommandsTest : public FileFlowTest {
 protected:
  // What a flow must leave alone.
  void RememberDocument() {
    // Call this after the test has set up its document and before the flow runs;
    // ExpectDocumentUnchanged compares against this snapshot. The file name and the modified mark
    // are kept apart from the encoded song so that a change to either is reported by itself.
    before_ = EncodeDocument(Document());
    file_name_before_ = Document().FileName;
    modified_before_ = Document().Modified;
  }
  void ExpectDocumentUnchanged() {
    EXPECT_EQ(EncodeDocument(Document()), before_);
    EXPECT_EQ(Document().FileName, file_name_before_);
    EXPECT_EQ(Document().Modified, modified_before_);
    EXPECT_EQ(editor.App().ProgressBox, nullptr);
  }
  // The File menu's commands, which stop playback and call the flows.
  void ExportTextFlow() { RunCommand(cmExportText); }
  void PrintFlow() { RunCommand(cmPrint); }
  void ExportMidiFlow() { RunCommand(cmExportMidi); }

 private:
  Bytes before_;
  std::string file_name_before_;
  bool modified_before_ = false;
};

TEST_F(ExportCommandsTest, ExportWithTheDefaultSettingsWritesTheTextTablature) {
  // Saving clears this mark, but an export must not. Starting from true lets
  // ExpectDocumentUnchanged catch an export that treats itself as a save.
  Document().Modified = true;
  RememberDocument();
  Pause();
  Keys({kb::Enter});
  Pause();
  Keys({kb::Enter});
  ExportTextFlow();

  ASSERT_EQ(ShotCount(), 2u);
  EXPECT_TRUE(Shot(0).Shows(" Export - Settings "));
  EXPECT_TRUE(ShowsFileDialog(Shot(1), "Export to", "UNTITLED.TAB", Songs(), "*.TAB"));
  EXPECT_TRUE(Shot(1).Shows("Export to"));
  // The song has no title, so the heading is the name of the exported file. With a title, as in
  // the overwrite test below, the title takes its place.
  EXPECT_EQ(ReadText(Songs() + "UNTITLED.TAB"),
            "UNTITLED.TAB\r\n\r\n" + kCreatedWith + "\r\n" + kEmptyStaff);
  ExpectDocumentUnchanged();
}

TEST_F(ExportCommandsTest, CancellingTheSettingsStopsBeforeTheFileDialog) {
  RememberDocument();
  Keys({kb::Esc});
  // The pause comes after Esc, so the shot is taken once the settings are closed. Had the flow
  // gone on to the file dialog, the shot would show it.
  Pause();
  ExportTextFlow();

  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_FALSE(Shot(0).Shows("Export to"));
  EXPECT_EQ(Entries(Songs()), std::vector<std::string>{});
  ExpectDocumentUnchanged();
}

// The name each export proposes for the document's file.
struct ProposalCase {
  const char* name;
  const char* file_name;  // below the songs directory; "" for an untitled document
  bool midi;
  const char* directory;  // below the songs directory
  const char* proposed;
};

void PrintTo(const ProposalCase& c, std::ostream* os) {
  *os << c.name;
}

class ExportProposalTest : public ExportCommandsTest,
                           public ::testing::WithParamInterface<ProposalCase> {};

TEST_P(ExportProposalTest, TheDialogStartsInTheDocumentsDirectoryWithItsNameCutAtTheFirstDot) {
  const ProposalCase& c = GetParam();
  std::filesystem::create_directory(Songs() + "sub");
  // Just the name is set and no such file is created: the proposal is derived from the path alone.
  if (*c.file_name != '\0') Document().FileName = Songs() + c.file_name;
  RememberDocument();
  // Text export shows its settings first and needs Enter to get past them; MIDI export opens the
  // file dialog at once.
  if (!c.midi) Keys({kb::Enter});
  Pause();
  Keys({kb::Esc});
  if (c.midi) {
    ExportMidiFlow();
  } else {
    ExportTextFlow();
  }

  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsFileDialog(Shot(0), c.midi ? "Export MIDI" : "Export to", c.proposed,
                              Songs() + c.directory, c.midi ? "*.MID" : "*.TAB"));
  EXPECT_EQ(Entries(Songs()), std::vector<std::string>{"sub"});
  ExpectDocumentUnchanged();
}

// The name is cut at its first dot, not its last: "my.song.kdx" becomes "my" and then "my.TAB" or
// "my.MID". A name without a dot is kept whole, so "README" gives "README.TAB", and an untitled
// document gives "UNTITLED".
INSTANTIATE_TEST_SUITE_P(
    Names, ExportProposalTest,
    ::testing::Values(ProposalCase{"TextUntitled", "", false, "", "UNTITLED.TAB"},
                      ProposalCase{"TextSong", "sub/SONG.KDX", false, "sub/", "SONG.TAB"},
                      ProposalCase{"TextTwoDots", "my.song.kdx", false, "", "my.TAB"},
                      ProposalCase{"TextNoDot", "sub/README", false, "sub/", "README.TAB"},
                      ProposalCase{"MidiUntitled", "", true, "", "UNTITLED.MID"},
                      ProposalCase{"MidiSong", "sub/SONG.KDX", true, "sub/", "SONG.MID"},
                      ProposalCase{"MidiTwoDots", "my.song.kdx", true, "", "my.MID"}),
    CaseName());

// Unlike Save as, which returns to the refused path, an export forgets it: after "n" the dialog
// proposes SONG.TAB in the songs directory again, not OLD.TAB in sub. The settings are not asked a
// second time.
TEST_F(ExportCommandsTest, NoToOverwriteStartsTheChoiceAgainFromTheDocumentsName) {
  std::filesystem::create_directory(Songs() + "sub");
  const std::string existing = Songs() + "sub/OLD.TAB";
  WriteBytes(existing, {'o', 'l', 'd'});
  Document().FileName = Songs() + "SONG.KDX";
  RememberDocument();

  Keys({kb::Enter});
  Type("sub/OLD.TAB");
  Keys({kb::Enter});
  Pause();
  Type("n");
  Pause();
  Keys({kb::Esc});
  ExportTextFlow();

  ASSERT_EQ(ShotCount(), 2u);
  EXPECT_TRUE(ShowsBox(Shot(0), "Confirm", existing + " already exists. Overwrite?"));
  EXPECT_TRUE(ShowsFileDialog(Shot(1), "Export to", "SONG.TAB", Songs(), "*.TAB"));
  EXPECT_EQ(ReadBytes(existing), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(Entries(Songs()), std::vector<std::string>{"sub"});
  ExpectDocumentUnchanged();
}

TEST_F(ExportCommandsTest, YesToOverwriteReplacesTheExportedFile) {
  const std::string existing = Songs() + "SONG.TAB";
  WriteBytes(existing, {'o', 'l', 'd'});
  Document().FileName = Songs() + "SONG.KDX";
  Document().Title = "Blues";
  RememberDocument();

  // The first Enter closes the settings and the second accepts the proposed SONG.TAB, which exists
  // and so brings up the question.
  Keys({kb::Enter, kb::Enter});
  Type("y");
  ExportTextFlow();

  EXPECT_EQ(ReadText(existing), "Blues\r\n\r\n" + kCreatedWith + "\r\n" + kEmptyStaff);
  ExpectDocumentUnchanged();
}

// The stand-in print spooler and what it makes of the text.
struct PrinterCase {
  const char* name;
  const char* script;  // the body of the stand-in spooler; nullptr: none on PATH
  // Scripts that call plain "cat" need the system directories on PATH. Without them only the
  // test's own bin directory is searched, so an lpr installed on the machine cannot be found; the
  // lp script therefore calls /bin/cat by its full path.
  bool keep_system_path;
  bool fails;
  const char* program = "lpr";  // the stand-in's name
  // When this is empty, only the first line of the failure box is checked.
  const char* reason = "";      // the failure box's second line
};

void PrintTo(const PrinterCase& c, std::ostream* os) {
  *os << c.name;
}

class PrintTest : public ExportCommandsTest, public ::testing::WithParamInterface<PrinterCase> {};

TEST_P(PrintTest, TheExportedTextGoesToLprOrTheFailureNamesThePrinter) {
  const PrinterCase& c = GetParam();
  const std::string bin = editor.ConfigDir().Root() + "bin/";
  std::filesystem::create_directory(bin);
  const std::string printed = editor.ConfigDir().Root() + "printed";
  if (c.script != nullptr) {
    std::string body = c.script;
    if (const size_t at = body.find('@'); at != std::string::npos) body.replace(at, 1, printed);
    WriteBytes(bin + c.program, Bytes(body.begin(), body.end()));
    // A file written through a stream gets no execute permission, and without it the script could
    // not be run as a program.
    chmod((bin + c.program).c_str(), 0755);
  }
  // The test's bin directory comes first, so its script wins over an installed spooler of the same
  // name. The old PATH is read here, before ScopedPath replaces it for the rest of the test.
  std::string path = bin;
  if (c.keep_system_path) path += ":" + std::string(getenv("PATH") ? getenv("PATH") : "/bin");
  ScopedPath scoped(path);
  RememberDocument();

  Pause();
  Keys({kb::Enter});
  // The second shot shows the error box in the failing cases and the editor after printing in the
  // others.
  Pause();
  Keys({kb::Enter});
  PrintFlow();

  ASSERT_EQ(ShotCount(), 2u);
  EXPECT_TRUE(Shot(0).Shows(" Print - Settings "));
  if (c.fails) {
    EXPECT_TRUE(ShowsBox(Shot(1), "Error", "Error creating file: PRN"));
    if (c.reason[0] != '\0') {
      EXPECT_TRUE(ShowsBox(Shot(1), "Error", c.reason)) << c.reason;
    }
  } else {
    EXPECT_FALSE(Shot(1).Shows(" Error "));
    // Printed text has an empty heading where the export puts the file name, and ends with a form
    // feed. Reading the file straight away relies on the print flow waiting until the spooler has
    // finished.
    EXPECT_EQ(ReadText(printed), "\r\n" + kCreatedWith + "\r\n" + kEmptyStaff + "\f");
  }
  EXPECT_FALSE(Shot(1).Shows("Printing"));
  EXPECT_EQ(Entries(Songs()), std::vector<std::string>{});
  ExpectDocumentUnchanged();
}

// SpoolerFails reads all its input before it exits with 1, so the failure must be taken from the
// exit status and not from a broken pipe. OnlyLp shows that lp is used when there is no lpr.
INSTANTIATE_TEST_SUITE_P(
    Printers, PrintTest,
    ::testing::Values(
        PrinterCase{"Spooler", "#!/bin/sh\nexec cat > '@'\n", true, false},
        PrinterCase{"SpoolerFails", "#!/bin/sh\ncat > /dev/null\nexit 1\n", true, true},
        PrinterCase{"NoLpr", nullptr, false, true, "lpr", "lpr not found: install cups-bsd"},
        PrinterCase{"OnlyLp", "#!/bin/sh\nexec /bin/cat > '@'\n", false, false, "lp"}),
    CaseName());

TEST_F(ExportCommandsTest, MidiExportWritesTheSongAsAMidiFile) {
  PutFret(Document(), 1, 1, 6, 0);
  Document().Modified = true;
  RememberDocument();
  Pause();
  Keys({kb::Enter});
  ExportMidiFlow();

  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsFileDialog(Shot(0), "Export MIDI", "UNTITLED.MID", Songs(), "*.MID"));
  const std::string name = "Kordex MIDI - Track 1";
  Bytes expected = {0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00,
                    0x02, 0x00, 0xC0, 0x4D, 0x54, 0x72, 0x6B, 0x00, 0x00, 0x00, 0x13,
                    0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08, 0x00, 0xFF, 0x51,
                    0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00, 0x4D, 0x54, 0x72,
                    0x6B, 0x00, 0x00, 0x00, 0x29, 0x00, 0xFF, 0x03, 0x15};
  // The track name is kept as text and spliced in between the two runs of bytes. The file is then
  // compared whole, so nothing may be added, dropped or reordered.
  expected.insert(expected.end(), name.begin(), name.end());
  const Bytes notes = {0x00, 0xC0, 0x1B, 0x00, 0x90, 0x28, 0x60, 0x86,
                       0x00, 0x80, 0x28, 0x00, 0x00, 0xFF, 0x2F, 0x00};
  expected.insert(expected.end(), notes.begin(), notes.end());
  EXPECT_EQ(ReadBytes(Songs() + "UNTITLED.MID"), expected);
  ExpectDocumentUnchanged();
}

TEST_F(ExportCommandsTest, MusicXmlExportWritesTheScoreAndANameEndingInMxlCompressesIt) {
  PutFret(Document(), 1, 1, 6, 0);
  Document().Modified = true;
  RememberDocument();
  Pause();
  Keys({kb::Enter});
  RunCommand(cmExportMusicXml);
  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(
      ShowsFileDialog(Shot(0), "Export MusicXML", "UNTITLED.musicxml", Songs(), "*.musicxml"));
  EXPECT_EQ(ReadBytes(Songs() + "UNTITLED.musicxml"), files::RenderMusicXmlFile(Document(), false));

  // The typed name replaces the proposal and keeps its own extension. That ending alone switches
  // the export to the compressed form, which the true passed to RenderMusicXmlFile stands for.
  Type("song.mxl");
  Keys({kb::Enter});
  RunCommand(cmExportMusicXml);
  EXPECT_EQ(ReadBytes(Songs() + "song.mxl"), files::RenderMusicXmlFile(Document(), true));
  ExpectDocumentUnchanged();
}

// Exports into a place where no file can be created.
struct UnwritableCase {
  const char* name;
  bool midi;
  const char* typed;
  const char* reason;  // the box's second line
  bool fifo = false;   // typed names a FIFO, confirmed as an overwrite
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
  *os << c.name;
}

class UnwritableExportTest : public ExportCommandsTest,
                             public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableExportTest, ShowsTheErrorNamingThePath) {
  const UnwritableCase& c = GetParam();
  WriteBytes(Songs() + "plain", {'x'});
  std::vector<std::string> entries = {"plain"};
  if (c.fifo) {
    ASSERT_EQ(mkfifo((Songs() + c.typed).c_str(), 0600), 0);
    // Entries sorts by byte value, and the capital 'P' of the FIFO's name comes before the small
    // 'p' of "plain".
    entries.insert(entries.begin(), c.typed);
  }
  RememberDocument();
  if (!c.midi) Keys({kb::Enter});
  Type(c.typed);
  Keys({kb::Enter});
  // The FIFO already exists, so the overwrite question comes before the attempt. Opening a FIFO
  // just for writing normally waits for a reader, so a flow that did this without checking would
  // hang here.
  if (c.fifo) Type("y");
  Pause();
  Keys({kb::Enter});
  if (c.midi) {
    ExportMidiFlow();
  } else {
    ExportTextFlow();
  }

  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(
      ShowsBox(Shot(0), "Error", "Error creating file: " + Songs() + c.typed + "\r" + c.reason));
  EXPECT_FALSE(Shot(0).Shows("Exporting"));
  EXPECT_EQ(Entries(Songs()), entries);
  ExpectDocumentUnchanged();
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnwritableExportTest,
    ::testing::Values(
        UnwritableCase{"TextIntoAMissingDirectory", false, "missing/SONG.TAB",
                       "No such file or directory"},
        UnwritableCase{"TextBelowAPlainFile", false, "plain/SONG.TAB", "Not a directory"},
        UnwritableCase{"TextToAFifo", false, "PIPE.TAB", "Not a regular file", true},
        UnwritableCase{"MidiIntoAMissingDirectory", true, "missing/SONG.MID",
                       "No such file or directory"},
        UnwritableCase{"MidiBelowAPlainFile", true, "plain/SONG.MID", "Not a directory"},
        UnwritableCase{"MidiToAFifo", true, "PIPE.MID", "Not a regular file", true}),
    CaseName());

}  // namespace
}  // namespace kordex_test
