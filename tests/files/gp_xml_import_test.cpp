// Guitar Pro 6-8 files: the hand-written score (tests/files/gp/xml) read
// into the Guitar Pro song, the same score as .gpx (written by
// tests/files/gp/make-gpx) and as .gp (a zip archive built here) imported
// alike under the mapping, and the refusals of damaged scores: cut short, a
// reference to nothing, references that expand beyond bound, and entities
// that would read a file or grow without end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/gp_import.h"
#include "files/gp_xml_file.h"
#include "files/gp_xml_reader.h"
#include "files/zip_writer.h"
#include "gp_test_song.h"
#include "support/temp_dir.h"

namespace {

using files::gp::ReadStatus;
using gp_test::Fixture;
using gp_test::Notes;
using gp_test::TextLine;

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

std::vector<uint8_t> GpArchive(std::string_view score, bool deflate = true) {
  const files::ZipEntry entries[] = {{"VERSION", "7.0", false},
                                     {"Content/score.gpif", score, deflate}};
  return *files::WriteZip(entries);
}

files::gp::ReadResult ReadScore(std::string_view xml) {
  std::vector<uint8_t> bytes = Bytes(xml);
  return files::gp::ReadGpif(bytes, 7);
}

std::string FixtureScore() {
  const std::vector<uint8_t> bytes = Fixture("xml/score.gpif");
  return {bytes.begin(), bytes.end()};
}

TEST(GpXmlReader, ReadsTheScoreIntoTheSong) {
  std::vector<uint8_t> xml = Fixture("xml/score.gpif");
  const files::gp::ReadResult read = files::gp::ReadGpif(xml, 7);
  ASSERT_EQ(read.status, ReadStatus::kRead);
  const files::gp::Song& song = read.song;
  EXPECT_EQ(song.version, 7);
  EXPECT_EQ(song.title, "Caf\xE9 au lait");  // Windows-1252, as versions 3-5 keep it
  EXPECT_EQ(song.artist, "Kordex Fixtures");
  EXPECT_EQ(song.tab_author, "by hand");
  EXPECT_EQ(song.notice, (std::vector<std::string>{"line one", "line two"}));
  EXPECT_EQ(song.tempo, 100);
  EXPECT_TRUE(song.directions);

  ASSERT_EQ(song.tracks.size(), 3u);
  const files::gp::Track& guitar = song.tracks[0];
  EXPECT_EQ(guitar.name, "Guitar");
  EXPECT_EQ(guitar.strings, 6);
  EXPECT_EQ(guitar.tuning, (std::array<int, 7>{64, 59, 55, 50, 45, 40, 0}));
  EXPECT_EQ(guitar.capo, 2);
  EXPECT_EQ(guitar.program, 29);
  EXPECT_EQ(guitar.channel, 1);
  EXPECT_EQ(guitar.volume, 12);
  EXPECT_FALSE(guitar.drums);
  EXPECT_TRUE(song.tracks[1].drums);
  EXPECT_EQ(song.tracks[1].channel, 10);
  const files::gp::Track& bass = song.tracks[2];
  EXPECT_EQ(bass.strings, 4);
  EXPECT_EQ(bass.tuning, (std::array<int, 7>{43, 38, 33, 28, 0, 0, 0}));
  EXPECT_EQ(bass.program, 33);
  EXPECT_EQ(bass.channel, 3);
  EXPECT_EQ(song.lyrics.track, 3);
  EXPECT_EQ(song.lyrics.lines[0], "la la");
  EXPECT_EQ(song.lyrics.start_bar[0], 2);

  // Bars: time signature, repeat start, repeats after the first pass, endings.
  struct Bar {
    int numerator, denominator;
    bool repeat_start;
    int repeat_times;
    uint32_t alternates;
    std::string marker;
  };
  const std::vector<Bar> bars = {{4, 4, true, 0, 0, "Intro"},
                                 {4, 4, false, 1, 1, ""},
                                 {3, 4, false, 0, 2, ""},
                                 {6, 8, true, 2, 0, ""}};
  ASSERT_EQ(song.bars.size(), bars.size());
  for (size_t b = 0; b < bars.size(); ++b) {
    const files::gp::BarHeader& header = song.bars[b];
    EXPECT_EQ(header.numerator, bars[b].numerator) << b;
    EXPECT_EQ(header.denominator, bars[b].denominator) << b;
    EXPECT_EQ(header.repeat_start, bars[b].repeat_start) << b;
    EXPECT_EQ(header.repeat_times, bars[b].repeat_times) << b;
    EXPECT_EQ(header.alternates, bars[b].alternates) << b;
    EXPECT_EQ(header.marker, bars[b].marker) << b;
  }

  // Beats: lengths from note values, dots and tuplets; the grace beat takes
  // no time and marks the note after it; strings counted from the highest.
  const auto& first = song.measures[0][0].voices;
  ASSERT_EQ(first[0].size(), 4u);
  EXPECT_TRUE(first[0][0].notes[0].hammer);
  EXPECT_EQ(first[0][0].notes[0].string, 1);
  EXPECT_EQ(first[0][2].notes[0].slide, files::gp::SlideKind::kToNext);
  ASSERT_EQ(first[1].size(), 2u);
  EXPECT_EQ(first[1][0].ticks, 1920);
  EXPECT_EQ(first[1][0].notes[0].string, 6);
  EXPECT_TRUE(first[1][0].notes[0].let_ring);
  EXPECT_TRUE(first[1][1].rest);
  const auto& second = song.measures[1][0].voices[0];
  ASSERT_EQ(second.size(), 6u);
  EXPECT_EQ(second[0].ticks, 320);
  EXPECT_TRUE(second[0].tuplet);
  EXPECT_EQ(second[3].ticks, 1440);
  EXPECT_EQ(second[3].stroke, files::gp::Stroke::kUp);
  EXPECT_EQ(second[3].text, "Fin");
  EXPECT_TRUE(second[3].notes[1].staccato);
  EXPECT_TRUE(second[4].notes[0].tied);
  const files::gp::Bend& bend = second[5].notes[0].bend;
  ASSERT_EQ(bend.points.size(), 2u);
  EXPECT_EQ(bend.points[1].position, 6);
  EXPECT_EQ(bend.points[1].value, 100);
  const auto& third = song.measures[2][0].voices[0];
  ASSERT_EQ(third.size(), 3u);
  EXPECT_TRUE(third[0].notes[0].grace);
  EXPECT_TRUE(third[0].notes[0].palm_mute);
  EXPECT_TRUE(third[1].notes[0].dead);
  EXPECT_TRUE(third[2].notes[0].harmonic);
  EXPECT_EQ(third[2].mix.tempo, 140);  // halfway through the bar
  const auto& fourth = song.measures[3][0].voices[0];
  EXPECT_EQ(fourth[1].slap, files::gp::SlapKind::kTap);
  EXPECT_EQ(fourth[2].slap, files::gp::SlapKind::kSlap);
  EXPECT_TRUE(fourth[3].notes[0].tremolo_picking);
  EXPECT_TRUE(fourth[3].notes[0].ghost);
  EXPECT_TRUE(song.measures[2][2].voices[0].empty());
}

// The score under the mapping: the section with two endings written out
// (bars 1, 2, 1, 3), the last bar a repeat of its own; hammer-on and slide
// on the note they lead to, a triplet moved to the nearest columns, a chord
// with an up stroke and a text, a tie, a quick whole-tone bend, a grace note,
// a dead note, a harmonic, the tempo change, vibrato, tap, slap, tremolo
// picking (its ghost note dropped).
const std::vector<std::string> kGuitarNotes = {
    "c1 s1 3",   "c1 s6 0",    "c5 s1 5h",  "c9 s2 7",  "c13 s2 9/", "c16 |",      "c17 s3 5",
    "c18 s3 7",  "c20 s3 5",   "c21 s1 0",  "c21 s2 1", "c21 U0",    "c29 s3 7^",  "c32 |",
    "c33 s1 3",  "c33 s6 0",   "c37 s1 5h", "c41 s2 7", "c45 s2 9/", "c48 |",      "c49 s1 3",
    "c53 s2 x",  "c57 s3 12<", "c57 T140",  "c60 |",    "c61 |:",    "c61 s1 12~", "c67 s1 10t",
    "c68 s6 3s", "c69 s5 5{",  "c72 :|2",
};
const std::vector<std::string> kBassNotes = {
    "c1 s6 3~", "c16 |", "c17 s6 3~", "c32 |", "c33 s6 3~", "c48 |", "c60 |", "c61 |:", "c72 :|2",
};
const std::vector<std::string> kNotices = {
    "1 track of the file left out (percussion, 12-string, fewer than 4 or more than 6 strings, or "
    "beyond the four a song holds).",
    "2 notes off the sixteenth grid (32nds, tuplets) moved to the nearest column.",
    "1 grace note left out: they fall in their note's column.",
    "1 effect left out: a note holds one effect.",
    "Left out, having no place in a cell: 2 let rings, 1 palm mutes, 1 staccatos, 1 stroke speeds.",
    "1 repeated section with alternate endings written out in full.",
    "Da capo, segno and coda directions were left out.",
    "1 character outside ASCII written as plain letters or \"?\".",
};

TEST(GpXmlImport, GpxAndGpImportTheScoreAlike) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {{"score.gpx", Fixture("score.gpx")},
                                   {"deflated .gp", GpArchive(FixtureScore())},
                                   {"stored .gp", GpArchive(FixtureScore(), false)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(files::LooksLikeGuitarProFile(c.bytes));
    const files::GuitarProImportResult result = files::ImportGuitarPro(c.bytes, c.what);
    ASSERT_TRUE(result.import.imported) << result.import.message.text;
    const LoadedSong& song = result.import.song;
    EXPECT_EQ(result.taken, (std::vector<int>{1, 3}));
    EXPECT_EQ(Notes(song, 1, 80), kGuitarNotes);
    EXPECT_EQ(Notes(song, 2, 80), kBassNotes);
    EXPECT_EQ(song.tempo, 100);
    EXPECT_EQ(song.title, "Cafe au lait");
    EXPECT_EQ(song.author, "Kordex Fixtures");
    EXPECT_EQ(song.comments,
              "Album: Fixtures\r\nWords: Kordex\r\nCopyright: none\r\nline one\r\nline two");
    EXPECT_EQ(TextLine(song, 1, true, 40), "Intro...............Fin.........Intro...");
    EXPECT_EQ(TextLine(song, 2, false, 20), "................la..");
    EXPECT_EQ(song.tracks[1].strings, 6);
    EXPECT_EQ(song.tracks[1].instrument, 29);
    EXPECT_EQ(song.tracks[1].volume, 95);
    EXPECT_EQ(song.tracks[2].strings, 4);
    EXPECT_EQ(song.tracks[2].instrument, 33);
    EXPECT_EQ(result.capo[1], 2);
    EXPECT_EQ(result.capo[2], 0);
    EXPECT_EQ(result.import.notices, kNotices);
  }
}

TEST(GpXmlImport, RefusesDamagedFilesAsDamaged) {
  const std::string score = FixtureScore();
  std::vector<uint8_t> no_score = *files::WriteZip(std::vector<files::ZipEntry>{{"a.txt", "a"}});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"score cut short", GpArchive(score.substr(0, score.size() / 2)),
       "File is damaged and cannot be opened: IN"},
      {"not a score", GpArchive("<Score/>"), "File is damaged and cannot be opened: IN"},
      {"archive cut short", Fixture("score.gpx"), "File is damaged and cannot be opened: IN"},
      {"a zip without a score", no_score, "Unrecognized format. File is not a Kordex file."},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = c.bytes;
    if (std::string_view(c.what) == "archive cut short") bytes.resize(bytes.size() - 9);
    const files::GuitarProReadResult read = files::ReadGuitarProBytes(bytes, "IN");
    EXPECT_FALSE(read.read) << c.what;
    EXPECT_EQ(read.message.text, c.message) << c.what;
  }
}

TEST(GpXmlReader, RefusesAScoreCutShortAnywhere) {
  const std::string score = FixtureScore();
  for (size_t size = 0; size < score.size(); size += 97) {
    EXPECT_EQ(ReadScore(score.substr(0, size)).status, ReadStatus::kDamaged) << size;
  }
}

// A minimal score: one track, masterbars of one bar each, the given voice.
std::string Score(int master_bars, const std::string& voice_beats, const std::string& extra = "") {
  std::string xml =
      "<GPIF><Tracks><Track><Properties><Property name=\"Tuning\"><Pitches>40 45 50 55 59 "
      "64</Pitches></Property></Properties></Track></Tracks><MasterBars>";
  for (int i = 0; i < master_bars; ++i) xml += "<MasterBar><Bars>0</Bars></MasterBar>";
  xml += "</MasterBars><Bars><Bar id=\"0\"><Voices>0 0 -1 -1</Voices></Bar></Bars>";
  xml += "<Voices><Voice id=\"0\"><Beats>" + voice_beats + "</Beats></Voice></Voices>";
  xml += "<Beats><Beat id=\"0\"><Rhythm ref=\"0\"/><Notes>0</Notes></Beat></Beats>";
  xml += "<Notes><Note id=\"0\"/></Notes>";
  xml += "<Rhythms><Rhythm id=\"0\"><NoteValue>16th</NoteValue></Rhythm></Rhythms>" + extra;
  return xml + "</GPIF>";
}

TEST(GpXmlReader, RefusesReferencesToNothingAndBeyondBound) {
  EXPECT_EQ(ReadScore(Score(2, "0 0")).status, ReadStatus::kRead);
  EXPECT_EQ(ReadScore(Score(2, "0 7")).status, ReadStatus::kDamaged);
  EXPECT_EQ(ReadScore(Score(2, "0 zero")).status, ReadStatus::kDamaged);
  // 600 bars naming one voice of 1,000 beats twice: 1.2 million beats from
  // a few kilobytes, refused before they are read.
  std::string thousand;
  for (int i = 0; i < 1000; ++i) thousand += "0 ";
  EXPECT_EQ(ReadScore(Score(600, thousand)).status, ReadStatus::kDamaged);
}

// Entities of a document type are neither expanded nor fetched: the title
// keeps the reference as written.
TEST(GpXmlReader, ExpandsNoEntityAndReadsNoOtherFile) {
  kordex_test::TempDir dir;
  const std::filesystem::path secret = std::filesystem::path(dir.path()) / "secret.txt";
  std::ofstream(secret) << "SECRET";
  std::string laughs = "<!DOCTYPE GPIF [<!ENTITY lol0 \"lol\">";
  for (int i = 1; i <= 9; ++i) {
    laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += "&lol" + std::to_string(i - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><GPIF><Score><Title>&lol9;</Title></Score></GPIF>";
  const std::string external = "<!DOCTYPE GPIF [<!ENTITY secret SYSTEM \"file://" +
                               secret.string() +
                               "\">]><GPIF><Score><Title>&secret;</Title></Score></GPIF>";
  for (const auto& [xml, title] : {std::pair{laughs, "&lol9;"}, std::pair{external, "&secret;"}}) {
    const files::gp::ReadResult read = ReadScore(xml);
    ASSERT_EQ(read.status, ReadStatus::kRead);
    EXPECT_EQ(read.song.title, title);
  }
}

}  // namespace
