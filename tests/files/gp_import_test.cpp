// Importing Guitar Pro 3, 4 and 5 files written by another program (the
// fixtures and their maker are in tests/files/gp/).
#include "files/gp_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gp_test_song.h"

namespace {

using gp_test::Fixture;
using gp_test::Notes;
using gp_test::TextLine;

// The effects song under the mapping: hammer-on and pull-off on the note
// they lead to, slides by direction, a chord; vibrato, dead, ghost,
// harmonic, tap, slap, palm mute (dropped), tremolo picking; a quick
// whole-tone bend, a slow semitone bend, a bend and release, a pre-bend; a
// tempo change, eighths, a triplet, 32nds, a tie and a rest; strokes and a
// beat text.
const std::vector<std::string> kEffectsNotes = {
    "c1 s1 3",   "c3 s1 5h",  "c5 s1 3p",  "c7 s1 7/",  "c9 s1 5\\", "c13 s1 0",   "c13 s2 1",
    "c13 s3 0",  "c16 |",     "c17 s2 5~", "c19 s2 x",  "c21 s2 5(", "c23 s2 12<", "c25 s1 12t",
    "c27 s6 3s", "c29 s5 5",  "c31 s3 7{", "c32 |",     "c33 s3 7^", "c37 s3 7",   "c39 s3 8b",
    "c41 s3 7",  "c42 s3 9b", "c44 s3 8r", "c45 s3 9b", "c48 |",     "c49 s1 1",   "c49 T90",
    "c51 s1 2",  "c53 s1 3",  "c54 s1 4",  "c56 s1 5",  "c57 s2 1",  "c58 s2 2",   "c59 s2 4",
    "c64 |",     "c65 s1 0",  "c65 s2 0",  "c65 s3 1",  "c65 s4 2",  "c65 T120",   "c69 s1 0",
    "c69 s2 0",  "c69 s3 1",  "c69 s4 2",  "c69 U0",    "c73 s6 0",  "c80 |",
};

TEST(GpImport, EveryVersionMapsTheEffectsSong) {
  struct Case {
    const char* file;
    const char* tremolo_picking;  // version 3 has none
    const char* dropped_marks;
  };
  for (const Case& c : {Case{"effects.gp3", "c31 s3 7", "2 stroke speeds"},
                        Case{"effects.gp4", "c31 s3 7{", "1 palm mutes, 2 stroke speeds"},
                        Case{"effects.gp5", "c31 s3 7{", "1 palm mutes, 2 stroke speeds"}}) {
    SCOPED_TRACE(c.file);
    const files::GuitarProImportResult result = files::ImportGuitarPro(Fixture(c.file), c.file);
    ASSERT_TRUE(result.import.imported) << result.import.message.text;
    const LoadedSong& song = result.import.song;
    std::vector<std::string> expected = kEffectsNotes;
    expected[16] = c.tremolo_picking;
    EXPECT_EQ(Notes(song, 1, 200), expected);
    EXPECT_EQ(song.track_count, 1);
    EXPECT_EQ(song.tempo, 120);
    EXPECT_EQ(song.title, "Effects");
    EXPECT_EQ(song.author, "Kordex Fixtures");
    EXPECT_EQ(song.comments, "Album: Fixtures\r\nWords: Kordex\r\nCopyright: none");
    EXPECT_EQ(TextLine(song, 1, true, 70).substr(64), "Ende..");
    EXPECT_TRUE(song.tracks[1].blank_top);
    const std::vector<std::string> notices = {
        "3 notes off the sixteenth grid (32nds, tuplets) moved to the nearest column.",
        "1 note dropped: their string is already struck in that column (the first voice keeps "
        "it).",
        "1 pre-bend written on the bent-to fret: played as a quick bend from below.",
        "1 bend not a whole number of semitones taken to the nearest fret.",
        std::string("Left out, having no place in a cell: ") + c.dropped_marks + ".",
    };
    EXPECT_EQ(result.import.notices, notices);
    EXPECT_EQ(result.import.message.kind, platform::MessageKind::kWarning);
  }
}

// Six tracks: guitar (two voices, capo 2), bass, banjo, drums, seven
// strings, five-string bass; bars 1-2 repeated twice more, bars 3-5 a
// repeat with two endings; 4/4, 6/8, 7/8; a marker, lyrics, texts in
// Windows-1252.
TEST(GpImport, TracksRepeatsAndEndingsOfVersion5) {
  const files::GuitarProImportResult result =
      files::ImportGuitarPro(Fixture("tracks.gp5"), "tracks.gp5");
  ASSERT_TRUE(result.import.imported) << result.import.message.text;
  const LoadedSong& song = result.import.song;
  EXPECT_EQ(result.taken, (std::vector<int>{1, 2, 3, 6}));
  EXPECT_EQ(song.title, "Cafe Strasse");
  EXPECT_EQ(song.author, "Jurgen AE");
  EXPECT_EQ(song.tempo, 100);
  // Bar 3, its first ending (bar 4), bar 3 again, the second ending (bar 5), bar 6.
  EXPECT_EQ(Notes(song, 1, 200),
            (std::vector<std::string>{"c1 |:",    "c1 s1 1",  "c1 s6 1",  "c5 s1 3",  "c16 |",
                                      "c17 s1 2", "c17 s6 2", "c21 s1 4", "c32 :|2",  "c33 s1 3",
                                      "c33 s6 3", "c37 s1 5", "c44 |",    "c45 s1 4", "c45 s6 4",
                                      "c49 s1 6", "c56 |",    "c57 s1 3", "c57 s6 3", "c61 s1 5",
                                      "c68 |",    "c69 s1 5", "c69 s6 5", "c73 s1 7", "c80 |",
                                      "c81 s1 6", "c81 s6 6", "c85 s1 8", "c94 |"}));
  EXPECT_EQ(TextLine(song, 1, true, 8), "Intro...");
  EXPECT_EQ(TextLine(song, 1, false, 20), "la..li..........lo..");
  struct TrackCase {
    int strings;
    bool banjo;
    int instrument, volume, capo;
    std::array<int8_t, 7> tuning;
  };
  const TrackCase tracks[] = {
      {6, false, 25, 95, 2, {0, 0, 0, 0, 0, 0, 0}},
      {4, false, 33, 111, 0, {0, 0, 0, -12, -12, -12, -12}},
      {5, true, 105, 79, 0, {0, 0, 3, 4, 5, 5, 27}},
      {5, false, 34, 95, 0, {0, 0, -16, -17, -17, -17, -17}},
  };
  ASSERT_EQ(song.track_count, 4);
  for (int t = 1; t <= 4; ++t) {
    SCOPED_TRACE(t);
    const TrackCase& want = tracks[t - 1];
    EXPECT_EQ(song.tracks[t].strings, want.strings);
    EXPECT_EQ(song.tracks[t].banjo, want.banjo);
    EXPECT_EQ(song.tracks[t].instrument, want.instrument);
    EXPECT_EQ(song.tracks[t].volume, want.volume);
    EXPECT_EQ(result.capo[t], want.capo);
    EXPECT_EQ(song.tracks[t].tuning, want.tuning);
  }
  EXPECT_EQ(Notes(song, 2, 32), (std::vector<std::string>{"c1 |:", "c1 s6 1", "c5 s5 2", "c16 |",
                                                          "c17 s6 2", "c21 s5 2", "c32 :|2"}));
  const std::vector<std::string> notices = {
      "2 tracks of the file left out (percussion, 12-string, fewer than 4 or more than 6 "
      "strings, or beyond the four a song holds).",
      "7 notes dropped: their string is already struck in that column (the first voice keeps "
      "it).",
      "1 repeated section with alternate endings written out in full.",
      "4 characters outside ASCII written as plain letters or \"?\".",
  };
  EXPECT_EQ(result.import.notices, notices);
}

TEST(GpImport, VersionFourKeepsRepeatSignsWithoutEndings) {
  const files::GuitarProImportResult result =
      files::ImportGuitarPro(Fixture("tracks.gp4"), "tracks.gp4");
  ASSERT_TRUE(result.import.imported);
  const std::vector<std::string> rows = Notes(result.import.song, 2, 100);
  EXPECT_EQ(rows,
            (std::vector<std::string>{"c1 |:",    "c1 s6 1",  "c5 s5 2",  "c16 |",    "c17 s6 2",
                                      "c21 s5 2", "c32 :|2",  "c33 |:",   "c33 s6 3", "c37 s5 2",
                                      "c44 |",    "c45 s6 4", "c49 s5 2", "c56 :|1",  "c57 s6 5",
                                      "c61 s5 2", "c68 |",    "c69 s6 6", "c73 s5 2", "c82 |"}));
}

TEST(GpImport, ChosenTracksInTheirOrderAndRefusals) {
  const std::vector<uint8_t> bytes = Fixture("tracks.gp5");
  const files::GuitarProImportResult two = files::ImportGuitarPro(bytes, "t.gp5", {6, 1});
  ASSERT_TRUE(two.import.imported);
  EXPECT_EQ(two.taken, (std::vector<int>{6, 1}));
  EXPECT_EQ(two.import.song.track_count, 2);
  EXPECT_EQ(two.import.song.tracks[1].strings, 5);
  struct Refusal {
    std::vector<int> tracks;
    std::string message;
  };
  for (const Refusal& r : {
           Refusal{{4},
                   "Track 4 cannot be imported: it is percussion, 12-string or has fewer "
                   "than 4 or more than 6 strings."},
           Refusal{{5},
                   "Track 5 cannot be imported: it is percussion, 12-string or has fewer "
                   "than 4 or more than 6 strings."},
           Refusal{{9}, "Track 9 does not exist: t.gp5 has 6 tracks."},
           Refusal{{1, 2, 3, 6, 1}, "At most four tracks can be imported."},
       }) {
    const files::GuitarProImportResult refused = files::ImportGuitarPro(bytes, "t.gp5", r.tracks);
    EXPECT_FALSE(refused.import.imported);
    EXPECT_EQ(refused.import.message.text, r.message);
  }
  const std::vector<files::GuitarProTrackInfo> listed =
      files::GuitarProTracks(files::ReadGuitarProBytes(bytes, "t.gp5").song);
  ASSERT_EQ(listed.size(), 6u);
  EXPECT_EQ(listed[3].name, "Drums");
  EXPECT_FALSE(listed[3].takeable);
  EXPECT_EQ(listed[4].strings, 7);
  EXPECT_FALSE(listed[4].takeable);
  EXPECT_TRUE(listed[5].takeable);
}

// Cut short anywhere, the file is refused as damaged, never read in part.
TEST(GpImport, EveryCutOfAFileIsDamaged) {
  for (const char* name : {"effects.gp3", "effects.gp4", "effects.gp5", "tracks.gp5"}) {
    const std::vector<uint8_t> bytes = Fixture(name);
    // The version text decides what the bytes are; past it, every cut is damage.
    for (size_t length = 31; length < bytes.size(); ++length) {
      const files::GuitarProImportResult result =
          files::ImportGuitarPro(std::span<const uint8_t>(bytes.data(), length), "/songs/x.gp5");
      ASSERT_FALSE(result.import.imported) << name << " cut at " << length;
      ASSERT_EQ(result.import.message.text, "File is damaged and cannot be opened: /songs/x.gp5");
    }
  }
}

// A bar count of a billion in a small file is refused before anything is
// made for it.
TEST(GpImport, CountsBeyondTheFileAreRefusedAtOnce) {
  std::vector<uint8_t> bytes = Fixture("effects.gp3");
  const files::GuitarProReadResult read = files::ReadGuitarProBytes(bytes, "x");
  ASSERT_TRUE(read.read);
  // The bar count follows the 64 channels of 12 bytes; find it as the first
  // int 5 followed by track count 1.
  bool patched = false;
  for (size_t i = 0; i + 8 <= bytes.size(); ++i) {
    if (bytes[i] == 5 && bytes[i + 1] == 0 && bytes[i + 2] == 0 && bytes[i + 3] == 0 &&
        bytes[i + 4] == 1 && bytes[i + 5] == 0 && bytes[i + 6] == 0 && bytes[i + 7] == 0) {
      bytes[i] = 0x00;
      bytes[i + 1] = 0xCA;
      bytes[i + 2] = 0x9A;
      bytes[i + 3] = 0x3B;  // 1,000,000,000
      patched = true;
      break;
    }
  }
  ASSERT_TRUE(patched);
  const files::GuitarProImportResult result = files::ImportGuitarPro(bytes, "big.gp3");
  EXPECT_FALSE(result.import.imported);
  EXPECT_EQ(result.import.message.text, "File is damaged and cannot be opened: big.gp3");
}

TEST(GpImport, OtherBytesAreNoGuitarProFile) {
  const std::vector<uint8_t> kdx = {'K', 'D', 'X', 103};
  EXPECT_FALSE(files::LooksLikeGuitarProFile(kdx));
  EXPECT_TRUE(files::LooksLikeGuitarProFile(Fixture("effects.gp4")));
  EXPECT_FALSE(files::ImportGuitarPro(kdx, "a.gp5").import.imported);
}

}  // namespace
