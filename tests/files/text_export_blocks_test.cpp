// Text tablature: how the song is cut into blocks (line width, bar ends,
// staff breaks, the last column), what stands between blocks when several
// tracks are written, and where page breaks fall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/model/tab_document.h"
#include "files/text_export.h"

namespace kordex_test {
using namespace ::files;
namespace {

// Renders small documents to text in memory and checks the output, as a rule against a complete
// expected string. Each test prepares a fresh document, sets the flags and cells it needs and
// passes it through Render, which collects the text from a MemorySink. The expected side is kHead
// plus string lines that Block and Join put together and Lines closes with CR LF.
constexpr uint8_t Fret(int n) {
  return static_cast<uint8_t>(kFretBase + n);
}

// SONG.TAB is the last part of the path Render passes; the two have to change together.
const std::string kHead = "SONG.TAB\r\n\r\n[This was created with Kordex version 1.2]\r\n\r\n";

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Six string lines of one block, "E :" + content for every string; string 6
// may differ (its own content).
std::vector<std::string> Block(const std::string& content, const std::string& string6 = "") {
  const char* labels[6] = {"E :", "B :", "G :", "D :", "A :", "E :"};
  std::vector<std::string> lines;
  for (int i = 0; i < 6; ++i) {
    lines.push_back(labels[i] + (i == 5 && !string6.empty() ? string6 : content));
  }
  return lines;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

std::string Render(const TabDocument& doc, const TExportSettings& settings) {
  MemorySink sink;
  // EXPECT, since ASSERT cannot be used in a function that returns a value; after a failure the
  // text written so far is still returned.
  EXPECT_TRUE(RenderTextTablature(doc, settings, false, "/songs/SONG.TAB", sink));
  return sink.Text();
}

TExportSettings Settings(int32_t line_width, uint16_t options) {
  TExportSettings settings = DefaultExportSettings(false);
  settings.LineWidth = line_width;
  settings.Options = options;
  return settings;
}

TEST(TextExportBlocks, EmptyDocumentIsOneBarPerString) {
  TabDocument doc;
  InitFreshDocument(doc);
  EXPECT_EQ(Render(doc, DefaultExportSettings(false)), kHead + Lines(Block("----------------|")));
}

TEST(TextExportBlocks, TwoDigitFretWidensTheColumnOnEveryTrack) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  // The two digits make column 1 two characters wide in track 2 as well, so 16 columns take 17
  // characters there.
  doc.CellAt(1, 1).Fret[0] = Fret(12);

  std::vector<std::string> track1 = Block("-----------------|");
  track1[0] = "E :12---------------|";
  EXPECT_EQ(Render(doc, DefaultExportSettings(false)),
            kHead + Lines(Join({track1, {""}, Block("-----------------|"), {""}})));
}

TEST(TextExportBlocks, StaffBreakEndsTheLineWhetherOrNotBreakingAtBars) {
  // uint16_t{0} gives both list elements one type; with a plain 0 the loop could not deduce it.
  for (uint16_t options : {uint16_t{0}, eoBreakAtBar}) {
    TabDocument doc;
    InitFreshDocument(doc);
    doc.ColumnFlags[4] = cfStaffBreak;
    doc.CellAt(1, 16).Fret[5] = Fret(0);
    EXPECT_EQ(Render(doc, Settings(78, options)),
              kHead + Lines(Join({Block("----|"), {""}, Block("------------|", "-----------0|")})))
        << "options " << options;
  }
}

TEST(TextExportBlocks, SeveralTracksAreSeparatedByALineOfEqualSigns) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  doc.ColumnFlags[4] = cfStaffBreak;
  // Track 1 stays empty, so the note shows in the last of the four staffs: both tracks for columns
  // 1 to 4, then both for 5 to 16.
  doc.CellAt(2, 16).Fret[5] = Fret(0);
  const std::vector<std::string> first = Block("----|");
  const std::vector<std::string> second = Block("------------|");
  const std::vector<std::string> second_with_note = Block("------------|", "-----------0|");

  EXPECT_EQ(Render(doc, DefaultExportSettings(false)),
            kHead + Lines(Join({first,
                                {""},
                                first,
                                {""},
                                {std::string(77, '='), ""},
                                second,
                                {""},
                                second_with_note,
                                {""}})));
}

// Line width 30 fills a block before the column that would start at
// position 22; bar lines after every 4th column, a note at column 24.
TEST(TextExportBlocks, FullBlockIsCutAfterItsLastBarEndOnlyWhenBreakingAtBars) {
  struct Case {
    const char* name;
    uint16_t options;
    std::vector<std::string> body;
  };
  // Four columns and a bar line take 5 positions, so column 17 stands at 21 and column 18 would
  // start at 22. Breaking at bars goes back to the bar end after column 16 and draws column 17
  // again in the next block; otherwise the second block begins with column 18.
  const std::vector<Case> cases = {
      {"break at bar: columns after the bar end are rendered again", eoBreakAtBar,
       Join({Block("----|----|----|----|"), {""}, Block("----|----|", "----|---0|")})},
      {"no break at bar: the block is written up to its width", 0,
       Join({Block("----|----|----|----|-"), {""}, Block("---|----|", "---|---0|")})},
  };
  for (const Case& c : cases) {
    TabDocument doc;
    InitFreshDocument(doc);
    // The flags have to be cleared first, because InitTrack sets the new bar lines; the other way
    // round would wipe them.
    doc.ColumnFlags.fill(0);
    doc.InitTrack(1, 1, false);
    doc.CellAt(1, 24).Fret[5] = Fret(0);
    EXPECT_EQ(Render(doc, Settings(30, c.options)), kHead + Lines(c.body)) << c.name;
  }
}

TEST(TextExportBlocks, RepeatStartAtTheHeadOfABarGoesWholeToTheNextBlock) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.ColumnFlags.fill(0);
  doc.InitTrack(1, 1, false);
  // The sign stands before its column, so it belongs to the bar of columns 17 to 20 and must not
  // be left at the end of the first block.
  doc.ColumnFlags[17] = cfRepeatStart;
  doc.CellAt(1, 24).Fret[5] = Fret(0);

  std::vector<std::string> second = Block("| ----|----|", "| ----|---0|");
  second[2] = "G :|*----|----|";
  second[3] = "D :|*----|----|";
  EXPECT_EQ(Render(doc, Settings(30, eoBreakAtBar)),
            kHead + Lines(Join({Block("----|----|----|----|"), {""}, second})));
}

TEST(TextExportBlocks, LastColumnAfterAFullBlockStartsANewBlockWithTheClosingBar) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.ColumnFlags.fill(0);
  // Without bar lines there is no bar end to go back to, so 21 columns fill the first block and
  // column 22 is left over.
  doc.CellAt(1, 22).Fret[5] = Fret(0);

  EXPECT_EQ(Render(doc, Settings(30, eoBreakAtBar)),
            kHead + Lines(Join({Block(std::string(21, '-')), {""}, Block("-|", "0|")})));
}

TEST(TextExportBlocks, CurrentTrackOnlyStillRunsToTheEndOfTheLongestTrack) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  // Column 40 lies in the third bar of 16, columns 33 to 48, so the empty track 1 is drawn for 48
  // columns.
  doc.CellAt(2, 40).Fret[5] = Fret(0);
  doc.CurTrack = 1;
  TExportSettings settings = DefaultExportSettings(false);
  settings.TrackChoice = 1;

  const std::string bar(16, '-');
  EXPECT_EQ(Render(doc, settings), kHead + Lines(Block(bar + "|" + bar + "|" + bar + "|")));
}

TEST(TextExportBlocks, CurrentTrackOnlyWritesThatTrack) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  // A four-string track uses the cells of strings 3 to 6, so Fret[2] is its top line.
  doc.Strings[2] = 4;
  doc.CellAt(2, 1).Fret[2] = Fret(7);
  doc.CurTrack = 2;
  TExportSettings settings = DefaultExportSettings(false);
  // 1 means the current track, not track number 1: here it writes track 2.
  settings.TrackChoice = 1;

  EXPECT_EQ(Render(doc, settings), kHead + Lines({"G :7---------------|", "D :----------------|",
                                                  "A :----------------|", "E :----------------|"}));
}

// One block per column: a staff break after each of the first 20 columns.
TEST(TextExportBlocks, PageBreaksFollowTheLastBlockThatFitsAndEndTheOutput) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.ColumnFlags.fill(0);
  for (int c = 1; c <= 20; ++c) doc.ColumnFlags[c] = cfStaffBreak;
  doc.CellAt(1, 20).Fret[5] = Fret(0);
  TExportSettings settings = Settings(78, eoBreakAtBar | eoPageBreaks);
  settings.PageLength = 50;

  const std::string block = Lines(Block("-|"));
  const std::string last = Lines(Block("-|", "0|"));
  std::string expected = kHead;
  for (int b = 1; b <= 20; ++b) {
    expected += b == 20 ? last : block + "\r\n";
    // With 50 lines to a page, the 4 head lines and 6 blocks of 7 lines make 46, and the 6 string
    // lines of another block would reach 52. Later pages hold 7 blocks, 49 lines, which gives the
    // breaks after blocks 13 and 20.
    if (b == 6 || b == 13 || b == 20) expected += '\f';
  }
  EXPECT_EQ(Render(doc, settings), expected);
}

TEST(TextExportBlocks, WithoutPageBreaksThereIsNoFormFeed) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.ColumnFlags.fill(0);
  for (int c = 1; c <= 20; ++c) doc.ColumnFlags[c] = cfStaffBreak;
  doc.CellAt(1, 20).Fret[5] = Fret(0);

  EXPECT_EQ(Render(doc, Settings(78, eoBreakAtBar)).find('\f'), std::string::npos);
}

TEST(TextExportBlocks, LineWidthOutsideTheDialogRangeIsTakenAsTheNearestLimit) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.ColumnFlags.fill(0);
  doc.CellAt(1, 22).Fret[5] = Fret(0);

  EXPECT_EQ(Render(doc, Settings(5, 0)), Render(doc, Settings(30, 0)));
  // 22 columns fit one line at either width, so a note at column 400 is needed to make the upper
  // limit show.
  doc.CellAt(1, 400).Fret[5] = Fret(0);
  EXPECT_EQ(Render(doc, Settings(100000, 0)), Render(doc, Settings(160, 0)));
}

}  // namespace
}  // namespace kordex_test
