// The editor's sound: its devices (the audio stream with the FM chip, the
// MIDI port and the GM synthesiser), the worker their slow opening and
// closing run on (F5 and F8 never hold up the screen or the keys), the sound
// layer that drives them and the clock playback runs on. The application owns one for its whole
// run; the WAV render and the card detection make layers of their own.
#pragma once

#include "os/time_source.h"
#include "sound/device_worker.h"
#include "sound/fm_stream_output.h"
#include "sound/midi_outputs.h"
#include "sound/sound_layer.h"
#include "sound/sound_operations.h"

namespace sound {

class EditorSound {
 public:
  // The devices read "now" from `time`, which outlives the object.
  explicit EditorSound(const platform::TimeSource& time = platform::SteadyTime())
      : fm_(time), midi_(time) {
    fm_.SetCloser(&closer_);
    midi_.SetCloser(&closer_);
  }
  EditorSound(const EditorSound&) = delete;
  EditorSound& operator=(const EditorSound&) = delete;

  SoundLayer& Layer() { return layer_; }
  PlaybackClock& Clock() { return clock_; }
  FmStreamOutput& Fm() { return fm_; }
  MidiOutputs& Midi() { return midi_; }
  // Starts opening the device of a driver kind on the worker, ahead of the
  // SoundInit that takes it.
  void PrepareOpen(int driver) {
    SoundOutput* output = layer_.OutputFor(driver);
    if (output == nullptr) return;
    const auto kind = static_cast<uint8_t>(driver);
    closer_.Post([output, kind] { output->PrepareOpen(kind); });
  }
  // Closes, on the worker, whatever was opened ahead and not taken.
  void DropPrepared() {
    closer_.Post([this] {
      fm_.DropPrepared();
      midi_.DropPrepared();
    });
  }
  // Opening or closing under way: the first step waits for it (without
  // blocking the event loop); tests wait for it before they look at what a
  // closed device left.
  DeviceWorker& Worker() { return closer_; }

 private:
  // The devices outlive the worker, which finishes their closing before it
  // ends; the layer's end (SoundDone) still hands the worker a close.
  FmStreamOutput fm_;
  MidiOutputs midi_;
  DeviceWorker closer_;
  SoundLayer layer_{&fm_, &midi_};
  SoundLayerClock clock_{layer_};
};

}  // namespace sound
