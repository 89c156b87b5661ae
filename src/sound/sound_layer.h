// The sound output layer's entry point: chooses one output kind (FM chip or
// MIDI interface) and reports whether it answers. No output device exists yet,
// so every detection fails; the note operations come with the real outputs.
#pragma once

#include <cstdint>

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

// The port a driver kind uses when SoundInit is given port 0; 0 for a number
// that is not a driver kind.
uint16_t DefaultSoundPort(int driver);

// Leaves the active output (switches an FM chip out of OPL3 mode); runs at exit
// and at the start of every SoundInit.
void SoundDone();

// Selects driver at port (0 = its default port) and detects it; true when the
// output answers. On failure SoundKind is sdNone.
bool SoundInit(int driver, uint16_t port);
