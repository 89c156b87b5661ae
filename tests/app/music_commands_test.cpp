// Transpose, Retune keeping the notes, the chord under the cursor and Insert
// chord name as the user meets them: the dialogs, the counts said
// afterwards, what the song holds, and one Ctrl+Z taking each back.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/commands.h"
#include "app/hint_status_line.h"
#include "app/transpose_dialog.h"
#include "document/model/pitch.h"
#include "document/model/track_editing.h"
#include "file_flow_fixture.h"
#include "files/kdx_format.h"
#include "screen/key_codes.h"

namespace kordex_test {
namespace {

// The first item rows of the status line in the tablature window.
const std::string kItems = " Alt+X Exit  F3 Open  F2 Save  F5 Play  F6 Play all tracks  F8 Stop";

class MusicCommandsTest : public FileFlowTest {
 protected:
  // The fret on string s of track t at column c, -1 for none.
  int FretAt(int t, int c, int s) {
    const uint8_t fret = Document().CellAt(t, c).Fret[s - 1];
    return IsFretValue(fret) ? fret - kFretBase : -1;
  }
  // The pitches track 1 strikes at column c, lowest first.
  std::vector<int> PitchesAt(int c) {
    std::vector<int> pitches;
    for (int s = 1; s <= 6; ++s) {
      if (const int fret = FretAt(1, c, s); fret >= 0) {
        pitches.push_back(FretPitch(Document(), 1, s, fret, 0));
      }
    }
    std::sort(pitches.begin(), pitches.end());
    return pitches;
  }
  // Frets of strings 6 down to 1 at column c of track 1 ("x32010": x none).
  void PutShape(int c, std::string_view shape) {
    for (int i = 0; i < 6; ++i) {
      if (shape[i] != 'x') PutFret(Document(), 1, c, 6 - i, shape[i] - '0');
    }
  }
  // The song as it stands is the saved state, so that Ctrl+Z can be seen
  // returning to it.
  Bytes Settle() {
    Document().History.Reset(Document(), true);
    return EncodeDocument(Document());
  }
  void UndoAndExpect(const Bytes& before) {
    Keys({kb::CtrlZ});
    editor.Run();
    EXPECT_EQ(EncodeDocument(Document()), before) << "one Ctrl+Z takes it all back";
    EXPECT_FALSE(Document().Modified);
  }
};

// +2 over the whole song, keeping the strings: a fret moves, a note past fret
// 24 goes to the string above, one with no string left stays; the box counts
// both.
TEST_F(MusicCommandsTest, TransposeTheWholeSongKeepingTheStrings) {
  PutFret(Document(), 1, 1, 6, 3);
  PutFret(Document(), 1, 2, 1, 23);
  PutFret(Document(), 1, 3, 2, 23);
  AddTrack(Document());
  PutFret(Document(), 2, 1, 6, 0);
  Document().CurTrack = 1;
  const Bytes before = Settle();

  editor.Command(cmTranspose);
  Pause();  // 0: the dialog as it opens
  Type("2");
  Keys({kb::Tab, kb::Down, kb::Enter});  // the whole song
  Pause();                               // 1: the counts
  Keys({kb::Enter});
  editor.Run();

  const std::vector<std::string> dialog = {"╔═[■]═══════════ Transpose ════════════════╗",
                                           "║                                          ║",
                                           "║   Semitones (-12 to +12)    0            ║",
                                           "║                                          ║",
                                           "║   Columns                                ║",
                                           "║   ( ) Marked columns           OK    ▄   ║",
                                           "║   (•) Current track          ▀▀▀▀▀▀▀▀▀   ║",
                                           "║   ( ) Whole song             Cancel  ▄   ║",
                                           "║                              ▀▀▀▀▀▀▀▀▀   ║",
                                           "║   Way                                    ║",
                                           "║   (•) Keep the strings                   ║",
                                           "║   ( ) Keep it playable                   ║",
                                           "║                                          ║",
                                           "╚══════════════════════════════════════════╝"};
  for (size_t i = 0; i < dialog.size(); ++i) {
    EXPECT_NE(Shot(0).rows[5 + i].find(dialog[i]), std::string::npos) << "dialog row " << i;
  }
  EXPECT_TRUE(Shot(1).Shows("Warning"));
  EXPECT_TRUE(Shot(1).Shows("1 note could not be placed:"));
  EXPECT_TRUE(Shot(1).Shows("1 note moved to another string."));

  EXPECT_EQ(FretAt(1, 1, 6), 5);
  EXPECT_EQ(FretAt(1, 2, 1), 23) << "no string above the first";
  EXPECT_EQ(FretAt(1, 3, 2), -1);
  EXPECT_EQ(FretAt(1, 3, 1), 20) << "B + 25 is E + 20";
  EXPECT_EQ(FretAt(2, 1, 6), 2) << "the whole song: track 2 too";
  UndoAndExpect(before);
}

// The marked columns start as the scope while a mark is on; keeping it
// playable moves every pitch and nothing outside the mark.
TEST_F(MusicCommandsTest, TransposeTheMarkedColumnsKeepingThemPlayable) {
  PutShape(1, "x32010");
  PutShape(2, "x32010");
  PutShape(3, "xx0232");
  PutShape(4, "x32010");
  const Bytes before = Settle();
  const std::vector<int> c_major = PitchesAt(2);
  const std::vector<int> d_major = PitchesAt(3);
  Keys({kb::Right, kb::F10, kb::Right});  // columns 2 and 3
  Keys({kb::AltE});
  Type("a");  // Transpose...
  Type("-3");
  Keys({kb::Tab, kb::Tab, kb::Down, kb::Enter});  // keep it playable
  Pause();
  Keys({kb::Enter});
  editor.Run();
  EXPECT_TRUE(Shot(0).Shows("Information"));
  EXPECT_TRUE(Shot(0).Shows("moved to another string.")) << "each column fingered afresh";
  EXPECT_FALSE(Shot(0).Shows("could not be placed"));

  auto down3 = [](std::vector<int> pitches) {
    for (int& p : pitches) p -= 3;
    return pitches;
  };
  EXPECT_EQ(PitchesAt(2), down3(c_major));
  EXPECT_EQ(PitchesAt(3), down3(d_major));
  EXPECT_EQ(PitchesAt(1), c_major) << "left of the mark";
  EXPECT_EQ(PitchesAt(4), c_major) << "right of the mark";
  UndoAndExpect(before);
}

TEST(TransposeScope, EachChoiceCoversItsColumns) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.CurTrack = 2;
  doc.CurColumn = 3;
  struct Case {
    bool marking;
    TransposeScope scope;
    TransposeSpan span;
  };
  const Case cases[] = {
      {true, kScopeMarkedColumns, {2, 3, 10}},
      {false, kScopeMarkedColumns, {2, 3, 3}},
      {true, kScopeCurrentTrack, {2, 1, ColumnLimit}},
      {true, kScopeWholeSong, {0, 1, ColumnLimit}},
  };
  for (const Case& c : cases) {
    doc.Marking = c.marking;
    doc.MarkColumn = 10;
    const TransposeSpan span = SpanOfScope(doc, c.scope);
    EXPECT_EQ(span.track, c.span.track) << c.scope << c.marking;
    EXPECT_EQ(span.first_column, c.span.first_column) << c.scope << c.marking;
    EXPECT_EQ(span.last_column, c.span.last_column) << c.scope << c.marking;
  }
}

// The Tuning dialog of Retune: on OK the notes keep their pitch; a note whose
// fret would go below 0 moves to the string below, or stays and is counted
// when there is none.
TEST_F(MusicCommandsTest, RetuneKeepsTheNotesAndCountsWhatItCannotPlace) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;  // in the dialog, the presets focused
    int string;                  // whose offset changes
    int offset;
    int fret_on_6;  // the fret at column 1 of string 6 (was 0)
    int fret_on_4;  // at column 2 of string 4 (was 0)
    int fret_on_5;  // at column 2 of string 5 (was none)
    std::string message;
  };
  const Case cases[] = {
      {"Open A",
       {kb::Down, kb::Down, kb::Enter},
       4,
       2,
       0,
       -1,
       5,
       "1 note moved to another string."},
      {"string 6 up to F",
       {kb::Tab, kb::Up, kb::Enter},
       6,
       1,
       0,
       0,
       -1,
       "1 note could not be placed:"},
  };
  for (const Case& c : cases) {
    PutFret(Document(), 1, 1, 6, 0);
    PutFret(Document(), 1, 2, 4, 0);
    const Bytes before = Settle();
    editor.Command(cmRetuneKeepingNotes);
    for (uint16_t key : c.keys) Keys({key});
    Pause();
    Keys({kb::Enter});
    editor.Run();
    EXPECT_TRUE(Shot(ShotCount() - 1).Shows(c.message)) << c.what;
    EXPECT_EQ(Document().Tuning[1][c.string], c.offset) << c.what;
    EXPECT_EQ(FretAt(1, 1, 6), c.fret_on_6) << c.what;
    EXPECT_EQ(FretAt(1, 2, 4), c.fret_on_4) << c.what;
    EXPECT_EQ(FretAt(1, 2, 5), c.fret_on_5) << c.what;
    UndoAndExpect(before);
  }
}

// While the cursor stands on a column where a chord sounds, its name takes
// the place of "F1 Help"; a chord still sounding is named a column on, and
// with let ring off the next strike ends it.
TEST_F(MusicCommandsTest, TheChordUnderTheCursorStandsAtTheStatusLinesRightEnd) {
  PutShape(1, "x32010");
  PutShape(3, "302010");
  PutShape(4, "xxxxx0");
  Document().LetRing[1] = false;
  for (uint16_t key : {kb::Right, kb::Right, kb::Right}) {
    Pause();
    Keys({key});
  }
  Pause();
  editor.Run();
  const std::string pad(80 - kItems.size() - 8, ' ');
  EXPECT_EQ(Shot(0).Row(24), kItems + std::string(80 - kItems.size() - 1, ' ') + "C");
  EXPECT_EQ(Shot(1).Row(24), kItems + std::string(80 - kItems.size() - 1, ' ') + "C")
      << "still ringing";
  EXPECT_EQ(Shot(2).Row(24), kItems + std::string(80 - kItems.size() - 5, ' ') + "Am7/G");
  EXPECT_EQ(Shot(3).Row(24), kItems + pad + " F1 Help") << "one note, no chord";
}

TEST(StatusRightEnd, TheChordTakesHelpsPlaceUnlessTheLineIsWider) {
  struct Case {
    int width;
    size_t chord;
    StatusRightEnd end;
  };
  const Case cases[] = {
      {80, 0, {-1, 72}},  {80, 1, {78, -1}},  {80, 11, {68, -1}},
      {100, 5, {86, 92}}, {88, 11, {68, 80}}, {87, 11, {75, -1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayOutRightEnd(c.width, 68, c.chord), c.end) << c.width << " " << c.chord;
  }
}

// Ctrl+N writes the chord's name into the top text line from the cursor on,
// showing the line; where nothing sounds it does nothing.
TEST_F(MusicCommandsTest, InsertChordNameWritesTheTopTextLine) {
  PutShape(3, "302010");
  const Bytes before = Settle();
  Keys({kb::CtrlN});  // column 1: silence
  Keys({kb::Right, kb::Right, kb::CtrlN});
  Pause();
  editor.Run();
  EXPECT_TRUE(Document().BlankTop[1]);
  std::string line;
  for (int c = 1; c <= 8; ++c) {
    const uint8_t ch = Document().CellAt(1, c).TopLineChar;
    line += ch == 0 ? '.' : static_cast<char>(ch);
  }
  EXPECT_EQ(line, "..Am7/G.");
  EXPECT_EQ(Document().CurColumn, 3) << "the cursor stays";
  const int row = Shot(0).RowOf("Am7/G");
  ASSERT_GT(row, 0);
  EXPECT_EQ(Shot(0).RowOf("E --"), row + 1) << "the line stands above the strings";
  EXPECT_EQ(Shot(0).ColumnOf("Am7/G", row), 5) << "from the cursor's column on, the third";
  UndoAndExpect(before);

  Document().BlankTop[1] = true;
  Document().CurRow = 0;  // on the text line itself, Ctrl+N is no character
  Keys({kb::CtrlN});
  editor.Run();
  EXPECT_EQ(Document().CellAt(1, 3).TopLineChar, 'A');
  EXPECT_EQ(Document().CellAt(1, 7).TopLineChar, 'G');
}

}  // namespace
}  // namespace kordex_test
