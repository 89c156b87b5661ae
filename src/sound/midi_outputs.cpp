#include "sound/midi_outputs.h"

namespace sound {

bool MidiOutputs::Open(uint8_t kind, uint16_t port) {
  Close();
  SoundOutput* output = nullptr;
  if (kind == sdMPU401) output = &port_;
  if (kind == sdSBMidi) output = &synth_;
  if (output == nullptr || !output->Open(kind, port)) return false;
  open_ = output;
  return true;
}

void MidiOutputs::Close() {
  if (open_ == nullptr) return;
  SoundOutput* output = open_;
  open_ = nullptr;
  output->Close();
}

MidiOutputs& EditorMidiOutputs() {
  // Never destroyed: the layer's exit routine may still close it at exit.
  static auto* outputs = new MidiOutputs;
  return *outputs;
}

}  // namespace sound

void AttachMidiOutputs() {
  SoundAttachMidiOutput(&sound::EditorMidiOutputs());
}
