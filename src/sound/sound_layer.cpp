// Output selection and detection, and the note operations dispatched on the
// active kind: the FM kinds to the FM driver, the MIDI kinds as whole channel
// messages (status byte every time) to the open device's sink.
#include "sound/sound_layer.h"

#include <algorithm>

namespace {

// SoundInit chooses a kind, opens the matching device and checks that it answers; from then on
// kind_ decides where each note operation goes. FM kinds go through fm_, which works on the
// device's ports, and MIDI kinds become messages stamped with event_time_. open_output_ is set
// only while a device is open. A failed start leaves kind_ at sdNone, which matches neither
// branch, so the note operations then do nothing.
bool IsDriverKind(int driver) {
  // Relies on the kinds being numbered without gaps from sdNone to sdSBMidi.
  return driver >= sdNone && driver <= sdSBMidi;
}
bool IsFmKind(uint8_t kind) {
  return kind == sdOPL2 || kind == sdOPL3;
}
bool IsMidiKind(uint8_t kind) {
  return kind == sdMPU401 || kind == sdSBMidi;
}

uint8_t DataByte(uint8_t value) {
  // Limits rather than masks: 200 becomes 127, not 72. A MIDI data byte must keep its top bit
  // clear, or it would read as a status byte.
  return std::min<uint8_t>(value, 127);
}
uint8_t ChannelOf(uint8_t channel) {
  // Channel 17 becomes 1. This keeps the sum with a status such as 0x90 inside its message type
  // and the index inside the bitmap's 16 rows.
  return channel & 0x0F;
}

}  // namespace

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

SoundLayer::SoundLayer(SoundOutput* fm_output, SoundOutput* midi_output)
    : fm_output_(fm_output), midi_output_(midi_output) {}

SoundLayer::~SoundLayer() {
  SoundDone();
}

SoundOutput* SoundLayer::OutputFor(int driver) const {
  if (driver == sdOPL2 || driver == sdOPL3) return fm_output_;
  if (driver == sdMPU401 || driver == sdSBMidi) return midi_output_;
  return nullptr;
}

bool SoundLayer::OpenDevice(SoundOutput* output) {
  if (output == nullptr) {
    failure_ = platform::UserMessage::Error("No sound device for this card.");
    return false;
  }
  failure_ = output->Open(kind_, port_);
  if (!failure_.Empty()) return false;
  // Recorded only after a successful open, so CloseDevice never closes a device that refused.
  open_output_ = output;
  // SoundInit set the time while no device was open, so the new one has to be told it here.
  open_output_->SetEventTime(event_time_);
  return true;
}

void SoundLayer::CloseDevice() {
  if (open_output_ == nullptr) return;
  SoundOutput* output = open_output_;
  // Cleared before Close runs, so the layer already counts as closed during the call and a second
  // CloseDevice does nothing.
  open_output_ = nullptr;
  output->Close();
}

bool SoundLayer::DetectFm() {
  if (!OpenDevice(fm_output_)) return false;
  fm_.FMSetPort(open_output_->FmPorts());
  // SoundInit must have stored kind_ and port_ before this point.
  fm_.Select(kind_, port_);
  if (fm_.FMDetect()) return true;
  // The driver lets go of the ports before the device that owns them closes.
  fm_.FMSetPort(nullptr);
  CloseDevice();
  failure_ = platform::UserMessage::Error("The FM chip did not answer.");
  return false;
}

bool SoundLayer::DetectMidi() {
  if (!OpenDevice(midi_output_)) return false;
  // The sink exists only while the device is open, so it can be checked only after opening.
  if (open_output_->MidiSink() != nullptr) return true;
  CloseDevice();
  failure_ = platform::UserMessage::Error("The MIDI device takes no messages.");
  return false;
}

// count says how many of the three bytes are sent: 2 for a program change, whose data2 is ignored,
// and 3 for notes. Without a device or sink the message is dropped.
void SoundLayer::SendMidi(uint8_t status, uint8_t data1, uint8_t data2, size_t count) {
  if (open_output_ == nullptr) return;
  sound::MidiMessageSink* sink = open_output_->MidiSink();
  if (sink == nullptr) return;
  const uint8_t bytes[3] = {status, data1, data2};
  sink->SendMessage(event_time_, bytes, count);
}

bool SoundLayer::NoteBit(uint8_t channel, uint8_t note) const {
  // Note 60 is bit 4 of byte 7. The note must be below 128 to stay within the 16 bytes; the
  // callers limit it first.
  return (note_bitmap_[channel][note / 8] >> (note % 8)) & 1;
}

void SoundLayer::SetNoteBit(uint8_t channel, uint8_t note, bool on) {
  const uint8_t mask = static_cast<uint8_t>(1u << (note % 8));
  uint8_t& byte = note_bitmap_[channel][note / 8];
  byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

void SoundLayer::MidiNoteOff(uint8_t channel, uint8_t note, uint8_t velocity) {
  SendMidi(static_cast<uint8_t>(0x80 + channel), note, velocity, 3);
  SetNoteBit(channel, note, false);
}

void SoundLayer::MidiNoteOn(uint8_t channel, uint8_t note, uint8_t velocity) {
  SendMidi(static_cast<uint8_t>(0x90 + channel), note, velocity, 3);
  SetNoteBit(channel, note, true);
}

// The driver shuts down first because it still needs the ports, and the device closes last. kind_
// is left as it was; SoundInit and SoundEndPlayback set it afterwards.
void SoundLayer::SoundDone() {
  if (IsFmKind(kind_)) {
    fm_.FMDone();
    fm_.FMSetPort(nullptr);
  }
  CloseDevice();
}

bool SoundLayer::SoundInit(int driver, uint16_t port) {
  // Must come before kind_ changes, since the old kind decides whether the FM driver has to be
  // shut down.
  SoundDone();
  SoundSetEventTime(0);
  failure_ = {};
  kind_ = IsDriverKind(driver) ? static_cast<uint8_t>(driver) : sdNone;
  // Takes the number as given, not kind_: sdMPU401 with port 0 yields 0x330, while an unknown
  // number yields 0.
  port_ = port != 0 ? port : DefaultSoundPort(driver);

  bool answered = false;
  if (IsFmKind(kind_)) {
    answered = DetectFm();
  } else if (IsMidiKind(kind_)) {
    answered = DetectMidi();
  } else {
    failure_ = platform::UserMessage::Error("No sound card has been selected.");
  }
  // The detection has already stored its reason in failure_, which outlives the fall back to
  // sdNone.
  if (!answered) kind_ = sdNone;
  return kind_ != sdNone;
}

void SoundLayer::SoundEndPlayback() {
  SoundDone();
  kind_ = sdNone;
}

void SoundLayer::SoundSetEventTime(sound::TimelineNs when) {
  // Kept even when no device is open, so that OpenDevice can pass it on.
  event_time_ = when;
  if (open_output_ != nullptr) open_output_->SetEventTime(when);
}

sound::PlaybackClock* SoundLayer::SoundStreamClock() {
  return open_output_ != nullptr ? open_output_->StreamClock() : nullptr;
}

bool SoundLayer::SoundOutputFailed() {
  if (open_output_ == nullptr || !open_output_->Failed()) return false;
  // The first reason found is kept over repeated calls; the general text serves only when the
  // device gives none.
  if (failure_.Empty()) failure_ = open_output_->FailureReason();
  if (failure_.Empty())
    failure_ = platform::UserMessage::Error("The sound device stopped working.");
  return true;
}

void SoundLayer::SoundProgramChange(uint8_t Channel, uint8_t Program) {
  const uint8_t channel = ChannelOf(Channel);
  const uint8_t program = DataByte(Program);
  if (IsFmKind(kind_)) {
    fm_.FMProgramChange(channel, program);
  } else if (IsMidiKind(kind_)) {
    SendMidi(static_cast<uint8_t>(0xC0 + channel), program, 0, 2);
  }
}

void SoundLayer::SoundNoteOn(uint8_t Channel, uint8_t Note, uint8_t Velocity) {
  const uint8_t channel = ChannelOf(Channel);
  if (IsFmKind(kind_)) {
    fm_.FMNoteOn(channel, DataByte(Note), DataByte(Velocity));
  } else if (IsMidiKind(kind_)) {
    MidiNoteOn(channel, DataByte(Note), DataByte(Velocity));
  }
}

void SoundLayer::SoundNoteOff(uint8_t Channel, uint8_t Note, uint8_t Velocity) {
  const uint8_t channel = ChannelOf(Channel);
  if (IsFmKind(kind_)) {
    fm_.FMNoteOff(channel, DataByte(Note), DataByte(Velocity));
  } else if (IsMidiKind(kind_)) {
    MidiNoteOff(channel, DataByte(Note), DataByte(Velocity));
  }
}

void SoundLayer::SoundNoteChange(uint8_t Channel, uint8_t OldNote, uint8_t NewNote,
                                 uint8_t Velocity) {
  const uint8_t channel = ChannelOf(Channel);
  if (IsFmKind(kind_)) {
    fm_.FMNoteChange(channel, DataByte(OldNote), DataByte(NewNote), DataByte(Velocity));
  } else if (IsMidiKind(kind_)) {
    // The release goes first: if both notes are the same, the reverse order would end the new note
    // and clear its bit.
    MidiNoteOff(channel, DataByte(OldNote), 0);
    MidiNoteOn(channel, DataByte(NewNote), DataByte(Velocity));
  }
}

void SoundLayer::SoundAllNotesOff(uint8_t Channel) {
  const uint8_t channel = ChannelOf(Channel);
  if (IsFmKind(kind_)) {
    fm_.FMAllNotesOff(channel);
  } else if (IsMidiKind(kind_)) {
    // Sends a separate note-off for each note the bitmap holds as on, so a channel with none
    // recorded sends nothing.
    for (int n = 0; n < 128; ++n) {
      const uint8_t note = static_cast<uint8_t>(n);
      if (NoteBit(channel, note)) MidiNoteOff(channel, note, 0);
    }
  }
}
