/*
 * Opens the sound module's device, hands register writes to it and turns its last reported stream
 * position into times. The module is loaded by the first successful Open and kept across Close,
 * while the device exists only between the two. PlayedSample and WhenPlayed read the same report
 * in opposite directions, and WriteDeadline builds on both.
 */
#include "audio/audio_output.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>

#include "os/module_loader.h"

namespace platform {

namespace {

// The count is taken as time since the steady clock's epoch, so the module has to report its times
// on that same clock.
AudioOutput::Clock::time_point FromNs(int64_t ns) {
  return AudioOutput::Clock::time_point(
      std::chrono::duration_cast<AudioOutput::Clock::duration>(std::chrono::nanoseconds(ns)));
}

// OpenMP (which the GM synthesiser's library brings) reads its thread count
// from the environment once, as it loads with the module: one thread, so the
// audio thread never has to set it. The editor's own environment, which
// programs it starts inherit, is left as it was.
LoadedModule LoadWithOneOpenMpThread(const std::string& file_name) {
  const char* before = std::getenv("OMP_NUM_THREADS");
  // A value already in the environment stays in force; the variable is removed below only if it
  // was set here.
  if (before == nullptr) setenv("OMP_NUM_THREADS", "1", 1);
  LoadedModule loaded = LoadModule(file_name, KORDEX_SOUND_ENTRY_SYMBOL);
  if (before == nullptr) unsetenv("OMP_NUM_THREADS");
  return loaded;
}

}  // namespace

const KordexSoundModule* LoadSoundModule(const std::string& file_name, std::string* why) {
  const LoadedModule loaded = LoadWithOneOpenMpThread(file_name);
  if (loaded.entry == nullptr) {
    if (why != nullptr) *why = loaded.error;
    return nullptr;
  }
  const auto entry = reinterpret_cast<KordexSoundEntry>(loaded.entry);
  const KordexSoundModule* module = entry();
  // Version and size are both checked before any function in the table is used, because a table
  // with another layout would send calls to the wrong entries.
  if (module == nullptr || module->version != KORDEX_SOUND_MODULE_VERSION ||
      module->struct_size != sizeof(KordexSoundModule)) {
    if (why != nullptr) *why = file_name + " does not match this version of Kordex";
    return nullptr;
  }
  return module;
}

AudioOutput::AudioOutput(std::string module_file) : module_file_(std::move(module_file)) {}

AudioOutput::~AudioOutput() {
  Close();
}

bool AudioOutput::Open(std::string* why) {
  if (device_ != nullptr) return true;
  // A failed load leaves module_ null, so the next Open tries again.
  if (module_ == nullptr) module_ = LoadSoundModule(module_file_, why);
  if (module_ == nullptr) return false;
  char error[256] = "";
  device_ = module_->open_device(error, sizeof error);
  if (device_ == nullptr && why != nullptr) *why = std::string("No audio device: ") + error;
  return device_ != nullptr;
}

void AudioOutput::Close() {
  if (device_ == nullptr) return;
  module_->close_device(device_);
  device_ = nullptr;
}

bool AudioOutput::QueueWrite(int64_t sample, uint16_t reg, uint8_t value) {
  return device_ != nullptr && module_->queue_write(device_, sample, reg, value) != 0;
}

StreamPosition AudioOutput::Position() const {
  if (device_ == nullptr) return {};
  const KordexStreamPosition position = module_->position(device_);
  return {position.sample, FromNs(position.reported_ns)};
}

int64_t AudioOutput::PlayedSample(Clock::time_point now) const {
  const StreamPosition position = Position();
  const int64_t elapsed_ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now - position.reported_at).count();
  // A report time later than now counts as no time elapsed, which keeps the result from falling
  // more than one buffer behind the report.
  const int64_t since = FramesAt(std::max<int64_t>(0, elapsed_ns));
  // If the report stands at three buffers, the result starts at two buffers and stops at three,
  // however late the next report is.
  return position.sample - kBufferFrames + std::min<int64_t>(since, kBufferFrames);
}

AudioOutput::Clock::time_point AudioOutput::WhenPlayed(int64_t sample) const {
  const StreamPosition position = Position();
  const int64_t frames = sample - (position.sample - kBufferFrames);
  // Division truncates toward zero, which already rounds a negative quotient up, as -7 / 2 gives
  // -3. FirstNsOfFrame adds kSampleRateHz - 1 to round up, and for frames before the reported one
  // that could come out a nanosecond late.
  const int64_t ns = frames >= 0 ? FirstNsOfFrame(frames) : frames * kNsPerSecond / kSampleRateHz;
  return position.reported_at + std::chrono::nanoseconds(ns);
}

AudioOutput::Clock::time_point AudioOutput::WriteDeadline(int64_t sample,
                                                          Clock::time_point now) const {
  // The frame can be written already, so its own time is returned without the 1 ms minimum, and
  // the caller need not wait.
  if (WritableSample(now) >= sample) return WhenPlayed(sample - kLeadFrames);
  return std::max(WhenPlayed(sample - kLeadFrames), now + std::chrono::milliseconds(1));
}

bool AudioOutput::Failed(Clock::time_point now) const {
  if (device_ == nullptr) return false;
  if (module_->device_failed(device_) != 0) return true;
  // Exactly kStallTimeout since the last report still passes; only a longer silence counts as
  // failure.
  return now - Position().reported_at > kStallTimeout;
}

KordexAudioStats AudioOutput::Stats() const {
  return device_ != nullptr ? module_->stats(device_) : KordexAudioStats{};
}

}  // namespace platform
