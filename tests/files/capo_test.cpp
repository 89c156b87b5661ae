// The capo in the files: its header bytes, a damaged capo byte, the
// "Capo: N" line of the text export and the forms the text import reads, and
// one song with a capo taken through save, open, text, MIDI and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/kdx_format.h"
#include "files/midi_export.h"
#include "files/text_export.h"
#include "files/text_import.h"
#include "files/text_import_capo.h"
#include "kdx_test_songs.h"

namespace kordex_test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t Fret(int n) {
  return static_cast<uint8_t>(kFretBase + n);
}

TabDocument Reopened(const Bytes& bytes) {
  const DecodeResult decoded = DecodeDocument(bytes);
  EXPECT_EQ(decoded.status, DecodeStatus::Ok);
  TabDocument doc = FreshSong();
  ApplyLoadedSong(doc, decoded.song);
  return doc;
}

std::string TextOf(const TabDocument& doc) {
  files::MemorySink sink;
  EXPECT_TRUE(files::RenderTextTablature(doc, files::DefaultExportSettings(false), false,
                                         "/songs/SONG.TAB", sink));
  return sink.Text();
}

files::TextImportResult Imported(const std::string& text) {
  return files::ImportTextTab({reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                              "/songs/SONG.TAB");
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The note numbers of the note-on events of a MIDI file, in file order.
std::vector<int> NoteOnPitches(const Bytes& midi) {
  std::vector<int> pitches;
  for (size_t i = 0; i + 2 < midi.size(); ++i) {
    // Kordex writes every event with its status byte and note-ons with a
    // velocity above 0; a data byte is never 0x90..0x9F.
    if ((midi[i] & 0xF0) == 0x90 && midi[i + 2] != 0) pitches.push_back(midi[i + 1]);
  }
  return pitches;
}

// The song of the chain test: a low E, a G on the top string, an A on string 3.
TabDocument SongWithFrets() {
  TabDocument doc = FreshSong();
  doc.CellAt(1, 1).Fret[5] = Fret(0);
  doc.CellAt(1, 2).Fret[0] = Fret(3);
  doc.CellAt(1, 3).Fret[2] = Fret(2);
  return doc;
}

TEST(KdxCapo, TheCaposTakeHeaderBytes12To15TrackOneFirst) {
  TabDocument doc = FreshSong();
  for (int t = 2; t <= 3; ++t) doc.InitTrack(t, 0, false);
  doc.TrackCount = 3;
  doc.Capo[1] = 2;
  doc.Capo[3] = 12;
  const Bytes bytes = EncodeDocument(doc);
  EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 16), (Bytes{2, 0, 12, 0}));
  EXPECT_TRUE(
      std::all_of(bytes.begin() + 16, bytes.begin() + 64, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(bytes[3], kKdxVersion10) << "a capo asks for no newer version";

  // Taking the capos off gives the bytes of a song that never had one (a
  // fresh song's are the worked example, KdxLayout.NewDocumentIsTheWorkedExample).
  doc.Capo.fill(0);
  Bytes expected = bytes;
  std::fill(expected.begin() + 12, expected.begin() + 16, 0);
  EXPECT_EQ(EncodeDocument(doc), expected);
}

TEST(KdxCapo, ACapoByteAboveTwelveReadsAsTwelve) {
  const struct {
    uint8_t byte;
    uint8_t capo;
  } cases[] = {{0, 0}, {1, 1}, {12, 12}, {13, 12}, {200, 12}, {255, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    Bytes bytes = EncodeDocument(FreshSong());
    bytes[12] = c.byte;
    const TabDocument doc = Reopened(bytes);
    EXPECT_EQ(doc.Capo[1], c.capo);
    EXPECT_EQ(EncodeDocument(doc)[12], c.capo);
  }
}

TEST(KdxCapo, ABytePastTheSongsTracksIsIgnored) {
  Bytes bytes = EncodeDocument(FreshSong());
  bytes[13] = 5;  // track 2, which the song does not have
  TabDocument doc = Reopened(bytes);
  EXPECT_EQ(doc.TrackCount, 1);
  doc.InitTrack(2, 0, false);
  EXPECT_EQ(doc.Capo[2], 0);
}

// The text export writes "Capo: N" on the line above the track's staff (above
// its top text line too) in the first block only; tracks without one get none.
TEST(TextExportCapo, TheLineStandsAboveTheTracksStaffInTheFirstBlock) {
  TabDocument doc = FreshSong();
  doc.InitTrack(2, 0, false);
  doc.TrackCount = 2;
  doc.Capo[2] = 3;
  doc.BlankTop[2] = true;
  doc.CellAt(1, 200).Fret[0] = Fret(1);  // long enough for several blocks
  const std::vector<std::string> lines = LinesOf(TextOf(doc));
  ASSERT_GT(lines.size(), 30u);
  EXPECT_EQ(lines[4].substr(0, 3), "E :") << "track 1 has no capo line";
  EXPECT_EQ(lines[10], "");
  EXPECT_EQ(lines[11], "Capo: 3");
  EXPECT_EQ(lines[12].substr(0, 3), "   ") << "track 2's top text line";
  EXPECT_EQ(lines[13].substr(0, 3), "E :");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Capo: 3"), 1);
}

TEST(TextImportCapo, TheCommonFormsAreRead) {
  const struct {
    const char* line;
    int capo;  // -1: not a capo line
  } cases[] = {
      {"Capo 2", 2},
      {"Capo: 2", 2},
      {"capo: 2nd fret", 2},
      {"Capo on 3", 3},
      {"CAPO at the 5th fret (optional)", 5},
      {"Capo 1st", 1},
      {"capo=4", 4},
      {"Capo - 7 frets", 7},
      {"capo2", 2},
      {"Capo 0", 0},
      {"Capo 15", 12},
      {"  Capo 2", 2},
      {"Capo: 2.", 2},
      {"capo", -1},
      {"Capo: none", -1},
      {"Capon 3", -1},
      {"Capo 2 verses later", -1},
      {"No capo", -1},
      {"Capo 1234", -1},
  };
  for (const auto& c : cases) {
    const std::optional<int> capo = files::text_import::CapoOfLine(c.line, true);
    EXPECT_EQ(capo.value_or(-1), c.capo) << c.line;
  }
  EXPECT_FALSE(files::text_import::CapoOfLine("  Capo 2", false).has_value())
      << "Kordex's text lines start with spaces";
}

TEST(TextImportCapo, ACapoInTheHeadOfATabGoesToItsTrack) {
  const files::TextImportResult result = Imported(
      "Wonderful Song\r\nCapo on 3rd fret\r\n\r\n"
      "e|---0---|\r\nB|---1---|\r\nG|---0---|\r\nD|---2---|\r\nA|---3---|\r\nE|-------|\r\n");
  ASSERT_TRUE(result.imported);
  EXPECT_EQ(result.song.title, "Wonderful Song");
  EXPECT_EQ(result.song.tracks[1].capo, 3);
  EXPECT_FALSE(result.song.tracks[1].blank_top);
}

TEST(TextImportCapo, AKordexTextLineSayingCapoStaysText) {
  TabDocument doc = FreshSong();
  doc.BlankTop[1] = true;
  const std::string words = "Capo 2";
  for (size_t i = 0; i < words.size(); ++i) {
    doc.CellAt(1, static_cast<int>(i) + 1).TopLineChar = static_cast<uint8_t>(words[i]);
  }
  const files::TextImportResult result = Imported(TextOf(doc));
  ASSERT_TRUE(result.imported);
  EXPECT_EQ(result.song.tracks[1].capo, 0);
  EXPECT_TRUE(result.song.tracks[1].blank_top);
  EXPECT_EQ(result.song.tracks[1].cells[0].TopLineChar, 'C');
}

TEST(CapoSong, SavedReopenedExportedAndImportedBack) {
  TabDocument song = SongWithFrets();
  song.Capo[1] = 2;

  const TabDocument reopened = Reopened(EncodeDocument(song));
  EXPECT_TRUE(SameSong(reopened, song));
  EXPECT_EQ(reopened.Capo[1], 2);

  // Frets as written, two semitones up: E2 + 2, G4 + 2, A3 + 2.
  EXPECT_EQ(NoteOnPitches(files::RenderMidi(reopened)), (std::vector<int>{42, 69, 59}));
  EXPECT_EQ(NoteOnPitches(files::RenderMidi(SongWithFrets())), (std::vector<int>{40, 67, 57}));

  const std::string text = TextOf(reopened);
  const std::vector<std::string> lines = LinesOf(text);
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[4], "Capo: 2");
  EXPECT_EQ(lines[5].substr(0, 3), "E :");
  EXPECT_NE(lines[5].find('3'), std::string::npos) << "the frets stay as written";
  EXPECT_EQ(TextOf(SongWithFrets()).find("Capo"), std::string::npos);

  const files::TextImportResult back = Imported(text);
  ASSERT_TRUE(back.imported);
  EXPECT_EQ(back.song.tracks[1].capo, 2);
  EXPECT_EQ(back.song.tracks[1].cells[0].Fret[5], Fret(0));
  EXPECT_EQ(back.song.tracks[1].cells[1].Fret[0], Fret(3));
  EXPECT_EQ(back.song.tracks[1].cells[2].Fret[2], Fret(2));
}

}  // namespace
}  // namespace kordex_test
