// The live audio stream: SDL's audio device at 48,000 Hz stereo 16-bit with
// 512-frame buffers. Its callback renders the stream mixer (the FM chip with
// its queued writes) and reports how far the stream has come and when.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "audio/sound_module_api.h"
#include "fm_chip.h"
#include "stream_mixer.h"
#include "write_queue.h"

namespace sound_module {

// The FM chip fed from the queue the event loop fills.
class FmStreamSource : public StreamSource {
 public:
  void MixInto(int64_t first_sample, size_t frames, int32_t* accum) override;
  WriteQueue& queue() { return queue_; }
  int64_t late_writes() const { return late_writes_.load(std::memory_order_relaxed); }

 private:
  FmChip chip_;
  WriteQueue queue_;
  std::atomic<int64_t> late_writes_{0};
};

}  // namespace sound_module

struct KordexAudioDevice {
  SDL_AudioDeviceID id = 0;
  sound_module::FmStreamSource fm;
  sound_module::StreamMixer mixer;
  int64_t rendered = 0;  // callback thread only

  // The latest reported position, published with a sequence lock so a reader
  // never sees a frame count from one callback and a time from another.
  std::atomic<uint64_t> sequence{0};
  std::atomic<int64_t> position_sample{0};
  std::atomic<int64_t> position_ns{0};
  std::atomic<int64_t> callbacks{0};
  std::atomic<int64_t> dropped_writes{0};

  void Publish(int64_t sample, int64_t ns);
  KordexStreamPosition Read() const;
};

namespace sound_module {

KordexAudioDevice* OpenDevice(char* error, size_t error_size);
void CloseDevice(KordexAudioDevice* device);
int QueueWrite(KordexAudioDevice* device, int64_t sample, uint16_t reg, uint8_t value);
KordexStreamPosition Position(KordexAudioDevice* device);
int DeviceFailed(KordexAudioDevice* device);
KordexAudioStats Stats(KordexAudioDevice* device);

}  // namespace sound_module
