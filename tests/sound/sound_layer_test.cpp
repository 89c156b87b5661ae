/*
 * Runs SoundLayer against an output that records MIDI messages and one that opens without a
 * responding FM chip. SoundInit settles the port, closes the output in use and opens the one for
 * the requested kind; if that fails, the kind falls back to sdNone and SoundFailure holds the
 * reason. After a successful MIDI init, note and program calls reach the output's sink as whole
 * messages stamped with the current event time. The layer also remembers which notes sound on each
 * channel, and the all-notes-off cases depend on that.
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

  // An empty message means success. The arguments are noted before the outcome is decided, so a
  // refused opening is recorded as well.
  platform::UserMessage Open(uint8_t kind, uint16_t port) override {
    opened_kind = kind;
    opened_port = port;
    return opens ? platform::UserMessage{} : platform::UserMessage::Error("The cable is loose.");
  }
  void Close() override { ++closes; }
  sound::MidiMessageSink* MidiSink() override { return this; }
  void SendMessage(sound::TimelineNs when, const uint8_t* bytes, size_t count) override {
    std::string text = "@" + std::to_string(when);
    for (size_t i = 0; i < count; ++i) {
      char hex[4];
      // A space, two hex digits and the terminating zero fill the four bytes exactly.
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
  // Opening succeeds, so a failing SoundInit must come from the chip check that follows it.
  platform::UserMessage Open(uint8_t, uint16_t) override {
    ++opens;
    return {};
  }
  void Close() override { ++closes; }
};

class SoundLayerTest : public testing::Test {
 protected:
  RecordingMidiOutput midi;
  SilentFmOutput fm;
  // Declared after both outputs because it is given their addresses; the FM output comes first,
  // the MIDI output second.
  SoundLayer layer{&fm, &midi};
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
  SoundLayer layer(nullptr, nullptr);
  for (const Case& c : cases) {
    // With no outputs the init itself fails, so the result is ignored: the port is chosen all the
    // same.
    layer.SoundInit(c.driver, c.port);
    EXPECT_EQ(layer.SoundPort(), c.expected_port) << "driver " << c.driver << " port " << c.port;
  }
}

TEST(SoundLayer, WithoutAnyDeviceEveryKindFailsAndLeavesNoneWithAReason) {
  SoundLayer layer(nullptr, nullptr);
  // The 9 is a kind outside the named ones and has to fail in the same way.
  for (int driver : {int{sdNone}, int{sdOPL2}, int{sdOPL3}, int{sdMPU401}, int{sdSBMidi}, 9}) {
    EXPECT_FALSE(layer.SoundInit(driver, 0)) << driver;
    EXPECT_EQ(layer.SoundKind(), sdNone) << driver;
    EXPECT_FALSE(layer.SoundFailure().Empty()) << driver;
  }
}

TEST_F(SoundLayerTest, AMidiKindAnswersWhenItsDeviceOpens) {
  EXPECT_TRUE(layer.SoundInit(sdMPU401, 0));
  EXPECT_EQ(layer.SoundKind(), sdMPU401);
  EXPECT_EQ(midi.opened_kind, sdMPU401);
  EXPECT_EQ(midi.opened_port, 0x330);

  EXPECT_TRUE(layer.SoundInit(sdSBMidi, 0x240));
  EXPECT_EQ(midi.closes, 1) << "each SoundInit leaves the output in use first";
  EXPECT_EQ(midi.opened_port, 0x240);

  midi.opens = false;
  EXPECT_FALSE(layer.SoundInit(sdMPU401, 0));
  EXPECT_EQ(layer.SoundKind(), sdNone);
  EXPECT_EQ(layer.SoundFailure().text, "The cable is loose.") << "the device's own reason";
}

TEST_F(SoundLayerTest, MidiMessagesGoWholeWithTheirStatusByteAtTheTimeOfThePass) {
  struct Case {
    const char* name;
    void (*play)(SoundLayer&);
    Messages expected;
  };
  // The status byte joins the operation and the channel: 0x92 is a note on for channel 2, followed
  // by 60 as 3C and 96 as 60. A note change sends the off for the old pitch before the on for the
  // new one, even if the old pitch wasn't sounding.
  const Case cases[] = {
      {"all notes off after 60 and 64, then again",
       [](SoundLayer& l) {
         l.SoundNoteOn(2, 60, 96);
         l.SoundNoteOn(2, 64, 96);
         l.SoundSetEventTime(5);
         l.SoundAllNotesOff(2);
         // The first call has emptied the channel's list of sounding notes, so this one adds no
         // message.
         l.SoundAllNotesOff(2);
       },
       {"@0 92 3C 60", "@0 92 40 60", "@5 82 3C 00", "@5 82 40 00"}},
      {"note change",
       [](SoundLayer& l) { l.SoundNoteChange(0, 127, 65, 80); },
       {"@0 80 7F 00", "@0 90 41 50"}},
      {"program change and note off keep their values",
       [](SoundLayer& l) {
         l.SoundProgramChange(15, 27);
         l.SoundNoteOff(1, 50, 0);
       },
       {"@0 CF 1B", "@0 81 32 00"}},
      {"bytes above 127 are limited to data bytes",
       [](SoundLayer& l) {
         l.SoundProgramChange(0, 200);
         l.SoundNoteOn(0, 255, 250);
         // The off carries 7F, the limited pitch that was really sent, and not 255, so it ends the
         // right key.
         l.SoundAllNotesOff(0);
       },
       {"@0 C0 7F", "@0 90 7F 7F", "@0 80 7F 00"}},
      {"only the channel's own notes are switched off",
       [](SoundLayer& l) {
         l.SoundNoteOn(3, 40, 90);
         l.SoundNoteOn(4, 41, 90);
         l.SoundNoteOff(3, 40, 0);
         // Note 40 has already ended and note 41 belongs to channel 4, so nothing is sent here.
         l.SoundAllNotesOff(3);
       },
       {"@0 93 28 5A", "@0 94 29 5A", "@0 83 28 00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundLayer fresh(nullptr, &midi);  // no note sounding yet
    ASSERT_TRUE(fresh.SoundInit(sdSBMidi, 0));
    midi.messages.clear();
    c.play(fresh);
    EXPECT_EQ(midi.messages, c.expected);
  }
}

TEST_F(SoundLayerTest, WithNoneEveryOperationIsSilent) {
  ASSERT_TRUE(layer.SoundInit(sdMPU401, 0));
  layer.SoundNoteOn(0, 60, 96);
  layer.SoundInit(sdNone, 0);
  // Cleared after the switch to sdNone, so the check covers just the calls below, not what leaving
  // the MIDI output with a sounding note may send.
  midi.messages.clear();
  layer.SoundProgramChange(0, 1);
  layer.SoundNoteOn(0, 61, 96);
  layer.SoundNoteOff(0, 60, 0);
  layer.SoundNoteChange(0, 60, 62, 96);
  layer.SoundAllNotesOff(0);
  layer.SoundDone();
  EXPECT_TRUE(midi.messages.empty());
}

TEST_F(SoundLayerTest, AnFmKindWhoseChipDoesNotAnswerFailsAndClosesItsStream) {
  for (int driver : {int{sdOPL2}, int{sdOPL3}}) {
    EXPECT_FALSE(layer.SoundInit(driver, 0)) << driver;
    EXPECT_EQ(layer.SoundKind(), sdNone);
  }
  // One opening and one closing for each of the two kinds: a failed init leaves no stream open.
  EXPECT_EQ(fm.opens, 2);
  EXPECT_EQ(fm.closes, 2);
  EXPECT_EQ(layer.SoundFailure().text, "The FM chip did not answer.");
}

TEST_F(SoundLayerTest, EndOfPlaybackClosesTheDeviceUntilTheNextInit) {
  ASSERT_TRUE(layer.SoundInit(sdMPU401, 0));
  layer.SoundEndPlayback();
  EXPECT_EQ(midi.closes, 1);
  EXPECT_EQ(layer.SoundKind(), sdNone);
  // The output object still exists after its closing, so an empty list shows that the layer itself
  // dropped the note.
  layer.SoundNoteOn(0, 60, 96);
  EXPECT_TRUE(midi.messages.empty());
}

}  // namespace
}  // namespace kordex_test
