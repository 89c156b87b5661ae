// The sound output layer: one active output kind (an FM chip or a MIDI
// interface) behind a handful of note operations addressed by MIDI channel.
// Each operation is meant to sound at the time of the current pass, which the
// sequencer sets with SoundSetEventTime before it strikes; the outputs read it.
// The devices themselves are attached by their owner as SoundOutput objects.
#pragma once

#include <array>
#include <cstdint>

#include "sound/sound_events.h"

class OplPortIo;

// Driver kinds, in the layer's own numbering (not the order of the sound card
// choices in the configuration).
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

// The active driver kind: sdNone at start and after any failed detection.
extern uint8_t SoundKind;
// The base port chosen by the last SoundInit.
extern uint16_t SoundPort;

// Per MIDI channel, bit n (byte n / 8, bit n % 8) is set while note n has been
// switched on through this layer and not yet off. Kept by the MIDI kinds only.
extern std::array<std::array<uint8_t, 16>, 16> NoteBitmap;

// A device the layer can drive: the audio stream with the FM chip model for
// the FM kinds, a MIDI port or synthesiser for the MIDI kinds.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Opens the device for driver kind at port; false when it does not answer.
  virtual bool Open(uint8_t kind, uint16_t port) = 0;
  // Closes what Open opened (after the notes sent so far have sounded).
  virtual void Close() = 0;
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
};

// Attaches the device of the FM kinds and of the MIDI kinds (nullptr for
// none). Without one, SoundInit of those kinds answers false.
void SoundAttachFmOutput(SoundOutput* output);
void SoundAttachMidiOutput(SoundOutput* output);
SoundOutput* SoundAttachedFmOutput();
SoundOutput* SoundAttachedMidiOutput();

// The port a driver kind uses when SoundInit is given port 0; 0 for a number
// that is not a driver kind.
uint16_t DefaultSoundPort(int driver);

// Leaves the active output (switches an FM chip out of OPL3 mode) and closes
// its device; runs at exit and at the start of every SoundInit.
void SoundDone();

// Selects driver at port (0 = its default port) and detects it; true when the
// output answers. On failure SoundKind is sdNone. The event time starts again
// at 0: an output opened anew starts a new timeline.
bool SoundInit(int driver, uint16_t port);

// Ends the use of the output once playback has stopped: SoundDone, and the
// kind falls back to sdNone until the next SoundInit, so no device stays open
// while nothing plays.
void SoundRelease();

// The ideal time of the operations that follow, on the playback timeline.
void SoundSetEventTime(sound::TimelineNs when);
sound::TimelineNs SoundEventTime();
// The open device's stream clock, or nullptr.
sound::PlaybackClock* SoundStreamClock();
// True when the open device reports that it stopped working.
bool SoundOutputFailed();

// The note operations. Channels are 0..15, notes, programs and velocities
// 0..127 (larger values are limited to 127, channels taken modulo 16). With
// sdNone they do nothing.
void SoundProgramChange(uint8_t Channel, uint8_t Program);
void SoundNoteOn(uint8_t Channel, uint8_t Note, uint8_t Velocity);
void SoundNoteOff(uint8_t Channel, uint8_t Note, uint8_t Velocity);
void SoundNoteChange(uint8_t Channel, uint8_t OldNote, uint8_t NewNote, uint8_t Velocity);
void SoundAllNotesOff(uint8_t Channel);
