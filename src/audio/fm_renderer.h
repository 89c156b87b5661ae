// Rendering the FM chip without a device, as fast as the CPU allows, for
// writing a song to a WAV file: the same chip code and stream mixer as the live
// output, fed register writes at absolute frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/sound_module_api.h"

namespace platform {

class FmRenderer {
 public:
  static constexpr int kSampleRateHz = KORDEX_SOUND_SAMPLE_RATE_HZ;

  FmRenderer() = default;
  ~FmRenderer();
  FmRenderer(const FmRenderer&) = delete;
  FmRenderer& operator=(const FmRenderer&) = delete;

  // Loads the sound module (first time only) and creates a silent chip at
  // frame 0; false with the reason when the module is missing.
  bool Open(std::string* why = nullptr, const std::string& module_file = KORDEX_SOUND_MODULE_FILE);

  // A write for frame `sample`, in non-decreasing order; a frame already
  // rendered takes effect at the next rendered frame.
  void Write(int64_t sample, uint16_t reg, uint8_t value);
  // Renders the next `frames` frames, interleaved stereo, into `out`
  // (2 * frames values).
  void Render(int16_t* out, size_t frames);
  std::vector<int16_t> Render(size_t frames);
  // Frames rendered so far.
  int64_t position() const { return position_; }

 private:
  const KordexSoundModule* module_ = nullptr;
  KordexFmRenderer* renderer_ = nullptr;
  int64_t position_ = 0;
};

}  // namespace platform
