/*
 * Forwards to the one card held in open_, which is set only after that card opened without
 * failure; a failed Open therefore leaves no sink and no clock.
 */
#include "sound/midi_outputs.h"

namespace sound {

platform::UserMessage MidiOutputs::Open(uint8_t kind, uint16_t port) {
  Close();
  SoundOutput* output = nullptr;
  if (kind == sdMPU401) output = &port_;
  if (kind == sdSBMidi) output = &synth_;
  if (output == nullptr) return platform::UserMessage::Error("Not a MIDI card.");
  platform::UserMessage failure = output->Open(kind, port);
  if (failure.Empty()) open_ = output;
  return failure;
}

void MidiOutputs::Close() {
  if (open_ == nullptr) return;
  SoundOutput* output = open_;
  open_ = nullptr;
  output->Close();
}

}  // namespace sound
