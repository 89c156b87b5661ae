#include "stream_mixer.h"

#include <algorithm>
#include <cstdlib>

namespace sound_module {

namespace {
// The ceiling: -1 dBFS.
constexpr double kCeiling = 0.891 * INT16_MAX;
// Recovery per frame towards gain 1: a time constant of 100 ms at 48,000 Hz.
constexpr double kRecovery = 1.0 / 4800.0;
}  // namespace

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
  for (size_t i = 0; i < frames; ++i) {
    const int32_t left = accum_[2 * i], right = accum_[2 * i + 1];
    const double peak = std::max(std::abs(left), std::abs(right));
    gain_ += (1.0 - gain_) * kRecovery;
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    if (gain_ > 0.9999) gain_ = 1.0;  // untouched when nothing is near the ceiling
    for (size_t c = 0; c < 2; ++c) {
      const double scaled = accum_[2 * i + c] * gain_;
      out[2 * i + c] = static_cast<int16_t>(
          std::clamp<double>(scaled < 0 ? scaled - 0.5 : scaled + 0.5, INT16_MIN, INT16_MAX));
    }
  }
}

}  // namespace sound_module
