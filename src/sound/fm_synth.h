// The FM side of the sound layer: an OPL2 (9 voices) or OPL3 (18 voices) chip
// reached through its four I/O ports, General MIDI programs mapped onto
// two-operator patches, and chip voices allocated per note. The sound layer
// calls these when SoundKind is sdOPL2 or sdOPL3; they use SoundKind and
// SoundPort of sound_layer.h.
#pragma once

#include <cstdint>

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

// Detects and initialises the chip for SoundKind (sdOPL2 or sdOPL3); on failure
// sets SoundKind to sdNone and returns false.
bool FMDetect();
// Leaves OPL3 mode when SoundKind is sdOPL3 (the FM part of SoundDone).
void FMDone();

void FMProgramChange(uint8_t channel, uint8_t program);
void FMNoteOn(uint8_t channel, uint8_t note, uint8_t velocity);
void FMNoteOff(uint8_t channel, uint8_t note, uint8_t velocity);
void FMNoteChange(uint8_t channel, uint8_t old_note, uint8_t new_note, uint8_t velocity);
void FMAllNotesOff(uint8_t channel);
