// MIDI export: the bytes of the worked example, the events each column gives
// (notes, let-ring, same pitch on two strings, track effects), the repeat
// walk, delta times, damaged input, and writing the file.
#include "files/midi_export.h"
#include "document/model/tab_document.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace kordex_test {
using namespace ::files;
namespace {

// A cell stores fret n as kFretBase + n, so the open string is Fret(0) and a bare number must not
// be put in a cell.
constexpr uint8_t Fret(int n) {
  return static_cast<uint8_t>(kFretBase + n);
}

// The tick counts from the start of the song, and the bytes run from the status byte on, without
// the delta time.
struct Event {
  uint32_t tick;
  std::vector<uint8_t> bytes;
  // Tick and bytes must both match, so comparing two event vectors also checks the order of events
  // that share a tick.
  bool operator==(const Event&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. The cast to int
// keeps a byte from printing as a character, and std::dec is restored so that the next tick is not
// printed in hex.
void PrintTo(const Event& e, std::ostream* os) {
  *os << "{" << e.tick << ":";
  for (uint8_t b : e.bytes) *os << " " << std::hex << int(b) << std::dec;
  *os << "}";
}

struct ParsedMidi {
  int format = 0;
  int division = 0;
  // Chunk 0 holds the time signature and the starting tempo, so document track t is chunks[t].
  std::vector<std::vector<Event>> chunks;  // absolute ticks
};

uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at, int size) {
  uint32_t value = 0;
  // The at() call throws on a truncated file, which fails the test instead of reading past the
  // end. The bytes 00 C0 give 0 << 8 | 192 = 192.
  for (int i = 0; i < size; ++i) value = value << 8 | b.at(at + i);
  return value;
}

// Reads the file as a strict reader would: every chunk length must end
// exactly on its end-of-track event and every event carries its status byte.
ParsedMidi Parse(const std::vector<uint8_t>& b) {
  ParsedMidi midi;
  // The checks here are EXPECT and not ASSERT, because ASSERT can only be used in a function that
  // returns void.
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "MThd");
  EXPECT_EQ(BigEndian(b, 4, 4), 6u);
  midi.format = static_cast<int>(BigEndian(b, 8, 2));
  const uint32_t chunk_count = BigEndian(b, 10, 2);
  midi.division = static_cast<int>(BigEndian(b, 12, 2));
  size_t at = 14;
  for (uint32_t c = 0; c < chunk_count; ++c) {
    EXPECT_EQ(std::string(b.begin() + at, b.begin() + at + 4), "MTrk") << "chunk " << c;
    // The stored length leaves out the 8 bytes of tag and length. A first chunk at byte 14 with
    // length 0x13 ends at 14 + 8 + 19 = 41.
    const size_t end = at + 8 + BigEndian(b, at + 4, 4);
    at += 8;
    std::vector<Event> events;
    uint32_t tick = 0;
    bool ended = false;
    // Reading stops at the end-of-track event even when the length promises more, so the check
    // after the loop catches a length that is too long as well as one too short.
    while (at < end && !ended) {
      uint32_t delta = 0;
      uint8_t byte;
      do {
        byte = b.at(at++);
        // Each byte adds seven bits, high part first, until one has bit 7 clear: 86 00 gives 6 <<
        // 7 = 768.
        delta = delta << 7 | (byte & 0x7F);
      } while (byte & 0x80);
      tick += delta;
      const uint8_t status = b.at(at);
      EXPECT_TRUE(status & 0x80) << "running status at byte " << at;
      // Program change and channel pressure carry one data byte, the other channel messages two.
      size_t size = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
      // A meta event is FF, a type, a length and its data. The length is read as a single byte,
      // which holds for data of up to 127 bytes; a name of 21 bytes gives 24 in all.
      if (status == 0xFF) size = 3 + b.at(at + 2);
      events.push_back({tick, std::vector<uint8_t>(b.begin() + at, b.begin() + at + size)});
      ended = status == 0xFF && b.at(at + 1) == 0x2F;
      at += size;
    }
    EXPECT_TRUE(ended && at == end) << "chunk " << c << " does not end on its end-of-track";
    midi.chunks.push_back(events);
  }
  EXPECT_EQ(at, b.size()) << "bytes after the last chunk";
  return midi;
}

// The events of document track t between its program change and its end of track.
std::vector<Event> TrackBody(const ParsedMidi& midi, int t) {
  const std::vector<Event>& chunk = midi.chunks.at(t);
  // The first two events are the track name and the program, the last is the end of track. The
  // chunk must hold at least these three, or the range is invalid.
  return std::vector<Event>(chunk.begin() + 2, chunk.end() - 1);
}

// The defaults are the volume and channel of track 1 in a fresh document. Track 2 plays on channel
// 1.
Event On(uint32_t tick, int note, int velocity = 96, int channel = 0) {
  return {tick,
          {static_cast<uint8_t>(0x90 + channel), static_cast<uint8_t>(note),
           static_cast<uint8_t>(velocity)}};
}
Event Off(uint32_t tick, int note, int channel = 0) {
  // The export ends notes with a real note-off of velocity 0, not with a note-on of velocity 0,
  // and the comparison tells the two apart.
  return {tick, {static_cast<uint8_t>(0x80 + channel), static_cast<uint8_t>(note), 0}};
}
Event Program(uint32_t tick, int program, int channel = 0) {
  return {tick, {static_cast<uint8_t>(0xC0 + channel), static_cast<uint8_t>(program)}};
}

class MidiExport : public ::testing::Test {
 protected:
  // Tests that loop over a table call this again for each case, so that no cell, flag or setting
  // carries over.
  void SetUp() override { InitFreshDocument(doc); }
  // Columns, strings and tracks count from 1, while the Fret array counts from 0. String 1 is the
  // highest, sounding 64 when open, and string 6 the lowest, sounding 40.
  void Put(int column, int string, uint8_t fret, int t = 1) {
    doc.CellAt(t, column).Fret[string - 1] = fret;
  }
  void Effect(int column, char code, uint8_t value, int t = 1) {
    doc.CellAt(t, column).TrackEffect = static_cast<uint8_t>(code);
    doc.CellAt(t, column).TrackEffectValue = value;
  }
  void AddTrack() {
    // The count goes up first, so that InitTrack gets the number of the new last track.
    ++doc.TrackCount;
    doc.InitTrack(doc.TrackCount, 0, false);
  }
  // Each export goes through Parse, so every test that calls this also checks chunk lengths,
  // status bytes and the end of the file.
  ParsedMidi Export() { return Parse(RenderMidi(doc)); }

  TabDocument doc;
};

TEST_F(MidiExport, WorkedExampleIsNinetyBytes) {
  Put(1, 6, Fret(0));
  // The chunk lengths add up as 8 + 7 + 4 = 19 (0x13) and 25 + 3 + 4 + 5 + 4 = 41 (0x29), and the
  // whole as 14 + 8 + 19 + 8 + 41 = 90. The note-off comes after a delta of 86 00, which is 768
  // ticks.
  const std::vector<uint8_t> expected = {
      0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x02, 0x00, 0xC0,  //
      0x4D, 0x54, 0x72, 0x6B, 0x00, 0x00, 0x00, 0x13,                                      //
      0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08,                                      //
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,                                            //
      0x00, 0xFF, 0x2F, 0x00,                                                              //
      0x4D, 0x54, 0x72, 0x6B, 0x00, 0x00, 0x00, 0x29,                                      //
      0x00, 0xFF, 0x03, 0x15, 'K',  'o',  'r',  'd',  'e',  'x',  ' ',  'M',  'I',  'D',
      'I',  ' ',  '-',  ' ',  'T',  'r',  'a',  'c',  'k',  ' ',  '1',  //
      0x00, 0xC0, 0x1B,                                                 //
      0x00, 0x90, 0x28, 0x60,                                           //
      0x86, 0x00, 0x80, 0x28, 0x00,                                     //
      0x00, 0xFF, 0x2F, 0x00};
  // This checks the table itself, so that a slip in typing it is not taken for an error of the
  // export.
  EXPECT_EQ(expected.size(), 90u);
  EXPECT_EQ(RenderMidi(doc), expected);
}

TEST_F(MidiExport, EachTrackHasItsChunkNameProgramAndChannel) {
  AddTrack();
  doc.Instrument[2] = 33;
  Put(1, 1, Fret(0), 2);

  const ParsedMidi midi = Export();
  EXPECT_EQ(midi.format, 1);
  EXPECT_EQ(midi.division, 192);
  // One chunk for tempo and time signature, then one for each of the two tracks.
  ASSERT_EQ(midi.chunks.size(), 3u);
  const std::string name = "Kordex MIDI - Track 2";
  std::vector<uint8_t> name_event = {0xFF, 0x03, static_cast<uint8_t>(name.size())};
  name_event.insert(name_event.end(), name.begin(), name.end());
  EXPECT_EQ(midi.chunks[2][0], (Event{0, name_event}));
  EXPECT_EQ(midi.chunks[2][1], Program(0, 33, 1));
  EXPECT_EQ(TrackBody(midi, 2), (std::vector<Event>{On(0, 64, 96, 1), Off(768, 64, 1)}));
  EXPECT_TRUE(TrackBody(midi, 1).empty()) << "a silent track ends 768 ticks after its program";
  EXPECT_EQ(midi.chunks[1].back(), (Event{768, {0xFF, 0x2F, 0x00}}));
}

TEST_F(MidiExport, TempoChangeGoesIntoItsTracksChunkAtItsColumn) {
  AddTrack();
  Effect(5, 'T', 60, 2);

  const ParsedMidi midi = Export();
  // A column lasts 48 ticks, so column 5 starts at 4 * 48 = 192. Tempo 60 is 1,000,000
  // microseconds to the quarter, or 0F 42 40.
  EXPECT_EQ(TrackBody(midi, 2), (std::vector<Event>{{192, {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}}}));
  EXPECT_TRUE(TrackBody(midi, 1).empty());
}

TEST_F(MidiExport, NotesRingUntilTheirStringIsStruckStoppedOrMuted) {
  Put(1, 6, Fret(0));
  Put(2, 5, Fret(0));
  Put(3, 6, kFretMuted);
  Put(4, 5, Fret(2));
  Put(5, 5, kFretStop);
  Put(6, 4, Fret(0));
  Put(100, 3, Fret(0));

  // The mute in column 3 ends 40 at tick 96, the new strike on string 5 ends 45 at 144, and the
  // stop ends 47 at 192. The two notes left ring until 768 ticks after the last column, where the
  // offs go from string 3 to string 4.
  EXPECT_EQ(TrackBody(Export(), 1),
            (std::vector<Event>{On(0, 40), On(48, 45), Off(96, 40), Off(144, 45), On(144, 47),
                                Off(192, 47), On(240, 50), On(99 * 48, 55), Off(99 * 48 + 768, 55),
                                Off(99 * 48 + 768, 50)}));
}

TEST_F(MidiExport, WithoutLetRingAnyStrikeEndsEverySoundingNote) {
  doc.LetRing[1] = false;
  Put(1, 6, Fret(0));
  Put(1, 5, Fret(0));
  Put(2, 1, Fret(3));
  Put(3, 2, Fret(0));
  Put(4, 3, kFretStop);

  // Strings are handled from 6 down to 1 within a column. At tick 96 the strike on string 2 is
  // therefore written before the off of string 1. Notes struck in the same column do not end each
  // other, but a stop on string 3 ends the note on string 2.
  EXPECT_EQ(TrackBody(Export(), 1),
            (std::vector<Event>{On(0, 40), On(0, 45), Off(48, 40), Off(48, 45), On(48, 67),
                                On(96, 59), Off(96, 67), Off(144, 59)}));
}

TEST_F(MidiExport, SamePitchOnTwoStringsLeavesTheStringProcessedLast) {
  Put(1, 6, Fret(5));
  Put(1, 5, Fret(0));
  Put(3, 4, Fret(0));
  Put(4, 5, Fret(5));  // D on string 5 ends the D of string 4

  // Strings 6 and 5 both give 45 in column 1. A channel cannot tell two notes of one pitch apart,
  // so the first is ended before the second starts, and a pitch gets one off at the end and not
  // two.
  EXPECT_EQ(TrackBody(Export(), 1),
            (std::vector<Event>{On(0, 45), Off(0, 45), On(0, 45), On(96, 50), Off(144, 45),
                                Off(144, 50), On(144, 50), Off(144 + 768, 50)}));
}

TEST_F(MidiExport, InstrumentChangeWithBitSevenStopsRingingFromItsColumn) {
  Put(1, 6, Fret(0));
  // The low seven bits are the program, here 30. Bit 7 turns let-ring off, so the strike in this
  // column ends the 40 of string 6.
  Effect(3, 'I', 0x80 | 30);
  Put(3, 5, Fret(0));
  // Without bit 7 the change turns let-ring on again: the 45 sounding here lasts to the end at 240
  // + 768, under the later strikes.
  Effect(5, 'I', 31);
  Put(5, 4, Fret(0));
  Put(6, 3, Fret(0));

  EXPECT_EQ(TrackBody(Export(), 1),
            (std::vector<Event>{On(0, 40), Program(96, 30), Off(96, 40), On(96, 45),
                                Program(192, 31), On(192, 50), On(240, 55), Off(240 + 768, 55),
                                Off(240 + 768, 50), Off(240 + 768, 45)}));
}

TEST_F(MidiExport, VolumeChangeSetsTheVelocityOfLaterNotes) {
  Put(1, 6, Fret(0));
  Effect(2, 'V', 50);
  Put(2, 5, Fret(0));

  // The note already sounding keeps its 96. Both end 768 ticks after column 2, at 48 + 768 = 816.
  EXPECT_EQ(TrackBody(Export(), 1),
            (std::vector<Event>{On(0, 40), On(48, 45, 50), Off(816, 45), Off(816, 40)}));
}

// Every column 1..8 strikes string 1 with fret = column, so the note-on
// pitches give the order in which the columns were played.
TEST_F(MidiExport, RepeatSignsSendTheExportBackToTheStartOfTheirSection) {
  struct Case {
    const char* name;
    std::map<int, uint8_t> flags;
    std::vector<int> played;
  };
  // The high four bits of a flag count the returns and the low bits mark the sign. 0x22 goes back
  // twice, so its section sounds three times.
  const std::vector<Case> cases = {
      {"count 2 at column 8 plays 1..8 three times",
       {{8, 0x22}},
       {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"a sign at column 1 repeats column 1 alone", {{1, 0x12}}, {1, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"a repeat start begins the section",
       {{3, cfRepeatStart}, {5, 0x12}},
       {1, 2, 3, 4, 5, 3, 4, 5, 6, 7, 8}},
      {"an earlier sign ends the section before",
       {{2, 0x12}, {4, 0x12}},
       {1, 2, 1, 2, 3, 4, 3, 4, 5, 6, 7, 8}},
      {"the nearest earlier sign of either kind counts",
       {{2, 0x12}, {3, cfRepeatStart}, {5, 0x12}},
       {1, 2, 1, 2, 3, 4, 5, 3, 4, 5, 6, 7, 8}},
      {"count 0 from a damaged file is passed over", {{4, 0x02}}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"count 15 plays sixteen times", {{1, 0xF2}}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                     1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    // Without this, the repeat flags of the case before would still be in the document.
    SetUp();
    for (int column = 1; column <= 8; ++column) Put(column, 1, Fret(column));
    for (const auto& [column, flag] : c.flags) doc.ColumnFlags[column] = flag;

    std::vector<int> played;
    std::vector<uint32_t> ticks;
    for (const Event& e : TrackBody(Export(), 1)) {
      if (e.bytes[0] == 0x90) {
        // The open string 1 is pitch 64, so taking it off leaves the fret, which is the column
        // number.
        played.push_back(e.bytes[1] - 64);
        ticks.push_back(e.tick);
      }
    }
    EXPECT_EQ(played, c.played) << c.name;
    for (size_t i = 0; i < ticks.size(); ++i) {
      // Time runs on through a jump back: play i starts at 48 * i whichever column it comes from.
      EXPECT_EQ(ticks[i], 48 * i) << c.name << ", play " << i;
    }
  }
}

TEST_F(MidiExport, RepeatedSectionDelaysTheNextColumnByItsLength) {
  doc.ColumnFlags[8] = 0x22;
  Put(1, 6, Fret(0));
  Put(9, 6, Fret(2));
  const std::vector<Event> body = TrackBody(Export(), 1);
  ASSERT_FALSE(body.empty());
  // Columns 1 to 8 sound three times, 24 * 48 = 1152 ticks, before column 9 starts. Its strike on
  // string 6 ends the note ringing there, so its own on and off are the last two events.
  EXPECT_EQ(body.back(), Off(1152 + 768, 42));
  EXPECT_EQ(body[body.size() - 2], On(1152, 42));
}

TEST(MidiEncoding, VariableLengthQuantityUsesTheFewestBytes) {
  // The values lie on both sides of each change in size: 127 fits in seven bits, 128 needs a
  // second byte, and 16384 = 1 << 14 a third.
  const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> cases = {
      {0, {0x00}},
      {127, {0x7F}},
      {128, {0x81, 0x00}},
      {768, {0x86, 0x00}},
      {16383, {0xFF, 0x7F}},
      {16384, {0x81, 0x80, 0x00}},
      {2097151, {0xFF, 0xFF, 0x7F}},
      {2097152, {0x81, 0x80, 0x80, 0x00}},
      {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const auto& [value, bytes] : cases) {
    // The longest result here is four bytes, so the buffer has one to spare.
    uint8_t out[5] = {};
    const int size = EncodeVariableLength(value, out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + size), bytes) << value;
  }
}

TEST(MidiEncoding, TempoIsMicrosecondsPerQuarterRoundedDown) {
  // The value is 60,000,000 / tempo: 7 gives 8,571,428.57, cut to 8,571,428. Tempo 3 would give
  // 20,000,000, more than the event's three bytes hold, and is capped at 0xFFFFFF.
  const std::vector<std::pair<int, uint32_t>> cases = {{120, 500000}, {30, 2000000}, {250, 240000},
                                                       {60, 1000000}, {7, 8571428},  {3, 0xFFFFFF}};
  for (const auto& [tempo, us] : cases) EXPECT_EQ(MicrosecondsPerQuarter(tempo), us) << tempo;
}

TEST_F(MidiExport, LongGapsAreWrittenAsMultiByteDeltas) {
  Put(1, 6, Fret(0));
  Put(343, 5, Fret(0));  // 342 columns later: 16,416 ticks
  const std::vector<uint8_t> bytes = RenderMidi(doc);
  // 16,416 is 1 * 16,384 + 0 * 128 + 32, hence 81 80 20. The raw bytes are searched because Parse
  // would give the same tick for a delta padded with extra bytes.
  const std::vector<uint8_t> delta_and_note_on = {0x81, 0x80, 0x20, 0x90, 45, 96};
  EXPECT_NE(
      std::search(bytes.begin(), bytes.end(), delta_and_note_on.begin(), delta_and_note_on.end()),
      bytes.end());
  EXPECT_EQ(TrackBody(Parse(bytes), 1)[1], On(16416, 45));
}

TEST_F(MidiExport, DamagedInputGivesValidBytes) {
  struct Case {
    const char* name;
    // Each function damages a freshly set up document, and body is all that track 1 may then hold
    // between its program and its end.
    std::function<void(TabDocument&)> damage;
    std::vector<Event> body;
  };
  const std::vector<Case> cases = {
      {"tempo effect 0 writes no tempo event",
       [](TabDocument& d) {
         d.CellAt(1, 2).TrackEffect = 'T';
         d.CellAt(1, 2).TrackEffectValue = 0;
       },
       {}},
      {"tempo effect 2 is capped to three bytes",
       [](TabDocument& d) {
         d.CellAt(1, 2).TrackEffect = 'T';
         d.CellAt(1, 2).TrackEffectValue = 2;
       },
       {{48, {0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF}}}},
      {"note above 127 is clamped",
       [](TabDocument& d) {
         // Tuning is indexed by string number from 1, Fret from 0, so both lines mean string 1.
         // The pitch would be 64 + 100 + 24 = 188 and is held to 127.
         d.Tuning[1][1] = 100;
         d.CellAt(1, 1).Fret[0] = Fret(24);
       },
       {On(0, 127), Off(768, 127)}},
      {"note below 0 is clamped",
       [](TabDocument& d) {
         // String 6 would sound 40 - 100 + 1 = -59 and is held to 0, for the note-off as well as
         // the note-on.
         d.Tuning[1][6] = -100;
         d.CellAt(1, 1).Fret[5] = Fret(1);
       },
       {On(0, 0), Off(768, 0)}},
      {"volume change above 127 is limited",
       [](TabDocument& d) {
         // The effect stands in the same column as the note and already sets its velocity, so
         // effects are applied before the strings are struck.
         d.CellAt(1, 1).TrackEffect = 'V';
         d.CellAt(1, 1).TrackEffectValue = 200;
         d.CellAt(1, 1).Fret[5] = Fret(0);
       },
       {On(0, 40, 127), Off(768, 40)}},
      {"cells of strings the track does not have are ignored",
       [](TabDocument& d) {
         // A track of four strings uses strings 3 to 6, so the cells of strings 1 and 2 must give
         // neither a note nor a stop.
         d.Strings[1] = 4;
         d.CellAt(1, 1).Fret[0] = Fret(3);
         d.CellAt(1, 1).Fret[1] = kFretStop;
       },
       {}},
  };
  for (const Case& c : cases) {
    SetUp();
    c.damage(doc);
    EXPECT_EQ(TrackBody(Export(), 1), c.body) << c.name;
  }
}

TEST_F(MidiExport, DamagedSettingsGiveValidDataBytes) {
  doc.Tempo = 0;
  doc.Instrument[1] = 200;
  doc.Volume[1] = 255;
  Put(1, 6, Fret(0));

  const ParsedMidi midi = Export();
  // A starting tempo of 0 is written as 500,000 microseconds, which is tempo 120, whereas a tempo
  // effect of 0 writes nothing.
  EXPECT_EQ(midi.chunks[0][1], (Event{0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}}));
  // The program keeps its low seven bits, 200 & 0x7F = 72, while the volume below is capped at
  // 127. A data byte with bit 7 set would be read as a status byte.
  EXPECT_EQ(midi.chunks[1][1], Program(0, 200 & 0x7F));
  EXPECT_EQ(TrackBody(midi, 1)[0], On(0, 40, 127));
}

TEST_F(MidiExport, EveryColumnRepeatedAtMostCountTimesStillEnds) {
  for (int column = 1; column <= ColumnLimit; ++column) {
    // Each sign also ends the section before it, so every column is a section of its own and
    // sounds 16 times; the counts do not multiply.
    doc.ColumnFlags[column] = 0xF2;
    Put(column, 1 + column % 6, Fret(column % 25));
  }
  const ParsedMidi midi = Export();
  const std::vector<Event> body = TrackBody(midi, 1);
  ASSERT_FALSE(body.empty());
  // The last of 16 * ColumnLimit plays starts one column, 48 ticks, before their full length, and
  // its note rings for 768 more.
  EXPECT_EQ(body.back().tick, 16u * ColumnLimit * 48 - 48 + 768);
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  // Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened gives an
  // empty vector.
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A song with every kind of event and a repeat, spread over two tracks.
void FillSong(TabDocument& doc) {
  InitFreshDocument(doc);
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  doc.Strings[2] = 4;
  doc.LetRing[2] = false;
  for (int c = 1; c <= 64; ++c) {
    doc.CellAt(1, c).Fret[(c % 6)] = Fret(c % 25);
    // Track 2 has four strings, so the index runs over 2 to 5, strings 3 to 6. Every seventh
    // column mutes instead of striking.
    doc.CellAt(2, c).Fret[2 + c % 4] = c % 7 == 0 ? kFretMuted : Fret(c % 12);
  }
  doc.CellAt(1, 5).TrackEffect = 'T';
  doc.CellAt(1, 5).TrackEffectValue = 90;
  doc.CellAt(2, 9).TrackEffect = 'I';
  doc.CellAt(2, 9).TrackEffectValue = 0x80 | 40;
  doc.CellAt(1, 20).TrackEffect = 'V';
  doc.CellAt(1, 20).TrackEffectValue = 70;
  doc.ColumnFlags[17] = cfRepeatStart;
  // The section from column 17 to 32 goes back three times and so sounds four times.
  doc.ColumnFlags[32] = 0x32;
}

TEST(MidiExportFile, FileHoldsTheRenderedBytes) {
  TabDocument doc;
  FillSong(doc);
  TempDir dir;
  const std::string path = dir.File("SONG.MID");
  ASSERT_TRUE(ExportMidiFile(doc, path).Ok());
  EXPECT_EQ(ReadFile(path), RenderMidi(doc));
  // The result is dropped: the call is made for the checks inside Parse.
  Parse(ReadFile(path));
}

TEST(MidiExportFile, FailuresNameThePath) {
  TabDocument doc;
  InitFreshDocument(doc);
  TempDir dir;
  const std::string missing = dir.File("no/such/dir/SONG.MID");
  // The message gives the path, then a carriage return, then the system's reason.
  EXPECT_EQ(ExportMidiFile(doc, missing).message.text,
            "Error creating file: " + missing + "\rNo such file or directory");
  // The device exists on Linux but not on every platform, so the check is left out where it is
  // missing. The export refuses it because it is no regular file.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(ExportMidiFile(doc, "/dev/full").message.text,
              "Error creating file: /dev/full\rNot a regular file");
  }
}

// Returns a python3 that has the mido module, or "" when there is none.
std::string PythonWithMido() {
  // The fixed path is tried when the python3 found through PATH lacks the module.
  for (const char* python : {"python3", "/usr/bin/python3"}) {
    const std::string probe = std::string(python) + " -c 'import mido' >/dev/null 2>&1";
    // A status of 0 means that the shell found the interpreter and the import succeeded.
    if (std::system(probe.c_str()) == 0) return python;
  }
  return "";
}

TEST(MidiExportFile, IndependentReaderAcceptsTheFile) {
  const std::string python = PythonWithMido();
  if (python.empty()) GTEST_SKIP() << "python3 with mido is not installed";
  TabDocument doc;
  FillSong(doc);
  TempDir dir;
  const std::string path = dir.File("SONG.MID");
  ASSERT_TRUE(ExportMidiFile(doc, path).Ok());

  // The path is passed as an argument and not written into the script. Three tracks are expected,
  // the tempo chunk and the song's two. A parse error in mido or a failed assert ends python with
  // a nonzero status.
  const std::string check =
      python +
      " -c 'import sys, mido; f = mido.MidiFile(sys.argv[1]); "
      "assert f.type == 1 and len(f.tracks) == 3 and f.ticks_per_beat == 192' '" +
      path + "'";
  EXPECT_EQ(std::system(check.c_str()), 0);
}

}  // namespace
}  // namespace kordex_test
