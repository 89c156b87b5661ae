// Tabs not written by Kordex keep their spacing: every position of a string
// line is one column (bar signs take none), and every character of a text
// line goes to the column under or over it. Each case gives the exact
// columns: per string line from the top, "column:note" items (an effect code
// in front of the fret); the columns that end a bar; and the track's text
// lines as they read over the columns from column 1 (spaces where a column
// holds no character).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/text_import.h"

namespace files {
namespace {

TextImportResult Import(const std::string& text) {
  // The file name does not serve as a title: cases in which the text has none expect an empty
  // title.
  return ImportTextTab({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "tab.txt");
}

// A staff of six lines: the given top lines, the rest as long, all fillers
// but for their closing bar.
std::string Staff(const std::vector<std::string>& lines) {
  static const char* kNames[] = {"e", "B", "G", "D", "A", "E"};
  std::string text;
  for (size_t s = 0; s < 6; ++s) {
    if (s < lines.size()) {
      text += kNames[s] + lines[s] + "\n";
    } else {
      // The first line is the pattern, so there must be at least one. All its bars are kept, not
      // just the closing one: "|-0---|-0---|" gives "|-----|-----|", which keeps the six lines in
      // one shape.
      std::string filler = lines.front();
      for (char& c : filler) c = c == '|' ? '|' : '-';
      text += kNames[s] + filler + "\n";
    }
  }
  return text;
}

struct Placed {
  std::vector<std::string> notes;  // per string line, top first
  std::string bar_ends;            // columns, space separated
  std::string top, bottom;         // the text lines over the columns
};

// The highest column that holds anything, or 0 for an empty track. Columns count from 1:
// column_flags is indexed by the column itself, but cells by the column less one.
int LastColumn(const LoadedSong& song) {
  int last = 0;
  for (int c = 1; c <= ColumnLimit; ++c) {
    const TTabCell& cell = song.tracks[1].cells[static_cast<size_t>(c - 1)];
    // A bar end or a text character is enough to make a column used, so lyrics that run on past
    // the last note are not lost.
    bool used = song.column_flags[c] != 0 || cell.TopLineChar != 0 || cell.BottomLineChar != 0;
    for (int s = 0; s < 6; ++s) used = used || cell.Fret[s] != 0 || cell.Effect[s] != 0;
    if (used) last = c;
  }
  return last;
}

std::string TextLine(const LoadedSong& song, bool top, int last) {
  std::string line;
  for (int c = 1; c <= last; ++c) {
    const TTabCell& cell = song.tracks[1].cells[static_cast<size_t>(c - 1)];
    const uint8_t ch = top ? cell.TopLineChar : cell.BottomLineChar;
    // An empty cell becomes a space to keep later characters over their columns; only the spaces
    // at the end are dropped afterwards.
    line += ch == 0 ? ' ' : static_cast<char>(ch);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

Placed PlacedOf(const LoadedSong& song) {
  const LoadedTrack& track = song.tracks[1];
  const int last = LastColumn(song);
  Placed placed;
  // A track with fewer than six strings uses the last ones: six strings start at s = 1, four at s
  // = 3.
  for (int s = 7 - track.strings; s <= 6; ++s) {
    std::string line;
    for (int c = 1; c <= last; ++c) {
      const TTabCell& cell = track.cells[static_cast<size_t>(c - 1)];
      const uint8_t fret = cell.Fret[s - 1];
      // A cell is skipped only if both are zero, so an effect without a fret would still show up
      // in the comparison.
      if (fret == 0 && cell.Effect[s - 1] == 0) continue;
      line += (line.empty() ? "" : " ") + std::to_string(c) + ":";
      if (cell.Effect[s - 1] != 0) line += static_cast<char>(cell.Effect[s - 1]);
      if (fret == kFretMuted) line += "x";
      // Frets are stored with kFretBase added, which keeps an open string apart from the 0 of an
      // empty cell.
      if (IsFretValue(fret)) line += std::to_string(fret - kFretBase);
    }
    // Lines without notes are added too, so that the index in notes stays the string line's number
    // from the top.
    placed.notes.push_back(line);
  }
  for (int c = 1; c <= last; ++c) {
    // The flag is on the last column before the bar, as the bar has no column: "|-0---|-0---|"
    // gives "5 10".
    if (song.column_flags[c] != 0) {
      placed.bar_ends += (placed.bar_ends.empty() ? "" : " ") + std::to_string(c);
    }
  }
  if (track.blank_top) placed.top = TextLine(song, true, last);
  if (track.blank_bottom) placed.bottom = TextLine(song, false, last);
  return placed;
}

struct Case {
  const char* name;
  std::string text;
  std::vector<std::string> notes;  // the string lines that hold notes; the others are empty
  std::string bar_ends;
  std::string top = "", bottom = "";
  std::string title = "";
  // Compared in every case, so a notice that a case does not list makes it fail.
  std::vector<std::string> notices = {};
};

// In these staffs the name and the opening bar take two characters, so index 2 of a text line is
// over column 1 and "  Am" reads "Am". In "|-12-5h7--7~-|" the 12 starts at column 2, its second
// digit leaves column 3 empty, and the h at column 6 belongs to the 7 at column 7, but the "~" at
// column 11 to the 7 before it. With "   la la" the last "a" is over the inner bar and goes to
// column 6.
std::vector<Case> Cases() {
  return {
      {"gaps of 2, 3, 4 and 5 stay as they are",
       Staff({"|-0-0--0---0----0-|"}),
       {"2:0 4:0 7:0 11:0 16:0"},
       "17"},
      {"an evenly spaced arpeggio stays even",
       Staff({"|-------0-------0-|", "|-----1---1-----1-|", "|---2-------2-----|",
              "|-2---------------|"}),
       {"8:0 16:0", "6:1 10:1 16:1", "4:2 12:2", "2:2"},
       "17"},
      {"notes above one another share a column; bars take none",
       Staff({"|-3---|-----|", "|-0---|--1--|", "|-0---|-----|", "|-0---|--2--|"}),
       {"2:3", "2:0 8:1", "2:0", "2:0 8:2"},
       "5 10"},
      {"a two-digit fret's second digit and an effect sign are empty columns",
       Staff({"|-12-5h7--7~-|"}),
       {"2:12 5:5 7:h7 10:~7"},
       "12"},
      {"a line after an empty line is no text line of the staff",
       "  Am           C\n" + Staff({"|-0-------------0-------------|"}) + "\n" +
           std::string("  Hello darkness my old friend\n"),
       {"2:0 16:0"},
       "29",
       "Am           C",
       ""},
      {"chord names and lyrics above: the upper on top, the lower below",
       "  Am           C\n  Hello darkness my old friend\n" +
           Staff({"|-0-------------0-------------|"}),
       {"2:0 16:0"},
       "29",
       "Am           C",
       "Hello darkness my old friend"},
      {"chord names above, lyrics below",
       "  G      D\n" + Staff({"|-3------2-----|"}) + "  Hel-lo  a-gain\n",
       {"2:3 9:2"},
       "14",
       "G      D",
       "Hel-lo  a-gain"},
      {"a character over a bar goes to the column after it",
       Staff({"|-0---|-0---|"}) + "   la la\n",
       {"2:0 7:0"},
       "5 10",
       "",
       " la la"},
      {"a heading alone above a staff is left out and counted",
       "Scarborough\n\n[Verse 2]\n" + Staff({"|-0-2-|"}),
       {"2:0 4:2"},
       "5",
       "",
       "",
       "Scarborough",
       {ImportHeadingsCutNotice(1)}},
      {"a heading above chord names: the chord names are the top line",
       "Tune\n\nChorus:\n  C   G\n" + Staff({"|-0---3-|"}),
       {"2:0 6:3"},
       "7",
       "C   G",
       "",
       "Tune",
       {ImportHeadingsCutNotice(1)}},
      {"a title right above the first staff is the title",
       "Dropdriff\n" + Staff({"|-0-0-0-|"}),
       {"2:0 4:0 6:0"},
       "7",
       "",
       "",
       "Dropdriff"},
      {"chord names right above the first staff are no title",
       "  E    A\n" + Staff({"|-0----0-|"}),
       {"2:0 7:0"},
       "8",
       "E    A"},
      {"of more lines than a track holds, the nearest are kept",
       "Tune\n\nby the band\n  Am  G\n" + Staff({"|-0---3-|"}) + "  one two\n  (let ring)\n",
       {"2:0 6:3"},
       "7",
       "Am  G",
       "one two",
       "Tune",
       {ImportTextLinesCutNotice(2)}},
  };
}

TEST(TextImportPositions, EveryPositionIsAColumnAndTextStaysOverIt) {
  for (const Case& c : Cases()) {
    const TextImportResult result = Import(c.text);
    ASSERT_TRUE(result.imported) << c.name;
    EXPECT_EQ(result.notices, c.notices) << c.name;
    EXPECT_EQ(result.song.title, c.title) << c.name;
    const Placed placed = PlacedOf(result.song);
    std::vector<std::string> notes = c.notes;
    // A case lists its string lines only down to the last one with notes; the rest are filled up
    // with empty strings to match the track.
    notes.resize(placed.notes.size());
    EXPECT_EQ(placed.notes, notes) << c.name;
    EXPECT_EQ(placed.bar_ends, c.bar_ends) << c.name;
    EXPECT_EQ(placed.top, c.top) << c.name;
    EXPECT_EQ(placed.bottom, c.bottom) << c.name;
  }
}

TEST(TextImportPositions, NoticesCountWhatWasLeftOut) {
  // The wording is compared whole because it changes with the number: "1 text line was" here, "3
  // headings were" below.
  EXPECT_EQ(ImportTextLinesCutNotice(1),
            "A track holds one text line above and one below its strings; 1 text line was left "
            "out.");
  EXPECT_EQ(ImportHeadingsCutNotice(3),
            "Headings such as \"Chorus:\" are no text lines; 3 headings were left out.");
}

}  // namespace
}  // namespace files
