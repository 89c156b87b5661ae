// The editor's sound: its devices (the audio stream with the FM chip, the
// MIDI port and the GM synthesiser), the sound layer that drives them and
// the clock playback runs on. The application owns one for its whole run;
// the WAV render and the card detection make layers of their own.
#pragma once

#include "os/time_source.h"
#include "sound/fm_stream_output.h"
#include "sound/midi_outputs.h"
#include "sound/sound_layer.h"
#include "sound/sound_operations.h"

namespace sound {

class EditorSound {
 public:
  // The devices read "now" from `time`, which outlives the object.
  explicit EditorSound(const platform::TimeSource& time = platform::SteadyTime())
      : fm_(time), midi_(time) {}
  EditorSound(const EditorSound&) = delete;
  EditorSound& operator=(const EditorSound&) = delete;

  SoundLayer& Layer() { return layer_; }
  PlaybackClock& Clock() { return clock_; }
  FmStreamOutput& Fm() { return fm_; }
  MidiOutputs& Midi() { return midi_; }

 private:
  // Declared before the layer, whose end (SoundDone) still closes them.
  FmStreamOutput fm_;
  MidiOutputs midi_;
  SoundLayer layer_{&fm_, &midi_};
  SoundLayerClock clock_{layer_};
};

}  // namespace sound
