// The General MIDI synthesiser of the sound module: FluidSynth with one
// soundfont, rendered at 48,000 Hz as a source of the stream mixer, so it
// plays in the same audio stream as the FM chip (or offline without a
// device). Each queued message is applied at its stream frame; FluidSynth
// itself starts voices at its 64-frame block boundaries, so a note sounds at
// most 63 frames after its frame.
#pragma once

#include <fluidsynth.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "audio/sound_module_api.h"
#include "stream_mixer.h"
#include "write_queue.h"

namespace sound_module {

// One whole channel message due at stream frame `sample`.
struct TimedMidi {
  int64_t sample = 0;
  uint8_t bytes[3] = {0, 0, 0};
  uint8_t count = 0;
};

}  // namespace sound_module

struct KordexGmSynth : sound_module::StreamSource {
  // The render buffers are made here, before any stream plays the synthesiser.
  KordexGmSynth();
  ~KordexGmSynth() override;
  KordexGmSynth(const KordexGmSynth&) = delete;
  KordexGmSynth& operator=(const KordexGmSynth&) = delete;

  void MixInto(int64_t first_sample, size_t frames, int32_t* accum) override;
  // Offline: the next frames, attached to no device.
  void RenderOffline(int16_t* out, size_t frames);

  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  sound_module::SingleProducerQueue<sound_module::TimedMidi, 4096> queue;
  KordexAudioDevice* device = nullptr;  // the stream it is mixed into, if any
  int64_t offline_position = 0;         // frames rendered by gm_synth_render
  std::atomic<int64_t> late_messages{0};

 private:
  void Apply(const sound_module::TimedMidi& message);
  void Render(size_t frames, int32_t* accum);
  // Hands the next frames of FluidSynth to accum (null: rendered, not heard).
  void Write(size_t frames, int32_t* accum);
  std::vector<float> left_, right_;
  // Frames FluidSynth has handed out or been moved on by: its block phase.
  int64_t handed_out_ = 0;
  sound_module::StreamMixer offline_mixer_;
};

namespace sound_module {

// Keeps OpenMP to the calling thread (FluidSynth's loading).
void OneOpenMpThread();

KordexGmSynth* CreateGmSynth(const char* path, char* error, size_t error_size);
void DestroyGmSynth(KordexGmSynth* synth);
int QueueGmMessage(KordexGmSynth* synth, int64_t sample, const uint8_t* bytes, size_t count);
int AttachGmSynth(KordexGmSynth* synth, KordexAudioDevice* device);
void RenderGmSynth(KordexGmSynth* synth, int16_t* out, size_t frames);

}  // namespace sound_module
