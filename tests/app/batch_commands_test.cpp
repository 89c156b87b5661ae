// The batch commands against the editor: a song exported from the command
// line is byte for byte what the editor writes after opening it with the
// same settings (through its own Export dialogs for the defaults), "-" writes
// the same bytes to standard output, the import saves the song the editor
// would show, and every failure says the editor's words and leaves no file.
#include "app/batch_commands.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "../files/kdx_test_songs.h"
#include "app/commands.h"
#include "app/document_files.h"
#include "app/text_tab_import.h"
#include "file_flow_fixture.h"
#include "files/kdx_file.h"
#include "files/kdx_format.h"
#include "files/midi_export.h"
#include "files/musicxml_export.h"
#include "files/text_export.h"
#include "screen/key_codes.h"

namespace kordex_test {
namespace {

using Args = std::vector<std::string>;

// A small tab as found on the web: two bars on a guitar staff.
const std::string kWebTab =
    "Little riff\n"
    "\n"
    "e|-----0-----3--|--------|\n"
    "B|---1----------|--1-----|\n"
    "G|-0------------|----2---|\n"
    "D|--------------|--------|\n"
    "A|--------------|--------|\n"
    "E|--------------|--------|\n";

// Runs batch commands in the test process and holds their files, streams and exit codes against
// the editor of the fixture. A test usually saves a song, lets the editor open and export it, runs
// Batch on the same path and compares the bytes. Relative output names land in the songs
// directory, which is where the tests read them back.
class BatchCommandsTest : public FileFlowTest {
 protected:
  int Batch(const Args& args) {
    const CommandLine line = ParseCommandLine(args);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this method
    // returns an int. A command line that does not parse is therefore reported here, and the run
    // still goes on.
    EXPECT_NE(line.action, CommandAction::kError) << line.error;
    // Both streams are emptied before each run, so out and err hold what the latest Batch call
    // wrote and nothing of the calls before it.
    out.str("");
    err.str("");
    return RunBatchCommand(line, out, err);
  }
  // Saves song under name in the songs directory; returns its path.
  std::string SaveSong(TabDocument&& song, const std::string& name) {
    const std::string path = Songs() + name;
    EXPECT_TRUE(SaveDocumentFile(song, path).saved);
    return path;
  }
  // Opens path in the editor as Open does.
  void EditorOpens(const std::string& path) {
    OpenDocumentAt(editor.App(), path, TextTabs::kAsk);
    // A failed ASSERT leaves only this helper; the calling test carries on. The equal name shows
    // that the song was opened under its own path, since an imported document has an empty
    // FileName.
    ASSERT_EQ(Document().FileName, path);
  }

  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(BatchCommandsTest, WithTheDefaultsBothExportsAreWhatTheEditorsDialogsWrite) {
  const std::string song = SaveSong(RichSong(), "RICH.KDX");
  EditorOpens(song);
  // Keys are queued before the command is run, because the dialogs it opens take them from the
  // queue. Text export asks twice, for the settings and then the name; MIDI export asks for the
  // name alone.
  Pause();
  Keys({kb::Enter});  // the settings as they come
  Pause();
  Keys({kb::Enter});  // RICH.TAB
  RunCommand(cmExportText);
  Pause();
  Keys({kb::Enter});  // RICH.MID
  RunCommand(cmExportMidi);
  // Checked first, since an editor that wrote nothing could otherwise agree with a batch export
  // that wrote nothing either.
  ASSERT_FALSE(ReadBytes(Songs() + "RICH.TAB").empty());
  ASSERT_FALSE(ReadBytes(Songs() + "RICH.MID").empty());

  EXPECT_EQ(Batch({"--export-text", song, "BATCH.TAB"}), kExitDone) << err.str();
  EXPECT_EQ(Batch({"--export-midi", song, "BATCH.MID"}), kExitDone) << err.str();
  EXPECT_EQ(ReadBytes(Songs() + "BATCH.TAB"), ReadBytes(Songs() + "RICH.TAB"));
  EXPECT_EQ(ReadBytes(Songs() + "BATCH.MID"), ReadBytes(Songs() + "RICH.MID"));
  EXPECT_EQ(err.str(), "");
}

TEST_F(BatchCommandsTest, MusicXmlIsTheEditorsExportPlainOrCompressedOrOnStandardOutput) {
  const std::string song = SaveSong(RichSong(), "RICH.KDX");
  EditorOpens(song);
  Pause();
  Keys({kb::Enter});  // RICH.musicxml
  RunCommand(cmExportMusicXml);
  const Bytes plain = ReadBytes(Songs() + "RICH.musicxml");
  ASSERT_FALSE(plain.empty());

  EXPECT_EQ(Batch({"--export-musicxml", song, "BATCH.musicxml"}), kExitDone) << err.str();
  EXPECT_EQ(ReadBytes(Songs() + "BATCH.musicxml"), plain);
  EXPECT_EQ(Batch({"--export-musicxml", song, "BATCH.mxl"}), kExitDone) << err.str();
  // The arguments differ from the run before only in the ending of the output name, so .mxl is
  // what selects the compressed form. The editor still holds the opened song, and the expected
  // bytes are rendered straight from it.
  EXPECT_EQ(ReadBytes(Songs() + "BATCH.mxl"), files::RenderMusicXmlFile(Document(), true));
  ASSERT_EQ(Batch({"--export-musicxml", song, "-"}), kExitDone);
  // The stream gives a string and the file gave bytes, so the bytes are copied one to one into a
  // string for the comparison.
  EXPECT_EQ(out.str(), std::string(plain.begin(), plain.end()));
  EXPECT_EQ(err.str(), "");
}

TEST_F(BatchCommandsTest, EveryTextSettingIsTheEditorsExportWithThatDialogRecord) {
  struct Combination {
    Args options;
    files::TExportSettings settings;
    int track;  // current track for "current track only", 0 for all
  };
  const files::TExportSettings defaults = files::DefaultExportSettings(false);
  const uint16_t both = files::eoBreakAtBar | files::eoPageBreaks;
  // The record runs width, option flags, the number --page-breaks takes, and 1 for the current
  // track only. What an option does not name keeps its default: 78 wide, break at bar, 60, all
  // tracks. So "--page-breaks 50 --width 41" gives {41, both, 50, 0}, and --page-breaks without a
  // number stays at 60.
  const Combination combinations[] = {
      {{}, defaults, 0},
      {{"--width", "30"}, {30, files::eoBreakAtBar, 60, 0}, 0},
      {{"--width", "160"}, {160, files::eoBreakAtBar, 60, 0}, 0},
      {{"--no-break-at-bar"}, {78, 0, 60, 0}, 0},
      {{"--page-breaks"}, {78, both, 60, 0}, 0},
      {{"--page-breaks", "50", "--width", "41"}, {41, both, 50, 0}, 0},
      {{"--no-break-at-bar", "--page-breaks", "100"}, {78, files::eoPageBreaks, 100, 0}, 0},
      {{"--track", "1"}, {78, files::eoBreakAtBar, 60, 1}, 1},
      {{"--track", "3", "--width", "33", "--no-break-at-bar"}, {33, 0, 60, 1}, 3},
      {{"--track", "4", "--page-breaks", "77"}, {78, both, 77, 1}, 4},
  };
  // Functions that make the songs, not songs, because SaveSong takes an rvalue. Each maker is
  // called twice below, once for its track count and once for the document to save.
  const std::pair<TabDocument (*)(), std::string> songs[] = {
      {FreshSong, "FRESH.KDX"}, {RichSong, "RICH.KDX"}, {DenseSong, "DENSE.KDX"}};
  // Both write OUT.TAB, which heads a song without title.
  std::filesystem::create_directory(Songs() + "editor");
  std::filesystem::create_directory(Songs() + "batch");
  for (const auto& [make, name] : songs) {
    const int track_count = make().TrackCount;
    const std::string path = SaveSong(make(), name);
    for (const Combination& c : combinations) {
      SCOPED_TRACE(name + " " + testing::PrintToString(c.options));
      // A track the song does not have makes the batch command fail, so such a pair has no export
      // to compare.
      if (c.track > track_count) continue;
      // The song is opened again for each combination, so a current track set for the one before
      // does not carry over.
      EditorOpens(path);
      // The editor's export takes its single track from CurTrack, where the command line names it
      // with --track. The two must be the same number for the files to agree.
      if (c.track > 0) Document().CurTrack = static_cast<int16_t>(c.track);
      ASSERT_TRUE(files::ExportTextFile(Document(), c.settings, Songs() + "editor/OUT.TAB").Ok());

      Args args = {"--export-text", path, Songs() + "batch/OUT.TAB"};
      args.insert(args.end(), c.options.begin(), c.options.end());
      ASSERT_EQ(Batch(args), kExitDone) << err.str();
      EXPECT_EQ(ReadText(Songs() + "batch/OUT.TAB"), ReadText(Songs() + "editor/OUT.TAB"));
    }
  }
}

TEST_F(BatchCommandsTest, AMinusWritesTheSameBytesToStandardOutput) {
  const std::string rich = SaveSong(RichSong(), "RICH.KDX");
  ASSERT_EQ(Batch({"--export-text", rich, "RICH.TAB", "--width", "50"}), kExitDone);
  ASSERT_EQ(Batch({"--export-text", rich, "-", "--width", "50"}), kExitDone);
  // The file was written by the first run and out was emptied before the second, so this compares
  // two separate exports of one song.
  EXPECT_EQ(out.str(), ReadText(Songs() + "RICH.TAB"));
  ASSERT_EQ(Batch({"--export-midi", rich, "RICH.MID"}), kExitDone);
  ASSERT_EQ(Batch({"--export-midi", rich, "-"}), kExitDone);
  EXPECT_EQ(out.str(), ReadText(Songs() + "RICH.MID"));

  // A song without a title is headed by the name the editor proposes.
  const std::string fresh = SaveSong(FreshSong(), "song.v2.KDX");
  ASSERT_EQ(Batch({"--export-text", fresh, "-"}), kExitDone);
  // The proposed name is cut at the first dot, not the last: "song.v2.KDX" becomes "song.TAB".
  // With CR LF that makes the ten bytes compared.
  EXPECT_EQ(out.str().substr(0, 10), "song.TAB\r\n");
  // The full listing also shows that "-" made no file of that name, and that the proposed song.TAB
  // served only as a heading.
  EXPECT_EQ(Entries(Songs()),
            (std::vector<std::string>{"RICH.KDX", "RICH.MID", "RICH.TAB", "song.v2.KDX"}));
}

// A crafted song with ESC and BEL in its title, text lines and effect bytes:
// the text on standard output holds '?' in their places, its own CR LF line
// ends and the song's code page 437 letters, and no other control character;
// the song keeps its bytes.
TEST_F(BatchCommandsTest, NoControlCharacterOfTheSongReachesTheTextExport) {
  TabDocument song = FreshSong();
  song.Title = "Riff \x1b[201~ \x81\a";
  song.CellAt(1, 1).Fret[0] = kFretBase + 3;
  song.CellAt(1, 1).Effect[0] = 0x1b;
  song.CellAt(1, 2).TopLineChar = 0x07;
  song.CellAt(1, 3).BottomLineChar = 0x1b;
  song.CellAt(1, 4).TopLineChar = 0x82;
  song.BlankTop[1] = true;
  song.BlankBottom[1] = true;
  const std::string path = SaveSong(std::move(song), "CRAFTED.KDX");
  ASSERT_EQ(Batch({"--export-text", path, "-"}), kExitDone) << err.str();
  const std::string text = out.str();
  // Sixteen bytes: ESC and BEL each become one '?', while "[201~" and the letter 0x81 pass
  // unchanged. Replacing one byte by one byte keeps the columns of the text.
  EXPECT_EQ(text.substr(0, 16), "Riff ?[201~ \x81?\r\n");
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly followed by LF is skipped, both bytes at once. A lone CR or LF falls
    // through to the check below and fails it as a byte under 0x20.
    if (text.compare(i, 2, "\r\n") == 0) {
      ++i;
      continue;
    }
    const auto byte = static_cast<uint8_t>(text[i]);
    EXPECT_FALSE(byte < 0x20 || byte == 0x7f) << "control byte " << int{byte} << " at " << i;
  }
  // The effect byte 0x1b is printed just before its fret, so the replaced byte and fret 3 stand
  // together as "?3".
  EXPECT_NE(text.find("?3"), std::string::npos) << text;
  EXPECT_NE(text.find('\x82'), std::string::npos) << "the code page's own letters stay";

  TabDocument reread;
  InitFreshDocument(reread);
  // Loading the song again shows that the replacement belongs to the export: title and effect byte
  // are still the raw ones in the file.
  ASSERT_EQ(LoadDocumentFile(reread, path).status, OpenStatus::Opened);
  EXPECT_EQ(reread.Title, "Riff \x1b[201~ \x81\a");
  EXPECT_EQ(reread.CellAt(1, 1).Effect[0], 0x1b);
}

TEST_F(BatchCommandsTest, FailuresSayTheEditorsMessageAndLeaveNoFile) {
  const std::string damaged = Songs() + "DAMAGED.KDX";
  Bytes bytes = EncodeDocument(RichSong());
  // Cutting the encoded song in half makes a file that cannot be loaded whole. Its message is not
  // spelled out below but taken from OpenDocumentFile, so the batch command is held to the
  // editor's words even if they change.
  bytes.resize(bytes.size() / 2);
  WriteBytes(damaged, bytes);
  const std::string foreign = Songs() + "FOREIGN.KDX";
  WriteBytes(foreign, {'M', 'Z', 0, 1});
  const std::string one_track = SaveSong(FreshSong(), "ONE.KDX");
  const std::string tab = Songs() + "riff.txt";
  WriteBytes(tab, Bytes(kWebTab.begin(), kWebTab.end()));
  std::filesystem::create_directory(Songs() + "dir");

  struct Failure {
    Args args;
    std::string message;
  };
  // The rows cover unreadable input, a track that does not exist, and targets that cannot be
  // created. Those that could create a file in the songs directory all name OUT, so one listing
  // after the loop is enough to find a leftover.
  const Failure failures[] = {
      {{"--export-text", damaged, "OUT"}, OpenDocumentFile(damaged).message.AsLines()},
      {{"--export-midi", damaged, "OUT"}, OpenDocumentFile(damaged).message.AsLines()},
      {{"--export-text", foreign, "OUT"}, "Unrecognized format. File is not a Kordex file."},
      {{"--export-midi", Songs() + "NONE.KDX", "OUT"},
       "Error opening file: " + Songs() + "NONE.KDX\nNo such file or directory"},
      {{"--export-text", one_track, "OUT", "--track", "2"},
       "Track 2 does not exist: " + one_track + " has 1 track."},
      {{"--export-text", one_track, Songs() + "missing/OUT"},
       "Error creating file: " + Songs() + "missing/OUT\nNo such file or directory"},
      {{"--export-midi", one_track, Songs() + "dir"},
       "Error creating file: " + Songs() + "dir\nNot a regular file"},
      {{"--import-text", tab, Songs() + "dir"},
       "Error creating file: " + Songs() + "dir\nNot a regular file"},
      {{"--import-text", Songs() + "ONE.KDX", "OUT"},
       ImportTextTabFile(one_track).message.AsLines()},
      {{"--import-text", Songs() + "NONE.TXT", "OUT"},
       "Error opening file: " + Songs() + "NONE.TXT\nNo such file or directory"},
      {{"--transpose", "2", damaged, "OUT"}, OpenDocumentFile(damaged).message.AsLines()},
      {{"--transpose", "-2", one_track, Songs() + "dir"},
       "Error creating file: " + Songs() + "dir\nNot a regular file"},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(testing::PrintToString(f.args));
    EXPECT_EQ(Batch(f.args), kExitFailed);
    // An exact match: the message stands alone with one line end and has no "kordex: " before it,
    // unlike the usage errors of the executable tested further down.
    EXPECT_EQ(err.str(), f.message + "\n");
    EXPECT_EQ(out.str(), "");
  }
  // Exactly the files set up above. A failed command must leave neither its target nor a partly
  // written file beside it.
  EXPECT_EQ(Entries(Songs()),
            (std::vector<std::string>{"DAMAGED.KDX", "FOREIGN.KDX", "ONE.KDX", "dir", "riff.txt"}));
  // The directory given as a target must stay empty too, so nothing may be written into it before
  // the refusal.
  EXPECT_TRUE(Entries(Songs() + "dir").empty());
}

// Up two and down two gives the song back byte for byte; the song written is
// the editor's after its Transpose over the whole song.
TEST_F(BatchCommandsTest, TransposeIsTheEditorsAndComesBackWhole) {
  TabDocument song = FreshSong();
  // The second track is set up before TrackCount takes it in. It is there to show that the command
  // moves the notes of every track and not just the first.
  song.InitTrack(2, 0, false);
  song.TrackCount = 2;
  PutFret(song, 1, 1, 6, 3);
  PutFret(song, 1, 2, 4, 7);
  PutFret(song, 2, 1, 5, 0);
  const std::string path = SaveSong(std::move(song), "SONG.KDX");

  ASSERT_EQ(Batch({"--transpose", "2", path, "UP.KDX"}), kExitDone) << err.str();
  EXPECT_EQ(err.str(), "") << "every note stayed on its string";
  // The amount is joined with '=' here and given as a separate argument in the failure test, so
  // both spellings of a negative number are covered. The input is the file the run above wrote.
  ASSERT_EQ(Batch({"--transpose=-2", "UP.KDX", "BACK.KDX"}), kExitDone) << err.str();
  EXPECT_EQ(ReadBytes(Songs() + "BACK.KDX"), ReadBytes(path));

  EditorOpens(path);
  Type("2");
  Keys({kb::Tab, kb::Down, kb::Enter});  // the whole song
  RunCommand(cmTranspose);
  TabDocument up;
  InitFreshDocument(up);
  ASSERT_EQ(LoadDocumentFile(up, Songs() + "UP.KDX").status, OpenStatus::Opened);
  // Both songs are encoded, so the comparison covers what a song file holds, whichever path or
  // window state the editor has besides.
  EXPECT_EQ(EncodeDocument(up), EncodeDocument(Document()));
  // PutFret counts strings from 1 and Fret from 0, so string 5 is Fret[4]. The open string on
  // track 2 has moved from fret 0 to 2.
  EXPECT_EQ(up.CellAt(2, 1).Fret[4], kFretBase + 2);
}

// Both ways count on standard error what they could not place; the song is
// written all the same.
TEST_F(BatchCommandsTest, TransposeCountsTheNotesItCouldNotPlace) {
  TabDocument song = FreshSong();
  // One note near each end of the neck, so that either direction strands exactly one. Up two, fret
  // 23 on string 1 would need 25 while the open string 6 can rise; down one, the open string would
  // need -1 while fret 23 can drop.
  PutFret(song, 1, 1, 1, 23);
  PutFret(song, 1, 2, 6, 0);
  const std::string path = SaveSong(std::move(song), "HIGH.KDX");
  struct Way {
    Args args;
    std::string said;
  };
  const Way ways[] = {
      {{"--transpose", "2", path, "OUT.KDX"}, "1 note could not be placed: left as it was.\n"},
      {{"--transpose", "-1", path, "OUT.KDX", "--playable"},
       "1 note could not be placed: left as it was.\n"},
  };
  for (const Way& way : ways) {
    // A note left in place is a notice, not a failure: the exit code is still kExitDone. Both ways
    // write OUT.KDX, the second over the first.
    EXPECT_EQ(Batch(way.args), kExitDone) << err.str();
    EXPECT_EQ(err.str(), way.said) << testing::PrintToString(way.args);
    TabDocument out_song;
    InitFreshDocument(out_song);
    ASSERT_EQ(LoadDocumentFile(out_song, Songs() + "OUT.KDX").status, OpenStatus::Opened);
    EXPECT_NE(EncodeDocument(out_song), ReadBytes(path)) << "the other note moved";
  }
}

TEST_F(BatchCommandsTest, ImportSavesTheSongTheEditorShows) {
  const std::string tab = Songs() + "riff.txt";
  WriteBytes(tab, Bytes(kWebTab.begin(), kWebTab.end()));
  ASSERT_EQ(Batch({"--import-text", tab, "RIFF.KDX"}), kExitDone) << err.str();
  EXPECT_EQ(err.str(), "");

  OpenDocumentAt(editor.App(), tab, TextTabs::kImport);
  // An imported song has no file name of its own yet, which tells it apart from a song opened from
  // disk.
  ASSERT_TRUE(Document().FileName.empty());
  TabDocument saved;
  InitFreshDocument(saved);
  ASSERT_EQ(LoadDocumentFile(saved, Songs() + "RIFF.KDX").status, OpenStatus::Opened);
  // The batch result is loaded from its file and encoded again, then set against the song in the
  // editor's memory, which was never saved.
  EXPECT_EQ(EncodeDocument(saved), EncodeDocument(Document()));
  EXPECT_EQ(saved.Title, "Little riff");

  // What is cut to fit is said, and the song is saved all the same.
  const std::string long_repeat = Songs() + "long.txt";
  const std::string text = "e|--5--| x20\nB|-----|\nG|-----|\nD|-----|\nA|-----|\nE|-----|\n";
  WriteBytes(long_repeat, Bytes(text.begin(), text.end()));
  ASSERT_EQ(Batch({"--import-text", long_repeat, "LONG.KDX"}), kExitDone);
  EXPECT_EQ(err.str(), std::string(files::kImportRepeatsCutNotice) + "\n");
  EXPECT_GT(ReadBytes(Songs() + "LONG.KDX").size(), 3u);
}

// A Guitar Pro file: imported in batch with the tracks chosen, and opened
// in the editor without a question, to the same song.
TEST_F(BatchCommandsTest, GuitarProImportsInBatchAndInTheEditorAlike) {
  const std::string gp5 = std::string(KORDEX_GP_FIXTURES) + "/tracks.gp5";
  ASSERT_EQ(Batch({"--import", gp5, "GP.KDX"}), kExitDone) << err.str();
  // Searched for and not compared whole, so other notices on standard error do not fail the test.
  EXPECT_NE(err.str().find("1 repeated section with alternate endings written out in full."),
            std::string::npos)
      << err.str();
  OpenDocumentAt(editor.App(), gp5, TextTabs::kAsk);
  EXPECT_TRUE(Document().FileName.empty());
  EXPECT_EQ(Document().ImportedFrom, gp5);
  TabDocument saved;
  InitFreshDocument(saved);
  ASSERT_EQ(LoadDocumentFile(saved, Songs() + "GP.KDX").status, OpenStatus::Opened);
  EXPECT_EQ(EncodeDocument(saved), EncodeDocument(Document()));
  // Without --tracks four tracks come in. The numbers given to --tracks are those of the Guitar
  // Pro file and not of this result, which is why 6 is valid below and 4 is refused.
  EXPECT_EQ(saved.TrackCount, 4);
  EXPECT_EQ(saved.Capo[1], 2) << "the file's capo is the track's";

  ASSERT_EQ(Batch({"--import", gp5, "TWO.KDX", "--tracks", "6,1"}), kExitDone) << err.str();
  // The same document is loaded into a second time. Its count going from 4 to 2 shows that loading
  // replaces the earlier song.
  ASSERT_EQ(LoadDocumentFile(saved, Songs() + "TWO.KDX").status, OpenStatus::Opened);
  EXPECT_EQ(saved.TrackCount, 2);
  EXPECT_EQ(saved.Strings[1], 5);

  struct Failure {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string tab = Songs() + "riff.txt";
  WriteBytes(tab, Bytes(kWebTab.begin(), kWebTab.end()));
  for (const Failure& f : {
           Failure{{"--import", gp5, "OUT", "--tracks", "4"},
                   "Track 4 cannot be imported: it is percussion, 12-string or has fewer than 4 "
                   "or more than 6 strings."},
           Failure{{"--import", tab, "OUT", "--tracks", "1"},
                   "--tracks is for Guitar Pro files: " + tab + " is not one."},
       }) {
    SCOPED_TRACE(testing::PrintToString(f.args));
    EXPECT_EQ(Batch(f.args), kExitFailed);
    EXPECT_EQ(err.str(), f.message + "\n");
  }
  // One check serves both refusals, since they name the same output.
  EXPECT_FALSE(std::filesystem::exists(Songs() + "OUT"));
  // The same text tab imports once --tracks is gone, so the refusal above was about the option and
  // not the file.
  ASSERT_EQ(Batch({"--import", tab, "TAB.KDX"}), kExitDone) << err.str();
}

// The executable itself: its exit codes and which stream gets what.
TEST(KordexCommandLine, HelpVersionBogusAndABatchExport) {
  const TempDir dir;
  const auto run = [&dir](const std::string& args) {
    // Standard input is /dev/null so that no run can wait for a terminal. Each run truncates the
    // two capture files, so a Read afterwards sees the latest run only. The quotes keep a
    // temporary path with spaces in one piece.
    const std::string command = std::string(KORDEX_BINARY) + " " + args + " </dev/null >'" +
                                dir.path() + "stdout' 2>'" + dir.path() + "stderr'";
    const int status = std::system(command.c_str());
    // A process ended by a signal has no exit code; -1 matches none of the codes expected below.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("--version"), 0);
  EXPECT_EQ(dir.Read("stdout"), "Kordex version 1.2\n");
  EXPECT_EQ(run("--help"), 0);
  EXPECT_EQ(dir.Read("stdout"), std::string(UsageText()));
  EXPECT_EQ(dir.Read("stderr"), "");
  // Exit code 2 marks a command line that is not understood; a command that is understood but
  // fails, like the missing song at the end, gives 1.
  EXPECT_EQ(run("--bogus"), 2);
  EXPECT_EQ(dir.Read("stdout"), "");
  EXPECT_EQ(dir.Read("stderr"),
            "kordex: Unknown option: --bogus\n" + std::string(kUsageHint) + "\n");
  EXPECT_EQ(run("a.kdx b.kdx"), 2);
  // Only the first 36 characters, up to the colon, are compared; what follows them is left open.
  EXPECT_EQ(dir.Read("stderr").substr(0, 36), "kordex: Only one file can be opened:");

  TabDocument song = RichSong();
  ASSERT_TRUE(SaveDocumentFile(song, dir.File("RICH.KDX")).saved);
  // The executable renders what it reads from the file, so the expected MIDI is rendered from a
  // loaded copy too and not from the song in memory. Anything saving changes is then the same on
  // both sides.
  TabDocument loaded;
  InitFreshDocument(loaded);
  ASSERT_EQ(LoadDocumentFile(loaded, dir.File("RICH.KDX")).status, OpenStatus::Opened);
  EXPECT_EQ(run("--export-midi '" + dir.File("RICH.KDX") + "' -"), 0);
  EXPECT_EQ(dir.Read("stdout"), [&] {
    const std::vector<uint8_t> midi = files::RenderMidi(loaded);
    return std::string(midi.begin(), midi.end());
  }());
  EXPECT_EQ(run("--export-text '" + dir.File("NONE.KDX") + "' '" + dir.File("OUT.TAB") + "'"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.File("OUT.TAB")));
}

}  // namespace
}  // namespace kordex_test
