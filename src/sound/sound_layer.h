// The sound output layer: one active output kind (an FM chip or a MIDI
// interface) behind a handful of note operations addressed by MIDI channel.
// Each operation is meant to sound at the time of the current pass, which the
// sequencer sets with SoundSetEventTime before it strikes; the outputs read it.
// Its owner gives it the devices (SoundOutput objects) of the FM and the MIDI
// kinds; the editor, the WAV render and the card detection each have a layer
// of their own.
#pragma once

#include <array>
#include <cstdint>

#include "os/user_message.h"
#include "sound/fm_synth.h"
#include "sound/sound_events.h"
#include "sound/sound_operations.h"

// Driver kinds, in the layer's own numbering (the configuration's cards are
// sound::SoundCard, sound/sound_card.h, which maps them onto these).
//
// | kind     | output                      | default port |
// |----------|-----------------------------|--------------|
// | sdNone   | none                        | 0x388        |
// | sdOPL2   | Adlib-compatible FM         | 0x388        |
// | sdOPL3   | Sound Blaster Pro/16 FM     | 0x388        |
// | sdMPU401 | MPU-401 MIDI out, UART mode | 0x330        |
// | sdSBMidi | Sound Blaster DSP MIDI out  | 0x220        |
constexpr uint8_t sdNone = 0;
constexpr uint8_t sdOPL2 = 1;
constexpr uint8_t sdOPL3 = 2;
constexpr uint8_t sdMPU401 = 3;
constexpr uint8_t sdSBMidi = 4;

// A device the layer can drive: the audio stream with the FM chip model for
// the FM kinds, a MIDI port or synthesiser for the MIDI kinds.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Opens the device for driver kind at port: an empty message when it
  // opened, else why it did not (a line the user can act on).
  virtual platform::UserMessage Open(uint8_t kind, uint16_t port) = 0;
  // Closes what Open opened (after the notes sent so far have sounded).
  virtual void Close() = 0;
  // The slow part of opening for kind (loading, starting the stream, waiting
  // for the device), which an owner may run on a worker thread before
  // SoundInit: the next Open then takes its outcome at once. Nothing else may
  // use the output meanwhile. Kinds the output does not play are ignored.
  virtual void PrepareOpen(uint8_t /*kind*/) {}
  // Closes what PrepareOpen opened when no Open has taken it.
  virtual void DropPrepared() {}
  // The playback time the following operations are stamped with.
  virtual void SetEventTime(sound::TimelineNs /*when*/) {}
  // FM kinds: the chip's ports while open.
  virtual OplPortIo* FmPorts() { return nullptr; }
  // MIDI kinds: where the messages go while open.
  virtual sound::MidiMessageSink* MidiSink() { return nullptr; }
  // The clock of the device's own stream while open (an audio stream counts
  // its samples), or nullptr when the system clock is to be used.
  virtual sound::PlaybackClock* StreamClock() { return nullptr; }
  // True once the open device stopped working (a MIDI port that went away,
  // an audio stream that stalled); playback then stops.
  virtual bool Failed() { return false; }
  // Why Failed turned true, when the device knows (empty: it does not say).
  virtual platform::UserMessage FailureReason() { return {}; }
};

// The port a driver kind uses when SoundInit is given port 0; 0 for a number
// that is not a driver kind.
uint16_t DefaultSoundPort(int driver);

// Per MIDI channel, bit n (byte n / 8, bit n % 8) is set while note n has been
// switched on through the layer and not yet off.
using NoteBits = std::array<std::array<uint8_t, 16>, 16>;

class SoundLayer : public sound::SoundOperations {
 public:
  // fm_output and midi_output drive the FM and the MIDI kinds (nullptr for
  // none: SoundInit of those kinds then answers false); both outlive the layer.
  SoundLayer(SoundOutput* fm_output, SoundOutput* midi_output);
  // The layer's exit routine: SoundDone.
  ~SoundLayer() override;
  SoundLayer(const SoundLayer&) = delete;
  SoundLayer& operator=(const SoundLayer&) = delete;

  // Selects driver at port (0 = its default port) and detects it; true when
  // the output answers. On failure SoundKind is sdNone and SoundFailure says
  // why. The event time starts again at 0: an output opened anew starts a
  // new timeline.
  bool SoundInit(int driver, uint16_t port) override;
  // Leaves the active output (switches an FM chip out of OPL3 mode) and
  // closes its device; runs at the start of every SoundInit and at the end.
  void SoundDone();
  // Ends the use of the output once playback has stopped: SoundDone, and the
  // kind falls back to sdNone until the next SoundInit, so no device stays
  // open while nothing plays.
  void SoundEndPlayback() override;

  void SoundSetEventTime(sound::TimelineNs when) override;
  sound::TimelineNs SoundEventTime() const { return event_time_; }
  // The open device's stream clock, or nullptr.
  sound::PlaybackClock* SoundStreamClock();
  // True when the open device reports that it stopped working.
  bool SoundOutputFailed() override;

  // The note operations. Channels are 0..15, notes, programs and velocities
  // 0..127 (larger values are limited to 127, channels taken modulo 16). With
  // sdNone they do nothing.
  void SoundProgramChange(uint8_t Channel, uint8_t Program) override;
  void SoundNoteOn(uint8_t Channel, uint8_t Note, uint8_t Velocity) override;
  void SoundNoteOff(uint8_t Channel, uint8_t Note, uint8_t Velocity) override;
  void SoundNoteChange(uint8_t Channel, uint8_t OldNote, uint8_t NewNote,
                       uint8_t Velocity) override;
  void SoundAllNotesOff(uint8_t Channel) override;

  // The active driver kind: sdNone at start and after any failed detection.
  uint8_t SoundKind() const { return kind_; }
  // The base port chosen by the last SoundInit.
  uint16_t SoundPort() const { return port_; }
  // Kept by the MIDI kinds only.
  const NoteBits& NoteBitmap() const { return note_bitmap_; }
  // Why the last SoundInit answered false or the open device stopped
  // working; empty after a SoundInit that answered until then.
  platform::UserMessage SoundFailure() const override { return failure_; }
  const FmDriver& Fm() const { return fm_; }
  // The device a driver kind opens (nullptr for none).
  SoundOutput* OutputFor(int driver) const;

 private:
  bool OpenDevice(SoundOutput* output);
  void CloseDevice();
  bool DetectFm();
  bool DetectMidi();
  void SendMidi(uint8_t status, uint8_t data1, uint8_t data2, size_t count);
  bool NoteBit(uint8_t channel, uint8_t note) const;
  void SetNoteBit(uint8_t channel, uint8_t note, bool on);
  void MidiNoteOff(uint8_t channel, uint8_t note, uint8_t velocity);
  void MidiNoteOn(uint8_t channel, uint8_t note, uint8_t velocity);

  SoundOutput* fm_output_;
  SoundOutput* midi_output_;
  SoundOutput* open_output_ = nullptr;  // the device the active kind opened
  FmDriver fm_;
  uint8_t kind_ = sdNone;
  uint16_t port_ = 0;
  NoteBits note_bitmap_{};
  sound::TimelineNs event_time_ = 0;
  platform::UserMessage failure_;
};
