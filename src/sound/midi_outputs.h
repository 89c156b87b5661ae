// The two MIDI cards as one device of the sound layer: "MPU-401 MIDI Out"
// (sdMPU401) opens the system MIDI port, "SB MIDI Out" (sdSBMidi) the built-in
// GM synthesiser. Neither loads anything until its SoundInit.
#pragma once

#include "os/time_source.h"
#include "sound/gm_synth_output.h"
#include "sound/midi_port_output.h"
#include "sound/sound_layer.h"

namespace sound {

class MidiOutputs : public SoundOutput {
 public:
  explicit MidiOutputs(const platform::TimeSource& time = platform::SteadyTime())
      : port_(time), synth_(time) {}

  platform::UserMessage Open(uint8_t kind, uint16_t port) override;
  void Close() override;
  void PrepareOpen(uint8_t kind) override {
    port_.PrepareOpen(kind);
    synth_.PrepareOpen(kind);
  }
  void DropPrepared() override {
    port_.DropPrepared();
    synth_.DropPrepared();
  }
  MidiMessageSink* MidiSink() override { return open_ ? open_->MidiSink() : nullptr; }
  PlaybackClock* StreamClock() override { return open_ ? open_->StreamClock() : nullptr; }
  bool Failed() override { return open_ != nullptr && open_->Failed(); }
  platform::UserMessage FailureReason() override {
    return open_ != nullptr ? open_->FailureReason() : platform::UserMessage{};
  }

  // Where the cards' closing goes (see DeviceWorker).
  void SetCloser(DeviceWorker* worker) {
    port_.SetCloser(worker);
    synth_.SetCloser(worker);
  }

  MidiPortOutput& Port() { return port_; }
  GmSynthOutput& Synth() { return synth_; }

 private:
  MidiPortOutput port_;
  GmSynthOutput synth_;
  SoundOutput* open_ = nullptr;
};

}  // namespace sound
