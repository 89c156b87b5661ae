// TEMPORARY: do-nothing stand-ins for the FM synthesis of fm_synth.h, so that
// this branch links before fm_synth.cpp arrives. No chip is ever detected.
// Delete this file when fm_synth.cpp is merged.
#include "sound/fm_synth.h"
#include "sound/sound_layer.h"

void FMSetPort(OplPortIo*) {}
bool FMDetect() {
  SoundKind = sdNone;
  return false;
}
void FMDone() {}
void FMProgramChange(uint8_t, uint8_t) {}
void FMNoteOn(uint8_t, uint8_t, uint8_t) {}
void FMNoteOff(uint8_t, uint8_t, uint8_t) {}
void FMNoteChange(uint8_t, uint8_t, uint8_t, uint8_t) {}
void FMAllNotesOff(uint8_t) {}
