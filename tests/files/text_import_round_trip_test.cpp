// Songs exported as text with the default settings and imported again. They
// come back with every note on its string in the same order, the same
// effects, the bar ends in the same places between the notes (a staff break as
// a bar line), the repeat starts, text lines, title, track count, strings,
// capos and the names of the open strings; exported again, a song without staff breaks
// gives the same text. What may differ, and is not compared:
// - empty columns: one empty column between two fret columns is drawn like
//   the spacer and closes up (ShownSequence leaves empty columns out);
// - track effects, instruments, volumes and let-ring, which the text does not
//   hold (the import takes the layout's values);
// - the octave of an open string: the names give the pitch class, and the
//   import takes the octave nearest the layout (so tunings within a tritone of
//   the layout come back exactly, see TuningsNearTheLayoutComeBackExactly);
//   a five-string track is a banjo or a bass by its names, whatever it was;
// - cells of strings a track does not have, text-line characters of a track
//   that does not show the line, and frets 25 to 31 (only read from files,
//   and written as two digits that read back as two frets);
// - the closing bar after the last column comes back as a bar line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/text_export.h"
#include "files/text_import.h"
#include "kdx_test_songs.h"
#include "text_import_song_sequence.h"

namespace files {
namespace {

using text_import_test::ShownSequence;

// A cell holds kFretBase plus the fret number, so the open string is Fret(0). The tests write a
// plain 0 for a cell without a note.
constexpr uint8_t Fret(int n) {
  return static_cast<uint8_t>(kFretBase + n);
}

std::string ExportText(const TabDocument& doc) {
  MemorySink sink;
  // A non-fatal check, because gtest's ASSERT macros can't be used in a function that returns a
  // value. After a failed export the text collected so far is still returned.
  EXPECT_TRUE(
      RenderTextTablature(doc, DefaultExportSettings(false), false, "/songs/SONG.TAB", sink));
  return sink.Text();
}

// The importer gets a view of the string's bytes, with the same path the export was given.
TextImportResult ImportText(const std::string& text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  return ImportTextTab({bytes, text.size()}, "/songs/SONG.TAB");
}

// The song is laid over a freshly initialised document, so nothing of the exported original can
// reach the comparison except through the text.
TabDocument Installed(const LoadedSong& song) {
  TabDocument doc;
  InitFreshDocument(doc);
  ApplyLoadedSong(doc, song);
  return doc;
}

// The pitch class of an open string, 0 to 11. In C++ the remainder of a negative number is
// negative, hence the second step: a sum of -2 gives -2, then 10, while 14 gives 2, then 14, then
// 2 again.
int NoteName(const TabDocument& doc, int t, int s) {
  return ((StandardTuning[s] + doc.Tuning[t][s]) % 12 + 12) % 12;
}

bool HasStaffBreak(const TabDocument& doc) {
  // Columns count from 1, and ColumnLimit itself is a valid column. FlagKind is needed because a
  // flag byte can also carry a repeat count above the kind.
  for (int c = 1; c <= ColumnLimit; ++c) {
    if (FlagKind(doc.ColumnFlags[c]) == cfStaffBreak) return true;
  }
  return false;
}

::testing::AssertionResult RoundTrips(const TabDocument& original) {
  // The checks run from coarse to fine, and the first difference ends the run. The sequence
  // comparison comes last, because it can name the exact item that went wrong.
  const std::string text = ExportText(original);
  const TextImportResult result = ImportText(text);
  if (!result.imported) return ::testing::AssertionFailure() << result.message.text;
  // An import that succeeds but reports notices counts as a failure too: text written by the
  // export itself must give the importer nothing to remark on.
  if (!result.notices.empty()) return ::testing::AssertionFailure() << result.message.text;
  const TabDocument back = Installed(result.song);
  const std::string again = ExportText(back);
  // A staff break comes back as a bar line, so the second export can't be expected to match the
  // first. Such songs still go through all the checks below.
  if (!HasStaffBreak(original) && again != text) {
    return ::testing::AssertionFailure() << "exported again:\n"
                                         << again << "first export:\n"
                                         << text;
  }
  if (back.Title != original.Title) {
    return ::testing::AssertionFailure() << "title \"" << back.Title << "\"";
  }
  // This has to come before the loop over tracks, which runs to the original's count and reads the
  // same tracks in both documents.
  if (back.TrackCount != original.TrackCount) {
    return ::testing::AssertionFailure() << "track count " << back.TrackCount;
  }
  for (int t = 1; t <= original.TrackCount; ++t) {
    if (back.Strings[t] != original.Strings[t] || back.BlankTop[t] != original.BlankTop[t] ||
        back.BlankBottom[t] != original.BlankBottom[t] || back.Capo[t] != original.Capo[t]) {
      return ::testing::AssertionFailure() << "settings of track " << t;
    }
    // A track with n strings uses the numbers 7 - n to 6: four strings are 3 to 6, six strings 1
    // to 6. The string counts were found equal just above, so the range fits both documents.
    for (int s = 7 - original.Strings[t]; s <= 6; ++s) {
      if (NoteName(back, t, s) != NoteName(original, t, s)) {
        return ::testing::AssertionFailure() << "name of track " << t << " string " << s;
      }
    }
  }
  const std::vector<std::string> want = ShownSequence(original), got = ShownSequence(back);
  // Running to the longer of the two lists catches items lost or added at the end. With three
  // items wanted and two returned, item 2 is compared with "(end)" and reported.
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string a = i < want.size() ? want[i] : "(end)";
    const std::string b = i < got.size() ? got[i] : "(end)";
    if (a != b) {
      return ::testing::AssertionFailure()
             << "item " << i << ": exported \"" << a << "\", imported \"" << b << "\"\n"
             << text;
    }
  }
  return ::testing::AssertionSuccess();
}

TabDocument Fresh() {
  TabDocument doc;
  InitFreshDocument(doc);
  return doc;
}

// The flags of all columns are cleared before track 1 is initialised again. In the other order the
// fill would also wipe out any flag that InitTrack sets for the beats.
TabDocument NoBars(int beats = 0) {
  TabDocument doc = Fresh();
  doc.ColumnFlags.fill(0);
  doc.InitTrack(1, beats, false);
  return doc;
}

// One note for track 1. Column and string count from 1. The fret is the raw cell value, not a fret
// number, so that muted strings, stops, empty cells and invalid values can be given as well.
struct Put {
  int column;
  int string;
  uint8_t fret;
  char effect = 0;
};

TabDocument WithPuts(const std::vector<Put>& puts) {
  TabDocument doc = NoBars(1);
  for (const Put& put : puts) {
    // Strings count from 1 but the cell's arrays from 0, so string 6 goes to slot 5. A later Put
    // for the same column and string replaces both the fret and the effect.
    doc.CellAt(1, put.column).Fret[put.string - 1] = put.fret;
    doc.CellAt(1, put.column).Effect[put.string - 1] = static_cast<uint8_t>(put.effect);
  }
  return doc;
}

// Tracks already in the document keep their contents; just the new ones are initialised, before
// the count is raised to take them in. The count must not exceed MaxTracks.
void AddTracks(TabDocument& doc, int count) {
  for (int t = doc.TrackCount + 1; t <= count; ++t) doc.InitTrack(t, 0, false);
  doc.TrackCount = static_cast<int16_t>(count);
}

// The documents of the export tests, each built as there.
std::vector<std::pair<std::string, std::function<TabDocument()>>> ExportTestSongs() {
  // The list holds functions rather than finished documents, so each song is built when the test
  // reaches it and starts from its own fresh document.
  std::vector<std::pair<std::string, std::function<TabDocument()>>> songs;
  songs.push_back({"worked example", [] {
                     TabDocument doc = NoBars(2);
                     doc.CellAt(1, 1).Fret[0] = Fret(3);
                     doc.CellAt(1, 2).Fret[0] = Fret(5);
                     doc.CellAt(1, 4).Fret[1] = Fret(12);
                     // Effects go into the slot with the same index as their fret: slot 1 of both
                     // arrays is string 2, giving an h on fret 12.
                     doc.CellAt(1, 4).Effect[1] = 'h';
                     doc.CellAt(1, 6).Fret[2] = Fret(7);
                     doc.CellAt(1, 6).Effect[2] = '~';
                     doc.CellAt(1, 7).Fret[5] = kFretMuted;
                     // A repeat sign keeps its count in the upper four bits and its kind in the
                     // lower ones. ShownSequence shifts right by 4 and so reads this one as
                     // "repeat x2".
                     doc.ColumnFlags[8] = 2 * 16 + cfRepeat;
                     // Two notes in one column, set out of string order. ShownSequence goes
                     // through the strings from 1 to 6, so the fret on string 4 is listed before
                     // the one on string 5.
                     doc.CellAt(1, 9).Fret[4] = Fret(0);
                     doc.CellAt(1, 9).Fret[3] = Fret(2);
                     return doc;
                   }});
  songs.push_back({"titled", [] {
                     TabDocument doc = Fresh();
                     doc.Title = "Blue Train";
                     doc.CellAt(1, 3).Fret[2] = Fret(4);
                     return doc;
                   }});
  // Each entry lists its notes as column, string, cell value and effect. Entries with a cell value
  // of 0 have an effect and no note; ShownSequence lists such an effect by itself, as in "t1s1:h",
  // so it has to survive the trip alone.
  const std::vector<std::pair<std::string, std::vector<Put>>> columns = {
      {"empty bar", {}},
      {"adjacent frets", {{1, 1, Fret(3)}, {2, 1, Fret(5)}}},
      {"one empty column between frets", {{1, 1, Fret(3)}, {3, 1, Fret(5)}}},
      {"two empty columns", {{1, 1, Fret(3)}, {4, 1, Fret(5)}}},
      {"spacer before a two-digit fret", {{1, 1, Fret(3)}, {2, 1, Fret(10)}}},
      {"fret 24", {{1, 1, Fret(24)}}},
      {"front effect before a two-digit fret", {{1, 1, Fret(12), 'h'}}},
      {"slide up", {{1, 1, Fret(5), '/'}}},
      {"soft", {{1, 1, Fret(5), '('}}},
      {"harmonic", {{1, 1, Fret(7), '<'}}},
      {"tremolo", {{1, 1, Fret(9), '{'}}},
      {"bend up", {{1, 1, Fret(7), '^'}}},
      {"vibrato", {{1, 1, Fret(7), '~'}}},
      {"v from a file", {{1, 1, Fret(7), 'v'}}},
      {"back effect then fret", {{1, 1, Fret(7), '~'}, {2, 1, Fret(5)}}},
      {"bar line in the spacer's place", {{4, 1, Fret(3)}, {5, 1, Fret(5)}}},
      {"muted string", {{1, 1, kFretMuted}}},
      {"stop string", {{1, 1, kFretStop}}},
      {"muted string then fret", {{1, 1, kFretMuted}, {2, 1, Fret(3)}}},
      {"invalid fret value", {{1, 1, 19}}},
      {"effect without a note", {{1, 1, 0, 'h'}}},
      {"back effect without a note", {{1, 1, 0, '~'}}},
      {"effect on another string", {{1, 2, Fret(3), 'h'}}},
      {"two-digit fret on another string", {{1, 2, Fret(15)}, {1, 1, Fret(4)}}},
      {"two-digit next to one digit", {{1, 1, Fret(1)}, {2, 1, Fret(2)}, {3, 2, Fret(12)}}},
      {"every effect",
       {{1, 1, Fret(1), 'h'},
        {2, 2, Fret(2), 'p'},
        {3, 3, Fret(3), '/'},
        {4, 4, Fret(4), '\\'},
        {5, 5, Fret(5), '^'},
        {6, 6, Fret(6), 'b'},
        {7, 1, Fret(7), 'r'},
        {8, 2, Fret(8), '~'},
        {9, 3, Fret(9), 't'},
        {10, 4, Fret(10), 's'},
        {11, 5, Fret(11), '('},
        {12, 6, Fret(12), '<'},
        {13, 1, Fret(13), '{'},
        {14, 2, Fret(14), 'w'}}},
  };
  for (const auto& [name, puts] : columns) {
    // The notes are copied into the function, since the table is local and gone by the time the
    // song is built. A reference would dangle.
    songs.push_back({"columns: " + name, [cells = puts] { return WithPuts(cells); }});
  }
  songs.push_back({"text lines", [] {
                     TabDocument doc = NoBars(1);
                     // Both lines must be switched on, or ShownSequence ignores their characters.
                     // Column 2 then reads "t1s1:1 t1^C" and column 4, which has no fret, just
                     // "t1_G".
                     doc.BlankTop[1] = true;
                     doc.BlankBottom[1] = true;
                     doc.CellAt(1, 2).TopLineChar = 'C';
                     doc.CellAt(1, 4).BottomLineChar = 'G';
                     doc.CellAt(1, 2).Fret[0] = Fret(1);
                     return doc;
                   }});
  songs.push_back({"text lines made of dashes and bars", [] {
                     TabDocument doc = NoBars(1);
                     doc.BlankTop[1] = true;
                     doc.BlankBottom[1] = true;
                     for (int c = 1; c <= 8; ++c) {
                       doc.CellAt(1, c).TopLineChar = '-';
                       // Odd columns get a bar and even ones a dash, so the line under the strings
                       // looks like a string with bar lines. The importer must still read it as
                       // text.
                       doc.CellAt(1, c).BottomLineChar = c % 2 ? '|' : '-';
                     }
                     doc.CellAt(1, 3).Fret[0] = Fret(2);
                     const char* typed = " x3 x12";  // text, not repeats, in Kordex's exports
                     for (int c = 9; c <= 15; ++c) {
                       // The seven characters fill columns 9 to 15 one by one. The spaces land in
                       // columns 9 and 12, where ShownSequence skips them.
                       doc.CellAt(1, c).TopLineChar = static_cast<uint8_t>(typed[c - 9]);
                     }
                     return doc;
                   }});
  songs.push_back({"labels of a five-string track", [] {
                     TabDocument doc = Fresh();
                     doc.Strings[1] = 5;
                     doc.Tuning[1][6] = -2;
                     // 50 semitones down is four octaves and two semitones, so the name is the
                     // same as for -2. The octave is lost in the text, and NoteName compares
                     // without it.
                     doc.Tuning[1][5] = -50;
                     doc.Tuning[1][2] = 3;
                     return doc;
                   }});
  songs.push_back({"repeat signs of a four-string track", [] {
                     TabDocument doc = Fresh();
                     doc.Strings[1] = 4;
                     doc.ColumnFlags[1] = cfRepeatStart;
                     doc.ColumnFlags[4] = 3 * 16 + cfRepeat;
                     // The count 12 checks that a repeat of two digits is read whole. Four bits
                     // leave room for counts up to 15.
                     doc.ColumnFlags[8] = 12 * 16 + cfRepeat;
                     doc.CellAt(1, 16).Fret[5] = Fret(0);
                     return doc;
                   }});
  songs.push_back({"repeat start as the last column", [] {
                     TabDocument doc = NoBars();
                     // The flag is the one thing set in this song. ShownSequence drops a closing
                     // bar line but not a closing repeat start, so the sign must come back
                     // although no note follows it.
                     doc.ColumnFlags[3] = cfRepeatStart;
                     return doc;
                   }});
  songs.push_back({"track effects", [] {
                     TabDocument doc = Fresh();
                     // ShownSequence doesn't look at track effects. What this case checks is the
                     // text: anything the effect left in the first export would be missing from
                     // the second.
                     doc.CellAt(1, 1).TrackEffect = 'T';
                     doc.CellAt(1, 1).TrackEffectValue = 90;
                     return doc;
                   }});
  songs.push_back({"empty document", [] { return Fresh(); }});
  songs.push_back({"two-digit fret widens both tracks", [] {
                     TabDocument doc = Fresh();
                     AddTracks(doc, 2);
                     // Only track 1 has a fret here. Comparing the two exports character by
                     // character also covers the width of the empty track 2.
                     doc.CellAt(1, 1).Fret[0] = Fret(12);
                     return doc;
                   }});
  songs.push_back({"staff break", [] {
                     TabDocument doc = Fresh();
                     doc.ColumnFlags[4] = cfStaffBreak;
                     doc.CellAt(1, 16).Fret[5] = Fret(0);
                     return doc;
                   }});
  songs.push_back({"two tracks in two blocks", [] {
                     TabDocument doc = Fresh();
                     AddTracks(doc, 2);
                     doc.ColumnFlags[4] = cfStaffBreak;
                     // The note is on track 2 behind the staff break, so the importer has to join
                     // the second block's tracks to those of the first in the right order.
                     doc.CellAt(2, 16).Fret[5] = Fret(0);
                     return doc;
                   }});
  songs.push_back({"repeat start at the head of a bar", [] {
                     TabDocument doc = NoBars(1);
                     doc.ColumnFlags[17] = cfRepeatStart;
                     doc.CellAt(1, 24).Fret[5] = Fret(0);
                     return doc;
                   }});
  songs.push_back({"long bars without bar lines", [] {
                     TabDocument doc = NoBars();
                     // Every third column has a note, which leaves two empty columns between them.
                     // The slot c % 6 switches between 1 and 4, that is strings 2 and 5, and c %
                     // 25 keeps the frets within 0 to 24.
                     for (int c = 1; c <= 300; c += 3) doc.CellAt(1, c).Fret[c % 6] = Fret(c % 25);
                     return doc;
                   }});
  songs.push_back({"one block per column", [] {
                     TabDocument doc = NoBars();
                     // The sequence is nineteen bar lines and then the note of column 20. That
                     // column's own break would be the closing bar, which ShownSequence leaves
                     // out.
                     for (int c = 1; c <= 20; ++c) doc.ColumnFlags[c] = cfStaffBreak;
                     doc.CellAt(1, 20).Fret[5] = Fret(0);
                     return doc;
                   }});
  // Dense lines a filler count would take for text.
  songs.push_back({"a chug on the low string", [] {
                     TabDocument doc = NoBars();
                     for (int c = 1; c <= 24; ++c) {
                       doc.CellAt(1, c).Fret[5] = c % 2 ? Fret(0) : kFretMuted;
                     }
                     return doc;
                   }});
  songs.push_back({"a legato run", [] {
                     TabDocument doc = NoBars();
                     const char effects[] = {0, 'h', 'h', 'p'};
                     const int frets[] = {12, 14, 15, 14};
                     for (int c = 1; c <= 16; ++c) {
                       // Columns count from 1 and the pattern from 0, hence c - 1. Columns 1 to 4
                       // give 12, h14, h15 and p14, and column 5 starts again at 12.
                       doc.CellAt(1, c).Fret[0] = Fret(frets[(c - 1) % 4]);
                       doc.CellAt(1, c).Effect[0] = static_cast<uint8_t>(effects[(c - 1) % 4]);
                     }
                     return doc;
                   }});
  songs.push_back({"harmonics one after the other", [] {
                     TabDocument doc = NoBars();
                     for (int c = 1; c <= 16; ++c) {
                       doc.CellAt(1, c).Fret[1] = Fret(12 + c % 3);
                       doc.CellAt(1, c).Effect[1] = '<';
                     }
                     return doc;
                   }});
  songs.push_back({"bars a column apart", [] {
                     TabDocument doc = NoBars();
                     for (int c = 1; c <= 30; ++c) {
                       // Every column ends a bar and has a note on all six strings. The remainder
                       // by 10 keeps the frets to one digit: column 1 has frets 2 to 7.
                       doc.ColumnFlags[c] = cfBarLine;
                       for (int s = 1; s <= 6; ++s)
                         doc.CellAt(1, c).Fret[s - 1] = Fret((c + s) % 10);
                     }
                     return doc;
                   }});
  songs.push_back({"runs of stops", [] {
                     TabDocument doc = NoBars();
                     for (int c = 1; c <= 20; ++c) {
                       for (int s = 1; s <= 6; ++s) doc.CellAt(1, c).Fret[s - 1] = kFretStop;
                     }
                     return doc;
                   }});
  songs.push_back({"a muted string and a fret after a repeat start and a repeat sign", [] {
                     TabDocument doc = NoBars();
                     // A repeat start stands before the notes of its column, a repeat sign or bar
                     // line after them. The order to come back is: start, x, 3, repeat x2, x, 3,
                     // bar line, x, 12.
                     doc.ColumnFlags[1] = cfRepeatStart;
                     doc.CellAt(1, 1).Fret[0] = kFretMuted;
                     doc.CellAt(1, 2).Fret[0] = Fret(3);
                     doc.ColumnFlags[2] = 2 * 16 + cfRepeat;
                     doc.CellAt(1, 3).Fret[0] = kFretMuted;
                     doc.CellAt(1, 4).Fret[0] = Fret(3);
                     doc.ColumnFlags[4] = cfBarLine;
                     doc.CellAt(1, 5).Fret[0] = kFretMuted;
                     doc.CellAt(1, 6).Fret[0] = Fret(12);
                     return doc;
                   }});
  songs.push_back({"rich song without frets above 24", [] {
                     TabDocument doc = kordex_test::RichSong();
                     // Column 9 of string 1 is emptied on all four tracks, because a fret above 24
                     // would be read back as two frets.
                     for (int t = 1; t <= 4; ++t) doc.CellAt(t, 9).Fret[0] = 0;
                     return doc;
                   }});
  return songs;
}

TEST(TextImportRoundTrip, ExportTestSongsComeBack) {
  for (const auto& [name, build] : ExportTestSongs()) {
    // A failing song is reported by name and the loop goes on, so one run shows all the songs that
    // don't come back.
    EXPECT_TRUE(RoundTrips(build())) << name;
  }
}

TEST(TextImportRoundTrip, TuningsNearTheLayoutComeBackExactly) {
  // The tuning is in semitones from the standard tuning, with the string number as index; entry 0
  // belongs to no string. Entries of strings the track lacks are compared too, so they must hold
  // what the import leaves there.
  struct Case {
    const char* name;
    int strings;
    bool banjo;
    std::array<int8_t, 7> tuning;
  };
  const std::vector<Case> cases = {
      {"standard guitar", 6, false, {0, 0, 0, 0, 0, 0, 0}},
      {"dropped D", 6, false, {0, 0, 0, 0, 0, 0, -2}},
      {"open G", 6, false, {0, -2, 0, 0, 0, -2, -2}},
      {"half a step down", 6, false, {0, -1, -1, -1, -1, -1, -1}},
      {"4 Bass", 4, false, {0, 0, 0, -12, -12, -12, -12}},
      {"4 Bass dropped D", 4, false, {0, 0, 0, -12, -12, -12, -14}},
      {"5 Bass", 5, false, {0, 0, -16, -17, -17, -17, -17}},
      {"5 Banjo G tuning", 5, true, {0, 0, 3, 4, 5, 5, 27}},
      {"5 Banjo D tuning", 5, true, {0, 0, 3, 2, 4, 5, 26}},
  };
  for (const Case& c : cases) {
    TabDocument doc = Fresh();
    doc.Strings[1] = static_cast<uint8_t>(c.strings);
    doc.Banjo[1] = c.banjo;
    doc.Tuning[1] = c.tuning;
    const TextImportResult result = ImportText(ExportText(doc));
    // A failed import ends the whole test, since the track settings read below would mean nothing.
    // The later checks let the other cases run on.
    ASSERT_TRUE(result.imported) << c.name;
    EXPECT_EQ(result.song.tracks[1].strings, c.strings) << c.name;
    EXPECT_EQ(result.song.tracks[1].banjo, c.banjo) << c.name;
    // This compares exact semitones, octave included, where RoundTrips compares just the note
    // names.
    EXPECT_EQ(result.song.tracks[1].tuning, c.tuning) << c.name;
  }
}

// The largest song: four tracks, 4,000 columns with three frets each and
// effects on every other column.
TEST(TextImportRoundTrip, LargestFourTrackSongComesBackWhole) {
  TabDocument doc = Fresh();
  AddTracks(doc, MaxTracks);
  const char effects[] = "hp/\\^br~ts(<{w";
  for (int t = 1; t <= MaxTracks; ++t) {
    for (int c = 1; c <= ColumnLimit; ++c) {
      for (int k = 0; k < 3; ++k) {
        // The steps of 2 give three different strings in each column, so no note overwrites
        // another. For column 1 of track 1 they are strings 3, 5 and 1, with frets 8, 9 and 10.
        const int s = 1 + (c + t + 2 * k) % 6;
        doc.CellAt(t, c).Fret[s - 1] = Fret((c * 7 + t + k) % 25);
        if (c % 2 == 0)
          doc.CellAt(t, c).Effect[s - 1] = static_cast<uint8_t>(effects[(c + k) % 14]);
      }
    }
  }
  // Breaks at 128, 256 and so on up to 3968 split the song into blocks. They also make RoundTrips
  // skip comparing the two texts, so the result rests on ShownSequence.
  for (int c = 128; c <= ColumnLimit; c += 128) doc.ColumnFlags[c] = cfStaffBreak;
  EXPECT_TRUE(RoundTrips(doc));
}

}  // namespace
}  // namespace files
