/*
 * The tests drive the FM driver end to end and compare the register writes that come out with
 * exact expected lists. A driver call goes out as port accesses, passes through the logging port
 * to the chip model, and arrives at the recording writer as register numbers with the bank in bit
 * 8. Tests can therefore look at raw ports in one log and at finished registers in the other.
 * Detection must succeed before notes are played, and both logs are cleared after it so that a
 * list holds only the step under test.
 */
#include "sound/fm_synth.h"

#include <gtest/gtest.h>

#include <vector>

#include "sound/opl_port_model.h"
#include "sound/sound_layer.h"
#include "support/sound/recording_fm_writer.h"

namespace {

using Writes = std::vector<RegWrite>;

// Records the port accesses on their way to the chip; can make the status
// read like an OPL2's (bits 1 and 2 set).
class PortLog : public OplPortIo {
 public:
  explicit PortLog(OplPortIo* chip) : chip_(chip) {}
  void Out(uint16_t port, uint8_t value) override {
    outs.push_back({port, value});
    chip_->Out(port, value);
  }
  uint8_t In(uint16_t port) override {
    ++reads;
    const uint8_t status = chip_->In(port);
    // The chip is read first and only the answer is changed, so the timer flags it really raised
    // still reach the driver alongside the two extra bits.
    return opl2_status ? status | 0x06 : status;
  }

  std::vector<RegWrite> outs;  // port and value
  int reads = 0;
  bool opl2_status = false;

 private:
  OplPortIo* chip_;
};

class FmSynthTest : public ::testing::Test {
 protected:
  // A newly constructed driver has no port. Tests that assign a fresh FmDriver to fm must call
  // this again before Start, or detection finds nothing.
  void SetUp() override { fm.FMSetPort(&ports); }
  // Detects a chip of kind and forgets the detection's writes.
  void Start(uint8_t kind) {
    fm.Select(kind, 0x388);
    ASSERT_TRUE(fm.FMDetect());
    writer.Clear();
    ports.outs.clear();
  }
  // There must be at least n writes in the log, otherwise the first iterator lies before its
  // beginning.
  Writes Last(size_t n) const { return Writes(writer.writes.end() - n, writer.writes.end()); }

  // The order of these members matters: each object holds a pointer to one declared above it, so
  // the writer must be built first and destroyed last.
  RecordingFmWriter writer;
  OplPortModel chip{&writer, 0x388};
  PortLog ports{&chip};
  FmDriver fm;
};

// Mask the timers, clear their flags, load timer 1 with 0xFF so that it overflows after one tick,
// start it, then mask and clear again. The last three writes enable waveform selection and zero
// registers 8 and 0xBD. The status reads in between leave no trace here because only writes are
// recorded.
const Writes kOpl2Detection = {{4, 0x60}, {4, 0x80}, {2, 0xFF}, {4, 0x21},   {4, 0x60},
                               {4, 0x80}, {1, 0x20}, {8, 0x00}, {0xBD, 0x00}};

TEST_F(FmSynthTest, Opl2DetectionRunsTheTimerTestAgainstTheChip) {
  fm.Select(sdOPL2, 0x388);
  EXPECT_TRUE(fm.FMDetect());
  EXPECT_EQ(fm.Kind(), sdOPL2);
  EXPECT_EQ(fm.FMVoiceCount(), 9);
  EXPECT_EQ(writer.writes, kOpl2Detection);
}

TEST_F(FmSynthTest, Opl3DetectionAddsOpl3ModeOnTheSecondBank) {
  fm.Select(sdOPL3, 0x388);
  EXPECT_TRUE(fm.FMDetect());
  EXPECT_EQ(fm.Kind(), sdOPL3);
  EXPECT_EQ(fm.FMVoiceCount(), 18);
  Writes expected = kOpl2Detection;
  expected.insert(expected.end(), {{0x105, 0x01}, {0x104, 0x00}});
  EXPECT_EQ(writer.writes, expected);
  // The second bank has its own port pair at base + 2 and base + 3, so register 0x104 goes out as
  // index 0x04 on 0x38A and its value on 0x38B.
  EXPECT_EQ(Writes(ports.outs.end() - 2, ports.outs.end()), (Writes{{0x38A, 0x04}, {0x38B, 0x00}}));
}

TEST_F(FmSynthTest, AnOpl2StatusPassesOnlyTheOpl2Detection) {
  ports.opl2_status = true;
  fm.Select(sdOPL3, 0x388);
  EXPECT_FALSE(fm.FMDetect());
  EXPECT_EQ(fm.Kind(), sdNone);
  // The refusal comes from the status alone, before any register is touched. The same status is
  // then accepted when an OPL2 is asked for.
  EXPECT_TRUE(writer.writes.empty());
  fm.Select(sdOPL2, 0x388);
  EXPECT_TRUE(fm.FMDetect());
}

TEST_F(FmSynthTest, NoChipMeansNoDetection) {
  OplPortModel absent(&writer, 0x388, OplPortModel::Presence::kAbsent);
  OplPortModel elsewhere(&writer, 0x220);
  // Three ways to have no chip: one that is absent, one at 0x220 while the driver probes 0x388,
  // and no port at all. The casts give the list a single element type.
  for (OplPortIo* io : {static_cast<OplPortIo*>(&absent), static_cast<OplPortIo*>(&elsewhere),
                        static_cast<OplPortIo*>(nullptr)}) {
    for (uint8_t kind : {sdOPL2, sdOPL3}) {
      fm.FMSetPort(io);
      fm.Select(kind, 0x388);
      EXPECT_FALSE(fm.FMDetect()) << int{kind};
      EXPECT_EQ(fm.Kind(), sdNone) << int{kind};
    }
  }
}

TEST_F(FmSynthTest, LeavingOpl3ModeWritesTheSecondBankOnlyInOpl3Mode) {
  Start(sdOPL3);
  fm.FMDone();
  EXPECT_EQ(writer.writes, (Writes{{0x105, 0x00}, {0x104, 0x00}}));
  Start(sdOPL2);
  fm.FMDone();
  EXPECT_TRUE(writer.writes.empty());
}

TEST_F(FmSynthTest, WritesTakeTheSettlingReadsOfTheirChip) {
  Start(sdOPL2);
  // Detection has already moved the chip's time on, so only the difference belongs to this one
  // write.
  int64_t before = chip.ChipTimeUs();
  fm.OPLWrite(0xA0, 0x41);
  EXPECT_EQ(chip.ChipTimeUs() - before, 44);
  EXPECT_EQ(ports.outs, (Writes{{0x388, 0xA0}, {0x389, 0x41}}));

  Start(sdOPL3);
  before = chip.ChipTimeUs();
  fm.OPLWrite(0x1A0, 0x41);
  EXPECT_EQ(chip.ChipTimeUs() - before, 3);
  EXPECT_EQ(ports.outs, (Writes{{0x38A, 0xA0}, {0x38B, 0x41}}));
}

TEST_F(FmSynthTest, NoteOnWritesInstrumentLevelThenPitch) {
  Start(sdOPL2);
  fm.FMNoteOn(0, 69, 127);
  // Modulator and carrier registers alternate, three apart, for bytes 0 to 9 of the patch. 0xC0
  // gets byte 10 with the output bits added: 0x06 | 0x30 = 0x36. 0xB0 is written twice, first
  // without key-on (0x12) and then with it (0x32), because an envelope starts when that bit goes
  // from 0 to 1, and a stolen voice may still have it set.
  EXPECT_EQ(writer.writes, (Writes{{0x20, 0x01},
                                   {0x23, 0x01},
                                   {0x40, 0x4F},
                                   {0x43, 0x04},
                                   {0x60, 0xF1},
                                   {0x63, 0xD3},
                                   {0x80, 0x50},
                                   {0x83, 0x7C},
                                   {0xE0, 0x00},
                                   {0xE3, 0x00},
                                   {0xC0, 0x36},
                                   {0xA0, 0x44},
                                   {0xB0, 0x12},
                                   {0xB0, 0x32}}));
  EXPECT_EQ(fm.FMVoice(1).channel, 0);
  EXPECT_EQ(fm.FMVoice(1).note, 69);
  EXPECT_EQ(fm.FMVoice(1).stamp, 1);
}

TEST_F(FmSynthTest, PitchPicksBlockAndFrequencyNumber) {
  struct Case {
    uint8_t note;
    uint8_t low, high;
  };
  // The frequency numbers are those of the chip's 49,716 Hz clock as the
  // 48,000 Hz stream hears it (A4 0x244, C 0x159), not of a 50,000 Hz clock
  // (0x241, 0x157), which left every note about 9 cents flat.
  const Case cases[] = {
      {69, 0x44, 0x12},
      {60, 0x59, 0x11},
      {5, 0xCC, 0x01},
      {0, 0x59, 0x01},
      {12, 0x59, 0x01},
      {11, 0x8B, 0x02},
      {24, 0x59, 0x05},
      {107, 0x8B, 0x1E},
      // Above block 7 the block bits would spill into key-on: the top block.
      {108, 0x59, 0x1D},
      {127, 0x04, 0x1E},
      {200, 0x04, 0x1E},
  };
  for (const Case& c : cases) {
    fm = FmDriver();  // each note on voice 1
    SetUp();
    Start(sdOPL2);
    fm.FMNoteOn(0, c.note, 100);
    EXPECT_EQ(Last(3),
              (Writes{{0xA0, c.low}, {0xB0, c.high}, {0xB0, static_cast<uint8_t>(c.high | 0x20)}}))
        << "note " << int{c.note};
    fm.FMNoteOff(0, c.note, 0);
  }
}

TEST_F(FmSynthTest, VelocityScalesTheCarrierLevel) {
  struct Case {
    uint8_t program, velocity, level;
  };
  // The low six bits attenuate, so a softer note has a larger number, while the top two bits pass
  // through from the patch. Program 27 has level 0 and velocity 96 adds 7, giving 0x87; program 0
  // starts from 4 and reaches 11, or 0x0B. Velocity 0 goes straight to 63, the quietest level,
  // though velocity 1 adds only 31. Values above 127 count as 127.
  const Case cases[] = {
      {27, 96, 0x87},  {27, 127, 0x80}, {27, 1, 0x9F},  {27, 0, 0xBF},
      {27, 200, 0x80}, {0, 96, 0x0B},   {0, 127, 0x04}, {28, 64, 0x92},
  };
  for (const Case& c : cases) {
    fm = FmDriver();  // each note on voice 1
    SetUp();
    Start(sdOPL2);
    fm.FMProgramChange(2, c.program);
    writer.Clear();
    fm.FMNoteOn(2, 60, c.velocity);
    EXPECT_EQ(writer.writes[3], (RegWrite{0x43, c.level}))
        << "program " << int{c.program} << " velocity " << int{c.velocity};
    fm.FMNoteOff(2, 60, 0);
  }
}

TEST_F(FmSynthTest, ProgramChangeWritesNothingAndTheNextNoteUsesTheRow) {
  Start(sdOPL2);
  fm.FMProgramChange(3, 30);
  EXPECT_TRUE(writer.writes.empty());
  fm.FMNoteOn(3, 60, 127);
  const uint8_t* row = FMPatchTable[30].bytes;
  EXPECT_EQ(writer.writes[0], (RegWrite{0x20, row[0]}));
  EXPECT_EQ(writer.writes[2], (RegWrite{0x40, row[2]}));
  EXPECT_EQ(writer.writes[10], (RegWrite{0xC0, static_cast<uint8_t>(row[10] | 0x30)}));
  // The program is limited to the table's last row, 127, so a later note cannot read past its end.
  fm.FMProgramChange(3, 250);  // from a damaged song
  EXPECT_EQ(fm.ChannelProgram(3), 127);
}

// Against an allocator that counts without wrapping: every allocation takes
// the free voice with the lowest number, else the least recently taken one.
TEST_F(FmSynthTest, AllocationStealsTheOldestVoiceAcrossTheStampWrap) {
  for (uint8_t kind : {sdOPL2, sdOPL3}) {
    fm = FmDriver();  // a fresh driver: no voice taken, the counter at 0
    SetUp();
    Start(kind);
    const int voices = fm.FMVoiceCount();
    std::vector<int> last_taken(voices + 1, 0);
    // The count goes past 200 so that the driver's stamp wraps twice. Just after a wrap a voice
    // stamped 100 is older than one stamped 1, so picking the smallest stamp would steal the wrong
    // voice.
    for (int n = 1; n <= 260; ++n) {
      // Stamp 0 marks a voice as free. At n = 7 on nine voices this frees voice 1 + 1 % 9 = 2,
      // which must then be chosen before the untouched voice 7.
      if (n % 7 == 0)
        fm.FMVoice(static_cast<uint8_t>(1 + (n / 7) % voices)).stamp =
            0;  // a note ends now and then
      int expected = 0;
      for (int v = 1; v <= voices && expected == 0; ++v) {
        if (fm.FMVoice(static_cast<uint8_t>(v)).stamp == 0) expected = v;
      }
      if (expected == 0) {
        expected = 1;
        for (int v = 2; v <= voices; ++v) {
          if (last_taken[v] < last_taken[expected]) expected = v;
        }
      }
      ASSERT_EQ(fm.FMAllocateVoice(), expected) << "allocation " << n << " kind " << int{kind};
      // Stamps run from 1 to 100 and return to 1, never to 0, which would make a sounding voice
      // look free.
      ASSERT_EQ(fm.AllocStamp(), (n - 1) % 100 + 1);
      last_taken[expected] = n;
    }
  }
}

TEST_F(FmSynthTest, TenthNoteOnAnOpl2StealsVoiceOneAndEleventhVoiceTwo) {
  Start(sdOPL2);
  // Notes 40 to 48 fill the nine voices, 49 replaces the oldest on voice 1, 50 replaces voice 2,
  // and voice 3 keeps 42.
  for (uint8_t n = 0; n < 11; ++n) fm.FMNoteOn(0, 40 + n, 100);
  EXPECT_EQ(fm.FMVoice(1).note, 49);
  EXPECT_EQ(fm.FMVoice(2).note, 50);
  EXPECT_EQ(fm.FMVoice(3).note, 42);
}

TEST_F(FmSynthTest, VoiceTenOfAnOpl3IsOnTheSecondBank) {
  Start(sdOPL3);
  for (uint8_t n = 0; n < 9; ++n) fm.FMNoteOn(0, 40 + n, 127);
  writer.Clear();
  ports.outs.clear();
  fm.FMNoteOn(1, 69, 127);
  EXPECT_EQ(writer.writes, (Writes{{0x120, 0x01},
                                   {0x123, 0x01},
                                   {0x140, 0x4F},
                                   {0x143, 0x04},
                                   {0x160, 0xF1},
                                   {0x163, 0xD3},
                                   {0x180, 0x50},
                                   {0x183, 0x7C},
                                   {0x1E0, 0x00},
                                   {0x1E3, 0x00},
                                   {0x1C0, 0x36},
                                   {0x1A0, 0x44},
                                   {0x1B0, 0x12},
                                   {0x1B0, 0x32}}));
  for (const RegWrite& out : ports.outs) EXPECT_TRUE(out.reg == 0x38A || out.reg == 0x38B) << out;
  // Voice 18 uses the last operator pair of the second bank.
  for (uint8_t n = 0; n < 8; ++n) fm.FMNoteOn(2, 50 + n, 127);
  // Eight more notes take voices 11 to 18. The last is note 57, block 3 with number 0x244, so its
  // high byte is 0x0E and with key-on 0x2E.
  EXPECT_EQ(writer.writes.back(), (RegWrite{0x1B8, 0x2E}));
  // A note-on makes 14 writes, so this is the first one of the last note: modulator offset 0x12 on
  // the second bank.
  EXPECT_EQ(writer.writes[writer.writes.size() - 14], (RegWrite{0x132, 0x01}));
}

// A note ends along a ramp: the carrier's release rate becomes the fastest
// (its sustain level kept), then the key goes off. Writing the carrier's level
// to silence instead would drop the sound 40 dB in two samples, a click.
Writes SilencingStream(uint16_t mod, uint16_t chan, const FMPatch& p, uint8_t b0) {
  // The high four bits hold the sustain level and the low four the release rate, so program 0's
  // 0x7C becomes 0x7F. The caller passes b0 as the note's own high pitch byte without key-on,
  // which keeps the fading tail at its pitch.
  return {{static_cast<uint16_t>(0x83 + mod), static_cast<uint8_t>((p.bytes[7] & 0xF0) | 0x0F)},
          {static_cast<uint16_t>(0xB0 + chan), b0}};
}

TEST_F(FmSynthTest, NoteOffSilencesOnlyTheLowestMatchingVoice) {
  Start(sdOPL2);
  fm.FMNoteOn(1, 60, 100);  // voice 1
  fm.FMNoteOn(0, 60, 100);  // voice 2
  fm.FMNoteOn(0, 60, 100);  // voice 3: the same pitch on a second string
  writer.Clear();
  fm.FMNoteOff(0, 60, 0);
  EXPECT_EQ(writer.writes, SilencingStream(0x01, 1, FMPatchTable[0], 0x11));
  EXPECT_EQ(fm.FMVoice(2).stamp, 0);
  EXPECT_NE(fm.FMVoice(3).stamp, 0);
  EXPECT_NE(fm.FMVoice(1).stamp, 0);
  // The second note-off finds the voice still sounding, not the released one.
  writer.Clear();
  fm.FMNoteOff(0, 60, 0);
  EXPECT_EQ(writer.writes, SilencingStream(0x02, 2, FMPatchTable[0], 0x11));
  EXPECT_EQ(fm.FMVoice(3).stamp, 0);
  writer.Clear();
  fm.FMNoteOff(0, 61, 0);
  EXPECT_TRUE(writer.writes.empty());
}

TEST_F(FmSynthTest, NoteChangeRetunesWithoutKeyOffOrStartsANote) {
  Start(sdOPL2);
  fm.FMNoteOn(0, 60, 100);
  fm.FMNoteOn(0, 62, 100);
  writer.Clear();
  fm.FMNoteChange(0, 62, 64, 100);
  // Eleven patch writes and two for pitch. The write that clears key-on is missing, so the
  // envelope runs on through the change.
  ASSERT_EQ(writer.writes.size(), 13u);
  EXPECT_EQ(writer.writes[0], (RegWrite{0x21, FMPatchTable[0].bytes[0]}));
  EXPECT_EQ(Last(2), (Writes{{0xA1, 0xB2}, {0xB1, 0x31}}));
  EXPECT_EQ(fm.FMVoice(2).note, 64);
  // The voice keeps its stamp and the counter stands still: a retuned note does not become younger
  // in the stealing order.
  EXPECT_EQ(fm.FMVoice(2).stamp, 2);
  EXPECT_EQ(fm.AllocStamp(), 2);

  writer.Clear();
  fm.FMNoteChange(0, 70, 71, 100);  // nothing plays 70: a new note on voice 3
  ASSERT_EQ(writer.writes.size(), 14u);
  EXPECT_EQ(Last(3), (Writes{{0xA2, 0x8B}, {0xB2, 0x12}, {0xB2, 0x32}}));
  EXPECT_EQ(fm.FMVoice(3).note, 71);
}

TEST_F(FmSynthTest, AllNotesOffSilencesEveryVoiceOfTheChannelOnly) {
  Start(sdOPL2);
  fm.FMProgramChange(2, 27);
  fm.FMNoteOn(1, 40, 100);
  fm.FMNoteOn(2, 45, 100);
  fm.FMNoteOn(1, 50, 100);
  fm.FMNoteOn(2, 55, 100);
  writer.Clear();
  fm.FMAllNotesOff(2);
  Writes expected = SilencingStream(0x01, 1, FMPatchTable[27], 0x0A);
  // Voice 4's modulator offset is 0x08, not 0x03, because offsets 3 to 5 are the carriers of
  // voices 1 to 3.
  const Writes fourth = SilencingStream(0x08, 3, FMPatchTable[27], 0x0E);
  expected.insert(expected.end(), fourth.begin(), fourth.end());
  EXPECT_EQ(writer.writes, expected);
  EXPECT_EQ(fm.FMVoice(2).stamp, 0);
  EXPECT_EQ(fm.FMVoice(4).stamp, 0);
  EXPECT_NE(fm.FMVoice(1).stamp, 0);
  EXPECT_NE(fm.FMVoice(3).stamp, 0);
}

TEST_F(FmSynthTest, ChannelsAboveFifteenStayInsideTheTables) {
  Start(sdOPL2);
  fm.FMProgramChange(200, 5);
  fm.FMNoteOn(200, 60, 100);
  fm.FMNoteOff(200, 60, 0);
  fm.FMAllNotesOff(99);
  // Channel 200 is treated as 15, the last one, in every call alike, so the note-off finds the
  // voice its note-on took.
  EXPECT_EQ(fm.ChannelProgram(15), 5);
  EXPECT_EQ(fm.FMVoice(1).stamp, 0);
}

}  // namespace
