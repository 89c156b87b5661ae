// MIDI import: a file of Kordex's own MIDI export comes back with every note
// sounding the same pitch at the same column; how ticks, tempos, time
// signatures, programs and channels map; the track choice; and a table of
// damaged and unusual inputs, each refused or read.
#include "files/midi_import.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "document/model/pitch.h"
#include "document/model/song_walk.h"
#include "document/model/tab_document.h"
#include "files/midi_export.h"

namespace kordex_test {
using namespace ::files;
namespace {

using Bytes = std::vector<uint8_t>;
// The pitches struck in each column of a track.
using StruckNotes = std::map<int, std::multiset<int>>;

constexpr uint8_t Fret(int n) {
  return static_cast<uint8_t>(kFretBase + n);
}

void Append(Bytes& to, std::initializer_list<uint8_t> bytes) {
  to.insert(to.end(), bytes);
}

void AppendBigEndian(Bytes& to, uint32_t value, int size) {
  for (int i = size - 1; i >= 0; --i) to.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Bytes Header(int format, int tracks, uint32_t division) {
  Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
  AppendBigEndian(b, static_cast<uint32_t>(format), 2);
  AppendBigEndian(b, static_cast<uint32_t>(tracks), 2);
  AppendBigEndian(b, division, 2);
  return b;
}

// A track chunk around events (delta times included); its length as given
// unless a lying one is asked for.
Bytes Chunk(const Bytes& events, int64_t length = -1) {
  Bytes b = {'M', 'T', 'r', 'k'};
  AppendBigEndian(b, length < 0 ? static_cast<uint32_t>(events.size()) : uint32_t(length), 4);
  b.insert(b.end(), events.begin(), events.end());
  return b;
}

Bytes File(int format, uint32_t division, const std::vector<Bytes>& chunks) {
  Bytes b = Header(format, static_cast<int>(chunks.size()), division);
  for (const Bytes& chunk : chunks) {
    const Bytes whole = Chunk(chunk);
    b.insert(b.end(), whole.begin(), whole.end());
  }
  return b;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& part : parts) b.insert(b.end(), part.begin(), part.end());
  return b;
}

const Bytes kEnd = {0, 0xFF, 0x2F, 0};

// What each imported track strikes, as pitches at columns.
StruckNotes Struck(const LoadedTrack& track) {
  StruckNotes struck;
  for (int c = 1; c <= ColumnLimit; ++c) {
    for (int s = FirstString(track.strings); s <= 6; ++s) {
      const uint8_t fret = track.cells[c - 1].Fret[s - 1];
      if (IsFretValue(fret)) struck[c].insert(FretPitch(track.tuning, s, fret - kFretBase, 0));
    }
  }
  return struck;
}

// What the export plays of track t: the columns walked with their repeats,
// as the export walks them, numbered as they sound.
StruckNotes Played(const TabDocument& doc, int t) {
  StruckNotes played;
  RepeatWalk walk(ZeroCountRepeat::kPassedOver);
  int sounding = 1;
  for (int c = 1; c <= ColumnLimit && sounding <= ColumnLimit; ++sounding) {
    for (int s = FirstString(doc.Strings[t]); s <= 6; ++s) {
      const uint8_t fret = doc.CellAt(t, c).Fret[s - 1];
      if (IsFretValue(fret)) played[sounding].insert(FretPitch(doc, t, s, fret - kFretBase, 0));
    }
    const int back = walk.JumpAfter(doc, c);
    c = back != 0 ? back : c + 1;
  }
  return played;
}

// A guitar track of chords and runs over a repeated part, and a bass track
// with an instrument change, a tempo change and notes far up the neck.
TabDocument ExportedSong() {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.InitTrack(2, 0, false);
  doc.TrackCount = 2;
  doc.Tempo = 96;
  doc.ColumnFlags[8] = cfRepeatStart;
  doc.ColumnFlags[32] = 2 * 16 + cfRepeat;
  doc.Strings[2] = 4;
  doc.Tuning[2] = {0, 0, 0, -12, -12, -12, -12};
  doc.Instrument[2] = 33;
  doc.LetRing[2] = false;
  const uint8_t open_chord[6] = {Fret(0), Fret(1), Fret(0), Fret(2), Fret(3), 0};   // C
  const uint8_t barre[6] = {Fret(5), Fret(5), Fret(6), Fret(7), Fret(7), Fret(5)};  // A
  for (int c = 1; c <= 400; c += 4) {
    const uint8_t* chord = c % 8 == 1 ? open_chord : barre;
    for (int s = 0; s < 6; ++s) doc.CellAt(1, c).Fret[s] = chord[s];
    doc.CellAt(1, c + 2).Fret[c % 6] = Fret(c % 13);  // a run across the strings
    doc.CellAt(2, c).Fret[2 + c % 4] = Fret((c * 3) % 20);
  }
  doc.CellAt(1, 3).Fret[2] = kFretMuted;
  doc.CellAt(1, 7).Fret[3] = kFretStop;
  doc.CellAt(2, 40).TrackEffect = 'T';
  doc.CellAt(2, 40).TrackEffectValue = 150;
  doc.CellAt(2, 50).TrackEffect = 'I';
  doc.CellAt(2, 50).TrackEffectValue = 34 | 0x80;
  return doc;
}

// The rule: every note comes back at the column it sounds at, on some string
// and fret that gives its pitch (the string may differ from the original's),
// and nothing else is struck; a repeated part comes back written out.
TEST(MidiImport, KordexExportComesBackNoteForNote) {
  const TabDocument doc = ExportedSong();
  const TextImportResult result = ImportMidi(RenderMidi(doc), "SONG.MID");
  ASSERT_TRUE(result.imported) << result.message.text;
  EXPECT_TRUE(result.notices.empty()) << result.message.text;
  const LoadedSong& song = result.song;
  ASSERT_EQ(song.track_count, 2);
  EXPECT_EQ(song.tempo, 96);
  for (int t = 1; t <= 2; ++t) {
    SCOPED_TRACE(t);
    const StruckNotes played = Played(doc, t);
    ASSERT_GT(played.size(), 100u);
    EXPECT_EQ(Struck(song.tracks[t]), played);
  }
  EXPECT_EQ(song.tracks[1].strings, 6);
  EXPECT_EQ(song.tracks[1].instrument, 27);
  EXPECT_EQ(song.tracks[2].strings, 4);
  EXPECT_EQ(song.tracks[2].instrument, 33);
  EXPECT_EQ(song.tracks[2].volume, 96);
  // Columns 8..32 play three times: column 40 sounds 50 columns later.
  // A tempo change is the song's: it lands on the first track.
  EXPECT_EQ(song.tracks[1].cells[90 - 1].TrackEffect, 'T');
  EXPECT_EQ(song.tracks[1].cells[90 - 1].TrackEffectValue, 150);
  EXPECT_EQ(song.tracks[2].cells[100 - 1].TrackEffect, 'I');
  EXPECT_EQ(song.tracks[2].cells[100 - 1].TrackEffectValue, 34 | 0x80);
  for (int c = 1; c <= ColumnLimit; ++c) {
    ASSERT_EQ(song.column_flags[c], c % 16 == 0 ? cfBarLine : cfNone) << c;
  }
}

// A one-track file of format 0 at 96 ticks to the quarter (24 to a column).
Bytes OneTrack(const Bytes& events) {
  return File(0, 96, {Concat({events, kEnd})});
}

TEST(MidiImport, NoteOnsGoToTheNearestColumnAndRepeatsMerge) {
  const TextImportResult result =
      ImportMidi(OneTrack({0,  0x90, 64, 100,   // column 1
                           35, 0x80, 64, 0,     // tick 35: a note-off, not a note
                           0,  0x90, 67, 90,    // tick 35: nearest column 2, moved
                           1,  0x90, 67, 0,     // velocity 0 ends it
                           12, 0x90, 67, 80}),  // tick 48: column 3
                 "A.MID");
  ASSERT_TRUE(result.imported);
  const StruckNotes expected = {{1, {64}}, {2, {67}}, {3, {67}}};
  EXPECT_EQ(Struck(result.song.tracks[1]), expected);
  EXPECT_EQ(result.song.tracks[1].volume, 100);
  EXPECT_EQ(result.notices, std::vector<std::string>{MidiNotesMovedNotice(1)});

  const TextImportResult merged =
      ImportMidi(OneTrack({0, 0x90, 64, 100, 5, 0x90, 64, 100, 0, 0x90, 76, 100}), "B.MID");
  EXPECT_EQ(Struck(merged.song.tracks[1]), (StruckNotes{{1, {64, 76}}}));
  EXPECT_EQ(merged.notices,
            (std::vector<std::string>{MidiNotesMovedNotice(1), MidiNotesMergedNotice(1)}));
}

TEST(MidiImport, TemposAndTimeSignatures) {
  const Bytes tempo_track =
      Concat({{0, 0xFF, 0x51, 3, 0x09, 0x27, 0xC0},           // 600,000: 100 a minute
              {0, 0xFF, 0x58, 4, 3, 2, 24, 8},                // 3/4 from column 1
              {0x83, 0x00, 0xFF, 0x51, 3, 0x00, 0x00, 0x00},  // tick 384 (column 17): zero, skipped
              {0, 0xFF, 0x51, 3, 0x00, 0x30, 0xD4},           // column 17: 12,500, held to 250
              {0x81, 0x40, 0xFF, 0x58, 4, 6, 3, 24, 8},       // tick 576 (column 25): 6/8
              kEnd});
  const Bytes notes = Concat({{0, 0x90, 60, 64}, kEnd});
  const TextImportResult result = ImportMidi(File(1, 96, {tempo_track, notes}), "T.MID");
  ASSERT_TRUE(result.imported);
  const LoadedSong& song = result.song;
  EXPECT_EQ(song.tempo, 100);
  EXPECT_EQ(song.tracks[1].cells[17 - 1].TrackEffect, 'T');
  EXPECT_EQ(song.tracks[1].cells[17 - 1].TrackEffectValue, 250);
  std::vector<int> bars;
  for (int c = 1; c <= 60; ++c) {
    if (song.column_flags[c] == cfBarLine) bars.push_back(c);
  }
  EXPECT_EQ(bars, (std::vector<int>{12, 24, 36, 48, 60}));
  // Without a time signature, 4/4.
  const TextImportResult plain = ImportMidi(OneTrack({0, 0x90, 60, 64}), "P.MID");
  EXPECT_EQ(plain.song.column_flags[16], cfBarLine);
  EXPECT_EQ(plain.song.column_flags[12], cfNone);
  EXPECT_EQ(plain.song.tempo, 120);
}

struct LayoutCase {
  std::vector<uint8_t> program;  // none, or the program before the notes
  uint8_t low_note;
  uint8_t strings;
  bool banjo;
  uint8_t instrument;
};

TEST(MidiImport, ProgramsPickTheLayout) {
  const LayoutCase cases[] = {
      {{}, 52, 6, false, 27},     // no program: Kordex's guitar
      {{25}, 52, 6, false, 25},   // a guitar program
      {{0}, 52, 6, false, 0},     // a piano is played on a guitar
      {{33}, 40, 4, false, 33},   // a bass
      {{38}, 24, 5, false, 38},   // a bass note below E1: five strings
      {{105}, 55, 5, true, 105},  // a banjo
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(int(c.low_note));
    Bytes events;
    if (!c.program.empty()) Append(events, {0, 0xC2, c.program[0]});
    Append(events, {0, 0x92, c.low_note, 90, 24, 0x92, static_cast<uint8_t>(c.low_note + 12), 90});
    const TextImportResult result = ImportMidi(OneTrack(events), "L.MID");
    ASSERT_TRUE(result.imported);
    const LoadedTrack& track = result.song.tracks[1];
    EXPECT_EQ(track.strings, c.strings);
    EXPECT_EQ(track.banjo, c.banjo);
    EXPECT_EQ(track.instrument, c.instrument);
    EXPECT_EQ(Struck(track),
              (StruckNotes{{1, {c.low_note}}, {2, {static_cast<uint8_t>(c.low_note + 12)}}}));
  }
}

// Six channels in one chunk and drums: candidates are listed in channel
// order with the chunk's name, the drums left out.
Bytes SixChannels() {
  Bytes events = {0, 0xFF, 0x03, 4, 'B', 'a', 'n', 'd'};
  for (const uint8_t ch : Bytes{0, 1, 2, 3, 9, 4, 5}) {
    Append(events, {0, static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(50 + ch), 90});
  }
  return OneTrack(events);
}

TEST(MidiImport, FirstFourCandidatesByDefaultOrTheChosenOnes) {
  const MidiTrackListing listing = ListMidiTracks(SixChannels(), "S.MID");
  ASSERT_TRUE(listing.read);
  ASSERT_EQ(listing.candidates.size(), 6u);
  EXPECT_EQ(listing.candidates[4].channel, 4);
  EXPECT_EQ(listing.candidates[4].name, "Band");

  const TextImportResult first = ImportMidi(SixChannels(), "S.MID");
  ASSERT_EQ(first.song.track_count, 4);
  EXPECT_EQ(Struck(first.song.tracks[4]), (StruckNotes{{1, {53}}}));
  EXPECT_EQ(first.notices,
            (std::vector<std::string>{MidiTracksLeftOutNotice(6), MidiDrumNotesNotice(1)}));
  EXPECT_EQ(first.message.text, MidiTracksLeftOutNotice(6) + "\r" + MidiDrumNotesNotice(1));

  const int chosen[] = {5, 9, 1, 5};  // out of range and repeated ones passed over
  const TextImportResult picked = ImportMidi(SixChannels(), "S.MID", chosen);
  ASSERT_EQ(picked.song.track_count, 2);
  EXPECT_EQ(Struck(picked.song.tracks[1]), (StruckNotes{{1, {55}}}));
  EXPECT_EQ(Struck(picked.song.tracks[2]), (StruckNotes{{1, {51}}}));
  EXPECT_EQ(picked.notices, std::vector<std::string>{MidiDrumNotesNotice(1)});
}

TEST(MidiImport, NotesNoStringTakesAreCounted) {
  // Seven notes at once on six strings, and one below the guitar.
  Bytes events;
  for (const uint8_t key : Bytes{40, 45, 50, 55, 59, 64, 69}) Append(events, {0, 0x90, key, 90});
  Append(events, {24, 0x90, 30, 90});
  const TextImportResult result = ImportMidi(OneTrack(events), "U.MID");
  EXPECT_EQ(Struck(result.song.tracks[1])[1].size(), 6u);
  EXPECT_EQ(result.notices, std::vector<std::string>{MidiNotesUnplayableNotice(2)});
}

struct BadInput {
  const char* what;
  Bytes bytes;
  bool imported;
  size_t notes;  // struck in track 1 when imported
};

std::vector<BadInput> BadInputs() {
  const Bytes note = {0, 0x90, 60, 90};
  return {
      {"not MIDI at all", {'h', 'e', 'l', 'l', 'o'}, false, 0},
      {"header cut short", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}, false, 0},
      {"no track chunk", Header(0, 1, 96), false, 0},
      {"fewer chunks than the header says", Concat({Header(1, 3, 96), Chunk(Concat({note, kEnd}))}),
       false, 0},
      {"a chunk length past the end", Concat({Header(0, 1, 96), Chunk(note, 1000)}), false, 0},
      {"zero ticks to the quarter", File(0, 0, {note}), false, 0},
      {"no tracks", Header(0, 0, 96), false, 0},
      {"a note cut off at its chunk's end", File(0, 96, {{0, 0x90, 60}}), false, 0},
      {"a data byte before any status", File(0, 96, {{0, 60, 90}}), false, 0},
      {"a delta of five bytes", File(0, 96, {{0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 90}}), false,
       0},
      {"a meta length past its chunk", File(0, 96, {{0, 0xFF, 0x01, 0x7F, 'a'}}), false, 0},
      {"a system message", File(0, 96, {{0, 0xF3, 1}}), false, 0},
      {"running status", File(0, 96, {{0, 0x90, 60, 90, 24, 62, 90, 24, 64, 90}}), true, 3},
      {"running status across a meta event",
       File(0, 96, {{0, 0x90, 60, 90, 0, 0xFF, 0x01, 1, 'a', 24, 62, 90}}), true, 2},
      {"a meta event of 300 bytes",
       File(0, 96, {Concat({{0, 0xFF, 0x01, 0x82, 0x2C}, Bytes(300, 'x'), note})}), true, 1},
      {"a system-exclusive message", File(0, 96, {{0, 0xF0, 3, 1, 2, 0xF7, 0, 0x90, 60, 90}}), true,
       1},
      {"no end-of-track event", File(0, 96, {note}), true, 1},
      {"bytes after the end-of-track event", File(0, 96, {Concat({note, kEnd, {1, 2, 3}})}), true,
       1},
      {"a zero tempo", File(0, 96, {{0, 0xFF, 0x51, 3, 0, 0, 0, 0, 0x90, 60, 90}}), true, 1},
      {"a short tempo event", File(0, 96, {{0, 0xFF, 0x51, 1, 7, 0, 0x90, 60, 90}}), true, 1},
      {"a billion ticks",
       File(0, 1,
            {Concat({note,
                     {0x8F, 0xFF, 0xFF, 0x7F, 0x90, 62, 90},
                     {0x8F, 0xFF, 0xFF, 0x7F, 0x8F, 0xFF, 0xFF, 0x7F, 0x8F, 0xFF, 0xFF, 0x7F, 0x90,
                      64, 90}})}),
       true, 1},
      {"a longer header",
       Concat({{'M', 'T', 'h', 'd', 0, 0, 0, 8, 0, 0, 0, 1, 0, 96, 7, 7}, Chunk(note)}), true, 1},
      {"another chunk before the track",
       Concat({Header(0, 1, 96), {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2}, Chunk(note)}), true, 1},
      {"SMPTE time", File(0, 0xE728, {note}), true, 1},
      {"a time signature of 0 beats and a huge beat",
       File(0, 96,
            {{0, 0xFF, 0x58, 4, 0, 2, 24, 8, 0, 0xFF, 0x58, 4, 5, 250, 24, 8, 0, 0x90, 60, 90}}),
       true, 1},
      {"only drums", File(0, 96, {{0, 0x99, 36, 90}}), true, 0},
      {"format 2", File(2, 96, {note, note}), true, 1},
  };
}

TEST(MidiImport, DamagedAndUnusualInputsAreRefusedOrRead) {
  for (const BadInput& input : BadInputs()) {
    SCOPED_TRACE(input.what);
    const TextImportResult result = ImportMidi(input.bytes, "/songs/BAD.MID");
    ASSERT_EQ(result.imported, input.imported) << result.message.text;
    if (!input.imported) {
      EXPECT_EQ(result.message.text, "File is damaged and cannot be opened: /songs/BAD.MID");
      EXPECT_EQ(ListMidiTracks(input.bytes, "X").read, false);
      continue;
    }
    size_t notes = 0;
    for (const auto& [column, pitches] : Struck(result.song.tracks[1])) notes += pitches.size();
    EXPECT_EQ(notes, input.notes);
  }
}

TEST(MidiImport, NotesBeyondTheLastColumnAreCounted) {
  // 24 ticks a column: tick 96,000 is column 4,001.
  const TextImportResult result =
      ImportMidi(OneTrack({0, 0x90, 60, 90, 0x85, 0xEE, 0x00, 0x90, 62, 90}), "E.MID");
  EXPECT_EQ(Struck(result.song.tracks[1]), (StruckNotes{{1, {60}}}));
  EXPECT_EQ(result.notices, std::vector<std::string>{MidiNotesBeyondEndNotice(1)});
}

TEST(MidiImport, FileWithoutNotesIsOneEmptyTrack) {
  const TextImportResult result = ImportMidi(File(1, 96, {kEnd}), "N.MID");
  ASSERT_TRUE(result.imported);
  EXPECT_EQ(result.song.track_count, 1);
  EXPECT_EQ(result.song.tracks[1].cells.size(), static_cast<size_t>(ColumnLimit));
  EXPECT_EQ(result.notices, std::vector<std::string>{kMidiNoNotesNotice});
}

}  // namespace
}  // namespace kordex_test
