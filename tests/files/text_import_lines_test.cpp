// The pieces of the text tab reader below the song: which lines are string
// lines and what their names say, and the layout and tuning the names give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/text_import_layout.h"
#include "files/text_import_lines.h"

namespace files::text_import {
namespace {

TEST(TextImportLines, StringLinesAndTheirNames) {
  struct Case {
    std::string line;
    LineKind kind;
    // Semitones above C, so "D#" and "Eb" are both 3 and "Bb" is 10; -1 stands for a string line
    // without a name.
    int pitch_class = -1;
    // What follows the name and its ":", bar or blank, with the closing bar included. Words after
    // the last bar ("let ring") are cut off, while a repeat count such as "x3" stays.
    std::string body;
  };
  const std::vector<Case> cases = {
      {"E :3-5---|", LineKind::String, 4, "3-5---|"},
      {"Db:----|", LineKind::String, 1, "----|"},
      {"e|--0--|", LineKind::String, 4, "--0--|"},
      {"D#|--0--|", LineKind::String, 3, "--0--|"},
      {"Eb|--0--|", LineKind::String, 3, "--0--|"},
      {"Bb ---0--", LineKind::String, 10, "---0--"},
      {"g|-0-", LineKind::String, 7, "-0-"},
      {"|--5h7--|", LineKind::String, -1, "--5h7--|"},
      {"  --5--7--", LineKind::String, -1, "--5--7--"},
      {"E :0|", LineKind::String, 4, "0|"},
      {"e|--5--|  let ring", LineKind::String, 4, "--5--|"},
      {"e|--5--| x3", LineKind::String, 4, "--5--| x3"},
      // Dense lines of Kordex's export: no filler count decides.
      {"E :0x0x0x0x0x0x|", LineKind::String, 4, "0x0x0x0x0x0x|"},
      {"E :12-h14-h15-p14-12-h14|", LineKind::String, 4, "12-h14-h15-p14-12-h14|"},
      {"B :<12><13><14><12>|", LineKind::String, 11, "<12><13><14><12>|"},
      {"G :1|2|3|4|5|6|", LineKind::String, 7, "1|2|3|4|5|6|"},
      {"D :**********|", LineKind::String, 2, "**********|"},
      {"", LineKind::Blank, -1, ""},
      {"      ", LineKind::Blank, -1, ""},
      {"=======", LineKind::Separator, -1, ""},
      {"  Am     G", LineKind::Text, -1, ""},
      {"- Install the package", LineKind::Text, -1, ""},
      {"+------------+", LineKind::Text, -1, ""},
      {"PM----|", LineKind::Text, -1, ""},
      {"Bridge----------", LineKind::Text, -1, ""},
      {"e|", LineKind::Text, -1, ""},
      {"             x4", LineKind::Text, -1, ""},
      {"  12  14  (all)", LineKind::Text, -1, ""},
  };
  for (const Case& c : cases) {
    StringLineParts parts;
    EXPECT_EQ(ClassifyLine(c.line, &parts), c.kind) << c.line;
    if (c.kind != LineKind::String) continue;
    EXPECT_EQ(parts.pitch_class, c.pitch_class) << c.line;
    // Both offsets count from the start of the whole line and body_end is exclusive: in "E :0|"
    // the body "0|" runs from 3 to 5.
    EXPECT_EQ(c.line.substr(parts.body_start, parts.body_end - parts.body_start), c.body) << c.line;
  }
}

// Lines of one staff: bodies of one length (an "xN" after the last bar
// aside) or bar signs in the same places, wherever their names end.
TEST(TextImportLines, StaffShapeOfNeighbouringLines) {
  struct Case {
    std::string a, b;
    bool same;
  };
  // Either agreement is enough: "--5--|--|" and "--5---|-|" have their bars in different places
  // but are both 9 long, while "--5--|--" and "-----|---" differ in length but share the bar at 5.
  // Without bars only the length can agree, so 8 against 9 characters is no match.
  const std::vector<Case> cases = {
      {"E :0x0x0x|", "B :------|", true},   {"e|--5--| x3", "B|-----|", true},
      {"C#|--5--|", "e|--5--|", true},      {"e|--5--|--|", "B|--5---|-|", true},
      {"e|--5---|-|", "B|--5--|--|", true}, {"e|-5--|--7-----|", "B|--5--|--|", false},
      {"--5--7--", "--5--7---", false},     {"e|--5--|--", "B|-----|---", true},
  };
  for (const Case& c : cases) {
    StringLineParts a, b;
    ASSERT_EQ(ClassifyLine(c.a, &a), LineKind::String) << c.a;
    ASSERT_EQ(ClassifyLine(c.b, &b), LineKind::String) << c.b;
    EXPECT_EQ(SameStaffShape(a, b), c.same) << c.a << " / " << c.b;
  }
}

// Chord lines stay text lines of a staff; headings do not.
TEST(TextImportLines, ChordNamesAndHeadings) {
  // One fitting word is not enough: "A day in the life" begins like a chord and "Solo on the tenth
  // fret" like a heading, yet both are Other. Brackets do not decide either: "[Am]" is a chord
  // line, "[Verse 2]" a heading.
  const std::vector<std::pair<std::string, TextWords>> cases = {
      {"  Am      G", TextWords::ChordNames},
      {"C#m7b5  Bbmaj7  Dsus4 G/B  Cadd9 E7#9 D6/9", TextWords::ChordNames},
      {"| Am  | % | F  G | (x2)", TextWords::ChordNames},
      {"N.C.   E5", TextWords::ChordNames},
      {"[Am]", TextWords::ChordNames},
      {"Chorus:", TextWords::Heading},
      {"[Verse 2]", TextWords::Heading},
      {"Intro", TextWords::Heading},
      {"  Guitar solo", TextWords::Heading},
      {"Pre-Chorus x2", TextWords::Heading},
      {"Bridge----------", TextWords::Heading},
      {"Hello darkness my old friend", TextWords::Other},
      {"A day in the life", TextWords::Other},
      {"Bob went home", TextWords::Other},
      {"Capo 2", TextWords::Other},
      {"Solo on the tenth fret, then let it ring", TextWords::Other},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(WordsOf(line), words) << line;
}

TEST(TextImportLines, DecodingGivesOnePositionPerCharacter) {
  bool cut = false;
  EXPECT_EQ(DecodeLine("a\tb", 100, &cut), "a       b");
  // Em and en dash, first as three UTF-8 bytes each, then as one Windows-1252 byte each, all
  // become "-": eight bytes, four positions.
  EXPECT_EQ(DecodeLine("\xE2\x80\x94\xE2\x80\x93\x96\x97=", 100, &cut), "----=");
  // The two-byte UTF-8 character, the single byte 0xE9 and the two control characters after them
  // come out as three question marks, so the dash stands at index 3.
  EXPECT_EQ(DecodeLine("\xC3\xA9\xE9\x01\f-", 100, &cut), std::string(3, '?') + "-");
  EXPECT_FALSE(cut);
  EXPECT_EQ(DecodeLine(std::string(50, '-'), 10, &cut), std::string(10, '-'));
  EXPECT_TRUE(cut);
}

TEST(TextImportLines, LineEndsOfEveryKind) {
  // "\r\n" is one line end, not two, and a lone "\r" ends a line as well. The two "\r\n" in a row
  // give the one empty line, and the last line counts without an end of its own.
  const std::string text = "a\r\nb\nc\rd\r\n\r\ne";
  LineSplitter lines({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  std::vector<std::string> got;
  std::string_view line;
  while (lines.Next(line)) got.emplace_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
}

TEST(TextImportLayout, NamesChooseTheLayoutAndTheOctave) {
  struct Case {
    const char* name;
    int rows;
    // Names beyond rows are left at 0, the value that also means C, so only rows tells how many of
    // them count.
    std::array<int, 6> names;  // pitch classes, top line first
    int choice;
    // Semitones against a standard guitar's strings, with the top one at index 1 and index 0
    // unused. Fewer lines fill the last entries: a bass has its four at 3 to 6, each an octave
    // (12) below the guitar string there.
    std::array<int8_t, 7> tuning;
  };
  const int C = 0, D = 2, E = 4, G = 7, A = 9, B = 11, Gb = 6, Bb = 10;
  // A name gives no octave, so the pitch nearest to the chosen layout's own is expected: the
  // banjo's second line is 4, and with A in place of B it becomes 2. Bb on the E string is 6 away
  // both ways and goes down.
  const std::vector<Case> cases = {
      {"guitar", 6, {E, B, G, D, A, E}, 3, {0, 0, 0, 0, 0, 0, 0}},
      {"guitar without names", 6, {-1, -1, -1, -1, -1, -1}, 3, {0, 0, 0, 0, 0, 0, 0}},
      {"dropped D", 6, {E, B, G, D, A, D}, 3, {0, 0, 0, 0, 0, 0, -2}},
      {"a tritone is taken downwards", 6, {Bb, B, G, D, A, E}, 3, {0, -6, 0, 0, 0, 0, 0}},
      {"bass", 4, {G, D, A, E}, 0, {0, 0, 0, -12, -12, -12, -12}},
      {"five-string bass", 5, {G, D, A, E, B}, 1, {0, 0, -16, -17, -17, -17, -17}},
      {"banjo", 5, {D, B, G, D, G}, 2, {0, 0, 3, 4, 5, 5, 27}},
      {"banjo tuned down", 5, {D, A, Gb, D, Gb}, 2, {0, 0, 3, 2, 4, 5, 26}},
      {"five lines without names are a bass",
       5,
       {-1, -1, -1, -1, -1},
       1,
       {0, 0, -16, -17, -17, -17, -17}},
      {"open C guitar", 6, {E, C, G, C, G, C}, 3, {0, 0, 1, 0, -2, -2, -4}},
  };
  for (const Case& c : cases) {
    const TrackLayout layout = LayoutFromNames(c.rows, c.names);
    EXPECT_EQ(layout.choice, c.choice) << c.name;
    EXPECT_EQ(layout.tuning, c.tuning) << c.name;
  }
}

}  // namespace
}  // namespace files::text_import
