// The FM side of the sound layer: an OPL2 (9 voices) or OPL3 (18 voices) chip
// reached through its four I/O ports, General MIDI programs mapped onto
// two-operator patches, and chip voices allocated per note. The sound layer
// calls these when SoundKind is sdOPL2 or sdOPL3; they use SoundKind and
// SoundPort of sound_layer.h.
#pragma once

#include <cstdint>

#include "sound/fm_patch_table.h"

// The chip's I/O ports as the FM code sees them (address/status and data of
// each bank at SoundPort .. SoundPort + 3). The chip model implements it; tests
// may record or refuse.
class OplPortIo {
 public:
  virtual ~OplPortIo() = default;
  virtual void Out(uint16_t port, uint8_t value) = 0;
  virtual uint8_t In(uint16_t port) = 0;
};

// The ports the FM code talks to; with none attached every read answers 0xFF
// and writes go nowhere, so no chip is detected.
void FMSetPort(OplPortIo* io);

// Writes value to chip register reg (0x000..0x0FF first bank,
// 0x100..0x1FF second bank, OPL3 only) through the ports at SoundPort, with the
// settling reads the chip needs (many with an OPL2, one with an OPL3).
void OPLWrite(uint16_t reg, uint8_t value);

// Detects and initialises the chip for SoundKind (sdOPL2 or sdOPL3); on failure
// sets SoundKind to sdNone and returns false.
bool FMDetect();
// Leaves OPL3 mode when SoundKind is sdOPL3 (the FM part of SoundDone).
void FMDone();

// The note operations take channels 0..15 and notes, velocities and programs
// 0..127; larger values from damaged songs are clamped where they would
// overflow a table or a register field.

// Sets the program the channel's next notes get; writes nothing to the chip.
void FMProgramChange(uint8_t channel, uint8_t program);
// Takes a voice and starts note on it with the channel's program.
void FMNoteOn(uint8_t channel, uint8_t note, uint8_t velocity);
// Silences and frees the lowest-numbered voice given note on channel.
void FMNoteOff(uint8_t channel, uint8_t note, uint8_t velocity);
// Retunes the voice playing old_note to new_note without a new attack; starts
// new_note when no voice plays old_note.
void FMNoteChange(uint8_t channel, uint8_t old_note, uint8_t new_note, uint8_t velocity);
// Silences and frees every voice of channel.
void FMAllNotesOff(uint8_t channel);

// One chip voice: stamp 0 = free, otherwise the allocation counter's value when
// the voice was last taken; channel and note of the note it plays.
struct FMVoiceState {
  uint8_t stamp;
  uint8_t channel;
  uint8_t note;
};

// Number of usable voices: 9 with an OPL2, 18 with an OPL3.
extern uint8_t FMVoiceCount;
// The voices by number, FMVoice[1] .. FMVoice[18]; FMVoice[0] is unused.
extern FMVoiceState FMVoice[19];
// The program last set for each logical channel (0..15).
extern uint8_t ChannelProgram[16];
// The allocation counter, cycling 1..100 (0 before the first allocation).
extern uint8_t AllocStamp;
// The chip's frequency numbers of the twelve semitones from C upwards.
extern const uint16_t FNumberTable[12];

// Takes a voice for a new note: a free one if any, else the least recently
// allocated one (which keeps sounding until it is rewritten). Returns its number.
uint8_t FMAllocateVoice();
