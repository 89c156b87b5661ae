// Tabs as guitarists write them, not by Kordex: each is imported with every
// note in order on its string and the bar lines where the text has them. The
// expected table gives, per string line from the top, the notes (effect code
// in front of the fret) and the bar ends: "|" bar line, "!" staff break,
// "R<n>" repeat sign with count n, "[" a repeat start before the next note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/text_import.h"

namespace files {
namespace {

// Feeds tab texts to ImportTextTab from memory and checks the song, the notices and the message
// that come back. Import wraps a string as bytes, and StringTable turns track 1 of the imported
// song back into one short line per string, so that expected results can be read beside the tab.
// Corpus supplies the tabs for the main test; the later tests cover the title and chord line,
// other characters for the same tab, texts that must be refused, what is cut at the limits, and
// cancelling.
TextImportResult Import(const std::string& text, std::string_view name = "tab.txt") {
  return ImportTextTab({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, name);
}

// Each string of track 1, top line first, as notes and bar ends.
std::vector<std::string> StringTable(const LoadedSong& song) {
  const LoadedTrack& track = song.tracks[1];
  std::vector<std::string> table;
  // Walks back from the last possible column to the last one with a flag, fret or effect, so the
  // empty rest of the track is not looked through for each string; in an empty song it stops at
  // column 1.
  int last = ColumnLimit;
  while (last > 1 && song.column_flags[last] == 0) {
    const TTabCell& cell = track.cells[static_cast<size_t>(last - 1)];
    bool used = false;
    for (int s = 0; s < 6; ++s) used = used || cell.Fret[s] != 0 || cell.Effect[s] != 0;
    if (used) break;
    --last;
  }
  // A track with fewer strings uses the lower ones: 4 strings run from s = 3 to 6, and s - 1 is
  // the index into the cell.
  for (int s = 7 - track.strings; s <= 6; ++s) {
    std::string line;
    auto add = [&line](const std::string& item) { line += (line.empty() ? "" : " ") + item; };
    for (int c = 1; c <= last; ++c) {
      const uint8_t flag = song.column_flags[c];
      // A repeat start stands before its column and the other flags after theirs, so this check
      // comes ahead of the note and the others behind it.
      if (FlagKind(flag) == cfRepeatStart) add("[");
      const TTabCell& cell = track.cells[static_cast<size_t>(c - 1)];
      std::string note;
      if (cell.Effect[s - 1] != 0) note += static_cast<char>(cell.Effect[s - 1]);
      const uint8_t fret = cell.Fret[s - 1];
      if (fret == kFretMuted) note += "x";
      if (fret == kFretStop) note += "*";
      if (IsFretValue(fret)) note += std::to_string(fret - kFretBase);
      if (!note.empty()) add(note);
      if (FlagKind(flag) == cfBarLine) add("|");
      if (FlagKind(flag) == cfStaffBreak) add("!");
      if (FlagKind(flag) == cfRepeat) add("R" + std::to_string(flag >> 4));
    }
    table.push_back(line);
  }
  return table;
}

struct Case {
  const char* name;
  std::string text;
  std::vector<std::string> table;
  int strings = 6;
  // Semitones from the guitar's standard tuning for strings 1 to 6, with index 0 unused: -12 on
  // strings 3 to 6 puts the bass's G, D, A and E an octave down. All zeros leaves the tuning of
  // the case unchecked.
  std::array<int8_t, 7> tuning{};
  bool top_text = false;  // the track shows the text line above its strings
};

// The chord name test picks entry 9 by its index, so a tab added before it means changing that
// index.
std::vector<Case> Corpus() {
  // The number after R is one less than the one in the tab: x3 is played three times, so repeated
  // twice, R2. A repeat end without a number is R1, and x1 leaves a plain bar line. 25 is read
  // digit by digit, as 2 and 5, while 15 is one fret. In the last case the four-string staff goes
  // to the lower four of five strings, so the top line starts with the staff break.
  return {
      {"six strings with names",
       "e|-----0-----3--|\n"
       "B|---1---1------|\n"
       "G|-2-------2----|\n"
       "D|--------------|\n"
       "A|-3------------|\n"
       "E|--------------|\n",
       {"0 3 |", "1 1 |", "2 2 |", "|", "3 |", "|"}},
      {"six strings without names, indented",
       "   |-----------------|\n"
       "   |-----------------|\n"
       "   |-----5-----------|\n"
       "   |---5---5---------|\n"
       "   |-3-------3-------|\n"
       "   |-----------------|\n",
       {"|", "|", "5 |", "5 5 |", "3 3 |", "|"}},
      {"dropped D",
       "E|-----------|\n"
       "B|-----------|\n"
       "G|-----------|\n"
       "D|-----------|\n"
       "A|-----------|\n"
       "D|-0-0-3-0-5-|\n",
       {"|", "|", "|", "|", "|", "0 0 3 0 5 |"},
       6,
       {0, 0, 0, 0, 0, 0, -2}},
      {"bass, four strings",
       "G|-------------|\n"
       "D|---------2---|\n"
       "A|-----3-5-----|\n"
       "E|-0-3---------|\n",
       {"|", "2 |", "3 5 |", "0 3 |"},
       4,
       {0, 0, 0, -12, -12, -12, -12}},
      {"banjo, five strings",
       "d|-----0-------|\n"
       "B|---1---1-----|\n"
       "G|-0-------0---|\n"
       "D|-------------|\n"
       "g|-0---0---0---|\n",
       {"0 |", "1 1 |", "0 0 |", "|", "0 0 0 |"},
       5,
       {0, 0, 3, 4, 5, 5, 27}},
      {"two-digit frets, and a larger number is two frets",
       "e|--12--15--10--|\n"
       "B|--------------|\n"
       "G|---------25---|\n"
       "D|--------------|\n"
       "A|--------------|\n"
       "E|--------------|\n",
       {"12 15 10 |", "|", "2 5 |", "|", "|", "|"}},
      {"hammer-ons and pull-offs",
       "e|--5h7p5---------|\n"
       "B|--------8h10p8--|\n"
       "G|----------------|\n"
       "D|----------------|\n"
       "A|----------------|\n"
       "E|----------------|\n",
       {"5 h7 p5 |", "8 h10 p8 |", "|", "|", "|", "|"}},
      {"slides, bends, release, vibrato",
       "e|--5/7--7\\5--7b9--9r7--7~--7^--|\n"
       "B|------------------------------|\n"
       "G|------------------------------|\n"
       "D|------------------------------|\n"
       "A|------------------------------|\n"
       "E|------------------------------|\n",
       {"5 /7 7 \\5 7 b9 9 r7 ~7 ^7 |", "|", "|", "|", "|", "|"}},
      {"muted strings",
       "e|-----------|\n"
       "B|-----------|\n"
       "G|-x-x-2-----|\n"
       "D|-x-x-2-----|\n"
       "A|-x-x-0-----|\n"
       "E|-----------|\n",
       {"|", "|", "x x 2 |", "x x 2 |", "x x 0 |", "|"}},
      {"several systems with chord names between them",
       "Song of the road\n"
       "\n"
       "  Am      G\n"
       "e|-0------3------|\n"
       "B|-1------0------|\n"
       "G|-2------0------|\n"
       "D|-2------0------|\n"
       "A|-0------2------|\n"
       "E|--------3------|\n"
       "\n"
       "  F       C\n"
       "e|-1------0------|\n"
       "B|-1------1------|\n"
       "G|-2------0------|\n"
       "D|-3------2------|\n"
       "A|--------3------|\n"
       "E|-1-------------|\n",
       {"0 3 ! 1 0 |", "1 0 ! 1 1 |", "2 0 ! 2 0 |", "2 0 ! 3 2 |", "0 2 ! 3 |", "3 ! 1 |"},
       6,
       {},
       true},
      {"repeats with signs and xN",
       "e||:--5--:||--7--| x3\n"
       "B||:-----:||-----|\n"
       "G||:-----:||-----|\n"
       "D||:-----:||-----|\n"
       "A||:-----:||-----|\n"
       "E||:-----:||-----|\n",
       {"[ 5 R1 7 R2", "[ R1 R2", "[ R1 R2", "[ R1 R2", "[ R1 R2", "[ R1 R2"}},
      {"words after the last bar",
       "e|--5-----|  let ring\n"
       "B|--------|  (all strings)\n"
       "G|--------|\n"
       "D|--------|\n"
       "A|--------|\n"
       "E|--------|\n",
       {"5 |", "|", "|", "|", "|", "|"}},
      {"xN on the line above, over the bar",
       "             x4\n"
       "e|--5--|--7--|\n"
       "B|-----|-----|\n"
       "G|-----|-----|\n"
       "D|-----|-----|\n"
       "A|-----|-----|\n"
       "E|-----|-----|\n",
       {"5 | 7 R3", "| R3", "| R3", "| R3", "| R3", "| R3"}},
      {"x1 is a plain bar line",
       "e|--5--|x1\n"
       "B|-----|\n"
       "G|-----|\n"
       "D|-----|\n"
       "A|-----|\n"
       "E|-----|\n",
       {"5 |", "|", "|", "|", "|", "|"}},
      {"a muted string and a fret right after a repeat start or a bar are notes",
       "e||:x3--|-x3--|--5--| x3--|\n"
       "B||:----|-----|-----|--0--|\n"
       "G||:----|-----|-----|-----|\n"
       "D||:----|-----|-----|-----|\n"
       "A||:----|-----|-----|-----|\n"
       "E||:----|-----|-----|-----|\n",
       {"[ x 3 | x 3 | 5 | x 3 |", "[ | | | 0 |", "[ | | | |", "[ | | | |", "[ | | | |",
        "[ | | | |"}},
      {"xN right after a repeat end counts",
       "e||:--5--:|x3 --7--:| x4\n"
       "B||:-----:|--------:|\n"
       "G||:-----:|--------:|\n"
       "D||:-----:|--------:|\n"
       "A||:-----:|--------:|\n"
       "E||:-----:|--------:|\n",
       {"[ 5 R2 7 R3", "[ R2 R3", "[ R2 R3", "[ R2 R3", "[ R2 R3", "[ R2 R3"}},
      {"a five-string staff after a four-string one",
       "G|--1--|\nD|--2--|\nA|--3--|\nE|--4--|\n"
       "\n"
       "G|--5--|\nD|--6--|\nA|--7--|\nE|--8--|\nB|--9--|\n",
       {"! 5 |", "1 ! 6 |", "2 ! 7 |", "3 ! 8 |", "4 ! 9 |"},
       5,
       {0, 0, -16, -17, -17, -17, -17}},
  };
}

TEST(TextImportCorpus, ForeignTabsComeInNoteByNote) {
  for (const Case& c : Corpus()) {
    const TextImportResult result = Import(c.text);
    ASSERT_TRUE(result.imported) << c.name << ": " << result.message.text;
    EXPECT_TRUE(result.notices.empty()) << c.name << ": " << result.message.text;
    // StringTable shows track 1 alone, so a staff that landed in a second track would be noticed
    // here.
    EXPECT_EQ(result.song.track_count, 1) << c.name;
    EXPECT_EQ(result.song.tracks[1].strings, c.strings) << c.name;
    EXPECT_EQ(result.song.tracks[1].blank_top, c.top_text) << c.name;
    EXPECT_EQ(StringTable(result.song), c.table) << c.name;
    if (c.tuning != std::array<int8_t, 7>{}) {
      EXPECT_EQ(result.song.tracks[1].tuning, c.tuning) << c.name;
    }
  }
}

TEST(TextImportCorpus, ChordNamesBecomeTheTopLineAndTheFirstLineTheTitle) {
  const TextImportResult result = Import(Corpus()[9].text);
  ASSERT_TRUE(result.imported);
  EXPECT_EQ(result.song.title, "Song of the road");
  const LoadedTrack& track = result.song.tracks[1];
  EXPECT_TRUE(track.blank_top);
  EXPECT_FALSE(track.blank_bottom);
  // "Am" over the first two columns, "G" over the column of the second chord.
  std::string top;
  // Counted from 0, the two notes stand at positions 3 and 10 of the tab line; less the string
  // name and the bar sign, that gives cells 1 and 8. The G at position 10 of the line above must
  // land in cell 8 with its note.
  for (int c = 0; c < 40; ++c) {
    const uint8_t ch = track.cells[static_cast<size_t>(c)].TopLineChar;
    top += ch == 0 ? '.' : static_cast<char>(ch);
  }
  EXPECT_EQ(top.substr(0, 10), "Am......G.");
  EXPECT_EQ(track.cells[1].Fret[0], kFretBase + 0);
  EXPECT_EQ(track.cells[8].Fret[0], kFretBase + 3);
}

TEST(TextImportCorpus, RepeatOfMoreThanSixteenTimesIsCutWithANotice) {
  const std::string text = "e|--5--| x20\nB|-----|\nG|-----|\nD|-----|\nA|-----|\nE|-----|\n";
  const TextImportResult result = Import(text);
  ASSERT_TRUE(result.imported);
  // x20 would need a count of 19, but the four bits of the flag hold at most 15, which is 16 times
  // through.
  EXPECT_EQ(StringTable(result.song)[0], "5 R15");
  EXPECT_EQ(result.notices, std::vector<std::string>{kImportRepeatsCutNotice});
  EXPECT_EQ(result.message, platform::UserMessage::Warning(kImportRepeatsCutNotice));
}

// The same staff with other line ends, dashes and tab characters.
TEST(TextImportCorpus, LineEndsDashesAndTabsReadAlike) {
  const std::string plain =
      "\te|--5--7--|\n\tB|--------|\n\tG|--------|\n\tD|--------|\n\tA|--------|\n\tE|--------|\n";
  auto replace = [](std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text; otherwise a "\n" replaced by "\r\n" would be
    // found again without end.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
  // A dash of three UTF-8 bytes must still count as one column, or the frets would move. For
  // Windows-1252 the pairs are replaced first, so that both dash bytes occur in the text. The tab
  // character stands at the head of the lines, where it is worth its full eight spaces.
  const std::vector<std::pair<std::string, std::string>> variants = {
      {"CR LF", replace(plain, "\n", "\r\n")},
      {"CR", replace(plain, "\n", "\r")},
      {"UTF-8 em dashes", replace(plain, "-", "\xE2\x80\x94")},
      {"UTF-8 en dashes", replace(plain, "-", "\xE2\x80\x93")},
      {"Windows-1252 dashes", replace(replace(plain, "--", "\x96\x97"), "-", "\x97")},
      {"equal signs as fillers", replace(plain, "-", "=")},
      {"eight spaces for the tab character", replace(plain, "\t", "        ")},
  };
  const TextImportResult expected = Import(plain);
  ASSERT_TRUE(expected.imported);
  EXPECT_EQ(StringTable(expected.song)[0], "5 7 |");
  for (const auto& [name, text] : variants) {
    const TextImportResult result = Import(text);
    ASSERT_TRUE(result.imported) << name;
    // Compares the songs themselves, because the tables leave out the empty columns between notes
    // and would not show a shift.
    EXPECT_EQ(result.song, expected.song) << name;
  }
}

TEST(TextImportCorpus, TextThatIsNotATabIsRefused) {
  std::string binary;
  // The fixed seed gives the same 4096 bytes in each run, so a failure can be repeated. The top
  // byte is taken because the low bits of such a generator repeat after a short period.
  uint32_t seed = 12345;
  for (int i = 0; i < 4096; ++i) {
    seed = seed * 1103515245 + 12345;
    binary += static_cast<char>(seed >> 24);
  }
  // The README has bar signs and dashes in a table, the single line has dashes but no companions,
  // and three string lines are one short of the four a staff needs.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a README",
       "# Kordex\n\nA text-mode tablature editor.\n\n- Build: cmake -S . -B build\n"
       "- Test: ctest --test-dir build\n- Run: build/kordex\n- Help: press F1\n\n"
       "| Key | Does |\n|-----|------|\n| F2  | Save |\n"},
      {"binary bytes", binary},
      {"an empty file", ""},
      {"one line of dashes", std::string(78, '-') + "\n"},
      {"three string lines", "e|---|\nB|---|\nG|---|\n"},
  };
  for (const auto& [name, text] : cases) {
    const TextImportResult result = Import(text, "/home/me/NOTES.TXT");
    EXPECT_FALSE(result.imported) << name;
    EXPECT_EQ(result.message, platform::UserMessage::Information(
                                  "NOTES.TXT is not a text tab: no staff of 4 to 6 string lines."))
        << name;
    // The detector and the import have to agree: what one refuses, the other must not call a tab.
    EXPECT_FALSE(LooksLikeTextTab({reinterpret_cast<const uint8_t*>(text.data()), text.size()}))
        << name;
  }
}

TEST(TextImportCorpus, DetectorFindsAStaffAnywhere) {
  std::string text = "Notes from the lesson\n\n";
  // 200 lines of 35 bytes put the staff some 7,000 bytes into the text, so a look at the first few
  // lines would not find it.
  for (int i = 0; i < 200; ++i) text += "Play it slowly first, then faster.\n";
  text += "e|--0--|\nB|--1--|\nG|--0--|\nD|--2--|\nA|--3--|\nE|-----|\n";
  EXPECT_TRUE(LooksLikeTextTab({reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
}

// A staff of six 2 MB lines: read up to the positions a line can hold, the
// song cut at 4,000 columns, both with a notice.
TEST(TextImportCorpus, HugeLinesAreCutNotRefused) {
  std::string text;
  for (int s = 0; s < 6; ++s) text += "|" + std::string(2'000'000, '-') + "\n";
  const TextImportResult result = Import(text);
  ASSERT_TRUE(result.imported);
  EXPECT_EQ(result.notices,
            (std::vector<std::string>{kImportColumnsCutNotice, kImportLinesCutNotice}));
  EXPECT_EQ(result.song.tracks[1].cells.size(), static_cast<size_t>(ColumnLimit));

  const std::string one_line(10'000'000, '-');
  EXPECT_FALSE(Import(one_line).imported);
}

// A seven- or eight-string staff keeps its top six lines and says how many
// it left out; so does what is left of a run of string lines after a staff.
TEST(TextImportCorpus, StringLinesBeyondSixAreCountedInTheNotice) {
  // The fret on each line is its number from the top, so 1 to 6 in the table shows that the upper
  // six were kept, in order.
  const std::string seven =
      "e|--1--|\nB|--2--|\nG|--3--|\nD|--4--|\nA|--5--|\nE|--6--|\nB|--7--|\n";
  const std::string low_f = seven.substr(0, seven.size()) + "F|--8--|\n";
  const std::string nine = low_f + "C|--9--|\n";
  const std::vector<std::pair<std::string, size_t>> cases = {{seven, 1}, {low_f, 2}, {nine, 3}};
  for (const auto& [text, dropped] : cases) {
    const TextImportResult result = Import(text);
    ASSERT_TRUE(result.imported) << dropped;
    EXPECT_EQ(result.notices, std::vector<std::string>{ImportStringsCutNotice(dropped)});
    EXPECT_EQ(StringTable(result.song),
              (std::vector<std::string>{"1 |", "2 |", "3 |", "4 |", "5 |", "6 |"}));
  }
  EXPECT_EQ(ImportStringsCutNotice(1),
            "The tab has staffs of more than six strings; 1 string line was left out.");
  EXPECT_EQ(ImportStringsCutNotice(2),
            "The tab has staffs of more than six strings; 2 string lines were left out.");
}

// Repeat marks on the line above go to the nearest bar within three
// positions, the earlier of two as near; one farther from every bar is none.
TEST(TextImportCorpus, RepeatMarksAboveGoToTheNearestBar) {
  const std::string bars = "|--1--|--2---|--3--|--4--|--5-----------|\n";
  // Counted from 0, the bars after the frets 1 to 5 stand at 7, 14, 20, 26 and 41. x2 at 6 is 1
  // away from 7; x3 at 11 is 3 from 14 and 4 from 7; x4 at 23 is 3 from both 20 and 26 and goes to
  // 20; x5 at 33 is 7 and 8 away from its neighbours and is dropped.
  std::string text = "      x2   x3          x4        x5\ne" + bars;
  for (const char* name : {"B", "G", "D", "A", "E"}) {
    std::string row = name + bars;
    // Turns the frets into dashes for the five lower strings but leaves the bars where they are,
    // in line with those of the top string.
    for (char& c : row) c = c >= '1' && c <= '9' ? '-' : c;
    text += row;
  }
  const TextImportResult result = Import(text);
  ASSERT_TRUE(result.imported);
  EXPECT_EQ(StringTable(result.song)[0], "1 R1 2 R2 3 R3 4 | 5 |");
}

// The import asks its cancellation check as it goes, at least every few
// megabytes, and a true answer ends it with nothing imported.
TEST(TextImportCorpus, TheCancellationCheckIsAskedAsTheWorkGoes) {
  // Lines of bar signs alone, which make no column: the song never fills
  // up, so every staff is read.
  const std::string bars(60001, '|');
  std::string staff;
  for (int s = 0; s < 6; ++s) staff += bars + "\n";
  std::string text;
  for (int i = 0; i < 12; ++i) text += staff + "\n";  // 4.3 MB in 84 lines
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  int asked = 0;
  const TextImportResult whole = ImportTextTab({bytes, text.size()}, "big.txt", [&asked] {
    ++asked;
    return false;
  });
  EXPECT_TRUE(whole.imported);
  EXPECT_FALSE(whole.cancelled);
  EXPECT_GE(asked, 12) << "once for every staff at least";

  const TextImportResult stopped =
      ImportTextTab({bytes, text.size()}, "big.txt", [] { return true; });
  // A cancelled import can be told from a refused one, which carries a message: here both message
  // and notices stay empty.
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_FALSE(stopped.imported);
  EXPECT_TRUE(stopped.message.Empty());
  EXPECT_TRUE(stopped.notices.empty());
}

TEST(TextImportCorpus, MoreThanFourTracksAreCutWithANotice) {
  std::string block;
  for (int t = 0; t < 5; ++t)
    block += "E :--1--|\nB :-----|\nG :-----|\nD :-----|\nA :-----|\nE :-----|\n\n";
  // Laid out like an export of five tracks in two blocks each, with the line of equal signs
  // between the blocks. The staffs on one side of that line are therefore tracks played together,
  // not systems that follow each other as in the corpus.
  const std::string text = "SONG.TAB\n\n[This was created with Kordex version 1.2]\n\n" + block +
                           std::string(77, '=') + "\n\n" + block;
  const TextImportResult result = Import(text, "SONG.TAB");
  ASSERT_TRUE(result.imported);
  EXPECT_EQ(result.song.track_count, 4);
  // The first line of the head is just the file name given to Import and is not taken over as a
  // title.
  EXPECT_EQ(result.song.title, "");
  EXPECT_EQ(result.notices, std::vector<std::string>{kImportTracksCutNotice});
  // The 1 is the third character behind the label: column 3, index 2. The first block has 5
  // columns, so the same note of the second block is in column 8, index 7.
  EXPECT_EQ(result.song.tracks[4].cells[2].Fret[0], kFretBase + 1);
  EXPECT_EQ(result.song.tracks[4].cells[7].Fret[0], kFretBase + 1) << "the second block follows";
}

}  // namespace
}  // namespace files
