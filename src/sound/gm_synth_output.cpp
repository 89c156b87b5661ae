#include "sound/gm_synth_output.h"

#include <chrono>
#include <thread>

namespace sound {

namespace {

// Close waits at most this long for the last messages to be rendered.
constexpr auto kDrainTimeout = std::chrono::milliseconds(100);

}  // namespace

GmSynthOutput::GmSynthOutput(std::string module_file)
    : audio_(module_file), synth_(std::move(module_file)) {}

bool GmSynthOutput::Open(uint8_t kind, uint16_t) {
  if (kind != sdSBMidi) return false;
  last_error_.clear();
  last_frame_ = 0;
  if (!synth_.Load(platform::GmSoundfontPath(), &last_error_)) return false;
  if (!audio_.Open(&last_error_) || !synth_.Attach(audio_)) {
    if (last_error_.empty()) last_error_ = "the audio stream takes no GM synthesiser";
    synth_.Unload();
    audio_.Close();
    return false;
  }
  return true;
}

void GmSynthOutput::Close() {
  if (!audio_.IsOpen()) {
    synth_.Unload();
    return;
  }
  // The note-offs of a stop are queued a little ahead of the played frame;
  // closing at once would leave them unplayed (harmless, but the release of
  // the notes would be cut).
  using Clock = platform::AudioOutput::Clock;
  const auto give_up = Clock::now() + kDrainTimeout;
  while (audio_.PlayedSample(Clock::now()) < last_frame_ && Clock::now() < give_up &&
         !audio_.Failed(Clock::now())) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  synth_.Unload();
  audio_.Close();
}

bool GmSynthOutput::Failed() {
  return audio_.Failed(platform::AudioOutput::Clock::now());
}

void GmSynthOutput::SendMessage(TimelineNs when, const uint8_t* bytes, size_t count) {
  const int64_t frame = platform::AudioOutput::FramesAt(when);
  if (frame > last_frame_) last_frame_ = frame;
  synth_.Queue(frame, bytes, count);
}

TimelineNs GmSynthOutput::Now() {
  const int64_t frame = audio_.WritableSample(platform::AudioOutput::Clock::now());
  // The first nanosecond of that frame, so FramesAt(Now()) is the frame.
  return (frame * kNsPerSecond + platform::AudioOutput::kSampleRateHz - 1) /
         platform::AudioOutput::kSampleRateHz;
}

}  // namespace sound
