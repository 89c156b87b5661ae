// The editor's sound: its devices (the audio stream with the FM chip, the
// MIDI port and the GM synthesiser), the worker their slow closing runs on
// (a stop never holds up the screen or the keys), the sound layer that
// drives them and the clock playback runs on. The application owns one for its whole run;
// the WAV render and the card detection make layers of their own.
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
  // Closing still under way: the next playback's first step waits for it
  // (without blocking the event loop); tests wait for it before they look
  // at what a closed device left.
  DeviceWorker& Closer() { return closer_; }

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
