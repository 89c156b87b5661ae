// The document file's bytes: layout, version rule, round trips and refusals.
#include "files/kdx_format.h"

#include <gtest/gtest.h>

#include <functional>

#include "kdx_test_songs.h"

namespace kordex_test {
namespace {

using kordex_test::FreshSong;
using kordex_test::RichSong;
using kordex_test::SameSong;

// Takes bytes through both loading steps into a fresh document. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value. The message must be empty even for
// songs whose values were brought into range.
TabDocument Reload(const std::vector<uint8_t>& bytes) {
  const DecodeResult decoded = DecodeDocument(bytes);
  EXPECT_EQ(decoded.status, DecodeStatus::Ok);
  TabDocument doc = FreshSong();
  const ApplyResult applied = ApplyLoadedSong(doc, decoded.song);
  EXPECT_TRUE(applied.message.Empty());
  return doc;
}

TEST(KdxLayout, NewDocumentIsTheWorkedExample) {
  // Byte 3 is the version code 101, byte 5 the track count, bytes 6 to 10 the length and
  // characters of "1.0", and byte 11 says that texts follow. The header is filled with zeros up to
  // 64 bytes.
  std::vector<uint8_t> expected = {0x4B, 0x44, 0x58, 0x65, 0x78, 0x01,
                                   0x03, 0x31, 0x2E, 0x30, 0x00, 0x01};
  expected.resize(64, 0);
  // Thirteen bytes for the one track: strings, instrument, muted instrument, volume, two blank
  // flags, six tunings and banjo. The three zeros after them are the lengths of the empty title,
  // author and comments.
  expected.insert(expected.end(), {0x06, 0x1B, 0x1C, 0x60, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  expected.insert(expected.end(), {0, 0, 0});
  // A block opens with its number of pairs as a little-endian word, here 500. Each pair is a count
  // and a value: 15 columns of 0, then one of 1, repeated 250 times for 4000 columns.
  expected.insert(expected.end(), {0xF4, 0x01});
  for (int i = 0; i < 250; ++i) expected.insert(expected.end(), {0x0F, 0x00, 0x01, 0x01});
  // The cells are 4000 * 16 = 64000 zero bytes. A count holds 255 at most, so they take 250 full
  // pairs, 63750 bytes, and one pair of 250: 251 pairs, or 0xFB.
  expected.insert(expected.end(), {0xFB, 0x00});
  for (int i = 0; i < 250; ++i) expected.insert(expected.end(), {0xFF, 0x00});
  expected.insert(expected.end(), {0xFA, 0x00});
  // 64 + 13 + 3 bytes, then 2 + 1000 for the flags and 2 + 502 for the cells. Other tests build
  // their offsets and sizes on this sum.
  ASSERT_EQ(expected.size(), 1586u);
  EXPECT_EQ(EncodeDocument(FreshSong()), expected);
}

// Each setting is written for all tracks before the next one starts, so two tracks take 2 * 13 =
// 26 bytes and the place of a setting depends on the track count. All six tunings are stored even
// for the four-string track.
TEST(KdxLayout, SettingsAreStoredAsArraysOfAllTracks) {
  TabDocument doc = FreshSong();
  doc.InitTrack(2, 0, false);
  doc.TrackCount = 2;
  doc.Strings[2] = 4;
  doc.Instrument[1] = 5;
  doc.LetRing[2] = false;
  doc.Instrument[2] = 33;
  doc.MutedInstrument[2] = 7;
  doc.Volume[1] = 11;
  doc.BlankTop[2] = true;
  doc.BlankBottom[1] = true;
  doc.Tuning[1][1] = -1;
  doc.Tuning[2][6] = -12;
  doc.Banjo[2] = true;
  const std::vector<uint8_t> bytes = EncodeDocument(doc);
  const std::vector<uint8_t> settings(bytes.begin() + 64, bytes.begin() + 64 + 26);
  const std::vector<uint8_t> expected = {
      6,    4,                         // strings
      5,    33 | 0x80,                 // instrument, bit 7 = does not ring
      28,   7,                         // muted instrument
      11,   96,                        // volume
      0,    1,                         // blank top
      1,    0,                         // blank bottom
      0xFF, 0,         0, 0, 0, 0,     // tuning of track 1
      0,    0,         0, 0, 0, 0xF4,  // tuning of track 2
      0,    1,                         // banjo
  };
  EXPECT_EQ(settings, expected);
  EXPECT_EQ(bytes[5], 2);
}

TEST(KdxLayout, TextsAreLengthPrefixedAndCut) {
  TabDocument doc = FreshSong();
  // The title is cut to 63 characters and the comments to 255. After the title's length byte and
  // text, the author's length is at texts + 64 and the comments' length at texts + 67. The 1586
  // bytes already include the three length bytes.
  doc.Title = std::string(70, 't');
  doc.Author = "ab";
  doc.Comments = std::string(300, 'c');
  const std::vector<uint8_t> bytes = EncodeDocument(doc);
  const size_t texts = 64 + 13;
  EXPECT_EQ(bytes[texts], 63);
  EXPECT_EQ(bytes[texts + 64], 2);
  EXPECT_EQ(bytes[texts + 65], 'a');
  EXPECT_EQ(bytes[texts + 67], 255);
  EXPECT_EQ(bytes.size(), 1586u + 63 + 2 + 255);
}

// One row of the version table: change is applied to a fresh song, code is what must be chosen for
// it, and text is the header's length byte with the four characters after it.
struct VersionCase {
  const char* name;
  std::function<void(TabDocument&)> change;
  uint8_t code;
  std::array<uint8_t, 5> text;
};

TEST(KdxVersionRule, Table) {
  const std::array<uint8_t, 5> v10 = {0x03, 0x31, 0x2E, 0x30, 0x00};
  const std::array<uint8_t, 5> v111 = {0x04, 0x31, 0x2E, 0x31, 0x31};
  const std::array<uint8_t, 5> v12 = {0x03, 0x31, 0x2E, 0x32, 0x00};
  // When a song needs both 1.11 and 1.2, the last '1' of "1.11" remains behind the three
  // characters of "1.2". The length byte is 3, so it is not part of the text, but the file's bytes
  // must still match.
  const std::array<uint8_t, 5> v12_after_111 = {0x03, 0x31, 0x2E, 0x32, 0x31};
  // Tracks count from 1, so the new one is TrackCount + 1. It is set up before the count includes
  // it.
  auto add_track = [](TabDocument& doc) {
    doc.InitTrack(doc.TrackCount + 1, 0, false);
    ++doc.TrackCount;
  };
  // A staff break needs 102, a track or instrument change that does not ring needs 103, and the
  // higher code wins. A flag counts as a staff break only if the whole byte matches, which 0x14
  // does not. The last column and the second track are tried to prove that the search reaches
  // them.
  const VersionCase cases[] = {
      {"nothing new", [](TabDocument&) {}, 101, v10},
      {"staff break", [](TabDocument& d) { d.ColumnFlags[100] = cfStaffBreak; }, 102, v111},
      {"staff break at the last column",
       [](TabDocument& d) { d.ColumnFlags[ColumnLimit] = cfStaffBreak; }, 102, v111},
      {"staff break kind with stray high bits", [](TabDocument& d) { d.ColumnFlags[100] = 0x14; },
       101, v10},
      {"repeat sign", [](TabDocument& d) { d.ColumnFlags[100] = 50; }, 101, v10},
      {"track 1 does not ring", [](TabDocument& d) { d.LetRing[1] = false; }, 103, v12},
      {"staff break and a new track that does not ring",
       [&](TabDocument& d) {
         d.ColumnFlags[64] = cfStaffBreak;
         add_track(d);
         d.LetRing[2] = false;
       },
       103, v12_after_111},
      {"non-ringing instrument change in track 2 alone",
       [&](TabDocument& d) {
         add_track(d);
         // 155 is 128 + 27: instrument 27 with bit 7 set for not ringing. Plain 27, two cases
         // further on, needs no newer version.
         d.CellAt(2, ColumnLimit).TrackEffect = 'I';
         d.CellAt(2, ColumnLimit).TrackEffectValue = 155;
       },
       103, v12},
      {"ringing instrument change",
       [](TabDocument& d) {
         d.CellAt(1, 5).TrackEffect = 'I';
         d.CellAt(1, 5).TrackEffectValue = 27;
       },
       101, v10},
      {"bit 7 on another track effect",
       [](TabDocument& d) {
         d.CellAt(1, 5).TrackEffect = 'T';
         // 200 also has bit 7 set, but with 'T' it is part of a tempo, so it must not raise the
         // version.
         d.CellAt(1, 5).TrackEffectValue = 200;
       },
       101, v10},
      {"a track beyond TrackCount does not count",
       [&](TabDocument& d) {
         add_track(d);
         d.LetRing[2] = false;
         d.CellAt(2, 3).TrackEffect = 'I';
         d.CellAt(2, 3).TrackEffectValue = 155;
         // Track 2 keeps its content while the count drops to 1, so any search past TrackCount
         // would wrongly give 103.
         d.TrackCount = 1;
       },
       101, v10},
  };
  for (const VersionCase& c : cases) {
    TabDocument doc = FreshSong();
    c.change(doc);
    EXPECT_EQ(ChooseVersionCode(doc), c.code) << c.name;
    const std::vector<uint8_t> bytes = EncodeDocument(doc);
    EXPECT_EQ(bytes[3], c.code) << c.name;
    const std::array<uint8_t, 5> text = {bytes[6], bytes[7], bytes[8], bytes[9], bytes[10]};
    EXPECT_EQ(text, c.text) << c.name;
  }
}

TEST(KdxRoundTrip, EverySongReopensAndResavesIdentically) {
  struct Case {
    const char* name;
    TabDocument doc;
  };
  TabDocument no_bars = FreshSong();
  // Without bar lines all 4000 flags are equal, a run that one count byte cannot hold: it needs 15
  // pairs of 255 and one of 175.
  no_bars.ColumnFlags.fill(0);
  Case cases[] = {{"fresh", FreshSong()},
                  {"rich", RichSong()},
                  {"dense", kordex_test::DenseSong()},
                  {"no bar lines", std::move(no_bars)}};
  for (Case& c : cases) {
    const std::vector<uint8_t> bytes = EncodeDocument(c.doc);
    TabDocument reloaded = Reload(bytes);
    EXPECT_TRUE(SameSong(reloaded, c.doc)) << c.name;
    // Saving again must give the same bytes, which also covers what SameSong does not compare.
    // Loading must not leave the document marked as modified.
    EXPECT_EQ(EncodeDocument(reloaded), bytes) << c.name;
    EXPECT_FALSE(reloaded.Modified) << c.name;
  }
}

TEST(KdxRoundTrip, DenseSongHasTheWorstCaseSize) {
  const size_t header_settings_texts = 64 + 4 * 13 + 3;
  // With no equal neighbours each value needs its own pair. The flags take 2 + 4000 * 2 = 8002
  // bytes. A track has 64000 pairs, and a chunk holds at most 4096, so 16 chunk counts are added:
  // 128000 + 32 = 128032.
  EXPECT_EQ(EncodeDocument(kordex_test::DenseSong()).size(),
            header_settings_texts + 8002 + 4 * 128032u);
}

TEST(KdxRoundTrip, NonRingingTrackComesBackWithItsInstrument) {
  TabDocument doc = FreshSong();
  doc.Instrument[1] = 33;
  doc.LetRing[1] = false;
  // The file stores 33 with bit 7 set, 161. Decoding must split that byte again into the
  // instrument and the ringing flag.
  const DecodeResult decoded = DecodeDocument(EncodeDocument(doc));
  ASSERT_EQ(decoded.status, DecodeStatus::Ok);
  EXPECT_EQ(decoded.song.version_code, 103);
  EXPECT_EQ(decoded.song.tracks[1].instrument, 33);
  EXPECT_FALSE(decoded.song.tracks[1].let_ring);
}

TEST(KdxDecode, FileWithoutSongTexts) {
  TabDocument doc = FreshSong();
  std::vector<uint8_t> bytes = EncodeDocument(doc);
  // With byte 11 at zero no text lengths are expected, so the three at 77 to 79 must go too, or
  // they would be read as the start of the flag block.
  bytes[11] = 0;
  bytes.erase(bytes.begin() + 64 + 13, bytes.begin() + 64 + 16);
  const DecodeResult decoded = DecodeDocument(bytes);
  ASSERT_EQ(decoded.status, DecodeStatus::Ok);
  // The target starts full of texts, settings and four tracks, so anything that loading fails to
  // replace shows up in the comparison.
  TabDocument target = RichSong();
  ApplyLoadedSong(target, decoded.song);
  EXPECT_EQ(target.Title, "");
  EXPECT_EQ(target.Author, "");
  EXPECT_EQ(target.Comments, "");
  EXPECT_TRUE(SameSong(target, doc));
}

TEST(KdxDecode, MagicMustBeExactlyKDX) {
  std::vector<uint8_t> bytes = EncodeDocument(FreshSong());
  for (const char* magic : {"kdx", "KDx", "XDK", "KD\0"}) {
    std::vector<uint8_t> changed = bytes;
    // Exactly three bytes are copied, so "KD\0" puts a zero in the third place. Letter case and
    // order both matter, and input shorter than the magic gets the same status.
    std::copy(magic, magic + 3, changed.begin());
    EXPECT_EQ(DecodeDocument(changed).status, DecodeStatus::Unrecognized) << magic;
  }
  EXPECT_EQ(DecodeDocument(std::vector<uint8_t>{}).status, DecodeStatus::Unrecognized);
  EXPECT_EQ(DecodeDocument(std::vector<uint8_t>{'K', 'D'}).status, DecodeStatus::Unrecognized);
}

TEST(KdxDecode, UnknownVersionCodesNameTheFilesVersionText) {
  struct Case {
    uint8_t code;
    std::vector<uint8_t> text_field;
    const char* version_text;
  };
  // Codes below 101 are refused with the same status as codes above 103. The text follows its
  // length byte: 0 gives an empty text whatever comes after it, and 9 is cut to the four
  // characters there are.
  const Case cases[] = {
      {104, {3, '1', '.', '5', 0}, "1.5"},
      {100, {3, '0', '.', '9', 0}, "0.9"},
      {0, {0, 'x', 'x', 'x', 'x'}, ""},
      {255, {9, '2', '.', '0', '1'}, "2.01"},  // the length is cut to four characters
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = EncodeDocument(FreshSong());
    bytes[3] = c.code;
    std::copy(c.text_field.begin(), c.text_field.end(), bytes.begin() + 6);
    const DecodeResult decoded = DecodeDocument(bytes);
    EXPECT_EQ(decoded.status, DecodeStatus::LaterVersion) << int(c.code);
    EXPECT_EQ(decoded.version_text, c.version_text) << int(c.code);
  }
}

TEST(KdxDecode, OlderVersionCodesAllLoad) {
  // Just the code is changed while the text still says 1.0, so loading depends on the code alone.
  for (uint8_t code : std::initializer_list<uint8_t>{101, 102, 103}) {
    std::vector<uint8_t> bytes = EncodeDocument(FreshSong());
    bytes[3] = code;
    EXPECT_EQ(DecodeDocument(bytes).status, DecodeStatus::Ok) << int(code);
  }
}

// damage edits a copy of a sound file in place and may also change its length.
struct DamageCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
};

TEST(KdxDecode, DamagedFilesAreRefused) {
  // Offsets in the file of the fresh one-track song.
  constexpr size_t settings = 64, texts = 77, flags = 80, cells = 80 + 1002;
  // The lambdas can use the offsets without capturing them because these are constexpr. The limits
  // are met from just outside: settings + 12 leaves one byte missing, 0x1001 is 4097 pairs, a
  // first flag count of 16 makes 4001 columns, and a last cell count of 0xFB makes 64001 bytes.
  const DamageCase cases[] = {
      {"header cut short", [](auto& b) { b.resize(63); }},
      {"header cut before the version text", [](auto& b) { b.resize(8); }},
      {"settings cut short", [](auto& b) { b.resize(settings + 12); }},
      {"texts cut short", [](auto& b) { b.resize(texts + 2); }},
      {"flag block cut short", [](auto& b) { b.resize(flags + 500); }},
      {"cell block cut short", [](auto& b) { b.resize(b.size() - 1); }},
      {"no cell block", [](auto& b) { b.resize(cells); }},
      {"a byte left over", [](auto& b) { b.push_back(0); }},
      {"a whole chunk left over",
       [](auto& b) {
         // One pair, count 1 and value 0: a well-formed chunk, but all cells have been filled
         // before it.
         b.insert(b.end(), {1, 0, 1, 0});
       }},
      {"no tracks", [](auto& b) { b[5] = 0; }},
      {"five tracks", [](auto& b) { b[5] = 5; }},
      {"three strings", [](auto& b) { b[settings] = 3; }},
      {"seven strings", [](auto& b) { b[settings] = 7; }},
      {"no strings", [](auto& b) { b[settings] = 0; }},
      {"title of 64", [](auto& b) { b[texts] = 64; }},
      {"author of 64", [](auto& b) { b[texts + 1] = 64; }},
      {"comments longer than the file", [](auto& b) { b[texts + 2] = 255; }},
      {"flag chunk of 4,097 pairs", [](auto& b) { b[flags] = 0x01, b[flags + 1] = 0x10; }},
      {"flag pairs overrun the block", [](auto& b) { b[flags + 2] = 0x10; }},
      {"cell pairs overrun the block", [](auto& b) { b[cells + 2 + 2 * 250] = 0xFB; }},
  };
  const std::vector<uint8_t> sound = EncodeDocument(FreshSong());
  // The low bytes of 500 and 251 pairs. They prove that the offsets still point at the two blocks;
  // if the layout moved, the cases would damage other bytes, so the test stops here.
  ASSERT_EQ(sound[flags], 0xF4);
  ASSERT_EQ(sound[cells], 0xFB);
  for (const DamageCase& c : cases) {
    std::vector<uint8_t> bytes = sound;
    c.damage(bytes);
    EXPECT_EQ(DecodeDocument(bytes).status, DecodeStatus::Damaged) << c.name;
  }
}

TEST(KdxDecode, DamageInALaterTrackIsFound) {
  TabDocument doc = RichSong();
  std::vector<uint8_t> bytes = EncodeDocument(doc);
  // Cuts into the cells of track 4 while the tracks before it stay whole, so each track's block
  // has to be checked.
  bytes.resize(bytes.size() - 3);
  EXPECT_EQ(DecodeDocument(bytes).status, DecodeStatus::Damaged);
  doc.TrackCount = 3;
  bytes = EncodeDocument(doc);
  // The count also sets the length of the settings arrays, so a false one shifts everything after
  // the header.
  bytes[5] = 4;  // claims a fourth track that is not there
  EXPECT_EQ(DecodeDocument(bytes).status, DecodeStatus::Damaged);
}

TEST(KdxDecode, HarmlessValuesLoadAsTheyAre) {
  TabDocument doc = FreshSong();
  // Frets, effects and flags outside the usual set are kept byte for byte. 'Q' with 250 stays too,
  // since the ranges for effect values belong to 'T' and 'V'.
  doc.CellAt(1, 1).Fret[0] = kFretBase + 25;
  doc.CellAt(1, 2).Fret[0] = kFretBase + 31;
  doc.CellAt(1, 3).Fret[0] = 99;
  doc.CellAt(1, 4).Effect[3] = 'v';
  doc.CellAt(1, 5).TrackEffect = 'Q';
  doc.CellAt(1, 5).TrackEffectValue = 250;
  doc.ColumnFlags[7] = 0x09;
  doc.ColumnFlags[8] = 0xF4;
  doc.ColumnFlags[9] = 0x02;  // a repeat sign without a count
  const std::vector<uint8_t> bytes = EncodeDocument(doc);
  EXPECT_TRUE(SameSong(Reload(bytes), doc));
}

TEST(KdxDecode, OutOfRangeValuesAreBroughtIntoRange) {
  struct Case {
    const char* name;
    std::function<void(TabDocument&)> change;
    std::function<void(const TabDocument&)> check;
  };
  // Tempo is held to 30 to 250, volume and muted instrument to 127 at most. Values move to the
  // nearest limit and do not wrap: 128 becomes 127, not 0. Tempo 30 shows that the limit itself is
  // allowed.
  const Case cases[] = {
      {"tempo 0", [](TabDocument& d) { d.Tempo = 0; },
       [](const TabDocument& d) { EXPECT_EQ(d.Tempo, 30); }},
      {"tempo 255", [](TabDocument& d) { d.Tempo = 255; },
       [](const TabDocument& d) { EXPECT_EQ(d.Tempo, 250); }},
      {"tempo 30 stays", [](TabDocument& d) { d.Tempo = 30; },
       [](const TabDocument& d) { EXPECT_EQ(d.Tempo, 30); }},
      {"volume 200", [](TabDocument& d) { d.Volume[1] = 200; },
       [](const TabDocument& d) { EXPECT_EQ(d.Volume[1], 127); }},
      {"muted instrument 128", [](TabDocument& d) { d.MutedInstrument[1] = 128; },
       [](const TabDocument& d) { EXPECT_EQ(d.MutedInstrument[1], 127); }},
      {"tempo change to 0",
       [](TabDocument& d) {
         // Tempo and volume changes inside a cell follow the same ranges as the song's own
         // settings; 251 is the first tempo above the range.
         d.CellAt(1, 9).TrackEffect = 'T';
         d.CellAt(1, 9).TrackEffectValue = 0;
       },
       [](const TabDocument& d) { EXPECT_EQ(d.CellAt(1, 9).TrackEffectValue, 30); }},
      {"tempo change to 251",
       [](TabDocument& d) {
         d.CellAt(1, 9).TrackEffect = 'T';
         d.CellAt(1, 9).TrackEffectValue = 251;
       },
       [](const TabDocument& d) { EXPECT_EQ(d.CellAt(1, 9).TrackEffectValue, 250); }},
      {"volume change to 130",
       [](TabDocument& d) {
         d.CellAt(1, 9).TrackEffect = 'V';
         d.CellAt(1, 9).TrackEffectValue = 130;
       },
       [](const TabDocument& d) { EXPECT_EQ(d.CellAt(1, 9).TrackEffectValue, 127); }},
  };
  for (const Case& c : cases) {
    // The checks run inside the case's lambda, where the name is unknown, so the trace adds it to
    // any failure there or in Reload.
    SCOPED_TRACE(c.name);
    TabDocument doc = FreshSong();
    c.change(doc);
    c.check(Reload(EncodeDocument(doc)));
  }
}

}  // namespace
}  // namespace kordex_test
