// The chord under the cursor: which notes still sound at a column, and the
// name lead sheets give them.
#include "document/model/chord_name.h"

#include <gtest/gtest.h>

#include "document/model/cell_editing.h"
#include "document/model/pitch.h"
#include "fret_diagram.h"

namespace kordex_test {
namespace {

// Tests how a column's sounding notes are found and named. Most tests write fret diagrams into
// cells with SetFrets and ask ChordAtColumn for the name; others look at the notes from
// NotesSoundingAt or hand notes straight to ChordName. What sounds depends on earlier columns too:
// on let ring, on instrument changes and on hammer-on marks. A tuning is indexed by string number,
// 1 to 6, and holds the semitones by which each string differs from standard tuning, so -2 at
// index 6 lowers the bottom E to D.
constexpr StringTuning kStandard = {0, 0, 0, 0, 0, 0, 0};
constexpr StringTuning kDropD = {0, 0, 0, 0, 0, 0, -2};
constexpr StringTuning kOpenG = {0, -2, 0, 0, 0, -2, -2};

TEST(ChordNames, FromFrets) {
  struct Case {
    StringTuning tuning;
    int capo_fret;
    const char* frets;  // strings 6..1
    const char* name;
  };
  // A name needs enough different notes: E with Ab ("0 - - 1 - -") gets none, while a root and its
  // fifth make a power chord. In "- 2 2 - - -" the notes are B and E, so the root is the upper one
  // and the result is "E5/B". With a capo the name is the one that sounds: the C shape at capo 2
  // is a D.
  const Case cases[] = {
      // Open chords.
      {kStandard, 0, "- 3 2 0 1 0", "C"},
      {kStandard, 0, "- 0 2 2 1 0", "Am"},
      {kStandard, 0, "0 2 2 1 0 0", "E"},
      {kStandard, 0, "3 2 0 0 0 3", "G"},
      {kStandard, 0, "- - 0 2 3 2", "D"},
      {kStandard, 0, "- - 0 2 3 1", "Dm"},
      {kStandard, 0, "0 2 0 1 0 0", "E7"},
      {kStandard, 0, "- 0 2 0 2 0", "A7"},
      {kStandard, 0, "- 3 2 3 1 0", "C7"},  // no fifth
      {kStandard, 0, "- 3 2 0 0 0", "Cmaj7"},
      {kStandard, 0, "- 0 2 0 1 0", "Am7"},
      {kStandard, 0, "- - 0 2 3 3", "Dsus4"},
      {kStandard, 0, "- - 0 2 3 0", "Dsus2"},
      {kStandard, 0, "- 3 2 0 3 0", "Cadd9"},
      {kStandard, 0, "- 0 2 2 2 2", "A6"},
      {kStandard, 0, "- 3 2 3 3 3", "C9"},
      {kStandard, 0, "- 2 3 4 3 -", "Bdim"},
      {kStandard, 0, "- 3 2 1 1 -", "Caug"},
      // Barre chords; sharps are written as flats.
      {kStandard, 0, "1 3 3 2 1 1", "F"},
      {kStandard, 0, "- 2 4 4 3 2", "Bm"},
      {kStandard, 0, "- 4 6 6 6 4", "Db"},
      {kStandard, 0, "- 4 6 6 5 4", "Dbm"},
      {kStandard, 0, "6 8 8 6 6 6", "Bbm"},
      {kStandard, 0, "4 6 4 5 4 4", "Ab7"},
      // Power chords, and two notes that make none.
      {kStandard, 0, "0 2 2 - - -", "E5"},
      {kStandard, 0, "- 3 5 - - -", "C5"},
      {kStandard, 0, "- 2 2 - - -", "E5/B"},
      {kStandard, 0, "0 - - 1 - -", ""},
      {kStandard, 0, "- - - 5 - -", ""},
      {kStandard, 0, "- - - - - -", ""},
      // Inversions: the bass after a slash.
      {kStandard, 0, "0 3 2 0 1 0", "C/E"},
      {kStandard, 0, "- 2 0 0 0 3", "G/B"},
      {kStandard, 0, "2 - 0 2 3 2", "D/Gb"},
      {kStandard, 0, "3 - 2 2 1 0", "Am7/G"},
      // The same chords, and the same shapes, in other tunings and with a capo.
      {kDropD, 0, "0 0 0 2 3 2", "D"},
      {kDropD, 0, "0 0 0 - - -", "D5"},
      {kDropD, 0, "5 - 0 0 0 3", "G"},
      {kDropD, 0, "2 2 2 1 0 0", "E"},
      {kDropD, 0, "0 2 2 1 0 0", "E7/D"},
      {kOpenG, 0, "0 0 0 0 0 0", "G/D"},
      {kOpenG, 0, "- 5 5 5 5 5", "C"},
      {kStandard, 2, "- 3 2 0 1 0", "D"},
      {kStandard, 2, "- 0 2 2 1 0", "Bm"},
  };
  for (const Case& c : cases) {
    TabDocument doc;
    InitFreshDocument(doc);
    doc.Tuning[1] = c.tuning;
    SetFrets(doc.CellAt(1, 20), c.frets);
    EXPECT_EQ(ChordAtColumn(doc, 1, 20, c.capo_fret), c.name) << c.frets;
  }
}

TEST(ChordNames, ABanjoInGTuningWithItsDrone) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.Strings[1] = 5;
  doc.Banjo[1] = true;
  // Five strings occupy numbers 6 to 2, so string 1 stays "-" in the diagrams. The offset 27 lifts
  // string 6 from E2 (40) to the drone's G4 (67).
  doc.Tuning[1] = {0, 0, 3, 4, 5, 5, 27};
  SetFrets(doc.CellAt(1, 1), "0 0 0 0 0 -");
  // The bass is the lowest pitch, not the highest string number: the drone on string 6 is a high
  // G, so the D3 of string 5 goes after the slash.
  EXPECT_EQ(ChordAtColumn(doc, 1, 1, 0), "G/D");
  SetFrets(doc.CellAt(1, 1), "0 2 0 1 2 -");  // C over the open drone
  EXPECT_EQ(ChordAtColumn(doc, 1, 1, 0), "C/E");
}

TEST(ChordNames, EveryNameFitsEleven) {
  // The longest kinds over a bass of another name, from every root.
  const int kinds[][5] = {{0, 4, 7, 11, -1}, {0, 5, 7, -1, -1}, {0, 2, 4, 7, -1}};
  for (int root = 0; root < 12; ++root) {
    for (const auto& kind : kinds) {
      SoundingNotes notes;
      // Strings that get no note below must read as silent.
      notes.fill(kNoSoundingNote);
      // The chord's own notes start at 48 + root, above this 43 + root, so the fifth is the lowest
      // note and forces a slash name. For root 1 the bass is 44, an Ab.
      notes[6] = static_cast<uint8_t>(36 + root + 7);  // the fifth in the bass
      // The -1 ends a kind early. The longest has four notes, which fill strings 5 to 2 and leave
      // the bass on string 6 alone.
      for (int i = 0; i < 5 && kind[i] >= 0; ++i) {
        notes[5 - i] = static_cast<uint8_t>(48 + root + kind[i]);
      }
      const std::string name = ChordName(notes);
      EXPECT_FALSE(name.empty()) << "root " << root;
      EXPECT_LE(name.size(), kLongestChordName) << name;
    }
  }
}

// What sounds at a column as playback leaves it: a table of short passages on
// strings 6..1, one diagram per column, asked at the last column.
TEST(SoundingNotes, FollowPlayback) {
  struct Case {
    const char* name;
    bool let_ring;
    std::vector<const char*> columns;
    const char* chord;
  };
  // The D on string 2 makes "Cadd9" while C, E and G ring on, but without ring it is left alone
  // and has no name. Striking string 5 again swaps its C for a D, the new bass, with another C
  // still sounding on string 2. Stopping string 5 leaves E as the bass, hence "C/E", and muting
  // string 3 takes the only G, and C with E has no name.
  const Case cases[] = {
      {"let ring: an earlier chord goes on under a new note",
       true,
       {"- 3 2 0 - -", "- - - - - -", "- - - - 3 -"},
       "Cadd9"},
      {"no ring: the next strike ends the chord",
       false,
       {"- 3 2 0 - -", "- - - - - -", "- - - - 3 -"},
       ""},
      {"no ring: an empty column does not", false, {"- 3 2 0 1 0", "- - - - - -"}, "C"},
      {"a string struck again", true, {"- 3 2 0 1 0", "- 5 - - - -"}, "Cadd9/D"},
      {"a stop string", true, {"- 3 2 0 1 0", "- * - - - -"}, "C/E"},
      {"a muted string", true, {"- 3 2 0 1 0", "- - - x - -"}, ""},
      {"a chord long ago", true, {"0 2 2 1 0 0", "- - - - - -", "- - - - - -"}, "E"},
  };
  for (const Case& c : cases) {
    TabDocument doc;
    InitFreshDocument(doc);
    doc.LetRing[1] = c.let_ring;
    int column = 100;
    // The column is raised before each write, so the diagrams land from 101 on and the variable
    // ends at the last one, the column asked about.
    for (const char* diagram : c.columns) SetFrets(doc.CellAt(1, ++column), diagram);
    EXPECT_EQ(ChordAtColumn(doc, 1, column, 0), c.chord) << c.name;
  }
}

TEST(SoundingNotes, InstrumentChangesSetTheRing) {
  TabDocument doc;
  InitFreshDocument(doc);
  SetFrets(doc.CellAt(1, 1), "- 3 2 0 - -");
  SetFrets(doc.CellAt(1, 3), "- - - - 3 -");
  EXPECT_EQ(ChordAtColumn(doc, 1, 3, 0), "Cadd9");
  doc.CellAt(1, 2).TrackEffect = kTrackEffectInstrument;
  // The value carries the instrument and the no-ring bit together; the instrument itself stays 27.
  doc.CellAt(1, 2).TrackEffectValue = 27 | kInstrumentNoRing;
  EXPECT_EQ(ChordAtColumn(doc, 1, 3, 0), "") << "from column 2 notes do not ring";
  // This change turns the ring back on at the very column where the D is struck. The chord
  // survives only because the change is applied before the strike ends the older notes.
  doc.CellAt(1, 3).TrackEffect = kTrackEffectInstrument;
  doc.CellAt(1, 3).TrackEffectValue = 27;
  EXPECT_EQ(ChordAtColumn(doc, 1, 3, 0), "Cadd9") << "the change at the column itself counts";
}

TEST(SoundingNotes, AHammerOnKeepsItsStringRinging) {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.LetRing[1] = false;
  SetFrets(doc.CellAt(1, 1), "- 0 2 2 - -");  // A E A
  SetFrets(doc.CellAt(1, 2), "- - - - 2 -");  // C#, with a hammer-on mark on string 3
  // Effect is indexed by string number less one, so [2] is string 3. Its mark holds just the upper
  // A, and A with C# is too little for a name.
  doc.CellAt(1, 2).Effect[2] = 'h';
  EXPECT_EQ(ChordAtColumn(doc, 1, 2, 0), "") << "A and C# alone";
  doc.CellAt(1, 2).Effect[2] = 0;
  // Strings 5 and 4 hold A and E, which complete the triad with the new C#.
  doc.CellAt(1, 2).Effect[4] = 'h';  // on strings 5 and 4 instead
  doc.CellAt(1, 2).Effect[3] = 'h';
  EXPECT_EQ(ChordAtColumn(doc, 1, 2, 0), "A");
}

TEST(SoundingNotes, PitchesWithTheCapoAndStringsTheTrackHas) {
  TabDocument doc;
  InitFreshDocument(doc);
  SetFrets(doc.CellAt(1, 1), "0 - - - - 3");
  SoundingNotes notes = NotesSoundingAt(doc, 1, 1, 2);
  // String 6 open is 40 and the capo adds 2. String 1 is 64 + 3 + 2 = 69.
  EXPECT_EQ(notes[6], 42);
  EXPECT_EQ(notes[1], 69);
  EXPECT_EQ(notes[3], kNoSoundingNote);
  // A track with four strings keeps numbers 6 to 3, so the fret still stored for string 1 must be
  // ignored.
  doc.Strings[1] = 4;
  notes = NotesSoundingAt(doc, 1, 1, 0);
  EXPECT_EQ(notes[6], 40);
  EXPECT_EQ(notes[1], kNoSoundingNote) << "string 1 is not the bass's";
  EXPECT_EQ(NotesSoundingAt(doc, 3, 1, 0)[6], kNoSoundingNote) << "a track not created";
}

}  // namespace
}  // namespace kordex_test
