// The audio stream as the sum of its sources: the FM chip now, the General
// MIDI synthesiser later. Each source adds its frames into a 32-bit
// accumulator; a limiter brings the sum under full scale before it becomes
// 16-bit, so four tracks of full chords never clip while a single note
// passes untouched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/sound_module_api.h"

namespace sound_module {

class StreamSource {
 public:
  virtual ~StreamSource() = default;
  // Adds the next `frames` stereo frames, starting at stream frame
  // `first_sample`, into `accum` (interleaved left, right).
  virtual void MixInto(int64_t first_sample, size_t frames, int32_t* accum) = 0;
};

class StreamMixer {
 public:
  static constexpr size_t kMaxSources = 4;

  // Sized for a live device's buffer before its stream starts, so the audio
  // callback never allocates.
  StreamMixer();

  // Adds a source to the stream (false when full). On a live device call it
  // with the device locked, so a callback never sees a half-added source.
  bool Add(StreamSource* source);
  void Remove(StreamSource* source);

  // Renders `frames` frames of the stream from frame `first_sample` into
  // `out` (interleaved stereo, 16-bit).
  void Render(int64_t first_sample, size_t frames, int16_t* out);

 private:
  std::array<StreamSource*, kMaxSources> sources_{};
  size_t count_ = 0;
  std::vector<int32_t> accum_;
  // The limiter's gain (1 = untouched): it drops at once to what keeps a
  // frame under the ceiling and recovers over about 100 ms.
  double gain_ = 1.0;
};

}  // namespace sound_module
