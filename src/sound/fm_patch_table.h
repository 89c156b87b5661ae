// The built-in instrument bank of the FM output: one two-operator patch per
// General MIDI program.
#pragma once

#include <cstdint>

// One instrument as the chip's register values, in this order:
//
// | byte | register    | operator  | meaning                                          |
// |------|-------------|-----------|--------------------------------------------------|
// | 0    | 0x20 + Mod  | modulator | tremolo, vibrato, sustain, key scaling, multiple |
// | 1    | 0x20 + Car  | carrier   | the same                                         |
// | 2    | 0x40 + Mod  | modulator | key scale level (bits 6-7), output level (0-5)   |
// | 3    | 0x40 + Car  | carrier   | the same; the output level is scaled by velocity |
// | 4    | 0x60 + Mod  | modulator | attack rate (bits 4-7), decay rate (bits 0-3)    |
// | 5    | 0x60 + Car  | carrier   | the same                                         |
// | 6    | 0x80 + Mod  | modulator | sustain level (bits 4-7), release rate (0-3)     |
// | 7    | 0x80 + Car  | carrier   | the same                                         |
// | 8    | 0xE0 + Mod  | modulator | waveform                                         |
// | 9    | 0xE0 + Car  | carrier   | waveform                                         |
// | 10   | 0xC0 + chan | voice     | feedback (bits 1-3), connection (bit 0)          |
struct FMPatch {
  uint8_t bytes[11];
};

// Indexed by General MIDI program number (0 = Acoustic Grand Piano).
extern const FMPatch FMPatchTable[128];
