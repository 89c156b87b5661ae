#include "stream_mixer.h"

#include <algorithm>

namespace sound_module {

StreamMixer::StreamMixer() : accum_(2 * KORDEX_SOUND_BUFFER_FRAMES) {}

bool StreamMixer::Add(StreamSource* source) {
  if (count_ == kMaxSources) return false;
  sources_[count_++] = source;
  return true;
}

void StreamMixer::Remove(StreamSource* source) {
  auto* end = sources_.begin() + count_;
  auto* found = std::remove(sources_.begin(), end, source);
  count_ = static_cast<size_t>(found - sources_.begin());
}

void StreamMixer::Render(int64_t first_sample, size_t frames, int16_t* out) {
  // A live device always asks for its buffer size, for which the
  // accumulator is made; only an offline render asks for more.
  if (accum_.size() < 2 * frames) accum_.resize(2 * frames);
  std::fill_n(accum_.begin(), 2 * frames, 0);
  for (size_t i = 0; i < count_; ++i) sources_[i]->MixInto(first_sample, frames, accum_.data());
  for (size_t i = 0; i < 2 * frames; ++i) {
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(accum_[i], INT16_MIN, INT16_MAX));
  }
}

}  // namespace sound_module
