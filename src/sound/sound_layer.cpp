// Output selection and detection, and the note operations dispatched on the
// active kind: the FM kinds to fm_synth, the MIDI kinds as whole channel
// messages (status byte every time) to the attached device's sink.
#include "sound/sound_layer.h"

#include <algorithm>

#include "sound/fm_synth.h"

// Routes note operations to one open output at a time. SoundInit closes the previous output,
// records the requested kind and port, and has DetectFm or DetectMidi open the attached device;
// the kind stays set only when that device answers. The note operations then branch on SoundKind:
// FM kinds call the FM functions, MIDI kinds become channel messages stamped with g_event_time,
// and sdNone matches neither branch.
uint8_t SoundKind = sdNone;
uint16_t SoundPort = 0;
std::array<std::array<uint8_t, 16>, 16> NoteBitmap{};

namespace {

SoundOutput* g_fm_output = nullptr;
SoundOutput* g_midi_output = nullptr;
// Kept apart from the two attached pointers, so that attaching another device while one is open
// still closes the one that was opened.
SoundOutput* g_open_output = nullptr;  // the device the active kind opened
sound::TimelineNs g_event_time = 0;

bool IsDriverKind(int driver) {
  return driver >= sdNone && driver <= sdSBMidi;
}
bool IsFmKind(uint8_t kind) {
  return kind == sdOPL2 || kind == sdOPL3;
}
bool IsMidiKind(uint8_t kind) {
  return kind == sdMPU401 || kind == sdSBMidi;
}

// Limits instead of masking, so 200 becomes 127 and not 72. A MIDI data byte must keep its top bit
// clear, because a set one marks a status byte.
uint8_t DataByte(uint8_t value) {
  return std::min<uint8_t>(value, 127);
}
// Wraps, so 17 becomes 1. The result is a valid first index into NoteBitmap and can be added to a
// status byte without reaching its upper half.
uint8_t ChannelOf(uint8_t channel) {
  return channel & 0x0F;
}

// Reads SoundKind and SoundPort, so both must be set before the call. g_open_output changes only
// on success, which leaves CloseDevice nothing to do after a refused Open.
bool OpenDevice(SoundOutput* output) {
  if (output == nullptr || !output->Open(SoundKind, SoundPort)) return false;
  g_open_output = output;
  return true;
}

void CloseDevice() {
  if (g_open_output == nullptr) return;
  SoundOutput* output = g_open_output;
  // Cleared before Close runs, so a repeated call finds nothing open and returns at the check
  // above.
  g_open_output = nullptr;
  output->Close();
}

bool DetectFm() {
  if (!OpenDevice(g_fm_output)) return false;
  FMSetPort(g_open_output->FmPorts());
  if (FMDetect()) return true;
  // The ports are the device's and last only while it is open, so the FM code lets go of them
  // before CloseDevice.
  FMSetPort(nullptr);
  CloseDevice();
  return false;
}

bool DetectMidi() {
  if (!OpenDevice(g_midi_output)) return false;
  // No message is sent as a probe: a device that opens and offers a sink counts as having
  // answered.
  if (g_open_output->MidiSink() != nullptr) return true;
  CloseDevice();
  return false;
}

// Only the first count bytes belong to the message; a program change passes 2 and a filler for
// data2.
void SendMidi(uint8_t status, uint8_t data1, uint8_t data2, size_t count) {
  if (g_open_output == nullptr) return;
  sound::MidiMessageSink* sink = g_open_output->MidiSink();
  if (sink == nullptr) return;
  const uint8_t bytes[3] = {status, data1, data2};
  sink->SendMessage(g_event_time, bytes, count);
}

// Note 60 is found in byte 7, bit 4. The channel must be 0..15 and the note 0..127, which
// ChannelOf and DataByte see to.
bool NoteBit(uint8_t channel, uint8_t note) {
  return (NoteBitmap[channel][note / 8] >> (note % 8)) & 1;
}
void SetNoteBit(uint8_t channel, uint8_t note, bool on) {
  const uint8_t mask = static_cast<uint8_t>(1u << (note % 8));
  uint8_t& byte = NoteBitmap[channel][note / 8];
  byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

void MidiNoteOff(uint8_t channel, uint8_t note, uint8_t velocity) {
  SendMidi(static_cast<uint8_t>(0x80 + channel), note, velocity, 3);
  SetNoteBit(channel, note, false);
}
void MidiNoteOn(uint8_t channel, uint8_t note, uint8_t velocity) {
  SendMidi(static_cast<uint8_t>(0x90 + channel), note, velocity, 3);
  SetNoteBit(channel, note, true);
}

}  // namespace

void SoundAttachFmOutput(SoundOutput* output) {
  g_fm_output = output;
}
void SoundAttachMidiOutput(SoundOutput* output) {
  g_midi_output = output;
}
SoundOutput* SoundAttachedFmOutput() {
  return g_fm_output;
}
SoundOutput* SoundAttachedMidiOutput() {
  return g_midi_output;
}

uint16_t DefaultSoundPort(int driver) {
  switch (driver) {
    case sdNone:
    case sdOPL2:
    case sdOPL3:
      return 0x388;
    case sdMPU401:
      return 0x330;
    case sdSBMidi:
      return 0x220;
    default:
      return 0;
  }
}

void SoundDone() {
  // Needs the old kind still in SoundKind and the device still open, so FMDone comes before the
  // ports are dropped and the device is closed.
  if (IsFmKind(SoundKind)) {
    FMDone();
    FMSetPort(nullptr);
  }
  CloseDevice();
}

bool SoundInit(int driver, uint16_t port) {
  SoundDone();
  g_event_time = 0;
  SoundKind = IsDriverKind(driver) ? static_cast<uint8_t>(driver) : sdNone;
  // The default is looked up from the number as passed, so an unknown driver with port 0 ends as
  // sdNone with port 0.
  SoundPort = port != 0 ? port : DefaultSoundPort(driver);

  bool answered = false;
  if (IsFmKind(SoundKind)) {
    answered = DetectFm();
  } else if (IsMidiKind(SoundKind)) {
    answered = DetectMidi();
  }
  if (!answered) SoundKind = sdNone;
  return SoundKind != sdNone;
}

void SoundRelease() {
  SoundDone();
  SoundKind = sdNone;
}

void SoundSetEventTime(sound::TimelineNs when) {
  g_event_time = when;
}
sound::TimelineNs SoundEventTime() {
  return g_event_time;
}
sound::PlaybackClock* SoundStreamClock() {
  return g_open_output != nullptr ? g_open_output->StreamClock() : nullptr;
}
bool SoundOutputFailed() {
  return g_open_output != nullptr && g_open_output->Failed();
}

void SoundProgramChange(uint8_t Channel, uint8_t Program) {
  const uint8_t channel = ChannelOf(Channel);
  const uint8_t program = DataByte(Program);
  if (IsFmKind(SoundKind)) {
    FMProgramChange(channel, program);
  } else if (IsMidiKind(SoundKind)) {
    SendMidi(static_cast<uint8_t>(0xC0 + channel), program, 0, 2);
  }
}

void SoundNoteOn(uint8_t Channel, uint8_t Note, uint8_t Velocity) {
  const uint8_t channel = ChannelOf(Channel);
  if (IsFmKind(SoundKind)) {
    FMNoteOn(channel, DataByte(Note), DataByte(Velocity));
  } else if (IsMidiKind(SoundKind)) {
    MidiNoteOn(channel, DataByte(Note), DataByte(Velocity));
  }
}

void SoundNoteOff(uint8_t Channel, uint8_t Note, uint8_t Velocity) {
  const uint8_t channel = ChannelOf(Channel);
  if (IsFmKind(SoundKind)) {
    FMNoteOff(channel, DataByte(Note), DataByte(Velocity));
  } else if (IsMidiKind(SoundKind)) {
    MidiNoteOff(channel, DataByte(Note), DataByte(Velocity));
  }
}

void SoundNoteChange(uint8_t Channel, uint8_t OldNote, uint8_t NewNote, uint8_t Velocity) {
  const uint8_t channel = ChannelOf(Channel);
  if (IsFmKind(SoundKind)) {
    FMNoteChange(channel, DataByte(OldNote), DataByte(NewNote), DataByte(Velocity));
  } else if (IsMidiKind(SoundKind)) {
    // MIDI has no message for changing a note, so the old one is ended and the new one struck. In
    // this order the bitmap stays right when both are the same note: the bit is cleared, then set
    // again.
    MidiNoteOff(channel, DataByte(OldNote), 0);
    MidiNoteOn(channel, DataByte(NewNote), DataByte(Velocity));
  }
}

void SoundAllNotesOff(uint8_t Channel) {
  const uint8_t channel = ChannelOf(Channel);
  if (IsFmKind(SoundKind)) {
    FMAllNotesOff(channel);
  } else if (IsMidiKind(SoundKind)) {
    // Only notes marked in the bitmap get a message, and MidiNoteOff clears each mark, so a second
    // call in a row sends nothing.
    for (int n = 0; n < 128; ++n) {
      const uint8_t note = static_cast<uint8_t>(n);
      if (NoteBit(channel, note)) MidiNoteOff(channel, note, 0);
    }
  }
}
