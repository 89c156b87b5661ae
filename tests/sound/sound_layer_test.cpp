/*
 * Checks how the sound layer chooses a device, which bytes it sends and what it leaves behind when
 * a device fails or is released. Two fake outputs stand in for hardware: one records MIDI
 * messages, the other opens as an FM stream whose chip never replies. Tests attach an output, call
 * SoundInit and then the note functions. Because the layer keeps its device, event time and note
 * bitmap in globals, the fixture and the message cases put these back to a known state.
 */
#include "sound/sound_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kordex_test {
namespace {

using Messages = std::vector<std::string>;

// A MIDI device that opens when told to and records each message as
// "@<time> <bytes in hex>".
class RecordingMidiOutput : public SoundOutput, public sound::MidiMessageSink {
 public:
  bool opens = true;
  int opened_kind = -1;
  int opened_port = -1;
  int closes = 0;
  Messages messages;

  bool Open(uint8_t kind, uint16_t port) override {
    opened_kind = kind;
    opened_port = port;
    return opens;
  }
  void Close() override { ++closes; }
  sound::MidiMessageSink* MidiSink() override { return this; }
  void SendMessage(sound::TimelineNs when, const uint8_t* bytes, size_t count) override {
    std::string text = "@" + std::to_string(when);
    for (size_t i = 0; i < count; ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", bytes[i]);
      text += hex;
    }
    messages.push_back(text);
  }
};

// An FM audio stream that opens but whose chip ports answer nothing.
class SilentFmOutput : public SoundOutput {
 public:
  int opens = 0;
  int closes = 0;
  bool Open(uint8_t, uint16_t) override {
    ++opens;
    return true;
  }
  void Close() override { ++closes; }
};

class SoundLayerTest : public testing::Test {
 protected:
  void SetUp() override {
    SoundAttachMidiOutput(&midi);
    NoteBitmap = {};
  }
  void TearDown() override {
    // Release comes first, while the device is still attached; the event time is set back because
    // it would otherwise stamp the next test's messages.
    SoundRelease();
    SoundAttachMidiOutput(nullptr);
    SoundAttachFmOutput(nullptr);
    SoundSetEventTime(0);
  }
  RecordingMidiOutput midi;
};

TEST(SoundLayer, PortZeroSelectsTheKindsDefaultPort) {
  struct Case {
    int driver;
    uint16_t port;
    uint16_t expected_port;
  };
  const Case cases[] = {
      {sdNone, 0, 0x388},       {sdOPL2, 0, 0x388},   {sdOPL3, 0, 0x388},
      {sdMPU401, 0, 0x330},     {sdSBMidi, 0, 0x220}, {sdSBMidi, 0x240, 0x240},
      {sdMPU401, 0x300, 0x300},
  };
  for (const Case& c : cases) {
    // The result is ignored on purpose: no device is attached here, and the port is worked out
    // even when the init fails.
    SoundInit(c.driver, c.port);
    EXPECT_EQ(SoundPort, c.expected_port) << "driver " << c.driver << " port " << c.port;
  }
}

TEST(SoundLayer, WithoutAnyDeviceEveryKindFailsAndLeavesNone) {
  // 9 matches none of the named kinds and must fail in the same way. The int{...} casts give the
  // list a single element type.
  for (int driver : {int{sdNone}, int{sdOPL2}, int{sdOPL3}, int{sdMPU401}, int{sdSBMidi}, 9}) {
    EXPECT_FALSE(SoundInit(driver, 0)) << driver;
    EXPECT_EQ(SoundKind, sdNone) << driver;
  }
}

TEST_F(SoundLayerTest, AMidiKindAnswersWhenItsDeviceOpens) {
  EXPECT_TRUE(SoundInit(sdMPU401, 0));
  EXPECT_EQ(SoundKind, sdMPU401);
  EXPECT_EQ(midi.opened_kind, sdMPU401);
  EXPECT_EQ(midi.opened_port, 0x330);

  EXPECT_TRUE(SoundInit(sdSBMidi, 0x240));
  EXPECT_EQ(midi.closes, 1) << "each SoundInit leaves the output in use first";
  EXPECT_EQ(midi.opened_port, 0x240);

  // A failed open must not leave the previous kind selected, or later notes would go to a device
  // that is not open.
  midi.opens = false;
  EXPECT_FALSE(SoundInit(sdMPU401, 0));
  EXPECT_EQ(SoundKind, sdNone);
}

TEST_F(SoundLayerTest, MidiMessagesGoWholeWithTheirStatusByteAtTheTimeOfThePass) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to this plain function pointer.
    void (*play)();
    Messages expected;
  };
  const Case cases[] = {
      {"all notes off after 60 and 64, then again",
       [] {
         // Status 92 is a note-on for channel 2, 3C is 60 and the last byte, 60 hex, is velocity
         // 96. The second call to SoundAllNotesOff adds nothing, because the first has already
         // cleared the channel's notes.
         SoundNoteOn(2, 60, 96);
         SoundNoteOn(2, 64, 96);
         SoundSetEventTime(5);
         SoundAllNotesOff(2);
         SoundAllNotesOff(2);
       },
       {"@0 92 3C 60", "@0 92 40 60", "@5 82 3C 00", "@5 82 40 00"}},
      {"note change", [] { SoundNoteChange(0, 127, 65, 80); }, {"@0 80 7F 00", "@0 90 41 50"}},
      {"program change and note off keep their values",
       [] {
         SoundProgramChange(15, 27);
         SoundNoteOff(1, 50, 0);
       },
       {"@0 CF 1B", "@0 81 32 00"}},
      {"bytes above 127 are limited to data bytes",
       [] {
         // 200, 255 and 250 all become 7F. The note is remembered under its limited value, so
         // switching off the channel names 7F as well and matches the note-on.
         SoundProgramChange(0, 200);
         SoundNoteOn(0, 255, 250);
         SoundAllNotesOff(0);
       },
       {"@0 C0 7F", "@0 90 7F 7F", "@0 80 7F 00"}},
      {"only the channel's own notes are switched off",
       [] {
         // Note 40 is already off when SoundAllNotesOff runs, so it is not sent twice, and note 41
         // on channel 4 goes on sounding.
         SoundNoteOn(3, 40, 90);
         SoundNoteOn(4, 41, 90);
         SoundNoteOff(3, 40, 0);
         SoundAllNotesOff(3);
       },
       {"@0 93 28 5A", "@0 94 29 5A", "@0 83 28 00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Notes left marked by the case before would add note-offs to this one.
    NoteBitmap = {};
    SoundSetEventTime(0);
    ASSERT_TRUE(SoundInit(sdSBMidi, 0));
    // Drops whatever the init itself may have sent, so that only the case's own messages are
    // compared.
    midi.messages.clear();
    c.play();
    EXPECT_EQ(midi.messages, c.expected);
  }
}

TEST_F(SoundLayerTest, WithNoneEveryOperationIsSilent) {
  ASSERT_TRUE(SoundInit(sdMPU401, 0));
  SoundNoteOn(0, 60, 96);
  SoundInit(sdNone, 0);
  // Cleared after the switch to no device, so the check covers only the calls that follow,
  // including a note-off for the note struck earlier.
  midi.messages.clear();
  SoundProgramChange(0, 1);
  SoundNoteOn(0, 61, 96);
  SoundNoteOff(0, 60, 0);
  SoundNoteChange(0, 60, 62, 96);
  SoundAllNotesOff(0);
  SoundDone();
  EXPECT_TRUE(midi.messages.empty());
}

TEST_F(SoundLayerTest, AnFmKindWhoseChipDoesNotAnswerFailsAndClosesItsStream) {
  SilentFmOutput fm;
  SoundAttachFmOutput(&fm);
  for (int driver : {int{sdOPL2}, int{sdOPL3}}) {
    EXPECT_FALSE(SoundInit(driver, 0)) << driver;
    EXPECT_EQ(SoundKind, sdNone);
  }
  // One open and one close for each of the two kinds: the stream is opened before the chip is
  // tried and must not stay open once it fails to answer.
  EXPECT_EQ(fm.opens, 2);
  EXPECT_EQ(fm.closes, 2);
}

TEST_F(SoundLayerTest, ReleaseClosesTheDeviceUntilTheNextInit) {
  ASSERT_TRUE(SoundInit(sdMPU401, 0));
  SoundRelease();
  EXPECT_EQ(midi.closes, 1);
  EXPECT_EQ(SoundKind, sdNone);
  // The device is still attached but no longer selected, so this note must not reach it.
  SoundNoteOn(0, 60, 96);
  EXPECT_TRUE(midi.messages.empty());
}

}  // namespace
}  // namespace kordex_test
