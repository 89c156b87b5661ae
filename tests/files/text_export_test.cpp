// Text tablature: the head, the worked export of a small song, how single
// columns are drawn (frets, effects, repeat signs, text lines, labels) and
// how failures of the output come back.
#include "files/text_export.h"
#include "document/model/tab_document.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kordex_test {
using namespace ::files;
namespace {

// Checks the text export on three ways out: RenderTextTablature into a MemorySink for the drawing,
// ExportTextFile for files on disk, and ExportTextToSink with a FunctionSink in place of a
// printer. Documents are fresh ones filled by hand; where a test wants other bar lines, it clears
// ColumnFlags and then calls InitTrack, in that order. Drawing tests go through Export and
// BodyLines, which leaves the lines below the head, and failure tests compare the message handed
// back.
constexpr uint8_t Fret(int n) {
  return static_cast<uint8_t>(kFretBase + n);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::string Render(const TabDocument& doc, const TExportSettings& settings, bool to_printer,
                   std::string_view path = "/songs/SONG.TAB") {
  MemorySink sink;
  EXPECT_TRUE(RenderTextTablature(doc, settings, to_printer, path, sink));
  return sink.Text();
}

std::string Export(const TabDocument& doc) {
  return Render(doc, DefaultExportSettings(false), false);
}

// The output split at its line ends, without the four head lines.
std::vector<std::string> BodyLines(const std::string& out) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A line counts once its CR LF is found, so text behind the last line end, such as a form feed,
  // is dropped.
  for (size_t end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(out.substr(start, end - start));
  }
  // The min keeps the erase within range for output shorter than the head; an empty six-string
  // song has 10 lines, of which 6 stay.
  lines.erase(lines.begin(), lines.begin() + std::min<size_t>(4, lines.size()));
  return lines;
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps CR LF as written; a file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(TextExport, WorkedExampleIsWrittenByteForByte) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.ColumnFlags.fill(0);
  doc.InitTrack(1, 2, false);  // bar lines after every 8th column
  doc.CellAt(1, 1).Fret[0] = Fret(3);
  doc.CellAt(1, 2).Fret[0] = Fret(5);
  doc.CellAt(1, 4).Fret[1] = Fret(12);
  // With its effect this cell takes three characters, "h12", so column 4 is three wide on the
  // other five strings too.
  doc.CellAt(1, 4).Effect[1] = 'h';
  doc.CellAt(1, 6).Fret[2] = Fret(7);
  doc.CellAt(1, 6).Effect[2] = '~';
  doc.CellAt(1, 7).Fret[5] = kFretMuted;
  // The repeat count sits above the low four bits, which hold the kind: 2 * 16 gives the "2" on
  // the top line. This replaces the bar line that InitTrack put after column 8, so it has to come
  // later.
  doc.ColumnFlags[8] = 2 * 16 + cfRepeat;
  doc.CellAt(1, 9).Fret[4] = Fret(0);
  doc.CellAt(1, 9).Fret[3] = Fret(2);

  TempDir dir;
  const std::string path = dir.File("SONG.TAB");
  ASSERT_TRUE(ExportTextFile(doc, DefaultExportSettings(false), path).Ok());

  EXPECT_EQ(ReadFile(path), Lines({
                                "SONG.TAB",
                                "",
                                "[This was created with Kordex version 1.2]",
                                "",
                                "E :3-5--------- 2|--------|",
                                "B :----h12----- ||--------|",
                                "G :--------7~--*||--------|",
                                "D :------------*||2-------|",
                                "A :------------ ||0-------|",
                                "E :----------x- ||--------|",
                            }));
}

TEST(TextExport, HeadNamesTitleOrFileAndPrintingWithoutTitleStartsEmpty) {
  struct Case {
    const char* name;
    std::string title;
    bool to_printer;
    std::string head;
  };
  // Starts with the end of the title line. When printing without a title this is the first thing
  // written, so the head then has 3 lines instead of 4.
  const std::string credit = "\r\n[This was created with Kordex version 1.2]\r\n\r\n";
  const std::vector<Case> cases = {
      {"export, no title", "", false, "SONG.TAB\r\n" + credit},
      {"print, no title", "", true, credit},
      {"export with title", "Blue Train", false, "Blue Train\r\n" + credit},
      {"print with title", "Blue Train", true, "Blue Train\r\n" + credit},
  };
  for (const Case& c : cases) {
    TabDocument doc;
    InitFreshDocument(doc);
    doc.Title = c.title;
    const std::string out = Render(doc, DefaultExportSettings(c.to_printer), c.to_printer);
    EXPECT_EQ(out.substr(0, c.head.size()), c.head) << c.name;
  }
}

TEST(TextExport, DefaultsDifferOnlyInPageBreaks) {
  const TExportSettings exporting = DefaultExportSettings(false);
  const TExportSettings printing = DefaultExportSettings(true);
  EXPECT_EQ(exporting.LineWidth, 78);
  EXPECT_EQ(exporting.PageLength, 60);
  EXPECT_EQ(exporting.TrackChoice, 0);
  EXPECT_EQ(exporting.Options, eoBreakAtBar);
  EXPECT_EQ(printing.Options, eoBreakAtBar | eoPageBreaks);
}

// One six-string track with a bar line after every 4th column; the cells are
// placed on string 1 unless the case says otherwise.
struct Put {
  int column;
  int string;
  // The stored value, not the fret number: Fret(n), one of the kFret constants, or a raw value to
  // see what becomes of an invalid one.
  uint8_t fret;
  char effect = 0;
};

TEST(TextExport, ColumnsAreDrawnWithTheirSpacingAndEffects) {
  struct Case {
    const char* name;
    std::vector<Put> puts;
    std::string string1;
  };
  // A spacer dash goes between frets in neighbouring columns: 3 and 5 in columns 1 and 2 give 3,
  // spacer, 5, two empty columns and the bar, "3-5--|". A back effect or a bar line takes the
  // spacer's place. A column is as wide as its widest string, which is why h3 on string 2 gives
  // string 1 five dashes for four columns.
  const std::vector<Case> cases = {
      {"empty bar", {}, "----|"},
      {"adjacent frets get one dash between", {{1, 1, Fret(3)}, {2, 1, Fret(5)}}, "3-5--|"},
      {"one empty column between frets looks alike", {{1, 1, Fret(3)}, {3, 1, Fret(5)}}, "3-5-|"},
      {"two empty columns give two dashes", {{1, 1, Fret(3)}, {4, 1, Fret(5)}}, "3--5|"},
      {"spacer before a two-digit fret", {{1, 1, Fret(3)}, {2, 1, Fret(10)}}, "3-10--|"},
      {"fret 24", {{1, 1, Fret(24)}}, "24---|"},
      {"fret 31 from a file", {{1, 1, Fret(31)}}, "31---|"},
      {"front effect before a two-digit fret", {{1, 1, Fret(12), 'h'}}, "h12---|"},
      {"slide up", {{1, 1, Fret(5), '/'}}, "/5---|"},
      {"soft", {{1, 1, Fret(5), '('}}, "(5)---|"},
      {"harmonic", {{1, 1, Fret(7), '<'}}, "<7>---|"},
      {"tremolo", {{1, 1, Fret(9), '{'}}, "{9}---|"},
      {"bend up", {{1, 1, Fret(7), '^'}}, "7^---|"},
      {"vibrato", {{1, 1, Fret(7), '~'}}, "7~---|"},
      {"v from a file is drawn behind", {{1, 1, Fret(7), 'v'}}, "7v---|"},
      {"a back effect takes the spacer's place", {{1, 1, Fret(7), '~'}, {2, 1, Fret(5)}}, "7~5--|"},
      {"a bar line takes the spacer's place", {{4, 1, Fret(3)}, {5, 1, Fret(5)}}, "---3|5---|"},
      {"muted string", {{1, 1, kFretMuted}}, "x---|"},
      {"stop string", {{1, 1, kFretStop}}, "*---|"},
      {"muted string sets no spacer", {{1, 1, kFretMuted}, {2, 1, Fret(3)}}, "x3--|"},
      {"invalid fret value draws nothing", {{1, 1, 19}}, "----|"},
      {"effect without a note", {{1, 1, 0, 'h'}}, "h----|"},
      {"back effect without a note", {{1, 1, 0, '~'}}, "-~---|"},
      {"effect on another string widens the column", {{1, 2, Fret(3), 'h'}}, "-----|"},
      {"two-digit fret on another string widens the column", {{1, 2, Fret(15)}}, "-----|"},
  };
  for (const Case& c : cases) {
    TabDocument doc;
    InitFreshDocument(doc);
    doc.ColumnFlags.fill(0);
    doc.InitTrack(1, 1, false);
    for (const Put& put : c.puts) {
      doc.CellAt(1, put.column).Fret[put.string - 1] = put.fret;
      doc.CellAt(1, put.column).Effect[put.string - 1] = static_cast<uint8_t>(put.effect);
    }
    const std::vector<std::string> body = BodyLines(Export(doc));
    // ASSERT leaves the whole test, not just this case, but body[0] must exist before it is read.
    ASSERT_EQ(body.size(), 6u) << c.name;
    EXPECT_EQ(body[0], "E :" + c.string1) << c.name;
  }
}

TEST(TextExport, TextLinesKeepTheirTrailingSpaces) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.ColumnFlags.fill(0);
  doc.InitTrack(1, 1, false);
  doc.BlankTop[1] = true;
  doc.BlankBottom[1] = true;
  doc.CellAt(1, 2).TopLineChar = 'C';
  doc.CellAt(1, 4).BottomLineChar = 'G';
  doc.CellAt(1, 2).Fret[0] = Fret(1);

  const std::vector<std::string> body = BodyLines(Export(doc));
  ASSERT_EQ(body.size(), 8u);
  // 3 characters for the missing label, one for each of 4 columns and one for the bar line make 8;
  // the C of column 2 is the fifth.
  EXPECT_EQ(body[0], "    C   ");
  EXPECT_EQ(body[1], "E :-1--|");
  EXPECT_EQ(body[7], "      G ");
}

TEST(TextExport, LabelsNameTheOpenStringsOfTheTrack) {
  TabDocument doc;
  InitFreshDocument(doc);
  // Five strings leave out string 1, so the first label is that of string 2, raised from B by 3
  // semitones to D.
  doc.Strings[1] = 5;
  doc.Tuning[1][6] = -2;   // drop D
  doc.Tuning[1][5] = -50;  // below note 0: the name still comes out of the octave
  doc.Tuning[1][2] = 3;

  const std::vector<std::string> body = BodyLines(Export(doc));
  ASSERT_EQ(body.size(), 5u);
  const std::string bar = "----------------|";
  EXPECT_EQ(body[0], "D :" + bar);
  EXPECT_EQ(body[1], "G :" + bar);
  EXPECT_EQ(body[2], "D :" + bar);
  EXPECT_EQ(body[3], "G :" + bar);
  EXPECT_EQ(body[4], "D :" + bar);
}

TEST(TextExport, RepeatSignsOfAFourStringTrackUseItsSecondAndThirdStrings) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.Strings[1] = 4;
  doc.ColumnFlags[1] = cfRepeatStart;
  doc.ColumnFlags[4] = 3 * 16 + cfRepeat;
  // A count of two digits takes the places of both bar lines on the top line, " 12", where a count
  // of 3 is drawn " 3|".
  doc.ColumnFlags[8] = 12 * 16 + cfRepeat;
  doc.CellAt(1, 16).Fret[5] = Fret(0);

  const std::vector<std::string> body = BodyLines(Export(doc));
  EXPECT_EQ(body, (std::vector<std::string>{
                      "G :| ---- 3|---- 12--------|",
                      "D :|*----*||----*||--------|",
                      "A :|*----*||----*||--------|",
                      "E :| ---- ||---- ||-------0|",
                  }));
}

TEST(TextExport, RepeatStartAsLastColumnAlsoGetsTheClosingBar) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.ColumnFlags.fill(0);
  // With no note and no bar line set, this flag alone carries the song to column 3, and the
  // closing bar comes from the end of the song.
  doc.ColumnFlags[3] = cfRepeatStart;

  const std::vector<std::string> body = BodyLines(Export(doc));
  ASSERT_EQ(body.size(), 6u);
  EXPECT_EQ(body[0], "E :--| -|");
  EXPECT_EQ(body[2], "G :--|*-|");
  EXPECT_EQ(body[3], "D :--|*-|");
}

TEST(TextExport, TrackEffectsAreNotWritten) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.CellAt(1, 1).TrackEffect = 'T';
  doc.CellAt(1, 1).TrackEffectValue = 90;
  doc.CellAt(1, 2).TrackEffect = 'I';
  doc.CellAt(1, 2).TrackEffectValue = 0x80 | 33;

  // None of these cells holds a fret or a string effect, so the song must look like an empty one,
  // with no line added to the 6.
  const std::vector<std::string> body = BodyLines(Export(doc));
  ASSERT_EQ(body.size(), 6u);
  EXPECT_EQ(body[0], "E :----------------|");
}

TEST(TextExport, SinkFailureIsReportedAndTheSinkFinished) {
  TabDocument doc;
  InitFreshDocument(doc);
  int writes = 0;
  bool finished = false;
  // The first write is accepted and the second refused, so the failure comes in the middle of the
  // text. Finishing succeeds, so the error reported below can come from the refused write alone.
  FunctionSink refusing([&](std::string_view) { return ++writes < 2; },
                        [&] { return finished = true; });

  const ExportResult result =
      ExportTextToSink(doc, DefaultExportSettings(true), true, "", refusing, "PRN");

  EXPECT_EQ(result.message, platform::UserMessage::Error("Error creating file: PRN"));
  EXPECT_EQ(writes, 2) << "rendering stops at the first refused write";
  EXPECT_TRUE(finished);
}

TEST(TextExport, PrinterSinkReceivesTheWholeText) {
  TabDocument doc;
  InitFreshDocument(doc);
  std::string printed;
  FunctionSink printer([&](std::string_view bytes) {
    printed += bytes;
    return true;
  });

  ASSERT_TRUE(ExportTextToSink(doc, DefaultExportSettings(true), true, "", printer, "PRN").Ok());
  EXPECT_EQ(printed, Render(doc, DefaultExportSettings(true), true, ""));
  // The print defaults have page breaks on, and the last page is ended with a form feed too.
  EXPECT_EQ(printed.back(), '\f');
}

TEST(TextExport, FileThatCannotBeCreatedIsReported) {
  TabDocument doc;
  InitFreshDocument(doc);
  TempDir dir;
  // The directory "missing" is not created, so the open fails; the system's reason follows the
  // file name after a CR.
  const std::string path = dir.File("missing/SONG.TAB");
  EXPECT_EQ(ExportTextFile(doc, DefaultExportSettings(false), path).message.text,
            "Error creating file: " + path + "\rNo such file or directory");
}

TEST(TextExport, WriteErrorAfterCreationIsReportedLikeCreation) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TabDocument doc;
  InitFreshDocument(doc);
  EXPECT_EQ(ExportTextFile(doc, DefaultExportSettings(false), "/dev/full").message.text,
            "Error creating file: /dev/full\rNot a regular file");
}

TEST(TextExport, AnExportOnAFullDiskLeavesTheOldFileWhole) {
  TabDocument doc;
  InitFreshDocument(doc);
  TempDir dir;
  const std::string path = dir.File("SONG.TAB");
  const std::string old_text(50, 'o');
  // The temporary stream is closed at the end of this statement, so the 50 bytes are in the file
  // before the fork.
  std::ofstream(path) << old_text;
  // A file-size limit stands in for the full disk; the child ignores SIGXFSZ
  // as the editor does, so the write fails with EFBIG.
  const pid_t child = fork();
  // Checks made in the child would not reach the parent's test result, so it answers by exit code.
  // _exit also skips the destructors and exit handlers of the copied process.
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // 100 bytes lie between the 50 of the old file and the 190 of the export: 58 for the head and
    // 6 lines of 22.
    limit.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limit);
    const ExportResult result = ExportTextFile(doc, DefaultExportSettings(false), path);
    _exit(result.message.text == "Error creating file: " + path + "\rFile too large" ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(path), old_text);
  // One entry means that no half-written file is left beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(TextExport, AFifoIsRefusedAtOnce) {
  TabDocument doc;
  InitFreshDocument(doc);
  TempDir dir;
  const std::string path = dir.File("PIPE.TAB");
  // Opening a FIFO for writing normally waits for a reader, and there is none here, so an export
  // that simply opened it would hang the test.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(ExportTextFile(doc, DefaultExportSettings(false), path).message.text,
            "Error creating file: " + path + "\rNot a regular file");
}

}  // namespace
}  // namespace kordex_test
